// The pixels of a thin pen: each segment of a polyline walked from its start towards its end
// (Bresenham), leaving out the end point, with the dash pattern of the pen's style carried on
// from segment to segment. Only the part of a segment near the visible area is walked, so a
// damaged figure with coordinates near the integer limits draws as fast as any other. Shared by
// the raster of the drawing modes and the copy drawing, so both put a thin line on the same
// pixels.
#pragma once

#include "platform/gdiobjects.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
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
    // Moves on as many pixels as walking them would, without walking them.
    void Skip(std::int64_t pixels)
    {
        if (!m_pattern || pixels <= 0)
            return;
        int period = 0;
        for (int i = 0; i < m_pattern->count; ++i)
            period += m_pattern->runs[i];
        for (std::int64_t left = pixels % period; left > 0; --left)
            NextIsOn();
    }

private:
    const DashPattern* m_pattern;
    int m_run = 0;
    int m_step = 0;
};

// One segment's walk (Bresenham, all octants), of max(|dx|, |dy|) steps. The pixel and the
// error term of any step follow in closed form, so a walk can start where the segment enters
// the area of interest instead of at its start, which may lie billions of pixels away.
class SegmentWalk
{
public:
    SegmentWalk(QPoint a, QPoint b)
        : m_a(a), m_dx(Distance(a.x(), b.x())), m_dy(Distance(a.y(), b.y())), m_sx(a.x() < b.x() ? 1 : -1),
          m_sy(a.y() < b.y() ? 1 : -1)
    {
    }
    std::int64_t Steps() const { return std::max(m_dx, m_dy); }

    // The steps [first, last) that may put a pixel into area, found on the real segment in
    // floating point with a margin of two steps; empty when none can.
    std::pair<std::int64_t, std::int64_t> StepsWithin(const QRect& area) const
    {
        const std::int64_t steps = Steps();
        double enter = 0.0;
        double leave = 1.0;
        const double startX = m_a.x();
        const double startY = m_a.y();
        const double runX = static_cast<double>(m_sx * m_dx);
        const double runY = static_cast<double>(m_sy * m_dy);
        if (!ClipAxis(startX, runX, area.left() - kMargin, area.right() + kMargin, enter, leave) ||
            !ClipAxis(startY, runY, area.top() - kMargin, area.bottom() + kMargin, enter, leave))
            return {0, 0};
        const double scale = static_cast<double>(steps);
        const std::int64_t first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(enter * scale)) - kMargin);
        const std::int64_t last = std::min<std::int64_t>(steps, static_cast<std::int64_t>(std::ceil(leave * scale)) + kMargin);
        return {first, std::max(first, last)};
    }

    // Calls visit(x, y, on) for the pixels of steps [first, last).
    template <typename Visit>
    void Walk(std::int64_t first, std::int64_t last, DashWalker& dashes, Visit visit) const
    {
        // The x and y steps taken before step `first`: the major axis steps every time, the
        // minor one as often as the line's slope gives, rounded as the walk rounds.
        std::int64_t stepsX = first;
        std::int64_t stepsY = first;
        if (m_dx >= m_dy)
            stepsY = m_dx == 0 ? 0 : MinorSteps(m_dy, m_dx, first);
        else
            stepsX = MinorSteps(m_dx, m_dy, first);
        std::int64_t x = m_a.x() + m_sx * stepsX;
        std::int64_t y = m_a.y() + m_sy * stepsY;
        std::int64_t error = m_dx - m_dy - stepsX * static_cast<__int128>(m_dy) + stepsY * static_cast<__int128>(m_dx);
        for (std::int64_t step = first; step < last; ++step) {
            visit(static_cast<int>(x), static_cast<int>(y), dashes.NextIsOn());
            const std::int64_t twice = 2 * error;
            if (twice >= -m_dy) {
                error -= m_dy;
                x += m_sx;
            }
            if (twice <= m_dx) {
                error += m_dx;
                y += m_sy;
            }
        }
    }

private:
    static constexpr int kMargin = 2;

    static std::int64_t Distance(int from, int to)
    {
        const std::int64_t d = static_cast<std::int64_t>(to) - from;
        return d < 0 ? -d : d;
    }
    // floor((2 minor k + major) / (2 major)) in 128 bits: minor and k reach 2^32 each.
    static std::int64_t MinorSteps(std::int64_t minor, std::int64_t major, std::int64_t k)
    {
        const __int128 twiceMajor = 2 * static_cast<__int128>(major);
        return static_cast<std::int64_t>((2 * static_cast<__int128>(minor) * k + major) / twiceMajor);
    }
    // Narrows [enter, leave] of start + t run to where it lies within [low, high].
    static bool ClipAxis(double start, double run, double low, double high, double& enter, double& leave)
    {
        if (run == 0.0)
            return start >= low && start <= high;
        double t0 = (low - start) / run;
        double t1 = (high - start) / run;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        return enter <= leave;
    }

    QPoint m_a;
    std::int64_t m_dx;
    std::int64_t m_dy;
    int m_sx;
    int m_sy;
};

// Calls visit(x, y, on) for every pixel of the thin polyline through points that may lie in
// area, in drawing order, leaving out each segment's end point; on is false for the gaps of a
// styled pen. A closed figure comes back to its start. The dash pattern runs on over the pixels
// outside area as if they had been walked, so what shows is the same as from a whole walk.
template <typename Visit>
void WalkThinPolyline(const std::vector<QPoint>& points, bool closed, const DashPattern* pattern, const QRect& area,
                      Visit visit)
{
    if (points.size() < 2)
        return;
    DashWalker dashes(pattern);
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const SegmentWalk segment(points[i], points[(i + 1) % points.size()]);
        const auto [first, last] = segment.StepsWithin(area);
        dashes.Skip(first);
        segment.Walk(first, last, dashes, visit);
        dashes.Skip(segment.Steps() - last);
    }
}

} // namespace platform::gdi
