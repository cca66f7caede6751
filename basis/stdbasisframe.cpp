/*
 * Lays out the two panes of a standard-basis window and keeps their division between sessions. The
 * splitter is built while the window is created, the saved width is applied on the first
 * activation, and the current width is written back just before the window is destroyed. Both the
 * reading and the writing depend on the user's setting for keeping window states. When the window
 * takes the focus, it puts the units of its open specification back in force.
 */
#include "basis/stdbasisframe.h"

#include "basis/stdbasisdoc.h"
#include "basis/stdbasisviews.h"
#include "imports/grid_spec/gridspecwnd.h"
#include "imports/registry/vlregistry.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CStdBasisChildFrm, SECWorksheetWnd)

BEGIN_MESSAGE_MAP(CStdBasisChildFrm, SECWorksheetWnd)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr const char* kStdBasisStatesKey = "Settings\\WindowStates";
constexpr const char* kStdBasisWindowKey = "Settings\\WindowStates\\StdBasisWnd";
constexpr const char* kSaveWindowStatesValue = "SaveWindowStates";
constexpr const char* kLeftPaneValue = "LeftPane";

// A setting that is missing or has a value other than 1 counts as not kept.
bool StdBasisStatesSaved()
{
    DWORD save = 0;
    return VlRegGetUserInfoDW(kStdBasisStatesKey, kSaveWindowStatesValue, &save) && save == 1;
}

CStdBasisDoc* DocumentOfPane(CWnd* pane)
{
    auto* view = dynamic_cast<CView*>(pane);
    return view ? dynamic_cast<CStdBasisDoc*>(view->GetDocument()) : nullptr;
}

} // namespace

CStdBasisChildFrm::CStdBasisChildFrm() = default;
CStdBasisChildFrm::~CStdBasisChildFrm() = default;

BOOL CStdBasisChildFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The left view must be column 0 and the right one column 1, as the width handling and
    // OnSetFocus address them by these numbers. If either fails, the half-built splitter is
    // removed and the window's creation fails.
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CStdBasisLeftView), CSize(kInitialLeftWidth, 0), pContext) ||
        !m_splitter.CreateView(0, 1, RUNTIME_CLASS(CStdBasisView), CSize(0, 0), pContext)) {
        m_splitter.DestroyWindow();
        return FALSE;
    }
    m_splitter.RecalcLayout();
    return TRUE;
}

void CStdBasisChildFrm::ActivateFrame(int nCmdShow)
{
    if (!m_firstActivation) {
        SECWorksheetWnd::ActivateFrame(nCmdShow);
        return;
    }
    // Later activations take the plain path above, so they keep whatever size and column width the
    // user has set.
    m_firstActivation = 0;
    SECWorksheetWnd::ActivateFrame(SW_SHOWMAXIMIZED);
    DWORD width = 0;
    if (StdBasisStatesSaved() && VlRegGetUserInfoDW(kStdBasisWindowKey, kLeftPaneValue, &width)) {
        // A stored 0xFFFFFFFF becomes -1 as an int and is raised to 0. The new width takes effect
        // only with the layout call that follows.
        m_splitter.SetColumnInfo(0, std::max(0, static_cast<int>(width)), 0);
        m_splitter.RecalcLayout();
    }
}

BOOL CStdBasisChildFrm::DestroyWindow()
{
    // The width has to be read before the base call, which destroys the splitter along with the
    // window.
    if (StdBasisStatesSaved() && m_splitter.GetSafeHwnd()) {
        int width = 0, least = 0;
        m_splitter.GetColumnInfo(0, width, least);
        VlRegSetUserInfoDW(kStdBasisWindowKey, kLeftPaneValue, static_cast<DWORD>(std::max(0, width)));
    }
    return SECWorksheetWnd::DestroyWindow();
}

void CStdBasisChildFrm::OnSetFocus(CWnd* pOldWnd)
{
    SECWorksheetWnd::OnSetFocus(pOldWnd);
    // The focus can arrive while the splitter has no window, and then there are no panes to ask.
    if (!m_splitter.GetSafeHwnd())
        return;
    // The units follow the window in front.
    auto* right = dynamic_cast<CStdBasisView*>(m_splitter.GetPane(0, 1));
    if (right && right->GetGrid() && right->GetGrid()->HasOpenDocument())
        if (CStdBasisDoc* document = DocumentOfPane(right))
            document->LoadBasisUnits();
}
