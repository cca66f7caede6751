// SK_Point and SK_Line: leaf graphics of a single point and a straight segment, drawn with a
// pen only.
#pragma once

#include "diagram/GRAPHIC.h"

#include "platform/geometry.h"

// A point whose extent is a position plus a tolerance taken from the pen. Its methods work with
// the state they are given, so m_pen matters only as far as that state reports it.
class SK_Point : public SK_Graphic
{
public:
    // Takes over the state's pen; without a state no pen is set here.
    explicit SK_Point(const POINT& point, const SK_Graphic* state = nullptr);

    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

    POINT GetPoint() const { return m_point; }

private:
    // No method changes it after construction, so unlike the pen it needs no SK_BoundsValue.
    POINT m_point;
    SK_BoundsValue<CPen*> m_pen;
};

// A segment whose ends keep the order they were given in; neither has to be the left or upper one.
class SK_Line : public SK_Graphic
{
public:
    SK_Line(const POINT& first, const POINT& second, const SK_Graphic* state = nullptr);

    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

    void GetPoints(POINT& first, POINT& second) const;

private:
    POINT m_first;
    POINT m_second;
    SK_BoundsValue<CPen*> m_pen;
};
