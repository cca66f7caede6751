// The explorer's trees of a controller record: the project basis, process, project and capital
// basis trees, made, kept and told as the record asks through its workspace views.
#pragma once

#include "controller/workspaceviews.h"

#include <memory>

class ZovShell;

std::unique_ptr<WorkspaceViews> MakeWorkspaceTrees(ZovShell& shell);

// Makes the explorer's trees the ones every controller record of the program shows; true.
bool InstallWorkspaceTrees();
