/*
 * Exchanges one component of the diagram for another and back again. Execute and Unexecute both go
 * through Swap with the arguments reversed, and m_executed records which of the two components is
 * out, so that neither call runs twice in a row and the destructor deletes the right one.
 */
#include "diagram/SHAPEACT.h"

#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

IMPLEMENT_DYNCREATE(SK_ShapeReplaceAct, SK_Action)

SK_ShapeReplaceAct::SK_ShapeReplaceAct(SK_View* view, SK_Component* old, SK_Component* replacement)
    : SK_Action(view), m_old(old), m_new(replacement)
{
}

SK_ShapeReplaceAct::~SK_ShapeReplaceAct() { delete (m_executed ? m_old : m_new); }

void SK_ShapeReplaceAct::Swap(SK_Component* out, SK_Component* in)
{
    auto* parent = dynamic_cast<SK_Composite*>(out->GetParent());
    const POSITION pos = parent ? parent->Find(out) : nullptr;
    if (!pos)
        return;
    SK_Selection* selection = GetView() ? GetView()->GetSelection() : nullptr;
    if (selection)
        selection->Clear();
    // The outgoing component is updated while it still has its place, the incoming one only after
    // SetAt has given it that place.
    out->Update();
    parent->SetAt(pos, in);
    in->Update();
    if (selection) {
        selection->AddTail(in);
        selection->ShowHandles();
    }
}

void SK_ShapeReplaceAct::Execute()
{
    if (m_executed || !HasEffect())
        return;
    Swap(m_old, m_new);
    m_executed = 1;
    if (SK_Document* document = GetWorkingDocument())
        document->UpdateAll();
}

void SK_ShapeReplaceAct::Unexecute()
{
    if (!m_executed)
        return;
    Swap(m_new, m_old);
    m_executed = 0;
    if (SK_Document* document = GetWorkingDocument())
        document->UpdateAll();
}
