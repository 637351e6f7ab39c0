// The texts of a log upload: the merged log, the archive's remote name, and curl's credential.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// Writes `heading` and then the lines of `log`, ending each in CR LF. Both streams are binary: in
// text mode a stray Ctrl-Z would end the log. False when `cancelled` said so before a line.
bool AppendLog(std::ostream& merged, std::string_view heading, std::istream& log,
               const std::function<bool()>& cancelled);

// The name under which the log server knows a version of Windows.
std::string_view OsLabel(unsigned major, unsigned minor, bool isServer);

// `text` as part of a file name in a URL. What could leave the folder or add an FTP command
// becomes "_", because curl decodes the name before it uses it.
std::string EncodeForRemoteName(std::string_view text);

// A curl configuration file that logs in with this account.
std::string CurlCredential(const std::string& account, const std::string& password);
