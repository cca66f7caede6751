// SK_Damage: the areas of a diagram document that edits made stale, kept until every view has
// repainted them. It never holds more than two rectangles: a new one is merged in the way that
// wastes the least area, so a repair costs at most two invalidations per view however many
// components changed, and two separate changed regions still repaint little.
#pragma once

#include "platform/geometry.h"

#include <vector>

class SK_Document;
class SK_Graphic;
class SK_View;

// Rectangle helpers shared with the editing code.
CRect sk_rect_union(const RECT& a, const RECT& b);
int sk_rect_area(const RECT& r);
int sk_area_max(int a, int b);
int sk_coord_max(int a, int b);
int sk_coord_min(int a, int b);

class SK_Damage
{
public:
    explicit SK_Damage(SK_Document* document) : m_document(document) {}
    virtual ~SK_Damage() = default;

    virtual int IsIncurred() const { return m_rects.empty() ? 0 : 1; }
    // The rectangle of the four values as given, not reordered.
    virtual void IncurRect(int left, int top, int right, int bottom);
    virtual void Incur(const RECT& r);
    // The graphic's bounding rectangle under its total state.
    virtual void IncurGraphic(SK_Graphic* graphic);
    virtual void RepairView(SK_View* view) { Repair(view); }
    virtual void Reset() { m_rects.clear(); }
    // Invalidates the stored areas in the view: zoomed, mapped to device units and widened by
    // 6 pixels on every side. The areas stay stored.
    virtual void Repair(SK_View* view);
    // Adds a rectangle while two are stored.
    virtual void Merge(const RECT& r);

    // The stored rectangles, the most recently added separate one first.
    const std::vector<CRect>& GetRects() const { return m_rects; }
    SK_Document* GetDocument() const { return m_document; }

private:
    std::vector<CRect> m_rects;
    SK_Document* m_document;
};
