// SK_View: mouse and key input, the mode machine and the tools. Each left-button message
// becomes an event in view units; the interpreter's code goes to the handler of the mode, which
// starts, feeds and finishes manipulators.
#include "diagram/SKVIEW.h"

#include "diagram/SKPALETTE.h"

#include "diagram/ACTION.h"
#include "diagram/CNCTTL.h"
#include "diagram/COMPKIND.h"
#include "diagram/COMPOSITE.h"
#include "diagram/COMPTL.h"
#include "diagram/GRMATRIX.h"
#include "diagram/MANIP.h"
#include "diagram/Manips.h"
#include "diagram/MOVETL.h"
#include "diagram/RESHPTL.h"
#include "diagram/ROTATETL.h"
#include "diagram/RUBBAND.h"
#include "diagram/SCALETL.h"
#include "diagram/SELECTTL.h"
#include "diagram/SKDOC.h"
#include "diagram/STRTCHTL.h"
#include "diagram/SLCTION.h"

#include "platform/afxres.h"
#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/framewnd.h"
#include "platform/waitcursor.h"

#include <algorithm>

// Turns mouse, key and command messages into edits of the diagram. DispatchEvent sends each mouse
// event to a handler that switches on m_mode, and that mode is what one handler leaves for the
// next. In the common path a press picks m_tool and creates m_manipulator, drags feed it, and the
// release has m_tool interpret it into an action that the document runs. The three members have to
// agree, so a manipulator is finished before ResetToSelectTool or SetTool replaces the tool that
// must interpret it.
BEGIN_MESSAGE_MAP(SK_View, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEACTIVATE()
    ON_WM_CANCELMODE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_COMMAND_RANGE(ID_DIAGRAM_ALIGN_CENTRES, ID_DIAGRAM_PLACE_BELOW, &SK_View::OnAlignCommand)
    ON_COMMAND(ID_DIAGRAM_ALIGN_TO_GRID, &SK_View::OnAlignToGrid)
    ON_COMMAND_RANGE(ID_DIAGRAM_ROTATE_LEFT, ID_DIAGRAM_ROTATE_RIGHT, &SK_View::OnGeometryCommand)
    ON_COMMAND_RANGE(ID_DIAGRAM_BRING_TO_FRONT, ID_DIAGRAM_SEND_TO_BACK, &SK_View::OnStructureCommand)
    ON_COMMAND(ID_DIAGRAM_GROUP, &SK_View::OnGroup)
    ON_COMMAND(ID_DIAGRAM_UNGROUP, &SK_View::OnUngroup)
    ON_COMMAND(ID_DIAGRAM_GRID_VISIBLE, &SK_View::OnGridVisible)
    ON_UPDATE_COMMAND_UI(ID_DIAGRAM_GRID_VISIBLE, &SK_View::OnUpdateGridVisible)
    ON_COMMAND(ID_DIAGRAM_SNAP_TO_GRID, &SK_View::OnSnapToGrid)
    ON_UPDATE_COMMAND_UI(ID_DIAGRAM_SNAP_TO_GRID, &SK_View::OnUpdateSnapToGrid)
    ON_COMMAND(ID_DIAGRAM_SHOW_PAGE_BOUNDS, &SK_View::OnShowPageBounds)
    ON_UPDATE_COMMAND_UI(ID_DIAGRAM_SHOW_PAGE_BOUNDS, &SK_View::OnUpdateShowPageBounds)
    ON_COMMAND(ID_DIAGRAM_PALETTE, &SK_View::OnPalette)
    ON_UPDATE_COMMAND_UI(ID_DIAGRAM_PALETTE, &SK_View::OnUpdatePalette)
    ON_COMMAND_RANGE(ID_DIAGRAM_BRUSH_SOLID, ID_DIAGRAM_BRUSH_BDIAGONAL, &SK_View::OnBrushCommand)
    ON_COMMAND_RANGE(ID_DIAGRAM_BRUSH_CROSS, ID_DIAGRAM_BRUSH_UNSET, &SK_View::OnBrushCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DIAGRAM_BRUSH_SOLID, ID_DIAGRAM_BRUSH_BDIAGONAL, &SK_View::OnUpdateBrushCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DIAGRAM_BRUSH_CROSS, ID_DIAGRAM_BRUSH_UNSET, &SK_View::OnUpdateBrushCommand)
    ON_COMMAND_RANGE(ID_DIAGRAM_PEN_SOLID_1, ID_DIAGRAM_PEN_SOLID_1, &SK_View::OnPenCommand)
    ON_COMMAND_RANGE(ID_DIAGRAM_PEN_SOLID_2, ID_DIAGRAM_PEN_UNSET, &SK_View::OnPenCommand)
    ON_UPDATE_COMMAND_UI(ID_DIAGRAM_PEN_SOLID_1, &SK_View::OnUpdatePenCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DIAGRAM_PEN_SOLID_2, ID_DIAGRAM_PEN_UNSET, &SK_View::OnUpdatePenCommand)
    ON_COMMAND_RANGE(ID_DIAGRAM_FOREGROUND_COLOR, ID_DIAGRAM_BACKGROUND_COLOR, &SK_View::OnColorCommand)
    ON_COMMAND(ID_DIAGRAM_FONT, &SK_View::OnFontCommand)
    ON_COMMAND_RANGE(ID_DIAGRAM_ARROWS_NONE, ID_DIAGRAM_ARROWS_BOTH, &SK_View::OnArrowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DIAGRAM_ARROWS_NONE, ID_DIAGRAM_ARROWS_BOTH, &SK_View::OnUpdateArrowCommand)
    ON_COMMAND(ID_DIAGRAM_INSERT_BITMAP, &SK_View::OnInsertBitmap)
    ON_COMMAND(ID_VIEW_ZOOM_CUSTOM, &SK_View::OnZoomCommand)
    ON_COMMAND(ID_EDIT_CLEAR, &SK_View::OnEditClear)
    ON_COMMAND(ID_EDIT_COPY, &SK_View::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &SK_View::OnUpdateNeedsSelection)
    ON_COMMAND(ID_EDIT_CUT, &SK_View::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &SK_View::OnUpdateNeedsSelection)
    ON_COMMAND(ID_EDIT_PASTE, &SK_View::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &SK_View::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &SK_View::OnEditSelectAll)
    ON_COMMAND(ID_EDIT_UNDO, &SK_View::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &SK_View::OnEditRedo)
    ON_COMMAND(ID_FILE_PRINT, &SK_View::OnFilePrintCommand)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &SK_View::OnFilePrintPreviewCommand)
END_MESSAGE_MAP()

namespace {

// A move of the selection this near the window's edge (view units) drags it out of the window.
constexpr int kDragOutMargin = 12;

// Cursor resources of the view.
constexpr UINT kCursorDiagonalDown = 100;   // top-left to bottom-right
constexpr UINT kCursorRotate = 101;
constexpr UINT kCursorCross = 103;
constexpr UINT kCursorSquare = 104;
constexpr UINT kCursorAddVertex = 114;
constexpr UINT kCursorRemoveVertex = 115;
constexpr UINT kCursorArrow = 116;
constexpr UINT kCursorDiagonalUp = 117;     // top-right to bottom-left
constexpr UINT kCursorHorizontal = 118;
constexpr UINT kCursorVertical = 119;

// In select mode the handles of these components start no resize; a press on one is treated as a
// press on the component itself.
bool IsTextOrPin(const SK_Component* c) { return sk_is_kind_of(c, kTextCompClass) || sk_is_kind_of(c, kPinCompClass); }
bool IsVerticesOrLink(const SK_Component* c)
{
    return sk_is_kind_of(c, kVerticesCompClass) || sk_is_kind_of(c, kLinkCompClass);
}

// Rectangles that merely share an edge count as touching, so 97..103 touches 103..109. A rectangle
// of zero width or height can touch too, which an ordinary intersection test would deny.
bool Touches(const RECT& a, const RECT& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

// ---------------------------------------------------------------- messages

CPoint SK_View::ToViewUnits(CPoint client)
{
    CClientDC dc(this);
    // OnPrepareDC puts the view's mapping and scroll origin into the DC, so it has to come before
    // DPtoLP. At one pixel per unit and scrolled 200 to the right, client x 50 becomes 250.
    OnPrepareDC(&dc, nullptr);
    dc.DPtoLP(&client);
    return client;
}

// Common path of the four left-button messages. The interpreter sees the event and the current
// message time and answers with a code; the raw message type is not dispatched directly.
void SK_View::HandleMouse(int type, UINT flags, CPoint point)
{
    SK_Event event;
    event.type = type;
    event.point = ToViewUnits(point);
    // Keeps the masked bit, not 1: Shift gives 4 and Ctrl gives 8. Test these fields for zero or
    // non-zero only.
    event.shift = static_cast<int>(flags & MK_SHIFT);
    event.ctrl = static_cast<int>(flags & MK_CONTROL);
    // A release right after a swallowed step: the drag goes to where the pointer let go first.
    const bool endsSwallowedStep = type == SK_Event::kRelease && m_interpreter.HasSwallowedStep();
    const int code = m_interpreter.Interpret(event, GetMessageTime());
    // Without this extra drag a press on a component would still be in kPressedOnComponent when UP
    // arrives, and OnUP would cancel the move. The drag turns the mode into kMoving first. It
    // works on a copy because OnDRAG overwrites the event's type, and the release must go on
    // unchanged.
    if (endsSwallowedStep && code == SK_EventInterpreter::UP) {
        SK_Event step = event;
        step.type = SK_Event::kMove;
        DispatchEvent(SK_EventInterpreter::DRAG, step, flags);
    }
    DispatchEvent(code, event, flags);
}

void SK_View::OnLButtonDown(UINT flags, CPoint point) { HandleMouse(SK_Event::kPress, flags, point); }
void SK_View::OnLButtonUp(UINT flags, CPoint point) { HandleMouse(SK_Event::kRelease, flags, point); }
void SK_View::OnMouseMove(UINT flags, CPoint point) { HandleMouse(SK_Event::kMove, flags, point); }
void SK_View::OnLButtonDblClk(UINT flags, CPoint point) { HandleMouse(SK_Event::kDoubleClick, flags, point); }

void SK_View::OnRButtonDown(UINT flags, CPoint point) { NotifyRButtonDown(ToViewUnits(point), flags); }

void SK_View::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Changes only the cursor, for a pointer that rests on a line while the key goes down. Whether
    // a press adds or removes a vertex is decided from the flags of the mouse message, not from
    // m_ctrlDown.
    if (key == VK_CONTROL) {
        m_ctrlDown = 1;
        if (m_mode == kOverSelectedLine)
            SetResourceCursor(kCursorAddVertex);
        else if (m_mode == kOverLineHandle)
            SetResourceCursor(kCursorRemoveVertex);
    } else if (key == VK_SHIFT) {
        m_shiftDown = 1;
    }
    CScrollView::OnKeyDown(key, repeat, flags);
}

void SK_View::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_CONTROL) {
        m_ctrlDown = 0;
        // Undoes the cursor that the Ctrl press set, by the mode that hovering left behind; in
        // other modes the tool's own cursor stays.
        if (m_mode == kIdle || m_mode == kOverSelectedLine)
            SetSystemCursor(IDC_ARROW);
        else if (m_mode == kOverLineHandle)
            SetResourceCursor(kCursorArrow);
    } else if (key == VK_SHIFT) {
        m_shiftDown = 0;
    }
    CScrollView::OnKeyUp(key, repeat, flags);
}

BOOL SK_View::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // Once a tool or hover has chosen a cursor it is set again for each of these messages, and
    // TRUE ends the handling. Passing the message to the base class would bring back the window's
    // default cursor.
    if (!m_cursor)
        return CScrollView::OnSetCursor(window, hitTest, message);
    ::SetCursor(m_cursor);
    return TRUE;
}

int SK_View::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    const int answer = CScrollView::OnMouseActivate(desktop, hitTest, message);
    // Any other answer means the click is not an ordinary activation, so the focus is left alone.
    if (answer != MA_ACTIVATE)
        return answer;
    // Key messages reach the view only while it has the focus: it takes the focus from the
    // frame (or splitter) around it.
    CWnd* focus = CWnd::GetFocus();
    // Climbs from the parent to the nearest frame window and takes the focus only from a window on
    // that path. The comparison comes before the frame test, so the frame itself still counts,
    // while a focus in a sibling or in a window beyond the frame is left where it is.
    for (CWnd* ancestor = GetParent(); focus && ancestor; ancestor = ancestor->GetParent()) {
        if (ancestor == focus) {
            SetFocus();
            break;
        }
        if (ancestor->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            break;
    }
    return answer;
}

void SK_View::OnCancelMode() { CScrollView::OnCancelMode(); }

int SK_View::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CScrollView::OnCreate(createStruct) == -1)
        return -1;
    // Registration needs the window handle, which exists only after the base class has succeeded.
    // A result of -1 makes the framework abandon the window.
    RegisterDropTarget();
    return 0;
}

void SK_View::OnDestroy()
{
    // The members that refer to this view go before the base class finishes the destruction. The
    // selection is first stripped of its handles and its view pointer, so that nothing it does
    // while being freed reaches back to the view.
    m_manipulator.reset();
    m_dropTarget.reset();
    if (m_selection) {
        DropHandlesOfSelection();
        m_selection->SetView(nullptr);
        m_selection.reset();
    }
    // The tool lets go of its prototype before the bitmap prototype is freed, so it is never left
    // with a pointer to a deleted component.
    m_compTool->SetPrototype(nullptr);
    m_bitmapPrototype.reset();
    CScrollView::OnDestroy();
}

// Palette ids form a range handled here, ahead of the message map. All other ids take the normal
// route through the base class.
BOOL SK_View::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id < kFirstPaletteCommand || id > kLastPaletteCommand)
        return CScrollView::OnCmdMsg(id, code, extra, handlerInfo);
    // With handlerInfo set the framework is only asking whether a handler exists, so the command
    // must not be carried out.
    if (handlerInfo)
        return TRUE;   // the view handles every palette id
    if (code == CN_COMMAND)
        OnPaletteCommand(id);
    else if (code == CN_UPDATE_COMMAND_UI)
        OnUpdatePaletteCommand(static_cast<CCmdUI*>(extra));
    return TRUE;
}

// ---------------------------------------------------------------- tools and cursors

void SK_View::SetResourceCursor(UINT id)
{
    // When the cursor can't be loaded, the previous one stays in m_cursor and on the screen.
    // Cursors from LoadCursor are shared, so the replaced handle is not destroyed.
    if (HCURSOR cursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id))) {
        m_cursor = cursor;
        ::SetCursor(cursor);
    }
}

void SK_View::SetSystemCursor(LPCTSTR name)
{
    if (HCURSOR cursor = LoadCursor(nullptr, name)) {
        m_cursor = cursor;
        ::SetCursor(cursor);
    }
}

// Zones are numbered by row from 0 at the top left to 8 at the bottom right, as GravityZone
// returns them. Opposite zones add up to 8 and share a cursor: 2 and 6 are the top right and
// bottom left corners, and both use the upward diagonal.
void SK_View::SetZoneCursor(int zone)
{
    switch (zone) {
    case 0:
    case 8: SetResourceCursor(kCursorDiagonalDown); break;
    case 1:
    case 7: SetResourceCursor(kCursorVertical); break;
    case 2:
    case 6: SetResourceCursor(kCursorDiagonalUp); break;
    case 3:
    case 5: SetResourceCursor(kCursorHorizontal); break;
    default: break;   // the centre keeps the cursor
    }
}

// Puts mode, tool, cursor and palette back to selecting; a non-zero deselect also empties the
// selection. It does not touch m_manipulator, so callers that want the gesture's result call
// FinishManipulator first, while m_tool is still the tool that made it.
void SK_View::ResetToSelectTool(int deselect)
{
    ReleaseCapture();
    if (deselect && m_selection)
        m_selection->Clear();
    SetSystemCursor(IDC_ARROW);
    if (m_palette) {
        // A palette without a select tool answers -1, and the current command then stays as it is.
        const int command = m_palette->GetSelectToolCommand();
        if (command != -1)
            m_paletteCommand = static_cast<UINT>(command);
        m_palette->UpdateButtons();
        SK_Palette::SyncToolToViews(this, m_paletteCommand);
    }
    m_tool = m_selectTool.get();
    m_mode = kIdle;
}

// Affects this view alone; OnPaletteCommand adds the step that tells other views. The selection is
// cleared whether or not the command leads to a tool.
void SK_View::SelectTool(UINT commandId)
{
    m_paletteCommand = commandId;
    if (m_selection)
        m_selection->Clear();
    SK_Tool* tool = nullptr;
    if (m_palette) {
        // Real tools are looked up first and symbols only when there is none. If neither matches,
        // or there is no palette, SetTool gets null and the view falls back to idle.
        tool = m_palette->GetToolForCommand(commandId);
        if (!tool) {
            if (SK_SymbolComp* symbol = m_palette->GetSymbolForCommand(commandId)) {
                // The view's own component tool places the palette's symbol, which it borrows.
                m_compTool->SetPrototype(symbol);
                tool = m_compTool.get();
            }
        }
        m_palette->UpdateButtons();
    }
    SetTool(tool);
}

void SK_View::OnPaletteCommand(UINT commandId)
{
    SelectTool(commandId);
    if (m_palette)
        SK_Palette::SyncToolToViews(this, commandId);
}

void SK_View::OnUpdatePaletteCommand(CCmdUI* cmdUI)
{
    // The check follows m_paletteCommand, so it moves as soon as SelectTool or ResetToSelectTool
    // changes that member.
    if (m_palette)
        cmdUI->SetCheck(cmdUI->m_nID == m_paletteCommand ? 1 : 0);
}

void SK_View::SetTool(SK_Tool* tool)
{
    // Without a tool only the mode changes; m_tool and the cursor keep their values.
    if (!tool) {
        m_mode = kIdle;
        return;
    }
    // These modes keep a manipulator alive across several clicks. It must be finished before
    // m_tool changes at the end, because FinishManipulator asks m_tool to interpret it and the new
    // tool did not make it.
    if (m_mode == kDrawingVertices || m_mode == kTyping || m_mode == kEditingInPlace || m_mode == kDrawingLink) {
        SK_Event pending;   // commits the drawing, typing or editing under way
        FinishManipulator(pending);
    }
    // A component tool is told apart by what it places, since that decides the gesture: poly-lines
    // and links take several clicks, text waits for a press and then for typing, and the rest are
    // placed by one press and release.
    if (auto* compTool = dynamic_cast<SK_CompTool*>(tool)) {
        const SK_Component* prototype = compTool->GetPrototype();
        if (sk_is_kind_of(prototype, kVerticesCompClass)) {
            SetResourceCursor(kCursorCross);
            m_mode = kDrawingVertices;
        } else if (sk_is_kind_of(prototype, kLinkCompClass)) {
            SetResourceCursor(kCursorCross);
            m_mode = kDrawingLink;
        } else if (sk_is_kind_of(prototype, kTextCompClass)) {
            SetSystemCursor(IDC_IBEAM);
            m_mode = kTextReady;
        } else if (sk_is_kind_of(prototype, kPinCompClass) || sk_is_kind_of(prototype, kSymbolCompClass)) {
            SetResourceCursor(kCursorSquare);
            m_mode = kPlacingSymbol;
        } else {
            SetResourceCursor(kCursorCross);
            m_mode = kPlacing;
        }
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_SelectTool))) {
        SetSystemCursor(IDC_ARROW);
        m_mode = kIdle;
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_RotateTool))) {
        SetResourceCursor(kCursorRotate);
        m_mode = kRotating;
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_ReshapeTool))) {
        SetResourceCursor(kCursorArrow);
        m_mode = kReshaping;
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_ConnectTool))) {
        // A palette's connect tool: a press on a pin starts the connection, as a press starts
        // a reshape, and the release connects.
        SetResourceCursor(kCursorCross);
        m_mode = kReshaping;
    }
    m_tool = tool;
}

// ---------------------------------------------------------------- manipulators

int SK_View::StartManipulator(SK_Event& event, SK_Component* component)
{
    auto transformer = std::make_unique<SK_Transformer>();
    GetViewTransformer(*transformer);
    SK_Manipulator* made = nullptr;
    if (component)
        made = component->CreateManipulator(this, event, transformer.get(), m_tool);
    else if (m_tool)
        made = m_tool->CreateManipulator(this, event, transformer.get());
    if (!made)
        return 0;   // the transformer goes with its unique_ptr
    // Ownership passes only on success. Releasing before the null check would leak the transformer
    // whenever the tool or component declines.
    transformer.release();   // the manipulator has it now
    // Stored before Grasp, so that the view already has the manipulator while it handles its first
    // event. An earlier one is destroyed here.
    m_manipulator.reset(made);
    m_manipulator->Grasp(event);
    return 1;
}

// Ends the gesture and commits it. The tool may return no action, and then the document is
// unchanged. DoAction takes over the action; only when there is no document is it deleted here.
// Does nothing without a manipulator, so handlers may call it unconditionally.
void SK_View::FinishManipulator(SK_Event& event)
{
    if (!m_manipulator)
        return;
    m_manipulator->Effect(event);
    SK_Action* action = m_tool ? m_tool->InterpretManipulator(m_manipulator.get()) : nullptr;
    if (action) {
        action->TakeSelection();
        if (SK_Document* document = GetDocument())
            document->DoAction(action);
        else
            delete action;
    }
    // Destroyed last, after the tool has read it and the action has run.
    m_manipulator.reset();
}

// Ends the gesture as FinishManipulator does, but never asks the tool for an action, so nothing
// reaches the document.
void SK_View::CancelManipulator(SK_Event& event)
{
    if (!m_manipulator)
        return;
    m_manipulator->Effect(event);
    m_manipulator.reset();
}

// Shifts p by the amount the rubber band sticks out of the page. With a page 800 wide and a band
// from 780 to 830, p.x changes by 800 - 830 = -30. Manipulators that are not drags, or have no
// band, leave p alone.
void SK_View::KeepBandInsidePage(POINT& p)
{
    if (!m_manipulator || !m_manipulator->IsA(SK_Manipulator::kDragManip))
        return;
    SK_Rubberband* band = static_cast<SK_DragManip*>(m_manipulator.get())->GetRubberband();
    if (!band)
        return;
    CRect bounds(0, 0, 0, 0);
    band->GetBounds(bounds);
    SK_Document* document = GetDocument();
    POINT page{document ? document->GetDocSize().cx : 0, document ? document->GetDocSize().cy : 0};
    // The page size is in document units while the band is in view units, so the page is zoomed
    // before they are compared.
    ZoomPoint(page);
    if (bounds.left < 0)
        p.x -= bounds.left;
    if (bounds.top < 0)
        p.y -= bounds.top;
    if (bounds.right > page.x)
        p.x += page.x - bounds.right;
    if (bounds.bottom > page.y)
        p.y += page.y - bounds.bottom;
}

// ---------------------------------------------------------------- hit tests

int SK_View::GravityZone(SK_Component* component, const POINT& p)
{
    CRect bounds = component->GetBounds();
    // The bounds come in document units and p in view units.
    ZoomRect(bounds);
    const int l = bounds.left, t = bounds.top, w = bounds.Width(), h = bounds.Height();
    const int column = p.x < l + w / 3 ? 0 : p.x <= l + (2 * w) / 3 ? 1 : 2;
    const int row = p.y < t + h / 3 ? 0 : p.y > t + (2 * h) / 3 ? 2 : 1;
    return row * 3 + column;
}

SK_Component* SK_View::HitHandle(const POINT& p, int* zone, int* index)
{
    // The pointer counts as a square of 6 by 6 units, which makes small handles easier to hit. The
    // square is a local, so the change HitHandleInRect makes to it is dropped.
    CRect r(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    return HitHandleInRect(r, zone, index);
}

// Finds a handle of a selected component that touches rect, and replaces rect by that handle's
// square. On a miss it returns null and leaves rect, zone and index as they were, which is why
// callers preset zone to 4, the centre. Either pointer may be null.
SK_Component* SK_View::HitHandleInRect(RECT& rect, int* zone, int* index)
{
    if (CRect(rect).IsRectEmpty() || !m_selection || m_selection->IsEmpty())
        return nullptr;
    // Goes from the tail, so where handles overlap the component nearest the end of the selection
    // wins.
    for (POSITION pos = m_selection->GetTailPosition(); pos;) {
        SK_Component* component = m_selection->GetPrevComponent(pos);
        SK_RubberHandles* handles = component->GetHandles();
        if (!handles)
            continue;
        POINT* points = nullptr;
        int count = 0, tracked = 0;
        handles->GetPoints(points, count, tracked);
        // GetPoints hands over an array the caller must free; the unique_ptr also covers the
        // return from inside the loop.
        const std::unique_ptr<POINT[]> owned(points);
        const int h = handles->GetHalfSize();
        for (int i = 0; i < count; ++i) {
            const CRect square(points[i].x - h, points[i].y - h, points[i].x + h, points[i].y + h);
            if (!Touches(square, rect))
                continue;
            rect = square;
            if (index)
                *index = i;
            // The zone is taken from the handle's own point, not from the pointer, so a slightly
            // missed corner still counts as that corner.
            if (zone)
                *zone = GravityZone(component, points[i]);
            return component;
        }
    }
    return nullptr;
}

void SK_View::SelectOnly(SK_Component* component)
{
    if (!m_selection)
        m_selection = std::make_unique<SK_Selection>(this);
    m_selection->Clear();
    m_selection->AddTail(component);
    m_selection->ShowHandles();
}

// ---------------------------------------------------------------- dispatch

void SK_View::DispatchEvent(int code, SK_Event& event, UINT flags)
{
    // The press that ends a link is followed by its own release or click. Those are swallowed
    // until the next DWN, which then starts from idle as a normal press. A double-click code is
    // swallowed as well.
    if (m_mode == kLinkFinished) {
        if (code != SK_EventInterpreter::DWN)
            return;
        m_mode = kIdle;
    }
    switch (code) {
    case SK_EventInterpreter::DWN: OnDWN(event, flags); break;
    case SK_EventInterpreter::DRAG: OnDRAG(event, flags); break;
    case SK_EventInterpreter::DRAGUP: OnDRAGUP(event, flags); break;
    case SK_EventInterpreter::UP: OnUP(event, flags); break;
    case SK_EventInterpreter::CLK: OnCLK(event, flags); break;
    case SK_EventInterpreter::DBCLK: OnDBCLK(event, flags); break;
    default: break;
    }
}

// Line-like components have their vertices edited; the others are resized, with Shift choosing the
// scale tool over the stretch tool. Resizing needs the permission of both the document and the
// component, and without it the press does nothing.
void SK_View::PressOnHandle(SK_Event& event, SK_Component* component, int zone)
{
    if (sk_is_line_like(component)) {
        SelectOnly(component);
        SetResourceCursor(event.ctrl ? kCursorRemoveVertex : kCursorArrow);
        m_tool = m_reshapeTool.get();
        m_mode = kReshaping;
        StartManipulator(event, component);
        if (event.ctrl) {   // a Ctrl press removes the vertex at once
            // Finishing comes before the reset, while m_tool is still the reshape tool. The
            // release that follows arrives in kIdle and finds no manipulator to finish.
            FinishManipulator(event);
            ResetToSelectTool(0);
        }
        return;
    }
    SK_Document* document = GetDocument();
    if (!document || !document->IsReshapeAllowed() || !component->IsReshapeAllowed())
        return;
    SelectOnly(component);
    m_tool = event.shift ? static_cast<SK_Tool*>(m_scaleTool.get()) : m_stretchTool.get();
    m_mode = kResizing;
    SetZoneCursor(zone);
    StartManipulator(event, component);
}

// Relies on m_selection existing, which PressInSelectMode makes sure of. A component that may not
// be selected leaves the present selection untouched.
void SK_View::PressOnComponent(SK_Event& event, SK_Component* component)
{
    if (!component->IsSelectAllowed())
        return;
    if (event.shift) {
        // Handles are hidden for the whole selection before it changes; a component removed by the
        // toggle would otherwise keep its handles on the screen.
        m_selection->HideHandles();
        if (m_selection->Includes(component))
            m_selection->Remove(component);
        else
            m_selection->AddTail(component);
        m_selection->ShowHandles();
        return;
    }
    if (event.ctrl) {
        // One Ctrl click on a selected poly-line or link adds a vertex.
        if (IsVerticesOrLink(component) && m_selection->Includes(component)) {
            SetResourceCursor(kCursorAddVertex);
            m_tool = m_reshapeTool.get();
            m_mode = kReshaping;
            StartManipulator(event, nullptr);
            FinishManipulator(event);
            ResetToSelectTool(0);
        }
        return;
    }
    // A press on a component already selected keeps the whole selection, so that several
    // components can be dragged together.
    if (!m_selection->Includes(component))
        SelectOnly(component);
    if (sk_is_kind_of(component, kLinkCompClass) || !component->IsMoveAllowed())
        return;
    m_tool = m_moveTool.get();
    // Not yet a move: the first DRAG turns this into kMoving, and a release before that cancels
    // the manipulator.
    m_mode = kPressedOnComponent;
    StartManipulator(event, nullptr);
}

// Handles are tried before components, since they belong to the selection and may lie over another
// component. A press on nothing begins a sweep with the select tool.
void SK_View::PressInSelectMode(SK_Event& event)
{
    int zone = 4;
    SK_Component* handled = HitHandle(event.point, &zone);
    if (handled && !IsTextOrPin(handled)) {
        PressOnHandle(event, handled, zone);
        return;
    }
    if (!m_selection)
        m_selection = std::make_unique<SK_Selection>(this);
    SK_Component* component = HitComponent(event.point);
    if (!component) {
        m_tool = m_selectTool.get();
        m_mode = kSweeping;
        StartManipulator(event, nullptr);
        return;
    }
    PressOnComponent(event, component);
}

void SK_View::OnDWN(SK_Event& event, UINT)
{
    switch (m_mode) {
    case kIdle:
    case kOverSelectedLine:
    case kOverLineHandle:
        PressInSelectMode(event);
        break;
    case kEditingVertices: {
        int zone = 4;
        SK_Component* handled = HitHandle(event.point, &zone);
        SK_Document* document = GetDocument();
        // A press away from the handles ends vertex editing and clears the selection. On a handle,
        // m_tool is still the scale or stretch tool that the double click chose.
        if (!handled) {
            ResetToSelectTool(1);
        } else if (document && document->IsReshapeAllowed() && handled->IsReshapeAllowed() &&
                   IsVerticesOrLink(handled)) {
            SetZoneCursor(zone);
            StartManipulator(event, handled);
            m_mode = kResizing;
        }
        break;
    }
    case kDrawingVertices:
    case kReshaping:
        // The first press creates the manipulator and later presses feed the same one, which lets
        // a poly-line span several clicks.
        if (m_manipulator)
            m_manipulator->Manipulating(event);
        else
            StartManipulator(event, nullptr);
        break;
    case kTextReady:
        m_mode = kTyping;
        StartManipulator(event, nullptr);
        break;
    case kTyping:
        // The press ends the text; the view is back with the select tool, as the cursor shows.
        FinishManipulator(event);
        ResetToSelectTool(0);
        break;
    case kRotating: {
        SK_Component* component = HitComponent(event.point);
        // Text and bitmaps are not rotated, nor is a component that may not move. The press is
        // then ignored and the tool stays selected.
        if (component && !sk_is_kind_of(component, kTextCompClass) && !sk_is_kind_of(component, kBitmapCompClass) &&
            component->IsMoveAllowed())
            StartManipulator(event, nullptr);
        break;
    }
    case kEditingInPlace:
        FinishManipulator(event);
        ResetToSelectTool(0);
        break;
    case kDrawingLink:
        // Keeps Ctrl from affecting the manipulator while a link is drawn.
        event.ctrl = 0;
        if (!m_manipulator) {
            StartManipulator(event, nullptr);
        } else {
            m_manipulator->Manipulating(event);
            // A later press on a component ends the link; a press on empty space only feeds the
            // manipulator and drawing goes on.
            if (HitComponent(event.point)) {
                FinishManipulator(event);
                ResetToSelectTool(1);
                // Has to follow the reset, which sets kIdle; otherwise the rest of this click
                // would be handled as input in select mode.
                m_mode = kLinkFinished;
            }
        }
        break;
    default:
        StartManipulator(event, nullptr);
        break;
    }
}

void SK_View::OnDRAG(SK_Event& event, UINT)
{
    if (m_mode == kPressedOnComponent)
        m_mode = kMoving;
    // A label moves with its selected symbol and leaves the selection; the walk stops at a
    // label selected without its symbol, which keeps the selection in the window.
    bool loneLabel = false;
    if (m_selection) {
        for (POSITION pos = m_selection->GetHeadPosition(); pos;) {
            // This advances pos before the component may be removed, so the walk stays valid.
            SK_Component* component = m_selection->GetNextComponent(pos);
            if (!sk_is_kind_of(component, kSymbolTextCompClass))
                continue;
            if (!m_selection->Includes(component->GetParent())) {
                loneLabel = true;
                break;
            }
            m_selection->Remove(component);
            component->HideHandles();
        }
    }
    if (m_mode == kMoving && !loneLabel && IsNearWindowEdge(event.point)) {
        // Runs the entire drag and drop before it returns and ends the manipulator itself, so
        // there is nothing left to feed.
        DragSelectionOut(event);
        return;
    }
    event.type = SK_Event::kMove;
    if (m_manipulator)
        m_manipulator->Manipulating(event);
}

// A point outside the window counts as near too. With a client area from 0 to 400 the free range
// is 13 to 387: at 388 the sum 388 + 12 is no longer below 400.
bool SK_View::IsNearWindowEdge(const POINT& p)
{
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    OnPrepareDC(&dc, nullptr);
    // The client rectangle is converted to the units of p, so the test stays right when the view
    // is scrolled.
    dc.DPtoLP(&client);
    return !(p.x + kDragOutMargin < client.right && p.x - kDragOutMargin > client.left &&
             p.y + kDragOutMargin < client.bottom && p.y - kDragOutMargin > client.top);
}

// Besides the cursor this sets m_mode, from which OnKeyDown and OnKeyUp know what the pointer
// rests on when Ctrl changes without a mouse move.
void SK_View::HoverInSelectMode(const SK_Event& event, UINT flags)
{
    const bool ctrl = (flags & MK_CONTROL) != 0;
    int zone = 4;
    if (SK_Component* handled = HitHandle(event.point, &zone)) {
        if (sk_is_line_like(handled)) {
            m_mode = kOverLineHandle;
            // A plain line never shows the cursor for removing a vertex, even with Ctrl held.
            SetResourceCursor(ctrl && !sk_is_kind_of(handled, kLineCompClass) ? kCursorRemoveVertex : kCursorArrow);
        } else if (!IsTextOrPin(handled) && handled->IsReshapeAllowed()) {
            SetZoneCursor(zone);
        }
        return;
    }
    SK_Component* component = HitComponent(event.point);
    const bool selected = component && m_selection && m_selection->Includes(component);
    if (selected && IsVerticesOrLink(component)) {
        m_mode = kOverSelectedLine;
        if (ctrl)
            SetResourceCursor(kCursorAddVertex);
        else
            SetSystemCursor(IDC_ARROW);
        return;
    }
    SetSystemCursor(IDC_ARROW);
    if (!selected)
        m_mode = kIdle;
}

void SK_View::OnDRAGUP(SK_Event& event, UINT flags)
{
    // These are moves with the button up: they show what a press would do, or stretch a drawing
    // that goes on between clicks.
    switch (m_mode) {
    case kIdle:
    case kOverSelectedLine:
    case kOverLineHandle:
        HoverInSelectMode(event, flags);
        break;
    case kEditingVertices: {
        int zone = 4;
        SK_Component* handled = HitHandle(event.point, &zone);
        if (handled && sk_is_kind_of(handled, kVerticesCompClass))
            SetZoneCursor(zone);
        break;
    }
    case kDrawingVertices:
    case kDrawingLink:
        // The segment being drawn follows the pointer.
        event.type = SK_Event::kMove;
        if (m_manipulator)
            m_manipulator->Manipulating(event);
        break;
    default:
        break;
    }
}

// Modes that are not listed, such as kDrawingVertices, kTyping and kDrawingLink, go on past the
// release and keep their manipulator.
void SK_View::OnUP(SK_Event& event, UINT)
{
    event.type = SK_Event::kRelease;
    switch (m_mode) {
    case kIdle:
    case kRotating:
        FinishManipulator(event);   // the rotate tool stays
        break;
    case kSweeping:
    case kResizing:
    case kReshaping:
        FinishManipulator(event);
        ResetToSelectTool(0);
        break;
    case kMoving: {
        // Shows the wait cursor until the block ends, while the move is carried out.
        CWaitCursor wait;
        FinishManipulator(event);
        ResetToSelectTool(0);
        break;
    }
    case kPressedOnComponent:
        // The button came up without a drag, so the press was only a selection and no move may
        // reach the document.
        CancelManipulator(event);
        ResetToSelectTool(0);
        break;
    case kPlacing:
    case kPlacingSymbol:
        FinishManipulator(event);
        ResetToSelectTool(1);
        break;
    case kPlacingBitmap:
        FinishManipulator(event);
        // Follows FinishManipulator, which still needs the prototype, and precedes the reset that
        // frees it.
        m_compTool->SetPrototype(nullptr);
        m_bitmapPrototype.reset();   // the picture was placed as a copy
        ResetToSelectTool(1);
        break;
    default:
        break;
    }
}

// Handles a press and release that the interpreter judged to be one click. Unlike in OnUP, a click
// with the rotate tool returns to selecting, and kPlacing keeps its tool where a dragged placement
// gives it up.
void SK_View::OnCLK(SK_Event& event, UINT flags)
{
    event.type = SK_Event::kRelease;
    switch (m_mode) {
    case kSweeping:
    case kMoving:
    case kResizing:
    case kRotating:
    case kReshaping:
        FinishManipulator(event);
        ResetToSelectTool(0);
        break;
    case kPressedOnComponent:
    case kPlacingBitmap:
        OnUP(event, flags);
        break;
    case kPlacing:
        FinishManipulator(event);   // a click places one and keeps the tool for the next
        break;
    case kPlacingSymbol:
        FinishManipulator(event);
        ResetToSelectTool(1);
        break;
    default:
        break;
    }
}

void SK_View::DoubleClickInSelectMode(SK_Event& event, UINT flags)
{
    SK_Component* component = HitComponent(event.point);
    if (!component)
        return;
    // A poly-line is switched to vertex editing. Its handles are hidden and made anew, then it
    // becomes the only selected component; the mode lasts until a resize is finished or a press
    // misses the handles.
    if (sk_is_kind_of(component, kVerticesCompClass)) {
        m_tool = event.shift ? static_cast<SK_Tool*>(m_scaleTool.get()) : m_stretchTool.get();
        m_mode = kEditingVertices;
        if (!m_selection)
            m_selection = std::make_unique<SK_Selection>(this);
        m_selection->Clear();
        component->HideHandles();
        component->MakeHandles(this);
        m_selection->AddTail(component);
        m_selection->ShowHandles();
        return;
    }
    // A non-zero answer means the double click has been dealt with, and no editing starts here.
    if (NotifyDblClk(event.point, flags))
        return;
    if (!sk_is_kind_of(component, kSymbolCompClass) && !sk_is_kind_of(component, kTextCompClass))
        return;
    m_tool = m_reshapeTool.get();
    // Set even if the tool makes no manipulator; the next press then finds nothing to finish and
    // returns to the select tool.
    m_mode = kEditingInPlace;
    auto transformer = std::make_unique<SK_Transformer>();
    GetViewTransformer(*transformer);
    if (SK_Manipulator* made = m_reshapeTool->CreateManipulator(this, event, transformer.get())) {
        transformer.release();
        m_manipulator.reset(made);
        m_manipulator->Grasp(event);
    }
}

void SK_View::OnDBCLK(SK_Event& event, UINT flags)
{
    event.type = SK_Event::kDoubleClick;
    switch (m_mode) {
    case kIdle:
    case kOverSelectedLine:
        DoubleClickInSelectMode(event, flags);
        break;
    case kSweeping:
    case kMoving:
    case kResizing:
    case kPlacing:
    case kTextReady:
    case kRotating:
        ResetToSelectTool(1);
        break;
    case kDrawingVertices:
    case kReshaping:
    case kDrawingLink:
        // A double click ends a poly-line, a reshape or a link.
        if (m_manipulator)
            m_manipulator->Manipulating(event);
        // The last position was fed just before, so it is part of the result, and the reset comes
        // only after the tool has interpreted it.
        FinishManipulator(event);
        ResetToSelectTool(1);
        break;
    default:
        break;
    }
}
