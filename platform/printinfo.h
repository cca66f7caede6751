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

// The printer's settings in the form of the printer interface: which fields are set, the
// orientation, a paper code (DMPAPER_...) and the paper's length and width in tenths of a
// millimetre.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_A4 = 9;

struct DEVMODE
{
    char dmDeviceName[32] = {};
    DWORD dmFields = 0;
    short dmOrientation = 0;
    short dmPaperSize = 0;
    short dmPaperLength = 0;
    short dmPaperWidth = 0;
    short dmCopies = 1;
};

// What GetPrinterDeviceDefaults answers: the printer's settings (owned by the program, valid
// until they next change).
struct PRINTDLG
{
    DWORD Flags = 0;
    DEVMODE* hDevMode = nullptr;
};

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

namespace platform {

// The program's printer: the system's default printer at first (none without one), then the
// one the last confirmed print or print set-up dialog chose. Null when there is none.
const DEVMODE* ProgramPrinter();
// Replaces it (null: no printer).
void SetProgramPrinter(const DEVMODE* devMode);
// The settings of a print dialog as a DEVMODE (orientation, paper length and width).
DEVMODE DevModeOf(const CPrintDialogSettings& settings);

} // namespace platform
