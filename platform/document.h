// CDocument and CView: the document/view pair of the application framework, kept minimal:
// a document knows its views, tells them of changes and keeps the modified flag; a view is a
// window that knows its document. Frames and document templates join them in a later stage.
#pragma once

#include "platform/cmdtarget.h"
#include "platform/cstring.h"
#include "platform/wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CDC;
class CDocTemplate;
class CDocument;
class CException;
class CFrameWnd;
class CPrintInfo;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called once the view's frame is complete (and for each new pane of a splitter).
    virtual void OnInitialUpdate() {}

    // Called by CDocument::UpdateAllViews for every view but the sender.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // The view's own map first, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Drawing. With print information, OnPrepareDC decides whether the job goes on: while the
    // page is within the range, and only page 1 while the last page is unknown.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnDraw(CDC* dc);
    // The client point that shows the point of the document: the view's prepared device
    // context maps it, so a scrolled view answers where it shows it now. A view that draws its
    // document at another scale converts to its logical units first.
    virtual CPoint DocumentToClient(POINT point);

    // Printing: every view prints alike. Each page is rendered at the printer's resolution
    // into an image; the print command writes the pages to the PDF file the print dialog
    // names, the preview command shows them in a preview window. OnPrint draws through
    // OnDraw unless a view prints otherwise.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // Shows the print dialog (through the dialog service) unless info->m_bDirect or
    // info->m_bPreview; FALSE when it was cancelled.
    BOOL DoPreparePrinting(CPrintInfo* info);
    // Prints the pages into the PDF file the dialog named; answers the number of pages printed
    // (0 when cancelled or nothing was printed).
    int OnFilePrint();
    // Prints without the dialog into the file the last confirmed print dialog of this run
    // named; before there is one, the dialog is shown as for OnFilePrint.
    int OnFilePrintDirect();
    // Renders the pages into a preview window (owned by the view, closed with it); answers
    // the number of pages shown.
    int OnFilePrintPreview();
    // Runs the print loop with the given settings, calling emit for each rendered page; the
    // file print and the preview are made of it. Answers the number of pages.
    int RunPrintLoop(CPrintInfo& info, const std::function<void(const CDC& page)>& emit);

    // A view the framework made by class (New Window) belongs to its window and is deleted with
    // it; other views stay owned by whoever made them.
    void DeleteWithWindow() { m_deleteWithWindow = true; }

protected:
    void PostNcDestroy() override;

    friend class CDocument;
    CDocument* m_pDocument = nullptr;

private:
    // The preview window lives on the platform's side; the view closes it when it goes.
    struct PrintPreview;
    struct PrintPreviewCloser
    {
        void operator()(PrintPreview* preview) const;
    };
    int PrintPages(CPrintInfo& info);

    bool m_deleteWithWindow = false;
    std::unique_ptr<PrintPreview, PrintPreviewCloser> m_preview;
};

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Views in the order they were added. A view belongs to one document at a time.
    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    virtual BOOL IsModified() { return m_bModified; }

    const CString& GetTitle() const { return m_strTitle; }
    // Titles the document and the frames that show its views.
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the file the document stands for and titles it with the file's name; with bAddToMRU
    // the application's recent-file hook (CWinApp::AddToRecentFileList) is offered the path.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);

    // A fresh, empty document: DeleteContents, then unmodified.
    virtual BOOL OnNewDocument();
    virtual void DeleteContents() {}

    // Files. Opening empties the document (DeleteContents) and reads it through Serialize
    // from an archive on the file. Saving writes the archive to a temporary file in the same
    // folder and renames it over the file, so a failed save leaves the old file whole. A
    // failure shows one message that names the file and the cause, empties the document after
    // a failed open, and answers FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Shows the message of a failed open or save.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, const CException& e, BOOL bSaving);

    // Asked before a frame showing the document closes; FALSE keeps the frame open.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // The template that owns the document (null for a document its creator owns).
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // Closes the document without asking: the frames of its views are destroyed, then its
    // template deletes it. A document no template owns keeps living with its owner.
    virtual void OnCloseDocument();
    // Called when a frame took the document's last view away: a template's document closes.
    void OnLastViewGone();

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    bool m_bClosing = false;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;
    CString m_strTitle;
    CString m_strPathName;
};
