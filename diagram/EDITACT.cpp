/*
 * Carries out the edit commands on a view's root composite. An action first gets a component list,
 * from its caller, the selection or the clipboard; it then passes itself to the root's Interpret,
 * and undo passes it to Uninterpret. In cut, paste, delete and duplicate an executed flag stops a
 * second run in the same direction and tells the destructor whether the action owns its
 * components. Copy, select all, undo and redo work through the clipboard, the view or the document
 * instead, and replace is a macro of a delete and a paste.
 */
#include "diagram/EDITACT.h"

#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GEOMACT.h"
#include "diagram/Linkcomp.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKITEM.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/STRCTACT.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTACT.h"
#include "diagram/TEXTCOMP.h"

#include "platform/clipboard.h"

#include <vector>

IMPLEMENT_DYNCREATE(SK_CutAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_CopyAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_PasteAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_DeleteAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_SlctAllAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_UndoAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_RedoAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_MobilityAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_DupAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_ReplaceAct, SK_MacroAct)

namespace {

SK_Composite* ViewRoot(SK_View* view) { return view ? view->GetRoot() : nullptr; }
SK_Selection* ViewSelection(SK_View* view) { return view ? view->GetSelection() : nullptr; }

// Deletes every component of the action's list (the components the action owns).
void DeleteListed(SK_Action* action)
{
    if (SK_CompList* list = action->GetCompList())
        list->DeleteAll();
}

// The view's selection, sorted into the root's order, as a new list.
SK_CompList* SortedSelectionCopy(SK_View* view)
{
    // This reorders the view's own selection in place; the copy then has the root's order,
    // whatever order the components were picked in.
    sk_sort_selection(view);
    auto* list = new SK_CompList;
    list->Assign(ViewSelection(view));
    // Links among the listed components note what they join there.
    SK_CompList::RelinkCopies(list, ViewSelection(view));
    return list;
}

// Takes each cut label off its symbol, unlogged: the label remembers the symbol and, so that
// a paste puts it where it was, the top-left corner of its bounds.
void TakeLabelsOffTheirSymbols(SK_Action* cut, SK_CompList* labels)
{
    for (POSITION pos = labels->GetHeadPosition(); pos;) {
        auto* label = static_cast<SK_SymbolTextComp*>(labels->GetNextComponent(pos));
        auto* symbol = dynamic_cast<SK_SymbolComp*>(label->GetParent());
        // Symbol and corner are recorded while the label is still attached, because the removal
        // below takes it off its parent.
        label->SetSymbol(symbol);
        label->SetPlacement(label->GetBounds().TopLeft());
        label->Interpret(cut);
        if (!symbol)
            continue;
        SK_SetTextAct removal(symbol, nullptr);
        removal.SetView(cut->GetView());
        removal.TakeSelection();
        removal.Execute();
        removal.SetOldText(nullptr);   // the cut keeps the label
    }
}

// Gives each cut label back to the symbol it was taken from, unlogged.
void GiveLabelsBackToTheirSymbols(SK_Action* cut, SK_CompList* labels)
{
    for (POSITION pos = labels->GetHeadPosition(); pos;) {
        auto* label = static_cast<SK_SymbolTextComp*>(labels->GetNextComponent(pos));
        SK_SymbolComp* symbol = label->GetSymbol();
        label->Uninterpret(cut);
        if (!symbol)
            continue;
        // The symbol goes in as the action's component list and the label as the text to set, so
        // executing it attaches the label to that symbol.
        SK_SetTextAct restore(cut->GetView(), label);
        (void)restore.SetCompList(new SK_CompList(symbol));
        restore.TakeSelection();
        restore.Execute();
    }
}

// Relink data is only good while the action takes its components: afterwards the components
// it names may go, so it is dropped from the links that stay in the diagram.
void ForgetRelinkData(const SK_CompList* list)
{
    if (list)
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (auto* link = dynamic_cast<SK_LinkComp*>(list->GetNextComponent(pos)))
                link->ClearRelinkData();
}

} // namespace

// ---------------------------------------------------------------- cut

SK_CutAct::~SK_CutAct()
{
    // Before execution, or after an undo, the components belong to the diagram and must survive
    // the action. Any cut labels do too: only the list that names them is freed.
    if (!m_executed) {
        ForgetRelinkData(GetCompList());
        return;
    }
    DeleteListed(this);
    if (m_cutLabels)
        m_cutLabels->DeleteAll();
}

void SK_CutAct::TakeSelection()
{
    SK_Selection* selection = ViewSelection(GetView());
    // A list that is already there is kept, so a later call does not replace it with whatever is
    // selected by then.
    if (GetCompList() || !selection || selection->IsEmpty())
        return;
    m_cutLabels = std::make_unique<SK_CompList>();
    // The parent test below needs the selection as it was before the labels were taken out. With
    // symbol A, A's label and the label of an unselected symbol B selected, only B's label becomes
    // a cut label.
    SK_CompList before;
    before.Assign(selection);
    for (SK_Component* label : sk_take_labels_out(selection))
        if (!before.Includes(label->GetParent()))
            m_cutLabels->AddTail(label);   // a symbol cut with its label carries it
    // A null pointer stands for no cut labels, which is what the tests in the other methods rely
    // on.
    if (m_cutLabels->IsEmpty())
        m_cutLabels.reset();
    (void)SetCompList(SortedSelectionCopy(GetView()));
}

void SK_CutAct::Execute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || m_executed)
        return;
    // The list must be taken before the selection is cleared below, since TakeSelection reads that
    // selection.
    if (!GetCompList())
        TakeSelection();
    // Cleared while the components are still in the root, so that the selection does not go on
    // naming components the cut has taken out.
    if (SK_Selection* selection = ViewSelection(GetView()))
        selection->Clear();
    if (m_cutLabels)
        TakeLabelsOffTheirSymbols(this, m_cutLabels.get());
    root->Interpret(this);
    // From here on the destructor deletes the components and the cut labels.
    m_executed = 1;
}

void SK_CutAct::Unexecute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || !m_executed)
        return;
    root->Uninterpret(this);
    // The cut labels return to their symbols; a redo then cuts the components only.
    if (m_cutLabels)
        GiveLabelsBackToTheirSymbols(this, m_cutLabels.get());
    // Frees the list but not the labels, which belong to their symbols again. The component list
    // stays, so a redo does not take a new selection.
    m_cutLabels.reset();
    m_executed = 0;
}

BOOL SK_CutAct::HasEffect()
{
    // A cut of labels alone has an empty component list, so the labels are counted as well.
    return SK_Action::HasEffect() || (m_cutLabels && !m_cutLabels->IsEmpty()) ? TRUE : FALSE;
}

SK_Action* SK_CutAct::Clone()
{
    auto* copy = static_cast<SK_CutAct*>(CloneAs<SK_CutAct>(static_cast<SK_CompList*>(nullptr)));
    if (m_cutLabels)
        copy->m_cutLabels.reset(m_cutLabels->Duplicate());
    return copy;
}

// ---------------------------------------------------------------- copy

SK_CopyAct::~SK_CopyAct()
{
    // The component list names these texts too, but they are deleted through this list only.
    if (m_labelCopies)
        m_labelCopies->DeleteAll();
}

void SK_CopyAct::TakeSelection()
{
    SK_Selection* selection = ViewSelection(GetView());
    if (GetCompList() || !selection || selection->IsEmpty())
        return;
    // Texts left from an earlier take have no other owner, so they go before the list is replaced.
    if (m_labelCopies)
        m_labelCopies->DeleteAll();
    m_labelCopies = std::make_unique<SK_CompList>();
    // A label copied without its symbol travels as a free text at its place; one whose symbol
    // is selected is copied with the symbol.
    SK_CompList selected;
    // Membership is noted before the labels are taken out of the selection, as in the cut.
    selected.Assign(selection);
    for (SK_Component* label : sk_take_labels_out(selection))
        if (!selected.Includes(label->GetParent()))
            m_labelCopies->AddTail(
                sk_free_text_of_label(static_cast<SK_SymbolTextComp*>(label), label->GetBounds().TopLeft()));
    SK_CompList* list = SortedSelectionCopy(GetView());
    // The texts now stand in both lists, behind the sorted components; m_labelCopies remains their
    // owner.
    list->AddTail(m_labelCopies.get());
    (void)SetCompList(list);
}

void SK_CopyAct::Execute()
{
    if (!GetCompList())
        TakeSelection();
    SK_Document* document = GetView() ? GetView()->GetDocument() : nullptr;
    // With nothing to copy the clipboard keeps what it had.
    if (!document || !GetCompList() || GetCompList()->IsEmpty())
        return;
    // The item gets a list of its own, so the action's list is still there for the step after the
    // copying.
    SK_CompItem item(document, GetCompList()->Duplicate());
    item.CopyToClipboard(TRUE);
    // The copied links stay in the diagram, so their relink data is dropped once the clipboard has
    // been served.
    ForgetRelinkData(GetCompList());
    document->UpdateAll();
}

SK_Action* SK_CopyAct::Clone()
{
    auto* copy = static_cast<SK_CopyAct*>(CloneAs<SK_CopyAct>(static_cast<SK_CompList*>(nullptr)));
    // The texts themselves are cloned, because each copy action deletes its own; sharing them
    // would delete them twice.
    if (m_labelCopies)
        copy->m_labelCopies.reset(m_labelCopies->CloneAll());
    return copy;
}

// ---------------------------------------------------------------- paste

SK_PasteAct::~SK_PasteAct()
{
    if (!m_executed)
        DeleteListed(this);
}

void SK_PasteAct::TakeSelection()
{
    if (GetCompList() && !GetCompList()->IsEmpty())
        return;
    (void)SetCompList(nullptr);
    if (!GetView())
        return;
    // When the clipboard can't be attached the list stays null, and HasEffect then answers false.
    COleDataObject clipboard;
    if (clipboard.AttachClipboard())
        (void)SetCompList(GetView()->ReadComponents(&clipboard));
}

void SK_PasteAct::Execute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || m_executed)
        return;
    root->Interpret(this);
    // Set only when there were components to insert. A paste with nothing in it stays unexecuted,
    // so Unexecute leaves the root alone.
    m_executed = GetCompList() && !GetCompList()->IsEmpty() ? 1 : 0;
}

void SK_PasteAct::Unexecute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || !m_executed)
        return;
    root->Uninterpret(this);
    // The components are out of the diagram and belong to the action again: a redo inserts the
    // same objects, and the destructor deletes them if none comes.
    m_executed = 0;
}

BOOL SK_PasteAct::HasEffect() { return GetCompList() && !GetCompList()->IsEmpty() ? TRUE : FALSE; }

SK_Action* SK_PasteAct::Clone()
{
    // The copy starts unexecuted, whatever the state of this action, and so owns the clones it is
    // given until it is executed.
    SK_Action* copy = CloneAs<SK_PasteAct>(static_cast<SK_CompList*>(nullptr));
    (void)copy->SetCompList(CloneComponents());
    return copy;
}

// ---------------------------------------------------------------- delete

SK_DeleteAct::~SK_DeleteAct()
{
    // The reverse of the paste's test: a delete holds its components while it is executed, and
    // after an undo they are the diagram's.
    if (m_executed)
        DeleteListed(this);
}

void SK_DeleteAct::Execute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || m_executed)
        return;
    // Unlike the cut, this method neither takes a selection nor clears it before calling the root.
    root->Interpret(this);
    m_executed = 1;
}

void SK_DeleteAct::Unexecute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || !m_executed)
        return;
    root->Uninterpret(this);
    m_executed = 0;
}

SK_Action* SK_DeleteAct::Clone() { return CloneAs<SK_DeleteAct>(static_cast<SK_CompList*>(nullptr)); }

// ---------------------------------------------------------------- select all, undo, redo

void SK_SlctAllAct::Execute()
{
    SK_View* view = GetView();
    SK_Composite* root = ViewRoot(view);
    if (!root)
        return;
    SK_Selection* old = view->GetSelection();
    // The view lets go of the old selection before it is deleted, so it does not point at a freed
    // object in between.
    view->SetSelection(nullptr);
    delete old;   // hides the handles it showed
    // The list of children itself becomes the view's selection, and the next select all deletes it
    // in the way just shown.
    SK_Selection* all = root->GetChildren();
    view->SetSelection(all);
    all->Update();
}

SK_Action* SK_SlctAllAct::Clone() { return CloneAs<SK_SlctAllAct>(); }

namespace {
SK_Global* GlobalOf(SK_View* view)
{
    SK_Document* document = view ? view->GetDocument() : nullptr;
    return document ? document->GetGlobal() : nullptr;
}
} // namespace

void SK_UndoAct::Execute()
{
    SK_Global* global = GlobalOf(GetView());
    SK_Composite* root = ViewRoot(GetView());
    if (!global || !root)
        return;
    // The search is limited to this view's root; when nothing has been done there, the command
    // does nothing.
    if (SK_Action* last = global->GetLastDone(root))
        GetView()->GetDocument()->Undo(last);
}

SK_Action* SK_UndoAct::Clone() { return CloneAs<SK_UndoAct>(); }

void SK_RedoAct::Execute()
{
    SK_Global* global = GlobalOf(GetView());
    SK_Composite* root = ViewRoot(GetView());
    if (!global || !root)
        return;
    // The undone action object itself is run again, with the list and data it kept, rather than a
    // new one.
    if (SK_Action* last = global->GetLastUndone(root))
        GetView()->GetDocument()->DoAction(last);
}

SK_Action* SK_RedoAct::Clone() { return CloneAs<SK_RedoAct>(); }

SK_Action* SK_MobilityAct::Clone() { return CloneAs<SK_MobilityAct>(m_mobility); }

// ---------------------------------------------------------------- duplicate

SK_DupAct::~SK_DupAct()
{
    if (!m_executed)
        DeleteListed(this);
}

void SK_DupAct::TakeSelection()
{
    SK_Selection* selection = ViewSelection(GetView());
    SK_Composite* root = ViewRoot(GetView());
    // The root is needed already here, because its top child is noted below as the place for the
    // clones.
    if (GetCompList() || !selection || selection->IsEmpty() || !root)
        return;
    // Sorting first makes the clones come out in the root's order, so they keep the stacking of
    // their originals.
    sk_sort_selection(GetView());
    auto* clones = new SK_CompList;
    for (POSITION pos = selection->GetHeadPosition(); pos;) {
        // A component that yields no clone is left out, so the list can be shorter than the
        // selection or even empty.
        SK_Component* clone = selection->GetNextComponent(pos)->Clone();
        if (!clone)
            continue;
        // The move is applied straight to the clone, which is not in the diagram yet, so it is no
        // undo step of its own. A component at (100, 50) gets its clone at (108, 58).
        SK_MoveAct offset(GetView(), kOffset, kOffset);
        clone->Interpret(&offset);
        clones->AddTail(clone);
    }
    (void)SetCompList(clones);
    // The top child of this moment is kept with the first clone, null standing for an empty root.
    // It has to be noted before execution, when the clones themselves join the root.
    if (!clones->IsEmpty())
        SetData(clones->GetHeadComponent(), new SK_VoidData(root->IsEmpty() ? nullptr : root->GetTail()));
}

void SK_DupAct::Execute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || m_executed)
        return;
    root->Interpret(this);
    // As with the paste, an empty list leaves the action unexecuted and its undo without effect.
    m_executed = GetCompList() && !GetCompList()->IsEmpty() ? 1 : 0;
}

void SK_DupAct::Unexecute()
{
    SK_Composite* root = ViewRoot(GetView());
    if (!root || !m_executed)
        return;
    root->Uninterpret(this);
    m_executed = 0;
}

SK_Action* SK_DupAct::Clone()
{
    SK_Action* copy = CloneAs<SK_DupAct>(static_cast<SK_CompList*>(nullptr));
    SK_CompList* list = GetCompList();
    if (!list || list->IsEmpty())
        return copy;
    (void)copy->SetCompList(CloneComponents());
    // The place above which the clones go is kept for the clone's own first component.
    auto* place = dynamic_cast<SK_VoidData*>(GetData(list->GetHeadComponent()));
    // The place is a component of the diagram, so its pointer is carried over and not cloned. An
    // empty list has no head to attach it to.
    if (place && !copy->GetCompList()->IsEmpty())
        copy->SetData(copy->GetCompList()->GetHeadComponent(), new SK_VoidData(place->GetPointer()));
    return copy;
}

// ---------------------------------------------------------------- replace

SK_ReplaceAct::SK_ReplaceAct(SK_View* view, SK_Component* component) : SK_MacroAct(view)
{
    if (!component)
        return;
    // The delete must be the head and the paste the tail: TakeSelection and GetReplacedComponent
    // go to the head, GetNewComponent to the tail.
    AddTail(new SK_DeleteAct(view));
    AddTail(new SK_PasteAct(view, new SK_CompList(component)));
}

void SK_ReplaceAct::TakeSelection()
{
    if (!IsEmpty())
        GetHead()->TakeSelection();
}

SK_Action* SK_ReplaceAct::Clone()
{
    // Made without a component, the copy starts as an empty macro, so the cloned sub-actions are
    // the only ones it gets.
    auto* copy = new SK_ReplaceAct;
    CopyTo(copy);
    CloneSubActionsInto(copy);
    return copy;
}

SK_Component* SK_ReplaceAct::GetReplacedComponent()
{
    if (IsEmpty())
        return nullptr;
    SK_Action* removal = GetHead();
    // Asking is not a plain query: it makes the delete take its selection, so what is selected at
    // the time of the call can matter.
    removal->TakeSelection();
    SK_CompList* list = removal->GetCompList();
    return list && !list->IsEmpty() ? list->GetHeadComponent() : nullptr;
}

SK_Component* SK_ReplaceAct::GetNewComponent() const
{
    if (IsEmpty())
        return nullptr;
    // The paste has its list from the constructor, so the new component can be asked for before
    // the macro has run.
    SK_CompList* list = GetTail()->GetCompList();
    return list && !list->IsEmpty() ? list->GetHeadComponent() : nullptr;
}
