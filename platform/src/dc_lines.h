// The pixels of a thin pen: each segment of a polyline walked from its start towards its end
// (Bresenham), leaving out the end point, with the dash pattern of the pen's style carried on
// from segment to segment. Shared by the raster of the drawing modes and the copy drawing, so
// both put a thin line on the same pixels.
#pragma once

#include "platform/gdiobjects.h"

#include <QtCore/QPoint>

#include <cstdlib>
#include <vector>

namespace platform::gdi {

// Alternating on and off runs, in pixels, of the styled thin pens.
struct DashPattern
{
    int runs[6];
    int count;
};

// The pattern of a pen style; null for a solid line.
inline const DashPattern* PatternOf(UINT style)
{
    static const DashPattern dash{{18, 6}, 2};
    static const DashPattern dot{{3, 3}, 2};
    static const DashPattern dashDot{{9, 6, 3, 6}, 4};
    static const DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style & PS_STYLE_MASK) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
    }
}

// Walks a dash pattern pixel by pixel.
class DashWalker
{
public:
    explicit DashWalker(const DashPattern* pattern) : m_pattern(pattern) {}
    bool NextIsOn()
    {
        if (!m_pattern)
            return true;
        const bool on = m_run % 2 == 0;
        if (++m_step >= m_pattern->runs[m_run]) {
            m_step = 0;
            m_run = (m_run + 1) % m_pattern->count;
        }
        return on;
    }

private:
    const DashPattern* m_pattern;
    int m_run = 0;
    int m_step = 0;
};

// Calls visit(x, y, on) for every pixel of the thin polyline through points, in drawing order;
// on is false for the gaps of a styled pen. A closed figure comes back to its start.
template <typename Visit>
void WalkThinPolyline(const std::vector<QPoint>& points, bool closed, const DashPattern* pattern, Visit visit)
{
    if (points.size() < 2)
        return;
    DashWalker dashes(pattern);
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const QPoint a = points[i];
        const QPoint b = points[(i + 1) % points.size()];
        const int dx = std::abs(b.x() - a.x());
        const int dy = -std::abs(b.y() - a.y());
        const int sx = a.x() < b.x() ? 1 : -1;
        const int sy = a.y() < b.y() ? 1 : -1;
        int error = dx + dy;
        int x = a.x();
        int y = a.y();
        while (x != b.x() || y != b.y()) {
            visit(x, y, dashes.NextIsOn());
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }
}

} // namespace platform::gdi
