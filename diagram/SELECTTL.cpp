#include "diagram/SELECTTL.h"

#include "platform/carchive.h"

#include "diagram/COMPKIND.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/Manips.h"
#include "diagram/RUBRECT.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTCOMP.h"

IMPLEMENT_SERIAL(SK_SelectTool, SK_Tool, 0)

namespace {

// The symbol's first label, when the component is a symbol that has one.
SK_SymbolTextComp* FirstLabelOf(SK_Component* component)
{
    auto* symbol = sk_is_kind_of(component, kSymbolCompClass) ? static_cast<SK_SymbolComp*>(component) : nullptr;
    return symbol ? symbol->GetLabel(0) : nullptr;
}

void AddOnce(SK_CompList& list, SK_Component* component)
{
    if (!list.Find(component))
        list.AddTail(component);
}

bool IsLabelOfSelectedSymbol(const SK_Selection& selection, SK_Component* component)
{
    return sk_is_kind_of(component, kSymbolTextCompClass) && selection.Includes(component->GetParent());
}

// Labels whose symbol is selected too: they move with their symbol and leave the selection.
void DropLabelsOfSelectedSymbols(SK_Selection& selection)
{
    SK_CompList labels;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        SK_Component* component = selection.GetNextComponent(pos);
        if (IsLabelOfSelectedSymbol(selection, component))
            labels.AddTail(component);
    }
    selection.Toggle(&labels);
}

// After a press toggled the hit: a selected symbol pressed on its label gives way to the label,
// and a label never stays selected beside its own symbol.
void PreferPressedLabels(SK_Selection& selection, const CRect& hit)
{
    SK_CompList swap;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        SK_Component* component = selection.GetNextComponent(pos);
        SK_SymbolTextComp* label = FirstLabelOf(component);
        if (label && label->GetGraphic()->Intersects(hit)) {
            AddOnce(swap, label);
            AddOnce(swap, component);
        } else if (IsLabelOfSelectedSymbol(selection, component)) {
            AddOnce(swap, component);
        }
    }
    selection.Toggle(&swap);
}

// After a sweep: a label lying wholly inside the swept rectangle is selected, and its symbol,
// which the rectangle only meets, leaves the selection.
void SelectSweptLabels(SK_Selection& selection, const SK_Selection& meeting, const CRect& swept)
{
    SK_CompList swap;
    for (POSITION pos = meeting.GetHeadPosition(); pos;) {
        SK_Component* component = meeting.GetNextComponent(pos);
        SK_SymbolTextComp* label = FirstLabelOf(component);
        if (!label)
            continue;
        CRect bounds;
        label->GetGraphic()->GetBoundsRect(bounds);
        if (bounds.left < swept.left || bounds.top < swept.top || bounds.right > swept.right || bounds.bottom > swept.bottom)
            continue;
        AddOnce(swap, label);
        if (selection.Includes(component))
            AddOnce(swap, component);
    }
    selection.Toggle(&swap);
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
    selection->HideHandles();
    selection->Toggle(hits.get());
    PreferPressedLabels(*selection, HitRect(view, event));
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

    selection->HideHandles();
    // What lies wholly inside toggles; what the rectangle only meets is looked at for labels.
    const std::unique_ptr<SK_Selection> within(root->AllWithin(swept));
    selection->Toggle(within.get());
    const std::unique_ptr<SK_Selection> meeting(root->AllIntersecting(swept));
    if (meeting)
        meeting->Toggle(within.get());
    DropLabelsOfSelectedSymbols(*selection);
    if (meeting)
        SelectSweptLabels(*selection, *meeting, swept);
    selection->ShowHandles();
    selection->Update();
    return nullptr;
}
