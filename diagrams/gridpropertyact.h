// SK_GridPropertyAct: the grid settings of a diagram view as an action. Executing it shows the
// grid dialog and applies what the user confirms; it is never filed in the undo history.
#pragma once

#include "diagram/ACTION.h"

// A view that remembers in which unit its grid dialog shows the spacing (1 inches, 0
// centimetres). The grid property action keeps the choice in such a view; other views show
// inches.
class VL_GridUnitsView
{
public:
    virtual ~VL_GridUnitsView() = default;
    virtual int GetGridUnitsInches() const = 0;
    virtual void SetGridUnitsInches(int inches) = 0;
};

class SK_GridPropertyAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_GridPropertyAct)
public:
    explicit SK_GridPropertyAct(SK_View* view = nullptr);

    int GetTextId() const override { return 31050; }
    void TakeSelection() override {}
    // Fills the grid dialog from the view's grid and, on OK, sets the grid's spacing, snap,
    // visibility and colour and the view's unit, then repaints the view.
    void Execute() override;
    BOOL HasEffect() override { return FALSE; }
    SK_Action* Clone() override;
};
