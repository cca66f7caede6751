/*
 * Stores, draws and edits a line through a list of vertices. GetVertices is the common source for
 * handles, grid alignment, arrow heads and reshaping: it applies the graphic's transformer to a
 * copy of its points. A press goes through CreateManipulator, which makes a rubber band in view
 * coordinates and, for a reshape, notes in the component which vertex was grabbed;
 * InterpretManipulator needs those notes at the end, so it must run on the same component. Neither
 * changes the graphic: the result is a new component inside an action.
 */
#include "diagram/Vertcomp.h"

#include "diagram/ALIGNACT.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Grverts.h"
#include "diagram/Grelps.h"
#include "diagram/Manips.h"
#include "diagram/RUBVERTS.h"
#include "diagram/EDITACT.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKEVENT.h"
#include "diagram/SKVIEW.h"
#include "diagram/SKDOC.h"

#include "platform/carchive.h"

#include <memory>

IMPLEMENT_SERIAL(SK_VerticesComp, SK_ArrowComp, 0)
IMPLEMENT_SERIAL(SK_MultiLineComp, SK_VerticesComp, 0)

namespace {
constexpr int kMultiLineVersion = 1;
}

// ---- SK_VerticesComp ----

std::vector<POINT> SK_VerticesComp::GetVertices() const
{
    const auto* vertices = dynamic_cast<const SK_Vertices*>(GetGraphic());
    if (!vertices)
        return {};
    // A copy, so that transforming the points leaves the stored ones alone. Without a vertex
    // graphic the list is empty.
    std::vector<POINT> points(vertices->Points().begin(), vertices->Points().end());
    SK_Transformer total;
    vertices->GetTotalTransformation(total);
    total.TransformPoints(points.data(), static_cast<int>(points.size()));
    return points;
}

void SK_VerticesComp::Interpret(SK_Action* action)
{
    // Vertex shapes snap by their first vertex, where they were started.
    if (auto* gridAct = dynamic_cast<SK_AlignToGridAct*>(action)) {
        const std::vector<POINT> vertices = GetVertices();
        if (!vertices.empty()) {
            gridAct->AlignComponent(this, static_cast<float>(vertices.front().x), static_cast<float>(vertices.front().y));
            return;
        }
    }
    // Also reached by a grid alignment when there are no vertices.
    SK_ArrowComp::Interpret(action);
}

void SK_VerticesComp::CreateHandles(SK_View* view)
{
    const std::vector<POINT> points = GetVertices();
    CreatePointHandles(view, points.data(), static_cast<int>(points.size()));
}

std::vector<POINT> SK_VerticesComp::ReadVertexList(CArchive& ar)
{
    std::vector<POINT> points = ReadPointList(ar);
    if (points.empty())
        throw CArchiveException(CArchiveException::genericException);
    return points;
}

void SK_VerticesComp::WriteVertexList(CArchive& ar) const
{
    // The cast is unchecked: a vertex graphic must be set. The points are written as stored,
    // without the transformer applied.
    const auto* vertices = static_cast<const SK_Vertices*>(GetGraphic());
    WritePoints(vertices->Points().data(), vertices->GetCount(), ar);
}

// ---- SK_MultiLineComp ----

SK_MultiLineComp::SK_MultiLineComp(const POINT* points, int count, CPen* pen) : SK_VerticesComp(nullptr)
{
    auto* polyline = new SK_MultiLine(points, count, SK_Document::GetDefaultGraphic());
    polyline->SetPen(pen);
    (void)SetGraphic(polyline);
}

void SK_MultiLineComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Version, arrow part, vertices, graphic state: the reading branch below takes them in
        // this same order.
        ar << kMultiLineVersion;
        SK_ArrowComp::Serialize(ar);
        WriteVertexList(ar);
        sk_write_graphic_state(*GetGraphic(), false, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { sk_read_arrow_base(ar, *this); }, 0, SK_VersionWord::UnlessSixteenBitOrOldLine);
    // Held here until its state is read, so an exception from the archive frees it before the
    // component gets it.
    auto polyline = std::make_unique<SK_MultiLine>(ReadVertexList(ar));
    sk_read_graphic_state(*polyline, false, ar);
    (void)SetGraphic(polyline.release());
    TakeSnapshot();
}

SK_Component* SK_MultiLineComp::Clone()
{
    auto* copy = new SK_MultiLineComp(GetGraphic() ? GetGraphic()->Clone() : nullptr);
    copy->SetStartArrow(m_startArrow);
    copy->SetEndArrow(m_endArrow);
    return copy;
}

void SK_MultiLineComp::Draw(CDC* dc)
{
    SK_Graphic* polyline = GetGraphic();
    if (!polyline)
        return;
    polyline->Draw(dc);
    const std::vector<POINT> points = GetVertices();
    const std::size_t n = points.size();
    if (n < 2)
        return;
    // Each head gets its end vertex and the neighbour that gives its direction: with four vertices
    // the pairs are 0, 1 and 3, 2.
    if (m_startArrow)
        DrawArrowHead(dc, points[0], points[1], nullptr, 1, nullptr);
    if (m_endArrow)
        DrawArrowHead(dc, points[n - 1], points[n - 2], nullptr, 1, nullptr);
}

// ---- Tools ----

namespace {

constexpr unsigned kVertexConstraint = SK_DragManip::kAxisOnly | SK_DragManip::kConstrainToView;
constexpr int kHandleSize = 6;

} // namespace

bool sk_enough_vertices(const std::vector<CPoint>& points)
{
    // Only a list of two is compared: (5, 5) twice fails, (5, 5) and (5, 6) pass, and three points
    // pass whatever they are.
    return points.size() > 2 || (points.size() == 2 && points[0] != points[1]);
}

SK_Manipulator* SK_MultiLineComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer,
                                                    SK_Tool* tool)
{
    const SK_ToolKind kind = sk_tool_kind(tool);
    if (!view || (kind != SK_ToolKind::kComponent && kind != SK_ToolKind::kReshape))
        return SK_VerticesComp::CreateManipulator(view, event, transformer, tool);
    if (kind == SK_ToolKind::kComponent) {
        view->ConstrainPoint(event.point);
        const POINT press = event.point;
        return new SK_VertexManip(view, new SK_GrowingMultiLine(nullptr, nullptr, &press, 1, -1, kHandleSize), transformer,
                                  tool, kVertexConstraint);
    }

    // Cleared at each reshape press, as the component keeps the mode of the last one.
    m_vertexEditMode = 0;
    if (!event.ctrl)
        view->ConstrainPoint(event.point);
    const CPoint press = event.point;
    std::vector<POINT> vertices = GetVertices();
    const int n = static_cast<int>(vertices.size());
    if (n < 2)
        return nullptr;
    // The vertices are in document coordinates and the press in view coordinates, so they are
    // zoomed before the nearest is sought; InterpretManipulator converts the result back.
    view->ZoomPoints(vertices.data(), n);
    m_grabbedVertex = NearestPoint(vertices.data(), n, press);
    SK_GrowingMultiLine* band = nullptr;
    if (event.ctrl) {
        m_vertexEditMode = 1;
        // With Ctrl the band's points become the whole new list, so m_grabbedPosition is not
        // needed.
        band = sk_vertex_edit_band(vertices.data(), n, m_grabbedVertex, press, kHandleSize);
    } else if (m_grabbedVertex == 0) {
        // The band holds just the grabbed vertex and its neighbours, and m_grabbedPosition is its
        // place among them. Of five vertices, grabbing 0 takes 0 and 1 (place 0), grabbing 4 takes
        // 3 and 4 (place 1), and grabbing 2 takes 1, 2 and 3 (place 1).
        band = new SK_GrowingMultiLine(nullptr, nullptr, vertices.data(), 2, 0, kHandleSize);
        m_grabbedPosition = 0;
    } else if (m_grabbedVertex == n - 1) {
        band = new SK_GrowingMultiLine(nullptr, nullptr, vertices.data() + n - 2, 2, 1, kHandleSize);
        m_grabbedPosition = 1;
    } else {
        band = new SK_GrowingMultiLine(nullptr, nullptr, vertices.data() + m_grabbedVertex - 1, 3, 1, kHandleSize);
        m_grabbedPosition = 1;
    }
    return new SK_VertexManip(view, band, transformer, tool, kVertexConstraint);
}

SK_Action* SK_MultiLineComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = sk_as_drag(manipulator);
    const SK_ToolKind kind = sk_tool_kind(drag ? drag->GetTool() : nullptr);
    auto* band = drag ? dynamic_cast<SK_GrowingVertices*>(drag->GetRubberband()) : nullptr;
    if (!band || (kind != SK_ToolKind::kComponent && kind != SK_ToolKind::kReshape))
        return SK_VerticesComp::InterpretManipulator(manipulator);
    SK_View* view = drag->GetView();
    int index = 0;
    const std::vector<CPoint> drawn = band->GetCurrent(index);

    if (kind == SK_ToolKind::kComponent) {
        // This component's graphic serves as the pattern for the new one. Two clicks on the same
        // point make no figure and give no action.
        if (!sk_enough_vertices(drawn) || !GetGraphic())
            return nullptr;
        const std::vector<POINT> points(drawn.begin(), drawn.end());
        auto* graphic = new SK_MultiLine(points.data(), static_cast<int>(points.size()), GetGraphic());
        sk_take_document_pen_and_colors(graphic, view);
        // The drawn points are not unzoomed here, unlike in the reshape below; the graphic gets a
        // transformer from the drag instead.
        sk_set_inverted_transformer(graphic, drag);
        auto* made = new SK_MultiLineComp(graphic);
        if (SK_Document* document = view ? view->GetDocument() : nullptr) {
            made->SetStartArrow(document->GetStartArrow());
            made->SetEndArrow(document->GetEndArrow());
        }
        return sk_paste_new(view, made);
    }

    std::vector<POINT> moved(drawn.begin(), drawn.end());
    view->UnzoomPoints(moved.data(), static_cast<int>(moved.size()));
    std::vector<POINT> points;
    if (m_vertexEditMode) {
        points = moved;
    } else {
        const std::vector<POINT> vertices = GetVertices();
        points = vertices;
        // Only the grabbed vertex comes from the band; the rest are the component's own, so
        // rounding in the zoom and back cannot shift them. Grabbing 2 of five copies moved[1] to
        // points[2].
        if (m_grabbedVertex < static_cast<int>(points.size()) && m_grabbedPosition < static_cast<int>(moved.size()))
            points[static_cast<std::size_t>(m_grabbedVertex)] = moved[static_cast<std::size_t>(m_grabbedPosition)];
    }
    if (points.empty())
        return nullptr;
    auto* graphic = new SK_MultiLine(points.data(), static_cast<int>(points.size()), GetGraphic());
    // The points are in document coordinates already.
    const std::unique_ptr<SK_Transformer> dropped = graphic->SetTransformer(nullptr);
    auto* made = new SK_MultiLineComp(graphic);
    made->SetStartArrow(m_startArrow);
    made->SetEndArrow(m_endArrow);
    return new SK_ReplaceAct(view, made);
}
