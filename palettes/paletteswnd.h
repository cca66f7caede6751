// The palettes bar of the main frame: a docking bar whose tab window holds the palettes
// (projects, libraries, components, templates). It keeps which trees are its import palette
// and its template palette.
#pragma once

#include "platform/controlbar.h"
#include "platform/tabwnd.h"

class CImportPalette;

// Lays a docking bar's tab window over the inside of the bar (after the bar was sized).
void FitTabsToBar(const SECControlBar& bar, SEC3DTabWnd& tabs);

class PalettesWindow : public SECControlBar
{
    DECLARE_DYNAMIC(PalettesWindow)
public:
    static constexpr UINT kTabWindowId = 59648;

    PalettesWindow();
    ~PalettesWindow() override;

    // Adds a tab named name with the icon imageId for a window that makeWindow makes when the
    // tab is first shown or MakePaletteWindow asks for it; 0 when there can be no such tab.
    int AddPaletteTab(CWnd* window, LPCTSTR name, UINT imageId, SEC3DTabWnd::MakeTabWindowFn makeWindow);
    // Makes the window of the window's tab now when it is not made yet; 0 when it is on no tab or
    // could not be made.
    int MakePaletteWindow(CWnd* window);
    // Removes the window's tab and activates the first tab when one is left; 0 when the
    // window is on no tab.
    int RemovePaletteTab(CWnd* window);
    int ActivatePaletteTab(CWnd* window);
    int EnablePaletteTab(CWnd* window, BOOL enable);
    // The index of the active tab, -1 when none is active.
    int GetActiveTabIndex() const;
    CWnd* GetActivePalette() const;
    SEC3DTabWnd* GetTabParent() { return &m_tabs; }

    void SetImportPalette(CImportPalette* palette);
    CImportPalette* GetImportPalette() const { return m_importPalette; }
    void SetTemplatePalette(CImportPalette* palette);
    CImportPalette* GetTemplatePalette() const { return m_templatePalette; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    // The index of the window's tab, -1 when it is on none.
    int TabIndexOf(CWnd* window) const;

    SEC3DTabWnd m_tabs;
    CImportPalette* m_importPalette = nullptr;
    CImportPalette* m_templatePalette = nullptr;

    DECLARE_MESSAGE_MAP()
};
