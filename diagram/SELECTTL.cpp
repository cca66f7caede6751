#include "diagram/SELECTTL.h"

#include "platform/carchive.h"

#include "diagram/COMPKIND.h"
#include "diagram/COMPOSITE.h"
#include "diagram/Manips.h"
#include "diagram/RUBRECT.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

IMPLEMENT_SERIAL(SK_SelectTool, SK_Tool, 0)

namespace {

// Labels whose symbol is selected too: they move with their symbol and leave the selection.
void DropLabelsOfSelectedSymbols(SK_Selection& selection)
{
    SK_CompList labels;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        SK_Component* component = selection.GetNextComponent(pos);
        if (sk_is_kind_of(component, kSymbolTextCompClass) && selection.Includes(component->GetParent()))
            labels.AddTail(component);
    }
    selection.Toggle(&labels);
}

} // namespace

SK_Manipulator* SK_SelectTool::CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer)
{
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    if (event.type != SK_Event::kPress || !selection)
        return nullptr;
    const std::unique_ptr<SK_Selection> hits = HitsAt(view, event);
    if (!event.shift)
        selection->Clear();
    if (!First(hits.get())) {
        auto* band = new SK_RubberRect(nullptr, nullptr, event.point, event.point);
        return new SK_DragManip(view, band, transformer, nullptr, 0, 1);
    }
    selection->Toggle(hits.get());
    DropLabelsOfSelectedSymbols(*selection);
    selection->Update();
    return nullptr;
}

SK_Action* SK_SelectTool::InterpretManipulator(SK_Manipulator* manipulator)
{
    auto* drag = manipulator && manipulator->IsA(SK_Manipulator::kDragManip) ? static_cast<SK_DragManip*>(manipulator)
                                                                              : nullptr;
    auto* band = drag ? dynamic_cast<SK_RubberRect*>(drag->GetRubberband()) : nullptr;
    SK_View* view = drag ? drag->GetView() : nullptr;
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    if (!band || !root || !selection)
        return nullptr;
    CPoint p0, p1;
    band->GetCurrentCorners(p0, p1);
    sk_order_corners(p0, p1);
    CRect swept(p0, p1);
    view->UnzoomRect(swept);

    // What lies wholly inside toggles.
    const std::unique_ptr<SK_Selection> within(root->AllWithin(swept));
    selection->Toggle(within.get());
    DropLabelsOfSelectedSymbols(*selection);
    selection->ShowHandles();
    selection->Update();
    return nullptr;
}
