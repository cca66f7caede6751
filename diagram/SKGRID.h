// SK_Grid: a regular lattice of lines with a snapping rule. A document's page grid marks the
// page boundaries; each view snaps points to its own quarter-inch grid. The grid draws through
// its own SK_GridGraphic, which is not part of the component tree. It is visible while its
// graphic has a pen that is not of style PS_NULL.
#pragma once

#include "diagram/GRAPHIC.h"

#include <memory>

class SK_Grid;
class SK_View;

class SK_GridGraphic : public SK_Graphic
{
public:
    SK_GridGraphic(SK_Grid* grid, float width, float height, float xSpacing, float ySpacing,
                   const SK_Graphic* state = nullptr);

    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                   SK_Graphic* state) override;

    void SetSpacing(float x, float y);
    void GetGeometry(float& width, float& height, float& xSpacing, float& ySpacing) const;
    // The drawn step is the mapped spacing divided by this; values below 0.01 are ignored.
    void SetScaleFactor(float divisor);
    float GetScaleFactor() const { return m_divisor; }
    SK_Grid* GetGrid() const { return m_grid; }

private:
    SK_Grid* m_grid;
    struct Spacing
    {
        float x, y;
    };
    float m_width, m_height;
    SK_BoundsValue<Spacing> m_spacing;
    float m_divisor = 1;
    SK_BoundsValue<CPen*> m_pen;
};

class SK_Grid
{
public:
    // A grid in the document's default colours with a grey dotted pen (visible).
    SK_Grid(float width, float height, float xSpacing, float ySpacing);
    SK_Grid(const SK_Grid&) = delete;
    SK_Grid& operator=(const SK_Grid&) = delete;
    virtual ~SK_Grid();

    virtual SK_GridGraphic* GetGraphic() const { return m_graphic.get(); }
    // Snaps the point to the nearest lattice point, pulled back inside the width and height
    // first. A spacing of zero or less leaves the point as it is.
    virtual void Constrain(POINT& p);
    virtual void SetVisible(int visible);
    virtual int IsVisible() const;
    virtual void SetSpacing(float x, float y);
    virtual void GetSpacing(float& x, float& y) const;
    void SetView(SK_View* view) { m_view = view; }
    SK_View* GetView() const { return m_view; }

private:
    std::unique_ptr<SK_GridGraphic> m_graphic;
    SK_View* m_view = nullptr;
    CPen* m_visiblePen = nullptr;
};
