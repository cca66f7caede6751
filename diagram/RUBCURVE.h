// The ellipse rubber bands: an ellipse about a fixed centre through the pointer, one that
// slides with its radii kept, and a circle through the pointer. All work in view units.
#pragma once

#include "diagram/RUBBAND.h"

class SK_RubberEllipse : public SK_Rubberband
{
public:
    SK_RubberEllipse(CPen* pen, CWnd* window, CPoint centre, CPoint point, CPoint offset = CPoint(0, 0));

    void GetBounds(CRect& r) const override;
    virtual void GetOriginal(CPoint& centre, CPoint& point) const;
    virtual void GetCurrent(CPoint& centre, CPoint& point) const;
    // The radii (x, y) as a point.
    virtual void GetOriginalRadii(CPoint& radii) const;
    virtual void GetCurrentRadii(CPoint& radii) const;

protected:
    void DrawShape(CDC* dc) override;
    CPoint Centre() const { return m_centre; }
    CPoint Initial() const { return m_initial; }

private:
    CPoint m_centre;
    CPoint m_initial;
};

// Moves with the pointer's travel from the grab point; the radii stay.
class SK_SlidingEllipse : public SK_RubberEllipse
{
public:
    SK_SlidingEllipse(CPen* pen, CWnd* window, CPoint centre, CPoint radii, CPoint grab, CPoint offset = CPoint(0, 0));
    void GetCurrent(CPoint& centre, CPoint& radii) const override;
    void GetOriginalRadii(CPoint& radii) const override { radii = Initial(); }
    void GetCurrentRadii(CPoint& radii) const override { radii = Initial(); }

private:
    CPoint m_grab;
};

// One radius on both axes: the pointer's distance from the centre.
class SK_RubberCircle : public SK_RubberEllipse
{
public:
    using SK_RubberEllipse::SK_RubberEllipse;
    void GetOriginalRadii(CPoint& radii) const override;
    void GetCurrentRadii(CPoint& radii) const override;
};
