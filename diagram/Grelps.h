// SK_Ellipse, an ellipse from a centre and two radii, and SK_Circle, one with equal radii.
// While the transformer keeps quarter turns an ellipse is drawn in its mapped box; otherwise
// as the closed B-spline through eight control points, flattened into a polygon.
#pragma once

#include "diagram/GRAPHIC.h"

#include "platform/geometry.h"

class SK_Transformer;

class SK_Ellipse : public SK_Graphic
{
public:
    SK_Ellipse(const POINT& center, int radiusX, int radiusY, const SK_Graphic* state = nullptr);

    void SetBrush(CBrush* brush) override { m_brush = brush; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

    void GetOriginal(POINT& center, int& radiusX, int& radiusY) const;
    // Fills the eight control points, mapped by t when given; answers them. They are scratch
    // storage, overwritten by the next drawing or hit test.
    const POINT* ComputeControlPoints(const SK_Transformer* t);

protected:
    POINT m_center;
    int m_radiusX;
    int m_radiusY;

private:
    POINT m_controls[8] = {};
    SK_BoundsValue<CPen*> m_pen;
    CBrush* m_brush = nullptr;
};

class SK_Circle : public SK_Ellipse
{
public:
    SK_Circle(const POINT& center, int radius, const SK_Graphic* state = nullptr);
    SK_Graphic* Clone() const override;
};

float sk_square(int value);
float sk_point_distance(const POINT& a, const POINT& b);
// The control points of the ellipse under its total transformation, and their count (8).
const POINT* sk_ellipse_points(SK_Ellipse* ellipse, int& count);
