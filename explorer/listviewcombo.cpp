/*
 * Turns a selection change, reflected back to the combo box by its parent, into a stored mode and
 * a command to the main window.
 */
#include "explorer/listviewcombo.h"

IMPLEMENT_DYNAMIC(CZOVListViewComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CZOVListViewComboBox, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &CZOVListViewComboBox::OnSelChange)
END_MESSAGE_MAP()

void CZOVListViewComboBox::OnSelChange()
{
    const int index = GetCurSel();
    if (index < 0)
        return;
    // Index 2 gives 8002. Stored before SendMessage, which returns only after the command was
    // handled, so a handler calling GetMode gets the new mode.
    m_mode = kFirstMode + index;
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kListModeCommand, 0);
}
