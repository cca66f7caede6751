// The structure actions: group, ungroup, bring to front and send to back. They work on the
// children of the view's root only. Each re-collects its members when it executes (every
// candidate interprets the action and volunteers by appending itself to the action's list);
// the root composite then makes the change and its undo.
#pragma once

#include "diagram/ACTION.h"

#include <memory>
#include <vector>

class SK_Composite;
class SK_Selection;

// Kept per child freed by an ungroup: the composite it came from and its own graphic state
// before the composite's attributes were pushed into it.
class SK_UngroupData : public SK_ActData
{
public:
    SK_UngroupData(SK_Composite* composite, const SK_Graphic* graphic);
    ~SK_UngroupData() override;
    SK_ActData* Copy() const override { return new SK_UngroupData(m_composite, m_state.get()); }
    SK_Composite* GetComposite() const { return m_composite; }
    SK_Graphic* GetState() const { return m_state.get(); }

private:
    SK_Composite* m_composite;
    std::unique_ptr<SK_Graphic> m_state;
};

// Puts two or more top-level components into one new composite, directly above the last of
// them. While executed the group belongs to the diagram; otherwise to the action.
class SK_GroupAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_GroupAct)
public:
    explicit SK_GroupAct(SK_View* view = nullptr, SK_Composite* group = nullptr) : SK_Action(view), m_group(group) {}
    SK_GroupAct(SK_CompList* list, SK_Composite* group) : SK_Action(nullptr, list), m_group(group) {}
    ~SK_GroupAct() override;

    int GetTextId() const override { return 31015; }
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    // False only for an empty list: a group of fewer than two members is never logged.
    BOOL HasEffect() override;
    SK_Action* Clone() override;
    // Null before the first execution when no group was given.
    SK_Composite* GetGroup() const { return m_group; }
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
    SK_Composite* m_group = nullptr;
};

// Dissolves composites (never symbols) into their children, which take their places.
// While executed the emptied composites are out of the diagram and belong to the action.
class SK_UngroupAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_UngroupAct)
public:
    explicit SK_UngroupAct(SK_View* view = nullptr) : SK_Action(view) {}
    explicit SK_UngroupAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    ~SK_UngroupAct() override;

    int GetTextId() const override { return 31029; }
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    SK_Action* Clone() override;
    // The children the last execution moved into the root, in order; null when not executed.
    SK_CompList* GetComponents() const { return m_freed.get(); }
    // The root composite stores the freed children here; null drops the list (not its elements).
    void SetFreedChildren(SK_CompList* list) { m_freed.reset(list); }
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
    std::unique_ptr<SK_CompList> m_freed;
};

// Moves the members to the top of the stacking order, keeping their order.
class SK_FrontAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_FrontAct)
public:
    explicit SK_FrontAct(SK_View* view = nullptr) : SK_Action(view) {}
    explicit SK_FrontAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    int GetTextId() const override { return 31011; }
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    SK_Action* Clone() override;
};

// Moves the members to the bottom of the stacking order, keeping their order.
class SK_BackAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_BackAct)
public:
    explicit SK_BackAct(SK_View* view = nullptr) : SK_Action(view) {}
    explicit SK_BackAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    int GetTextId() const override { return 31002; }
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    SK_Action* Clone() override;
};

// Shared by the structure and edit actions: takes the symbol labels out of the selection,
// hiding their handles, and answers them in selection order.
std::vector<SK_Component*> sk_take_labels_out(SK_Selection* selection);
// The view's selection once its symbol labels are taken out; null without a view.
SK_Selection* sk_selection_without_labels(SK_View* view);
// Sorts the view's selection into its root's child order (dropping what is not a child).
void sk_sort_selection(SK_View* view);
// Makes a new list the action's and lets every candidate interpret the action, so that the
// members volunteer into it. Answers the number of members.
INT_PTR sk_collect_members(SK_Action* action, const SK_CompList* candidates);
