// The list-mode combo box of the main tool bar: which components the component list shows. A
// pick keeps the mode and tells the main window with command 121, which reaches the list's
// document.
#pragma once

#include "platform/controls.h"

class CZOVListViewComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CZOVListViewComboBox)
public:
    static constexpr int kFirstMode = 8000;
    static constexpr UINT kListModeCommand = 121;

    // The mode picked: a string id from 8000 ("All components") to 8007.
    int GetMode() const { return m_mode; }

protected:
    afx_msg void OnSelChange();

private:
    int m_mode = kFirstMode;

    DECLARE_MESSAGE_MAP()
};
