/*
 * Stores, draws and edits a line with optional arrow heads. The geometry sits in an SK_Line
 * graphic and the arrow flags in the component; GetEndpoints maps the line's ends through its
 * total transformation for drawing, snapping, handles and tools. A mouse edit takes two calls on
 * the same component: CreateManipulator picks a rubber band for the tool, and InterpretManipulator
 * later reads that band and returns an action, or null when there is nothing to do. m_grabbedFirst
 * carries the choice of end from the first call to the second.
 */
#include "diagram/Linecomp.h"

#include "diagram/ALIGNACT.h"
#include "diagram/ACTION.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRLINES.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Grelps.h"
#include "diagram/Manips.h"
#include "diagram/RUBLINE.h"
#include "diagram/EDITACT.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKEVENT.h"
#include "diagram/GEOMACT.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"

#include "platform/carchive.h"
#include "platform/dc.h"

#include <cmath>

IMPLEMENT_SERIAL(SK_ArrowComp, SK_Component, 0)
IMPLEMENT_SERIAL(SK_LineComp, SK_ArrowComp, 0)

namespace {

constexpr int kArrowVersion = 1;
constexpr int kLineVersion = 2;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kClipResolution = 3.0f;

int Truncate(float value) { return static_cast<int>(value); }

POINT Midpoint(const POINT& a, const POINT& b) { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Where the segment from inside to outside leaves the clip component's graphic, to within
// a few units.
POINT ClipTip(const POINT& inside, const POINT& outside, SK_Component* clip)
{
    SK_Graphic* outline = clip->GetGraphic();
    POINT low = inside, high = outside;
    POINT q = Midpoint(inside, outside);
    // Bisection keeps low inside the outline and high outside it, provided the two arguments start
    // that way. From (0, 0) to (100, 0) with an outline ending at x = 40, q goes 50, 25, 37, 43,
    // 40 and stops there, 3 units from low at 37. Without a graphic the plain midpoint is
    // returned.
    while (outline && sk_point_distance(q, low) > kClipResolution) {
        if (outline->Contains(q)) {
            low = q;
            q = Midpoint(q, high);
        } else {
            high = q;
            q = Midpoint(low, q);
        }
    }
    return q;
}

// Zoom times print scale of the document's first view; 1 without a view.
float HeadScale(SK_Component& component)
{
    SK_Document* document = component.GetDocument();
    SK_View* view = document ? document->GetActiveView() : nullptr;
    return view ? view->GetZoom() * view->GetPrintScale() : 1.0f;
}

} // namespace

// ---- SK_ArrowComp ----

SK_ArrowComp::SK_ArrowComp(SK_Graphic* graphic, int startArrow, int endArrow)
    : SK_Component(graphic), m_startArrow(startArrow), m_endArrow(endArrow)
{
}

void SK_ArrowComp::Serialize(CArchive& ar)
{
    // Both branches must keep the same order: version, base record, start arrow, end arrow. The
    // version is read to get past it and selects nothing here.
    if (ar.IsStoring()) {
        ar << kArrowVersion;
        SK_Component::Serialize(ar);
        ar << m_startArrow << m_endArrow;
        return;
    }
    int version = 0;
    ar >> version;
    SK_Component::Serialize(ar);
    CArchiveFields arrows(ar.ReadFixed(2 * sizeof(int)));
    m_startArrow = arrows.Take<int>();
    m_endArrow = arrows.Take<int>();
}

void SK_ArrowComp::Interpret(SK_Action* action)
{
    auto* arrowAct = action ? dynamic_cast<SK_ArrowAct*>(action) : nullptr;
    if (!arrowAct)
        return SK_Component::Interpret(action);
    // The old arrows go into the action before they are overwritten, because Uninterpret restores
    // them from there.
    action->SetData(this, new SK_ArrowData(m_startArrow, m_endArrow));
    m_startArrow = arrowAct->GetStartArrow();
    m_endArrow = arrowAct->GetEndArrow();
    Update();
}

void SK_ArrowComp::Uninterpret(SK_Action* action)
{
    if (!action || !dynamic_cast<SK_ArrowAct*>(action))
        return SK_Component::Uninterpret(action);
    if (auto* data = dynamic_cast<SK_ArrowData*>(action->GetData(this))) {
        m_startArrow = data->GetStart();
        m_endArrow = data->GetEnd();
        Update();
    }
}

POINT SK_ArrowComp::DrawArrowHead(CDC* dc, const POINT& tip, const POINT& other, SK_Component* clip, int draw,
                                  COLORREF* color)
{
    // The tip is worked out even when nothing is drawn, so a caller can pass draw as 0 just to
    // learn the clipped position.
    const POINT placed = clip ? ClipTip(tip, other, clip) : tip;
    if (!draw || !dc)
        return placed;

    const float h = sk_logpixels_x(), v = sk_logpixels_y();
    const float scale = HeadScale(*this);
    // The head is laid out with its tip at the origin, pointing along +x. At 96 pixels per inch
    // the rear corners are (-9, 4) and (-9, -4); a scale of 2 makes them (-18, 8) and (-18, -8).
    const float corners[3][2] = {{0, 0},
                                 {static_cast<float>(Truncate(-0.1f * h)), static_cast<float>(Truncate(0.1f * h / 2))},
                                 {static_cast<float>(Truncate(-0.1f * v)), static_cast<float>(Truncate(-0.1f * v / 2))}};
    // The angle runs from other towards the tip: other at (0, 0) and the tip at (0, 50) give 90
    // degrees.
    const auto degrees = static_cast<float>(std::atan2(static_cast<double>(placed.y) - other.y,
                                                       static_cast<double>(placed.x) - other.x) *
                                            kDegreesPerRadian);
    SK_Transformer turn;
    // The rotation comes first, while the tip is still at the origin; after the translation it
    // would swing the tip away from placed.
    turn.Rotate(degrees);
    turn.Translate(static_cast<float>(placed.x), static_cast<float>(placed.y));
    POINT head[3];
    for (int i = 0; i < 3; ++i) {
        head[i] = POINT{Truncate(corners[i][0] * scale), Truncate(corners[i][1] * scale)};
        turn.TransformPoint(head[i]);
    }

    const COLORREF fill = dc->IsPrinting() || !color ? RGB(0, 0, 0) : *color;
    CBrush brush(fill);
    CBrush* previous = dc->SelectObject(&brush);
    dc->Polygon(head, 3);
    // The brush is local, so the previous one must be back in the device context before it is
    // destroyed.
    dc->SelectObject(previous);
    return placed;
}

// ---- SK_LineComp ----

SK_LineComp::SK_LineComp(const POINT& first, const POINT& second, CPen* pen) : SK_ArrowComp(nullptr, 0, 0)
{
    // The default graphic supplies the starting state, and the pen argument then replaces its pen.
    auto* line = new SK_Line(first, second, SK_Document::GetDefaultGraphic());
    line->SetPen(pen);
    (void)SetGraphic(line);
}

void SK_LineComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLineVersion;
        SK_ArrowComp::Serialize(ar);
        // Storing needs a graphic that is an SK_Line, as the cast is unchecked. The points are
        // written in the line's own coordinates, not mapped as GetEndpoints would give them.
        const auto* line = static_cast<const SK_Line*>(GetGraphic());
        POINT first, second;
        line->GetPoints(first, second);
        sk_write_point(ar, first);
        sk_write_point(ar, second);
        sk_write_graphic_state(*line, false, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { sk_read_arrow_base(ar, *this); }, 0, SK_VersionWord::UnlessSixteenBitOrOldLine);
    POINT ends[2];
    sk_read_record_points(ar, ends, 2);
    // The unique_ptr owns the line while its state is read, so an exception there does not leak
    // it; SetGraphic takes over afterwards.
    auto line = std::make_unique<SK_Line>(ends[0], ends[1]);
    sk_read_graphic_state(*line, false, ar);
    (void)SetGraphic(line.release());
    TakeSnapshot();
}

SK_Component* SK_LineComp::Clone()
{
    auto* copy = new SK_LineComp(GetGraphic() ? GetGraphic()->Clone() : nullptr);
    copy->SetStartArrow(m_startArrow);
    copy->SetEndArrow(m_endArrow);
    return copy;
}

void SK_LineComp::GetEndpoints(POINT& first, POINT& second) const
{
    // The graphic must exist and be an SK_Line. The callers in this class check for null first.
    const auto* line = static_cast<const SK_Line*>(GetGraphic());
    line->GetPoints(first, second);
    SK_Transformer total;
    line->GetTotalTransformation(total);
    total.TransformPoint(first);
    total.TransformPoint(second);
}

void SK_LineComp::Draw(CDC* dc)
{
    SK_Graphic* line = GetGraphic();
    if (!line)
        return;
    line->Draw(dc);
    // The heads are drawn without the line's transformation, so they need the mapped ends. Each
    // head takes the opposite end to find its direction.
    POINT first, second;
    GetEndpoints(first, second);
    if (m_startArrow)
        DrawArrowHead(dc, first, second, nullptr, 1, line->GetFgColor());
    if (m_endArrow)
        DrawArrowHead(dc, second, first, nullptr, 1, line->GetFgColor());
}

void SK_LineComp::Interpret(SK_Action* action)
{
    // A brush has nothing to fill on a line.
    if (action && dynamic_cast<SK_BrushAct*>(action))
        return;
    // A line snaps by its first end, where a drawn line starts, rather than its bounds' corner.
    if (auto* gridAct = dynamic_cast<SK_AlignToGridAct*>(action); gridAct && GetGraphic()) {
        POINT first, second;
        GetEndpoints(first, second);
        gridAct->AlignComponent(this, static_cast<float>(first.x), static_cast<float>(first.y));
        return;
    }
    SK_ArrowComp::Interpret(action);
}

void SK_LineComp::CreateHandles(SK_View* view)
{
    if (!view || !GetGraphic())
        return;
    POINT ends[2];
    GetEndpoints(ends[0], ends[1]);
    CreatePointHandles(view, ends, 2);
}

// ---- Tools ----

namespace {

constexpr unsigned kLineConstraint = SK_DragManip::kAxisOnly | SK_DragManip::kConstrainToView;
constexpr unsigned kToViewOnly = SK_DragManip::kConstrainToView;

} // namespace

SK_Manipulator* SK_LineComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    const SK_ToolKind kind = sk_tool_kind(tool);
    // Only the component tool, which draws a new line from the press, can do without a graphic;
    // the other tools start from the present ends.
    if (!view || kind == SK_ToolKind::kOther || (kind != SK_ToolKind::kComponent && !GetGraphic()))
        return SK_ArrowComp::CreateManipulator(view, event, transformer, tool);
    // The event's point is changed in place, so press must be taken after this call.
    view->ConstrainPoint(event.point);
    const CPoint press = event.point;
    if (kind == SK_ToolKind::kComponent)
        return new SK_DragManip(view, new SK_RubberLine(nullptr, nullptr, press, press), transformer, tool, kLineConstraint, 1);

    POINT ends[2];
    GetEndpoints(ends[0], ends[1]);
    // The press is in view coordinates, so the ends are zoomed to match before distances are
    // compared.
    view->ZoomPoints(ends, 2);
    const CPoint e0(ends[0]), e1(ends[1]);
    const CPoint centre((e0.x + e1.x) / 2, (e0.y + e1.y) / 2);
    switch (kind) {
    case SK_ToolKind::kMove:
        return new SK_DragManip(view, new SK_SlidingLine(nullptr, nullptr, e0, e1, press), transformer, tool, kLineConstraint, 1);
    case SK_ToolKind::kScale:
        return new SK_DragManip(view, new SK_ScalingLine(nullptr, nullptr, e0, e1, centre), transformer, tool, kToViewOnly, 1);
    case SK_ToolKind::kRotate:
        return new SK_DragManip(view, new SK_RotatingLine(nullptr, nullptr, e0, e1, centre, press), transformer, tool,
                                kToViewOnly, 1);
    default: {
        // The end nearer the press is grabbed and the other stays fixed; a tie grabs the second.
        // With ends at x = 0 and x = 100 and a press at 10, the distances are 90 > 10, so the
        // first end moves.
        m_grabbedFirst = sk_point_distance(e1, press) > sk_point_distance(e0, press) ? 1 : 0;
        const CPoint fixed = m_grabbedFirst ? e1 : e0;
        return new SK_DragManip(view, new SK_RubberLine(nullptr, nullptr, fixed, press), transformer, tool, kLineConstraint, 1);
    }
    }
}

SK_Action* SK_LineComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = sk_as_drag(manipulator);
    const SK_ToolKind kind = sk_tool_kind(drag ? drag->GetTool() : nullptr);
    if (!drag || kind == SK_ToolKind::kOther)
        return SK_ArrowComp::InterpretManipulator(manipulator);
    SK_View* view = drag->GetView();
    SK_Rubberband* band = drag->GetRubberband();
    auto* line = dynamic_cast<SK_RubberLine*>(band);
    if (!line)
        return nullptr;
    CPoint p0, p1;
    line->GetCurrent(p0, p1);
    switch (kind) {
    case SK_ToolKind::kComponent: {
        // A press released where it began leaves both points equal and makes no line.
        if (p0 == p1 || !GetGraphic())
            return nullptr;
        auto* graphic = new SK_Line(p0, p1, GetGraphic());
        sk_take_document_pen_and_colors(graphic, view);
        sk_set_inverted_transformer(graphic, drag);
        auto* made = new SK_LineComp(graphic);
        if (SK_Document* document = view ? view->GetDocument() : nullptr) {
            made->SetStartArrow(document->GetStartArrow());
            made->SetEndArrow(document->GetEndArrow());
        }
        return sk_paste_new(view, made);
    }
    case SK_ToolKind::kMove: {
        CPoint start0, start1;
        line->GetOriginal(start0, start1);
        float x0, y0, x1, y1;
        // Both positions are converted before subtracting, so the offset is in document units. The
        // first end stands for the whole line.
        sk_view_to_document(drag, start0, x0, y0);
        sk_view_to_document(drag, p0, x1, y1);
        return new SK_MoveAct(view, x1 - x0, y1 - y0);
    }
    case SK_ToolKind::kScale: {
        // The cast relies on CreateManipulator having made an SK_ScalingLine for this tool. A
        // factor that is zero, infinite or not a number yields no action.
        const float f = static_cast<SK_ScalingLine*>(line)->GetScaling();
        return f != 0.0f && std::isfinite(f) ? new SK_ScaleAct(view, f, f, 4) : nullptr;
    }
    case SK_ToolKind::kRotate: {
        auto* rotating = static_cast<SK_RotatingLine*>(line);
        // Only the turn made during the drag counts: from 30 to 75 rotates by 45.
        return new SK_RotateAct(view, rotating->GetCurrentAngle() - rotating->GetOriginalAngle());
    }
    default: {
        // The moving end replaces the grabbed one; the fixed end stays.
        const CPoint first = m_grabbedFirst ? p1 : p0;
        // The band was built with the fixed end as p0 and the moving one as p1. With ends (0, 0)
        // and (100, 0), dragging the first to (20, 30) gives first (20, 30) and second (100, 0).
        // Keeping the order keeps each arrow at its own end.
        const CPoint second = m_grabbedFirst ? p0 : p1;
        auto* graphic = new SK_Line(first, second, GetGraphic());
        sk_set_inverted_transformer(graphic, drag);
        auto* made = new SK_LineComp(graphic);
        made->SetStartArrow(m_startArrow);
        made->SetEndArrow(m_endArrow);
        return new SK_ReplaceAct(view, made);
    }
    }
}
