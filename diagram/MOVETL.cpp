/*
 * Hands a press to the first component hit, whose manipulator carries the drag, and later lets the
 * selection's head component turn that manipulator into an action. The tool keeps no state between
 * the two calls: the selection of the manipulator's view links them.
 */
#include "diagram/MOVETL.h"

#include "platform/carchive.h"

#include "diagram/COMP.h"
#include "diagram/MANIP.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

IMPLEMENT_SERIAL(SK_MoveTool, SK_Tool, 0)

SK_Manipulator* SK_MoveTool::CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer)
{
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    if (event.type != SK_Event::kPress || !selection)
        return nullptr;
    const std::unique_ptr<SK_Selection> hits = HitsAt(view, event);
    SK_Component* hit = First(hits.get());
    if (!hit) {
        selection->Clear();
        return nullptr;
    }
    if (selection->GetCount() >= 2)
        return hit->SK_Component::CreateManipulator(view, event, transformer, this);
    return hit->CreateManipulator(view, event, transformer, this);
}

SK_Action* SK_MoveTool::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_View* view = manipulator ? manipulator->GetView() : nullptr;
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return nullptr;
    SK_Component* first = selection->GetHeadComponent();
    // Naming the class bypasses the component's own override. The limit of two matches the one in
    // CreateManipulator, so a group's manipulator is read by the class that made it.
    if (selection->GetCount() >= 2)
        return first->SK_Component::InterpretManipulator(manipulator);
    return first->InterpretManipulator(manipulator);
}
