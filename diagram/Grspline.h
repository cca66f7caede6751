// SK_Spline: one cubic Bezier curve over four control points. It is drawn by the device and
// hit-tested analytically: inside the quadrilateral hull of its control points, the curve is
// solved for the point's x (then y) interval by interval, and the other coordinate compared.
#pragma once

#include "diagram/GRAPHIC.h"

#include "platform/geometry.h"

#include <array>

class SK_Transformer;

class SK_Spline : public SK_Graphic
{
public:
    SK_Spline(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, const SK_Graphic* state = nullptr);

    void SetBrush(CBrush* brush) override { m_brush = brush; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    // Never filled; nothing at all without a pen that draws.
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    // The box of the control points (which encloses the curve), widened by half the pen.
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

    // The control points ordered as a simple quadrilateral enclosing the curve, mapped by the
    // transformer when one is given.
    virtual std::array<POINT, 4> GetHull(const SK_Transformer* t) const;

    void GetControlPoints(POINT& p0, POINT& p1, POINT& p2, POINT& p3) const;
    const POINT* GetPoints() const { return m_points.data(); }

private:
    std::array<POINT, 4> m_points;
    SK_BoundsValue<CPen*> m_pen;
    CBrush* m_brush = nullptr;
};

// The spline's own four control points (owned by the spline) and their count, 4.
void sk_spline_points(const SK_Spline* spline, const POINT*& points, int& count);
// The four control points, each mapped by the transformer when one is given.
void sk_spline_transform_points(const SK_Spline* spline, POINT out[4], const SK_Transformer* t);
// Whether the curve under the state passes within tolerance of the point along one axis.
bool sk_spline_curve_hit(const SK_Spline* spline, const POINT& p, const SK_Graphic* state, double tolerance);
