// Multiple-document frames. CMDIFrameWnd is a main frame whose client area holds child frames
// (CMDIChildWnd), shown either as overlapping windows or, in tabbed mode, one at a time with a
// tab each. The frame also carries the menu bar (switched to the active child's menu while it
// has one), the accelerators, and the control bars docked along its edges.
#pragma once

#include "platform/afxres.h"
#include "platform/framewnd.h"
#include "platform/geometry.h"
#include "platform/menu.h"

#include <memory>
#include <vector>

class CControlBar;
class CMDIChildWnd;

namespace platform {

// One accelerator: the key sequence as text ("Ctrl+N", "Alt+0", "Shift+Del", "F1") and the
// command it sends.
struct AcceleratorEntry
{
    const char* keys;
    UINT id;
};

// Registers (or replaces) the accelerator table nID; frames loaded for that id use it.
void RegisterAcceleratorResource(UINT nID, std::vector<AcceleratorEntry> entries);

// Runs the update handlers of a popup's commands against target and writes the answers into
// the items by position; items whose command has no handler are greyed when autoEnable is set.
void UpdatePopupCommandState(CMenu& popup, CCmdTarget& target, BOOL autoEnable);

} // namespace platform

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Creates the frame, then shows menu nIDResource (when registered) as its menu bar and
    // binds accelerator table nIDResource (when registered).
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // Child frames.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDICascade();
    void MDITile();
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    // The active child frame, or the frame itself when none is active.
    CFrameWnd* GetActiveFrame();
    // Tabbed mode shows one child at a time with a tab per child.
    void SetTabbedMode(BOOL bTabbed);
    BOOL IsTabbedMode() const;

    // The menu bar. The frame owns the menu loaded by LoadFrame (m_hMenuDefault); a menu given
    // to SetMenu stays its owner's. DrawMenuBar shows changes to the menu's top level.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    // Shows hMenuAlt, or the default menu when null.
    void OnUpdateFrameMenu(HMENU hMenuAlt);
    // The menu bar while child is active (null: the default menu): the child's template menu. A
    // frame whose children without a template belong to a document of its own says so here.
    virtual HMENU MenuOfChild(CMDIChildWnd* child) const;
    HMENU m_hMenuDefault = nullptr;

    // Docking. EnableDocking says on which sides bars may dock at all. DockControlBar docks a bar
    // on a side (AFX_IDW_DOCKBAR_*; 0 takes the first side the bar allows). DockControlBarEx
    // docks it into a column of that side, in a row of the column, with a share of the frame's
    // half width and a height in pixels.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingSides() const;
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBarEx(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth, int nHeight);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The side a bar is docked on (AFX_IDW_DOCKBAR_*), 0 when floating or unknown.
    UINT GetDockSide(const CControlBar* pBar) const;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // Every control bar of the frame updates its buttons from the frame's command state; runs
    // after each command and on a short timer while the frame lives.
    void UpdateControlBarsCmdUI();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The standard prompt handling: wParam is a string id (its text up to the line break goes
    // to the status bar's message pane; AFX_IDS_IDLEMESSAGE gives the idle text), or lParam a
    // text.
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // The standard update of a popup's commands before it opens.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    // The framework's own commands (ids in platform/afxres.h, handlers in
    // platform/src/mdi_commands.cpp): Exit closes the frame as its close box does; the bar
    // commands show or hide the control bar of that id and tick while it shows; the Window menu
    // opens another window on the active document and arranges the child frames.
    afx_msg void OnAppExit();
    afx_msg void OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg void OnWindowArrange(UINT nID);
    // New Window: another child frame of the active one's class with another view of its
    // active view's class on the same document; enabled only while there is such a view.
    afx_msg void OnWindowNew();
    afx_msg void OnUpdateWindowNew(CCmdUI* pCmdUI);

    struct Impl;
    Impl& FrameImpl() const { return *m_frameImpl; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();

private:
    std::unique_ptr<Impl> m_frameImpl;

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // A child frame of pParentWnd's client area. WS_MAXIMIZE shows it maximised; without
    // WS_VISIBLE it stays hidden until activated.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);

    CMDIFrameWnd* GetMDIFrame() const;
    // Shows the child in the given state (SW_SHOW for -1) and makes it the active child.
    void ActivateFrame(int nCmdShow = -1) override;
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // Shows or hides the child frame itself (its tab or window in the frame's client area).
    BOOL ShowWindow(int nCmdShow);
    BOOL IsMaximized() const;

    // The child window with id AFX_IDW_PANE_FIRST fills the child frame.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Once the child is gone its frame shows the menu of the child still active, or its own.
    BOOL DestroyWindow() override;

    // The menu the main frame shows while this child is active (null: the frame's own).
    HMENU m_hMenuShared = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
