#pragma once

#include <string>
#include <string_view>

// Base64 (RFC 4648). The data ends at the first character outside the alphabet, be it "=", a line
// break or anything else; that is never a failure.
std::string Base64Decode(std::string_view text);
