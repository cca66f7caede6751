// The spec-mapping library's map editor: the simulator models of a component map file with the
// targets each maps onto, or the blocks of a mapping preview file with their targets and display
// names. Edits stay in the dialog until OK, which writes them into the file.
#pragma once

#include "platform/dialog.h"
#include "platform/wintypes.h"

#include <vector>

class CListBox;

class CMapEditDlg : public CDialog
{
    DECLARE_DYNAMIC(CMapEditDlg)
public:
    enum { IDD = 29470 };
    enum Control
    {
        kItems = 1001,
        kTargets = 1002,
        kDisplays = 1003,
        kName = 1004,
        kAdd = 1005,
        kRemove = 1006,
        kAddHint = 1007,
    };
    // One model of a map file, or one block of a preview; removed ones are taken out on OK.
    struct Entry
    {
        CString name;
        CString targets;
        CString displays;
        bool removed = false;
    };

    CMapEditDlg(std::vector<Entry>& entries, bool preview, CWnd* parent = nullptr);
    // The entry of that name, or null.
    Entry* Find(const char* name);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnSelectItem();
    // A map: adds the model typed in the box. A preview: adds the target typed in the box (a model
    // key, and a component name after a blank) to the block shown.
    afx_msg void OnAdd();
    afx_msg void OnRemove();

private:
    void FillItems();
    void KeepEdits();
    CListBox* Items();

    std::vector<Entry>& m_entries;
    bool m_preview;
    int m_shown = -1;

    DECLARE_MESSAGE_MAP()
};

// Edits the object file (a bare name is in the current folder): with preview 0 a component map
// ("Mapped Models (Source-VELMAR)": a slot per model, its targets), with 1 a mapping preview
// ("Simulation Models" lists the blocks; their "Mapped Models (Source-VELMAR)" and "Mapped
// Display Names" are edited, and a removed block loses both). Nonzero when the user confirmed
// and the file was written; the file is untouched otherwise.
int MapEditSpecs(HWND owner, unsigned userInstance, const char* file, int preview);
