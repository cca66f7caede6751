/*
 * Routes a press and the end of its manipulation to a component. The base tool makes nothing;
 * SK_HeadOfSelectionTool finds the hit, puts it at the head of the view's selection and asks it
 * for a manipulator. The two calls share no state but that selection, so its head must stay the
 * same component until InterpretManipulator asks it for the action.
 */
#include "diagram/TOOL.h"

#include "diagram/COMPOSITE.h"
#include "diagram/MANIP.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_Tool, CObject, 0)

void SK_Tool::Serialize(CArchive&) {}

SK_Manipulator* SK_Tool::CreateManipulator(SK_View*, SK_Event, SK_Transformer*) { return nullptr; }

SK_Action* SK_Tool::InterpretManipulator(SK_Manipulator*) { return nullptr; }

SK_Tool* SK_Tool::Clone() { return nullptr; }

CRect SK_Tool::HitRect(SK_View* view, const SK_Event& event)
{
    // A press at (100, 60) gives (97, 57) to (103, 63) before the conversion to document units.
    CRect r(event.point.x - 3, event.point.y - 3, event.point.x + 3, event.point.y + 3);
    view->UnzoomRect(r);   // 3 screen units at any zoom
    return r;
}

std::unique_ptr<SK_Selection> SK_Tool::HitsAt(SK_View* view, const SK_Event& event)
{
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    if (!root)
        return nullptr;
    return std::unique_ptr<SK_Selection>(root->TopmostIntersecting(HitRect(view, event)));
}

SK_Component* SK_Tool::First(const SK_Selection* hits)
{
    // A null list and an empty one both mean no hit.
    return hits && !hits->IsEmpty() ? hits->GetHeadComponent() : nullptr;
}

// ---------------------------------------------------------------- SK_HeadOfSelectionTool

SK_Manipulator* SK_HeadOfSelectionTool::CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer)
{
    if (event.type != SK_Event::kPress || !view || !view->GetSelection())
        return nullptr;
    SK_Selection* selection = view->GetSelection();
    const std::unique_ptr<SK_Selection> hits = HitsAt(view, event);
    SK_Component* hit = First(hits.get());
    if (!hit) {
        // A press that hits nothing drops the whole selection.
        selection->Clear();
        return nullptr;
    }
    if (selection->Includes(hit)) {
        // The grasped component goes first, where the end of the manipulation looks for it.
        selection->Remove(hit);
        selection->AddHead(hit);
    } else {
        selection->Clear();
        selection->AddTail(hit);
        selection->Update();
    }
    return hit->CreateManipulator(view, event, transformer, this);
}

SK_Action* SK_HeadOfSelectionTool::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_View* view = manipulator ? manipulator->GetView() : nullptr;
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return nullptr;
    return selection->GetHeadComponent()->InterpretManipulator(manipulator);
}
