// SK_SplineComp: the spline component, one Bezier curve on an SK_Spline. It carries the two
// head flags of the arrow components but draws no heads. Drawn with the component tool as an
// arch over a horizontal or vertical drag; the reshape tool moves one control point.
#pragma once

#include "diagram/Linecomp.h"

class SK_SplineComp : public SK_ArrowComp
{
    DECLARE_SERIAL(SK_SplineComp)
public:
    // Start-head flag 0, end-head flag 1.
    explicit SK_SplineComp(SK_Graphic* graphic = nullptr) : SK_ArrowComp(graphic, 0, 1) {}
    // A spline over the four points in the document's default state, with the pen.
    SK_SplineComp(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, CPen* pen);

    // Version 1, the arrow record, the four control points, the graphic's colours, brush,
    // pen and own transformer.
    void Serialize(CArchive& ar) override;
    // A copy on a clone of the graphic, with the default head flags.
    SK_Component* Clone() override;
    // The grid aligns the spline by its centre.
    void Interpret(SK_Action* action) override;
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    // Handles at the four control points.
    void CreateHandles(SK_View* view) override;

    // The control points through the graphic's own transformer.
    void GetControlPoints(POINT points[4]) const;
};

// The control points of the arch over a horizontal or vertical drag from a to b: the inner two
// stand a quarter of the drag's length to one side. False for a diagonal drag or none.
bool sk_spline_arch(const POINT& a, const POINT& b, POINT points[4]);
