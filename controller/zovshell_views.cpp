// The controller record's window title, workspace views and palettes, as far as the start-up
// calls them. The palettes and the basis view are built with the main window's bars; until
// then creating them has nothing to fill.
#include "controller/zovshell.h"

#include "controller/titlebar.h"
#include "imports/registry/vlregistry.h"

namespace {
constexpr int kTitleSize = 256;
}

int ZovShell::CreatePalettes()
{
    return 1;
}

int ZovShell::CreateCapitalBasisView()
{
    return 1;
}

void ZovShell::RemovePalettes()
{
    m_componentsPalette = nullptr;
}

void ZovShell::RemoveBasisWindowView()
{
}

CString ZovShell::GetTitleBar() const
{
    return TitleBarText();
}

CString ZovShell::BuildWindowTitle(const char* documentPart, const char* buildText) const
{
    CString title;
    if (documentPart)
        title = CString(documentPart) + " - ";
    char version[kTitleSize] = {};
    VlRegGetCurrentVersionNumber(version, kTitleSize);
    title += GetTitleBar() + " " + version;
    if (buildText)
        title += CString(".") + buildText;
    return title;
}
