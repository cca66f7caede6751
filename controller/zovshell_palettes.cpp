// The controller record's palettes on the main frame's palettes bar: projects, libraries,
// components and templates. The palettes make and keep them (paletteviews.h); the record decides
// when they are made and which tab comes forward.
#include "controller/zovshell.h"
#include "controller/signin.h"

#include "controller/mainwindow.h"
#include "controller/paletteviews.h"
#include "controller/workspaceviews.h"

int ZovShell::CreatePalettes()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame || !frame->GetPalettesWindow())
        return 0;
    WorkspaceViews* views = Views();
    if (!views)
        return 0;
    PaletteViews& palettes = *views->Palettes();
    if (!palettes.MakePalettes(*frame))
        return 0;
    palettes.SelectPaletteTab(*frame, m_signIn->tqn && !m_signIn->plexo);
    return 1;
}

int ZovShell::RemovePalettes()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (WorkspaceViews* views = Views())
        views->Palettes()->RemovePalettes(frame);
    return 1;
}

CWnd* ZovShell::GetComponentsPalette() const
{
    WorkspaceViews* views = Views();
    return views ? views->Palettes()->PaletteWindow(PaletteTab::Components) : nullptr;
}
