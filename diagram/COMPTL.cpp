/*
 * Hands both halves of a placement to the prototype: a press gets its manipulator from there, and
 * the finished manipulator is turned into an action there. Without a prototype both steps return
 * null.
 */
#include "diagram/COMPTL.h"

#include "diagram/COMP.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_CompTool, SK_Tool, 0)

SK_CompTool::SK_CompTool(SK_Component* prototype) : m_prototype(prototype) {}

SK_CompTool::~SK_CompTool() { delete m_prototype; }

void SK_CompTool::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_prototype);
        return;
    }
    // The prototype belongs to the tool alone: one owned elsewhere fails the read.
    auto* prototype = static_cast<SK_Component*>(ar.ReadOwnedObject(RUNTIME_CLASS(SK_Component)));
    // The old prototype goes only after the read has returned, so a read that throws leaves the
    // tool with the one it had.
    delete m_prototype;
    m_prototype = prototype;
}

SK_Manipulator* SK_CompTool::CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer)
{
    if (event.type != SK_Event::kPress || !m_prototype)
        return nullptr;
    // Reached only for a press with a prototype to place; other events leave the selection as it
    // is.
    if (SK_Selection* selection = view ? view->GetSelection() : nullptr)
        selection->Clear();
    return m_prototype->CreateManipulator(view, event, transformer, this);
}

SK_Action* SK_CompTool::InterpretManipulator(SK_Manipulator* manipulator)
{
    return m_prototype ? m_prototype->InterpretManipulator(manipulator) : nullptr;
}

SK_Tool* SK_CompTool::Clone() { return new SK_CompTool(m_prototype ? m_prototype->Clone() : nullptr); }
