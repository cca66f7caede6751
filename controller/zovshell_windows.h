// The windows the controller record makes for the main frame's bars and owns: the explorer's
// trees, the capital basis tree and the palettes. Private to the record's implementation.
#pragma once

#include "basis/projbasisview.h"
#include "controller/zovshell.h"
#include "explorer/zovviews.h"
#include "palettes/palettetrees.h"

#include <memory>

struct ZovShell::WorkspaceWindows
{
    std::unique_ptr<CProjBasisView> basisView;
    std::unique_ptr<CZOVTreeCtrl> processView;
    std::unique_ptr<CZOVTreeCtrl> projectView;
    std::unique_ptr<CProjBasisView> capitalBasisView;
    std::unique_ptr<VELMARPalette> componentsPalette;
    std::unique_ptr<CImportPalette> templatesPalette;
};
