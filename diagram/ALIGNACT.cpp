/*
 * Finds the reference component for aligning a list, and snaps components to the view's grid. For
 * the grid, the first Execute sends the action to the selected components, whose calls to
 * AlignComponent compute and store one offset each; the list is set only afterwards. From then on
 * the list marks the action as executed, and undo and redo replay the stored offsets through
 * MoveByRecord, which hands the component a temporary move action.
 */
#include "diagram/ALIGNACT.h"

#include "diagram/COMP.h"
#include "diagram/COMPLIST.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGRID.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include <cmath>

IMPLEMENT_DYNCREATE(SK_AlignAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_AlignToGridAct, SK_Action)

SK_Component* SK_AlignAct::GetReference(SK_Component* component) const
{
    SK_CompList* list = GetCompList();
    if (!list || list->IsEmpty())
        return nullptr;
    POSITION pos = list->Find(component);
    if (!pos)
        return nullptr;
    // GetPrev steps the position back and its answer is not needed. In a list A, B, C, asking for
    // C leaves the position on B; asking for A leaves it null, so A itself is answered.
    list->GetPrev(pos);
    return pos ? list->GetComponentAt(pos) : component;
}

SK_Action* SK_AlignAct::Clone() { return CloneAs<SK_AlignAct>(m_referenceCode, m_movedCode); }

// ---------------------------------------------------------------- align to grid

void SK_AlignToGridAct::Execute()
{
    SK_Selection* selection = GetView() ? GetView()->GetSelection() : nullptr;
    // No list means a first execution. With an empty selection none is made, so a later Execute
    // still counts as the first.
    if (!GetCompList()) {
        if (!selection || selection->IsEmpty())
            return;
        for (POSITION pos = selection->GetHeadPosition(); pos;)
            selection->GetNextComponent(pos)->Interpret(this);
        auto* list = new SK_CompList;
        list->Assign(selection);
        (void)SetCompList(list);
    } else {
        // A redo repeats the recorded offsets, even when the grid has changed since.
        for (POSITION pos = GetCompList()->GetHeadPosition(); pos;)
            MoveByRecord(GetCompList()->GetNextComponent(pos), false);
    }
    if (SK_Document* document = GetWorkingDocument())
        document->UpdateAll();
}

void SK_AlignToGridAct::Unexecute()
{
    // Moves back in reverse list order; components without a record stay where they are.
    if (SK_CompList* list = GetCompList())
        for (POSITION pos = list->GetTailPosition(); pos;)
            MoveByRecord(list->GetPrevComponent(pos), true);
    if (SK_Document* document = GetWorkingDocument())
        document->UpdateAll();
}

namespace {
// Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
LONG RoundHalfAway(float v) { return static_cast<LONG>(std::lround(v)); }
} // namespace

void SK_AlignToGridAct::AlignComponent(SK_Component* component, float x, float y)
{
    if (!component)
        return;
    // An existing record is reused without asking the grid again. Without a view no record is
    // made, and the move below does nothing.
    if (!GetData(component) && GetView()) {
        SK_Grid* grid = GetView()->GetGrid();
        if (!grid)
            return;
        POINT p{RoundHalfAway(x), RoundHalfAway(y)};
        grid->Constrain(p);
        // The snap expressed in the coordinates in which the component's graphic is translated.
        SK_Transformer t;
        if (SK_Graphic* parent = component->GetGraphic()->GetParent())
            parent->GetTotalTransformation(t);
        t.Invert();
        float snappedX, snappedY, cornerX, cornerY;
        t.Transform(static_cast<float>(p.x), static_cast<float>(p.y), snappedX, snappedY);
        // Both points go through the inverse of the parent's total transformation, and their
        // difference is the offset. Under a parent that scales by 2, a corner at 13 snapped to 10
        // gives 5 - 6.5 = -1.5. The unrounded corner is used, so the fraction lost in rounding is
        // part of the offset.
        t.Transform(x, y, cornerX, cornerY);
        SetData(component, new SK_MoveData(snappedX - cornerX, snappedY - cornerY));
    }
    MoveByRecord(component, false);
}

void SK_AlignToGridAct::UnalignComponent(SK_Component* component) { MoveByRecord(component, true); }

void SK_AlignToGridAct::MoveByRecord(SK_Component* component, bool undo)
{
    // A missing record or one of another type gives null, and the component is not moved.
    auto* record = dynamic_cast<SK_MoveData*>(GetData(component));
    if (!record)
        return;
    float dx, dy;
    record->GetOffset(dx, dy);
    // The move action lives only for this call and goes straight to the component, not through
    // Execute or Log. Undo passes the same forward offset and leaves the reversal to Uninterpret.
    SK_MoveAct move(GetView(), dx, dy);
    if (undo)
        component->Uninterpret(&move);
    else
        component->Interpret(&move);
}

// The clone receives copies of the offsets and the list, so executing a clone of an executed
// action repeats the recorded moves.
SK_Action* SK_AlignToGridAct::Clone() { return CloneAs<SK_AlignToGridAct>(); }
