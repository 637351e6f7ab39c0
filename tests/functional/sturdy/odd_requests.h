// Spoils a sound request in the ways that a faulty page could.
#pragma once

#include <random>

#include "tests/functional/sturdy/commands.h"
#include "tests/support/journal.h"

// The request's text with each key or element missing in turn, with each odd value in each one's
// place, with "params" that are no object, and a few times with several odd values at once.
Lines OddRequests(const SampleRequest& sample, std::mt19937& random);
