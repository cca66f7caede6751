// CPlotPlanView: the view of a plot plan. Besides drawing, selecting and moving like every
// diagram view, it edits a line's path with its tracker, takes its zoom and print scale from the
// plot plan's scale, and keeps the scale in step with each zoom step.
#pragma once

#include "diagrams/plotplantracker.h"
#include "diagrams/vlview.h"

class CPlotPlanDoc;

class CPlotPlanView : public VL_View
{
    DECLARE_DYNCREATE(CPlotPlanView)
public:
    // The print scale per unit of magnification.
    static constexpr float kPrintScalePerMagnification = 7.5f;

    CPlotPlanView();
    ~CPlotPlanView() override;

    CPlotPlanDoc* GetDocument() const;

    // Zoom and print scale from the document's magnification (OnScaleTaken).
    void OnInitialUpdate() override;
    // The document took a new scale from its project: zoom and print scale follow its
    // magnification.
    virtual void OnScaleTaken();
    // The framework view's update alone.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    // The plot plan prints at the view's zoom and print scale: nothing is switched for printing.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // Steps in percent between 10 and 1000 %, the scale following; false at that end already.
    bool ZoomIn(float stepPercent);
    bool ZoomOut(float stepPercent);
    // The document's scale follows the change first; the print scale stays.
    void ApplyZoom(float zoom);
    // The document's scale dialog; OK gives the view the new magnification as its zoom.
    void SetScale(const char* title);

    // Client device points to document units and back.
    void DeviceToModel(POINT& point);
    void DeviceToModel(POINT* points, int count);
    void ModelToDevice(POINT& point);
    void ModelToDevice(POINT* points, int count);

    // Selects the area or equipment item pressed last, alone; forgets it in every case.
    void SelectRememberedComponent();
    void SelectOnly(SK_Component* component);
    SK_Component* GetRememberedComponent() const { return m_remembered; }
    PlotPlanTracker& GetTracker() { return m_tracker; }

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnPrint();
    afx_msg void OnPrintDirect();
    afx_msg void OnPrintPreview();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void TakeZoomFromScale();
    void StartLineEdit(SK_Component* line, CPoint point);
    void FinishLineEdit();

    PlotPlanTracker m_tracker;
    SK_Component* m_remembered = nullptr;
};
