/*
 * Stores, copies and edits a polygon component. CreateManipulator turns a press into a rubber band
 * of vertices in view units, and InterpretManipulator turns the finished band into an action:
 * pasting a new polygon for the component tool, or replacing this one for the reshape tool.
 * Neither changes the component's own vertices; other tools go to SK_VerticesComp. Reading must
 * take the parts of a record in the order in which they were written.
 */
#include "diagram/POLYCOMP.h"

#include "diagram/GRPOLY.h"
#include "diagram/Grelps.h"
#include "diagram/Manips.h"
#include "diagram/RUBVERTS.h"
#include "diagram/EDITACT.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKEVENT.h"
#include "diagram/SKVIEW.h"
#include "diagram/GRMATRIX.h"

#include "platform/carchive.h"

#include <memory>

IMPLEMENT_SERIAL(SK_PolygonComp, SK_VerticesComp, 0)

namespace {
constexpr int kPolygonVersion = 1;
}

SK_PolygonComp::SK_PolygonComp(const POINT* points, int count, CPen* pen) : SK_VerticesComp(nullptr)
{
    auto* shape = new SK_Polygon(points, count);
    shape->SetPen(pen);
    (void)SetGraphic(shape);
}

void SK_PolygonComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kPolygonVersion;
        // The arrow base is written directly and the vertex list follows here, so
        // SK_VerticesComp::Serialize is not part of this record.
        SK_ArrowComp::Serialize(ar);
        WriteVertexList(ar);
        sk_write_graphic_state(*GetGraphic(), true, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { sk_read_arrow_base(ar, *this); }, 0);
    // Held by a unique_ptr until SetGraphic, so a read that throws part way does not leak the
    // shape.
    auto shape = std::make_unique<SK_Polygon>(ReadVertexList(ar));
    sk_read_graphic_state(*shape, true, ar);
    (void)SetGraphic(shape.release());
    TakeSnapshot();
}

SK_Component* SK_PolygonComp::Clone() { return new SK_PolygonComp(GetGraphic() ? GetGraphic()->Clone() : nullptr); }

// ---- Tools ----

namespace {

constexpr unsigned kPolygonConstraint = SK_DragManip::kAxisOnly | SK_DragManip::kConstrainToView;
constexpr float kPolygonInsertDistance = 6.0f;
constexpr int kPolygonHandleSize = 6;

} // namespace

SK_Manipulator* SK_PolygonComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    const SK_ToolKind kind = sk_tool_kind(tool);
    if (!view || (kind != SK_ToolKind::kComponent && kind != SK_ToolKind::kReshape))
        return SK_VerticesComp::CreateManipulator(view, event, transformer, tool);
    if (kind == SK_ToolKind::kComponent) {
        view->ConstrainPoint(event.point);
        const POINT press = event.point;
        return new SK_VertexManip(view, new SK_GrowingPolygon(nullptr, nullptr, &press, 1, -1, kPolygonHandleSize),
                                  transformer, tool, kPolygonConstraint);
    }
    // With Ctrl the press stays where the pointer is, since its distance to the nearest vertex
    // decides between inserting and removing.
    if (!event.ctrl)
        view->ConstrainPoint(event.point);
    const CPoint press = event.point;
    std::vector<POINT> vertices = GetVertices();
    const int n = static_cast<int>(vertices.size());
    if (n == 0)
        return nullptr;
    // Vertices are brought to view units, the space of the press, before distances are compared.
    view->ZoomPoints(vertices.data(), n);
    const int grabbed = NearestPoint(vertices.data(), n, press);
    auto* band = new SK_GrowingPolygon(nullptr, nullptr, vertices.data(), n, grabbed, kPolygonHandleSize);
    if (event.ctrl) {
        // With the nearest vertex at (0,0), a press at (10,0) is 10 away and inserts; one at (3,4)
        // is 5 away and removes. A polygon of two vertices loses none, and the band keeps both.
        if (sk_point_distance(press, vertices[static_cast<std::size_t>(grabbed)]) >= kPolygonInsertDistance)
            band->InsertVertex(press);
        else if (n > 2)
            band->RemoveVertex(grabbed);
    }
    return new SK_VertexManip(view, band, transformer, tool, kPolygonConstraint);
}

SK_Action* SK_PolygonComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = sk_as_drag(manipulator);
    const SK_ToolKind kind = sk_tool_kind(drag ? drag->GetTool() : nullptr);
    auto* band = drag ? dynamic_cast<SK_GrowingVertices*>(drag->GetRubberband()) : nullptr;
    if (!band || (kind != SK_ToolKind::kComponent && kind != SK_ToolKind::kReshape) || !GetGraphic())
        return SK_VerticesComp::InterpretManipulator(manipulator);
    SK_View* view = drag->GetView();
    int index = 0;
    const std::vector<CPoint> drawn = band->GetCurrent(index);
    std::vector<POINT> points(drawn.begin(), drawn.end());
    if (kind == SK_ToolKind::kComponent) {
        // Too few vertices for a polygon: the drawing ends without an action.
        if (!sk_enough_vertices(drawn))
            return nullptr;
        auto* graphic = new SK_Polygon(points.data(), static_cast<int>(points.size()), GetGraphic());
        sk_take_document_brush(graphic, view);
        sk_take_document_pen_and_colors(graphic, view);
        sk_set_inverted_transformer(graphic, drag);
        return sk_paste_new(view, new SK_PolygonComp(graphic));
    }
    if (points.empty())
        return nullptr;
    view->UnzoomPoints(points.data(), static_cast<int>(points.size()));
    // The new shape copies this graphic's state, its transformer included, which would be applied
    // on top of points that are already converted. SetTransformer hands the old transformer back,
    // and the unique_ptr deletes it.
    auto* graphic = new SK_Polygon(points.data(), static_cast<int>(points.size()), GetGraphic());
    // The points are in document coordinates already.
    const std::unique_ptr<SK_Transformer> dropped = graphic->SetTransformer(nullptr);
    return new SK_ReplaceAct(view, new SK_PolygonComp(graphic));
}
