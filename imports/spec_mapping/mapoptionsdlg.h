// The mapping options dialog: which items a mapping run takes, on what basis, and what it does
// besides (select and size, interactive sizing, review of the sizing selection, evaluation,
// automatic stream-to-line mapping).
#pragma once

#include "imports/spec_mapping/mapspcs_dlgs.h"
#include "platform/dialog.h"

class CMapOptionsDlg : public CDialog
{
    DECLARE_DYNAMIC(CMapOptionsDlg)
public:
    enum { IDD = 29471 };
    enum Control
    {
        kScopeText = 1001,
        kSelectedItems = 1002,
        kAllItems = 1003,
        kMapBasis = 1004,
        kMapAndSelect = 1005,
        kUserInteraction = 1006,
        kReviewSizing = 1007,
        kMapAndEvaluate = 1008,
        kStreamToLine = 1009,
    };
    // The bases in the order the list shows them, which is their number.
    static const char* const kBasisTexts[5];

    CMapOptionsDlg(const char* text, const MappingOptionsRecord& options, CWnd* parent = nullptr);
    // The options as the dialog leaves them; a scripted answer may set them.
    MappingOptionsRecord& Options() { return m_options; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_text;
    MappingOptionsRecord m_options;
};
