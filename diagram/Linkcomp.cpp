/*
 * Keeps a poly-line and two end pins together as one component. The graphic is a composite whose
 * first child is the line, followed by the start pin's graphic and the end pin's graphic; code
 * that builds or edits it must keep that order. The pins hold the connections, and the line's
 * outer vertices are refitted to them on update, while drawing works on a temporary copy. Tools go
 * through a pair of calls: one turns a press into a manipulator with a rubber band in view
 * coordinates, the other reads the finished band back in document coordinates, leaving state in
 * the members between the two during a reshape.
 */
#include "diagram/Linkcomp.h"

#include "diagram/CNCTREAD.h"
#include "diagram/COMPKIND.h"
#include "diagram/COMPOSITE.h"
#include "diagram/CONNACT.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRCOMP.h"
#include "diagram/GRMATRIX.h"
#include "diagram/GRUTILS.h"
#include "diagram/Grverts.h"
#include "diagram/Manips.h"
#include "diagram/Pincomp.h"
#include "diagram/RUBLINE.h"
#include "diagram/READCTX.h"
#include "diagram/RUBLINK.h"
#include "diagram/RUBPIN.h"
#include "diagram/RUBVERTS.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/Vertcomp.h"

#include "platform/carchive.h"

#include <cmath>

IMPLEMENT_SERIAL(SK_LinkComp, SK_ArrowComp, 0)

namespace {

// The version written. The reader tells layouts apart by this number, so a change to the order or
// number of fields in WriteRecord needs a new value and a matching branch in ReadRecord.
constexpr int kLinkVersion = 3;
// Half the side of the square searched around a press, in view units: a press at (100, 50) probes
// from (94, 44) to (106, 56) before the rectangle is converted to document coordinates.
constexpr int kProbeHalf = 6;
constexpr int kHandleSize = 6;
constexpr unsigned kVertexConstraint = SK_DragManip::kAxisOnly | SK_DragManip::kConstrainToView;

// These actions are passed to the pins instead of the arrow component, so that the pins take part
// in the removal and in its undo.
bool IsLinkRemoval(const SK_Action* action)
{
    return dynamic_cast<const SK_DeleteAct*>(action) || dynamic_cast<const SK_CutAct*>(action);
}

// These actions are swallowed by Interpret and Uninterpret alike. The two must use the same test,
// or an undo would reverse something that was never applied.
bool IsGeometry(const SK_Action* action)
{
    return dynamic_cast<const SK_MoveAct*>(action) || dynamic_cast<const SK_ScaleAct*>(action) ||
           dynamic_cast<const SK_RotateAct*>(action);
}

// The cast drops the fraction towards zero, so 10.9 gives 10 and -10.9 gives -10. GetEndPoints
// rounds instead, and its result can therefore differ by one from the line's end vertices.
POINT Truncated(float x, float y) { return POINT{static_cast<LONG>(x), static_cast<LONG>(y)}; }

POINT TruncatedCentre(SK_Connector* connector)
{
    float x, y;
    connector->GetCenter(x, y);
    return Truncated(x, y);
}

SK_Connector* FirstPeer(const SK_PinComp* pin)
{
    // A missing pin, a missing connection list and an empty one all come out as null, which
    // callers take to mean an unjoined end.
    SK_CompList* peers = pin ? pin->GetConnections() : nullptr;
    return peers && !peers->IsEmpty() ? static_cast<SK_Connector*>(peers->GetHeadComponent()) : nullptr;
}

// The nearest symbol above the connector that itself has a parent.
SK_Component* SymbolAbove(SK_Connector* target)
{
    // The search starts at the parent, so the connector itself is never the answer. A symbol at
    // the very top of the tree has no parent and is passed over, which ends the walk with null.
    for (SK_Component* c = target ? target->GetParent() : nullptr; c; c = c->GetParent())
        if (sk_is_kind_of(c, kSymbolCompClass) && c->GetParent())
            return c;
    return nullptr;
}

// The line's points mapped to document coordinates by its total transformation.
std::vector<POINT> DocumentPoints(const SK_Graphic* line)
{
    const auto* vertices = dynamic_cast<const SK_Vertices*>(line);
    // A graphic that is null or has no vertices gives an empty vector; callers test for that
    // before touching front() or back().
    if (!vertices)
        return {};
    std::vector<POINT> points(vertices->Points().begin(), vertices->Points().end());
    SK_Transformer total;
    vertices->GetTotalTransformation(total);
    total.TransformPoints(points.data(), static_cast<int>(points.size()));
    return points;
}

// A new line through points given in document coordinates, in the old line's coordinates and
// with its state, so that it draws exactly where the points are.
SK_MultiLine* LineThrough(std::vector<POINT> points, const SK_Graphic* oldLine, SK_Graphic* parent)
{
    // This first line exists only to find the transformation. It carries the old line's state and
    // is given the parent for a moment, so its total is the one the final line will have there.
    // The points are then taken back through the inverse: if the total shifts x by 10, a document
    // x of 30 is stored as 20 and appears at 30 again.
    auto* line = new SK_MultiLine(points.data(), static_cast<int>(points.size()), oldLine);
    line->SetParent(parent);
    SK_Transformer total;
    line->GetTotalTransformation(total);
    // The parent was borrowed for the calculation and never had this line among its children, so
    // the link is cut before the line is deleted.
    line->SetParent(nullptr);
    total.InvTransformPoints(points.data(), static_cast<int>(points.size()));
    // The result has no parent yet. The caller owns it and either adds it to a composite or sets
    // the parent itself.
    auto* placed = new SK_MultiLine(points.data(), static_cast<int>(points.size()), oldLine);
    delete line;
    return placed;
}

SK_PinComp* NewEndPin(const POINT& p)
{
    return new SK_PinComp(static_cast<float>(p.x), static_cast<float>(p.y), SK_Document::GetNullPen());
}

} // namespace

// ---------------------------------------------------------------- construction

SK_LinkComp::SK_LinkComp() : SK_ArrowComp(nullptr, 0, 1) {}

SK_LinkComp::SK_LinkComp(const POINT* points, int count, const SK_Graphic* state) : SK_ArrowComp(nullptr, 0, 1)
{
    SetUp(points, count, state);
}

SK_LinkComp::SK_LinkComp(SK_MultiLineComp* line) : SK_ArrowComp(nullptr, 0, 1)
{
    // A null line gives no points, and SetUp then returns at once, leaving a link without pins or
    // graphic, like the default constructor's.
    const std::vector<POINT> points = line ? line->GetVertices() : std::vector<POINT>{};
    SetUp(points.data(), static_cast<int>(points.size()), nullptr);
}

SK_LinkComp::~SK_LinkComp()
{
    // The pins' graphics belong to the pins, not to the link graphic.
    auto* graphic = dynamic_cast<SK_CompGraphic*>(GetGraphic());
    // Fetched once, ahead of the loop, and handed to each pin just before it is destroyed, so that
    // the pin has the link's document while it goes.
    SK_Document* document = GetDocument();
    for (std::unique_ptr<SK_PinComp>* pin : {&m_startPin, &m_endPin}) {
        if (!*pin)
            continue;
        // The composite must let go of a pin's graphic before the pin is freed; otherwise it would
        // still list a graphic that its owner has already destroyed.
        if (graphic && (*pin)->GetGraphic() && graphic->Find((*pin)->GetGraphic()))
            graphic->Remove((*pin)->GetGraphic());
        (*pin)->SetDocument(document);
        pin->reset();
    }
}

void SK_LinkComp::SetUp(const POINT* points, int count, const SK_Graphic* state)
{
    if (!points || count <= 0)
        return;
    // With a single point both pins are placed on it, since the first and last index are then the
    // same.
    m_startPin.reset(NewEndPin(points[0]));
    m_endPin.reset(NewEndPin(points[count - 1]));
    auto* graphic = new SK_LinkGraphic(state);
    // Must be appended first: GetLineGraphic finds the line by its place at the head, not by its
    // type.
    graphic->Append(new SK_MultiLine(points, count));
    graphic->Append(m_startPin->GetGraphic());
    graphic->Append(m_endPin->GetGraphic());
    (void)SetGraphic(graphic);
}

SK_Component* SK_LinkComp::Clone()
{
    auto* copy = new SK_LinkComp;
    copy->SetStartArrow(m_startArrow);
    copy->SetEndArrow(m_endArrow);
    // An incomplete link is copied as its two arrow flags alone, giving a copy without pins or
    // graphic.
    if (!m_startPin || !m_endPin || !GetGraphic())
        return copy;
    copy->m_startPin.reset(static_cast<SK_PinComp*>(m_startPin->Clone()));
    copy->m_endPin.reset(static_cast<SK_PinComp*>(m_endPin->Clone()));
    auto* graphic = new SK_LinkGraphic(GetGraphic());
    if (SK_Graphic* line = GetLineGraphic())
        graphic->Append(line->Clone());
    // The copy's composite takes the graphics of the cloned pins, not clones of the old
    // composite's children. Each pin and the composite thus share one graphic, as in SetUp.
    graphic->Append(copy->m_startPin->GetGraphic());
    graphic->Append(copy->m_endPin->GetGraphic());
    (void)copy->SetGraphic(graphic);
    return copy;
}

// ---------------------------------------------------------------- queries

void SK_LinkComp::GetPins(SK_PinComp*& start, SK_PinComp*& end) const
{
    start = m_startPin.get();
    end = m_endPin.get();
}

SK_Connector* SK_LinkComp::GetStartTarget() const { return FirstPeer(m_startPin.get()); }
SK_Connector* SK_LinkComp::GetEndTarget() const { return FirstPeer(m_endPin.get()); }
SK_Component* SK_LinkComp::GetStartSymbol() const { return SymbolAbove(GetStartTarget()); }
SK_Component* SK_LinkComp::GetEndSymbol() const { return SymbolAbove(GetEndTarget()); }

SK_Graphic* SK_LinkComp::GetLineGraphic() const
{
    // Answers the head child whatever its type, so ReplaceLine has to put a new line back at the
    // head. Null comes back when there is no composite or it is empty.
    auto* graphic = dynamic_cast<SK_CompGraphic*>(GetGraphic());
    return graphic && !graphic->IsEmpty() ? graphic->First() : nullptr;
}

std::vector<POINT> SK_LinkComp::GetVertices() const { return DocumentPoints(GetLineGraphic()); }

void SK_LinkComp::GetEndPoints(POINT& start, POINT& end) const
{
    // An end without a pin is reported as (0, 0), which can't be told from a pin that really lies
    // at the origin.
    start = m_startPin ? m_startPin->GetRoundedCenter() : POINT{0, 0};
    end = m_endPin ? m_endPin->GetRoundedCenter() : POINT{0, 0};
}

void SK_LinkComp::SetRelinkData(SK_Connector* startTarget, SK_Connector* endTarget, SK_Component* startOwner,
                                SK_Component* endOwner)
{
    // The pointers are only remembered; the destructor frees none of them.
    m_startTarget = startTarget;
    m_endTarget = endTarget;
    m_startOwner = startOwner;
    m_endOwner = endOwner;
    // Only the targets count here: owners given without a target leave the flag at 0.
    m_connected = startTarget || endTarget ? 1 : 0;
}

void SK_LinkComp::GetRelinkData(SK_Connector*& startTarget, SK_Connector*& endTarget, SK_Component*& startOwner,
                                SK_Component*& endOwner) const
{
    startTarget = m_startTarget;
    endTarget = m_endTarget;
    startOwner = m_startOwner;
    endOwner = m_endOwner;
}

void SK_LinkComp::SetMobility(int value)
{
    if (m_startPin)
        m_startPin->SetMobility(value);
    if (m_endPin)
        m_endPin->SetMobility(value);
}

// ---------------------------------------------------------------- following the pins

void SK_LinkComp::ReplaceLine(const std::vector<POINT>& points)
{
    auto* graphic = dynamic_cast<SK_CompGraphic*>(GetGraphic());
    SK_Graphic* old = GetLineGraphic();
    if (!graphic || !old || points.empty())
        return;
    // Built before the old line is removed, because it copies the old line's state and needs the
    // composite as its parent to work out the coordinates.
    SK_MultiLine* line = LineThrough(points, old, graphic);
    graphic->Remove(old);
    delete old;
    // Back at the head, where GetLineGraphic looks; appended instead, it would leave the start
    // pin's graphic to be taken for the line.
    graphic->Prepend(line);
}

void SK_LinkComp::Update()
{
    // The arrow component's update runs once before the vertices are read and once more at the
    // end, when the composite holds the replaced line.
    SK_ArrowComp::Update();
    std::vector<POINT> points = GetVertices();
    if (points.empty() || !m_startPin || !m_endPin)
        return;
    // Only the two outer vertices change. A line (0,0), (50,20), (100,0) whose end pin has its
    // centre at (120, 10.7) becomes (0,0), (50,20), (120,10) if the start pin is still at the
    // origin. On a one-vertex line both assignments hit the same element and the end pin wins.
    points.front() = TruncatedCentre(m_startPin.get());
    points.back() = TruncatedCentre(m_endPin.get());
    ReplaceLine(points);
    SK_ArrowComp::Update();
}

// ---------------------------------------------------------------- drawing

POINT SK_LinkComp::FittedEnd(CDC* dc, SK_PinComp* pin, SK_Component* symbol, const POINT& vertex,
                             const POINT* neighbour, int head)
{
    POINT tip = vertex;
    SK_Component* clip = nullptr;
    if (SK_Connector* target = FirstPeer(pin)) {
        // A joined end uses the centre of the connector it is joined to, not the stored vertex, so
        // it is drawn in the right place even before Update has refitted the line.
        tip = TruncatedCentre(target);
        // The connector's flag decides whether the symbol's outline cuts the line short. Without
        // the flag the clip is null and the line runs to the connector's centre.
        clip = target->GetFlag() ? symbol : nullptr;
    }
    SK_Graphic* graphic = GetGraphic();
    // Called even when head is 0, because the returned tip, moved to the outline where a clip
    // applies, is where the line has to stop.
    return DrawArrowHead(dc, tip, neighbour ? *neighbour : tip, clip, head, graphic ? graphic->GetFgColor() : nullptr);
}

void SK_LinkComp::Draw(CDC* dc)
{
    auto* graphic = dynamic_cast<SK_CompGraphic*>(GetGraphic());
    SK_Graphic* line = GetLineGraphic();
    std::vector<POINT> points = GetVertices();
    if (!graphic || !line || points.empty() || !m_startPin || !m_endPin)
        return;
    const std::size_t n = points.size();
    // Each end is aimed at its neighbouring vertex as the line now stands: on a straight link
    // the end's neighbour is the start just fitted.
    const POINT* second = n >= 2 ? &points[1] : nullptr;
    points.front() = FittedEnd(dc, m_startPin.get(), GetStartSymbol(), points.front(), second, m_startArrow);
    const POINT* beforeLast = n >= 2 ? &points[n - 2] : nullptr;
    points.back() = FittedEnd(dc, m_endPin.get(), GetEndSymbol(), points.back(), beforeLast, m_endArrow);

    // The fitted line is drawn in the place of the stored one, which stays as it is.
    const std::unique_ptr<SK_MultiLine> fitted(LineThrough(points, line, graphic));
    // The temporary line needs the composite as parent to be drawn under the same transformation
    // its points were computed for. It is never added as a child, and is detached again before the
    // smart pointer frees it.
    fitted->SetParent(graphic);
    fitted->Draw(dc);
    fitted->SetParent(nullptr);
    for (POSITION pos = graphic->GetHeadPosition(); pos;) {
        SK_Graphic* child = graphic->GetNext(pos);
        // The stored line is skipped because the fitted one has taken its place; the other
        // children are drawn after it and so lie on top.
        if (child != line)
            child->Draw(dc);
    }
}

void SK_LinkComp::CreateHandles(SK_View* view)
{
    const std::vector<POINT> points = GetVertices();
    CreatePointHandles(view, points.data(), static_cast<int>(points.size()));
}

// ---------------------------------------------------------------- actions

void SK_LinkComp::Interpret(SK_Action* action)
{
    // Returns without calling the arrow component, which therefore never sees a cut or delete. A
    // null action skips both tests and goes straight to it.
    if (action && IsLinkRemoval(action)) {
        if (m_startPin)
            m_startPin->Interpret(action);
        if (m_endPin)
            m_endPin->Interpret(action);
        return;
    }
    if (action && IsGeometry(action))
        return;
    SK_ArrowComp::Interpret(action);
}

void SK_LinkComp::Uninterpret(SK_Action* action)
{
    // The pins are visited in the opposite order to Interpret, so the last one changed is the
    // first one restored.
    if (action && IsLinkRemoval(action)) {
        if (m_endPin)
            m_endPin->Uninterpret(action);
        if (m_startPin)
            m_startPin->Uninterpret(action);
        return;
    }
    if (action && IsGeometry(action))
        return;
    SK_ArrowComp::Uninterpret(action);
}

// ---------------------------------------------------------------- archive

void SK_LinkComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteRecord(ar);
    else
        ReadRecord(ar);
}

void SK_LinkComp::WriteRecord(CArchive& ar)
{
    ar << kLinkVersion;
    SK_ArrowComp::Serialize(ar);
    // Relink data naming components outside the drawing being written is left out.
    SK_Component* root = GetRoot();
    // Membership is judged by comparing roots. A component under another root, or a null one, is
    // written as null, so that the archive doesn't pull in objects from elsewhere.
    auto inDrawing = [root](SK_Component* c) { return c && c->GetRoot() == root ? c : nullptr; };
    SK_Component* startTarget = inDrawing(m_startTarget);
    SK_Component* endTarget = inDrawing(m_endTarget);
    ar.WriteObject(startTarget);
    ar.WriteObject(endTarget);
    ar.WriteObject(inDrawing(m_startOwner));
    ar.WriteObject(inDrawing(m_endOwner));
    // Worked out from the filtered targets rather than copied from m_connected: a link whose two
    // targets both lie outside the drawing is written with 0 even if the member is 1.
    ar << (startTarget || endTarget ? 1 : 0);
    const auto* line = dynamic_cast<const SK_Vertices*>(GetLineGraphic());
    if (line)
        WritePoints(line->Points().data(), line->GetCount(), ar);
    else
        WritePoints(nullptr, 0, ar);
    // A line that is missing still gets a state record, taken from this default graphic, which
    // keeps the fields that follow at their expected places.
    const SK_FullGraphic none;
    sk_write_graphic_state(line ? *static_cast<const SK_Graphic*>(line) : none, false, ar);
    ar.WriteObject(m_startPin.get());
    ar.WriteObject(m_endPin.get());
    sk_write_graphic_state(*GetGraphic(), false, ar);
}

void SK_LinkComp::ReadRecord(CArchive& ar)
{
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    // Two layouts exist. When the derived part comes first, the whole arrow record follows the
    // version number; otherwise the plain component record precedes the version and no arrow
    // record is read.
    const bool derivedFirst = context.DerivedFirst();
    if (!derivedFirst)
        SK_Component::Serialize(ar);
    // A sixteen-bit file has neither version number nor relink data, so reading goes straight on
    // to the points and the heads keep the constructor's values.
    if (!context.IsSixteenBitFile()) {
        int version = 0;
        ar >> version;
        if (version == 4)
            ar >> m_startArrow >> m_endArrow;
        if (derivedFirst)
            SK_ArrowComp::Serialize(ar);
        // Versions 2 and 3 carry the relink data; 1 and 4 go directly to the points. Reading these
        // fields for the wrong version would shift everything after them.
        if (version != 1 && version != 4) {
            m_startTarget = static_cast<SK_Connector*>(ar.ReadReference(RUNTIME_CLASS(SK_Connector)));
            m_endTarget = static_cast<SK_Connector*>(ar.ReadReference(RUNTIME_CLASS(SK_Connector)));
            m_startOwner = static_cast<SK_Component*>(ar.ReadReference(RUNTIME_CLASS(SK_Component)));
            m_endOwner = static_cast<SK_Component*>(ar.ReadReference(RUNTIME_CLASS(SK_Component)));
            ar >> m_connected;
            if (m_startTarget || m_endTarget || m_startOwner || m_endOwner)
                SK_ReadConnectionNotes::Note();
        }
        // Comes after the arrow record on purpose: whatever flags were read there, a version 2
        // link ends up without heads.
        if (version == 2)
            m_startArrow = m_endArrow = 0;
    }
    POINT* read = nullptr;
    int count = 0;
    ReadPoints(ar, read, count);
    // Takes over the array from ReadPoints, so it is freed on the throws below as well as on a
    // normal return.
    const std::unique_ptr<POINT[]> points(read);
    if (count <= 0)
        throw CArchiveException(CArchiveException::genericException, ar.m_strFileName);
    auto line = std::make_unique<SK_MultiLine>(points.get(), count);
    sk_read_graphic_state(*line, false, ar);
    m_startPin.reset(static_cast<SK_PinComp*>(ar.ReadOwnedObject(RUNTIME_CLASS(SK_PinComp))));
    m_endPin.reset(static_cast<SK_PinComp*>(ar.ReadOwnedObject(RUNTIME_CLASS(SK_PinComp))));
    // Both pins and their graphics are required, since the composite takes the graphics in below.
    // Until then the line is held by a smart pointer and the pins by members, so nothing read so
    // far leaks on the throw.
    if (!m_startPin || !m_endPin || !m_startPin->GetGraphic() || !m_endPin->GetGraphic())
        throw CArchiveException(CArchiveException::genericException, ar.m_strFileName);
    auto graphic = std::make_unique<SK_LinkGraphic>();
    sk_read_graphic_state(*graphic, false, ar);
    // The same order as in SetUp: line, start pin, end pin.
    graphic->Append(line.release());
    graphic->Append(m_startPin->GetGraphic());
    graphic->Append(m_endPin->GetGraphic());
    (void)SetGraphic(graphic.release());
    TakeSnapshot();
}

// ---------------------------------------------------------------- tools

SK_Manipulator* SK_LinkComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer,
                                               SK_Tool* tool)
{
    switch (sk_tool_kind(tool)) {
    case SK_ToolKind::kComponent:
        return CreateLinkManipulator(view, event, transformer, tool);
    case SK_ToolKind::kMove: {
        std::vector<POINT> points = GetVertices();
        if (!view || points.empty())
            return nullptr;
        // The band works in view coordinates like the event's point, so the document vertices are
        // converted first.
        view->ZoomPoints(points.data(), static_cast<int>(points.size()));
        auto* band = new SK_SlidingLineList(nullptr, nullptr, points.data(), static_cast<int>(points.size()), event.point);
        return new SK_DragManip(view, band, transformer, tool, SK_DragManip::kConstrainToView, 1);
    }
    case SK_ToolKind::kReshape:
        return StartReshape(view, event, transformer, tool);
    default:
        return nullptr;
    }
}

SK_Action* SK_LinkComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    switch (sk_tool_kind(manipulator ? manipulator->GetTool() : nullptr)) {
    case SK_ToolKind::kComponent:
        return MakeConnectLinkAct(manipulator);
    case SK_ToolKind::kMove:
        return FinishMove(manipulator);
    case SK_ToolKind::kReshape:
        return FinishReshape(manipulator);
    default:
        return nullptr;
    }
}

SK_Manipulator* SK_LinkComp::CreateLinkManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer,
                                                   SK_Tool* tool)
{
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    if (!root)
        return nullptr;
    // The probe is built around the press in view units and then converted, so the reach on the
    // screen stays the same at each zoom.
    CRect probe(event.point.x - kProbeHalf, event.point.y - kProbeHalf, event.point.x + kProbeHalf,
                event.point.y + kProbeHalf);
    view->UnzoomRect(probe);
    if (SK_Selection* selection = view->GetSelection())
        selection->Clear();
    SK_Component* startSymbol = nullptr;
    if (SK_Connector* connector = root->FindConnector(probe)) {
        // The event belongs to the caller, so the press itself is moved onto the connector, and
        // the band starts there.
        event.point = sk_connector_view_point(view, connector);
    } else {
        const std::unique_ptr<SK_Selection> hits(root->TopmostIntersecting(probe));
        SK_Component* hit = hits && !hits->IsEmpty() ? hits->GetHeadComponent() : nullptr;
        if (hit && sk_is_kind_of(hit, kSymbolCompClass)) {
            // The symbol is remembered even if it offers no connector at the press; only the
            // snapping of the point depends on finding one.
            startSymbol = hit;
            // A copy is converted, because GetConnectorAt is asked in document coordinates while
            // event.point has to stay in view coordinates for the band.
            POINT at = event.point;
            view->UnzoomPoints(&at, 1);
            if (SK_Connector* own = static_cast<SK_Composite*>(hit)->GetConnectorAt(at, 1))
                event.point = sk_connector_view_point(view, own);
        }
    }
    const int radius = sk_pin_marker_radius(transformer);
    // The link starts as one point with both end markers on it; the second marker is the one made
    // to slide.
    const POINT start = event.point;
    auto* band = new SK_RubberLink(nullptr, nullptr, &start, 1, 0, new SK_FixedPin(nullptr, nullptr, start, radius),
                                   new SK_SlidingPin(nullptr, nullptr, start, radius, start));
    return new SK_LinkManip(view, band, transformer, tool, startSymbol);
}

SK_Action* SK_LinkComp::MakeConnectLinkAct(SK_Manipulator* manipulator)
{
    auto* links = manipulator && manipulator->IsA(SK_Manipulator::kLinkManip) ? static_cast<SK_LinkManip*>(manipulator)
                                                                               : nullptr;
    auto* band = links ? dynamic_cast<SK_GrowingVertices*>(links->GetRubberband()) : nullptr;
    SK_View* view = links ? links->GetView() : nullptr;
    SK_Document* document = view ? view->GetDocument() : nullptr;
    if (!band || !document)
        return nullptr;
    int index = 0;
    const std::vector<CPoint> drawn = band->GetCurrent(index);
    // Too few vertices means no link: null is returned before anything has been allocated.
    if (!sk_enough_vertices(drawn))
        return nullptr;
    // The new link takes the default graphic's state, but with the document's current pen; the
    // heads likewise come from the document's settings.
    SK_FullGraphic state(SK_Document::GetDefaultGraphic());
    state.SetPen(document->GetPen());
    std::vector<POINT> points(drawn.begin(), drawn.end());
    view->UnzoomPoints(points.data(), static_cast<int>(points.size()));
    auto* link = new SK_LinkComp(points.data(), static_cast<int>(points.size()), &state);
    link->SetStartArrow(document->GetStartArrow());
    link->SetEndArrow(document->GetEndArrow());

    auto* action = new SK_ConnectLinkAct(view);
    // The paste is added ahead of the connects, so that, taken from head to tail, the link is in
    // the drawing before its pins are joined.
    action->AddTail(new SK_PasteAct(view, new SK_CompList(link)));
    // An end without a symbol gets no connect action here. The connector is looked up at the
    // link's own end point, which by now is in document coordinates.
    if (auto* symbol = static_cast<SK_Composite*>(links->GetStartSymbol()))
        action->AddTail(new SK_ConnectAct(view, link->m_startPin.get(), symbol->GetConnectorAt(points.front(), 1)));
    if (auto* symbol = static_cast<SK_Composite*>(links->GetEndSymbol()))
        action->AddTail(new SK_ConnectAct(view, link->m_endPin.get(), symbol->GetConnectorAt(points.back(), 1)));
    return action;
}

SK_Action* SK_LinkComp::FinishMove(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = sk_as_drag(manipulator);
    auto* band = drag ? dynamic_cast<SK_SlidingPointList*>(drag->GetRubberband()) : nullptr;
    if (!band)
        return nullptr;
    const std::vector<CPoint> before = band->GetOriginal(), after = band->GetCurrent();
    if (before.empty() || after.empty())
        return nullptr;
    // The first point before and after the drag is enough to give the offset. Each is converted
    // before subtracting, so the result is in document units: in a view at double size, a drag of
    // 30 across becomes a move of 15.
    float x0, y0, x1, y1;
    sk_view_to_document(drag, before.front(), x0, y0);
    sk_view_to_document(drag, after.front(), x1, y1);
    return new SK_MoveAct(drag->GetView(), x1 - x0, y1 - y0);
}

SK_Manipulator* SK_LinkComp::StartReshape(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    // Cleared on each press; otherwise an earlier Ctrl reshape would make FinishReshape replace
    // the whole line with a three-point band.
    m_vertexEditMode = 0;
    if (!view)
        return nullptr;
    // With Ctrl held the press is used exactly as it came; without it the view may adjust the
    // point, and the caller's event changes too.
    if (!event.ctrl)
        view->ConstrainPoint(event.point);
    const CPoint press = event.point;
    std::vector<POINT> vertices = GetVertices();
    const int n = static_cast<int>(vertices.size());
    if (n < 2)
        return nullptr;
    view->ZoomPoints(vertices.data(), n);
    m_grabbedVertex = NearestPoint(vertices.data(), n, press);
    SK_GrowingMultiLine* band = nullptr;
    if (event.ctrl) {
        m_vertexEditMode = 1;
        band = sk_vertex_edit_band(vertices.data(), n, m_grabbedVertex, press, kHandleSize);
    } else if (m_grabbedVertex == 0 || m_grabbedVertex == n - 1) {
        return nullptr;   // the ends belong to the connectors
    } else {
        // The band gets only the grabbed bend and its two neighbours, so the bend is at index 1.
        // With five vertices and number 3 grabbed, it holds 2, 3 and 4. The test above rules out
        // the ends, so both neighbours exist.
        band = new SK_GrowingMultiLine(nullptr, nullptr, vertices.data() + m_grabbedVertex - 1, 3, 1, kHandleSize);
        m_grabbedPosition = 1;
    }
    return new SK_VertexManip(view, band, transformer, tool, kVertexConstraint);
}

SK_Action* SK_LinkComp::FinishReshape(SK_Manipulator* manipulator)
{
    // Answers null on success as well as on failure, because the change is made here directly; a
    // caller can't tell the two apart by the result.
    SK_DragManip* drag = sk_as_drag(manipulator);
    auto* band = drag ? dynamic_cast<SK_GrowingVertices*>(drag->GetRubberband()) : nullptr;
    SK_View* view = drag ? drag->GetView() : nullptr;
    if (!band || !view)
        return nullptr;
    int index = 0;
    std::vector<CPoint> drawn = band->GetCurrent(index);
    std::vector<POINT> moved(drawn.begin(), drawn.end());
    view->UnzoomPoints(moved.data(), static_cast<int>(moved.size()));
    std::vector<POINT> points = GetVertices();
    // After a Ctrl edit the band holds the complete line and replaces it, since the number of
    // vertices may have changed. Otherwise one vertex is copied: for the bend 3 above, points[3]
    // takes moved[1], and the neighbours keep their stored, unconverted values.
    if (m_vertexEditMode)
        points = moved;
    else if (m_grabbedVertex < static_cast<int>(points.size()) && m_grabbedPosition < static_cast<int>(moved.size()))
        points[static_cast<std::size_t>(m_grabbedVertex)] = moved[static_cast<std::size_t>(m_grabbedPosition)];
    if (points.empty())
        return nullptr;
    // Update must follow the replacement: it puts the outer vertices back on the pins, whatever
    // the band made of them.
    ReplaceLine(points);
    Update();
    // The reshape stays out of the history, but the drawing has changed.
    if (SK_Document* document = GetDocument()) {
        document->UpdateAll();
        document->SetModifiedFlag(TRUE);
    }
    return nullptr;
}
