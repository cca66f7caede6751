// The raster work under the drawing operations: raster operations on colours, brush colours
// per pixel, thin-pen lines with their dash patterns, and the single-pass shape raster.
#include "dc_qt.h"
#include "dc_lines.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {
namespace {

constexpr QRgb kColourBits = 0x00FFFFFFu;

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
    const int grey = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
    return grey >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

// A mask image kept between shapes: a fresh image per shape would also need a fresh paint
// engine, which costs more than filling a small shape does.
QImage& ScratchMask(const QSize& size)
{
    thread_local QImage mask;
    if (mask.width() < size.width() || mask.height() < size.height())
        mask = QImage(std::max(mask.width(), size.width()), std::max(mask.height(), size.height()), QImage::Format_Alpha8);
    return mask;
}

// Pixels a path covers: those whose centres lie inside it. Calls visitRow(y, row) for each row
// of box; row[i] is at least 128 where pixel (box.left() + i, y) is covered.
template <typename VisitRow>
void RasterisePath(const QPainterPath& path, Qt::FillRule rule, const QRect& box, VisitRow visitRow)
{
    if (box.isEmpty())
        return;
    QImage& mask = ScratchMask(box.size());
    uchar* bits = mask.bits();
    const qsizetype stride = mask.bytesPerLine();
    for (int y = 0; y < box.height(); ++y)
        std::fill_n(bits + y * stride, box.width(), uchar(0));
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipRect(QRect(QPoint(0, 0), box.size()));
        painter.translate(-box.left(), -box.top());
        QPainterPath filled = path;
        filled.setFillRule(rule);
        painter.fillPath(filled, QColor(0, 0, 0, 255));
    }
    for (int y = 0; y < box.height(); ++y)
        visitRow(box.top() + y, bits + y * stride);
}

} // namespace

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
    return (result & kColourBits) | kOpaque;
}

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
    const QRgb result = rop2 == R2_COPYPEN ? (colour | kOpaque) : CombineRop2(rop2, colour, destination);
    return impl.monochrome ? ToMonochrome(result) : result;
}

void WritePixel(CDC::Impl& impl, int x, int y, QRgb colour, int rop2)
{
    auto* line = reinterpret_cast<QRgb*>(impl.surface->scanLine(y));
    line[x] = ResultPixel(impl, colour, line[x], rop2);
}

PixelClip::PixelClip(const CDC::Impl& impl) : m_box(impl.SurfaceRect())
{
    if (!impl.state.clip)
        return;
    m_box &= impl.state.clip->boundingRect();
    if (impl.state.clip->rectCount() > 1)
        m_region = &*impl.state.clip;
}

int PenDeviceWidth(const CDC::Impl& impl)
{
    const ObjectData* pen = impl.state.pen.data.get();
    if (!pen || (pen->pen.lopnStyle & PS_STYLE_MASK) == PS_NULL)
        return 0;
    const LONG width = pen->pen.lopnWidth.x;
    if (width <= 1)
        return 1;
    return std::max(1, static_cast<int>(std::lround(width * impl.ScaleX())));
}

// ---- brushes ----

BrushSampler::BrushSampler(const ObjectData* brush, const DcState& state) : m_brush(brush)
{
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
        colour = m_background;
        return m_opaque;
    case BS_PATTERN: {
        const QImage& tile = *m_brush->image;
        const QRgb pixel = tile.pixel(((x % tile.width()) + tile.width()) % tile.width(),
                                      ((y % tile.height()) + tile.height()) % tile.height());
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
    if (!impl.surface)
        return;
    // One pixel beyond what is visible, so that the outline of a clipped fill is still found
    // at the edge of the visible area.
    const QRect visible = PixelClip(impl).Box();
    m_box = bounds.intersected(visible.adjusted(-1, -1, 1, 1));
    if (!m_box.isEmpty())
        m_marks.assign(static_cast<std::size_t>(m_box.width()) * m_box.height(), None);
}

void ShapeRaster::Mark(int x, int y, uchar kind)
{
    if (!InBox(x, y))
        return;
    uchar& mark = At(x, y);
    mark = std::max(mark, kind);
}

void ShapeRaster::MarkCovered(const QPainterPath& area, Qt::FillRule rule, uchar kind)
{
    const int width = m_box.width();
    RasterisePath(area, rule, m_box, [&](int y, const uchar* covered) {
        uchar* marks = &At(m_box.left(), y);
        for (int i = 0; i < width; ++i) {
            if (covered[i] >= 128)
                marks[i] = std::max(marks[i], kind);
        }
    });
}

void ShapeRaster::AddThinPolyline(const std::vector<QPoint>& points, bool closed)
{
    if (m_box.isEmpty())
        return;
    const ObjectData* pen = m_impl.state.pen.data.get();
    WalkThinPolyline(points, closed, pen ? PatternOf(pen->pen.lopnStyle) : nullptr,
                     [this](int x, int y, bool on) { Mark(x, y, on ? Pen : Gap); });
}

void ShapeRaster::AddThinFillBoundary()
{
    if (m_box.isEmpty())
        return;
    // Marking a fill pixel as pen leaves it inside the shape, so the boundary can be marked in
    // place: a later pixel's test sees the same neighbours either way.
    const int width = m_box.width();
    const int height = m_box.height();
    for (int row = 0; row < height; ++row) {
        uchar* marks = &m_marks[static_cast<std::size_t>(row) * width];
        const uchar* above = row > 0 ? marks - width : nullptr;
        const uchar* below = row + 1 < height ? marks + width : nullptr;
        for (int i = 0; i < width; ++i) {
            if (marks[i] != Fill)
                continue;
            const bool inside = i > 0 && marks[i - 1] != None && i + 1 < width && marks[i + 1] != None && above &&
                                above[i] != None && below && below[i] != None;
            if (!inside)
                marks[i] = Pen;
        }
    }
}

void ShapeRaster::AddWidePath(const QPainterPath& centreLine, double width, bool roundEnds)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(roundEnds ? Qt::RoundCap : Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    MarkCovered(stroker.createStroke(centreLine), Qt::WindingFill, Pen);
}

void ShapeRaster::SetFill(const QPainterPath& area, Qt::FillRule rule)
{
    MarkCovered(area, rule, Fill);
}

void ShapeRaster::Draw()
{
    const DcState& state = m_impl.state;
    if (m_box.isEmpty() || state.rop2 == R2_NOP)
        return;
    const ObjectData* pen = state.pen.data.get();
    const QRgb penColour = pen ? ToQRgb(pen->pen.lopnColor) : 0;
    const QRgb gapColour = ToQRgb(state.bkColour);
    const bool drawGaps = state.bkMode == OPAQUE;
    const BrushSampler brush(state.brush.data.get(), state);
    // A solid brush copied onto a colour surface (the usual case) needs no work per pixel.
    const ObjectData* brushData = state.brush.data.get();
    const bool solidBrush = brushData && brushData->brush.lbStyle == BS_SOLID;
    const QRgb solidColour = solidBrush ? ToQRgb(brushData->brush.lbColor) : 0;
    const bool copies = state.rop2 == R2_COPYPEN && !m_impl.monochrome;
    const SurfaceRows rows(*m_impl.surface);
    m_impl.ForEachVisibleRect(m_box, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            QRgb* line = rows[y];
            const uchar* marks = &At(rect.left(), y);
            for (int x = rect.left(); x <= rect.right(); ++x, ++marks) {
                QRgb colour = 0;
                switch (*marks) {
                case Pen: colour = penColour; break;
                case Gap:
                    if (!drawGaps)
                        continue;
                    colour = gapColour;
                    break;
                case Fill:
                    if (solidBrush)
                        colour = solidColour;
                    else if (!brush.ColourAt(x, y, colour))
                        continue;
                    break;
                default: continue;
                }
                line[x] = copies ? (colour | kOpaque) : ResultPixel(m_impl, colour, line[x], state.rop2);
            }
        }
    });
}

} // namespace platform::gdi
