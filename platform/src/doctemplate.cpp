// Document templates, the application's list of them and the OLE template server record.
#include "platform/doctemplate.h"

#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/src/menu_model.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include <algorithm>

#include <cstdint>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate()
{
    for (const auto& document : m_documents)
        document->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    std::unique_ptr<CObject> made(m_pDocClass->CreateObject());
    auto* document = dynamic_cast<CDocument*>(made.get());
    if (!document)
        return nullptr;
    made.release();
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    if (!m_pFrameClass)
        return nullptr;
    std::unique_ptr<CObject> made(m_pFrameClass->CreateObject());
    auto* frame = dynamic_cast<CFrameWnd*>(made.get());
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    CWinApp* app = AfxGetApp();
    auto* mainFrame = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    const CString title = pDoc ? pDoc->GetTitle() : CString();
    BOOL created = FALSE;
    // A failed creation leaves the frame with its creator; a made one deletes itself.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        created = child->Create(nullptr, title.c_str(), WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                mainFrame, &context);
    else
        created = frame->Create(nullptr, title.c_str(), WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, mainFrame,
                                nullptr, 0, &context);
    if (!created)
        return nullptr;
    made.release();
    return frame;
}

namespace {

bool IsViewWithinFrame(const CWnd* window, const CFrameWnd* frame)
{
    for (const CWnd* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (parent == frame)
            return true;
    return false;
}

// A frame whose views a splitter made has no active view yet: the document's first view inside
// it becomes the active one, so that the frame's commands reach that view and its document.
void ActivateFirstViewIn(CFrameWnd* frame, CDocument* document)
{
    if (frame->GetActiveViewWnd() || !document)
        return;
    for (POSITION position = document->GetFirstViewPosition(); position;)
        if (CView* view = document->GetNextView(position); view && IsViewWithinFrame(view, frame)) {
            frame->SetActiveView(view, FALSE);
            return;
        }
}

} // namespace

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (!pFrame)
        return;
    if (pDoc)
        for (POSITION position = pDoc->GetFirstViewPosition(); position;)
            if (CView* view = pDoc->GetNextView(position))
                view->OnInitialUpdate();
    if (bMakeVisible) {
        ActivateFirstViewIn(pFrame, pDoc);
        pFrame->ActivateFrame();
    }
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    const bool opened = lpszPathName && *lpszPathName ? document->OnOpenDocument(lpszPathName) != FALSE
                                                      : document->OnNewDocument() != FALSE;
    if (!opened) {
        RemoveDocument(document).reset();
        return nullptr;
    }
    if (lpszPathName && *lpszPathName)
        document->SetPathName(lpszPathName);
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    if (!frame) {
        RemoveDocument(document).reset();
        return nullptr;
    }
    InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    m_hMenuShared = platform::LoadMenuResource(nIDResource);
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

CFrameWnd* CMultiDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CFrameWnd* frame = CDocTemplate::CreateNewFrame(pDoc, pOther);
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->m_hMenuShared = m_hMenuShared;
    return frame;
}

// A position is the index of the next document plus one, so that null ends the walk.
POSITION CDocTemplate::GetFirstDocPosition() const
{
    return m_documents.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(rPos) - 1;
    if (!rPos || index >= m_documents.size()) {
        rPos = nullptr;
        return nullptr;
    }
    rPos = index + 1 < m_documents.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_documents[index].get();
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    if (!pDoc || pDoc->m_pDocTemplate == this)
        return;
    pDoc->m_pDocTemplate = this;
    m_documents.emplace_back(pDoc);
}

std::unique_ptr<CDocument> CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [pDoc](const auto& document) { return document.get() == pDoc; });
    if (found == m_documents.end())
        return nullptr;
    std::unique_ptr<CDocument> document = std::move(*found);
    m_documents.erase(found);
    document->m_pDocTemplate = nullptr;
    return document;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Each close removes its document; the last is closed first so the walk stays valid.
    while (!m_documents.empty())
        m_documents.back()->OnCloseDocument();
}

BOOL CDocTemplate::MatchesFileExtension(LPCTSTR lpszPathName) const
{
    CString extension;
    if (!lpszPathName || !GetDocString(extension, filterExt))
        return FALSE;
    return CString(platform::ExtensionOf(lpszPathName).c_str()).CompareNoCase(extension.c_str()) == 0;
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    const std::string& text = m_strDocStrings.str();
    std::size_t start = 0;
    for (int field = 0; field < static_cast<int>(index); ++field) {
        const std::size_t lineBreak = text.find('\n', start);
        if (lineBreak == std::string::npos)
            return FALSE;
        start = lineBreak + 1;
    }
    const std::size_t end = text.find('\n', start);
    rString = CString(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    return !rString.IsEmpty();
}

void CDocTemplate::SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer, CRuntimeClass* pOleFrameClass,
                                 CRuntimeClass* pOleViewClass)
{
    m_nIDServerResource = nIDOleEmbedding;
    m_nIDServerInPlaceResource = nIDOleInPlaceServer;
    m_pOleFrameClass = pOleFrameClass;
    m_pOleViewClass = pOleViewClass;
}

CDocManager::CDocManager() = default;
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

// A position is the index of the next template plus one, so that null ends the walk.
POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    if (!pos || index >= m_templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_templates[index].get();
}

void COleTemplateServer::ConnectTemplate(const char* clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance)
{
    m_strClsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
    if (pDocTemplate)
        pDocTemplate->m_pAttachedFactory = this;
}
