// SK_PolygonComp: the polygon component, on an SK_Polygon. Its head flags are kept but never
// drawn.
#pragma once

#include "diagram/Vertcomp.h"

class SK_PolygonComp : public SK_VerticesComp
{
    DECLARE_SERIAL(SK_PolygonComp)
public:
    explicit SK_PolygonComp(SK_Graphic* graphic = nullptr) : SK_VerticesComp(graphic) {}
    // A polygon with the pen and no colours or brush of its own.
    SK_PolygonComp(const POINT* points, int count, CPen* pen);

    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    // The component tool draws a new polygon click by click; the reshape tool moves the
    // nearest vertex, or with Ctrl inserts a vertex (6 view units or more from it) or removes it.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
};
