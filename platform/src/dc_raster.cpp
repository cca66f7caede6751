// The raster work under the drawing operations: raster operations on colours, brush colours
// per pixel, thin-pen lines with their dash patterns, and the single-pass shape raster.
#include "dc_qt.h"
#include "dc_lines.h"
#include "dc_outline.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {
namespace {

// Turns colours, brushes and shapes into surface pixels. A shape is first reduced to marks in a
// box, or to a coverage mask for a thin curved outline, and is then written once through the
// drawing mode, limited to the clip. The box must be set up before anything is marked, and Draw
// comes last, after the fill and pen parts have been added. Brush and pen colours are read from
// the context's state when drawing begins, so a state change in between affects the result.
constexpr QRgb kColourBits = 0x00FFFFFFu;

// The pattern repeats every 8 pixels and is anchored at device (0, 0), so adjoining fills line up.
// Masking with 7 also works for negative values: at (3, 11), x - y is -8, whose low three bits are
// 0, so the forward diagonal is set there.
bool HatchBit(int hatch, int x, int y)
{
    const bool horizontal = (y & 7) == 0;
    const bool vertical = (x & 7) == 0;
    const bool forward = ((x - y) & 7) == 0;
    const bool backward = ((x + y) & 7) == 0;
    switch (hatch) {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return forward;
    case HS_BDIAGONAL: return backward;
    case HS_CROSS: return horizontal || vertical;
    case HS_DIAGCROSS: return forward || backward;
    default: return false;
    }
}

QRgb ToMonochrome(QRgb c)
{
    // The weights add up to 100, so grey stays within 0..255. Pure green gives 150 and turns
    // white, while pure red gives 76 and turns black.
    const int grey = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
    return grey >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

// A mask image kept between shapes: a fresh image per shape would also need a fresh paint
// engine, which costs more than filling a small shape does.
QImage& ScratchMask(const QSize& size)
{
    // One mask per thread, so the reference is good only until the next request on the same
    // thread, which may replace or overwrite it.
    thread_local QImage mask;
    // Each dimension grows on its own and does not shrink: 100 x 20 followed by 30 x 50 leaves a
    // mask of 100 x 50. Callers must therefore keep to the size they asked for.
    if (mask.width() < size.width() || mask.height() < size.height())
        mask = QImage(std::max(mask.width(), size.width()), std::max(mask.height(), size.height()), QImage::Format_Alpha8);
    return mask;
}

// Pixels a path covers: those whose centres lie inside it. Answers the mask, whose row y -
// box.top() holds, at index i, at least 128 where pixel (box.left() + i, y) is covered.
const QImage& CoverageMask(const QPainterPath& path, Qt::FillRule rule, const QRect& box)
{
    // The mask may be larger than the box and still hold an earlier shape, so the box's part is
    // cleared row by row, stepping by the stride rather than by the width.
    QImage& mask = ScratchMask(box.size());
    uchar* bits = mask.bits();
    const qsizetype stride = mask.bytesPerLine();
    for (int y = 0; y < box.height(); ++y)
        std::fill_n(bits + y * stride, box.width(), uchar(0));
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Keeps the painter inside the part just cleared; a path reaching beyond the box would
    // otherwise paint into the rest of the shared mask.
    painter.setClipRect(QRect(QPoint(0, 0), box.size()));
    painter.translate(-box.left(), -box.top());
    // The fill rule belongs to the path, so a copy takes it and the caller's path stays as it was.
    QPainterPath filled = path;
    filled.setFillRule(rule);
    painter.fillPath(filled, QColor(0, 0, 0, 255));
    return mask;
}

} // namespace

// The mode less one is a four-entry truth table, indexed by pen bit * 2 + destination bit.
// R2_COPYPEN is 13, so the code is 12, binary 1100: terms 2 and 3 are added, and (pen &
// ~destination) | (pen & destination) is just the pen.
QRgb CombineRop2(int rop2, QRgb pen, QRgb destination)
{
    const unsigned code = static_cast<unsigned>(rop2 - 1) & 0xF;
    QRgb result = 0;
    for (unsigned term = 0; term < 4; ++term) {
        if (!((code >> term) & 1))
            continue;
        const QRgb p = (term & 2) ? pen : ~pen;
        const QRgb d = (term & 1) ? destination : ~destination;
        result |= p & d;
    }
    // The complements above also flip the alpha bits, so these are dropped and set to opaque.
    return (result & kColourBits) | kOpaque;
}

// Bits 16 to 23 of the operation are an eight-entry truth table, indexed by pattern * 4 + source *
// 2 + destination. SRCCOPY holds 0xCC there, which sets terms 2, 3, 6 and 7, the ones where the
// source bit is 1, so the result is the source.
QRgb CombineRop3(DWORD rop, QRgb pattern, QRgb source, QRgb destination)
{
    const unsigned code = (rop >> 16) & 0xFF;
    QRgb result = 0;
    for (unsigned term = 0; term < 8; ++term) {
        if (!((code >> term) & 1))
            continue;
        const QRgb p = (term & 4) ? pattern : ~pattern;
        const QRgb s = (term & 2) ? source : ~source;
        const QRgb d = (term & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    return (result & kColourBits) | kOpaque;
}

QRgb ResultPixel(const CDC::Impl& impl, QRgb colour, QRgb destination, int rop2)
{
    // Plain copying needs no truth table. The reduction to black or white comes after the
    // combination, so the operation still works on the full colour.
    const QRgb result = rop2 == R2_COPYPEN ? (colour | kOpaque) : CombineRop2(rop2, colour, destination);
    return impl.monochrome ? ToMonochrome(result) : result;
}

// The caller must have checked that there is a surface and that the pixel lies inside it, as
// nothing is tested here.
void WritePixel(CDC::Impl& impl, int x, int y, QRgb colour, int rop2)
{
    auto* line = reinterpret_cast<QRgb*>(impl.surface->scanLine(y));
    line[x] = ResultPixel(impl, colour, line[x], rop2);
}

PixelClip::PixelClip(const CDC::Impl& impl) : m_box(impl.SurfaceRect())
{
    if (!impl.state.clip)
        return;
    // An empty clip region has an empty bounding rectangle, which empties the box, so no pixel
    // counts as visible.
    m_box &= impl.state.clip->boundingRect();
    // This points into the context's own state, so the object must not be used after the clip
    // region is changed.
    if (impl.state.clip->rectCount() > 1)
        m_region = &*impl.state.clip;
}

int PenDeviceWidth(const CDC::Impl& impl)
{
    const ObjectData* pen = impl.state.pen.data.get();
    if (!pen || (pen->pen.lopnStyle & PS_STYLE_MASK) == PS_NULL)
        return 0;
    const LONG width = pen->pen.lopnWidth.x;
    // A width of 1 or less stays one pixel at any scale. Wider pens are scaled along x and held to
    // at least one pixel: width 3 at scale 0.1 rounds to 0 and becomes 1.
    if (width <= 1)
        return 1;
    return std::max(1, static_cast<int>(std::lround(width * impl.ScaleX())));
}

// ---- brushes ----

BrushSampler::BrushSampler(const ObjectData* brush, const DcState& state) : m_brush(brush)
{
    // A missing brush counts as hollow, and ColourAt returns early for hollow brushes, so the
    // brush pointer is not followed when it is null.
    m_hollow = !brush || brush->brush.lbStyle == BS_NULL;
    m_opaque = state.bkMode == OPAQUE;
    m_text = ToQRgb(state.textColour);
    m_background = ToQRgb(state.bkColour);
    if (brush)
        m_colour = ToQRgb(brush->brush.lbColor);
}

bool BrushSampler::ColourAt(int x, int y, QRgb& colour) const
{
    if (m_hollow)
        return false;
    switch (m_brush->brush.lbStyle) {
    case BS_SOLID: colour = m_colour; return true;
    case BS_HATCHED:
        if (HatchBit(static_cast<int>(m_brush->brush.lbHatch), x, y)) {
            colour = m_colour;
            return true;
        }
        // The background is stored even when the answer is false; callers must use the colour only
        // after a true answer.
        colour = m_background;
        return m_opaque;
    case BS_PATTERN: {
        const QImage& tile = *m_brush->image;
        // The second remainder brings negative coordinates into the tile: for a width of 8, x = -1
        // gives -1, then 7, the last column.
        const QRgb pixel = tile.pixel(((x % tile.width()) + tile.width()) % tile.width(),
                                      ((y % tile.height()) + tile.height()) % tile.height());
        // A monochrome tile carries no colours of its own: zero pixels take the text colour and
        // the others the background colour.
        if (m_brush->monochrome)
            colour = (pixel & kColourBits) ? m_background : m_text;
        else
            colour = pixel;
        return true;
    }
    default: return false;
    }
}

// ---- shapes ----

ShapeRaster::ShapeRaster(CDC::Impl& impl, const QRect& bounds) : m_impl(impl)
{
    // Without a surface the box stays empty, and the adding and drawing methods then do nothing.
    if (!impl.surface)
        return;
    // One pixel beyond what is visible, so that the outline of a clipped fill is still found
    // at the edge of the visible area.
    const QRect visible = PixelClip(impl).Box();
    m_box = bounds.intersected(visible.adjusted(-1, -1, 1, 1));
}

void ShapeRaster::NeedMarks()
{
    // The marks are allocated on first use, so a shape drawn by DrawThinOutlinedArea does not pay
    // for them.
    if (m_marks.empty())
        m_marks.assign(static_cast<std::size_t>(m_box.width()) * m_box.height(), None);
}

void ShapeRaster::Mark(int x, int y, uchar kind)
{
    NeedMarks();
    if (!InBox(x, y))
        return;
    uchar& mark = At(x, y);
    // The stronger kind wins whatever the order of calls: None, Fill, Gap, Pen. A gap over a fill
    // stays a gap, so with a transparent background the pixel below survives there rather than
    // being filled.
    mark = std::max(mark, kind);
}

void ShapeRaster::MarkCovered(const QPainterPath& area, Qt::FillRule rule, uchar kind)
{
    if (m_box.isEmpty())
        return;
    NeedMarks();
    // The mask is the shared scratch image and is read to the end here before anything asks for
    // another.
    const QImage& mask = CoverageMask(area, rule, m_box);
    const int width = m_box.width();
    for (int row = 0; row < m_box.height(); ++row) {
        const uchar* covered = mask.constScanLine(row);
        uchar* marks = &At(m_box.left(), m_box.top() + row);
        for (int i = 0; i < width; ++i) {
            if (IsCovered(covered[i]))
                marks[i] = std::max(marks[i], kind);
        }
    }
}

void ShapeRaster::AddThinPolyline(const std::vector<QPoint>& points, bool closed)
{
    if (m_box.isEmpty())
        return;
    const ObjectData* pen = m_impl.state.pen.data.get();
    // Gap pixels are marked as well as pen pixels; whether they are written is decided in Draw
    // from the background mode.
    WalkThinPolyline(points, closed, pen ? PatternOf(pen->pen.lopnStyle) : nullptr, m_box,
                     [this](int x, int y, bool on) { Mark(x, y, on ? Pen : Gap); });
}

void ShapeRaster::AddWidePath(const QPainterPath& centreLine, double width, bool roundEnds)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(roundEnds ? Qt::RoundCap : Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Winding fill keeps the places where the stroke overlaps itself covered; with the odd-even
    // rule they would become holes. No dash pattern is set, so a wide pen comes out unbroken.
    MarkCovered(stroker.createStroke(centreLine), Qt::WindingFill, Pen);
}

void ShapeRaster::SetFill(const QPainterPath& area, Qt::FillRule rule)
{
    MarkCovered(area, rule, Fill);
}

// What each kind of mark writes: its colour, and whether it is written at all. A patterned or
// hatched fill takes its colour per pixel from the brush.
struct ShapeRaster::KindColours
{
    KindColours(const CDC::Impl& impl, const BrushSampler& brush)
    {
        const DcState& state = impl.state;
        const ObjectData* pen = state.pen.data.get();
        const ObjectData* brushData = state.brush.data.get();
        copies = state.rop2 == R2_COPYPEN && !impl.monochrome;
        // The hollow test must come first, since a brush that is not hollow is known to exist. The
        // sampler has to be built from the same selected brush for this to hold.
        sampleFill = !brush.IsHollow() && brushData->brush.lbStyle != BS_SOLID;
        colour[Pen] = pen ? ToQRgb(pen->pen.lopnColor) : 0;
        colour[Gap] = ToQRgb(state.bkColour);
        colour[Fill] = brushData && !brush.IsHollow() ? ToQRgb(brushData->brush.lbColor) : 0;
        writes[None] = false;
        writes[Pen] = true;
        writes[Gap] = state.bkMode == OPAQUE;
        writes[Fill] = !brush.IsHollow();
        // The alpha is added once here, so the copying loops can store these colours unchanged.
        if (copies)
            for (QRgb& c : colour)
                c |= kOpaque;
    }
    // Every written pixel takes its kind's colour as it is.
    bool PlainCopies() const { return copies && !sampleFill; }

    QRgb colour[4] = {};
    bool writes[4] = {};
    bool copies = false;
    bool sampleFill = false;
};

void ShapeRaster::WriteKind(QRgb* line, int x, int y, uchar kind, const KindColours& kinds, const BrushSampler& brush) const
{
    QRgb colour = kinds.colour[kind];
    if (kind == Fill && kinds.sampleFill) {
        // A hatch with a transparent background gives no colour between its lines, and the pixel
        // stays as it is.
        if (!brush.ColourAt(x, y, colour))
            return;
        if (kinds.copies)
            colour |= kOpaque;
    }
    line[x] = kinds.copies ? colour : ResultPixel(m_impl, colour, line[x], m_impl.state.rop2);
}

template <typename Write>
void ShapeRaster::ForEachVisibleMark(Write write)
{
    const SurfaceRows rows(*m_impl.surface);
    m_impl.ForEachVisibleRect(m_box, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            QRgb* line = rows[y];
            // Marks are indexed from the box and surface rows from the surface's left edge, so the
            // two pointers advance separately. Unmarked pixels are passed on too; the caller's
            // writes table drops them.
            const uchar* marks = &At(rect.left(), y);
            for (int x = rect.left(); x <= rect.right(); ++x, ++marks)
                write(line, x, y, *marks);
        }
    });
}

void ShapeRaster::Draw()
{
    // R2_NOP leaves the destination as it is, so the whole pass can be skipped.
    if (m_box.isEmpty() || m_marks.empty() || m_impl.state.rop2 == R2_NOP)
        return;
    const BrushSampler brush(m_impl.state.brush.data.get(), m_impl.state);
    const KindColours kinds(m_impl, brush);
    if (kinds.PlainCopies()) {
        ForEachVisibleMark([&](QRgb* line, int x, int, uchar kind) {
            if (kinds.writes[kind])
                line[x] = kinds.colour[kind];
        });
        return;
    }
    ForEachVisibleMark([&](QRgb* line, int x, int y, uchar kind) {
        if (kinds.writes[kind])
            WriteKind(line, x, y, kind, kinds, brush);
    });
}

template <typename Write>
void ShapeRaster::ForEachOutlinedStretch(const QImage& mask, Write write)
{
    const SurfaceRows rows(*m_impl.surface);
    // Outline and inside are decided on the whole box before clipping, so the edge of a clip
    // rectangle does not gain an outline of its own.
    OutlinedRows outlined(mask, m_box.width(), m_box.height());
    m_impl.ForEachVisibleRect(m_box, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            QRgb* line = rows[y];
            outlined.ForEachStretch(y - m_box.top(), [&](int first, int last, bool onOutline) {
                // Mask indexes become device columns and are cut to the clip rectangle: with the
                // box at 10, a stretch 2..5 is 12..15, and a rectangle starting at 13 leaves
                // 13..15.
                const int left = std::max(m_box.left() + first, rect.left());
                const int right = std::min(m_box.left() + last, rect.right());
                if (left <= right)
                    write(line, left, right, y, onOutline ? Pen : Fill);
            });
        }
    });
}

void ShapeRaster::DrawThinOutlinedArea(const QPainterPath& area, Qt::FillRule rule)
{
    if (m_box.isEmpty() || m_impl.state.rop2 == R2_NOP)
        return;
    // The mask must stay untouched until the stretches have been read, so no other coverage may be
    // requested meanwhile. With a hollow brush the area still serves to find the outline, and its
    // inside is not written.
    const QImage& mask = CoverageMask(area, rule, m_box);
    const BrushSampler brush(m_impl.state.brush.data.get(), m_impl.state);
    const KindColours kinds(m_impl, brush);
    if (kinds.PlainCopies()) {
        ForEachOutlinedStretch(mask, [&](QRgb* line, int left, int right, int, uchar kind) {
            // The right end is inclusive, hence the extra one for the end of the fill.
            if (kinds.writes[kind])
                std::fill(line + left, line + right + 1, kinds.colour[kind]);
        });
        return;
    }
    ForEachOutlinedStretch(mask, [&](QRgb* line, int left, int right, int y, uchar kind) {
        if (!kinds.writes[kind])
            return;
        for (int x = left; x <= right; ++x)
            WriteKind(line, x, y, kind, kinds, brush);
    });
}

} // namespace platform::gdi
