/*
 * Keeps a rectangle as two untransformed corners plus a graphic state, and gives the tools its
 * outline in view units. A press becomes a rubber band in CreateManipulator, and
 * InterpretManipulator turns the released band into a paste, move, scale, rotate or replace
 * action. Reshaping shares m_grabbedCorner between the two calls, so they must run on the same
 * component with no other reshape press between. Moving a single corner does not in general leave
 * a rectangle, so a reshape yields a polygon component instead.
 */
#include "diagram/RECTCOMP.h"

#include "diagram/ALIGNACT.h"
#include "diagram/GRMATRIX.h"
#include "diagram/GRPOLY.h"
#include "diagram/GEOMACT.h"
#include "diagram/Manips.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RUBGROUP.h"
#include "diagram/RUBLINE.h"
#include "diagram/RUBRECT.h"
#include "diagram/EDITACT.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKEVENT.h"
#include "diagram/SKVIEW.h"

#include <cmath>

#include "platform/carchive.h"

#include <memory>

IMPLEMENT_SERIAL(SK_RectComp, SK_Component, 0)

namespace {
constexpr int kRectVersion = 2;
}

SK_RectComp::SK_RectComp(const RECT& rect, CPen* pen) : SK_Component(nullptr)
{
    auto* shape = new SK_Rect(POINT{rect.left, rect.top}, POINT{rect.right, rect.bottom});
    shape->SetPen(pen);
    (void)SetGraphic(shape);
}

void SK_RectComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kRectVersion;
        SK_Component::Serialize(ar);
        // GetOriginal gives the corners before any transformation; the graphic state is written
        // after them, and the reader follows the same order.
        const auto* shape = static_cast<const SK_Rect*>(GetGraphic());
        POINT first, second;
        shape->GetOriginal(first, second);
        sk_write_point(ar, first);
        sk_write_point(ar, second);
        sk_write_graphic_state(*shape, true, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { SK_Component::Serialize(ar); }, 0);
    POINT corners[2];
    sk_read_record_points(ar, corners, 2);
    // The shape belongs to the unique_ptr until SetGraphic takes it, so an exception while reading
    // the state frees it and leaves the old graphic in place.
    auto shape = std::make_unique<SK_Rect>(corners[0], corners[1]);
    sk_read_graphic_state(*shape, true, ar);
    (void)SetGraphic(shape.release());
    TakeSnapshot();
}

SK_Component* SK_RectComp::Clone() { return new SK_RectComp(GetGraphic() ? GetGraphic()->Clone() : nullptr); }

void SK_RectComp::Interpret(SK_Action* action)
{
    auto* grid = dynamic_cast<SK_AlignToGridAct*>(action);
    if (!grid || !GetGraphic())
        return SK_Component::Interpret(action);
    // Corner 0 stays the drawn corner when the rectangle is turned, where its bounds' would not.
    POINT corners[4];
    GetCorners(corners);
    grid->AlignComponent(this, static_cast<float>(corners[0].x), static_cast<float>(corners[0].y));
}

// Corners run around the outline, so neighbours differ by one index and opposites by two:
// originals (0,0) and (10,5) give (0,0), (10,0), (10,5), (0,5) before the total transformation is
// applied. Callers must have checked that there is a graphic.
void SK_RectComp::GetCorners(POINT corners[4]) const
{
    const auto* shape = static_cast<const SK_Rect*>(GetGraphic());
    POINT a, b;
    shape->GetOriginal(a, b);
    corners[0] = a;
    corners[1] = POINT{b.x, a.y};
    corners[2] = b;
    corners[3] = POINT{a.x, b.y};
    SK_Transformer total;
    shape->GetTotalTransformation(total);
    total.TransformPoints(corners, 4);
}

void SK_RectComp::CreateHandles(SK_View* view)
{
    if (!view || !GetGraphic())
        return;
    POINT corners[4];
    GetCorners(corners);
    CreatePointHandles(view, corners, 4);
}

// ---- Tools ----

namespace {

constexpr unsigned kToView = SK_DragManip::kConstrainToView;
constexpr unsigned kAxisToView = SK_DragManip::kAxisOnly | SK_DragManip::kConstrainToView;
constexpr unsigned kSquareToView = SK_DragManip::kEqualSides | SK_DragManip::kConstrainToView;

} // namespace

void SK_RectComp::GetViewCorners(SK_View* view, POINT corners[4]) const
{
    GetCorners(corners);
    view->ZoomPoints(corners, 4);
}

SK_Manipulator* SK_RectComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    const SK_ToolKind kind = sk_tool_kind(tool);
    // The component tool needs no existing graphic here, as its band starts from the press alone;
    // the other tools need the corners.
    if (!view || kind == SK_ToolKind::kOther || (kind != SK_ToolKind::kComponent && !GetGraphic()))
        return SK_Component::CreateManipulator(view, event, transformer, tool);
    view->ConstrainPoint(event.point);
    const CPoint press = event.point;
    if (kind == SK_ToolKind::kComponent)
        return new SK_DragManip(view, new SK_RubberRect(nullptr, nullptr, press, press), transformer, tool, kSquareToView, 1);

    POINT outline[5];
    GetViewCorners(view, outline);
    // The fifth point repeats the first, so that the line list closes.
    outline[4] = outline[0];
    // Halfway between opposite corners, which remains the centre when the rectangle is turned.
    const CPoint centre((outline[0].x + outline[2].x) / 2, (outline[0].y + outline[2].y) / 2);
    switch (kind) {
    case SK_ToolKind::kMove:
        return new SK_DragManip(view, new SK_SlidingLineList(nullptr, nullptr, outline, 5, press), transformer, tool,
                                kAxisToView, 1);
    case SK_ToolKind::kScale:
        return new SK_DragManip(view, new SK_ScalingLineList(nullptr, nullptr, outline, 5, centre), transformer, tool,
                                kToView, 1);
    case SK_ToolKind::kRotate:
        return new SK_DragManip(view, new SK_RotatingLineList(nullptr, nullptr, outline, 5, centre, press), transformer,
                                tool, kToView, 1);
    default: {
        // Only four points are searched, so the closing copy is not a candidate and the index
        // stays 0 to 3. Adding 3 steps back one corner without going negative: for corner 0 the
        // neighbours are 3 and 1.
        m_grabbedCorner = NearestPoint(outline, 4, press);
        const CPoint previous = outline[(m_grabbedCorner + 3) % 4];
        const CPoint next = outline[(m_grabbedCorner + 1) % 4];
        auto* group = new SK_RubberGroup(nullptr, nullptr);
        group->Add(new SK_RubberLine(nullptr, nullptr, previous, press), new SK_RubberLine(nullptr, nullptr, next, press));
        return new SK_DragManip(view, group, transformer, tool, kAxisToView, 1);
    }
    }
}

SK_Action* SK_RectComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = sk_as_drag(manipulator);
    const SK_ToolKind kind = sk_tool_kind(drag ? drag->GetTool() : nullptr);
    if (!drag || kind == SK_ToolKind::kOther)
        return SK_Component::InterpretManipulator(manipulator);
    SK_View* view = drag->GetView();
    SK_Rubberband* band = drag->GetRubberband();
    switch (kind) {
    case SK_ToolKind::kComponent: {
        auto* rect = dynamic_cast<SK_RubberRect*>(band);
        if (!rect || !GetGraphic())
            return nullptr;
        CPoint p0, p1;
        rect->GetCurrentCorners(p0, p1);
        sk_order_corners(p0, p1);
        // A click without a drag leaves both corners equal and makes nothing; a box with only one
        // side of zero length still passes.
        if (p0 == p1)
            return nullptr;
        auto* graphic = new SK_Rect(p0, p1, GetGraphic());
        sk_take_document_brush(graphic, view);
        sk_take_document_pen_and_colors(graphic, view);
        sk_set_inverted_transformer(graphic, drag);
        return sk_paste_new(view, new SK_RectComp(graphic));
    }
    case SK_ToolKind::kMove: {
        auto* sliding = dynamic_cast<SK_SlidingPointList*>(band);
        if (!sliding || sliding->GetCount() == 0)
            return nullptr;
        float x0, y0, x1, y1;
        // The whole outline slides together, so one point is enough. Both its positions are
        // converted before subtracting, which gives the move in document units: at zoom 2, 20 view
        // units come to 10.
        sk_view_to_document(drag, sliding->GetOriginal().front(), x0, y0);
        sk_view_to_document(drag, sliding->GetCurrent().front(), x1, y1);
        return new SK_MoveAct(view, x1 - x0, y1 - y0);
    }
    case SK_ToolKind::kScale: {
        auto* scaling = dynamic_cast<SK_ScalingLineList*>(band);
        const float f = scaling ? scaling->GetScaling() : 0.0f;
        // A missing band counts as factor 0; that, infinity and NaN give no action.
        return f != 0.0f && std::isfinite(f) ? new SK_ScaleAct(view, f, f, 4) : nullptr;
    }
    case SK_ToolKind::kRotate: {
        auto* rotating = dynamic_cast<SK_RotatingLineList*>(band);
        return rotating ? new SK_RotateAct(view, rotating->GetCurrentAngle() - rotating->GetOriginalAngle()) : nullptr;
    }
    default: {
        auto* group = dynamic_cast<SK_RubberGroup*>(band);
        auto* line = group ? dynamic_cast<SK_RubberLine*>(group->GetFirst()) : nullptr;
        if (!line || !GetGraphic())
            return nullptr;
        // The corners are worked out again in view units, the space of the band, and only the
        // grabbed one is replaced.
        POINT corners[4];
        GetViewCorners(view, corners);
        CPoint fixed, moved;
        line->GetCurrent(fixed, moved);
        corners[m_grabbedCorner] = moved;
        auto* graphic = new SK_Polygon(corners, 4, GetGraphic());
        sk_set_inverted_transformer(graphic, drag);
        return new SK_ReplaceAct(view, new SK_PolygonComp(graphic));
    }
    }
}
