/*
 * Lets the component under a press or double click make its own reshape manipulator, after making
 * it the whole selection, so that the end of the drag finds the same component at the selection's
 * head.
 */
#include "diagram/RESHPTL.h"

#include "platform/carchive.h"

#include "diagram/COMP.h"
#include "diagram/COMPKIND.h"
#include "diagram/MANIP.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

IMPLEMENT_SERIAL(SK_ReshapeTool, SK_Tool, 0)

namespace {
bool EditsInPlace(const SK_Component* component)
{
    return sk_is_kind_of(component, kSymbolCompClass) || sk_is_kind_of(component, kTextCompClass);
}
} // namespace

SK_Manipulator* SK_ReshapeTool::CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer)
{
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    const bool press = event.type == SK_Event::kPress, doubleClick = event.type == SK_Event::kDoubleClick;
    if ((!press && !doubleClick) || !selection)
        return nullptr;
    const std::unique_ptr<SK_Selection> hits = HitsAt(view, event);
    SK_Component* hit = First(hits.get());
    // Returns before the selection is touched: a press on empty ground, or a double click on a
    // component that does not edit in place, keeps the old selection.
    if (!hit || (doubleClick && !EditsInPlace(hit)))
        return nullptr;
    selection->Clear();
    selection->AddTail(hit);
    selection->Update();
    // The tool passes itself along so that the component can choose the manipulator that belongs
    // to this tool.
    return hit->CreateManipulator(view, event, transformer, this);
}

SK_Action* SK_ReshapeTool::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_View* view = manipulator ? manipulator->GetView() : nullptr;
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return nullptr;
    SK_Action* action = selection->GetHeadComponent()->InterpretManipulator(manipulator);
    selection->Update();
    return action;
}
