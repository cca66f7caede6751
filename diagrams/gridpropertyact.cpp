/*
 * Runs the grid dialog over a view's current grid settings and writes the confirmed values back.
 * Execute turns the spacing into inches for the dialog and back into pixels with the same factor
 * per axis. On cancel neither the grid nor the view is changed.
 */
#include "diagrams/gridpropertyact.h"

#include "diagram/CATALOG.h"
#include "diagram/GRAPHIC.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKGRID.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SKVIEW.h"
#include "diagrams/viewdialogs.h"

IMPLEMENT_DYNCREATE(SK_GridPropertyAct, SK_Action)

namespace {

// Null when the view has no document or the document has no global object; the caller then leaves
// the colour alone.
SK_Catalog* CatalogOf(SK_View* view)
{
    SK_Document* document = view->GetDocument();
    return document && document->GetGlobal() ? document->GetGlobal()->GetCatalog() : nullptr;
}

const COLORREF* GridColourOf(const SK_Grid& grid)
{
    const SK_GridGraphic* graphic = grid.GetGraphic();
    return graphic ? graphic->GetFgColor() : nullptr;
}

} // namespace

SK_GridPropertyAct::SK_GridPropertyAct(SK_View* view) : SK_Action(view) {}

SK_Action* SK_GridPropertyAct::Clone() { return CloneAs<SK_GridPropertyAct>(); }

void SK_GridPropertyAct::Execute()
{
    SK_View* view = GetView();
    SK_Grid* grid = view ? view->GetGrid() : nullptr;
    if (!grid)
        return;
    auto* units = dynamic_cast<VL_GridUnitsView*>(view);
    const float pixelsPerInchX = static_cast<float>(sk_syscolors.m_pixelsPerInchX);
    const float pixelsPerInchY = static_cast<float>(sk_syscolors.m_pixelsPerInchY);

    CVLGridDlg dialog(view);
    float spacingX = 0, spacingY = 0;
    grid->GetSpacing(spacingX, spacingY);
    // At 96 pixels per inch a spacing of 48 is handed over as 0.5 and comes back as 48.
    dialog.m_across = spacingX / pixelsPerInchX;
    dialog.m_down = spacingY / pixelsPerInchY;
    dialog.m_snap = view->IsSnapToGrid();
    dialog.m_inches = units ? units->GetGridUnitsInches() : 1;
    dialog.m_visible = grid->IsVisible();
    if (const COLORREF* colour = GridColourOf(*grid))
        dialog.m_colour = *colour;
    if (dialog.DoModal() != IDOK)
        return;

    grid->SetSpacing(dialog.m_across * pixelsPerInchX, dialog.m_down * pixelsPerInchY);
    view->SetSnapToGrid(dialog.m_snap);
    grid->SetVisible(dialog.m_visible);
    view->SetGridVisible(dialog.m_visible);
    if (units)
        units->SetGridUnitsInches(dialog.m_inches);
    const COLORREF* colour = GridColourOf(*grid);
    SK_Catalog* catalog = CatalogOf(view);
    // The colour is set only when it differs from the present one; a grid without a graphic or a
    // foreground colour is left as it is.
    if (colour && *colour != dialog.m_colour && catalog)
        grid->GetGraphic()->SetFgColor(
            catalog->GetColor(GetRValue(dialog.m_colour), GetGValue(dialog.m_colour), GetBValue(dialog.m_colour)));
    view->Invalidate(TRUE);
}
