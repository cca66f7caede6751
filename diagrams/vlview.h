// VL_View: the common base of the diagram views. It prints the project and scenario above
// every page and the date, time and page number below it, gives a new view a fine hidden grid
// and a navy background, keeps the view's own settings of the two display switches that the
// framework's drawing reads process-wide, and offers the derived views zoom steps, coordinate
// conversions, scrolling to a project item and moving a component to a point.
#pragma once

#include "diagram/SKVIEW.h"
#include "diagrams/gridpropertyact.h"
#include "resources/resource_ids.h"

class CVLGrafxDoc;
class SK_Component;

class VL_View : public SK_View, public VL_GridUnitsView
{
    DECLARE_DYNCREATE(VL_View)
public:
    static constexpr UINT kGridSettingsCommand = resources::ID_DIAGRAM_GRID_SETTINGS;
    static constexpr UINT kClearWindowCommand = resources::ID_DIAGRAM_CLEAR_WINDOW;
    static constexpr UINT kViewSettingsCommand = resources::ID_VIEW_SETTINGS;
    static constexpr UINT kZoomCommand = ID_VIEW_ZOOM_CUSTOM;
    static constexpr float kGridSpacingInches = 0.05f;

    VL_View();
    ~VL_View() override;

    CVLGrafxDoc* GetGrafxDocument() const;

    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    // The page header (project and scenario, a rule) and footer (date and time, page of pages,
    // a rule) around the diagram, which gets the rest of the page.
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    // Both are one text line and a quarter line above and below it, in the window's font.
    int GetHeaderHeight() override;
    int GetFooterHeight() override;

    // The view's settings of the process-wide switches; setting one sets the switch too.
    void SetPinsVisible(int visible);
    int GetPinsVisible() const { return m_pinsVisible; }
    void SetTransparentBitmaps(int transparent);
    int GetTransparentBitmaps() const { return m_transparentBitmaps; }
    int GetGridUnits() const { return m_gridUnits; }
    int GetGridUnitsInches() const override { return m_gridUnits; }
    void SetGridUnitsInches(int inches) override { m_gridUnits = inches; }

    // Zoom steps in percent, between 10 % and 1000 %; 0 when the zoom is at that end already.
    int ZoomIn(float stepPercent);
    int ZoomOut(float stepPercent);

    // Client device points to document units (after the view's mapping, divided by the zoom)
    // and back.
    void DevicesToLogical(POINT* points, int count);
    void LogicalToDevice(POINT& point);
    void LogicalsToDevice(POINT* points, int count);

    // Moves the component so that its centre lies at the device point, as one undoable move
    // that passes no hook. Nothing without a component.
    void MoveComponentCenterTo(CPoint devicePoint, SK_Component* component);
    // Scrolls to the component of the project object; answers 0.
    int ScrollToObject(DWORD_PTR objectId);
    // The zoom that fits the whole drawing on one printable page; 0 for a drawing without
    // extent, which has no such zoom.
    float GetFitZoom();
    // Zooms out, never below 10 %, so that the whole drawing shows in the window when it does
    // not at the present zoom; answers 1 when the zoom changed. A drawing that fits already, an
    // empty one and a view without a window keep their zoom.
    int ZoomToShowWholeDrawing();

    // The background colour command (32787).
    afx_msg void OnClearWindow();
    // The grid dialog through a grid property action, which is never logged (32786).
    afx_msg void OnGridSettings();
    // The print scale dialog (32863, Ctrl+Alt+T).
    afx_msg void OnViewSettings();
    // The zoom dialog with the fit of the drawing (53299); it takes the place of the
    // framework's zoom dialog in the diagram views.
    afx_msg void OnZoom();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Every page starts from the device context state the first page started from.
    void PreparePrintPage(CDC* dc, CPrintInfo* info);
    void ResetPrintState();
    // Writes the view's settings into the switches where they differ.
    void WriteSwitches();
    void WritePinsSwitch();
    int TextLineHeight(CDC* dc);
    void SetRootBackground(COLORREF* color);

    int m_gridUnits = 1;   // the grid dialog shows inches (1) or centimetres (0)
    int m_pinsVisible = 0;
    int m_transparentBitmaps = 1;
    int m_firstPageDone = 0;
    int m_savedState = -1;
    int m_lastPagePrepared = -1;
};

int vl_can_zoom_in(SK_View* view);
int vl_can_zoom_out(SK_View* view);
// A client device point of the view in document units.
void vl_device_to_logical(SK_View* view, const POINT& device, POINT& logical);
// The nearest integer, halves away from zero.
int vl_round(float value);
