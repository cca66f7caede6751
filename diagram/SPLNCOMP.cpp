/*
 * Makes a spline with four control points a diagram component that can be drawn, reshaped, stored
 * and cloned. A gesture runs in two halves: CreateManipulator picks a rubber band to suit the
 * tool, and InterpretManipulator reads the result back from that band and turns it into an action.
 * With the component tool the band is a straight line, which sk_spline_arch bends into control
 * points; with the reshape tool it holds the existing points and the grabbed one. Other tools fall
 * through to SK_ArrowComp.
 */
#include "diagram/SPLNCOMP.h"

#include "diagram/EDITACT.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Grspline.h"
#include "diagram/Manips.h"
#include "diagram/RUBLINE.h"
#include "diagram/RUBVERTS.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

#include "platform/carchive.h"

#include <memory>

IMPLEMENT_SERIAL(SK_SplineComp, SK_ArrowComp, 0)

namespace {

constexpr int kSplineVersion = 1;
constexpr int kSplineHandleSize = 6;
constexpr unsigned kSplineConstraint = SK_DragManip::kAxisOnly | SK_DragManip::kConstrainToView;

const SK_Spline* SplineOf(const SK_Component& component) { return dynamic_cast<const SK_Spline*>(component.GetGraphic()); }

} // namespace

// Sets the inner points a quarter and three quarters along the line, both moved sideways by a
// quarter of its length. From (0,0) to (100,0) they are (25,-25) and (75,-25); from (0,0) to
// (0,100) they are (-25,25) and (-25,75). Dragging the opposite way changes the sign of the
// offset, so the arch lies on the other side. When the result is false the array is left
// unwritten.
bool sk_spline_arch(const POINT& a, const POINT& b, POINT points[4])
{
    const bool horizontal = a.y == b.y, vertical = a.x == b.x;
    if (horizontal == vertical)
        return false;   // diagonal, or no movement
    const LONG dx = b.x - a.x, dy = b.y - a.y;
    points[0] = a;
    points[3] = b;
    if (horizontal) {
        points[1] = POINT{a.x + dx / 4, a.y - dx / 4};
        points[2] = POINT{a.x + 3 * dx / 4, a.y - dx / 4};
    } else {
        points[1] = POINT{a.x - dy / 4, a.y + dy / 4};
        points[2] = POINT{a.x - dy / 4, a.y + 3 * dy / 4};
    }
    return true;
}

SK_SplineComp::SK_SplineComp(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, CPen* pen)
    : SK_ArrowComp(nullptr, 0, 1)
{
    auto* spline = new SK_Spline(p0, p1, p2, p3, SK_Document::GetDefaultGraphic());
    spline->SetPen(pen);
    (void)SetGraphic(spline);
}

void SK_SplineComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSplineVersion;
        SK_ArrowComp::Serialize(ar);
        const SK_Spline* spline = SplineOf(*this);
        POINT p[4] = {};
        if (spline)
            spline->GetControlPoints(p[0], p[1], p[2], p[3]);
        // Four points go out even without a spline, as zeros, because the reading branch takes
        // four.
        for (const POINT& point : p)
            sk_write_point(ar, point);
        if (spline)
            sk_write_graphic_state(*spline, true, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { sk_read_arrow_base(ar, *this); }, 0);
    POINT p[4];
    sk_read_record_points(ar, p, 4);
    // The points are read first because the spline has to exist before its graphic state can be
    // read into it.
    auto spline = std::make_unique<SK_Spline>(p[0], p[1], p[2], p[3]);
    sk_read_graphic_state(*spline, true, ar);
    (void)SetGraphic(spline.release());
    TakeSnapshot();
}

SK_Component* SK_SplineComp::Clone() { return new SK_SplineComp(GetGraphic() ? GetGraphic()->Clone() : nullptr); }

void SK_SplineComp::Interpret(SK_Action* action)
{
    if (!AlignToGridByCentre(action))
        SK_ArrowComp::Interpret(action);
}

// Yields the points with the spline's transformer applied. Without a spline the array stays
// unwritten, so callers test SplineOf first.
void SK_SplineComp::GetControlPoints(POINT points[4]) const
{
    const SK_Spline* spline = SplineOf(*this);
    if (!spline)
        return;
    sk_spline_transform_points(spline, points, spline->GetTransformer());
}

void SK_SplineComp::CreateHandles(SK_View* view)
{
    if (!view || !SplineOf(*this))
        return;
    POINT points[4];
    GetControlPoints(points);
    CreatePointHandles(view, points, 4);
}

SK_Manipulator* SK_SplineComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    const SK_ToolKind kind = sk_tool_kind(tool);
    if (!view || (kind != SK_ToolKind::kComponent && kind != SK_ToolKind::kReshape) ||
        (kind == SK_ToolKind::kReshape && !SplineOf(*this)))
        return SK_ArrowComp::CreateManipulator(view, event, transformer, tool);
    if (kind == SK_ToolKind::kComponent) {
        view->ConstrainPoint(event.point);
        const CPoint press = event.point;
        return new SK_DragManip(view, new SK_RubberLine(nullptr, nullptr, press, press), transformer, tool, kSplineConstraint, 1);
    }
    // With Ctrl held the nearest point is sought from the unconstrained press position.
    if (!event.ctrl)
        view->ConstrainPoint(event.point);
    POINT points[4];
    GetControlPoints(points);
    // The event point is in view units, so the control points must be zoomed before distances to
    // it are compared.
    view->ZoomPoints(points, 4);
    const int grabbed = NearestPoint(points, 4, event.point);
    return new SK_VertexManip(view, new SK_GrowingPolygon(nullptr, nullptr, points, 4, grabbed, kSplineHandleSize), transformer,
                              tool, kSplineConstraint);
}

SK_Action* SK_SplineComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = sk_as_drag(manipulator);
    const SK_ToolKind kind = sk_tool_kind(drag ? drag->GetTool() : nullptr);
    if (!drag || !GetGraphic() || (kind != SK_ToolKind::kComponent && kind != SK_ToolKind::kReshape))
        return SK_ArrowComp::InterpretManipulator(manipulator);
    SK_View* view = drag->GetView();
    if (kind == SK_ToolKind::kComponent) {
        auto* band = dynamic_cast<SK_RubberLine*>(drag->GetRubberband());
        if (!band)
            return nullptr;
        CPoint a, b;
        band->GetCurrent(a, b);
        POINT p[4];
        // A click without movement or a diagonal line gives no arch, and no component is made.
        if (!sk_spline_arch(a, b, p))
            return nullptr;
        auto* spline = new SK_Spline(p[0], p[1], p[2], p[3], GetGraphic());
        sk_take_document_brush(spline, view);
        sk_take_document_pen_and_colors(spline, view);
        sk_set_inverted_transformer(spline, drag);
        return sk_paste_new(view, new SK_SplineComp(spline));
    }
    auto* band = dynamic_cast<SK_GrowingVertices*>(drag->GetRubberband());
    if (!band)
        return nullptr;
    int index = 0;
    const std::vector<CPoint> drawn = band->GetCurrent(index);
    if (drawn.size() < 4)
        return nullptr;
    POINT p[4] = {drawn[0], drawn[1], drawn[2], drawn[3]};
    // Undoes the zoom applied when the band was created.
    if (view)
        view->UnzoomPoints(p, 4);
    auto* spline = new SK_Spline(p[0], p[1], p[2], p[3], GetGraphic());
    // GetControlPoints has already applied the transformer to these points, so one carried over
    // from the old graphic would act on them twice. The local pointer frees it on return.
    const std::unique_ptr<SK_Transformer> dropped = spline->SetTransformer(nullptr);   // the points are placed already
    return new SK_ReplaceAct(view, new SK_SplineComp(spline));
}
