// SK_RectComp: the rectangle component, on an SK_Rect. Reshaping a corner makes a polygon of it.
#pragma once

#include "diagram/COMP.h"

class SK_RectComp : public SK_Component
{
    DECLARE_SERIAL(SK_RectComp)
public:
    explicit SK_RectComp(SK_Graphic* graphic = nullptr) : SK_Component(graphic) {}
    // A rectangle with the pen and no colours or brush of its own (they come from its parents).
    SK_RectComp(const RECT& rect, CPen* pen);

    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    void CreateHandles(SK_View* view) override;
    // Snaps to the grid by corner 0.
    void Interpret(SK_Action* action) override;
    // The component tool draws a new rectangle (a square with Shift); the move, scale and
    // rotate tools change this one through its outline; the reshape tool moves the nearest
    // corner and makes a polygon of the rectangle.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;

    // The corners once round in document coordinates: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
    void GetCorners(POINT corners[4]) const;

protected:
    // The corners in view units.
    void GetViewCorners(SK_View* view, POINT corners[4]) const;

    int m_grabbedCorner = 0;   // between a reshape's press and its end
};
