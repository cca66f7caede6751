// The specifications editor as a dialog window: the configuration's values listed by what they
// mean, the chosen one in an edit box below the list with its unit, read-only where the value may
// not be changed, with a list of the values it may take where it has one. OK ends it with the values as typed; Cancel leaves them as they were shown.
#pragma once

#include "platform/dialog.h"

#include <vector>

// The dialog name the specifications editor runs under (for the platform's dialog service).
inline constexpr const char* kSpecsEditorDialog = "CvlSpecsEditor";

class CvlSpecsEditorDialog : public CDialog
{
    DECLARE_DYNAMIC(CvlSpecsEditorDialog)
public:
    enum { IDD = 3130 };
    static constexpr int IDC_VALUES = 1001;   // the list of value names
    static constexpr int IDC_NAME = 1002;
    static constexpr int IDC_VALUE = 1003;
    static constexpr int IDC_UNIT = 1004;
    static constexpr int IDC_LOCKED = 1005;   // shown while the chosen value cannot be changed
    static constexpr int IDC_CHOICES = 1006;  // shown while the chosen value has choices

    struct Entry
    {
        CString name;
        CString unit;
        CString value;
        bool editable = true;
        CString label;                  // shown for the value; the name when empty
        std::vector<CString> choices;   // the values it may take; empty: any text

        const CString& Shown() const { return label.IsEmpty() ? name : label; }
    };

    // Registers the dialog's template with the platform (once; the constructor does it too).
    static void RegisterTemplate();

    CvlSpecsEditorDialog(const CString& title, std::vector<Entry> entries, CWnd* parent = nullptr);

    const std::vector<Entry>& Entries() const { return m_entries; }
    const CString& Title() const { return m_title; }

protected:
    // A window of the same list and edit box on another template (one with more buttons); the
    // template must hold the controls above.
    CvlSpecsEditorDialog(UINT templateId, const CString& title, std::vector<Entry> entries, CWnd* parent);
    CString GetModalName() const override { return kSpecsEditorDialog; }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Shows other values in place of the listed ones, keeping the chosen position.
    void ReplaceEntries(std::vector<Entry> entries);

private:
    void FillList();
    void Show(int index);
    void ShowChoices(const Entry* entry);
    void TakeChoice();

    CString m_title;
    std::vector<Entry> m_entries;
    int m_current = -1;
    bool m_showing = false;
};
