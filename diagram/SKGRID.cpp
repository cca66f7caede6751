/*
 * Draws a lattice of lines over the clip area and snaps points to that lattice. The grid owns one
 * graphic, which holds the size, spacing and pen; the grid's own methods work through it, and
 * visibility is nothing more than which pen it has. Drawing maps one cell to device units and
 * repeats it in whole steps, while snapping maps the point back into grid coordinates, rounds
 * there and maps the result forward again.
 */
#include "diagram/SKGRID.h"

#include "diagram/CATALOG.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"

#include "platform/dc.h"
#include "platform/gdi.h"

#include <cmath>

namespace {

// Mirrors negative values so that halves behave alike on both sides: 2.5 gives 3 and -2.5 gives
// -3, where a plain floor(v + 0.5) would give -2.
double RoundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

int TruncateToInt(double v)
{
    // The negated comparison also catches NaN, and clamping comes before the cast because
    // converting an out-of-range double is undefined.
    if (!(v < 2147483647.0))
        return std::isnan(v) ? 0 : 2147483647;
    if (!(v > -2147483648.0))
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// The first lattice line at or after the clip edge, for an origin before it.
int FirstLineFrom(int origin, int clipEdge, int step)
{
    if (origin >= clipEdge)
        return origin;
    // The step must be positive. With origin 0 and step 10, a clip edge at 25 gives 30, and an
    // edge at 20 gives 20, so a line exactly on the edge is kept.
    return origin + ((clipEdge - origin - 1) / step + 1) * step;
}

bool IsNullPen(CPen* pen)
{
    // No pen counts as a null pen, but a pen whose description can't be read counts as visible.
    LOGPEN lp;
    return !pen || (pen->GetLogPen(&lp) && (lp.lopnStyle & PS_STYLE_MASK) == PS_NULL);
}

} // namespace

// ---------------------------------------------------------------- graphic

SK_GridGraphic::SK_GridGraphic(SK_Grid* grid, float width, float height, float xSpacing, float ySpacing,
                               const SK_Graphic* state)
    : SK_Graphic(state), m_grid(grid), m_width(width), m_height(height), m_spacing(Spacing{xSpacing, ySpacing})
{
    // The pen is held in this class's own field, so it is taken over from the state separately.
    if (state)
        SetPen(state->GetPen());
}

void SK_GridGraphic::SetPen(CPen* pen)
{
    // Setting the same pen again returns early and leaves the caches valid.
    if (pen == m_pen)
        return;
    SetBounds(m_pen, pen);
    InvalidateCaches();
}

SK_Graphic* SK_GridGraphic::Clone() const
{
    return new SK_GridGraphic(m_grid, m_width, m_height, m_spacing.Get().x, m_spacing.Get().y, this);
}

void SK_GridGraphic::SetSpacing(float x, float y)
{
    SetBounds(m_spacing, Spacing{x, y});
    InvalidateCaches();
}

void SK_GridGraphic::GetGeometry(float& width, float& height, float& xSpacing, float& ySpacing) const
{
    width = m_width;
    height = m_height;
    xSpacing = m_spacing.Get().x;
    ySpacing = m_spacing.Get().y;
}

void SK_GridGraphic::SetScaleFactor(float divisor)
{
    // Compared in single precision: 0.01f widened to double lies just below 0.01, and a view
    // keeps its print scale at 0.01f or more.
    if (divisor >= 0.01f)
        m_divisor = divisor;
}

void SK_GridGraphic::GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                               SK_Graphic* state)
{
    LOGPEN lp;
    CPen* pen = state ? state->GetPen() : m_pen;
    const int penWidth = pen && pen->GetLogPen(&lp) ? lp.lopnWidth.x : 0;
    // Half the pen's width, in whole units: width 5 gives 2, widths 0 and 1 give none.
    tolerance = penWidth < 2 ? 0.0f : static_cast<float>(penWidth / 2);
    // The far corner is inclusive: a width of 100 covers 0 to 99.
    float x0 = 0, y0 = 0, x1 = m_width - 1, y1 = m_height - 1;
    TransformRect(x0, y0, x1, y1, state);
    // A transformation that mirrors can swap the corners, so the smaller coordinate is picked
    // after mapping.
    minX = x0 < x1 ? x0 : x1;
    minY = y0 < y1 ? y0 : y1;
    Transform((m_width - 1) / 2, (m_height - 1) / 2, centerX, centerY, state);
}

void SK_GridGraphic::DrawWithState(CDC* dc, SK_Graphic* state)
{
    if (!state || IsNullPen(state->GetPen()))
        return;
    CRect clip;
    const int kind = dc->GetClipBox(&clip);
    if (kind == NULLREGION || kind == RGN_ERROR)
        return;
    float x0 = 0, y0 = 0, x1 = m_spacing.Get().x, y1 = m_spacing.Get().y;
    TransformRect(x0, y0, x1, y1, state);
    // A cell mapped to 0 to 192 with a divisor of 2 gives a step of 96. The step is a whole
    // number, so the lines are evenly spaced in device units.
    const int stepX = TruncateToInt((x1 - x0) / m_divisor);
    const int stepY = TruncateToInt((y1 - y0) / m_divisor);
    // A spacing that maps to less than one unit (a tiny zoom, margins as large as the paper)
    // has no lines to draw: drawing them would never advance.
    if (stepX <= 0 || stepY <= 0)
        return;
    const int originX = FirstLineFrom(TruncateToInt(x0), clip.left, stepX);
    const int originY = FirstLineFrom(TruncateToInt(y0), clip.top, stepY);
    PrepareDC(dc, state);
    // Counted in 64 bits, since adding a large step near the top of the int range would overflow
    // an int.
    for (long long x = originX; x < clip.right; x += stepX) {
        dc->MoveTo(static_cast<int>(x), clip.top + 1);
        dc->LineTo(static_cast<int>(x), clip.bottom - 1);
    }
    for (long long y = originY; y < clip.bottom; y += stepY) {
        dc->MoveTo(clip.left + 1, static_cast<int>(y));
        dc->LineTo(clip.right - 1, static_cast<int>(y));
    }
    RestoreDC(dc);
}

// ---------------------------------------------------------------- grid

SK_Grid::SK_Grid(float width, float height, float xSpacing, float ySpacing)
    : m_graphic(std::make_unique<SK_GridGraphic>(this, width, height, xSpacing, ySpacing,
                                                 SK_Document::GetDefaultGraphic()))
{
    SK_Catalog* shared = SK_Document::GetSharedCatalog();
    if (!shared)
        return;
    COLORREF* grey = shared->GetColor(180, 180, 180);
    // Remembered so that SetVisible can put it back after the null pen. Without a shared catalog
    // it stays null.
    m_visiblePen = shared->GetPen(PS_DOT, 1);
    m_graphic->SetPen(m_visiblePen);
    m_graphic->SetFgColor(grey);
    m_graphic->SetFillColor(grey);
    m_graphic->SetBgColor(SK_Document::GetDefaultBackgroundColor());
}

SK_Grid::~SK_Grid() = default;

void SK_Grid::Constrain(POINT& p)
{
    float xSpacing, ySpacing, width, height;
    m_graphic->GetGeometry(width, height, xSpacing, ySpacing);
    if (!(xSpacing > 0) || !(ySpacing > 0))
        return;   // no lattice to snap to
    SK_Transformer t;
    m_graphic->GetTotalTransformation(t);
    float x, y;
    // Snapping happens in the grid's own coordinates, so it follows whatever transformation the
    // graphic has at the moment.
    t.InvTransform(static_cast<float>(p.x), static_cast<float>(p.y), x, y);
    if (x > width)
        x = width;
    if (y > height)
        y = height;
    // With a spacing of 24, x = 40 is 1.67 cells, rounds to 2 and becomes 48.
    x = static_cast<float>(RoundHalfAway(x / xSpacing) * xSpacing);
    y = static_cast<float>(RoundHalfAway(y / ySpacing) * ySpacing);
    t.Transform(x, y, x, y);
    p.x = sk_round(x);
    p.y = sk_round(y);
}

void SK_Grid::SetVisible(int visible)
{
    // Compares truth values, so any nonzero argument means visible and a repeated call changes
    // nothing.
    if ((visible != 0) == (IsVisible() != 0))
        return;
    m_graphic->SetPen(visible ? m_visiblePen : SK_Document::GetNullPen());
}

int SK_Grid::IsVisible() const { return IsNullPen(m_graphic->GetPen()) ? 0 : 1; }

void SK_Grid::SetSpacing(float x, float y) { m_graphic->SetSpacing(x, y); }

void SK_Grid::GetSpacing(float& x, float& y) const
{
    float width, height;
    m_graphic->GetGeometry(width, height, x, y);
}
