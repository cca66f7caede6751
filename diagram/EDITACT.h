// The edit actions: cut, copy, paste, delete, select all, undo, redo, mobility, duplicate and
// replace. The root composite does the structural work (SKVIEW's root dispatch); these classes
// choose the components, keep what the undo needs and own what is out of the diagram.
//
// Ownership by the executed flag: an executed cut or delete holds the components it took out
// of the diagram; a paste or duplicate that is not executed holds components that were never
// inserted or were taken out again. Each deletes exactly those when it goes.
#pragma once

#include "diagram/COMPLIST.h"
#include "diagram/MACROACT.h"

#include <memory>

class SK_Component;

class SK_CutAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_CutAct)
public:
    explicit SK_CutAct(SK_View* view = nullptr, SK_CompList* list = nullptr) : SK_Action(view, list) {}
    explicit SK_CutAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    ~SK_CutAct() override;

    int GetTextId() const override { return 31007; }
    // Without a list: the selection sorted into the root's order; symbol labels whose symbol
    // is not cut with them are kept apart as cut labels.
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    BOOL HasEffect() override;
    SK_Action* Clone() override;
    SK_CompList* GetCutLabels() const { return m_cutLabels.get(); }
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
    std::unique_ptr<SK_CompList> m_cutLabels;
};

// Puts the selection on the clipboard; never logged.
class SK_CopyAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_CopyAct)
public:
    explicit SK_CopyAct(SK_View* view = nullptr, SK_CompList* list = nullptr) : SK_Action(view, list) {}
    explicit SK_CopyAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    ~SK_CopyAct() override;

    int GetTextId() const override { return 31006; }
    void TakeSelection() override;
    void Execute() override;
    BOOL HasEffect() override { return FALSE; }
    SK_Action* Clone() override;

private:
    // Free texts standing for symbol labels copied without their symbol; owned.
    std::unique_ptr<SK_CompList> m_labelCopies;
};

// Puts its components on top of the view's root and selects them; undo takes them out again.
// Without a list it reads the clipboard.
class SK_PasteAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_PasteAct)
public:
    explicit SK_PasteAct(SK_View* view = nullptr, SK_CompList* list = nullptr) : SK_Action(view, list) {}
    explicit SK_PasteAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    ~SK_PasteAct() override;

    int GetTextId() const override { return 31043; }
    // An empty list is dropped; without a list the clipboard's components become the list.
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    // True when there is something to paste: a paste that read nothing is never logged.
    BOOL HasEffect() override;
    // The clone pastes clones of the components, so that two pastes never own the same ones.
    SK_Action* Clone() override;
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
};

class SK_DeleteAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_DeleteAct)
public:
    explicit SK_DeleteAct(SK_View* view = nullptr, SK_CompList* list = nullptr) : SK_Action(view, list) {}
    explicit SK_DeleteAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    ~SK_DeleteAct() override;

    int GetTextId() const override { return 31008; }
    void Execute() override;
    void Unexecute() override;
    SK_Action* Clone() override;
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
};

// Selects every child of the root; never logged.
class SK_SlctAllAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_SlctAllAct)
public:
    explicit SK_SlctAllAct(SK_View* view = nullptr) : SK_Action(view) {}
    int GetTextId() const override { return 31026; }
    void TakeSelection() override {}
    void Execute() override;
    BOOL HasEffect() override { return FALSE; }
    SK_Action* Clone() override;
};

// Undoes the newest done action of the view's root; never logged itself.
class SK_UndoAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_UndoAct)
public:
    explicit SK_UndoAct(SK_View* view = nullptr) : SK_Action(view) {}
    int GetTextId() const override { return 31028; }
    void Execute() override;
    BOOL HasEffect() override { return FALSE; }
    SK_Action* Clone() override;
};

// Redoes the newest undone action of the view's root; never logged itself.
class SK_RedoAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_RedoAct)
public:
    explicit SK_RedoAct(SK_View* view = nullptr) : SK_Action(view) {}
    int GetTextId() const override { return 31021; }
    void Execute() override;
    BOOL HasEffect() override { return FALSE; }
    SK_Action* Clone() override;
};

// Gives the components a mobility; each records its old one and its graphic state.
class SK_MobilityAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_MobilityAct)
public:
    explicit SK_MobilityAct(SK_View* view = nullptr, int mobility = 0) : SK_Action(view), m_mobility(mobility) {}
    int GetTextId() const override { return 31040; }
    SK_Action* Clone() override;
    int GetMobility() const { return m_mobility; }

private:
    int m_mobility;
};

// Clones of the selection moved 8 units right and down, put directly above the top child.
class SK_DupAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_DupAct)
public:
    static constexpr float kOffset = 8.0f;
    explicit SK_DupAct(SK_View* view = nullptr, SK_CompList* list = nullptr) : SK_Action(view, list) {}
    ~SK_DupAct() override;

    int GetTextId() const override { return 31010; }
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    // The clone holds clones of the clones, so that no component has two owners.
    SK_Action* Clone() override;
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
};

// Deletes the selection and pastes a new component in its place, as one step.
class SK_ReplaceAct : public SK_MacroAct
{
    DECLARE_DYNCREATE(SK_ReplaceAct)
public:
    // With a null component no sub-action is made.
    explicit SK_ReplaceAct(SK_View* view = nullptr, SK_Component* component = nullptr);
    int GetTextId() const override { return 31045; }
    // Only the delete takes the selection; the paste keeps the new component.
    void TakeSelection() override;
    SK_Action* Clone() override;
    // The first component the delete works on (it takes the selection first).
    SK_Component* GetReplacedComponent();
    SK_Component* GetNewComponent() const;
};
