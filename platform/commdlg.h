// The common dialogs: choosing files to open or save, a folder, a colour, a font and a printer.
// Each is a real dialog for a user and runs through the dialog service under its name, so a
// test answers it by the ids of its fields (edt1 the file name, cmb1 the filter or the face
// ...) and its choice is checked as a user's would be: a file that must exist, a file that
// would be replaced, a size that is no number.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/gdiobjects.h"
#include "platform/msgbox.h"
#include "platform/printinfo.h"
#include "platform/wintypes.h"

#include <vector>

class CWnd;

// The ids of the fields of the common dialogs, as a script answers them.
constexpr int stc1 = 0x0440;   // the folder the file dialog shows
constexpr int edt1 = 0x0480;   // file name(s); the folder of the folder chooser; the printer's output file
constexpr int cmb1 = 0x0470;   // the file type (filter); the font face
constexpr int cmb2 = 0x0471;   // the font style: "Regular", "Italic", "Bold" or "Bold Italic"
constexpr int cmb3 = 0x0472;   // the font size in points
constexpr int chx1 = 0x0410;   // strikeout
constexpr int chx2 = 0x0411;   // underline
constexpr int edt4 = 0x0483;   // page set-up margins: left, top, right, bottom
constexpr int edt5 = 0x0484;
constexpr int edt6 = 0x0485;
constexpr int edt7 = 0x0486;
constexpr int rad1 = 0x0420;   // portrait
constexpr int rad2 = 0x0421;   // landscape
constexpr int COLOR_RED = 0x02C2;
constexpr int COLOR_GREEN = 0x02C3;
constexpr int COLOR_BLUE = 0x02C4;

class CCommonDialog : public CObject
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd = nullptr) : m_pParentWnd(pParentWnd) {}
    // IDOK when the user chose, IDCANCEL otherwise.
    virtual INT_PTR DoModal() = 0;

protected:
    CWnd* m_pParentWnd;
};

// ---------------------------------------------------------------------------------------------
// Files

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// The parts of the dialog the program sets before it runs (and reads after).
struct OPENFILENAME
{
    DWORD Flags = 0;
    LPCTSTR lpstrTitle = nullptr;        // null: "Open" or "Save As"
    LPCTSTR lpstrInitialDir = nullptr;   // null: the folder of the file name, else the current one
    DWORD nFilterIndex = 1;              // the filter shown first, from 1; the one chosen after
    // Where the names chosen are written too when the program gives a buffer: one path, or
    // with OFN_ALLOWMULTISELECT the folder, then each name, each ended by '\0', then '\0'.
    LPTSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
};

// Filters in the form "Text Files (*.txt)|*.txt;*.csv|All Files (*.*)|*.*||". A name typed
// without an extension gets the default one. With OFN_FILEMUSTEXIST a name that does not exist
// is refused with a message, with OFN_OVERWRITEPROMPT (save) an existing one is replaced only
// after Yes, and the dialog stays open meanwhile.
class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    INT_PTR DoModal() override;

    CString GetPathName() const;    // the first file chosen, a whole path
    CString GetFileName() const;    // its name with extension
    CString GetFileExt() const;     // its extension, without the dot
    CString GetFileTitle() const;   // its name without extension
    CString GetFolderPath() const;
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAME m_ofn;

    // The dialog's own side (for its driver and its window).
    struct Filter
    {
        CString name;
        std::vector<CString> patterns;
    };
    const std::vector<Filter>& Filters() const { return m_filters; }
    BOOL IsOpenDialog() const { return m_bOpenFileDialog; }
    CString Title() const;
    CString StartFolder() const;
    const CString& InitialFileName() const { return m_strFileName; }
    // Takes the names the user chose (relative ones are in the dialog's folder) with the
    // filter's index: checks them as the flags ask, asking the user where the flags say so.
    // True when they are taken (the dialog may end), false when it stays open.
    bool Choose(const std::vector<CString>& names, DWORD filterIndex, const CString& folder);

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    std::vector<Filter> m_filters;
    std::vector<CString> m_chosen;
};

// A folder; the one chosen must exist.
class CFolderPickerDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFolderPickerDialog)
public:
    explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    CString GetPathName() const { return m_strFolder; }
    CString GetFolderPath() const { return m_strFolder; }

    CString m_strTitle = "Select Folder";
    bool Choose(const CString& folder);

private:
    CString m_strFolder;
};

// ---------------------------------------------------------------------------------------------
// Colours

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR
{
    DWORD Flags = 0;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;   // 16 custom colours the dialog may show and change
};

class CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }

    CHOOSECOLOR m_cc;
};

// ---------------------------------------------------------------------------------------------
// Fonts

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;

struct CHOOSEFONT
{
    DWORD Flags = 0;
    LPLOGFONT lpLogFont = nullptr;
    int iPointSize = 0;        // tenths of a point
    COLORREF rgbColors = 0;
};

// A font as a LOGFONT: the face, the size (lfHeight, the character height in pixels at the
// screen's resolution, negative), weight, italic, underline and strikeout. What the user does
// not change comes back exactly as it went in.
class CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;

    void GetCurrentFont(LPLOGFONT lplf) const;
    CString GetFaceName() const;
    int GetSize() const;        // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut ? TRUE : FALSE; }
    BOOL IsUnderline() const { return m_lf.lfUnderline ? TRUE : FALSE; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD ? TRUE : FALSE; }
    BOOL IsItalic() const { return m_lf.lfItalic ? TRUE : FALSE; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf;
};

// The font size in tenths of a point of a LOGFONT height, and back, at the screen's resolution.
int PointSizeOfHeight(LONG lfHeight);
LONG HeightOfPointSize(int tenthsOfPoint);

// ---------------------------------------------------------------------------------------------
// Printing

// The dialog's name in the dialog service; a scripted answer fills the settings.
constexpr const char* kPrintDialogName = "Print";
// The same dialog in set-up mode, which only chooses the printer and the paper.
constexpr const char* kPrintSetupDialogName = "Print Setup";

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// The printer dialog: pages go to a PDF file, whose name the user (or a script, as edt1) gives.
class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly = FALSE,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    CString GetDeviceName() const;

    CPrintDialogSettings m_settings;
    DWORD m_dwFlags;
    PRINTDLG m_pd;
    BOOL m_bPrintSetupOnly;
};

// ---------------------------------------------------------------------------------------------
// Page set-up

constexpr DWORD PSD_DEFAULTMINMARGINS = 0x00000000;
constexpr DWORD PSD_MINMARGINS = 0x00000001;
constexpr DWORD PSD_MARGINS = 0x00000002;
constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x00000004;
constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008;
constexpr DWORD PSD_DISABLEMARGINS = 0x00000010;
constexpr DWORD PSD_DISABLEORIENTATION = 0x00000100;

struct PAGESETUPDLG
{
    DWORD Flags = 0;
    POINT ptPaperSize;   // in the units of the flags
    RECT rtMinMargin;
    RECT rtMargin;       // left, top, right and bottom margins (with PSD_MARGINS, given and answered)
};

// The paper's orientation and margins for the printer. Margins are in thousandths of an inch
// (PSD_INTHOUSANDTHSOFINCHES, also when no unit is asked for) or hundredths of a millimetre;
// margins that leave no room on the paper are refused with a message.
class CPageSetupDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;

    // Either may be null.
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    CSize GetPaperSize() const;

    PAGESETUPDLG m_psd;
    // The printer's settings, given and answered: the orientation and the paper.
    CPrintDialogSettings m_settings;

    // Takes margins in the dialog's units and the orientation; false (with a message) when
    // the margins leave no room on the paper.
    bool Choose(const RECT& margins, short orientation);
};
