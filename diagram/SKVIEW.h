// SK_View: the editing window of one diagram document. It scrolls over the document's page,
// draws the diagram at a zoom factor over its grid and the page bounds, shows the selection
// handles, converts between document units (the coordinates of graphics) and view units
// (document units times the zoom, the logical units of the view's device context), and prints
// the diagram over as many pages as it needs.
#pragma once

#include "platform/scrollview.h"

#include <memory>

class CPen;
class SK_Component;
class SK_Composite;
class SK_Document;
class SK_Grid;
class SK_Rubberband;
class SK_Selection;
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
    // Without a hint object the document's damage is repaired in this view.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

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

    // Document to view units and back, with the factor round(zoom x 1000).
    int GetZoomFactor() const;
    void ZoomPoints(POINT* points, int count) const;
    void ZoomPoint(POINT& p) const { ZoomPoints(&p, 1); }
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

private:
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
};
