/*
 * Turns mouse events into rubber band positions for plain drags, vertex by vertex drawing, links
 * and connections. A grasp fixes the origin, tracks the press and takes the capture; each
 * following event has its point constrained in place before the band tracks it, and a result of 0
 * ends the gesture. Effect then erases the band and releases the mouse. Constrain is virtual, so
 * the shared grasp code also snaps link points to connectors. After the gesture the manipulator
 * still holds the symbols or the connector that the last point found.
 */
#include "diagram/Manips.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/COMPKIND.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRMATRIX.h"
#include "diagram/RUBBAND.h"
#include "diagram/RUBLINK.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include <cstdlib>
#include <memory>

SK_DragManip::SK_DragManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool,
                           unsigned constraint, int capture)
    : m_tool(tool), m_transformer(transformer), m_constraint(constraint), m_view(view), m_band(band),
      m_originFixed(0), m_capture(capture)
{
    if (m_band && m_view)
        m_view->InitRubberband(m_band.get());
}

SK_DragManip::SK_DragManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool,
                           unsigned constraint, CPoint origin, int capture)
    : SK_DragManip(view, band, transformer, tool, constraint, capture)
{
    m_origin = origin;
    m_originFixed = 1;
}

// Defined here because the owned band and transformer are only forward declared in the header, and
// deleting them needs their full types.
SK_DragManip::~SK_DragManip() = default;

void SK_DragManip::StartCapture()
{
    if (m_capture && m_view)
        m_view->SetCapture();
}

void SK_DragManip::TakeOrigin(SK_Event& event)
{
    // The origin must be set before Constrain, which measures from it. It is the raw press point,
    // taken before any snapping or clamping.
    if (!m_originFixed)
        m_origin = event.point;
    Constrain(event);
}

void SK_DragManip::Grasp(SK_Event& event)
{
    TakeOrigin(event);
    if (m_band)
        m_band->Track(event.point);
    StartCapture();
}

int SK_DragManip::Manipulating(SK_Event& event)
{
    if (!m_band)
        return 0;
    switch (event.type) {
    case SK_Event::kMove:
        Constrain(event);
        m_band->Track(event.point);
        return 1;
    // The release point is not tracked: the band stays where the last move put it.
    case SK_Event::kRelease:
        return 0;
    default:
        return 1;
    }
}

void SK_DragManip::Effect(SK_Event&)
{
    if (m_band)
        m_band->Erase();
    if (m_capture)
        ReleaseCapture();
}

void SK_DragManip::SetView(SK_View* view)
{
    if (view == m_view)
        return;
    m_view = view;
    if (m_band && m_view)
        m_view->InitRubberband(m_band.get());
}

void SK_DragManip::SetRubberband(SK_Rubberband* band)
{
    // Resetting to the band already held would delete it and leave the pointer dangling.
    if (band == m_band.get())
        return;
    m_band.reset(band);
    if (m_band && m_view)
        m_view->InitRubberband(m_band.get());
}

void SK_DragManip::SetTransformer(SK_Transformer* transformer)
{
    if (transformer != m_transformer.get())
        m_transformer.reset(transformer);
}

void SK_DragManip::Constrain(SK_Event& event)
{
    CPoint& p = event.point;
    // Example with Shift, origin (10,10) and pointer (40,25): the distances are 30 and 15, so
    // kEqualSides gives (40,40), while kAxisOnly gives (40,10). On a tie kAxisOnly keeps the
    // movement horizontal.
    const CPoint o = m_origin;
    if (event.shift) {
        if (m_constraint & kKeepX)
            p.x = o.x;
        if (m_constraint & kKeepY)
            p.y = o.y;
        if (m_constraint & kEqualSides) {
            // Onto the diagonal through the origin on the pointer's side; the larger distance
            // wins and a tie changes x.
            const int dx = std::abs(p.x - o.x), dy = std::abs(p.y - o.y);
            if (dx > dy)
                p.y = p.y >= o.y ? o.y + dx : o.y - dx;
            else
                p.x = p.x >= o.x ? o.x + dy : o.x - dy;
        }
        if (m_constraint & kAxisOnly) {
            if (std::abs(p.x - o.x) < std::abs(p.y - o.y))
                p.x = o.x;
            else
                p.y = o.y;
        }
    }
    // Runs last and without Shift, so the view has the final say and may move the point off the
    // diagonal or axis chosen above.
    if ((m_constraint & kConstrainToView) && m_view)
        m_view->ConstrainPoint(p);
}

// ---------------------------------------------------------------- SK_VertexManip

SK_VertexManip::SK_VertexManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool,
                               unsigned constraint)
    : SK_DragManip(view, band, transformer, tool, constraint, 1)
{
}

// Null when there is no band or when it does not take vertices; presses then go on without adding
// one.
SK_VertexBand* SK_VertexManip::GetVertexBand() const { return dynamic_cast<SK_VertexBand*>(GetRubberband()); }

void SK_VertexManip::Grasp(SK_Event& event)
{
    TakeOrigin(event);
    // A Ctrl press ends the gesture at once: nothing is tracked, the mouse is not captured.
    if (event.type == SK_Event::kPress && event.ctrl)
        return;
    if (SK_Rubberband* band = GetRubberband())
        band->Track(event.point);
    StartCapture();
}

int SK_VertexManip::Manipulating(SK_Event& event)
{
    SK_Rubberband* band = GetRubberband();
    if (!band)
        return 0;
    switch (event.type) {
    case SK_Event::kMove:
        Constrain(event);
        band->Track(event.point);
        return 1;
    case SK_Event::kPress:
        // Constrained before the Ctrl test, so the caller's event carries the adjusted point even
        // when this press ends the gesture.
        Constrain(event);
        if (event.ctrl)
            return 0;
        if (SK_VertexBand* vertices = GetVertexBand())
            vertices->AddVertex(event.point);
        return 1;
    case SK_Event::kDoubleClick:
        return 0;
    default:
        return 1;   // the manipulation goes on across button releases
    }
}

// ---------------------------------------------------------------- SK_LinkManip

namespace {

constexpr int kSnapDistance = 6;   // document units around the pointer

CRect SnapProbe(const POINT& t) { return CRect(t.x - kSnapDistance, t.y - kSnapDistance, t.x + kSnapDistance, t.y + kSnapDistance); }

} // namespace

// Neither pointer is checked here; callers pass a view and a connector they have already found.
CPoint sk_connector_view_point(SK_View* view, SK_Connector* connector)
{
    POINT p = connector->GetRoundedCenter();
    view->ZoomPoints(&p, 1);
    return CPoint(p);
}

SK_LinkManip::SK_LinkManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool,
                           SK_Component* startSymbol)
    : SK_VertexManip(view, band, transformer, tool, kConstrainToView), m_startSymbol(startSymbol)
{
}

void SK_LinkManip::Grasp(SK_Event& event)
{
    // Skips the vertex manipulator's Grasp, so a Ctrl press is tracked and captures the mouse here
    // too. The grasp calls Constrain, which leaves the symbol under the press in m_endSymbol.
    SK_DragManip::Grasp(event);
    if (m_endSymbol && !m_startSymbol)
        m_startSymbol = m_endSymbol;
    // Cleared so that the symbol under the press does not count as the link's end before a later
    // point finds one.
    m_endSymbol = nullptr;
}

int SK_LinkManip::Manipulating(SK_Event& event)
{
    // Caught before the base class, where a Ctrl press would end the gesture. Without a band the
    // event falls through and the base returns 0.
    if (event.type == SK_Event::kPress && event.ctrl && GetRubberband()) {
        Constrain(event);
        if (SK_VertexBand* vertices = GetVertexBand())
            vertices->RemoveLastVertex();
        return 1;
    }
    return SK_VertexManip::Manipulating(event);
}

SK_Connector* SK_LinkManip::SnapConnector(SK_View* view, SK_Composite* root, CPoint point)
{
    POINT t = point;
    view->UnzoomPoints(&t, 1);
    // The probe is built in document units, so its reach on screen follows the zoom: a pointer at
    // (100,50) there searches from (94,44) to (106,56).
    const CRect probe = SnapProbe(t);
    const std::unique_ptr<SK_Selection> hits(root->TopmostIntersecting(probe));
    SK_Component* hit = hits && !hits->IsEmpty() ? hits->GetHeadComponent() : nullptr;
    if (hit && sk_is_kind_of(hit, kSymbolCompClass)) {
        m_endSymbol = hit;
        // The symbol's answer is final: even a null connector does not lead on to the wider search
        // below.
        return static_cast<SK_Composite*>(hit)->GetConnectorAt(t, 1);
    }
    return root->FindConnector(probe);
}

void SK_LinkManip::Constrain(SK_Event& event)
{
    // Forgotten at every point, so the end symbol belongs to the latest one only and vanishes once
    // the pointer leaves the symbol.
    m_endSymbol = nullptr;
    SK_View* view = GetView();
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    SK_Connector* connector = root ? SnapConnector(view, root, event.point) : nullptr;
    if (connector)
        event.point = sk_connector_view_point(view, connector);
    else if ((GetConstraint() & kConstrainToView) && view)
        view->ConstrainPoint(event.point);
    // Shift switches the routing also where there is nothing to snap to.
    if (auto* link = dynamic_cast<SK_RubberLink*>(GetRubberband()))
        link->SetOrthogonal(event.shift);
}

// ---------------------------------------------------------------- SK_ConnectManip

SK_ConnectManip::SK_ConnectManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool)
    : SK_DragManip(view, band, transformer, tool, 0, 1)
{
}

int SK_ConnectManip::Manipulating(SK_Event& event)
{
    SK_Rubberband* band = GetRubberband();
    if (!band)
        return 0;
    switch (event.type) {
    case SK_Event::kMove: {
        SK_View* view = GetView();
        SK_Composite* root = view ? view->GetRoot() : nullptr;
        POINT t = event.point;
        if (view)
            view->UnzoomPoints(&t, 1);
        SK_Connector* target = root ? root->FindConnector(SnapProbe(t)) : nullptr;
        // Stored even when null, so moving away drops the earlier target. The release does not
        // search again; the target is the one from the last move.
        m_target = target;
        if (target) {
            // Only the band jumps to the connector; the event keeps the pointer's own position.
            band->Track(sk_connector_view_point(view, target));
        } else {
            Constrain(event);
            band->Track(event.point);
        }
        return 1;
    }
    case SK_Event::kRelease:
        band->Erase();
        return 0;
    default:
        return 1;
    }
}
