// CPrintInfo: what the print loop tells a view about the job and the page being printed, and
// the page set-up values the print dialog answered. Printing renders each page into an image
// at the printer's resolution and writes the pages to a PDF file.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/geometry.h"

// Paper orientations (DEVMODE dmOrientation).
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// The printer the job goes to, as the print dialog leaves it.
struct CPrintDialogSettings
{
    CString outputPath;               // the PDF file written
    short orientation = DMORIENT_PORTRAIT;
    double paperWidthInches = 8.5;    // portrait width
    double paperHeightInches = 11.0;  // portrait height
    int dpi = 300;                    // printer pixels per inch
};

class CPrintInfo
{
public:
    CPrintInfo() = default;

    void SetMinPage(UINT page) { m_minPage = page; }
    void SetMaxPage(UINT page) { m_maxPage = page; }
    UINT GetMinPage() const { return m_minPage; }
    UINT GetMaxPage() const { return m_maxPage; }
    UINT GetFromPage() const { return m_minPage; }
    UINT GetToPage() const { return m_maxPage; }

    BOOL m_bPreview = FALSE;           // drawing into the preview window
    BOOL m_bDirect = FALSE;            // print without showing the print dialog
    BOOL m_bContinuePrinting = TRUE;   // cleared by OnPrepareDC to end the job
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CRect m_rectDraw;                  // the page's drawing area, in the printer's logical units
    CPrintDialogSettings m_settings;   // what the print dialog answered

private:
    UINT m_minPage = 1;
    UINT m_maxPage = 0xFFFF;
};
