// SK_ArrowComp, a component with a head flag at each end and the arrow-head drawing, and
// SK_LineComp, the straight line between two points.
#pragma once

#include "diagram/COMP.h"

class SK_ArrowComp : public SK_Component
{
    DECLARE_SERIAL(SK_ArrowComp)
public:
    // The archive's factory makes one with a head at the end only.
    explicit SK_ArrowComp(SK_Graphic* graphic = nullptr, int startArrow = 0, int endArrow = 1);

    // The record: version 1, the component record, the two flags.
    void Serialize(CArchive& ar) override;
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;

    int GetStartArrow() const { return m_startArrow; }
    int GetEndArrow() const { return m_endArrow; }
    void SetStartArrow(int flag) { m_startArrow = flag; }
    void SetEndArrow(int flag) { m_endArrow = flag; }

    // Draws a head 0.1 inch long with its tip at tip (or, with a clip component, where the
    // segment to other leaves its outline) and its body towards other, filled with the colour
    // (black without one, and always black on paper); scaled by the zoom and print scale of the
    // document's first view. Answers the tip; draws nothing when draw is 0.
    POINT DrawArrowHead(CDC* dc, const POINT& tip, const POINT& other, SK_Component* clip, int draw, COLORREF* color);

protected:
    int m_startArrow = 0;
    int m_endArrow = 1;
};

class SK_LineComp : public SK_ArrowComp
{
    DECLARE_SERIAL(SK_LineComp)
public:
    explicit SK_LineComp(SK_Graphic* graphic = nullptr) : SK_ArrowComp(graphic, 0, 0) {}
    // A line in the document's default colours with the pen.
    SK_LineComp(const POINT& first, const POINT& second, CPen* pen);

    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    void Draw(CDC* dc) override;
    void Interpret(SK_Action* action) override;
    void CreateHandles(SK_View* view) override;
    // The component tool draws a new line; the move, scale and rotate tools change this one
    // through a line band; the reshape tool moves the end nearer the press (the second on a
    // tie) and makes a new line of it.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;

    // The end points in document coordinates.
    void GetEndpoints(POINT& first, POINT& second) const;

private:
    int m_grabbedFirst = 0;   // between a reshape's press and its end
};
