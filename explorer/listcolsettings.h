// The column settings dialog of the component list: every column with a check for shown,
// moved up and down to set the order of display, "Reset" bringing the default order back
// while keeping the checks. "OK" writes order and visibility into the descriptors.
#pragma once

#include "explorer/listcolumns.h"
#include "platform/dialog.h"

// The check list of the dialog: the "Item" column always stays checked.
class CColCheckListBox : public CCheckListBox
{
};

class CListVwColSettings : public CDialog
{
public:
    static constexpr UINT IDD = 347;
    static constexpr int IDC_COLUMNS = 1030;
    static constexpr int IDC_MOVE_UP = 3;
    static constexpr int IDC_MOVE_DOWN = 4;
    static constexpr int IDC_RESET = 5;
    // The column that cannot be hidden.
    static constexpr int kItemColumnId = 9;

    explicit CListVwColSettings(CListVwColumnList* columns, CWnd* parent = nullptr);

    CColCheckListBox& GetList() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnReset();
    afx_msg void OnCheckChange();

private:
    void Fill();
    void MoveSelected(int step);
    CListVwColumn* ColumnAt(int index);

    CListVwColumnList* m_columns;
    CColCheckListBox m_list;

    DECLARE_MESSAGE_MAP()
};
