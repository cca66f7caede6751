// The utility model's two dialogs: the choice of a utility, and the message that waits while the
// user works in the utility's workbook.
#pragma once

#include "platform/dialog.h"

// One utility handed to the choice: its name, the first character of its load status (0 when
// none) and the area its last load made (empty when none). 613 bytes, as the record holds them.
struct UTILITY_MODEL_ENTRY
{
    char name[100];
    char status;
    char area[512];
};
static_assert(sizeof(UTILITY_MODEL_ENTRY) == 613);

class CSelectUtilityDlg : public CDialog
{
    DECLARE_DYNAMIC(CSelectUtilityDlg)
public:
    static constexpr int IDC_UTILITY_LIST = 1001;
    static constexpr int IDC_UTILITY_LOADED = 1002;

    CSelectUtilityDlg(const UTILITY_MODEL_ENTRY* entries, int count, CWnd* parent);

    int m_chosen = -1;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowChosenUtility();

    const UTILITY_MODEL_ENTRY* m_entries;
    int m_count;
};

class CUtilityMsgDlg : public CDialog
{
    DECLARE_DYNAMIC(CUtilityMsgDlg)
public:
    static constexpr int IDC_UTILITY_MESSAGE = 1001;

    CUtilityMsgDlg(const char* title, const char* text, const char* first, const char* second, CWnd* parent);

protected:
    BOOL OnInitDialog() override;

private:
    CString m_title, m_text, m_first, m_second;
};

// The answers of YqwDlg_Msg.
inline constexpr int kUtilityMsgFirstButton = 1;
inline constexpr int kUtilityMsgSecondButton = 2;

// Lets the user choose one of the utilities; 1 with its index in *chosen, 0 when cancelled.
int YqwDlg_SelectUtility(HWND mainWindow, const UTILITY_MODEL_ENTRY* entries, int count, int* chosen);
// Shows the text under the title with two buttons of the given labels; kUtilityMsgFirstButton
// for the first, kUtilityMsgSecondButton for the second or when the dialog is closed.
int YqwDlg_Msg(HWND owner, const char* title, const char* text, const char* first, const char* second);
