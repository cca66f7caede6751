// CColorDialog, CFontDialog and CPrintDialog: Qt's colour, font and print dialogs for a user,
// fields for a script, and the conversions between their values and the program's.
#include "platform/src/commdlg_qt.h"

#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/msgbox.h"
#include "platform/src/controls_qt.h"
#include "platform/src/gdi_qt.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>

#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace {

constexpr int kCustomColours = 16;

QWidget* OwnerWidget(CWnd* parent)
{
    return platform::WidgetFromHandle(platform::CommonDialogOwner(parent));
}

// A whole number within [low, high] with nothing else in the text.
bool ReadNumber(const CString& text, long low, long high, long& value)
{
    // The empty check below is needed because strtol reads empty text as 0 with nothing left over.
    // A number too large for long is pinned to the end of its range and so fails a narrower limit.
    // The value is written even when the result is false.
    CString trimmed = text;
    trimmed.Trim();
    char* end = nullptr;
    value = std::strtol(trimmed.c_str(), &end, 10);
    return !trimmed.IsEmpty() && *end == '\0' && value >= low && value <= high;
}

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF FromQColor(const QColor& colour)
{
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()), static_cast<BYTE>(colour.blue()));
}

// Reduces a weight to the four choices of the style field; 600 and above counts as bold. The exact
// weight is lost in the text, so DoModal reads it back only if the field was changed.
CString StyleName(LONG weight, bool italic)
{
    const bool bold = weight >= FW_SEMIBOLD;
    if (bold && italic)
        return "Bold Italic";
    if (bold)
        return "Bold";
    return italic ? "Italic" : "Regular";
}

// Whole sizes have no decimals, to match the entries of the size list: 100 gives "10", 105 gives
// "10.5".
CString PointSizeText(int tenths)
{
    return tenths % 10 == 0 ? FormatString("%d", tenths / 10) : FormatString("%.1f", tenths / 10.0);
}

// The font dialog's font for a LOGFONT, and the LOGFONT for what the user chose in it: the
// fields the user did not change keep their values.
QFont QFontOf(const LOGFONT& lf)
{
    QFont font(QString::fromUtf8(lf.lfFaceName));
    // Qt takes only sizes above zero, so a height of 0 is raised to a tenth of a point.
    font.setPointSizeF(std::max(1, PointSizeOfHeight(lf.lfHeight)) / 10.0);
    // A weight of 0 or less means no preference and is shown as normal; others are held to Qt's
    // usual 100 to 900 before the cast.
    font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight, 100, 900)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

void SetFaceName(LOGFONT& lf, const CString& face)
{
    // Zeroing the whole array and copying at most one byte less than its size keeps the name
    // terminated, however long the face name is.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, face.c_str(), std::min<std::size_t>(face.GetLength(), sizeof lf.lfFaceName - 1));
}

} // namespace

// ---- sizes ----

int PointSizeOfHeight(LONG lfHeight)
{
    // Works in tenths of a point and ignores the sign of the height. At 96 dpi, -13 gives 130 * 72
    // / 96 = 97.5, rounded to 98.
    const int dpi = platform::GetScreenDpi();
    return lfHeight == 0 ? 0 : MulDiv(std::abs(static_cast<int>(lfHeight)) * 10, 72, dpi);
}

LONG HeightOfPointSize(int tenthsOfPoint)
{
    // Negative, which in a LOGFONT means character height rather than cell height. At 96 dpi, 100
    // tenths give 100 * 96 / 720 = 13.3, so -13. Going back gives 98, not 100: the two conversions
    // are not exact inverses, so an untouched size must not be passed through both.
    return -MulDiv(tenthsOfPoint, platform::GetScreenDpi(), 720);
}

// ---- CColorDialog ----

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
    m_cc.rgbResult = clrInit;
}

INT_PTR CColorDialog::DoModal()
{
    const COLORREF start = m_cc.rgbResult;
    // These fields stand in for the dialog when a script drives it. Their callback returns false
    // to refuse the values, and the Qt dialog in the second callback serves a user.
    platform::FieldDialogDriver driver(
        "Color",
        {platform::FieldDialogDriver::MakeField(COLOR_RED, "Edit", FormatString("%d", GetRValue(start))),
         platform::FieldDialogDriver::MakeField(COLOR_GREEN, "Edit", FormatString("%d", GetGValue(start))),
         platform::FieldDialogDriver::MakeField(COLOR_BLUE, "Edit", FormatString("%d", GetBValue(start)))},
        [this](platform::FieldDialogDriver& d) {
            long red = 0, green = 0, blue = 0;
            // All three parts must pass before the result is written, so a refused entry leaves
            // the earlier colour in place.
            if (!ReadNumber(d.Text(COLOR_RED), 0, 255, red) || !ReadNumber(d.Text(COLOR_GREEN), 0, 255, green) ||
                !ReadNumber(d.Text(COLOR_BLUE), 0, 255, blue)) {
                MessageBox(platform::CommonDialogOwner(m_pParentWnd), "Please enter an integer between 0 and 255.", "Color",
                           MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            m_cc.rgbResult = RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
            return true;
        });
    return platform::RunCommonDialog(*this, GetRuntimeClass()->m_lpszClassName, driver, [this]() -> INT_PTR {
        platform::EnsureGuiApplication();
        QColorDialog box(ToQColor(m_cc.rgbResult), OwnerWidget(m_pParentWnd));
        // Qt keeps its custom colours for the whole application, not per dialog. They are loaded
        // from the caller's array, which must hold 16 entries, and copied back only after the
        // dialog is accepted.
        if (m_cc.lpCustColors)
            for (int i = 0; i < kCustomColours; ++i)
                QColorDialog::setCustomColor(i, ToQColor(m_cc.lpCustColors[i]));
        if (box.exec() != QDialog::Accepted)
            return IDCANCEL;
        m_cc.rgbResult = FromQColor(box.selectedColor());
        if (m_cc.lpCustColors)
            for (int i = 0; i < kCustomColours; ++i)
                m_cc.lpCustColors[i] = FromQColor(QColorDialog::customColor(i));
        return IDOK;
    });
}

// ---- CFontDialog ----

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_cf.Flags = dwFlags | (lplfInitial ? CF_INITTOLOGFONTSTRUCT : 0);
    // The caller's pointer is kept as well as a copy of the font, and DoModal writes the accepted
    // font through it. The structure must therefore live until DoModal has returned.
    m_cf.lpLogFont = lplfInitial;
    if (lplfInitial) {
        m_lf = *lplfInitial;
    } else {
        SetFaceName(m_lf, "DejaVu Sans");
        m_lf.lfHeight = HeightOfPointSize(100);
        m_lf.lfWeight = FW_NORMAL;
    }
    m_cf.iPointSize = PointSizeOfHeight(m_lf.lfHeight);
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) const
{
    if (lplf)
        *lplf = m_lf;
}

CString CFontDialog::GetFaceName() const
{
    return CString(m_lf.lfFaceName);
}

int CFontDialog::GetSize() const
{
    return m_cf.iPointSize;
}

INT_PTR CFontDialog::DoModal()
{
    using platform::FieldDialogDriver;
    // The font on entry is the base for both ways of running the dialog and is what a cancelled
    // run returns to.
    const LOGFONT start = m_lf;
    // Needed this early because the font families are read from Qt before either kind of dialog
    // runs.
    platform::EnsureGuiApplication();
    std::vector<CString> families;
    for (const QString& family : QFontDatabase::families())
        families.push_back(platform::FromQt(family));
    const auto faces = FieldDialogDriver::MakeField(cmb1, "ComboBox", CString(start.lfFaceName), families);
    const auto style = FieldDialogDriver::MakeField(cmb2, "ComboBox", StyleName(start.lfWeight, start.lfItalic != 0),
                                                    {"Regular", "Italic", "Bold", "Bold Italic"});
    const auto size = FieldDialogDriver::MakeField(cmb3, "ComboBox", PointSizeText(PointSizeOfHeight(start.lfHeight)),
                                                   {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                                                    "28", "36", "48", "72"});
    const auto strike = FieldDialogDriver::MakeField(chx1, "Button", "Strikeout", {},
                                                     start.lfStrikeOut ? static_cast<int>(BST_CHECKED) : 0);
    const auto underline = FieldDialogDriver::MakeField(chx2, "Button", "Underline", {},
                                                        start.lfUnderline ? static_cast<int>(BST_CHECKED) : 0);

    platform::FieldDialogDriver driver("Font", {faces, style, size, strike, underline}, [this, start](platform::FieldDialogDriver& d) {
        // Edits go into a copy that reaches m_lf only once every field has passed. Unchanged
        // fields keep their exact values: at 96 dpi a height of -13 is shown as 9.8, and stays -13
        // unless the size is edited.
        LOGFONT chosen = start;
        const HWND owner = platform::CommonDialogOwner(m_pParentWnd);
        if (d.Changed(cmb1)) {
            const CString face = d.Text(cmb1);
            // An unknown family is refused only if the caller asked for this with the flag;
            // otherwise the name is taken as typed.
            if ((m_cf.Flags & CF_FORCEFONTEXIST) && !QFontDatabase::hasFamily(platform::ToQt(face.c_str()))) {
                MessageBox(owner, "There is no font with that name.\nChoose a font from the list of fonts.", "Font",
                           MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            SetFaceName(chosen, face);
        }
        if (d.Changed(cmb3)) {
            char* end = nullptr;
            const CString text = d.Text(cmb3);
            const double points = std::strtod(text.c_str(), &end);
            // Written as a negated range test so that "nan", which strtod accepts, is refused too:
            // every comparison with it is false.
            if (text.IsEmpty() || *end != '\0' || !(points >= 1 && points <= 1638)) {
                MessageBox(owner, "Size must be a number between 1 and 1638.", "Font", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            // Rounded to tenths first: 10.5 becomes 105, which at 96 dpi gives a height of -14.
            chosen.lfHeight = HeightOfPointSize(static_cast<int>(std::lround(points * 10)));
        }
        if (d.Changed(cmb2)) {
            const CString style = d.Text(cmb2);
            // "Bold Italic" matches both searches; text with neither word gives a normal, upright
            // font.
            chosen.lfWeight = style.Find("Bold") >= 0 ? FW_BOLD : FW_NORMAL;
            chosen.lfItalic = style.Find("Italic") >= 0 ? 1 : 0;
        }
        chosen.lfStrikeOut = d.Check(chx1) == BST_CHECKED ? 1 : 0;
        chosen.lfUnderline = d.Check(chx2) == BST_CHECKED ? 1 : 0;
        m_lf = chosen;
        return true;
    });
    const INT_PTR result = platform::RunCommonDialog(*this, GetRuntimeClass()->m_lpszClassName, driver, [this, start]() -> INT_PTR {
        QFontDialog box(QFontOf(start), OwnerWidget(m_pParentWnd));
        if (box.exec() != QDialog::Accepted)
            return IDCANCEL;
        // What the user left as it was keeps its exact value.
        const QFont before = QFontOf(start);
        // Compared with the font the dialog opened with, not with the LOGFONT, since QFontOf may
        // have adjusted values. A weight of 0 opens as 400, and if it comes back as 400 the 0 is
        // kept.
        const QFont after = box.selectedFont();
        LOGFONT chosen = start;
        if (after.family() != before.family())
            SetFaceName(chosen, platform::FromQt(after.family()));
        // Sizes are floating point, so tiny differences do not count as a change. The limit is
        // well below the tenth of a point that is stored.
        if (std::abs(after.pointSizeF() - before.pointSizeF()) > 0.01)
            chosen.lfHeight = HeightOfPointSize(static_cast<int>(std::lround(after.pointSizeF() * 10)));
        if (after.weight() != before.weight())
            chosen.lfWeight = static_cast<LONG>(after.weight());
        chosen.lfItalic = after.italic() ? 1 : 0;
        chosen.lfUnderline = after.underline() ? 1 : 0;
        chosen.lfStrikeOut = after.strikeOut() ? 1 : 0;
        m_lf = chosen;
        return IDOK;
    });
    if (result != IDOK) {
        // Both GetCurrentFont and the caller's structure then still hold the font from before the
        // dialog.
        m_lf = start;
        return result;
    }
    // Recomputed from the stored height, so GetSize reports the size after rounding to whole
    // pixels.
    m_cf.iPointSize = PointSizeOfHeight(m_lf.lfHeight);
    if (m_cf.lpLogFont)
        *m_cf.lpLogFont = m_lf;
    return IDOK;
}

// ---- CPrintDialog ----

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_dwFlags(dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0)), m_bPrintSetupOnly(bPrintSetupOnly)
{
    m_pd.Flags = m_dwFlags;
}

CString CPrintDialog::GetDeviceName() const
{
    // Fixed, because DoModal sets up its printer for PDF output whatever the system offers.
    return "PDF";
}

INT_PTR CPrintDialog::DoModal()
{
    platform::FieldDialogDriver driver("Print",
                                       {platform::FieldDialogDriver::MakeField(edt1, "Edit", m_settings.outputPath)},
                                       [this](platform::FieldDialogDriver& d) {
                                           // Set-up only chooses the printer; no file is written.
                                           if (d.Text(edt1).IsEmpty() && !m_bPrintSetupOnly)
                                               return false;
                                           m_settings.outputPath = d.Text(edt1);
                                           return true;
                                       });
    // Set-up runs under its own name, so the two uses of this class are told apart by name when
    // run.
    const char* name = m_bPrintSetupOnly ? kPrintSetupDialogName : kPrintDialogName;
    return platform::RunCommonDialog(*this, name, driver, [this]() -> INT_PTR {
        platform::EnsureGuiApplication();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (!m_settings.outputPath.IsEmpty())
            printer.setOutputFileName(platform::ToQt(m_settings.outputPath.c_str()));
        QPrintDialog box(&printer, OwnerWidget(m_pParentWnd));
        if (box.exec() != QDialog::Accepted)
            return IDCANCEL;
        // Read back from the printer, since the user may have changed the file in the dialog.
        m_settings.outputPath = platform::FromQt(printer.outputFileName());
        const QPageLayout layout = printer.pageLayout();
        m_settings.orientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        // The page size does not depend on the orientation: landscape Letter is still 8.5 by 11
        // here. The orientation is stored apart, and the print loop swaps the sides, so taking
        // already turned sides would turn the page twice.
        const QSizeF inches = layout.pageSize().size(QPageSize::Inch);
        m_settings.paperWidthInches = inches.width();
        m_settings.paperHeightInches = inches.height();
        return IDOK;
    });
}
