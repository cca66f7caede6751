// CPageSetupDialog: Qt's page set-up dialog for a user, margin and orientation fields for a
// script; margins in thousandths of an inch or hundredths of a millimetre.
#include "platform/src/commdlg_qt.h"

#include "platform/msgbox.h"
#include "platform/src/controls_qt.h"
#include "platform/winapp.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace {

bool InMillimetres(DWORD flags)
{
    return (flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0;
}

// Units of the dialog per inch: 1000, or 2540 hundredths of a millimetre.
double UnitsPerInch(DWORD flags)
{
    return InMillimetres(flags) ? 2540.0 : 1000.0;
}

bool ReadMargin(const CString& text, LONG& value)
{
    CString trimmed = text;
    trimmed.Trim();
    char* end = nullptr;
    const long number = std::strtol(trimmed.c_str(), &end, 10);
    // The empty text needs its own test, since strtol would leave end at the terminator and answer
    // 0. Text such as "12a" stops at the letter and is refused, and a number too large for long is
    // clamped by strtol to a value above the limit. On failure value is left untouched.
    if (trimmed.IsEmpty() || *end != '\0' || number < 0 || number > 1000000)
        return false;
    value = static_cast<LONG>(number);
    return true;
}

} // namespace

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_psd.Flags = dwFlags;
}

CSize CPageSetupDialog::GetPaperSize() const
{
    return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y);
}

// Either pointer may be null when the caller wants only the other rectangle.
void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

// Last step of both the field dialog and Qt's dialog. It writes margins, orientation and paper
// size only after the check has passed, so a refusal changes none of them here.
bool CPageSetupDialog::Choose(const RECT& margins, short orientation)
{
    const double perInch = UnitsPerInch(m_psd.Flags);
    const bool landscape = orientation == DMORIENT_LANDSCAPE;
    // The settings keep the paper unturned, so landscape swaps the sides. Paper of 8.5 by 11
    // inches in thousandths becomes 11000 wide and 8500 high; left and right margins of 5500 each
    // add up to 11000 and are refused, since some room must remain.
    const double width = (landscape ? m_settings.paperHeightInches : m_settings.paperWidthInches) * perInch;
    const double height = (landscape ? m_settings.paperWidthInches : m_settings.paperHeightInches) * perInch;
    if (margins.left + margins.right >= width || margins.top + margins.bottom >= height) {
        MessageBox(platform::CommonDialogOwner(m_pParentWnd),
                   "The margins overlap or leave no room on the paper.\nEnter smaller margins.", "Page Setup",
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_psd.rtMargin = margins;
    m_settings.orientation = orientation;
    // The reported paper size is already turned for the orientation and is in the dialog's units,
    // unlike the inches in the settings.
    m_psd.ptPaperSize = POINT{static_cast<LONG>(std::lround(width)), static_cast<LONG>(std::lround(height))};
    return true;
}

INT_PTR CPageSetupDialog::DoModal()
{
    // Without a unit asked for, the dialog answers in thousandths of an inch and says so.
    if (!(m_psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)))
        m_psd.Flags |= PSD_INTHOUSANDTHSOFINCHES;
    // Margins count as given only with PSD_MARGINS; otherwise both dialogs start from zero.
    if (!(m_psd.Flags & PSD_MARGINS))
        m_psd.rtMargin = RECT{};
    using platform::FieldDialogDriver;
    const RECT& m = m_psd.rtMargin;
    // Any orientation other than landscape is treated as portrait, including one that was never
    // set.
    const bool portrait = m_settings.orientation != DMORIENT_LANDSCAPE;
    FieldDialogDriver driver(
        "Page Setup",
        {FieldDialogDriver::MakeField(edt4, "Edit", FormatString("%d", m.left)),
         FieldDialogDriver::MakeField(edt5, "Edit", FormatString("%d", m.top)),
         FieldDialogDriver::MakeField(edt6, "Edit", FormatString("%d", m.right)),
         FieldDialogDriver::MakeField(edt7, "Edit", FormatString("%d", m.bottom)),
         FieldDialogDriver::MakeField(rad1, "Button", "Portrait", {}, portrait ? 1 : 0),
         FieldDialogDriver::MakeField(rad2, "Button", "Landscape", {}, portrait ? 0 : 1)},
        [this](FieldDialogDriver& d) {
            // Parsed into a local rectangle, so a bad field leaves the stored margins as they
            // were, even when the fields before it were valid.
            RECT margins{};
            if (!ReadMargin(d.Text(edt4), margins.left) || !ReadMargin(d.Text(edt5), margins.top) ||
                !ReadMargin(d.Text(edt6), margins.right) || !ReadMargin(d.Text(edt7), margins.bottom)) {
                MessageBox(platform::CommonDialogOwner(m_pParentWnd), "Enter the margins as whole numbers.",
                           "Page Setup", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            // The landscape button decides when the user changed it; otherwise the portrait one.
            const bool landscape = d.Changed(rad2) ? d.Check(rad2) == 1 : d.Check(rad1) != 1;
            return Choose(margins, landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
        });
    return platform::RunCommonDialog(*this, GetRuntimeClass()->m_lpszClassName, driver, [this]() -> INT_PTR {
        platform::EnsureGuiApplication();
        // Read after the default unit was put into the flags above, so it matches the unit the
        // caller will see. Qt works in inches here: a margin of 1270 in hundredths of a millimetre
        // is passed as 0.5.
        const double perInch = UnitsPerInch(m_psd.Flags);
        const QPageLayout::Unit unit = QPageLayout::Inch;
        QPrinter printer;
        // The size is given unturned and the orientation set separately, in the same form as the
        // settings keep them.
        printer.setPageSize(QPageSize(QSizeF(m_settings.paperWidthInches, m_settings.paperHeightInches), QPageSize::Inch));
        printer.setPageOrientation(m_settings.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
        const RECT& given = m_psd.rtMargin;
        printer.setPageMargins(QMarginsF(given.left / perInch, given.top / perInch, given.right / perInch,
                                         given.bottom / perInch),
                               unit);
        QPageSetupDialog box(&printer, platform::WidgetFromHandle(platform::CommonDialogOwner(m_pParentWnd)));
        // On cancel nothing is read back from the printer, so the paper and orientation settings
        // keep their values.
        if (box.exec() != QDialog::Accepted)
            return IDCANCEL;
        const QPageLayout layout = printer.pageLayout();
        const QMarginsF chosen = layout.margins(unit);
        // A QPageSize does not depend on orientation, so this is the unturned paper again, and
        // Choose does the swap.
        const QSizeF paper = layout.pageSize().size(QPageSize::Inch);
        // Stored before Choose is called, because Choose checks the margins against the paper in
        // the settings, not against an argument.
        m_settings.paperWidthInches = paper.width();
        m_settings.paperHeightInches = paper.height();
        // Back from inches to the dialog's units, rounded to the nearest: 0.75 inch becomes 750
        // thousandths or 1905 hundredths of a millimetre.
        const RECT margins{static_cast<LONG>(std::lround(chosen.left() * perInch)),
                           static_cast<LONG>(std::lround(chosen.top() * perInch)),
                           static_cast<LONG>(std::lround(chosen.right() * perInch)),
                           static_cast<LONG>(std::lround(chosen.bottom() * perInch))};
        const short orientation =
            layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        // Margins that Choose refuses end the dialog with IDCANCEL after its message, so IDOK
        // means that the margins were stored.
        return Choose(margins, orientation) ? IDOK : IDCANCEL;
    });
}
