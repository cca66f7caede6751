/*
 * Turns a press into a manipulator made by the connector it hits, and remembers that connector so
 * that the finished manipulator goes back to the same one.
 */
#include "diagram/CNCTTL.h"

#include "platform/carchive.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

IMPLEMENT_SERIAL(SK_ConnectTool, SK_Tool, 0)

SK_Manipulator* SK_ConnectTool::CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer)
{
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    if (event.type != SK_Event::kPress || !root)
        return nullptr;
    m_lastConnector = root->FindConnector(HitRect(view, event));
    if (!m_lastConnector) {
        // A press that hits no connector clears the selection. The stored connector is null by
        // then, so a later InterpretManipulator answers null.
        if (SK_Selection* selection = view->GetSelection())
            selection->Clear();
        return nullptr;
    }
    return m_lastConnector->CreateManipulator(view, event, transformer, this);
}

SK_Action* SK_ConnectTool::InterpretManipulator(SK_Manipulator* manipulator)
{
    return m_lastConnector ? m_lastConnector->InterpretManipulator(manipulator) : nullptr;
}
