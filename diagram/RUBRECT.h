// The rectangle rubber bands: a rectangle from a fixed corner to the pointer, one that slides
// with the pointer, one that scales about a centre, one that rotates about a centre, a square
// and a rectangle that stretches one side. All work in view units. Also the angle of a vector
// and the ordering of corners that the bands and their users share.
#pragma once

#include "diagram/RUBBAND.h"

// The direction of from -> to in degrees, in [-90, 270); y grows downward, so positive angles
// turn clockwise on the screen. Two equal points give 90.
float sk_point_angle(CPoint from, CPoint to);
// The factor of the scaling bands, the same for both axes: twice the pointer's distance from
// the centre along the dominant axis over the starting size on that axis (the height on a tie);
// 1 when the band started with no width and no height.
float sk_scaling_factor(CPoint current, CPoint centre, int width, int height);
// Swaps coordinates so that a holds the smaller x and the smaller y.
void sk_order_corners(CPoint& a, CPoint& b);
void sk_order_bounds(int& x0, int& y0, int& x1, int& y1);

// A rectangle whose first corner stays while the second follows the pointer.
class SK_RubberRect : public SK_Rubberband
{
public:
    SK_RubberRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint offset = CPoint(0, 0));

    void GetBounds(CRect& r) const override;
    // The rectangle as constructed.
    virtual void GetOriginalCorners(CPoint& p0, CPoint& p1) const;
    // The rectangle at the last tracked point; the corners are not ordered.
    virtual void GetCurrentCorners(CPoint& p0, CPoint& p1) const;

protected:
    void DrawShape(CDC* dc) override;
    CPoint Corner0() const { return m_corner0; }
    CPoint Corner1() const { return m_corner1; }

private:
    CPoint m_corner0, m_corner1;
};

// Both corners moved by the pointer's travel from the grab point.
class SK_SlidingRect : public SK_RubberRect
{
public:
    SK_SlidingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint grab, CPoint offset = CPoint(0, 0));
    void GetCurrentCorners(CPoint& p0, CPoint& p1) const override;

private:
    CPoint m_grab;
};

// The rectangle scaled about the centre by one factor for both axes: the pointer's distance
// from the centre along the dominant axis is half the new size on that axis.
class SK_ScalingRect : public SK_RubberRect
{
public:
    SK_ScalingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint centre, CPoint offset = CPoint(0, 0));
    void GetCurrentCorners(CPoint& p0, CPoint& p1) const override;
    // The factor at the current point; 1.0 for a rectangle of no width and height.
    float GetScaling() const;

private:
    CPoint m_centre;
    int m_width, m_height;
};

// The rectangle turned about the centre by the angle from the reference point's direction to
// the pointer's.
class SK_RotatingRect : public SK_Rubberband
{
public:
    SK_RotatingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint centre, CPoint reference,
                    CPoint offset = CPoint(0, 0));

    void GetBounds(CRect& r) const override;
    void GetOriginalCorners(CPoint& p0, CPoint& p1) const;
    // The four corners, starting at (x0, y1) and going round through (x1, y1), (x1, y0), (x0, y0)
    // of the rectangle as constructed, each turned about the centre.
    void GetCurrentCorners(CPoint& c0, CPoint& c1, CPoint& c2, CPoint& c3) const;
    // The rotation in degrees: the direction of the edge that pointed toward +x at construction.
    float GetAngle() const;

protected:
    void DrawShape(CDC* dc) override;

private:
    CPoint m_corner0, m_corner1, m_centre, m_reference;
};

// A square from the fixed corner toward the pointer, its side the larger distance.
class SK_RubberSquare : public SK_RubberRect
{
public:
    SK_RubberSquare(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint offset = CPoint(0, 0));
    void GetCurrentCorners(CPoint& p0, CPoint& p1) const override;
};

// The rectangle with one side following the pointer: side 0 moves the first corner's x, 1 the
// second corner's x, 2 the first corner's y, 3 the second corner's y.
class SK_StretchingRect : public SK_RubberRect
{
public:
    SK_StretchingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, int side, CPoint offset = CPoint(0, 0));
    void GetCurrentCorners(CPoint& p0, CPoint& p1) const override;

private:
    int m_side;
};
