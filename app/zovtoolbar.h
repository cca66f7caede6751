// The main tool bar: the buttons of tool-bar resource 232 and, over the place of command 120,
// the list-mode combo box of the component list.
#pragma once

#include "explorer/listviewcombo.h"
#include "platform/toolbar.h"
#include "resources/resource_ids.h"

class CZOVToolBar : public SECToolBar
{
    DECLARE_DYNAMIC(CZOVToolBar)
public:
    static constexpr UINT kToolBarResource = resources::IDR_MAIN_TOOLBAR;
    static constexpr UINT kListModeComboId = resources::ID_LIST_MODE_COMBO;

    ~CZOVToolBar() override;

    // Creates the bar and loads resource 232; 1 when both worked.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID);
    // Turns button 120 into a 200-pixel separator and lays the combo box over it, filled with
    // the list modes (strings 8000 to 8007) and the first selected; 1 when the box was made.
    BOOL InstallListModeCombo();
    CZOVListViewComboBox& GetListModeCombo() { return m_listModeCombo; }
    // The list mode picked in the combo box (8000 to 8007).
    int GetListMode() const { return m_listModeCombo.GetMode(); }

private:
    CZOVListViewComboBox m_listModeCombo;
};
