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

// Pixels a path covers: those whose centres lie inside it.
template <typename Visit>
void RasterisePath(const QPainterPath& path, Qt::FillRule rule, const QRect& box, Visit visit)
{
    if (box.isEmpty())
        return;
    QImage mask(box.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-box.left(), -box.top());
        QPainterPath filled = path;
        filled.setFillRule(rule);
        painter.fillPath(filled, QColor(0, 0, 0, 255));
    }
    for (int y = 0; y < box.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < box.width(); ++x) {
            if (line[x] >= 128)
                visit(box.left() + x, box.top() + y);
        }
    }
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
    if (!m_box.contains(x, y))
        return;
    uchar& mark = At(x, y);
    mark = std::max(mark, kind);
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
    const auto inside = [this](int x, int y) { return m_box.contains(x, y) && At(x, y) != None; };
    std::vector<QPoint> boundary;
    for (int y = m_box.top(); y <= m_box.bottom(); ++y) {
        for (int x = m_box.left(); x <= m_box.right(); ++x) {
            if (At(x, y) == Fill && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                boundary.emplace_back(x, y);
        }
    }
    for (const QPoint& p : boundary)
        At(p.x(), p.y()) = Pen;
}

void ShapeRaster::AddWidePath(const QPainterPath& centreLine, double width, bool roundEnds)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(roundEnds ? Qt::RoundCap : Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    RasterisePath(stroker.createStroke(centreLine), Qt::WindingFill, m_box, [this](int x, int y) { Mark(x, y, Pen); });
}

void ShapeRaster::SetFill(const QPainterPath& area, Qt::FillRule rule)
{
    RasterisePath(area, rule, m_box, [this](int x, int y) { Mark(x, y, Fill); });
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
                    if (!brush.ColourAt(x, y, colour))
                        continue;
                    break;
                default: continue;
                }
                line[x] = ResultPixel(m_impl, colour, line[x], state.rop2);
            }
        }
    });
}

} // namespace platform::gdi
