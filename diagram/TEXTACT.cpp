/*
 * Carries a label change to a symbol as an undoable action, keeping the new label and the one it
 * displaced, and deleting whichever of them is out of use when the action is destroyed.
 */
#include "diagram/TEXTACT.h"

#include "diagram/COMPLIST.h"
#include "diagram/SKDOC.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTCOMP.h"

IMPLEMENT_DYNCREATE(SK_SetTextAct, SK_Action)

SK_SetTextAct::SK_SetTextAct(SK_SymbolComp* symbol, const char* text)
    : SK_Action(nullptr, symbol ? new SK_CompList(symbol) : nullptr)
{
    if (text && *text)
        m_newText = new SK_SymbolTextComp(new SK_TextGraphic(text, SK_Document::GetDefaultGraphic()));
}

SK_SetTextAct::SK_SetTextAct(SK_View* view, SK_SymbolTextComp* label) : SK_Action(view), m_newText(label) {}

SK_SetTextAct::~SK_SetTextAct()
{
    if (!m_ownsTexts)
        return;
    if (m_executed)
        delete m_oldText;
    else
        delete m_newText;
}

void SK_SetTextAct::Execute()
{
    SK_Action::Execute();
    m_executed = 1;
}

void SK_SetTextAct::Unexecute()
{
    SK_Action::Unexecute();
    m_executed = 0;
}

void SK_SetTextAct::SetData(SK_Component* component, SK_ActData* record)
{
    SK_Action::SetData(component, record);
    // The filed pointer must be that of an SK_Component, because a void pointer carries no type to
    // check.
    if (auto* label = dynamic_cast<SK_VoidData*>(record))
        m_oldText = static_cast<SK_Component*>(label->GetPointer());
}

SK_Action* SK_SetTextAct::Clone()
{
    auto* copy = new SK_SetTextAct(static_cast<SK_View*>(nullptr), m_newText);
    copy->m_oldText = m_oldText;
    // The clone must not outlive this action, whose destructor may delete a label both point to.
    copy->m_ownsTexts = false;
    CopyTo(copy);
    return copy;
}
