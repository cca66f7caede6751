// SK_ShapeReplaceAct: a reshape of a line, poly-line, rectangle or polygon puts a new component
// in the place of the old one (a reshaped rectangle becomes a polygon); undo puts the old one
// back. The action owns whichever of the two is out of the diagram.
#pragma once

#include "diagram/ACTION.h"

class SK_ShapeReplaceAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_ShapeReplaceAct)
public:
    SK_ShapeReplaceAct() = default;
    SK_ShapeReplaceAct(SK_View* view, SK_Component* old, SK_Component* replacement);
    ~SK_ShapeReplaceAct() override;

    int GetTextId() const override { return 31000; }
    void TakeSelection() override {}
    void Execute() override;
    void Unexecute() override;
    BOOL HasEffect() override { return m_old && m_new ? TRUE : FALSE; }
    SK_Component* GetOld() const { return m_old; }
    SK_Component* GetNew() const { return m_new; }

private:
    // Puts in in the place of out and selects it.
    void Swap(SK_Component* out, SK_Component* in);

    SK_Component* m_old = nullptr;
    SK_Component* m_new = nullptr;
    int m_executed = 0;
};
