// Text output and measurement of a device context.
#include "platform/dc.h"

#include "dc_qt.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using namespace platform::gdi;

namespace {

// The count is in bytes, not characters, because the text is decoded as UTF-8: a two-byte letter
// needs a count of 2. A negative count means the text is NUL-terminated; any other count is used
// as given, without looking for a terminator. Null text yields an empty string.
QString TextOf(LPCTSTR text, int count)
{
    if (!text)
        return QString();
    const auto length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// The cell height (ascent + descent) of a face at a character height, per pixel.
double CellPerEm(const LOGFONT& description)
{
    // Font metrics are whole pixels, so measuring at 100 pixels keeps the rounding error small: an
    // ascent of 93 and a descent of 24 give 1.17.
    constexpr int kReference = 100;
    const QFontMetrics metrics(MakeQFont(description, kReference, 0));
    return (metrics.ascent() + metrics.descent()) / static_cast<double>(kReference);
}

// The scale is device pixels per logical unit, so 30 pixels at scale 1.5 become 20 units. A scale
// of zero or less leaves the pixel count unchanged instead of dividing by it.
LONG ToLogical(int devicePixels, double scale)
{
    return static_cast<LONG>(std::lround(scale > 0 ? devicePixels / scale : devicePixels));
}

// Removes the mnemonic markers: "&x" becomes "x" and "&&" becomes "&".
QString WithoutPrefixes(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a marker is copied without being examined, which is how "&&" leaves
        // one "&". A lone "&" at the very end has nothing to mark and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// Greedy wrapping at spaces, with the width in device pixels. A word wider than the limit is not
// split but gets a line of its own. An empty line comes back as one empty entry, so blank lines
// still take up height.
QStringList WrapLine(const QString& line, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '))) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    lines << current;
    return lines;
}

// Draws one line of text with its cell's top-left at origin (device pixels), turned by
// angle degrees anticlockwise around anchor; OPAQUE fills the cell with the background colour.
void DrawTextRun(CDC::Impl& impl, QPointF anchor, QPointF offset, double angle, const QString& text,
                 const QFont& font, const QRegion& clip)
{
    if (!impl.surface || text.isEmpty())
        return;
    const QFontMetrics metrics(font);
    QPainter painter(impl.surface.get());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // The clip is in device pixels, so it must be set before the painter is moved and turned.
    painter.setClipRegion(clip);
    painter.translate(anchor);
    painter.rotate(-angle);
    // Applied after the rotation, the offset runs along the turned text: a right-aligned run 40
    // pixels wide starts 40 pixels back along its own baseline, whatever the angle.
    painter.translate(offset);
    const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    if (impl.state.bkMode == OPAQUE)
        painter.fillRect(cell, QColor(ToQRgb(impl.state.bkColour)));
    painter.setFont(font);
    painter.setPen(QColor(ToQRgb(impl.state.textColour)));
    // drawText expects the baseline, which lies one ascent below the top of the cell.
    painter.drawText(QPointF(0, metrics.ascent()), text);
}

// A font size in whole pixels; sizes read from a file may be any number, so the size is taken in
// floating point and kept within an int (none for a size that is not a number).
int WholePixels(double pixels)
{
    // Written as a negated comparison so that NaN is caught together with zero and negative sizes.
    if (!(pixels > 0))
        return 0;
    return static_cast<int>(std::lround(std::min(pixels, static_cast<double>(INT_MAX))));
}

} // namespace

namespace platform::gdi {

// A negative lfHeight gives the em size directly: -12 at scale 2 is 24 pixels. A positive one is a
// cell height and is divided by the face's cell-to-em ratio: 24 at scale 1 and ratio 1.2 is 20
// pixels. Zero, also the case when no font is selected, takes a default cell that follows the DPI
// but not the mapping scale.
QFont CurrentQFont(const CDC::Impl& impl)
{
    const ObjectData* data = impl.state.font.data.get();
    const LOGFONT description = data ? data->font : LOGFONT{};
    double em = 0;
    if (description.lfHeight < 0) {
        // Converting before negating avoids integer overflow for the lowest LONG value.
        em = -static_cast<double>(description.lfHeight) * impl.ScaleY();
    } else {
        constexpr int kDefaultCellAt96Dpi = 16;
        const double cell = description.lfHeight > 0 ? description.lfHeight * impl.ScaleY()
                                                     : kDefaultCellAt96Dpi * impl.dpiY / 96.0;
        em = cell / CellPerEm(description);
    }
    const int width = WholePixels(std::abs(static_cast<double>(description.lfWidth)) * impl.ScaleX());
    return MakeQFont(description, WholePixels(em), width);
}

} // namespace platform::gdi

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!m_impl || !text)
        return FALSE;
    CDC::Impl& impl = *m_impl;
    const QString line = TextOf(text, count);
    const QFont font = CurrentQFont(impl);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(line);
    const int height = metrics.ascent() + metrics.descent();
    const UINT align = impl.state.textAlign;
    const bool updateCurrent = (align & TA_UPDATECP) != 0;
    const POINT reference = updateCurrent ? impl.state.current : POINT{x, y};

    QPointF offset;
    // TA_CENTER shares a bit with TA_RIGHT, and TA_BASELINE with TA_BOTTOM, so the full masks must
    // be compared before the single flags are tested.
    if ((align & TA_CENTER) == TA_CENTER)
        offset.setX(-width / 2.0);
    else if (align & TA_RIGHT)
        offset.setX(-width);
    if ((align & TA_BASELINE) == TA_BASELINE)
        offset.setY(-metrics.ascent());
    else if (align & TA_BOTTOM)
        offset.setY(-height);

    const ObjectData* data = impl.state.font.data.get();
    // lfEscapement is in tenths of a degree: 900 is a quarter turn.
    const double angle = data ? data->font.lfEscapement / 10.0 : 0.0;
    DrawTextRun(impl, QPointF(impl.ToDevice(reference)), offset, angle, line, font, impl.VisibleRegion());

    // The current position moves along the text direction: at 90 degrees an advance of 50 leaves x
    // alone and takes 50 from y. Right-aligned text moves it backwards, and centred text leaves it
    // where it was.
    if (updateCurrent && (align & TA_CENTER) != TA_CENTER) {
        const double advance = ((align & TA_RIGHT) ? -width : width) / impl.ScaleX();
        const double radians = angle * M_PI / 180.0;
        impl.state.current.x += static_cast<LONG>(std::lround(advance * std::cos(radians)));
        impl.state.current.y -= static_cast<LONG>(std::lround(advance * std::sin(radians)));
    }
    return TRUE;
}

// Markers, tabs and line breaks are resolved before anything is measured, so DT_CALCRECT and
// drawing work on the same lines. The result is a height in logical units.
int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!m_impl || !text || !rect)
        return 0;
    CDC::Impl& impl = *m_impl;
    const QFont font = CurrentQFont(impl);
    const QFontMetrics metrics(font);
    const QRect box = impl.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    const bool singleLine = (format & DT_SINGLELINE) != 0;

    QString all = TextOf(text, count);
    if (!(format & DT_NOPREFIX))
        all = WithoutPrefixes(all);
    if (format & DT_EXPANDTABS)
        all.replace(QLatin1Char('\t'), QStringLiteral("        "));
    // Dropping carriage returns makes "\r\n" count as one line break.
    all.remove(QLatin1Char('\r'));
    QStringList lines;
    if (singleLine) {
        lines << QString(all).replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else {
        for (const QString& line : all.split(QLatin1Char('\n')))
            lines << ((format & DT_WORDBREAK) ? WrapLine(line, metrics, box.width()) : QStringList{line});
    }

    const int lineHeight = metrics.ascent() + metrics.descent() +
                           ((format & DT_EXTERNALLEADING) ? std::max(0, metrics.leading()) : 0);
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    const double yScale = impl.ScaleY();
    // ToLogical gives no negative size here, so the axis direction is kept apart. When just one of
    // the two extents is negative the sign is -1, and a rectangle with top 100 and text height 20
    // gets bottom 80.
    const int ySign = (impl.state.viewportExt.cy < 0) != (impl.state.windowExt.cy < 0) ? -1 : 1;

    // Measuring changes only right and bottom and draws nothing. With DT_WORDBREAK the lines were
    // already wrapped to the incoming width, so the caller must set that first.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int xSign = (impl.state.viewportExt.cx < 0) != (impl.state.windowExt.cx < 0) ? -1 : 1;
        rect->right = rect->left + xSign * ToLogical(widest, impl.ScaleX());
        rect->bottom = rect->top + ySign * ToLogical(totalHeight, yScale);
        return ToLogical(totalHeight, yScale);
    }

    int top = box.top();
    // Vertical placement applies to single lines only. A 16-pixel line centred in a 40-pixel box
    // starts 12 pixels down; a line taller than the box starts above it.
    if (singleLine && (format & DT_VCENTER))
        top = box.top() + (box.height() - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = box.top() + box.height() - lineHeight;

    // DT_NOCLIP lifts only the limit of the rectangle; the visible region still applies.
    const QRegion clip = (format & DT_NOCLIP) ? impl.VisibleRegion() : impl.VisibleRegion().intersected(box);
    int y = top;
    for (const QString& line : lines) {
        const int width = metrics.horizontalAdvance(line);
        int x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - width) / 2;
        else if (format & DT_RIGHT)
            x = box.left() + box.width() - width;
        DrawTextRun(impl, QPointF(x, y), QPointF(), 0.0, line, font, clip);
        y += lineHeight;
    }
    // For these formats the height runs from the top of the box to the bottom of the text: a
    // 16-pixel line at the bottom of a 40-pixel box reports 40 pixels, converted to logical units.
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)))
        return ToLogical(top + lineHeight - box.top(), yScale);
    return ToLogical(totalHeight, yScale);
}

// Measures the same unrotated cell that TextOut fills. Empty or null text has zero width but still
// the font's full height.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    if (!m_impl)
        return CSize();
    const QFontMetrics metrics(CurrentQFont(*m_impl));
    const int width = metrics.horizontalAdvance(TextOf(text, count));
    const int height = metrics.ascent() + metrics.descent();
    return CSize(ToLogical(width, m_impl->ScaleX()), ToLogical(height, m_impl->ScaleY()));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    if (!m_impl || !tm)
        return FALSE;
    const CDC::Impl& impl = *m_impl;
    const QFont font = CurrentQFont(impl);
    const QFontMetrics metrics(font);
    const ObjectData* data = impl.state.font.data.get();
    const LOGFONT description = data ? data->font : LOGFONT{};
    const double sx = impl.ScaleX();
    const double sy = impl.ScaleY();

    *tm = TEXTMETRIC{};
    tm->tmAscent = ToLogical(metrics.ascent(), sy);
    tm->tmDescent = ToLogical(metrics.descent(), sy);
    // Summing the rounded parts keeps height equal to ascent plus descent, which rounding the
    // total separately would not ensure.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    // Internal leading is the part of the cell beyond the em size, held at zero if the em is the
    // larger.
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - ToLogical(font.pixelSize(), sy));
    tm->tmExternalLeading = ToLogical(std::max(0, metrics.leading()), sy);
    tm->tmAveCharWidth = ToLogical(metrics.averageCharWidth(), sx);
    tm->tmMaxCharWidth = ToLogical(metrics.maxWidth(), sx);
    tm->tmWeight = description.lfWeight <= 0 ? FW_NORMAL : description.lfWeight;
    tm->tmDigitizedAspectX = impl.dpiX;
    tm->tmDigitizedAspectY = impl.dpiY;
    tm->tmFirstChar = ' ';
    tm->tmLastChar = '~';
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = description.lfItalic ? 1 : 0;
    tm->tmUnderlined = description.lfUnderline ? 1 : 0;
    tm->tmStruckOut = description.lfStrikeOut ? 1 : 0;
    // QFontInfo reports on the font actually matched, which may differ from the one requested.
    const bool fixedPitch = QFontInfo(font).fixedPitch();
    // TMPF_FIXED_PITCH has an inverted meaning: the bit is set for variable-pitch fonts. Only the
    // family bits of the description are kept.
    tm->tmPitchAndFamily = static_cast<BYTE>((description.lfPitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE |
                                             (fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = description.lfCharSet;
    return TRUE;
}

// Unlike the method it calls, this rejects a negative count instead of reading up to the
// terminator.
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, LPSIZE size)
{
    const CDC* context = CDC::FromHandle(dc);
    if (!context || !text || !size || count < 0)
        return FALSE;
    *size = context->GetTextExtent(text, count);
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics)
{
    const CDC* context = CDC::FromHandle(dc);
    return context ? context->GetTextMetrics(metrics) : FALSE;
}
