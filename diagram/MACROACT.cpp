/*
 * Runs a list of actions as if it were one. Doing goes from head to tail and undoing from tail to
 * head, so each sub-action is undone in the state it left behind. The macro owns what is in its
 * list and deletes it at the end, while the removing methods only unlink an action and leave it to
 * the caller.
 */
#include "diagram/MACROACT.h"

IMPLEMENT_DYNCREATE(SK_MacroAct, SK_Action)

SK_MacroAct::SK_MacroAct(SK_View* view, SK_Action* first, SK_Action* second, SK_Action* third, SK_Action* fourth)
    : SK_Action(view)
{
    // Null arguments are skipped without leaving a gap: (a, null, c, null) gives the list a, c.
    for (SK_Action* action : {first, second, third, fourth})
        if (action)
            m_actions.AddTail(action);
}

SK_MacroAct::~SK_MacroAct()
{
    // Frees only what is still listed, so an action that has been taken out survives the macro.
    while (!m_actions.IsEmpty())
        delete static_cast<SK_Action*>(m_actions.RemoveHead());
}

void SK_MacroAct::SetView(SK_View* view)
{
    SK_Action::SetView(view);
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetView(view);
}

void SK_MacroAct::TakeSelection()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->TakeSelection();
}

void SK_MacroAct::Execute()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->Execute();
}

void SK_MacroAct::Unexecute()
{
    // For a paste followed by a connect, the connect is undone first, while the pasted component
    // is still there.
    for (POSITION pos = GetTailPosition(); pos;)
        GetPrev(pos)->Unexecute();
}

BOOL SK_MacroAct::HasEffect()
{
    // Stops at the first sub-action that has an effect; an empty macro answers FALSE.
    for (POSITION pos = GetHeadPosition(); pos;)
        if (GetNext(pos)->HasEffect())
            return TRUE;
    return FALSE;
}

SK_Action* SK_MacroAct::Clone()
{
    auto* copy = new SK_MacroAct;
    CopyTo(copy);
    CloneSubActionsInto(copy);
    return copy;
}

void SK_MacroAct::CloneSubActionsInto(SK_MacroAct* other) const
{
    // The clones are added in the same order, and a sub-action whose Clone gives null is left out,
    // so the copy can be shorter.
    for (POSITION pos = GetHeadPosition(); pos;)
        if (SK_Action* clone = GetNext(pos)->Clone())
            other->AddTail(clone);
}

SK_Action* SK_MacroAct::GetHead() const { return static_cast<SK_Action*>(m_actions.GetHead()); }
SK_Action* SK_MacroAct::GetTail() const { return static_cast<SK_Action*>(m_actions.GetTail()); }
SK_Action* SK_MacroAct::RemoveHead() { return static_cast<SK_Action*>(m_actions.RemoveHead()); }
SK_Action* SK_MacroAct::RemoveTail() { return static_cast<SK_Action*>(m_actions.RemoveTail()); }
POSITION SK_MacroAct::AddHead(SK_Action* action) { return m_actions.AddHead(action); }
POSITION SK_MacroAct::AddTail(SK_Action* action) { return m_actions.AddTail(action); }
// Empties the list without deleting the actions; unless someone else holds them, they are lost.
void SK_MacroAct::RemoveAll() { m_actions.RemoveAll(); }
POSITION SK_MacroAct::GetHeadPosition() const { return m_actions.GetHeadPosition(); }
POSITION SK_MacroAct::GetTailPosition() const { return m_actions.GetTailPosition(); }
SK_Action* SK_MacroAct::GetNext(POSITION& pos) const { return static_cast<SK_Action*>(m_actions.GetNext(pos)); }
SK_Action* SK_MacroAct::GetPrev(POSITION& pos) const { return static_cast<SK_Action*>(m_actions.GetPrev(pos)); }
SK_Action* SK_MacroAct::GetAt(POSITION pos) const { return static_cast<SK_Action*>(m_actions.GetAt(pos)); }

void SK_MacroAct::RemoveAt(POSITION pos)
{
    // A null position is ignored, which lets Remove pass on the result of Find for an action that
    // isn't listed.
    if (pos)
        m_actions.RemoveAt(pos);
}

void SK_MacroAct::Remove(SK_Action* action) { RemoveAt(Find(action)); }

POSITION SK_MacroAct::InsertBefore(POSITION pos, SK_Action* action) { return m_actions.InsertBefore(pos, action); }
POSITION SK_MacroAct::InsertAfter(POSITION pos, SK_Action* action) { return m_actions.InsertAfter(pos, action); }
POSITION SK_MacroAct::Find(SK_Action* action, POSITION startAfter) const { return m_actions.Find(action, startAfter); }
POSITION SK_MacroAct::FindIndex(INT_PTR index) const { return m_actions.FindIndex(index); }
INT_PTR SK_MacroAct::GetCount() const { return m_actions.GetCount(); }
BOOL SK_MacroAct::IsEmpty() const { return m_actions.IsEmpty() ? TRUE : FALSE; }
