// CFrameWnd: a top-level frame window. Commands reaching it are routed to the active view
// (which passes them to its document), then to the frame's own map, then to the application.
// Frames delete themselves when their window is destroyed: create them with new.
#pragma once

#include "platform/wnd.h"

#include <memory>

// Frame style: the active document's name is added to the window title.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What creating a frame needs to make its views: the class of the view and the document it
// shows. Passed to Create or LoadFrame and on to OnCreateClient.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                CCreateContext* pContext = nullptr);
    // Creates the frame for a resource id; its title is the text registered under that id
    // up to the first line break, else the application's title.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // The frame's own title: the text shown when no document adds its name.
    void SetTitle(LPCTSTR lpszTitle);
    CString GetTitle() const;
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    // Shows the frame (SW_SHOW for -1) and brings it to the front.
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Leaves the layout to the pass before the next paint, which serves all changes at once.
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    // The window that receives commands first. It is a view once documents and views exist;
    // until then any window can take the place.
    void SetActiveView(CWnd* pViewNew, BOOL bNotify = TRUE);
    CWnd* GetActiveViewWnd() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    UINT m_nIDHelp = 0;
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    // Makes the frame's client windows while the frame is created, from the context given to
    // Create; FALSE fails the creation. The base makes the context's view, when it names one.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Makes a view of the context's class showing its document, owned by the frame (which ends
    // it with itself); null when the class is no window or the window cannot be made.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = 0xE900);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Asks the application first when this is the main window, then the document of its view
    // (CDocument::CanCloseFrame), then destroys the frame.
    afx_msg void OnClose();
    afx_msg void OnDestroy();

    void PostNcDestroy() override;

    CString m_strTitle;

private:
    HWND m_hWndActiveView = nullptr;
    std::unique_ptr<CWnd> m_pOwnedView;

    DECLARE_MESSAGE_MAP()
};
