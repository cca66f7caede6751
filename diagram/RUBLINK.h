// SK_RubberLink: the growing band of a link being drawn. Its tracked end follows the pointer,
// routed in horizontal and vertical segments while orthogonal routing is on, and it carries a
// pin marker fixed at the start and one sliding with the end. Works in view units.
#pragma once

#include "diagram/RUBVERTS.h"

#include <memory>

class SK_FixedPin;
class SK_SlidingPin;

class SK_RubberLink : public SK_GrowingVertices
{
public:
    // The band owns the pin markers (either may be null).
    SK_RubberLink(CPen* pen, CWnd* window, const POINT* points, int count, int orthogonal, SK_FixedPin* fixedPin,
                  SK_SlidingPin* slidingPin);
    ~SK_RubberLink() override;

    // Nothing without vertices; the pin markers after the line.
    void Draw() override;
    void Erase() override;
    // The sliding marker goes where the routed line ends, not under the pointer.
    void Track(CPoint point) override;
    void SetPen(CPen* pen) override;
    void SetWindow(CWnd* window) override;
    // The new bend is the routed end, not the raw click.
    void AddVertex(CPoint point) override;

    void SetOrthogonal(int flag);
    int IsOrthogonal() const { return m_orthogonal; }
    // Fills the tracked end (the entry after the last vertex) for the pointer. With orthogonal
    // routing the last bend slides along its segment so that the end segment runs level with
    // the pointer; a band without vertices only stores the point.
    void Route(CPoint point);
    // The tracked end as last routed.
    CPoint GetRoutedEnd() const;

protected:
    void DrawShape(CDC* dc) override;

private:
    int m_orthogonal;
    std::unique_ptr<SK_FixedPin> m_fixedPin;
    std::unique_ptr<SK_SlidingPin> m_slidingPin;
};
