// SK_MacroAct: an ordered list of sub-actions that execute and undo as one. It owns its
// sub-actions: the destructor deletes each once; the Remove operations hand the removed ones
// back to the caller, who then owns them.
#pragma once

#include "diagram/ACTION.h"

#include "platform/collections.h"

class SK_MacroAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_MacroAct)
public:
    // The non-null sub-actions are appended in argument order.
    explicit SK_MacroAct(SK_View* view = nullptr, SK_Action* first = nullptr, SK_Action* second = nullptr,
                         SK_Action* third = nullptr, SK_Action* fourth = nullptr);
    ~SK_MacroAct() override;

    int GetTextId() const override { return 31016; }
    // The macro and then every sub-action, in order.
    void SetView(SK_View* view) override;
    void TakeSelection() override;
    // Sub-actions head to tail; undo tail to head. The macro's own list is not touched.
    void Execute() override;
    void Unexecute() override;
    // True as soon as one sub-action has an effect.
    BOOL HasEffect() override;
    // A new macro with the base copy and a clone of each sub-action, in order.
    SK_Action* Clone() override;

    // The sub-action list.
    virtual SK_Action* GetHead() const;
    virtual SK_Action* GetTail() const;
    virtual SK_Action* RemoveHead();
    virtual SK_Action* RemoveTail();
    virtual POSITION AddHead(SK_Action* action);
    virtual POSITION AddTail(SK_Action* action);
    virtual void RemoveAll();
    virtual POSITION GetHeadPosition() const;
    virtual POSITION GetTailPosition() const;
    virtual SK_Action* GetNext(POSITION& pos) const;
    virtual SK_Action* GetPrev(POSITION& pos) const;
    virtual SK_Action* GetAt(POSITION pos) const;
    // A null position is ignored.
    virtual void RemoveAt(POSITION pos);
    // Nothing when the action is not a sub-action.
    virtual void Remove(SK_Action* action);
    virtual POSITION InsertBefore(POSITION pos, SK_Action* action);
    virtual POSITION InsertAfter(POSITION pos, SK_Action* action);
    virtual POSITION Find(SK_Action* action, POSITION startAfter = nullptr) const;
    virtual POSITION FindIndex(INT_PTR index) const;
    virtual INT_PTR GetCount() const;
    virtual BOOL IsEmpty() const;

protected:
    // Appends a clone of every sub-action of this macro to the other one.
    void CloneSubActionsInto(SK_MacroAct* other) const;

private:
    CObList m_actions;
};
