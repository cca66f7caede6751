/*
 * Fills a docking bar with a tab window and lets callers address tabs by the CWnd they were added
 * with. Removing, activating and enabling first turn that pointer into its present index through
 * TabIndexOf, so callers hold no index that a removal could shift. The import and template
 * palettes are plain pointers that the bar does not delete; their owner must set them to null
 * before deleting them.
 */
#include "palettes/paletteswnd.h"

#include "palettes/palettetrees.h"
#include "platform/imagelist.h"

IMPLEMENT_DYNAMIC(PalettesWindow, SECControlBar)

BEGIN_MESSAGE_MAP(PalettesWindow, SECControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

PalettesWindow::PalettesWindow() = default;
PalettesWindow::~PalettesWindow() = default;

int PalettesWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (SECControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returning -1 from WM_CREATE makes the creation of the whole bar fail, so a bar does not
    // exist without its tabs.
    return m_tabs.Create(this, WS_CHILD | WS_VISIBLE, kTabWindowId) ? 0 : -1;
}

void FitTabsToBar(const SECControlBar& bar, SEC3DTabWnd& tabs)
{
    CRect inside;
    bar.GetInsideRect(inside);
    // A size message can come before OnCreate has made the tab window; there is nothing to move
    // then.
    if (tabs.GetSafeHwnd())
        tabs.MoveWindow(inside);
}

void PalettesWindow::OnSize(UINT nType, int cx, int cy)
{
    FitTabsToBar(*this, m_tabs);
    SECControlBar::OnSize(nType, cx, cy);
}

int PalettesWindow::TabIndexOf(CWnd* window) const
{
    int index = -1;
    return window && m_tabs.FindTab(window, index) ? index : -1;
}

int PalettesWindow::AddPaletteTab(CWnd* window, LPCTSTR name, UINT imageId, SEC3DTabWnd::MakeTabWindowFn makeWindow)
{
    // Not brought forward: that would show the tab and so make its window.
    return m_tabs.AddTabToMake(window, name, imageId, std::move(makeWindow)) >= 0 ? 1 : 0;
}

int PalettesWindow::MakePaletteWindow(CWnd* window)
{
    return m_tabs.MakeTabWindow(window) ? 1 : 0;
}

int PalettesWindow::RemovePaletteTab(CWnd* window)
{
    const int index = TabIndexOf(window);
    if (index < 0)
        return 0;
    m_tabs.RemoveTab(index);
    // Tab 0 is activated whichever tab was active before, and this can make its window if it was
    // not shown yet.
    if (m_tabs.GetTabCount() > 0)
        m_tabs.ActivateTab(0);
    return 1;
}

int PalettesWindow::ActivatePaletteTab(CWnd* window)
{
    const int index = TabIndexOf(window);
    if (index < 0)
        return 0;
    m_tabs.ActivateTab(index);
    return 1;
}

int PalettesWindow::EnablePaletteTab(CWnd* window, BOOL enable)
{
    const int index = TabIndexOf(window);
    if (index < 0)
        return 0;
    m_tabs.EnableTab(index, enable);
    return 1;
}

int PalettesWindow::GetActiveTabIndex() const
{
    int index = -1;
    return m_tabs.GetActiveTab(index) ? index : -1;
}

CWnd* PalettesWindow::GetActivePalette() const
{
    CWnd* window = nullptr;
    return m_tabs.GetActiveTab(window) ? window : nullptr;
}

void PalettesWindow::SetImportPalette(CImportPalette* palette)
{
    // Passing null only forgets the pointer; the mode of the earlier palette stays as it was.
    m_importPalette = palette;
    if (palette)
        palette->SetTemplateMode(FALSE);
}

void PalettesWindow::SetTemplatePalette(CImportPalette* palette)
{
    m_templatePalette = palette;
    if (palette)
        palette->SetTemplateMode(TRUE);
}
