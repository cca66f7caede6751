/*
 * Runs the commands that restructure the children of the view's root: grouping, ungrouping and
 * restacking, each with its undo. An execution takes candidates from the action's own list, or
 * else from the view's sorted selection, and has them interpret the action into a fresh list. A
 * composite then makes the change: the new group for grouping, the root for the others. Undo asks
 * that same composite first and tells the members afterwards. In the group and ungroup actions an
 * executed flag blocks a repeated run and decides what the destructor deletes.
 */
#include "diagram/STRCTACT.h"

#include "diagram/COMPKIND.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

IMPLEMENT_DYNCREATE(SK_GroupAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_UngroupAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_FrontAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_BackAct, SK_Action)

SK_UngroupData::SK_UngroupData(SK_Composite* composite, const SK_Graphic* graphic)
    : m_composite(composite), m_state(std::make_unique<SK_FullGraphic>(graphic))
{
}

SK_UngroupData::~SK_UngroupData() = default;

std::vector<SK_Component*> sk_take_labels_out(SK_Selection* selection)
{
    // Gathered first and removed afterwards, so that the walk does not stand on an element that
    // has just been taken out.
    std::vector<SK_Component*> labels;
    for (POSITION pos = selection->GetHeadPosition(); pos;) {
        SK_Component* component = selection->GetNextComponent(pos);
        if (sk_is_kind_of(component, kSymbolTextCompClass))
            labels.push_back(component);
    }
    for (SK_Component* label : labels) {
        selection->Remove(label);
        label->HideHandles();
    }
    return labels;
}

SK_Selection* sk_selection_without_labels(SK_View* view)
{
    // This is the view's live selection, not a copy, so the labels stay deselected after the
    // command.
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    if (selection)
        (void)sk_take_labels_out(selection);
    return selection;
}

void sk_sort_selection(SK_View* view)
{
    if (view && view->GetSelection() && view->GetRoot())
        view->GetSelection()->SortByOrder(view->GetRoot());
}

INT_PTR sk_collect_members(SK_Action* action, const SK_CompList* candidates)
{
    // The previous list stays alive until the members are collected: it may be the candidates.
    const std::unique_ptr<SK_CompList> previous = action->SetCompList(new SK_CompList);
    // Null candidates leave the action with a new, empty list and a count of 0, which the callers
    // take as nothing to do.
    if (candidates)
        for (POSITION pos = candidates->GetHeadPosition(); pos;)
            candidates->GetNextComponent(pos)->Interpret(action);
    return action->GetCompList()->GetCount();
}

namespace {

SK_Composite* ActionRoot(const SK_Action* action) { return action->GetView() ? action->GetView()->GetRoot() : nullptr; }

// The members of a group, front or back: from the action's list, else from the sorted
// selection without labels when it holds at least minimum components.
INT_PTR CollectFromListOrSelection(SK_Action* action, INT_PTR minimum)
{
    // A list already present wins over the selection, so a redo works on the earlier members even
    // when something else is selected by then.
    if (action->GetCompList())
        return sk_collect_members(action, action->GetCompList());
    SK_Selection* selection = sk_selection_without_labels(action->GetView());
    // With a minimum of 2 and one component selected, an empty list is installed and 0 is
    // answered.
    if (!selection || selection->GetCount() < minimum)
        return sk_collect_members(action, nullptr);
    sk_sort_selection(action->GetView());
    return sk_collect_members(action, selection);
}

// Every member, tail to head, is told of the undo (no component class reacts to it).
void UninterpretMembers(SK_Action* action)
{
    if (SK_CompList* list = action->GetCompList())
        for (POSITION pos = list->GetTailPosition(); pos;)
            list->GetPrevComponent(pos)->Uninterpret(action);
}

// Front and back: the sorted selection without labels as the action's new list.
void TakeSortedSelection(SK_Action* action)
{
    if (action->GetCompList())
        return;
    SK_Selection* selection = sk_selection_without_labels(action->GetView());
    // With nothing selected the action's list stays null, unlike in SK_GroupAct::TakeSelection,
    // which installs an empty one.
    if (!selection || selection->IsEmpty())
        return;
    sk_sort_selection(action->GetView());
    auto* list = new SK_CompList;
    list->Assign(selection);
    (void)action->SetCompList(list);
}

} // namespace

// ---------------------------------------------------------------- group

SK_GroupAct::~SK_GroupAct()
{
    if (!m_executed)
        delete m_group;   // empty: never filled, or emptied again by the undo
}

void SK_GroupAct::TakeSelection()
{
    if (GetCompList())
        return;
    (void)SetCompList(new SK_CompList);
    // The list set above stays empty when fewer than two components remain without their labels;
    // HasEffect then answers FALSE.
    SK_Selection* selection = sk_selection_without_labels(GetView());
    if (!selection || selection->GetCount() < 2)
        return;
    sk_sort_selection(GetView());
    GetCompList()->Assign(selection);
}

void SK_GroupAct::Execute()
{
    // The order of the tests matters: collecting replaces the action's list, so it must not run
    // without a root or while the group is in place.
    if (!ActionRoot(this) || m_executed || CollectFromListOrSelection(this, 2) == 0)
        return;
    // A redo fills the same composite that the undo emptied, so a pointer from GetGroup stays good
    // across undo and redo.
    if (!m_group)
        m_group = new SK_Composite;
    m_group->Interpret(this);
    // Only a group that went into the diagram belongs to it.
    m_executed = m_group->GetParent() ? 1 : 0;
}

void SK_GroupAct::Unexecute()
{
    if (!m_group || !m_executed)
        return;
    m_group->Uninterpret(this);
    // Clearing the flag gives the group back to the action, whose destructor deletes it from now
    // on.
    m_executed = 0;
    UninterpretMembers(this);
}

// A null list counts as having an effect, so the answer is TRUE until a list has been set.
BOOL SK_GroupAct::HasEffect() { return GetCompList() && GetCompList()->IsEmpty() ? FALSE : TRUE; }

SK_Action* SK_GroupAct::Clone()
{
    // The group is cloned, not shared, because each action's destructor may delete the one it
    // holds.
    auto* copy = new SK_GroupAct(static_cast<SK_View*>(nullptr), m_group ? static_cast<SK_Composite*>(m_group->Clone()) : nullptr);
    CopyTo(copy);
    return copy;
}

// ---------------------------------------------------------------- ungroup

SK_UngroupAct::~SK_UngroupAct()
{
    // After an undo the flag is 0, which keeps composites that are back in the diagram from being
    // deleted here.
    if (m_executed && GetCompList())
        GetCompList()->DeleteAll();   // the dissolved composites, empty and out of the diagram
}

void SK_UngroupAct::TakeSelection()
{
    if (GetCompList())
        return;
    SK_Selection* selection = GetView() ? GetView()->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return;
    // Sorted before the list is assigned, so that the list takes over the root's child order.
    sk_sort_selection(GetView());
    auto* list = new SK_CompList;
    list->Assign(selection);
    (void)SetCompList(list);
}

void SK_UngroupAct::Execute()
{
    SK_Composite* root = ActionRoot(this);
    if (!root || m_executed)
        return;
    INT_PTR members = 0;
    if (GetCompList()) {
        members = sk_collect_members(this, GetCompList());
    } else {
        SK_Selection* selection = GetView()->GetSelection();
        if (!selection || selection->IsEmpty())
            return;
        sk_sort_selection(GetView());
        members = sk_collect_members(this, selection);
    }
    if (members == 0)
        return;
    // The root does the dissolving and hands the freed children back through SetFreedChildren.
    root->Interpret(this);
    m_executed = 1;
}

void SK_UngroupAct::Unexecute()
{
    SK_Composite* root = ActionRoot(this);
    if (!root || !m_executed)
        return;
    root->Uninterpret(this);
    m_executed = 0;
    UninterpretMembers(this);
}

SK_Action* SK_UngroupAct::Clone() { return CloneAs<SK_UngroupAct>(); }

// ---------------------------------------------------------------- front and back

namespace {

// Front and back share this code; the root tells them apart by the action it interprets. One
// component is enough here, where grouping needs two.
void ExecuteStacking(SK_Action* action)
{
    SK_Composite* root = ActionRoot(action);
    if (root && CollectFromListOrSelection(action, 1) > 0)
        root->Interpret(action);
}

void UnexecuteStacking(SK_Action* action)
{
    SK_Composite* root = ActionRoot(action);
    if (!root || !action->GetCompList())
        return;
    root->Uninterpret(action);
    UninterpretMembers(action);
}

} // namespace

void SK_FrontAct::TakeSelection() { TakeSortedSelection(this); }
void SK_FrontAct::Execute() { ExecuteStacking(this); }
void SK_FrontAct::Unexecute() { UnexecuteStacking(this); }
SK_Action* SK_FrontAct::Clone() { return CloneAs<SK_FrontAct>(); }

void SK_BackAct::TakeSelection() { TakeSortedSelection(this); }
void SK_BackAct::Execute() { ExecuteStacking(this); }
void SK_BackAct::Unexecute() { UnexecuteStacking(this); }
SK_Action* SK_BackAct::Clone() { return CloneAs<SK_BackAct>(); }
