// Copy-mode drawing straight into a colour surface: the usual way shapes are drawn, without
// the per-pixel bookkeeping that the other drawing modes need.
#include "dc_qt.h"
#include "dc_lines.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QPainterPathStroker>

#include <algorithm>

namespace platform::gdi {
namespace {

// One tile of a patterned brush as the brush sampler colours it, fixed to the device origin;
// pixels the brush leaves alone (a hatch's background when it is transparent) are transparent.
QImage BrushTile(const ObjectData& brush, const DcState& state, int width, int height)
{
    QImage tile(width, height, QImage::Format_ARGB32_Premultiplied);
    const BrushSampler sampler(&brush, state);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb colour = 0;
            line[x] = sampler.ColourAt(x, y, colour) ? (colour | kOpaque) : 0;
        }
    }
    return tile;
}

// The Qt brush that paints what the brush sampler gives: a colour, or a tile repeated from the
// device origin.
QBrush QtBrushOf(const ObjectData* brush, const DcState& state)
{
    if (!brush || brush->brush.lbStyle == BS_NULL)
        return Qt::NoBrush;
    switch (brush->brush.lbStyle) {
    case BS_SOLID: return QColor::fromRgb(ToQRgb(brush->brush.lbColor));
    case BS_HATCHED: return QBrush(BrushTile(*brush, state, 8, 8));
    case BS_PATTERN: return QBrush(BrushTile(*brush, state, brush->image->width(), brush->image->height()));
    default: return Qt::NoBrush;
    }
}

} // namespace

bool IsColourSurface(const CDC::Impl& impl)
{
    return impl.surface && !impl.monochrome && impl.surface->depth() == 32;
}

bool DrawsByCopy(const CDC::Impl& impl) { return impl.state.rop2 == R2_COPYPEN && IsColourSurface(impl); }

bool CopyKeepsThinOutline(const CDC::Impl& impl, bool filled)
{
    const ObjectData* pen = impl.state.pen.data.get();
    const bool styled = pen && PatternOf(pen->pen.lopnStyle);
    return !(filled && styled && impl.state.bkMode == TRANSPARENT);
}

void CopyDrawing::FillRect(const QRect& area) { FillRect(area, m_impl.state.brush.data.get()); }

void CopyDrawing::FillRect(const QRect& area, const ObjectData* brush)
{
    if (brush && brush->brush.lbStyle == BS_SOLID) {
        FillSolid(area, ToQRgb(brush->brush.lbColor));
        return;
    }
    const BrushSampler sampler(brush, m_impl.state);
    if (sampler.IsHollow())
        return;
    const SurfaceRows rows(*m_impl.surface);
    m_impl.ForEachVisibleRect(area, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            QRgb* line = rows[y];
            for (int x = rect.left(); x <= rect.right(); ++x) {
                QRgb colour = 0;
                if (sampler.ColourAt(x, y, colour))
                    line[x] = colour | kOpaque;
            }
        }
    });
}

void CopyDrawing::FillSolid(const QRect& area, QRgb colour)
{
    const SurfaceRows rows(*m_impl.surface);
    m_impl.ForEachVisibleRect(area, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::fill_n(rows[y] + rect.left(), rect.width(), colour | kOpaque);
    });
}

QPainter& CopyDrawing::Painter()
{
    if (!m_painter) {
        m_painter.emplace(m_impl.surface.get());
        if (m_impl.state.clip)
            m_painter->setClipRegion(*m_impl.state.clip);
        m_painter->setPen(Qt::NoPen);
    }
    return *m_painter;
}

void CopyDrawing::FillPath(const QPainterPath& area, Qt::FillRule rule)
{
    const QBrush brush = QtBrushOf(m_impl.state.brush.data.get(), m_impl.state);
    if (brush.style() == Qt::NoBrush)
        return;
    QPainterPath filled = area;
    filled.setFillRule(rule);
    Painter().fillPath(filled, brush);
}

void CopyDrawing::ThinPolyline(const std::vector<QPoint>& points, bool closed)
{
    const ObjectData* pen = m_impl.state.pen.data.get();
    if (!pen)
        return;
    const QRgb penColour = ToQRgb(pen->pen.lopnColor) | kOpaque;
    const DashPattern* pattern = PatternOf(pen->pen.lopnStyle);
    const PixelClip clip(m_impl);
    // A line wholly visible (the usual case) needs no test per pixel.
    const bool allVisible =
        std::all_of(points.begin(), points.end(), [&](const QPoint& p) { return clip.ContainsWithoutRegion(p); });
    const SurfaceRows rows(*m_impl.surface);
    const auto write = [&](int x, int y, QRgb colour) {
        if (allVisible || clip.Contains(x, y))
            rows[y][x] = colour;
    };
    // The gaps go first, so that where the line crosses itself the pen wins, as in the raster.
    if (pattern && m_impl.state.bkMode == OPAQUE) {
        const QRgb gapColour = ToQRgb(m_impl.state.bkColour) | kOpaque;
        WalkThinPolyline(points, closed, pattern, clip.Box(), [&](int x, int y, bool on) {
            if (!on)
                write(x, y, gapColour);
        });
    }
    WalkThinPolyline(points, closed, pattern, clip.Box(), [&](int x, int y, bool on) {
        if (on)
            write(x, y, penColour);
    });
}

void CopyDrawing::WidePath(const QPainterPath& centreLine, double width, bool roundEnds)
{
    const ObjectData* pen = m_impl.state.pen.data.get();
    if (!pen)
        return;
    // The painter's own stroke fills the outline its stroker finds, without building a path.
    const QPen qtPen(QColor::fromRgb(ToQRgb(pen->pen.lopnColor)), width, Qt::SolidLine, roundEnds ? Qt::RoundCap : Qt::FlatCap,
                     Qt::RoundJoin);
    Painter().strokePath(centreLine, qtPen);
}

} // namespace platform::gdi
