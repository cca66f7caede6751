#include "platform/document.h"

#include "platform/clientdc.h"
#include "platform/doctemplate.h"
#include "platform/framewnd.h"
#include "platform/winapp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {}

CPoint CView::DocumentToClient(POINT point)
{
    CClientDC dc(this);
    OnPrepareDC(&dc, nullptr);
    dc.LPtoDP(&point);
    return CPoint(point);
}

void CView::PostNcDestroy()
{
    if (m_deleteWithWindow)
        delete this;
}

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view)
{
    if (!view || view->m_pDocument == this)
        return;
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_pDocument = nullptr;
}

// A view position is its index plus one, so that null means "no more views".
POSITION CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CView* CDocument::GetNextView(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    if (!pos || index >= m_views.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < m_views.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_views[index];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A copy: a view may leave the document while it is told of the change.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_bModified = FALSE;
    return TRUE;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
    const std::string& path = m_strPathName.str();
    const std::size_t slash = path.find_last_of("/\\");
    SetTitle(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName.c_str());
}

namespace {

// The nearest frame that holds the view.
CFrameWnd* FrameOf(CWnd* view)
{
    for (CWnd* parent = view ? view->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

} // namespace

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title ? title : "";
    std::vector<CFrameWnd*> titled;
    for (CView* view : m_views)
        if (CFrameWnd* frame = FrameOf(view); frame && frame->GetSafeHwnd() &&
                                              std::find(titled.begin(), titled.end(), frame) == titled.end()) {
            frame->SetWindowText(m_strTitle.c_str());
            titled.push_back(frame);
        }
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    // Each frame takes its views away as it goes; the list is copied because it shrinks, and a
    // view that went with an earlier frame (a splitter's other pane) is passed over.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            if (CFrameWnd* frame = FrameOf(view); frame && frame->GetSafeHwnd())
                frame->DestroyWindow();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this).reset();   // ends this document
    else
        m_bClosing = false;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return TRUE;
}

void CDocument::OnLastViewGone()
{
    if (!m_bClosing && m_views.empty() && m_pDocTemplate)
        OnCloseDocument();
}

