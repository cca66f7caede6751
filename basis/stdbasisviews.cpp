/*
 * Supplies the two panes of a standard-basis window: a tree of basis keys and a grid for the
 * chosen specification. An entry opened in the tree is sent as a message to the left view, which
 * passes the key to the document; the document then hands an editor back to the right view for its
 * grid. Each view owns its child window, creates it in its own creation and resizes it to fill the
 * client area. A child that could not be created is dropped, and the views then go on without it.
 */
#include "basis/stdbasisviews.h"

#include "basis/basisdefinition.h"
#include "basis/stdbasisdoc.h"
#include "controller/zovshell.h"
#include "imports/grid_spec/gridspecwnd.h"
#include "imports/project_model_editor/objecteditors.h"
#include "platform/printinfo.h"

// The splitter creates both views from their runtime classes, so they need this declaration and a
// default constructor.
IMPLEMENT_DYNCREATE(CStdBasisLeftView, CView)
IMPLEMENT_DYNCREATE(CStdBasisView, CView)

namespace {

constexpr const char* kScheduleLibraryTree = "Tqn.txt";
constexpr const char* kDesignCriteriaTree = "DesCrit.txt";
constexpr const char* kStdBasisTreePrefix = "Std";

} // namespace

// ---- CStdBasisTreeCtrl --------------------------------------------------------------------

CStdBasisTreeCtrl::CStdBasisTreeCtrl(ZovShell* shell) : CProjBasisView(shell, 0) {}

// The message is sent, not posted, so the key's pointer stays valid until the document has
// finished with it. Any positive answer becomes 1.
int CStdBasisTreeCtrl::EditKey(const char* key)
{
    CWnd* parent = key ? GetParent() : nullptr;
    if (!parent)
        return 0;
    return parent->SendMessage(CStdBasisLeftView::kEditKeyMessage, reinterpret_cast<WPARAM>(key)) > 0 ? 1 : 0;
}

// ---- CStdBasisLeftView --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStdBasisLeftView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(CStdBasisLeftView::kEditKeyMessage, &CStdBasisLeftView::OnEditKey)
END_MESSAGE_MAP()

CStdBasisLeftView::CStdBasisLeftView() = default;

// The window goes while its C++ object still exists; the handle test covers a tree whose window
// was already destroyed with its parent.
CStdBasisLeftView::~CStdBasisLeftView()
{
    if (m_tree && m_tree->GetSafeHwnd())
        m_tree->DestroyWindow();
}

// The edition matters only for a standard basis; the two library kinds each have one fixed tree.
CString CStdBasisLeftView::DefinitionFileNameOf(int pathKind, const ZovShell* shell)
{
    if (pathKind == kScheduleLibraryPathKind)
        return kScheduleLibraryTree;
    if (pathKind == kDesignCriteriaPathKind)
        return kDesignCriteriaTree;
    BasisEditions editions;
    if (shell) {
        editions.zov = shell->IsEdition(Edition::Zov) != 0;
        editions.rxt = shell->IsEdition(Edition::RXT) != 0;
        editions.plexo = shell->IsEdition(Edition::Plexo) != 0;
        editions.tessary = shell->IsEdition(Edition::Tessary) != 0;
    }
    // Inside the standard-basis window the schedule edition adds nothing: its tables are in
    // the schedule-data libraries.
    CString name;
    // Plexo alone gives "StdBasisPlexo.txt"; together with Zov or Tessary it gives
    // "StdBasisZY.txt". The shared naming function is asked only without Plexo.
    if (editions.plexo)
        name = editions.zov || editions.tessary ? "BasisZY.txt" : "BasisPlexo.txt";
    else
        name = BasisDefinitionFileName(editions, false);
    // An empty name stays empty, so that no file called just "Std" is looked for.
    return name.IsEmpty() ? name : CString(kStdBasisTreePrefix) + name;
}

int CStdBasisLeftView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The document took the main window's controller record when it was made.
    auto* document = dynamic_cast<CStdBasisDoc*>(GetDocument());
    m_shell = document ? document->GetShell() : nullptr;
    if (!m_tree) {
        m_tree = std::make_unique<CStdBasisTreeCtrl>(m_shell);
        CRect client;
        GetClientRect(&client);
        // A tree that fails to open its window is dropped without failing the view, so the other
        // methods test the pointer before use.
        if (!m_tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS, client, this, kTreeId))
            m_tree.reset();
    }
    return 0;
}

void CStdBasisLeftView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The first size message can come before the tree exists.
    if (m_tree && m_tree->GetSafeHwnd())
        m_tree->MoveWindow(0, 0, cx, cy);
}

LRESULT CStdBasisLeftView::OnEditKey(WPARAM wParam, LPARAM)
{
    auto* document = dynamic_cast<CStdBasisDoc*>(GetDocument());
    return document && document->EditKey(reinterpret_cast<const char*>(wParam)) ? 1 : 0;
}

void CStdBasisLeftView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    auto* document = dynamic_cast<CStdBasisDoc*>(GetDocument());
    if (!m_tree || !document)
        return;
    // The order counts: the name decides which file is loaded, and expanding comes last because it
    // works on the items the load has inserted.
    m_tree->SetDefinitionFileName(DefinitionFileNameOf(document->GetPathKind(), m_shell));
    m_tree->InitImageList();
    m_tree->LoadDefinitionFile();
    m_tree->ExpandAll();
}

void CStdBasisLeftView::OnDraw(CDC*) {}

// ---- CStdBasisView ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStdBasisView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CStdBasisView::CStdBasisView() = default;

CStdBasisView::~CStdBasisView()
{
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->DestroyWindow();
}

int CStdBasisView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_grid) {
        m_grid = std::make_unique<CvlGXGridSpecWnd>();
        // The grid starts with no area and gets its real size from OnSize.
        if (!m_grid->Create(nullptr, WS_CHILD | WS_VISIBLE | CvlGXGridSpecWnd::kPaneStyle, CRect(0, 0, 0, 0), this,
                            kGridId))
            m_grid.reset();
    }
    return 0;
}

void CStdBasisView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_grid && m_grid->IsWindow())
        m_grid->MoveWindow(0, 0, cx, cy);
}

// The editor's ownership passes to the grid. Without a grid the editor is destroyed here, and the
// 0 tells EditKey's caller that nothing opened.
int CStdBasisView::OpenSpecDocument(std::unique_ptr<CvlObjectUI> editor)
{
    return m_grid ? m_grid->OpenSTMDocument(std::move(editor)) : 0;
}

// The grid may keep its document open, so the answer comes from its state after the attempt. The
// document's closing methods rely on it to decide whether they may go on.
BOOL CStdBasisView::CloseGridDocument()
{
    if (!m_grid)
        return TRUE;
    m_grid->CloseDocument();
    return !m_grid->HasOpenDocument();
}

void CStdBasisView::OnDraw(CDC*) {}

void CStdBasisView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (m_grid)
        m_grid->OnPrepareDC(dc, info);
}

BOOL CStdBasisView::OnPreparePrinting(CPrintInfo* info)
{
    // The upper page limit is set before the grid is asked, so the grid can still put its own in
    // place. DoPreparePrinting comes last because it takes the page range from this record.
    info->SetMaxPage(0xFFFF);
    if (m_grid)
        m_grid->OnPreparePrinting(info);
    return DoPreparePrinting(info);
}

void CStdBasisView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (m_grid)
        m_grid->OnBeginPrinting(dc, info);
}

void CStdBasisView::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (m_grid)
        m_grid->OnPrint(dc, info);
}

void CStdBasisView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    if (m_grid)
        m_grid->OnEndPrinting(dc, info);
}
