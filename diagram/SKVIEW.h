// SK_View: the editing window of one diagram document. It scrolls over the document's page,
// draws the diagram at a zoom factor over its grid and the page bounds, shows the selection
// handles, converts between document units (the coordinates of graphics) and view units
// (document units times the zoom, the logical units of the view's device context), and prints
// the diagram over as many pages as it needs.
//
// Input: every left-button message becomes an SK_Event in view units, the interpreter gives it
// a code, and the handler of the current mode (0 to 18) starts, feeds and finishes the
// manipulator of the current tool or of the component under the pointer; a finished
// manipulation becomes an action that goes through the document.
#pragma once

#include "diagram/SKEVENT.h"

#include "platform/afxres.h"
#include "platform/cursor.h"
#include "platform/dragdrop.h"
#include "platform/scrollview.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class COleDataObject;
class CPen;
class SK_Action;
class SK_CompList;
class SK_Component;
class SK_Composite;
class SK_CompTool;
class SK_Document;
class SK_Grid;
class SK_Manipulator;
class SK_Palette;
class SK_MoveTool;
class SK_ReshapeTool;
class SK_Rubberband;
class SK_ScaleTool;
class SK_Selection;
class SK_SelectTool;
class SK_StretchTool;
class SK_Tool;
class SK_Transformer;

class SK_View : public CScrollView
{
    DECLARE_DYNCREATE(SK_View)
public:
    SK_View();
    ~SK_View() override;

    SK_Document* GetDocument() const;
    // The root composite of the view's document, null without one.
    SK_Composite* GetRoot() const;

    void OnInitialUpdate() override;
    // Without a hint object the document's damage is repaired in this view; an SK_Hint
    // recreates the palette.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // The palette shows while its view is active (and its frame not minimised).
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    // Every diagram view that exists, oldest first.
    static void ForEachView(const std::function<void(SK_View*)>& visit);

    // The view's palette window (owned), made by the document; null when it made none.
    SK_Palette* GetPalette() const { return m_palette.get(); }
    // Replaces the palette with a new one from the document and takes its select tool.
    void RecreatePalette();

    // Selection: the view owns it. SetSelection stores the list without deleting the old one.
    SK_Selection* GetSelection() const { return m_selection.get(); }
    void SetSelection(SK_Selection* selection);

    // Zoom: 1.0 is 100 %, never below 0.01. The view grid is kept scaled by the zoom.
    float GetZoom() const { return m_zoom; }
    void SetZoom(float zoom);
    // Divides the spacing of the page-bounds grid; never below 0.01.
    float GetPrintScale() const { return m_printScale; }
    void SetPrintScale(float scale);
    int GetZoomFreePrinting() const { return m_zoomFreePrinting; }
    void SetZoomFreePrinting(int flag) { m_zoomFreePrinting = flag; }

    SK_Grid* GetGrid() const { return m_grid.get(); }
    // Takes the grid (not null), with the old grid's visibility, scaled by the zoom.
    void SetGrid(SK_Grid* grid);
    int IsGridVisible() const { return m_gridVisible; }
    void SetGridVisible(int flag) { m_gridVisible = flag; }
    int IsSnapToGrid() const { return m_snapToGrid; }
    void SetSnapToGrid(int flag) { m_snapToGrid = flag; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(COLORREF color);
    // Switches the view's own tool tips through its window; answers TRUE at once when they are
    // already so, else the window's answer (FALSE before the window exists).
    int SetToolTipsEnabled(int enabled);
    int AreToolTipsEnabled() const { return m_toolTipsEnabled; }
    virtual void CenterView() {}
    // The frame around the view (its parent when it stands alone): the owner of its dialogs.
    CWnd* GetDialogOwner() const;

    // Tool tips (SKVIEWTIP.cpp): the document's hook names the tip of the component under
    // the pointer; the rectangle is the pin's reach or the body less a margin.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    int GetToolTipInfo(SK_Component* component, const POINT& point, CString& text, CRect& rect);

    // Drag and drop (SKVIEWDND.cpp). Components offered in the framework's private format are
    // dropped at the corner of a sliding rectangle of the dragged item's size that follows the
    // pointer; the effect follows the keys (Ctrl and Shift: none, Ctrl: copy, Alt: move) and
    // otherwise moves within the view the drag came from and copies anywhere else.
    // The view's drop target, registered for its window, passes every call on to these.
    // A program view may take other formats first.
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    // The dragged item's size and hot spot (HIMETRIC) from the data's Object Descriptor;
    // FALSE, with both (0, 0), when it offers none that fits.
    BOOL ReadObjectDescriptor(COleDataObject* data, CSize& size, CSize& offset);
    // Starts the drop feedback at the point (view units), ending a manipulation in progress.
    void BeginDropFeedback(POINT point);
    // Offers the selection to other views and programs through a drag started by the move
    // event; deletes it (one undoable action) only when the target took it as a move.
    void DragSelectionOut(SK_Event& event);
    int IsDraggingOut() const { return m_dragOut; }
    DROPEFFECT GetLastDropEffect() const { return m_lastDropEffect; }
    // Of the object dragged over the view, in view units.
    CSize GetDragSize() const { return m_dragSize; }
    CSize GetDragOffset() const { return m_dragOffset; }
    // The id of the "Object Descriptor" format: registered by the first view made.
    static UINT GetObjectDescriptorFormat();

    // Clipboard transfers (SKVIEWCLP.cpp). The components of the framework's private format
    // as a new list of new components, or null when the data does not offer the format or
    // cannot be read. Only the current record form is taken, up to kMaxTransferBytes.
    SK_CompList* ReadComponents(COleDataObject* data);
    static constexpr std::size_t kMaxTransferBytes = 64u * 1024u * 1024u;
    // The components of a transferred payload read for the document, or null when it is not
    // the current record form or cannot be read.
    static SK_CompList* ReadTransfer(SK_Document* document, const std::vector<BYTE>& bytes);
    // True when the clipboard can be attached and offers the framework's private format.
    static BOOL CanPaste();

    // Document to view units and back, with the factor round(zoom x 1000).
    int GetZoomFactor() const;
    void ZoomPoints(POINT* points, int count) const;
    void ZoomPoint(POINT& p) const { ZoomPoints(&p, 1); }
    // Document units times the zoom are the view's logical units.
    CPoint DocumentToClient(POINT point) override;
    void ZoomRect(RECT& r) const;
    void UnzoomPoints(POINT* points, int count) const;
    void UnzoomRect(RECT& r) const;
    // Prepares a device context as for painting.
    void PrepareDC(CDC* dc);
    // The root graphic's total transformation scaled by the zoom: document to view units.
    void GetViewTransformer(SK_Transformer& t) const;
    // Keeps a point in view units on the visible part of the page and snaps it to the grid.
    void ConstrainPoint(POINT& p);
    // Gives the rubber band the view's dotted pen and the view as its window.
    void InitRubberband(SK_Rubberband* band);
    CPen* GetRubberbandPen() const { return m_rubberbandPen.get(); }

    // The topmost component within 3 view units of the point, or null.
    SK_Component* HitComponent(const POINT& p);
    int NotifyDblClk(const POINT& p, UINT flags);
    int NotifyRButtonDown(const POINT& p, UINT flags);

    // Drawing and printing.
    virtual void UpdateScrollSizes();
    // Pages across times pages down that the diagram needs.
    virtual int GetPageCount();
    virtual int GetHeaderHeight() { return 0; }
    virtual int GetFooterHeight() { return 0; }
    static CRect GetPrintMargins();
    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // ------------------------------------------------------------ input and tools
    // What the user is doing, by the view's mode.
    enum Mode {
        kIdle = 0,              // select tool, nothing going on
        kSweeping = 1,          // rubber-band selection
        kMoving = 2,            // dragging the selection
        kPressedOnComponent = 3,
        kResizing = 4,          // stretching or scaling by a handle
        kEditingVertices = 5,
        kPlacing = 6,           // placing a copy of the component tool's prototype
        kDrawingVertices = 7,
        kTextReady = 8,
        kTyping = 9,
        kPlacingSymbol = 10,
        kRotating = 11,
        kReshaping = 12,
        kEditingInPlace = 13,
        kOverSelectedLine = 14,
        kOverLineHandle = 15,
        kPlacingBitmap = 16,
        kDrawingLink = 17,
        kLinkFinished = 18,     // the rest of the click that ended a link is swallowed
    };
    // The ids of palette buttons; the view takes every command in the range itself.
    static constexpr UINT kFirstPaletteCommand = ID_DIAGRAM_PALETTE_FIRST;
    static constexpr UINT kLastPaletteCommand = ID_DIAGRAM_PALETTE_LIMIT;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // ------------------------------------------------------------ commands (SKVIEWCMD.cpp)
    // Almost every command makes one action, lets it take the selection and hands it to the
    // document, so that it is one undo step; the attribute commands with nothing selected set
    // the document's current attribute. Check marks follow the document's current attributes.
    afx_msg void OnAlignCommand(UINT id);
    afx_msg void OnAlignToGrid();
    afx_msg void OnGroup();
    afx_msg void OnUngroup();
    afx_msg void OnGeometryCommand(UINT id);
    afx_msg void OnStructureCommand(UINT id);
    afx_msg void OnGridVisible();
    afx_msg void OnUpdateGridVisible(CCmdUI* cmdUI);
    afx_msg void OnSnapToGrid();
    afx_msg void OnUpdateSnapToGrid(CCmdUI* cmdUI);
    afx_msg void OnShowPageBounds();
    afx_msg void OnUpdateShowPageBounds(CCmdUI* cmdUI);
    afx_msg void OnPalette();
    afx_msg void OnUpdatePalette(CCmdUI* cmdUI);
    afx_msg void OnBrushCommand(UINT id);
    afx_msg void OnUpdateBrushCommand(CCmdUI* cmdUI);
    afx_msg void OnPenCommand(UINT id);
    afx_msg void OnUpdatePenCommand(CCmdUI* cmdUI);
    afx_msg void OnColorCommand(UINT id);
    afx_msg void OnFontCommand();
    afx_msg void OnArrowCommand(UINT id);
    afx_msg void OnUpdateArrowCommand(CCmdUI* cmdUI);
    // Asks for a BMP file and makes its picture the prototype that the next click places.
    afx_msg void OnInsertBitmap();
    afx_msg void OnZoomCommand();
    afx_msg void OnEditClear();
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnUpdateNeedsSelection(CCmdUI* cmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* cmdUI);
    afx_msg void OnEditSelectAll();
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnFilePrintCommand();
    afx_msg void OnFilePrintPreviewCommand();
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    // Lets the action take the selection and hands it to the document.
    void Act(SK_Action* action);
    int IsPaletteShown() const { return m_paletteShown; }

    // Hands an interpreted event to the handler of the current mode; in mode 18 only a press
    // counts (and starts over from mode 0).
    void DispatchEvent(int code, SK_Event& event, UINT flags);
    // A manipulator for the press from the component (with the current tool) or from the
    // current tool, made the view's and grasped. Answers 1 when one was made.
    int StartManipulator(SK_Event& event, SK_Component* component);
    // Ends the manipulation: the current tool's action (when it makes one) takes the selection
    // and goes to the document; the manipulator is deleted.
    void FinishManipulator(SK_Event& event);
    // Back to the view's own select tool, in mode 0 with the arrow; deselect clears the
    // selection.
    void ResetToSelectTool(int deselect);
    // The tool of a palette button (none without a palette: only the selection is cleared).
    void SelectTool(UINT commandId);
    void OnPaletteCommand(UINT commandId);
    void OnUpdatePaletteCommand(CCmdUI* cmdUI);
    // Makes the tool current with the mode and cursor it stands for; null only sets mode 0.
    // A drawing, typing or editing manipulation in progress is committed first.
    void SetTool(SK_Tool* tool);
    // The selected component whose handle lies within 3 view units of the point, the last
    // selected first; zone and index (when given) receive the handle's gravity zone and index.
    SK_Component* HitHandle(const POINT& p, int* zone = nullptr, int* index = nullptr);
    // Narrows rect to the handle found in it.
    SK_Component* HitHandleInRect(RECT& rect, int* zone = nullptr, int* index = nullptr);
    // Where the point lies in the component's bounds (view units): 0 top-left ... 8 bottom-right.
    int GravityZone(SK_Component* component, const POINT& p);
    void SetResourceCursor(UINT id);
    void SetSystemCursor(LPCTSTR name);
    void SetZoneCursor(int zone);
    HCURSOR GetViewCursor() const { return m_cursor; }

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    SK_Tool* GetTool() const { return m_tool; }
    SK_Manipulator* GetManipulator() const { return m_manipulator.get(); }
    UINT GetPaletteCommand() const { return m_paletteCommand; }
    SK_SelectTool* GetSelectTool() const { return m_selectTool.get(); }
    SK_MoveTool* GetMoveTool() const { return m_moveTool.get(); }
    SK_ReshapeTool* GetReshapeTool() const { return m_reshapeTool.get(); }
    SK_StretchTool* GetStretchTool() const { return m_stretchTool.get(); }
    SK_ScaleTool* GetScaleTool() const { return m_scaleTool.get(); }
    // The view's component tool; its prototype is borrowed, never owned by the view.
    SK_CompTool* GetCompTool() const { return m_compTool.get(); }

protected:
    void OnDWN(SK_Event& event, UINT flags);
    void OnDRAG(SK_Event& event, UINT flags);
    void OnDRAGUP(SK_Event& event, UINT flags);
    void OnUP(SK_Event& event, UINT flags);
    void OnCLK(SK_Event& event, UINT flags);
    void OnDBCLK(SK_Event& event, UINT flags);

private:
    // Input helpers (SKVIEWIN.cpp).
    void HandleMouse(int type, UINT flags, CPoint point);
    CPoint ToViewUnits(CPoint client);
    void SelectOnly(SK_Component* component);
    void PressInSelectMode(SK_Event& event);
    void PressOnHandle(SK_Event& event, SK_Component* component, int zone);
    void PressOnComponent(SK_Event& event, SK_Component* component);
    void HoverInSelectMode(const SK_Event& event, UINT flags);
    void DoubleClickInSelectMode(SK_Event& event, UINT flags);
    // Ends the manipulation of a press that never dragged: no action.
    void CancelManipulator(SK_Event& event);
    void KeepBandInsidePage(POINT& p);
    // True when the point (view units) lies within the window's margin for dragging out.
    bool IsNearWindowEdge(const POINT& p);

    // Drag and drop helpers (SKVIEWDND.cpp).
    static void RegisterObjectDescriptorFormat();
    void RegisterDropTarget();
    // Ends the manipulation in progress, if any, with a release at the point, and deletes it.
    void EndManipulatorAt(const POINT& point);
    DROPEFFECT DropEffectFor(DWORD keyState) const;
    void EraseDropFeedback();
    // The drop feedback's top-left corner in document units.
    CPoint DropCorner();
    BOOL MoveSelectionToDrop();
    BOOL PasteDrop(COleDataObject* data);
    // Ends the move in progress for a drag out; answers how far it had taken the selection
    // (document units) from its bounds.
    CPoint StopDragAt(SK_Event& event, const CRect& bounds);

    DECLARE_MESSAGE_MAP()

private:
    // Makes the view the palette's owner and its select tool (and command) the view's.
    void TakePaletteSelectTool();
    // Deletes, without drawing, the handles that the selected components show in this view.
    void DropHandlesOfSelection();
    // The printable body of a page in document units; zero or less when margins, header and
    // footer leave no room.
    void GetPageBody(double& width, double& height);
    void CountPages(int& across, int& down);
    void DrawPage(CDC* target, const CRect& area);

    std::unique_ptr<SK_Selection> m_selection;
    int m_gridVisible = 0;
    int m_snapToGrid = 1;
    float m_zoom = 1.0f;
    float m_printScale = 1.0f;
    int m_zoomFreePrinting = 1;
    float m_savedZoom = 1.0f;
    bool m_printing = false;   // between OnBeginPrinting and OnEndPrinting
    COLORREF m_backgroundColor = RGB(0, 0, 128);
    std::unique_ptr<SK_Grid> m_grid;
    std::unique_ptr<CPen> m_rubberbandPen;
    int m_toolTipsEnabled = 0;
    int m_paletteShown = 0;   // the palette command shows the palette while the view is active
    std::unique_ptr<SK_Palette> m_palette;

    SK_EventInterpreter m_interpreter;
    std::unique_ptr<SK_MoveTool> m_moveTool;
    std::unique_ptr<SK_ReshapeTool> m_reshapeTool;
    std::unique_ptr<SK_CompTool> m_compTool;
    // The picture being placed, the component tool's prototype in that mode; it goes once a
    // copy is placed, or with the next picture or the view.
    std::unique_ptr<SK_Component> m_bitmapPrototype;
    std::unique_ptr<SK_SelectTool> m_selectTool;
    std::unique_ptr<SK_StretchTool> m_stretchTool;
    std::unique_ptr<SK_ScaleTool> m_scaleTool;
    SK_Tool* m_tool = nullptr;   // not owned: a built-in tool or a palette tool
    std::unique_ptr<SK_Manipulator> m_manipulator;
    int m_mode = kIdle;
    UINT m_paletteCommand = 0;
    HCURSOR m_cursor = nullptr;
    int m_ctrlDown = 0;
    int m_shiftDown = 0;

    std::unique_ptr<COleDropTarget> m_dropTarget;
    int m_dragOut = 0;   // set while this view drags its selection out
    DROPEFFECT m_lastDropEffect = DROPEFFECT_NONE;
    CSize m_dragSize{0, 0};
    CSize m_dragOffset{0, 0};
    POINT m_dropPoint{0, 0};   // view units: the last point of the drag over the view
};
