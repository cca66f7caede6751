/*
 * Each executed toggle reads the current state from the action's view and stores the opposite, so
 * running it twice restores the first state; without a view nothing happens.
 */
#include "diagram/VIEWACT.h"

#include "diagram/SKGRID.h"
#include "diagram/SKVIEW.h"

IMPLEMENT_DYNCREATE(SK_GridAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_GravityAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_CenterAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_OrientationAct, SK_Action)

void SK_GridAct::Execute()
{
    SK_View* view = GetView();
    SK_Grid* grid = view ? view->GetGrid() : nullptr;
    if (!grid)
        return;
    grid->SetVisible(!grid->IsVisible());
    // Copied from the grid after the flip, so both agree even if they differed before.
    view->SetGridVisible(grid->IsVisible());
    view->Invalidate(TRUE);
}

void SK_GravityAct::Execute()
{
    if (SK_View* view = GetView())
        view->SetSnapToGrid(!view->IsSnapToGrid());
}

SK_Action* SK_GridAct::Clone() { return CloneAs<SK_GridAct>(); }
SK_Action* SK_GravityAct::Clone() { return CloneAs<SK_GravityAct>(); }
SK_Action* SK_CenterAct::Clone() { return CloneAs<SK_CenterAct>(); }
SK_Action* SK_OrientationAct::Clone() { return CloneAs<SK_OrientationAct>(); }
