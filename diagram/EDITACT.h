// The edit actions. SK_PasteAct puts its components on top of the view's root and selects
// them; undo takes them out again. Its components belong to it while they are out of the
// diagram (never inserted, or taken out by an undo), and it deletes exactly those when it goes.
#pragma once

#include "diagram/ACTION.h"

class SK_PasteAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_PasteAct)
public:
    SK_PasteAct() = default;
    SK_PasteAct(SK_View* view, SK_CompList* list) : SK_Action(view, list) {}
    explicit SK_PasteAct(SK_CompList* list) : SK_Action(nullptr, list) {}
    ~SK_PasteAct() override;

    int GetTextId() const override { return 31043; }
    // Keeps the list it was given; an empty one is dropped.
    void TakeSelection() override;
    void Execute() override;
    void Unexecute() override;
    // True when there is something to paste.
    BOOL HasEffect() override;
    int IsExecuted() const { return m_executed; }

private:
    int m_executed = 0;
};
