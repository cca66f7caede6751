// CAddSP3DSpreadSheetsDLG: the sheets of a 3D-model import, all from one folder: sheets of
// non-pipe runs, and sheets of pipe runs each with its fitting sheet (or none). After OK the
// three arrays hold the chosen file names in list order.
#pragma once

#include "platform/collections.h"
#include "platform/controls.h"
#include "platform/dialog.h"

class CAddSP3DSpreadSheetsDLG : public CDialog
{
    DECLARE_DYNAMIC(CAddSP3DSpreadSheetsDLG)
public:
    static constexpr int IDC_ADD_SHEET = 1039;
    static constexpr int IDC_REMOVE_SHEET = 1040;
    static constexpr int IDC_PIPE_LIST = 1041;
    static constexpr int IDC_ADD_PIPE_SHEETS = 1042;
    static constexpr int IDC_REMOVE_PIPE = 1043;
    static constexpr int IDC_SHEET_LIST = 1044;
    static constexpr int IDC_FOLDER = 1045;
    // Between a pipe sheet and its fitting sheet in the pipe list.
    static constexpr const char* kFittingSeparator = " --FIT-- ";

    explicit CAddSP3DSpreadSheetsDLG(CWnd* parent = nullptr);

    CString m_sheetFolder;   // the folder of the first sheet chosen; empty while both lists are
    CString m_folderText;    // the "Folder Dir:" field
    CStringArray m_sheets;
    CStringArray m_pipes;
    CStringArray m_fittings;

    // Splits a pipe list entry at its first separator into pipe and fitting sheet.
    static void SplitPipeEntry(const CString& entry, CString& pipe, CString& fitting);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnAddSheet();
    afx_msg void OnRemoveSheet();
    afx_msg void OnAddPipeSheets();
    afx_msg void OnRemovePipe();
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum class SheetChoice
    {
        Cancelled,
        Refused,   // the user was told why
        Chosen,
    };
    // Asks for one sheet; its file name in file when it comes from the sheet folder (which the
    // first choice sets).
    SheetChoice ChooseSheet(const char* title, CString& file);
    void RemoveSelected(CListBox& list);

    CListBox m_sheetList;
    CListBox m_pipeList;
};
