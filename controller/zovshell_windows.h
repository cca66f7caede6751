// The windows the controller record makes for the main frame's bars and owns: the explorer's
// trees and the palettes, through the views' workspace views. Private to the record's
// implementation.
#pragma once

#include "controller/workspaceviews.h"
#include "controller/zovshell.h"

#include <memory>

struct ZovShell::WorkspaceWindows
{
    std::unique_ptr<WorkspaceViews> trees;
};
