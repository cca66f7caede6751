// The controller records made in these tests show the explorer's trees, as the program's do.
#include "explorer/workspacetrees.h"

namespace {

[[maybe_unused]] const bool kTreesInstalled = InstallWorkspaceTrees();

} // namespace
