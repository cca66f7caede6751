/*
 * Holds the list filling, verdict prompts and length-checked exchange that the project dialogs
 * share.
 */
#include "imports/project_dialog/yqwdlg_controls.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"

void YqwFillList(CListBox* list, const CString& lines, const CString& selected)
{
    if (!list)
        return;
    list->ResetContent();
    CString rest = lines;
    // With "A\nB\n" the first pass adds "A" and leaves "B\n", the second adds "B" and leaves
    // nothing. Blank lines are dropped, so a trailing "\n" adds no entry.
    while (!rest.IsEmpty()) {
        const int end = rest.Find('\n');
        const CString line = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        if (!line.IsEmpty())
            list->AddString(line.c_str());
    }
    const int index = selected.IsEmpty() ? -1 : list->FindStringExact(-1, selected.c_str());
    // An index of -1 clears the selection.
    list->SetCurSel(index);
}

bool YqwConfirmChoice(int type, const YqwChoice& choice)
{
    CString message;
    switch (YqwDlg_CheckChoice(type, choice, message)) {
    case YqwVerdict::Accept:
        return true;
    case YqwVerdict::AskReplace:
        return AfxMessageBox(message.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    case YqwVerdict::Refuse:
    default:
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

void YqwExchangePath(CDataExchange* pDX, int id, CString& text)
{
    DDX_Text(pDX, id, text);
    // At most 259 characters, so the terminator still fits a buffer of 260.
    DDV_MaxChars(pDX, text, kYqwPathSize - 1);
}
