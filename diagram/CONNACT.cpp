/*
 * Joins connectors and takes the join back, alone or as part of inserting a link. SK_ConnectAct
 * stores the mobility and graphic states with SetData when executed, and its undo looks them up
 * again by component. SK_ConnectLinkAct only builds a macro in its constructor: a paste for the
 * link, then one connect for each end. The order of these sub-actions matters, since the pins
 * should be in the diagram before they are joined.
 */
#include "diagram/CONNACT.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/EDITACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"

IMPLEMENT_DYNCREATE(SK_ConnectAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_ConnectLinkAct, SK_MacroAct)

// ---------------------------------------------------------------- connect

void SK_ConnectAct::Execute()
{
    if (!m_connector || !m_target)
        return;
    // Both states are taken before the mobility changes and the two are joined; taken later, they
    // would record the result and undo would have nothing to go back to.
    SetData(m_connector, new SK_MobilityData(m_connector->GetMobility(), m_connector->GetGraphic()));
    SetData(m_target, new SK_GSData(m_target->GetGraphic()));
    m_connector->SetMobility(1);
    m_connector->Connect(m_target);
    UpdateViews();
}

void SK_ConnectAct::Unexecute()
{
    if (!m_connector || !m_target)
        return;
    auto* mobility = dynamic_cast<SK_MobilityData*>(GetData(m_connector));
    if (mobility)
        m_connector->SetMobility(mobility->GetMobility());
    // The separation comes before the attributes are copied back, so the kept states have the last
    // word on how both graphics look.
    m_connector->Disconnect(m_target);
    if (mobility && m_connector->GetGraphic()) {
        m_connector->GetGraphic()->CopyAttributes(mobility->GetState());
        m_connector->Update();
    }
    if (auto* state = dynamic_cast<SK_GSData*>(GetData(m_target)); state && m_target->GetGraphic()) {
        m_target->GetGraphic()->CopyAttributes(state->GetState());
        m_target->Update();
    }
    UpdateViews();
}

void SK_ConnectAct::UpdateViews()
{
    // The action may have no view, as when SK_ConnectLinkAct makes it with a null one; the
    // connector then supplies the document.
    SK_Document* document = GetView() ? GetView()->GetDocument() : m_connector->GetDocument();
    if (document)
        document->UpdateAll();
}

SK_Action* SK_ConnectAct::Clone() { return CloneAs<SK_ConnectAct>(m_connector, m_target); }

// ---------------------------------------------------------------- connect-link

namespace {

// Translates the pin's graphic so that its centre lies on the connector's.
void MoveOnto(SK_PinComp* pin, SK_Connector* connector)
{
    // The shift is target minus present centre: a pin at (10, 20) and a connector at (50, 25) give
    // a move by (40, 5).
    float px, py, cx, cy;
    pin->GetCenter(px, py);
    connector->GetCenter(cx, cy);
    if (SK_Graphic* graphic = pin->GetGraphic())
        graphic->Translate(cx - px, cy - py);
}

} // namespace

SK_ConnectLinkAct::SK_ConnectLinkAct(SK_Connector* first, SK_Connector* second, SK_LinkComp* link)
    : SK_MacroAct(nullptr)
{
    if (!first || !second) {
        delete link;   // handed over to the action, which makes nothing of it
        return;
    }
    if (link) {
        SK_PinComp *start = nullptr, *end = nullptr;
        link->GetPins(start, end);
        if (start)
            MoveOnto(start, first);
        if (end)
            MoveOnto(end, second);
    } else {
        const POINT ends[2] = {first->GetRoundedCenter(), second->GetRoundedCenter()};
        link = new SK_LinkComp(ends, 2, SK_Document::GetDefaultGraphic());
    }
    // Looked up here for both cases, since the link may be the one just made above.
    SK_PinComp *start = nullptr, *end = nullptr;
    link->GetPins(start, end);
    AddTail(new SK_PasteAct(nullptr, new SK_CompList(link)));
    AddTail(new SK_ConnectAct(nullptr, start, first));
    AddTail(new SK_ConnectAct(nullptr, end, second));
}

void SK_ConnectLinkAct::TakeSelection()
{
    // In a macro built from two connectors the head is the paste, which already has the link as
    // its list and so does not read the clipboard.
    if (!IsEmpty())
        GetHead()->TakeSelection();
}

SK_Action* SK_ConnectLinkAct::Clone()
{
    auto* copy = new SK_ConnectLinkAct;
    CopyTo(copy);
    CloneSubActionsInto(copy);
    return copy;
}

SK_Connector* SK_ConnectLinkAct::FindCenterConnector(SK_Composite* symbol)
{
    return symbol ? symbol->MakeCentrePin() : nullptr;
}
