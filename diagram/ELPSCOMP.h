// SK_EllipseComp: the ellipse component, on an SK_Ellipse (or an SK_Circle).
#pragma once

#include "diagram/COMP.h"

class SK_EllipseComp : public SK_Component
{
    DECLARE_SERIAL(SK_EllipseComp)
public:
    explicit SK_EllipseComp(SK_Graphic* graphic = nullptr) : SK_Component(graphic) {}
    // An ellipse in the document's default colours with the pen.
    SK_EllipseComp(const POINT& center, int radiusX, int radiusY, CPen* pen);

    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    // Snaps to the grid by the centre.
    void Interpret(SK_Action* action) override;
    // The component tool draws a new ellipse (a circle with Shift); other tools are the
    // component base's, so the reshape tool does nothing to an ellipse.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;

    // The radii as stored, not transformed.
    void GetRadii(int& radiusX, int& radiusY) const;
};
