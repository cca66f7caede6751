// The commands of the diagram view: alignment and geometry, structure, the grid, snap and
// page-bounds switches, the brush, pen, colour, font and arrow-head attributes, zoom and the
// standard edit commands. Each builds one action and hands it to the document, which logs it
// when it changed the diagram.
#include "diagram/SKVIEW.h"

#include "diagram/SKPALETTE.h"

#include "diagram/ALIGNACT.h"
#include "diagram/Bitmcomp.h"
#include "diagram/CATALOG.h"
#include "diagram/COMPKIND.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/Grbitm.h"
#include "diagram/PAGEDLG.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKGRID.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SLCTION.h"
#include "diagram/STRCTACT.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTACT.h"
#include "diagram/VIEWACT.h"

#include "platform/afxres.h"
#include "platform/commdlg.h"
#include "platform/cursor.h"
#include "platform/gdiobjects.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <cmath>
#include <vector>

namespace {

// Ties a menu id to the two anchor codes passed to SK_AlignAct. Equal codes line up the same
// anchor of both components: 9 and 9 put left sides on one line. Different codes set them side by
// side: "place left of" has 9 and 10, so the right side of the moved component meets the left side
// of the reference.
struct AlignCodes
{
    UINT id;
    int reference;
    int moved;
};

// Each component meets the one selected before it: the anchor codes of SK_Graphic::Align.
constexpr AlignCodes kAlignCommands[] = {
    {ID_DIAGRAM_ALIGN_CENTRES, 4, 4},   {ID_DIAGRAM_ALIGN_CENTRES_VERTICALLY, 13, 13}, {ID_DIAGRAM_ALIGN_CENTRES_HORIZONTALLY, 14, 14}, {ID_DIAGRAM_ALIGN_TOPS, 11, 11}, {ID_DIAGRAM_ALIGN_BOTTOMS, 12, 12}, {ID_DIAGRAM_ALIGN_LEFT_SIDES, 9, 9},
    {ID_DIAGRAM_ALIGN_RIGHT_SIDES, 10, 10}, {ID_DIAGRAM_PLACE_LEFT_OF, 9, 10},  {ID_DIAGRAM_PLACE_RIGHT_OF, 10, 9},  {ID_DIAGRAM_PLACE_ABOVE, 11, 12}, {ID_DIAGRAM_PLACE_BELOW, 12, 11},
};

// The command handler and the check-mark handler both build their brush from the same row, so a
// changed row keeps the two in step.
struct BrushCommand
{
    UINT id;
    bool none;   // no brush of its own
    UINT style;
    int hatch;
};

// "None" and "unset" differ: "none" asks the catalogue for a real BS_NULL brush that paints
// nothing, while "unset" stands for a null brush pointer.
constexpr BrushCommand kBrushCommands[] = {
    {ID_DIAGRAM_BRUSH_SOLID, false, BS_SOLID, 4},          {ID_DIAGRAM_BRUSH_NONE, false, BS_NULL, 4},
    {ID_DIAGRAM_BRUSH_HORIZONTAL, false, BS_HATCHED, HS_HORIZONTAL}, {ID_DIAGRAM_BRUSH_VERTICAL, false, BS_HATCHED, HS_VERTICAL},
    {ID_DIAGRAM_BRUSH_FDIAGONAL, false, BS_HATCHED, HS_FDIAGONAL},  {ID_DIAGRAM_BRUSH_BDIAGONAL, false, BS_HATCHED, HS_BDIAGONAL},
    {ID_DIAGRAM_BRUSH_CROSS, false, BS_HATCHED, HS_CROSS}, {ID_DIAGRAM_BRUSH_DIAGCROSS, false, BS_HATCHED, HS_DIAGCROSS},
    {ID_DIAGRAM_BRUSH_UNSET, true, 0, 0},
};

struct PenCommand
{
    UINT id;
    bool none;   // no pen of its own
    int style;
    int width;
};

// Only solid pens come in several widths. An ordinary GDI pen draws a dashed or dotted style as a
// solid line once it is wider than 1, so those rows stay at 1.
constexpr PenCommand kPenCommands[] = {
    {ID_DIAGRAM_PEN_SOLID_1, false, PS_SOLID, 1}, {ID_DIAGRAM_PEN_SOLID_2, false, PS_SOLID, 2},
    {ID_DIAGRAM_PEN_SOLID_3, false, PS_SOLID, 3}, {ID_DIAGRAM_PEN_SOLID_4, false, PS_SOLID, 4},
    {ID_DIAGRAM_PEN_NONE, false, PS_NULL, 1},     {ID_DIAGRAM_PEN_DASH, false, PS_DASH, 1},
    {ID_DIAGRAM_PEN_DOT, false, PS_DOT, 1},       {ID_DIAGRAM_PEN_DASHDOT, false, PS_DASHDOT, 1},
    {ID_DIAGRAM_PEN_DASHDOTDOT, false, PS_DASHDOTDOT, 1}, {ID_DIAGRAM_PEN_UNSET, true, 0, 0},
};

struct ArrowCommand
{
    UINT id;
    int start;
    int end;
};

// The four rows cover every combination of the two flags, so one and only one of them matches
// whatever the document's current arrows are.
constexpr ArrowCommand kArrowCommands[] = {
    {ID_DIAGRAM_ARROWS_NONE, 0, 0}, {ID_DIAGRAM_ARROW_END, 0, 1}, {ID_DIAGRAM_ARROW_START, 1, 0}, {ID_DIAGRAM_ARROWS_BOTH, 1, 1}};

// Linear search, first match wins; null when the id has no row, which the handlers treat as
// nothing to do. The array size is deduced, so a table can grow without a count to maintain.
template <typename Row, std::size_t N>
const Row* RowOf(const Row (&table)[N], UINT id)
{
    for (const Row& row : table)
        if (row.id == id)
            return &row;
    return nullptr;
}

// A non-null answer also proves that the document exists; the attribute handlers rely on this and
// use the document after testing only the catalogue.
SK_Catalog* CatalogOf(SK_Document* document)
{
    return document && document->GetGlobal() ? document->GetGlobal()->GetCatalog() : nullptr;
}

CBrush* BrushOf(SK_Catalog* catalog, const BrushCommand& row)
{
    return row.none ? nullptr : catalog->GetBrush(static_cast<int>(row.style), row.hatch);
}

CPen* PenOf(SK_Catalog* catalog, const PenCommand& row)
{
    return row.none ? nullptr : catalog->GetPen(row.style, row.width);
}

} // namespace

// The action must come from new, and the caller must not use it after this call: it goes to the
// document, or is deleted here when the view has none. The selection is taken before the document
// runs the action.
void SK_View::Act(SK_Action* action)
{
    action->TakeSelection();
    if (SK_Document* document = GetDocument())
        document->DoAction(action);
    else
        delete action;
}

// ---------------------------------------------------------------- alignment and geometry

void SK_View::OnAlignCommand(UINT id)
{
    // The wait cursor lasts as long as this local object, so it covers the whole action and is
    // restored on every way out.
    CWaitCursor wait;
    if (const AlignCodes* row = RowOf(kAlignCommands, id))
        Act(new SK_AlignAct(this, row->reference, row->moved));
}

void SK_View::OnAlignToGrid()
{
    CWaitCursor wait;
    Act(new SK_AlignToGridAct(this));
}

void SK_View::OnGeometryCommand(UINT id)
{
    CWaitCursor wait;
    switch (id) {
    case ID_DIAGRAM_ROTATE_LEFT: Act(new SK_RotateAct(this, 90.0f)); break;
    case ID_DIAGRAM_ROTATE_RIGHT: Act(new SK_RotateAct(this, -90.0f)); break;
    case ID_DIAGRAM_FLIP_HORIZONTALLY: Act(new SK_ScaleAct(this, -1.0f, 1.0f, 4)); break;   // mirror left to right
    case ID_DIAGRAM_FLIP_VERTICALLY: Act(new SK_ScaleAct(this, 1.0f, -1.0f, 4)); break;   // mirror top to bottom
    default: break;
    }
}

// ---------------------------------------------------------------- structure

void SK_View::OnStructureCommand(UINT id)
{
    // Every id other than "bring to front" sends the selection to the back, so only these two
    // commands may be routed here.
    if (id == ID_DIAGRAM_BRING_TO_FRONT)
        Act(new SK_FrontAct(this));
    else
        Act(new SK_BackAct(this));
}

void SK_View::OnGroup() { Act(new SK_GroupAct(this, nullptr)); }
void SK_View::OnUngroup() { Act(new SK_UngroupAct(this)); }

// ---------------------------------------------------------------- switches

void SK_View::OnGridVisible() { Act(new SK_GridAct(this)); }
void SK_View::OnUpdateGridVisible(CCmdUI* cmdUI) { cmdUI->SetCheck(m_gridVisible ? 1 : 0); }
void SK_View::OnSnapToGrid() { Act(new SK_GravityAct(this)); }
void SK_View::OnUpdateSnapToGrid(CCmdUI* cmdUI) { cmdUI->SetCheck(m_snapToGrid ? 1 : 0); }

void SK_View::OnShowPageBounds()
{
    // The page-bounds grid belongs to the document and is not the view's own m_grid. It is
    // switched directly instead of through an action, so the view has to ask for its own repaint.
    SK_Grid* pageGrid = GetDocument() ? GetDocument()->GetGrid() : nullptr;
    if (!pageGrid)
        return;
    pageGrid->SetVisible(!pageGrid->IsVisible());
    Invalidate(TRUE);
}

void SK_View::OnUpdateShowPageBounds(CCmdUI* cmdUI)
{
    SK_Grid* pageGrid = GetDocument() ? GetDocument()->GetGrid() : nullptr;
    cmdUI->SetCheck(pageGrid && pageGrid->IsVisible() ? 1 : 0);
}

// Shows or hides the view's palette; a view without one ignores the command.
void SK_View::OnPalette()
{
    if (!m_palette)
        return;
    // The flag records the user's wish, not just the window's state: OnSetFocus reads it and
    // leaves a palette alone that was switched off here.
    m_paletteShown = m_paletteShown ? 0 : 1;
    m_palette->ShowWindow(m_paletteShown ? SW_SHOW : SW_HIDE);
}

void SK_View::OnUpdatePalette(CCmdUI* cmdUI) { cmdUI->SetCheck(m_paletteShown ? 1 : 0); }

// ---------------------------------------------------------------- attributes

void SK_View::OnBrushCommand(UINT id)
{
    const BrushCommand* row = RowOf(kBrushCommands, id);
    SK_Catalog* catalog = CatalogOf(GetDocument());
    if (row && catalog)
        Act(new SK_BrushAct(this, BrushOf(catalog, *row)));
}

void SK_View::OnUpdateBrushCommand(CCmdUI* cmdUI)
{
    const BrushCommand* row = RowOf(kBrushCommands, cmdUI->m_nID);
    SK_Catalog* catalog = CatalogOf(GetDocument());
    // Brushes are compared by pointer, so the mark needs the catalogue to answer with the very
    // object the document holds. A document brush of null matches the "unset" row.
    if (row && catalog)
        cmdUI->SetCheck(GetDocument()->GetBrush() == BrushOf(catalog, *row) ? 1 : 0);
}

void SK_View::OnPenCommand(UINT id)
{
    const PenCommand* row = RowOf(kPenCommands, id);
    SK_Catalog* catalog = CatalogOf(GetDocument());
    if (row && catalog)
        Act(new SK_PenAct(this, PenOf(catalog, *row)));
}

void SK_View::OnUpdatePenCommand(CCmdUI* cmdUI)
{
    const PenCommand* row = RowOf(kPenCommands, cmdUI->m_nID);
    SK_Catalog* catalog = CatalogOf(GetDocument());
    if (row && catalog)
        cmdUI->SetCheck(GetDocument()->GetPen() == PenOf(catalog, *row) ? 1 : 0);
}

void SK_View::OnColorCommand(UINT id)
{
    SK_Document* document = GetDocument();
    SK_Catalog* catalog = CatalogOf(document);
    if (!catalog)
        return;
    // Foreground is the default for any id that is neither the fill nor the background command.
    // Kind and starting colour must be changed together.
    int kind = SK_ColorAct::kForeground;
    COLORREF* current = document->GetForegroundColor();
    if (id == ID_DIAGRAM_FILL_COLOR) {
        kind = SK_ColorAct::kFill;
        current = document->GetFillColor();
    } else if (id == ID_DIAGRAM_BACKGROUND_COLOR) {
        kind = SK_ColorAct::kBackground;
        current = document->GetBackgroundColor();
    }
    CColorDialog dialog(current ? *current : RGB(0, 0, 0), 0, GetDialogOwner());
    if (dialog.DoModal() != IDOK)
        return;
    const COLORREF chosen = dialog.GetColor();
    // The action receives the catalogue's colour cell; the address of the local value would dangle
    // once this function returns.
    COLORREF* cell = catalog->GetColor(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    Act(new SK_ColorAct(this, cell, kind));
}

void SK_View::OnFontCommand()
{
    SK_Document* document = GetDocument();
    SK_Catalog* catalog = CatalogOf(document);
    if (!catalog)
        return;
    // Zeroed so that the dialog starts from defined values when the document has no current font.
    LOGFONT start{};
    if (CFont* current = document->GetFont())
        current->GetLogFont(&start);
    CFontDialog dialog(&start, CF_SCREENFONTS, nullptr, GetDialogOwner());
    if (dialog.DoModal() != IDOK)
        return;
    Act(new SK_FontAct(this, catalog->GetFont(&dialog.m_lf)));
}

void SK_View::OnArrowCommand(UINT id)
{
    if (const ArrowCommand* row = RowOf(kArrowCommands, id))
        Act(new SK_ArrowAct(this, row->start, row->end));
}

void SK_View::OnUpdateArrowCommand(CCmdUI* cmdUI)
{
    const ArrowCommand* row = RowOf(kArrowCommands, cmdUI->m_nID);
    SK_Document* document = GetDocument();
    if (!row || !document)
        return;
    // Both sides are reduced to yes or no before comparing, so any non-zero arrow value counts as
    // an arrow. With start 0 and end 1 only the "arrow at end" item is checked.
    const bool start = document->GetStartArrow() != 0, end = document->GetEndArrow() != 0;
    cmdUI->SetCheck(start == (row->start != 0) && end == (row->end != 0) ? 1 : 0);
}

// ---------------------------------------------------------------- insertion and zoom

namespace {

constexpr LPCTSTR kBitmapExtension = "BMP";
constexpr LPCTSTR kBitmapPattern = "*.BMP";
constexpr LPCTSTR kBitmapNotRead = "Problem reading in bitmap\n";

} // namespace

void SK_View::OnInsertBitmap()
{
    CFileDialog dialog(TRUE, kBitmapExtension, kBitmapPattern, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // Read again even when cached: the file may have changed since.
    auto picture = std::make_unique<SK_Bitmap>(POINT{0, 0}, dialog.GetPathName(), 1, sk_syscolors.m_palette.get());
    // A null handle means the file could not be read; the tool, mode and earlier prototype then
    // stay as they were.
    if (picture->GetBitmapHandle()) {
        // The tool only borrows its prototype, and the next assignment deletes the previous
        // picture, so the tool must let go of it first.
        m_compTool->SetPrototype(nullptr);
        m_bitmapPrototype = std::make_unique<SK_BitmapComp>(picture.release());
        m_compTool->SetPrototype(m_bitmapPrototype.get());
        // Tool, cursor and mode are set together, because the mode decides which handler receives
        // the next click.
        m_tool = m_compTool.get();
        SetSystemCursor(IDC_ICON);
        m_mode = kPlacingBitmap;
    } else {
        MessageBox(kBitmapNotRead, nullptr, MB_OK);
    }
    // Reached after a failed read as well, so the palette is brought up to date in both cases.
    if (!m_palette)
        return;
    const int command = m_palette->GetSelectToolCommand();
    // -1 stands for no command and must be caught before the cast, which would turn it into a huge
    // unsigned id.
    if (command != -1)
        m_paletteCommand = static_cast<UINT>(command);
    SK_Palette::SyncToolToViews(this, m_paletteCommand);
    m_palette->UpdateButtons();
}

void SK_View::OnZoomCommand()
{
    // Rounded, not truncated: a float zoom of 0.29 is slightly less than that, and truncating
    // would offer 28 instead of 29.
    const auto percent = static_cast<UINT>(std::lround(GetZoom() * 100.0));
    SK_ZoomDlg dialog(percent, GetDialogOwner());
    // Dividing by 100.0 keeps the fraction, so 75 becomes 0.75. SetZoom applies the lower limit.
    if (dialog.DoModal() == IDOK)
        SetZoom(static_cast<float>(dialog.m_percent / 100.0));
}

// ---------------------------------------------------------------- edit commands

void SK_View::OnEditClear()
{
    CWaitCursor wait;
    SK_Selection* selection = GetSelection();
    if (!selection)
        return;
    // Selected symbol labels leave the selection; each is emptied from its symbol by a
    // set-text action of its own.
    const std::vector<SK_Component*> labels = sk_take_labels_out(selection);
    // Taking the labels out may leave nothing, and then no delete action is made. Two shapes and
    // one symbol label give one delete and one set-text action, hence two undo steps.
    if (!selection->IsEmpty())
        Act(new SK_DeleteAct(this));
    // Emptied before the set-text actions, since Act makes each of them take the selection too.
    // The pointer is fetched again rather than trusting the earlier one across the delete action.
    if (GetSelection())
        GetSelection()->Clear();
    for (SK_Component* label : labels)
        if (auto* symbol = dynamic_cast<SK_SymbolComp*>(label->GetParent())) {
            // The null text is what empties the label. This action is built from the symbol, not
            // from the view, so the view is set before Act runs it.
            auto* removal = new SK_SetTextAct(symbol, nullptr);
            removal->SetView(this);
            Act(removal);
        }
}

void SK_View::OnEditCopy()
{
    CWaitCursor wait;
    Act(new SK_CopyAct(this));
}

void SK_View::OnEditCut()
{
    CWaitCursor wait;
    // Unlike copy, cut checks the selection itself, so a command arriving with nothing selected
    // makes no action.
    if (GetSelection() && !GetSelection()->IsEmpty())
        Act(new SK_CutAct(this));
}

void SK_View::OnUpdateNeedsSelection(CCmdUI* cmdUI) { cmdUI->Enable(GetSelection() && !GetSelection()->IsEmpty()); }

void SK_View::OnEditPaste()
{
    CWaitCursor wait;
    Act(new SK_PasteAct(this));
}

// Only the offered format is tested here. A payload with another record version still enables the
// item, although ReadTransfer then answers null.
void SK_View::OnUpdateEditPaste(CCmdUI* cmdUI) { cmdUI->Enable(CanPaste()); }

void SK_View::OnEditSelectAll()
{
    CWaitCursor wait;
    Act(new SK_SlctAllAct(this));
}

void SK_View::OnEditUndo()
{
    CWaitCursor wait;
    // Undo and redo are themselves actions and take the same path through Act as the edits.
    Act(new SK_UndoAct(this));
}

void SK_View::OnEditRedo()
{
    CWaitCursor wait;
    Act(new SK_RedoAct(this));
}

void SK_View::OnFilePrintCommand() { (void)OnFilePrint(); }
void SK_View::OnFilePrintPreviewCommand() { (void)OnFilePrintPreview(); }

// ---------------------------------------------------------------- focus

void SK_View::OnSetFocus(CWnd* oldWindow)
{
    CScrollView::OnSetFocus(oldWindow);
    if (m_paletteShown && m_palette && m_palette->GetSafeHwnd())
        m_palette->ShowWindow(SW_SHOWNA);
}

// The palette is left showing here, so a focus change alone does not hide it.
void SK_View::OnKillFocus(CWnd* newWindow) { CScrollView::OnKillFocus(newWindow); }
