// The grid toolkit's tab window on the tab window of the platform: views are made here and
// deleted with their windows.
#include "platform/gridtabwnd.h"

#include "platform/document.h"
#include "platform/src/wnd_qt.h"

#include <QtWidgets/QTabWidget>

#include <memory>

IMPLEMENT_DYNCREATE(CGXTabWnd, SEC3DTabWnd)

BEGIN_MESSAGE_MAP(CGXTabWnd, SEC3DTabWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CFrameWnd* ParentFrameOf(CWnd* wnd)
{
    for (CWnd* parent = wnd ? wnd->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

} // namespace

CGXTabWnd::CGXTabWnd()
{
    WndImpl().makeWidget = [this, makeTabs = WndImpl().makeWidget](QWidget* parent) -> QWidget* {
        QWidget* widget = makeTabs(parent);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            tabs->setTabPosition(QTabWidget::South);
            QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] { OnTabActivated(); });
        }
        return widget;
    };
}

CGXTabWnd::~CGXTabWnd() = default;

BOOL CGXTabWnd::Create(CWnd* pParentWnd, LPCTSTR lpszLabel, CCreateContext* pContext, DWORD dwStyle, UINT nID)
{
    if (!SEC3DTabWnd::Create(pParentWnd, dwStyle | TWS_TABS_ON_BOTTOM, nID))
        return FALSE;
    if (pContext && pContext->m_pNewViewClass && !CreateView(pContext->m_pNewViewClass, lpszLabel, pContext)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

CWnd* CGXTabWnd::CreateView(CRuntimeClass* pViewClass, LPCTSTR lpszLabel, CCreateContext* pContext, UINT nID)
{
    if (!pViewClass || !GetSafeHwnd())
        return nullptr;
    std::unique_ptr<CObject> made(pViewClass->CreateObject());
    auto* wnd = dynamic_cast<CWnd*>(made.get());
    if (!wnd)
        return nullptr;
    made.release();
    std::unique_ptr<CWnd> owned(wnd);
    auto* view = dynamic_cast<CView*>(wnd);
    if (view && pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(view);
    if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    // From here the window owns the object: it goes with its window.
    owned.release();
    if (view)
        view->DeleteWithWindow();
    const int index = AddTab(wnd, lpszLabel);
    ActivateTab(index);
    OnTabActivated();
    return wnd;
}

void CGXTabWnd::SwitchTo(int nIndex)
{
    ActivateTab(nIndex);
}

CWnd* CGXTabWnd::GetActivePane() const
{
    CWnd* pane = nullptr;
    return GetActiveTab(pane) ? pane : nullptr;
}

BOOL CGXTabWnd::DeleteTab(int nIndex)
{
    CWnd* wnd = GetTabWnd(nIndex);
    if (!wnd || !RemoveTab(nIndex))
        return FALSE;
    auto* view = dynamic_cast<CView*>(wnd);
    CDocument* document = view ? view->GetDocument() : nullptr;
    if (document)
        document->RemoveView(view);
    wnd->DestroyWindow();
    OnTabActivated();
    if (document)
        document->OnLastViewGone();
    return TRUE;
}

void CGXTabWnd::OnTabActivated()
{
    if (CFrameWnd* frame = ParentFrameOf(this))
        frame->SetActiveView(GetActivePane(), FALSE);
}

void CGXTabWnd::OnDestroy()
{
    // The tabs change as the views go; the frame needs no news of it.
    if (auto* tabs = qobject_cast<QTabWidget*>(WndImpl().widget.data()))
        QObject::disconnect(tabs, &QTabWidget::currentChanged, nullptr, nullptr);
    ReleaseViews();
    SEC3DTabWnd::OnDestroy();
}

// Each view leaves its document and goes before the documents hear of it, so no view outlives
// what its document lent it; a document that has no view left then closes, as it does when
// the frame of its only view goes.
void CGXTabWnd::ReleaseViews()
{
    if (CFrameWnd* frame = ParentFrameOf(this))
        frame->SetActiveView(nullptr, FALSE);
    std::vector<CWnd*> panes;
    for (int index = 0; index < GetTabCount(); ++index)
        if (CWnd* pane = GetTabWnd(index))
            panes.push_back(pane);
    std::vector<CDocument*> documents;
    for (CWnd* pane : panes) {
        if (auto* view = dynamic_cast<CView*>(pane))
            if (CDocument* document = view->GetDocument()) {
                document->RemoveView(view);
                documents.push_back(document);
            }
        pane->DestroyWindow();
    }
    for (CDocument* document : documents)
        document->OnLastViewGone();
}
