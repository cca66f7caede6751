// The pin markers drawn while a pin is placed or a link or connection is drawn: SK_FixedPin
// stays where it was made, SK_SlidingPin follows the pointer. Both draw a circle with a
// vertical and a horizontal stroke through its centre, in view units.
#pragma once

#include "diagram/RUBCURVE.h"

class SK_FixedPin : public SK_Rubberband
{
public:
    SK_FixedPin(CPen* pen, CWnd* window, CPoint centre, int radius);
    void GetBounds(CRect& r) const override;
    void GetOriginal(CPoint& centre, int& radius) const;

protected:
    void DrawShape(CDC* dc) override;

private:
    CPoint m_centre;
    int m_radius;
};

class SK_SlidingPin : public SK_SlidingEllipse
{
public:
    // The marker at the centre moves with the pointer's travel from the current point.
    SK_SlidingPin(CPen* pen, CWnd* window, CPoint centre, int radius, CPoint current);

protected:
    void DrawShape(CDC* dc) override;
};

class SK_Transformer;

// The radius of a pin marker in view units: 4 scaled in x by the transformation (document
// to view units) when there is one, rounded.
int sk_pin_marker_radius(const SK_Transformer* transformer);

// A circle of radius r about the centre and the two strokes of length 2r through it.
void sk_draw_pin_marker(CDC* dc, CPoint centre, int rx, int ry);
