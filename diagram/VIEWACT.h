// Actions on the view rather than on components: show or hide the grid, switch snapping to
// the grid. They have no effect in the history's sense: the document runs and deletes them.
// The centre and orientation actions do nothing; they exist to be made by class name.
#pragma once

#include "diagram/ACTION.h"

class SK_ViewStateAct : public SK_Action
{
public:
    explicit SK_ViewStateAct(SK_View* view = nullptr) : SK_Action(view) {}
    void TakeSelection() override {}
    void Execute() override {}
    BOOL HasEffect() override { return FALSE; }
};

// Flips the view grid's visibility, keeps the view's flag in step and repaints the view.
class SK_GridAct : public SK_ViewStateAct
{
    DECLARE_DYNCREATE(SK_GridAct)
public:
    using SK_ViewStateAct::SK_ViewStateAct;
    int GetTextId() const override { return 31013; }
    void Execute() override;
    SK_Action* Clone() override;
};

// Flips the view's snap-to-grid flag.
class SK_GravityAct : public SK_ViewStateAct
{
    DECLARE_DYNCREATE(SK_GravityAct)
public:
    using SK_ViewStateAct::SK_ViewStateAct;
    int GetTextId() const override { return 31012; }
    void Execute() override;
    SK_Action* Clone() override;
};

class SK_CenterAct : public SK_ViewStateAct
{
    DECLARE_DYNCREATE(SK_CenterAct)
public:
    using SK_ViewStateAct::SK_ViewStateAct;
    int GetTextId() const override { return 31003; }
    SK_Action* Clone() override;
};

class SK_OrientationAct : public SK_ViewStateAct
{
    DECLARE_DYNCREATE(SK_OrientationAct)
public:
    using SK_ViewStateAct::SK_ViewStateAct;
    int GetTextId() const override { return 31018; }
    SK_Action* Clone() override;
};
