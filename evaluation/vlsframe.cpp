/*
 * Gathers the result sheets of one document template as tabs of a single child frame. The template
 * opens the first sheet through the framework, which builds the frame and its tab window; for a
 * further sheet it creates an empty document, hangs a view of it on a new tab and only then loads
 * the file. The functions that title or refresh the sheets start from the frame's active tab, take
 * its document's template and walk that template's document list. Closing the frame by hand lets
 * the documents save first, while closing through the template bypasses that step.
 */
#include "evaluation/vlsframe.h"

#include "evaluation/vlsgriddoc.h"
#include "evaluation/vlsgridview.h"
#include "imports/spreadsheet_file/sheetlabels.h"
#include "platform/document.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"
#include "platform/wndclass.h"
#include "resources/resource_ids.h"

#include <set>
#include <string>

IMPLEMENT_DYNCREATE(CVlsTabWnd, CGXTabWnd)
IMPLEMENT_DYNCREATE(CVlsChildFrame, CMDIChildWnd)
IMPLEMENT_DYNAMIC(CVlsDocTemplate, CMultiDocTemplate)

namespace {

constexpr UINT kSwallowedTabMessage = 0x786;

// Null for a null document and for one that has no view yet.
CView* FirstViewOf(CDocument* document)
{
    POSITION position = document ? document->GetFirstViewPosition() : nullptr;
    return position ? document->GetNextView(position) : nullptr;
}

// Keeps the trailing separator, so a file name can be appended directly: "a/b/PROJSUM.VLS" gives
// "a/b/". A bare file name gives an empty folder.
std::string TabFolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TabFileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// ---- CVlsTabWnd --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVlsTabWnd, CGXTabWnd)
    ON_MESSAGE(kSwallowedTabMessage, &CVlsTabWnd::OnSwallowedMessage)
END_MESSAGE_MAP()

const char* CVlsTabWnd::RegisterClass()
{
    // The factory lets a window be made from the class name alone. Such a window has no C++ owner,
    // which is why PostNcDestroy has to tell it from a frame's member.
    if (!platform::IsWindowClassRegistered(kClassName))
        platform::RegisterWindowClass(kClassName, [] { return new CVlsTabWnd; });
    return kClassName;
}

void CVlsTabWnd::UnregisterClass()
{
    platform::UnregisterWindowClass(kClassName);
}

void CVlsTabWnd::PostNcDestroy()
{
    // A tab window made by name belongs to its window; one that is a frame's member does not.
    if (platform::ForgetWindowMadeByClassName(this))
        delete this;
}

LRESULT CVlsTabWnd::OnSwallowedMessage(WPARAM, LPARAM)
{
    return 0;
}

// ---- CVlsChildFrame ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVlsChildFrame, CMDIChildWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CVlsChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // The context may be null, so a local copy is filled. It keeps the document the framework
    // passed in, while the view class and the frame are set here regardless of what the caller
    // gave.
    CCreateContext context;
    if (pContext)
        context = *pContext;
    context.m_pNewViewClass = RUNTIME_CLASS(CVlsGridView);
    context.m_pCurrentFrame = this;
    // The tab window takes the identifier of the frame's first pane, which makes the framework lay
    // it out over the frame's client area.
    return m_tabWnd.Create(this, "", &context, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, AFX_IDW_PANE_FIRST);
}

void CVlsChildFrame::OnClose()
{
    // Several tabs can show the same document. The set lets each one be asked, and therefore
    // saved, just once: insert reports false in its second member for a document already seen.
    std::set<CDocument*> asked;
    for (int index = 0; index < m_tabWnd.GetTabCount(); ++index)
        if (auto* view = dynamic_cast<CView*>(m_tabWnd.GetTabWnd(index)))
            if (CDocument* document = view->GetDocument(); document && asked.insert(document).second)
                if (!document->CanCloseFrame(this))
                    return;
    // Reached only when no document refused. A refusal leaves the whole frame open, although the
    // documents asked before it have already written their archives.
    DestroyWindow();
}

CWnd* CVlsChildFrame::CreateSheetView(CVlsChildFrame* frame, LPCTSTR label, CDocument* document)
{
    if (!frame)
        return nullptr;
    // The document must be in the context before the view is created, since that is how the new
    // view gets attached to it.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CVlsGridView);
    context.m_pCurrentDoc = document;
    context.m_pCurrentFrame = frame;
    return frame->m_tabWnd.CreateView(RUNTIME_CLASS(CVlsGridView), label, &context, 0);
}

BOOL CVlsChildFrame::SwitchToTab(CVlsChildFrame* frame, LPCTSTR label)
{
    if (!frame || !label)
        return FALSE;
    CVlsTabWnd& tabs = frame->m_tabWnd;
    for (int index = 0; index < tabs.GetTabCount(); ++index)
        if (tabs.GetTabName(index).CompareNoCase(label) == 0) {
            tabs.SwitchTo(index);
            return TRUE;
        }
    return FALSE;
}

// ---- Free functions of the result frame --------------------------------------------------

CVlsChildFrame* ResultFrameOf(CWnd* view)
{
    // The search begins at the parent, so a frame passed as the view is not its own answer. It
    // climbs as many levels as needed because the tab window lies between a sheet view and the
    // frame.
    for (CWnd* parent = view ? view->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CVlsChildFrame*>(parent))
            return frame;
    return nullptr;
}

void SetViewTabName(CWnd* view, LPCTSTR label)
{
    CVlsChildFrame* frame = ResultFrameOf(view);
    int index = -1;
    // A view outside a result frame, or one that is on no tab, is left alone without a message.
    if (frame && frame->GetTabWnd().FindTab(view, index))
        frame->GetTabWnd().SetTabName(index, label);
}

namespace {

// Null when there is no frame, when the active tab holds no view or when the view has no document;
// the callers then do nothing.
CDocTemplate* TemplateOfActiveSheet(CVlsChildFrame* frame)
{
    auto* view = frame ? dynamic_cast<CView*>(frame->GetActiveViewWnd()) : nullptr;
    CDocument* document = view ? view->GetDocument() : nullptr;
    return document ? document->GetDocTemplate() : nullptr;
}

} // namespace

void SetResultDocumentTitles(CVlsChildFrame* frame, LPCTSTR title)
{
    CDocTemplate* docTemplate = TemplateOfActiveSheet(frame);
    if (!docTemplate)
        return;
    // GetNextDoc moves the position on before it answers, so the loop ends when the position
    // becomes null. The walk covers the template's documents, not just the active sheet.
    for (POSITION position = docTemplate->GetFirstDocPosition(); position;)
        if (CDocument* document = docTemplate->GetNextDoc(position))
            document->SetTitle(title);
    frame->SetTitle(title);
    frame->SetWindowText(title);
}

void RefreshResultSheets(CVlsChildFrame* frame)
{
    CDocTemplate* docTemplate = TemplateOfActiveSheet(frame);
    if (!docTemplate)
        return;
    // Going through the documents and taking only the first view of each is what loads a sheet
    // once even if it has several views.
    for (POSITION position = docTemplate->GetFirstDocPosition(); position;)
        if (auto* view = dynamic_cast<CVlsGridView*>(FirstViewOf(docTemplate->GetNextDoc(position)))) {
            // Read-only is lifted just for loading, because the grid refuses changes to its cells
            // while it is set. Afterwards the view is read-only whatever it was before.
            view->SetReadOnly(FALSE);
            view->LoadSheetValues();
            view->SetReadOnly(TRUE);
        }
}

// ---- CVlsDocTemplate ---------------------------------------------------------------------

CString CVlsDocTemplate::MakeTabName(LPCTSTR lpszPath)
{
    const std::string fileName = TabFileName(lpszPath ? lpszPath : "");
    // An empty answer means the file is not one of the standard sheets, and its file name serves
    // as the label.
    const std::string label = sheetfile::StandardSheetLabel(fileName);
    return CString(label.empty() ? fileName : label);
}

CDocument* CVlsDocTemplate::OpenVlsFile(LPCTSTR lpszPath, BOOL bMakeVisible)
{
    // With no sheet open, the framework's own path makes document, frame and view together. The
    // tab can be labelled only afterwards, when the view exists.
    if (GetDocumentCount() == 0) {
        CDocument* document = OpenDocumentFile(lpszPath, bMakeVisible);
        if (!document)
            return nullptr;
        SetViewTabName(FirstViewOf(document), MakeTabName(lpszPath).c_str());
        return document;
    }
    POSITION position = GetFirstDocPosition();
    CDocument* first = GetNextDoc(position);
    CVlsChildFrame* frame = ResultFrameOf(FirstViewOf(first));
    if (!frame)
        return first;
    // For a further sheet the framework's open path would make a second frame, so its steps are
    // done here by hand: document, view on a new tab, loading, path, initial update.
    CDocument* document = CreateNewDocument();
    if (!document) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    CWnd* view = CVlsChildFrame::CreateSheetView(frame, MakeTabName(lpszPath).c_str(), document);
    if (!view) {
        // RemoveDocument hands the ownership back, and the reset destroys the document. Without a
        // view, no closing window would ever do that.
        RemoveDocument(document).reset();
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    CWaitCursor wait;
    if (!document->OnOpenDocument(lpszPath)) {
        // Only this sheet's tab goes (and its document with its last view); the others stay.
        int index = -1;
        if (frame->GetTabWnd().FindTab(view, index))
            frame->GetTabWnd().DeleteTab(index);
        const CString text = CString("The result sheet ") + (lpszPath ? lpszPath : "") + " could not be opened.";
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    document->SetPathName(lpszPath);
    // The initial update waits until loading has succeeded, so the views meet a document that has
    // its data.
    InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}

void CVlsDocTemplate::CloseAllDocuments(BOOL)
{
    if (GetDocumentCount() == 0)
        return;
    POSITION position = GetFirstDocPosition();
    // Calling the document directly skips CanCloseFrame, the place where the archives are written.
    // Closing it destroys the shared frame and with it the other tabs, so the pointer must not be
    // used afterwards.
    if (CDocument* first = GetNextDoc(position))
        first->OnCloseDocument();
    // Sheets that had no view in the frame close on their own.
    CMultiDocTemplate::CloseAllDocuments(FALSE);
}

void CVlsDocTemplate::RelocateDocuments(LPCTSTR lpszPath)
{
    // Only the stored paths change; no file is moved here. With "new/PROJSUM.VLS" as the path, a
    // sheet at "old/EQUIP.VLS" becomes "new/EQUIP.VLS".
    const std::string folder = TabFolderOf(lpszPath ? lpszPath : "");
    for (POSITION position = GetFirstDocPosition(); position;)
        if (CDocument* document = GetNextDoc(position))
            document->SetPathName((folder + TabFileName(document->GetPathName().str())).c_str());
}

CFrameWnd* CVlsDocTemplate::GetResultFrame()
{
    // Null at any stage, with no document or a first document without a view, gives a null frame.
    POSITION position = GetFirstDocPosition();
    CDocument* first = position ? GetNextDoc(position) : nullptr;
    POSITION view = first ? first->GetFirstViewPosition() : nullptr;
    return view ? ResultFrameOf(first->GetNextView(view)) : nullptr;
}

BOOL CVlsDocTemplate::SwitchToTab(CFrameWnd* frame, LPCTSTR label)
{
    // A frame of another kind becomes null in the cast, and the call then answers FALSE.
    return CVlsChildFrame::SwitchToTab(dynamic_cast<CVlsChildFrame*>(frame), label);
}

void CVlsDocTemplate::SetSheetTitles(CFrameWnd* frame, LPCTSTR title)
{
    SetResultDocumentTitles(dynamic_cast<CVlsChildFrame*>(frame), title);
}

void CVlsDocTemplate::RefreshSheets(CFrameWnd* frame)
{
    RefreshResultSheets(dynamic_cast<CVlsChildFrame*>(frame));
}

// "Set St&yle" (32776) of the active document: a result sheet's or a stream grid's own command.
int SetStyleOfGridDocument(CDocument* document)
{
    // The command goes through the document's message map, so this function needs to know no
    // document class. A document without a handler ignores it, and the result is not looked at.
    if (document)
        document->OnCmdMsg(resources::ID_SET_STYLE, CN_COMMAND, nullptr, nullptr);
    return 0;
}

CVlsDocTemplate* CreateVlsDocTemplate(UINT nIDResource)
{
    // These three classes are what the framework creates for the first sheet. The caller receives
    // a plain pointer and has to pass it on or delete it.
    return new CVlsDocTemplate(nIDResource, RUNTIME_CLASS(CVlsGridDoc), RUNTIME_CLASS(CVlsChildFrame),
                               RUNTIME_CLASS(CVlsGridView));
}
