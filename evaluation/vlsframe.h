// The result window: all result sheets of the open project in one child frame, one tab per
// sheet along the bottom, each labelled with a readable sheet name. The first sheet opened makes
// the frame; every further sheet becomes a new tab of it.
#pragma once

#include "controller/resultsheets.h"
#include "platform/doctemplate.h"
#include "platform/gridtabwnd.h"
#include "platform/mdi.h"

class CDocument;
class CVlsGridView;

// The tab window of the result frame. It can also be made by its class name "CVlsTabWnd" once
// registered; a window made that way is deleted with its window.
class CVlsTabWnd : public CGXTabWnd
{
    DECLARE_DYNCREATE(CVlsTabWnd)
public:
    static constexpr const char* kClassName = "CVlsTabWnd";
    // Registers the class name (once; later calls change nothing) and answers it.
    static const char* RegisterClass();
    static void UnregisterClass();

protected:
    void PostNcDestroy() override;
    // Message 0x786 of the toolkit's tab window is answered with 0 and otherwise ignored.
    afx_msg LRESULT OnSwallowedMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

class CVlsChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CVlsChildFrame)
public:
    CVlsTabWnd& GetTabWnd() { return m_tabWnd; }

    // A new sheet view of the document on a new tab of the frame.
    static CWnd* CreateSheetView(CVlsChildFrame* frame, LPCTSTR label, CDocument* document);
    // Activates the first tab whose label equals the label, ignoring case; FALSE when none does.
    static BOOL SwitchToTab(CVlsChildFrame* frame, LPCTSTR label);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Every sheet of the frame writes its archive before the frame goes.
    afx_msg void OnClose();

private:
    CVlsTabWnd m_tabWnd;

    DECLARE_MESSAGE_MAP()
};

class CVlsDocTemplate : public CMultiDocTemplate, public ResultSheetTemplate
{
    DECLARE_DYNAMIC(CVlsDocTemplate)
public:
    using CMultiDocTemplate::CMultiDocTemplate;

    // The first sheet opens in a new frame; a further sheet becomes a new tab of the result
    // frame. A further sheet that cannot be opened loses only its own tab (with a message that
    // names it). Answers the sheet's document or null.
    CDocument* OpenVlsFile(LPCTSTR lpszPath, BOOL bMakeVisible) override;
    // Closes the result frame and every sheet without writing archives.
    void CloseAllDocuments(BOOL bEndSession) override;
    // Each sheet now stands for the file of the same name in the folder of the path.
    void RelocateDocuments(LPCTSTR lpszPath) override;
    // The result frame: the frame of the first sheet's first view.
    CFrameWnd* GetResultFrame() override;
    BOOL SwitchToTab(CFrameWnd* frame, LPCTSTR label) override;
    void SetSheetTitles(CFrameWnd* frame, LPCTSTR title) override;
    void RefreshSheets(CFrameWnd* frame) override;
    // "Project Summary", "Executive Summary", "Cashflow", "Equipment", "Equipment" and the digit
    // of a numbered equipment sheet; any other sheet its file name with extension.
    static CString MakeTabName(LPCTSTR lpszPath);
};

// The result frame holding the view; null when there is none.
CVlsChildFrame* ResultFrameOf(CWnd* view);
// Labels the tab of the view in its frame's tab window.
void SetViewTabName(CWnd* view, LPCTSTR label);
// Titles every sheet document of the frame's template.
void SetResultDocumentTitles(CVlsChildFrame* frame, LPCTSTR title);
// Reads the values of every open sheet again (once each), as after a change of the regional
// settings.
void RefreshResultSheets(CVlsChildFrame* frame);

// "Set St&yle" of the main frame's active document: the document's own command (a result sheet's
// or a stream grid's); nothing for another document or none. Answers 0.
int SetStyleOfGridDocument(CDocument* document);

// The result grids' document template for the resource id.
CVlsDocTemplate* CreateVlsDocTemplate(UINT nIDResource);
