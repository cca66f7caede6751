// The structural edits of the root composite and their undo: delete, cut, paste, duplicate,
// group, ungroup, bring to front and send to back. The actions choose the components; the root
// rearranges its children, keeps in the action what the undo needs (the order record of each
// component that leaves its place) and puts everything back when the action is undone.
#include "diagram/COMPOSITE.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/COMPKIND.h"
#include "diagram/CONNACT.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/SKDOC.h"
#include "diagram/SKITEM.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/STRCTACT.h"
#include "diagram/TEXTCOMP.h"

#include <set>

namespace {

// The test is a dynamic_cast, so an action of a class derived from T matches as well, and a null
// action answers false.
template <typename T>
bool Is(const SK_Action* action)
{
    return dynamic_cast<const T*>(action) != nullptr;
}

// Delete and cut count as one kind in the dispatch and share one undo, Undelete.
bool IsRemoval(const SK_Action* action) { return Is<SK_DeleteAct>(action) || Is<SK_CutAct>(action); }
bool IsStacking(const SK_Action* action) { return Is<SK_FrontAct>(action) || Is<SK_BackAct>(action); }
bool IsLabel(const SK_Component* component) { return sk_is_kind_of(component, kSymbolTextCompClass); }

// Null when the action has no view. No composite then compares equal to the root, so the root's
// structural edits are not reached by such an action.
SK_Composite* ViewRootOf(const SK_Action* action) { return action->GetView() ? action->GetView()->GetRoot() : nullptr; }
SK_Selection* SelectionOf(const SK_Action* action) { return action->GetView() ? action->GetView()->GetSelection() : nullptr; }

void ClearSelection(const SK_Action* action)
{
    if (SK_Selection* selection = SelectionOf(action))
        selection->Clear();
}

// The selection is emptied before the list is read, so the list passed in must not be the
// selection itself. Without a view nothing happens.
void SelectOnly(const SK_Action* action, const SK_CompList* list)
{
    if (SK_Selection* selection = SelectionOf(action)) {
        selection->Clear();
        selection->AddAll(list);
    }
}

} // namespace

// ---------------------------------------------------------------- dispatch

void SK_Composite::Interpret(SK_Action* action)
{
    if (!action)
        return;
    // Being the root is not a property of the composite: it is the root only for an action whose
    // view shows it as such. The order of the branches below matters, because the first match
    // decides and the base component gets what is left over.
    const bool atRoot = ViewRootOf(action) == this;
    if (Is<SK_AlignToGridAct>(action)) {
        SK_Component::Interpret(action);   // the composite is aligned as a whole
    } else if (IsRemoval(action) && !atRoot) {
        // A deleted symbol or group: its connectors and links drop their connections.
        for (POSITION pos = GetHeadPosition(); pos;)
            GetNext(pos)->Interpret(action);
    } else if (Is<SK_MoveAct>(action)) {
        // The base component moves this composite first. The link ends joined to connectors inside
        // are not its children, so they are moved separately by the same offset.
        SK_Component::Interpret(action);
        float dx, dy;
        static_cast<SK_MoveAct*>(action)->GetOffset(dx, dy);
        MoveConnectorPeers(dx, dy);
    } else if (atRoot && InterpretAtRoot(action)) {
        return;
    } else if (Is<SK_GroupAct>(action) && static_cast<SK_GroupAct*>(action)->GetGroup() == this) {
        // Reached only when this composite is not the root, since the root has taken any group
        // action in the branch above. The new group passes the action on to the root, because the
        // members to be gathered are the root's children.
        if (SK_Composite* root = ViewRootOf(action))
            root->Interpret(action);
    } else if (Is<SK_UngroupAct>(action)) {
        if (SK_CompList* list = action->GetCompList())
            list->AddTail(this);   // volunteers to be dissolved
    } else {
        SK_Component::Interpret(action);
    }
}

void SK_Composite::Uninterpret(SK_Action* action)
{
    if (!action)
        return;
    const bool atRoot = ViewRootOf(action) == this;
    // Mirrors Interpret: the children were told head first, so they are told tail first here. A
    // removal at the root falls through to UninterpretAtRoot instead.
    if (IsRemoval(action) && !atRoot) {
        for (POSITION pos = GetTailPosition(); pos;)
            GetPrev(pos)->Uninterpret(action);
    } else if (Is<SK_MoveAct>(action)) {
        SK_Component::Uninterpret(action);
        float dx, dy;
        static_cast<SK_MoveAct*>(action)->GetOffset(dx, dy);
        // The peers go back by the negated offset, so a move by (5, -3) is undone for them by (-5,
        // 3).
        MoveConnectorPeers(-dx, -dy);
    } else if (atRoot && UninterpretAtRoot(action)) {
        return;
    } else if (Is<SK_GroupAct>(action) && static_cast<SK_GroupAct*>(action)->GetGroup() == this) {
        if (SK_Composite* root = ViewRootOf(action))
            root->Uninterpret(action);
    } else if (!Is<SK_UngroupAct>(action)) {
        // Undoing an ungroup leaves a composite other than the root with nothing to do: all it did
        // was add itself to the action's list. The root puts the groups back.
        SK_Component::Uninterpret(action);
    }
}

// True means that the action was one of the structural kinds, not that anything changed: a delete
// with an empty selection also answers true. On false, Interpret carries on with its remaining
// branches.
bool SK_Composite::InterpretAtRoot(SK_Action* action)
{
    if (Is<SK_DeleteAct>(action))
        Delete(action);
    else if (Is<SK_CutAct>(action))
        Cut(action);
    else if (Is<SK_PasteAct>(action))
        Paste(action);
    else if (Is<SK_DupAct>(action))
        Duplicate(action);
    else if (Is<SK_GroupAct>(action))
        Group(action);
    else if (Is<SK_UngroupAct>(action))
        Ungroup(action);
    else if (Is<SK_FrontAct>(action))
        BringToFront(action);
    else if (Is<SK_BackAct>(action))
        SendToBack(action);
    else
        return false;
    // Done once after the whole edit, in addition to the Update calls that the edits make for
    // single components.
    if (SK_Document* document = GetDocument())
        document->UpdateAll();
    return true;
}

bool SK_Composite::UninterpretAtRoot(SK_Action* action)
{
    // Two pairs share an undo: delete with cut, and paste with duplicate. The stacking undo needs
    // to know which of its two actions it reverses, as they moved their members in opposite
    // orders.
    if (IsRemoval(action))
        Undelete(action);
    else if (Is<SK_PasteAct>(action) || Is<SK_DupAct>(action))
        Unpaste(action);
    else if (Is<SK_GroupAct>(action))
        UndoGroup(action);
    else if (Is<SK_UngroupAct>(action))
        UndoUngroup(action);
    else if (IsStacking(action))
        UndoStacking(action, Is<SK_FrontAct>(action));
    else
        return false;
    if (SK_Document* document = GetDocument())
        document->UpdateAll();
    return true;
}

void SK_Composite::MoveConnectorPeers(float dx, float dy)
{
    // Connectors are tested first, and only composites that are not connectors are descended into.
    // Other children are passed over.
    for (POSITION pos = GetHeadPosition(); pos;) {
        SK_Component* child = GetNext(pos);
        if (auto* connector = dynamic_cast<SK_Connector*>(child))
            connector->MovePeers(dx, dy);
        else if (auto* composite = dynamic_cast<SK_Composite*>(child))
            composite->MoveConnectorPeers(dx, dy);
    }
}

// ---------------------------------------------------------------- order records

void SK_Composite::RecordOrder(SK_Action* action, SK_Component* child)
{
    SK_Component* below = nullptr;
    if (POSITION pos = Find(child)) {
        // GetPrev is called for its side effect: it steps pos to the child below, or to null when
        // the child is at the bottom. A null neighbour is recorded too and stands for the bottom
        // place. The record must be made before the child is removed, while it still has a
        // neighbour to find.
        GetPrev(pos);
        if (pos)
            below = GetAt(pos);
    }
    action->SetData(child, new SK_VoidData(below));
}

void SK_Composite::Reinsert(SK_Action* action, SK_Component* child)
{
    // The child may still be held, by a group when a grouping is undone or by this composite when
    // a stacking is undone, so it leaves that parent first. A child without a parent skips this
    // step, since the cast of null gives null.
    if (auto* parent = dynamic_cast<SK_Composite*>(child->GetParent()))
        parent->Remove(child);
    auto* record = dynamic_cast<SK_VoidData*>(action->GetData(child));
    auto* below = record ? static_cast<SK_Component*>(record->GetPointer()) : nullptr;
    // The neighbour is looked up among the present children, so it must be back before the child
    // that was recorded above it. That is why each undo runs through its list in the reverse order
    // of the edit.
    POSITION pos = below ? Find(below) : nullptr;
    if (pos)
        InsertAfter(pos, child);
    else
        AddHead(child);
}

namespace {

// The listed components that are children of the composite, each once, in list order. What is
// left out stays where it is and never becomes the action's: symbol labels (their symbols
// handle them), components held elsewhere, repeats.
SK_CompList* OwnChildrenOf(const SK_Composite* composite, const SK_CompList* list)
{
    auto* children = new SK_CompList;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        SK_Component* component = list->GetNextComponent(pos);
        if (!IsLabel(component) && component->GetParent() == composite && !children->Includes(component))
            children->AddTail(component);
    }
    return children;
}

// Replaces the action's list by its members that are children of the composite.
SK_CompList* KeepOwnChildren(const SK_Composite* composite, SK_Action* action)
{
    SK_CompList* list = action->GetCompList();
    if (!list)
        return nullptr;
    (void)action->SetCompList(OwnChildrenOf(composite, list));
    // The list is fetched again because the action now holds the filtered one. Callers must go on
    // with this result and not with a list pointer they took earlier. It may be empty, but is null
    // only if the action had no list.
    return action->GetCompList();
}

} // namespace

// ---------------------------------------------------------------- delete and cut

void SK_Composite::Delete(SK_Action* action)
{
    // A list already in the action is used as it is; otherwise the selection is copied into a new
    // one. The copy has to come before ClearSelection, which would leave nothing to delete.
    if (!action->GetCompList()) {
        SK_Selection* selection = SelectionOf(action);
        if (!selection || selection->IsEmpty())
            return;
        auto* list = new SK_CompList;
        list->Assign(selection);
        (void)action->SetCompList(list);
    }
    ClearSelection(action);
    SK_CompList* list = KeepOwnChildren(this, action);
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        SK_Component* component = list->GetNextComponent(pos);
        // The component drops its connections while it is still in the diagram, then its place is
        // recorded, and only then is it removed. With children A, B, C and the list B, C, both
        // records name A, because B is already gone when C is recorded.
        component->Interpret(action);
        RecordOrder(action, component);
        component->Update();
        Remove(component);
    }
}

void SK_Composite::Undelete(SK_Action* action)
{
    SK_CompList* list = action->GetCompList();
    if (!list)
        return;
    // The connections a cut made among the links it took are dropped first, so that the undo
    // joins everything once, as it was before the cut.
    if (Is<SK_CutAct>(action))
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (auto* link = dynamic_cast<SK_LinkComp*>(list->GetNextComponent(pos))) {
                SK_PinComp *start, *end;
                link->GetPins(start, end);
                if (start)
                    start->DisconnectAll();
                if (end)
                    end->DisconnectAll();
            }
    // Tail first, the reverse of the removal. With A left and both B and C recorded above A, C
    // goes in first, giving A, C, and then B, giving A, B, C. Head first would end as A, C, B.
    for (POSITION pos = list->GetTailPosition(); pos;) {
        SK_Component* component = list->GetPrevComponent(pos);
        // The component is back among the children before it undoes its own part of the action,
        // the reverse of the order in Delete and Cut.
        Reinsert(action, component);
        component->Uninterpret(action);
        component->Update();
    }
    SelectOnly(action, list);
}

void SK_Composite::Cut(SK_Action* action)
{
    if (!action->GetCompList())
        action->TakeSelection();
    if (!action->GetCompList())
        return;
    // Cleared only after TakeSelection has had its chance to fill the action's list from the
    // selection.
    ClearSelection(action);
    SK_CompList* list = KeepOwnChildren(this, action);
    SK_Document* document = GetDocument();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        SK_Component* component = list->GetNextComponent(pos);
        component->Interpret(action);
        RecordOrder(action, component);
        component->Update();
        Remove(component);
        component->SetDocument(document);
    }
    // Runs after the loop, when each listed component has interpreted the cut and left the root,
    // so that no later step of the loop can undo a connection made here.
    RelinkCutLinks(action, list);

    // The clipboard gets the cut components followed by the cut labels.
    auto* transfer = list->Duplicate();
    // The labels are not in the list, because KeepOwnChildren leaves them out, so they come from
    // the cut action itself.
    if (SK_CompList* labels = static_cast<SK_CutAct*>(action)->GetCutLabels())
        transfer->AddTail(labels);
    // Without a document, or with nothing to transfer, the clipboard is left alone, but the
    // removal above still stands and can be undone.
    if (transfer->IsEmpty() || !document) {
        delete transfer;
        return;
    }
    SK_CompItem item(document, transfer);
    item.CopyToClipboard(TRUE);
}

void SK_Composite::RelinkCutLinks(SK_Action* action, SK_CompList* list)
{
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* link = dynamic_cast<SK_LinkComp*>(list->GetNextComponent(pos));
        if (!link)
            continue;
        SK_Connector *startTarget, *endTarget;
        SK_Component *startOwner, *endOwner;
        link->GetRelinkData(startTarget, endTarget, startOwner, endOwner);
        SK_PinComp *startPin, *endPin;
        link->GetPins(startPin, endPin);
        // Made, executed and dropped at once: the cut's undo reconnects through the pins.
        if (startTarget && list->Includes(startOwner))
            SK_ConnectAct(action->GetView(), startPin, startTarget).Execute();
        if (endTarget && list->Includes(endOwner))
            SK_ConnectAct(action->GetView(), endPin, endTarget).Execute();
        // Cleared for each link in the list, whether or not an end was joined, so that the targets
        // are not used a second time.
        link->ClearRelinkData();
    }
}

// ---------------------------------------------------------------- paste and duplicate

void SK_Composite::Paste(SK_Action* action)
{
    // An empty list is dropped so that the next test treats it like a missing one and reads the
    // clipboard. A list with components is kept, so repeating the paste adds the same components
    // again instead of reading anew.
    if (action->GetCompList() && action->GetCompList()->IsEmpty())
        (void)action->SetCompList(nullptr);
    if (!action->GetCompList())
        action->TakeSelection();   // reads the clipboard
    SK_CompList* list = action->GetCompList();
    if (!list || list->IsEmpty())
        return;
    ClearSelection(action);
    // Symbol labels arrive as free texts at their placement point.
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        // GetNextComponent advances pos, so the label's own position is kept for SetAt. The label
        // is deleted only after the free text has taken its place in the list.
        const POSITION at = pos;
        auto* label = dynamic_cast<SK_SymbolTextComp*>(list->GetNextComponent(pos));
        if (!label)
            continue;
        list->SetAt(at, sk_free_text_of_label(label, label->GetPlacement()));
        delete label;
    }
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        SK_Component* component = list->GetNextComponent(pos);
        // Added head to tail, the components end up on top of the diagram in the order of the
        // list.
        AddTail(component);
        component->Update();
    }
    SelectOnly(action, list);
}

void SK_Composite::Unpaste(SK_Action* action)
{
    SK_CompList* list = action->GetCompList();
    if (!list)
        return;
    ClearSelection(action);
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        SK_Component* component = list->GetNextComponent(pos);
        // Update comes before Remove, while the component still has its place. Removing does not
        // delete: the components stay in the action's list, from which Paste or Duplicate can add
        // them again. Going by the list alone, this serves both actions.
        component->Update();
        Remove(component);
    }
}

void SK_Composite::Duplicate(SK_Action* action)
{
    SK_CompList* list = action->GetCompList();
    if (!list || list->IsEmpty())
        return;
    // Only the record of the first component is consulted, and it gives the place for the whole
    // list. With no record, or when the recorded component is no longer a child here, the copies
    // go on top.
    auto* record = dynamic_cast<SK_VoidData*>(action->GetData(list->GetHeadComponent()));
    auto* place = record ? static_cast<SK_Component*>(record->GetPointer()) : nullptr;
    if (POSITION pos = place ? Find(place) : nullptr) {
        // The position stays fixed while the copies are inserted tail first, which keeps their
        // order: for P and the copies X, Y, first Y gives P, Y, then X gives P, X, Y.
        for (POSITION at = list->GetTailPosition(); at;)
            InsertAfter(pos, list->GetPrevComponent(at));
    } else {
        for (POSITION at = list->GetHeadPosition(); at;)
            AddTail(list->GetNextComponent(at));
    }
    for (POSITION at = list->GetHeadPosition(); at;)
        list->GetNextComponent(at)->Update();
    SelectOnly(action, list);
}

// ---------------------------------------------------------------- group and ungroup

void SK_Composite::Group(SK_Action* action)
{
    SK_Composite* group = static_cast<SK_GroupAct*>(action)->GetGroup();
    SK_CompList* list = KeepOwnChildren(this, action);
    if (!group || group == this || !list || list->IsEmpty())
        return;
    // The group has no attributes or transformer of its own: the members keep their look.
    const SK_FullGraphic fresh;
    group->GetGraphic()->CopyAttributes(&fresh);
    // The group goes directly above the last listed member, whose position is sure to be found
    // since the list now holds only children of this composite. It must be placed before the loop
    // takes that member away.
    InsertAfter(Find(list->GetTailComponent()), group);
    for (POSITION pos = list->GetTailPosition(); pos;) {
        SK_Component* member = list->GetPrevComponent(pos);
        // Tail first with AddHead keeps the list's order inside the group. With children A, B, C,
        // D and the list B, D, the group G goes above D; D is recorded above C and B above A. The
        // root is left with A, C, G, and G holds B, D.
        RecordOrder(action, member);
        Remove(member);
        group->AddHead(member);
    }
    group->Update();
    const SK_CompList only(group);
    SelectOnly(action, &only);
}

void SK_Composite::UndoGroup(SK_Action* action)
{
    SK_Composite* group = static_cast<SK_GroupAct*>(action)->GetGroup();
    SK_CompList* list = action->GetCompList();
    if (!group || !list)
        return;
    // Head first, the reverse of the grouping. From A, C, G, first B returns above A and then D
    // above C, giving A, B, C, D, G. The group is removed only afterwards, when its members have
    // left it.
    for (POSITION pos = list->GetHeadPosition(); pos;)
        Reinsert(action, list->GetNextComponent(pos));
    ClearSelection(action);
    group->Update();
    Remove(group);
    SelectOnly(action, list);
}

void SK_Composite::Ungroup(SK_Action* action)
{
    auto* ungroup = static_cast<SK_UngroupAct*>(action);
    SK_CompList* list = action->GetCompList();
    if (!list)
        return;
    auto* freed = new SK_CompList;
    ungroup->SetFreedChildren(freed);
    // Only plain composites of this root that hold something are dissolved; symbols and the
    // rest leave the list and stay in the diagram.
    auto* dissolved = new SK_CompList;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* composite = dynamic_cast<SK_Composite*>(list->GetNextComponent(pos));
        if (!composite || sk_is_kind_of(composite, kSymbolCompClass) || composite->GetParent() != this ||
            dissolved->Includes(composite))
            continue;
        composite->Update();
        if (composite->IsEmpty())
            continue;
        dissolved->AddTail(composite);
        const POSITION place = Find(composite);
        // The graphics' states are recorded before Bequeath, which changes the children by moving
        // the group's attributes and transformer into them. The undo copies these states back.
        for (POSITION at = composite->GetHeadPosition(); at;) {
            SK_Component* child = composite->GetNext(at);
            action->SetData(child, new SK_UngroupData(composite, child->GetGraphic()));
        }
        action->SetData(composite, new SK_GSData(composite->GetGraphic()));
        composite->Bequeath();
        // Each child leaves the bottom of the group and goes in directly below it, so the order is
        // kept: A, G(x, y), B becomes A, x, G, y, B reduced to A, x, y, B once both are out and G
        // is removed.
        while (!composite->IsEmpty()) {
            SK_Component* child = composite->RemoveHead();
            InsertBefore(place, child);
            child->Update();
            freed->AddTail(child);
        }
        Remove(composite);
    }
    (void)action->SetCompList(dissolved);
    SelectOnly(action, freed);
}

void SK_Composite::UndoUngroup(SK_Action* action)
{
    auto* ungroup = static_cast<SK_UngroupAct*>(action);
    SK_CompList* freed = ungroup->GetComponents();
    if (!freed)
        return;
    std::set<SK_Composite*> restored;
    for (POSITION pos = freed->GetHeadPosition(); pos;) {
        SK_Component* child = freed->GetNextComponent(pos);
        auto* record = dynamic_cast<SK_UngroupData*>(action->GetData(child));
        if (!record)
            continue;
        child->GetGraphic()->CopyAttributes(record->GetState());
        SK_Composite* composite = record->GetComposite();
        // The insert succeeds only for the first child met of each composite, so the composite
        // gets its state and its place back once, just below that child. From A, x, y, B this
        // gives A, G, x, y, B, and then x and y move into G in turn.
        if (restored.insert(composite).second) {
            if (auto* state = dynamic_cast<SK_GSData*>(action->GetData(composite)))
                composite->GetGraphic()->CopyAttributes(state->GetState());
            InsertBefore(Find(child), composite);
        }
        Remove(child);
        // The freed list holds each group's children bottom to top, so adding at the tail restores
        // their order inside the composite.
        composite->AddTail(child);
        child->Update();
    }
    if (SK_CompList* list = action->GetCompList())
        SelectOnly(action, list);
    ungroup->SetFreedChildren(nullptr);
}

// ---------------------------------------------------------------- stacking

void SK_Composite::BringToFront(SK_Action* action)
{
    SK_CompList* list = KeepOwnChildren(this, action);
    if (!list)
        return;
    // Head first with AddTail leaves the members on top in list order: A, B, C, D with the list A,
    // B becomes C, D, A, B. Both records say bottom, as B is the lowest child once A has moved.
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        SK_Component* member = list->GetNextComponent(pos);
        RecordOrder(action, member);
        Remove(member);
        AddTail(member);
        member->Update();
    }
}

void SK_Composite::SendToBack(SK_Action* action)
{
    SK_CompList* list = KeepOwnChildren(this, action);
    if (!list)
        return;
    // Tail first with AddHead, so that the members keep their list order at the bottom: A, B, C, D
    // with the list C, D becomes D, A, B, C and then C, D, A, B.
    for (POSITION pos = list->GetTailPosition(); pos;) {
        SK_Component* member = list->GetPrevComponent(pos);
        RecordOrder(action, member);
        Remove(member);
        AddHead(member);
        member->Update();
    }
}

void SK_Composite::UndoStacking(SK_Action* action, bool front)
{
    SK_CompList* list = action->GetCompList();
    if (!list)
        return;
    // The reverse of the order of the moves.
    POSITION pos = front ? list->GetTailPosition() : list->GetHeadPosition();
    // For the front example, B returns to the bottom first and then A below it, giving A, B, C, D.
    // For the back example, C returns above B first, so that D finds C in its place and goes above
    // it.
    while (pos) {
        SK_Component* member = front ? list->GetPrevComponent(pos) : list->GetNextComponent(pos);
        Reinsert(action, member);
        member->Update();
    }
}
