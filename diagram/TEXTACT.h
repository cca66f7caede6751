// SK_SetTextAct: gives a symbol a new label, removes its label, or puts a label back. The
// symbol's Interpret does the work and files the label it took off as its undo record, which
// is how the action learns the old label. Which label the action owns follows whether it is
// executed: the new one until it is placed, the replaced one once it is.
#pragma once

#include "diagram/ACTION.h"

class SK_Component;
class SK_SymbolComp;
class SK_SymbolTextComp;

class SK_SetTextAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_SetTextAct)
public:
    // For the symbol alone; a text that is not empty becomes a new label in the default state,
    // an empty or missing one removes the label.
    SK_SetTextAct(SK_SymbolComp* symbol, const char* text);
    // In the view with the given label (null removes the label); the components come from the
    // view's selection.
    explicit SK_SetTextAct(SK_View* view = nullptr, SK_SymbolTextComp* label = nullptr);
    ~SK_SetTextAct() override;

    int GetTextId() const override { return 31032; }
    void Execute() override;
    void Unexecute() override;
    // A record given for a component is the label it took off: the old text.
    void SetData(SK_Component* component, SK_ActData* record) override;
    // A clone shares the labels with this action and owns neither of them.
    SK_Action* Clone() override;

    SK_SymbolTextComp* GetTextComp() const { return m_newText; }
    SK_Component* GetOldText() const { return m_oldText; }
    // Replaces the old-text pointer without deleting anything.
    void SetOldText(SK_Component* component) { m_oldText = component; }
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
    SK_SymbolTextComp* m_newText = nullptr;
    SK_Component* m_oldText = nullptr;
    bool m_ownsTexts = true;
};
