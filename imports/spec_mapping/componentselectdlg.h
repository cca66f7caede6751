// The component selection: the name of a new component and its class, chosen from the installed
// component classes shown as a tree by class level, or found by typing part of a label or an
// item code into the search box. OK takes the name and the chosen class; Select hands the
// choice to the equipment classification instead; Cancel takes nothing.
#pragma once

#include "imports/base_object/templates.h"
#include "platform/dialog.h"
#include "platform/treectrl.h"

#include <array>
#include <vector>

class CComponentSelectDlg : public CDialog
{
    DECLARE_DYNAMIC(CComponentSelectDlg)
public:
    enum { IDD = 29475 };
    enum Control
    {
        kName = 1001,
        kSearch = 1002,
        kClasses = 1003,
        kChosen = 1004,
        kSelect = 1005,
    };
    // The library's answers: OK, Select (classify the equipment), Cancel.
    static constexpr int kAnswerOk = 1;
    static constexpr int kAnswerSelect = 2;
    static constexpr int kAnswerCancel = 0;
    // What DoModal answers when Select ended the dialog (IDCANCEL is 2, so it cannot be that).
    static constexpr int kEndedBySelect = kSelect;

    // The library's answer for what DoModal answered.
    static int AnswerOf(INT_PTR ended);
    static constexpr int kLevels = 4;

    // name and labels as the caller has them; the class whose labels match is chosen at the start.
    CComponentSelectDlg(const CString& name, const std::array<CString, kLevels>& labels, CWnd* parent = nullptr);

    const CString& Name() const { return m_name; }
    // The labels of the chosen class from the top (empty beyond its depth); the caller's labels
    // while nothing was chosen.
    const std::array<CString, kLevels>& Labels() const { return m_labels; }
    // The installed classes the tree was filled from.
    const std::vector<baseobj::ComponentClass>& Classes() const { return m_classes; }
    // The class chosen in the tree (an index of Classes), or -1.
    int Chosen() const { return m_chosen; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    afx_msg void OnClassChanged(NMHDR* notify, LRESULT* result);

private:
    // Shows the classes that match the search text, each under its upper levels, all expanded;
    // keeps the chosen class chosen when it still shows, and chooses the only match.
    void FillTree(const CString& search);
    HTREEITEM LevelItem(HTREEITEM parent, const std::string& label);
    void ShowChosen();
    // The class the typed search names exactly (its last label or item code), or -1.
    int ClassNamedBy(const CString& search) const;
    // Takes name and class from the controls; false (with a message) when one is missing.
    bool TakeEntries();
    void TakeLabelsOf(int index);

    CString m_name;
    std::array<CString, kLevels> m_labels;
    std::vector<baseobj::ComponentClass> m_classes;
    int m_chosen = -1;
    bool m_filling = false;
    CTreeCtrl m_tree;

    DECLARE_MESSAGE_MAP()
};
