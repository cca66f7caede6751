// SK_Rect, an axis-aligned rectangle in its own coordinates, and SK_Polygon, a closed polygon
// over its own points. Both carry a pen and a brush and are filled unless the brush is hollow.
#pragma once

#include "diagram/Grverts.h"

class SK_Rect : public SK_Graphic
{
public:
    // The corners are stored ordered: the first holds the smaller x and the smaller y.
    SK_Rect(const POINT& first, const POINT& second, const SK_Graphic* state = nullptr);

    void SetBrush(CBrush* brush) override { m_brush = brush; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

    void GetOriginal(POINT& first, POINT& second) const;

private:
    CBrush* m_brush = nullptr;
    SK_BoundsValue<CPen*> m_pen;
    POINT m_first;
    POINT m_second;
};

class SK_Polygon : public SK_Vertices
{
public:
    // The polygon closes itself: the points do not repeat the first one.
    SK_Polygon(const POINT* points, int count, const SK_Graphic* state = nullptr);
    explicit SK_Polygon(std::vector<POINT>&& points);

    void SetBrush(CBrush* brush) override { m_brush = brush; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

private:
    CBrush* m_brush = nullptr;
    SK_BoundsValue<CPen*> m_pen;
};

// Shared by the shapes: the state's transformer turns by an angle other than a quarter turn
// (or shears), so boxes no longer stay boxes.
bool sk_state_is_rotated(const SK_Graphic* state);
// The state's brush fills (set and not hollow).
bool sk_state_is_filled(const SK_Graphic* state);
