/*
 * Drives a diagram view whose zoom and print scale come from the document's scale and whose mouse
 * presses can edit a line's path. A press hands the line's vertices to the tracker in device
 * units; the release reads the path back, converts it to model units, stores it and replaces the
 * drawn line. The item under the press is remembered until then, so that it can be selected once
 * the edit is stored. Zoom steps rescale the document first and change the view after it.
 */
#include "diagrams/plotplanview.h"

#include "diagrams/plotplandoc.h"

#include "diagram/COMPLIST.h"
#include "diagram/SLCTION.h"
#include "diagram/Vertcomp.h"
#include "platform/afxres.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CPlotPlanView, VL_View)

BEGIN_MESSAGE_MAP(CPlotPlanView, VL_View)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(ID_FILE_PRINT, &CPlotPlanView::OnPrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CPlotPlanView::OnPrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPlotPlanView::OnPrintPreview)
END_MESSAGE_MAP()

namespace {

constexpr float kMostZoomPercent = 1000.0f;
constexpr float kLeastZoomPercent = 10.0f;

} // namespace

CPlotPlanView::CPlotPlanView()
{
    m_tracker.Result().SetView(this);
}

CPlotPlanView::~CPlotPlanView()
{
    // Another view may have taken a press since, so the document's pointer is cleared only while
    // it still names this view. Left in place, it would point at a destroyed view.
    if (CPlotPlanDoc* document = GetDocument(); document && document->GetPressView() == this)
        document->SetPressView(nullptr);
}

CPlotPlanDoc* CPlotPlanView::GetDocument() const
{
    // Null both without a document and for a document of another class, hence the checks in the
    // callers.
    return dynamic_cast<CPlotPlanDoc*>(SK_View::GetDocument());
}

void CPlotPlanView::OnInitialUpdate()
{
    VL_View::OnInitialUpdate();
    OnScaleTaken();
}

void CPlotPlanView::OnScaleTaken()
{
    TakeZoomFromScale();
}

void CPlotPlanView::TakeZoomFromScale()
{
    const CPlotPlanDoc* document = GetDocument();
    if (!document)
        return;
    // A magnification of 2 gives a zoom of 2.0, that is 200 %, and a print scale of 7.5 * 2 = 15.
    const auto magnification = static_cast<float>(document->GetScale().GetMagnification());
    SetZoom(magnification);
    SetPrintScale(kPrintScalePerMagnification * magnification);
}

void CPlotPlanView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Qualified with SK_View, so the call passes over VL_View, the direct base.
    SK_View::OnUpdate(sender, hint, hintObject);
}

BOOL CPlotPlanView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

void CPlotPlanView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CPlotPlanView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CPlotPlanView::OnPrint()
{
    (void)OnFilePrint();
}

void CPlotPlanView::OnPrintDirect()
{
    (void)OnFilePrintDirect();
}

void CPlotPlanView::OnPrintPreview()
{
    (void)OnFilePrintPreview();
}

// ---------------------------------------------------------------- zoom and scale

bool CPlotPlanView::ZoomIn(float stepPercent)
{
    if (!vl_can_zoom_in(this))
        return false;
    // The sum is made in percent, capped and turned back into a factor: 0.95 with a step of 10
    // gives 1.05, and 9.95 would reach 1005 %, so it stops at 10.0.
    ApplyZoom(std::min(100.0f * GetZoom() + stepPercent, kMostZoomPercent) / 100.0f);
    return true;
}

bool CPlotPlanView::ZoomOut(float stepPercent)
{
    if (!vl_can_zoom_out(this))
        return false;
    // The same in the other direction: 0.15 less a step of 10 would be 5 %, so it stops at 0.1.
    ApplyZoom(std::max(100.0f * GetZoom() - stepPercent, kLeastZoomPercent) / 100.0f);
    return true;
}

void CPlotPlanView::ApplyZoom(float zoom)
{
    // The document needs the old zoom beside the new one. After SetZoom, GetZoom would no longer
    // give the old value.
    if (CPlotPlanDoc* document = GetDocument())
        document->RescaleForZoom(GetZoom(), zoom);
    SetZoom(zoom);
}

void CPlotPlanView::SetScale(const char* title)
{
    CPlotPlanDoc* document = GetDocument();
    // The dialog has already changed the scale, so the zoom is taken from it directly. Going
    // through ApplyZoom would rescale the document a second time.
    if (document && document->EditScale(title))
        TakeZoomFromScale();
}

// ---------------------------------------------------------------- coordinates

void CPlotPlanView::DeviceToModel(POINT& point)
{
    DevicesToLogical(&point, 1);
}

void CPlotPlanView::DeviceToModel(POINT* points, int count)
{
    DevicesToLogical(points, count);
}

void CPlotPlanView::ModelToDevice(POINT& point)
{
    LogicalsToDevice(&point, 1);
}

void CPlotPlanView::ModelToDevice(POINT* points, int count)
{
    LogicalsToDevice(points, count);
}

// ---------------------------------------------------------------- mouse

void CPlotPlanView::OnLButtonDown(UINT flags, CPoint point)
{
    CPlotPlanDoc* document = GetDocument();
    if (document) {
        document->SetPressView(this);
        // The document is searched in model units, while the tracker and the base class still need
        // the device point, so a copy is converted.
        POINT model = point;
        DeviceToModel(model);
        if (SK_Component* line = document->FindLineAt(model))
            StartLineEdit(line, point);
        m_remembered = document->FindComponentAt(model);
    }
    SK_View::OnLButtonDown(flags, point);
}

void CPlotPlanView::StartLineEdit(SK_Component* line, CPoint point)
{
    CPlotPlanDoc* document = GetDocument();
    // The cast is unchecked and relies on FindLineAt answering only components with vertices. The
    // vector is a copy, so cutting and converting it leaves the drawn line alone.
    std::vector<POINT> path = static_cast<SK_VerticesComp*>(line)->GetVertices();
    if (path.size() > static_cast<std::size_t>(kTrackerMaxPoints))
        path.resize(static_cast<std::size_t>(kTrackerMaxPoints));
    ModelToDevice(path.data(), static_cast<int>(path.size()));
    // The id and name travel with the tracker, so the release can find the line again without a
    // pointer to its component.
    m_tracker.SetItemId(static_cast<int>(document->GetItemId(line)));
    m_tracker.SetItemName(document->GetItemName(line).Left(kTrackerMaxNameLength).c_str());
    m_tracker.RequestOrthoPath(static_cast<int>(path.size()), path.data());
    m_tracker.OnButtonDown(point);
}

void CPlotPlanView::OnMouseMove(UINT flags, CPoint point)
{
    m_tracker.OnMouseMove(point);
    SK_View::OnMouseMove(flags, point);
}

void CPlotPlanView::OnLButtonUp(UINT flags, CPoint point)
{
    m_tracker.OnButtonUp();
    FinishLineEdit();
    SK_View::OnLButtonUp(flags, point);
}

void CPlotPlanView::FinishLineEdit()
{
    std::vector<POINT> path(static_cast<std::size_t>(kTrackerMaxPoints));
    int count = 0;
    CPlotPlanDoc* document = GetDocument();
    // Every button release comes through here, also those with no line edit behind them; these end
    // at this test and leave the remembered item as it is.
    if (!document || !m_tracker.TakeOrthoPath(kTrackerMaxPoints, count, path.data()) || count <= 0)
        return;
    // Going through unsigned keeps a negative int from being sign-extended where DWORD_PTR has 64
    // bits: -1 becomes 0xFFFFFFFF.
    const DWORD_PTR id = static_cast<DWORD_PTR>(static_cast<unsigned>(m_tracker.GetItemId()));
    const CString name = m_tracker.GetItemName();
    DeviceToModel(path.data(), count);
    // The project is written before the drawing changes, so a failed write leaves the old line on
    // view.
    if (!document->GetStore().WriteLineVertices(name.c_str(), count, path.data()))
        return;
    // The new line is made only when the old one is gone; otherwise two lines would carry the same
    // name and id.
    if (document->RemoveLine(name.c_str(), id))
        document->CreateLine(name.c_str(), id, count, path.data());
    SelectRememberedComponent();
}

void CPlotPlanView::OnLButtonDblClk(UINT flags, CPoint point)
{
    m_tracker.OnDoubleClick();
    // The tracker's path goes into a local buffer that is then dropped, so a double-click itself
    // writes no line.
    std::vector<POINT> dropped(static_cast<std::size_t>(kTrackerMaxPoints));
    int count = 0;
    (void)m_tracker.TakeOrthoPath(kTrackerMaxPoints, count, dropped.data());
    SK_View::OnLButtonDblClk(flags, point);
}

// ---------------------------------------------------------------- selection

void CPlotPlanView::SelectRememberedComponent()
{
    SK_Component* remembered = m_remembered;
    // Cleared before the first return, so no path out of this method keeps the pointer.
    m_remembered = nullptr;
    if (!remembered)
        return;
    if (SK_Selection* selection = GetSelection())
        selection->Clear();
    const CPlotPlanDoc* document = GetDocument();
    const int kind = document ? document->GetItemKind(remembered) : 0;
    if (kind == kPlotPlanItemArea || kind == kPlotPlanItemComponent)
        SelectOnly(remembered);
}

void CPlotPlanView::SelectOnly(SK_Component* component)
{
    // The view lets go of its old selection without deleting it: it goes here.
    std::unique_ptr<SK_Selection> old(GetSelection());
    // The old selection is freed when the method ends, after SetSelection has put the new one in
    // its place.
    if (old)
        old->Clear();
    SK_CompList only(component);
    auto* selection = new SK_Selection(this, &only);
    SetSelection(selection);
    selection->ShowHandles();
}
