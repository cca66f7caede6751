// Swapping two folders in one step.
#pragma once

#include "platform/paths.h"

namespace platform {

// Swaps two entries of one file system in one step, each taking the other's name, so that a
// reader of either name sees one whole entry or the other. False where the file system cannot
// swap (then neither changed).
bool ExchangePaths(PathText first, PathText second);

} // namespace platform
