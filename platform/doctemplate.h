// Document templates: the record that ties a resource id to the run-time classes of a document,
// its frame and its view, with the document string that names and describes the document type.
// The application owns the templates it is given (CWinApp::AddDocTemplate) and lists them in the
// order they were added.
#pragma once

#include "platform/cmdtarget.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <memory>
#include <vector>

class CDocument;
class CFrameWnd;
struct HMENU__;
using HMENU = HMENU__*;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of a document string, in the order they stand in it, separated by '\n'.
    enum DocStringIndex
    {
        windowTitle,     // the main window's title (single-document programs only)
        docName,         // the base name of new documents
        fileNewName,     // the name shown when asking which kind of document to create
        filterName,      // the file dialog's filter text, "Block Diagram (*.blk)"
        filterExt,       // the extension, ".blk"
        regFileTypeId,   // the file type's identifier, "Block.Document"
        regFileTypeName  // the file type's readable name, "Block Document"
    };

    // The document string is the text registered under nIDResource (empty when none is).
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    UINT GetResourceID() const { return m_nIDResource; }
    CRuntimeClass* GetDocClass() const { return m_pDocClass; }
    CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
    CRuntimeClass* GetViewClass() const { return m_pViewClass; }
    const CString& GetDocStringText() const { return m_strDocStrings; }

    // One field of the document string; FALSE (and an empty text) when the string has no such
    // field or the field is empty.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // ---- The template's documents. Each is shown in a frame of the frame class (a child frame
    // of the main window when that is a multiple-document frame) holding one view of the view
    // class. The template owns the documents it made and lists them in the order they came. ----
    // Makes a document for the file (OnOpenDocument reads it) in a new frame; null when the
    // document cannot be made or read, or its frame cannot be made (nothing stays open then).
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
    // A new document of the template's class, owned by the template; null when it is none.
    virtual CDocument* CreateNewDocument();
    // A frame with the view of the document; null when it cannot be made.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    // Runs the views' OnInitialUpdate and shows the frame when asked.
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& rPos) const;
    int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }
    // Takes a document into the template's care / hands it back to the caller.
    void AddDocument(CDocument* pDoc);
    std::unique_ptr<CDocument> RemoveDocument(CDocument* pDoc);
    // Closes every document of the template without asking.
    virtual void CloseAllDocuments(BOOL bEndSession);
    // Whether the file's extension is the template's (filterExt), compared without case.
    BOOL MatchesFileExtension(LPCTSTR lpszPathName) const;

    // Resources for embedding and in-place use by OLE containers: kept for the templates that
    // name them; nothing here uses them yet.
    void SetContainerInfo(UINT nIDOleInPlaceContainer) { m_nIDContainerResource = nIDOleInPlaceContainer; }
    void SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer = 0,
                       CRuntimeClass* pOleFrameClass = nullptr, CRuntimeClass* pOleViewClass = nullptr);
    UINT GetContainerResourceID() const { return m_nIDContainerResource; }
    UINT GetServerEmbeddingResourceID() const { return m_nIDServerResource; }
    UINT GetServerInPlaceResourceID() const { return m_nIDServerInPlaceResource; }
    CRuntimeClass* GetOleFrameClass() const { return m_pOleFrameClass; }

    // The object that serves this template's documents to other programs (set by
    // COleTemplateServer::ConnectTemplate).
    void* m_pAttachedFactory = nullptr;

private:
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    UINT m_nIDContainerResource = 0;
    UINT m_nIDServerResource = 0;
    UINT m_nIDServerInPlaceResource = 0;
    CRuntimeClass* m_pOleFrameClass = nullptr;
    CRuntimeClass* m_pOleViewClass = nullptr;
    std::vector<std::unique_ptr<CDocument>> m_documents;
};

// A template whose documents may be open several at a time, each in its own child frame. The
// menu registered under the template's resource id (when one is) is the menu bar the main frame
// shows while one of the template's frames is active; the template owns it.
class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;

    // The template's menu bar; null when no menu is registered under its resource id.
    HMENU m_hMenuShared = nullptr;
};

// The templates of the application, owned, in the order they were added.
class CDocManager
{
public:
    CDocManager();
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes ownership; a null template is ignored.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

// The server side of OLE documents: on this system no other program embeds our documents, so
// the server only records which template it serves under which class id.
class COleTemplateServer
{
public:
    // Makes pDocTemplate the server's template (the last connection wins) and the server the
    // template's attached factory.
    void ConnectTemplate(const char* clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    CDocTemplate* GetTemplate() const { return m_pDocTemplate; }
    const CString& GetClassId() const { return m_strClsid; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }

private:
    CDocTemplate* m_pDocTemplate = nullptr;
    CString m_strClsid;
    BOOL m_bMultiInstance = FALSE;
};
