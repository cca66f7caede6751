// The dialog library's list-merge dialog: a check list of names from which the user picks
// several (the custom schedule files of a basis, the areas of a merge).
#pragma once

#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/wintypes.h"

#include <string>
#include <utility>
#include <vector>

class CListMergeDlg : public CDialog
{
    DECLARE_DYNAMIC(CListMergeDlg)
public:
    enum { IDD = 7321 };
    static constexpr int IDC_PROMPT = 7322;
    static constexpr int IDC_NAMES = 7323;

    // names with whether each starts checked.
    CListMergeDlg(CString prompt, std::vector<std::pair<std::string, bool>> names, CWnd* parent);
    // The checked names in list order, after OK.
    const std::vector<std::string>& Chosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_prompt;
    std::vector<std::pair<std::string, bool>> m_names;
    std::vector<std::string> m_chosen;
};

// Offers the names of offeredList (one a line; a line "name<TAB>1" starts checked, "name" or
// "name<TAB>0" not) under the two texts (project and scenario, or empty). On OK chosenList
// becomes the checked names, one a line each ended by a line feed, and the answer is 1; Cancel
// answers 0 and leaves it. The field number is accepted for the callers' form.
int zov_dlgs_show_list_merge(HWND owner, const char* firstText, const char* secondText, const char* offeredList,
                             CString& chosenList, int field);
