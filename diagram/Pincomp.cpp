/*
 * Draws, stores and connects pins, the points at which connectors join. The graphic holds a point
 * and a pen of its own that overrides what its ancestors combine; the component wraps it and
 * filters which actions and peers reach SK_Connector. For the tools, CreateManipulator starts a
 * rubber band at the press and InterpretManipulator later reads the band back into a paste or
 * connect action, so the two must agree on the type used for each tool.
 */
#include "diagram/Pincomp.h"

#include "diagram/ALIGNACT.h"
#include "diagram/CNCTTL.h"
#include "diagram/COMPTL.h"
#include "diagram/CONNACT.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRUTILS.h"
#include "diagram/MOVETL.h"
#include "diagram/Manips.h"
#include "diagram/READCTX.h"
#include "diagram/RUBGROUP.h"
#include "diagram/RUBLINE.h"
#include "diagram/RUBPIN.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/STRCTACT.h"

#include "platform/carchive.h"
#include "platform/dc.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(SK_PinComp, SK_Connector, 0)

namespace {

constexpr int kPinVersion = 2;
constexpr float kMarkerRadius = 4.0f;
constexpr int kHalfHandle = 4;

// Zoom times print scale of the document's first view; 1 without a view.
float ViewScale(SK_Graphic& graphic)
{
    SK_Component* owner = graphic.GetOwner();
    SK_Document* document = owner ? owner->GetDocument() : nullptr;
    SK_View* view = document ? document->GetActiveView() : nullptr;
    return view ? view->GetZoom() * view->GetPrintScale() : 1.0f;
}

} // namespace

// ---------------------------------------------------------------- SK_PinGraphic

SK_PinGraphic::SK_PinGraphic(float x, float y, const SK_Graphic* state) : SK_Graphic(state), m_x(x), m_y(y)
{
    // The pen lives in this class's own field, so it has to be taken from the state separately
    // from what the base constructor copies.
    if (state)
        SetBounds(m_pen, state->GetPen());
}

void SK_PinGraphic::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

SK_Graphic* SK_PinGraphic::Clone() const { return new SK_PinGraphic(m_x, m_y, this); }

void SK_PinGraphic::ConcatState(const SK_Graphic* a, const SK_Graphic* b, SK_Graphic* destination)
{
    SK_Graphic::ConcatState(a, b, destination);
    destination->SetPen(m_pen);
}

void SK_PinGraphic::GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                              SK_Graphic* state)
{
    float leftX, leftY;
    // The radius is the transformed distance from the point to one 4 units to its left, which a
    // rotation does not change. A pin at (10,20) under a scale of 2 has its centre at (20,40) and
    // the left point at (12,40), so r is 8 and the minimum is (12,32).
    Transform(m_x - kMarkerRadius, m_y, leftX, leftY, state);
    Transform(m_x, m_y, centerX, centerY, state);
    const float r = std::hypot(centerX - leftX, centerY - leftY);
    minX = centerX - r;
    minY = centerY - r;
    tolerance = 0;
}

void SK_PinGraphic::DrawWithState(CDC* dc, SK_Graphic* state)
{
    // The pin's own pen wins over its ancestors' also when the state was combined without the
    // pin's help (a pin drawn by itself).
    if (state && state != this)
        state->SetPen(m_pen);
    // Returns before PrepareDC, so there is no RestoreDC to match.
    if (!sk_syscolors.m_pinsVisible || !sk_has_usable_pen(state))
        return;
    PrepareDC(dc, state);
    float x, y;
    Transform(m_x, m_y, x, y, state);
    // A transformation read from a file may carry the pin far beyond any device coordinate.
    const POINT centre{sk_trunc(x), sk_trunc(y)};
    // At a view scale of 1.5 the radius is 6; at 0.6 it is 2.4, cut to 2.
    const int r = static_cast<int>(kMarkerRadius * ViewScale(*this));
    sk_draw_pin_marker(dc, CPoint(centre), r, r);
    RestoreDC(dc);
}

// ---------------------------------------------------------------- SK_PinComp

SK_PinComp::SK_PinComp(float x, float y, CPen* pen) : SK_Connector(new SK_PinGraphic(x, y))
{
    GetGraphic()->SetPen(pen);
}

void SK_PinComp::Connect(SK_Connector* peer)
{
    if (peer && peer->IsKindOf(RUNTIME_CLASS(SK_PinComp)))
        SK_Connector::Connect(peer);
}

void SK_PinComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kPinVersion;
        SK_Connector::Serialize(ar);
        float x = 0, y = 0;
        // A graphic of another type is stored as the point (0,0); coordinates go out as whole
        // numbers, so a fraction is lost.
        if (auto* pin = dynamic_cast<SK_PinGraphic*>(GetGraphic()))
            pin->GetPoint(x, y);
        sk_write_point(ar, POINT{sk_trunc(x), sk_trunc(y)});
        ar << m_mobility;
        // The reader takes a graphic state in each case, so a pin without a graphic writes that of
        // a default one to keep the record complete.
        if (GetGraphic())
            sk_write_graphic_state(*GetGraphic(), false, ar);
        else
            sk_write_graphic_state(SK_PinGraphic(0, 0), false, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { SK_Connector::Serialize(ar); }, 0);
    const bool sixteenBit = SK_ReadContext::Of(ar).IsSixteenBitFile();
    const POINT point = sk_read_record_point(ar);
    // A 16-bit file holds the mobility as a WORD, others as an int; taking the wrong width would
    // shift everything read after it. The file kind decides this, not the WordValues flag.
    if (sixteenBit) {
        WORD mobility = 0;
        ar >> mobility;
        m_mobility = mobility;
    } else {
        ar >> m_mobility;
    }
    auto graphic = std::make_unique<SK_PinGraphic>(static_cast<float>(point.x), static_cast<float>(point.y));
    sk_read_graphic_state(*graphic, false, ar);
    (void)SetGraphic(graphic.release());
    TakeSnapshot();
}

SK_Component* SK_PinComp::Clone()
{
    auto* copy = new SK_PinComp(GetGraphic() ? GetGraphic()->Clone() : nullptr);
    copy->m_mobility = m_mobility;
    copy->SetName(GetName().c_str());
    if (CObject* user = GetUserData())
        (void)copy->SetUserData(SK_Component::CloneUserObject(user));
    return copy;
}

// Interpret and Uninterpret both ask this list, so an action added here reaches the connector in
// both directions. Classes derived from the listed ones match too, and a null action gives false.
bool SK_PinComp::IsPinAction(const SK_Action* action)
{
    return dynamic_cast<const SK_MoveAct*>(action) || dynamic_cast<const SK_PenAct*>(action) ||
           dynamic_cast<const SK_AlignAct*>(action) || dynamic_cast<const SK_MobilityAct*>(action) ||
           dynamic_cast<const SK_DeleteAct*>(action) || dynamic_cast<const SK_CutAct*>(action) ||
           dynamic_cast<const SK_GroupAct*>(action) || dynamic_cast<const SK_FrontAct*>(action) ||
           dynamic_cast<const SK_BackAct*>(action) || dynamic_cast<const SK_ColorAct*>(action);
}

void SK_PinComp::Interpret(SK_Action* action)
{
    // Tested before the list, because the grid needs the pin's centre as the point to align.
    if (auto* gridAct = dynamic_cast<SK_AlignToGridAct*>(action)) {
        float cx = 0, cy = 0;
        if (SK_Graphic* graphic = GetGraphic())
            graphic->GetCenter(cx, cy);
        gridAct->AlignComponent(this, cx, cy);
        return;
    }
    if (IsPinAction(action))
        SK_Connector::Interpret(action);
}

void SK_PinComp::Uninterpret(SK_Action* action)
{
    if (IsPinAction(action))
        SK_Connector::Uninterpret(action);
}

void SK_PinComp::CreateHandles(SK_View* view)
{
    if (!view || !GetGraphic())
        return;
    float cx, cy;
    GetGraphic()->GetCenter(cx, cy);
    // The centre is zoomed first and the 4 units are added afterwards: a centre at (100,100) at
    // zoom 2 gives (200,200) and corners from 196 to 204. Zooming the corners instead would make
    // the square 16 wide.
    POINT centre{sk_round(cx), sk_round(cy)};
    view->ZoomPoints(&centre, 1);
    const LONG x = centre.x, y = centre.y;
    const POINT corners[4] = {{x - kHalfHandle, y + kHalfHandle},
                              {x + kHalfHandle, y + kHalfHandle},
                              {x + kHalfHandle, y - kHalfHandle},
                              {x - kHalfHandle, y - kHalfHandle}};
    CreateViewHandles(view, corners, 4);
}

// ---------------------------------------------------------------- tools

SK_Manipulator* SK_PinComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    if (!view || !tool)
        return nullptr;
    if (tool->IsKindOf(RUNTIME_CLASS(SK_MoveTool)))
        return SK_Component::CreateManipulator(view, event, transformer, tool);
    if (SK_Selection* selection = view->GetSelection())
        if (tool->IsKindOf(RUNTIME_CLASS(SK_CompTool)) || tool->IsKindOf(RUNTIME_CLASS(SK_ConnectTool)))
            selection->Clear();
    if (tool->IsKindOf(RUNTIME_CLASS(SK_CompTool))) {
        view->ConstrainPoint(event.point);
        const CPoint press = event.point;
        return new SK_DragManip(view, new SK_SlidingPin(nullptr, nullptr, press, static_cast<int>(kMarkerRadius), press),
                                transformer, tool, SK_DragManip::kConstrainToView, 1);
    }
    if (tool->IsKindOf(RUNTIME_CLASS(SK_ConnectTool))) {
        const CPoint press = event.point;
        auto* group = new SK_RubberGroup(nullptr, nullptr);
        // Pin and line both start at the press, so the line has no length until the pointer moves.
        group->Add(new SK_SlidingPin(nullptr, nullptr, press, sk_pin_marker_radius(transformer), press),
                   new SK_RubberLine(nullptr, nullptr, press, press));
        return new SK_ConnectManip(view, group, transformer, tool);
    }
    return nullptr;
}

SK_Action* SK_PinComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_Tool* tool = manipulator ? manipulator->GetTool() : nullptr;
    if (!tool)
        return nullptr;
    if (tool->IsKindOf(RUNTIME_CLASS(SK_MoveTool)))
        return SK_Component::InterpretManipulator(manipulator);
    if (tool->IsKindOf(RUNTIME_CLASS(SK_ConnectTool))) {
        auto* connect = manipulator->IsA(SK_Manipulator::kConnectManip) ? static_cast<SK_ConnectManip*>(manipulator) : nullptr;
        // The target may be no connector, or there may be none; both end the drag without an
        // action.
        auto* target = connect ? dynamic_cast<SK_Connector*>(connect->GetTarget()) : nullptr;
        return target ? new SK_ConnectAct(connect->GetView(), this, target) : nullptr;
    }
    if (!tool->IsKindOf(RUNTIME_CLASS(SK_CompTool)))
        return nullptr;
    SK_DragManip* drag = sk_as_drag(manipulator);
    auto* band = drag ? dynamic_cast<SK_SlidingPin*>(drag->GetRubberband()) : nullptr;
    if (!band)
        return nullptr;
    SK_View* view = drag->GetView();
    CPoint centre, radii;
    band->GetCurrent(centre, radii);
    // The pin keeps its view point and gets a transformer that only translates, so no zoom or
    // rotation of the drag's transformer enters it.
    std::unique_ptr<SK_Transformer> placement;
    if (const SK_Transformer* transformer = drag->GetTransformer()) {
        float dx, dy;
        transformer->InvTransformDelta(centre, dx, dy);
        placement = std::make_unique<SK_Transformer>();
        placement->Translate(dx, dy);
    }
    auto* graphic = new SK_PinGraphic(static_cast<float>(centre.x), static_cast<float>(centre.y), GetGraphic());
    if (SK_Document* document = view ? view->GetDocument() : nullptr)
        graphic->SetPen(document->GetPen());
    // The new graphic took this pin's transformer along with its state; SetTransformer returns
    // that one and the unique_ptr frees it. Without a drag transformer, placement is null and the
    // pin ends with none.
    const std::unique_ptr<SK_Transformer> leftOver = graphic->SetTransformer(placement.release());
    return sk_paste_new(view, new SK_PinComp(graphic));
}
