// The project workspace bar: a docking bar whose tab window shows tree views. The main frame
// has two: the explorer bar ("Project Explorer": project basis, process and project trees) and
// the basis bar ("Basis": the capital basis tree). The controller record makes the trees and
// puts them on the tabs; the bar only shows them.
#pragma once

#include "controller/mainwindow.h"
#include "platform/controlbar.h"
#include "platform/placement.h"
#include "platform/tabwnd.h"

class CProjBasisView;

class ProjectWorkspaceWnd : public SECControlBar, public ZovWorkspaceTabs
{
    DECLARE_DYNAMIC(ProjectWorkspaceWnd)
public:
    static constexpr UINT kTabWindowId = 59648;

    ProjectWorkspaceWnd();
    ~ProjectWorkspaceWnd() override;

    // Puts the window on a new tab with the caption and the 16 by 16 icon of the tab id, and
    // activates it; 0 when the window could not be put on a tab.
    int AddTab(CWnd* window, LPCTSTR caption, UINT tabId);
    // Removes the window's tab and activates the tab at position 0 when one is left; 0 when
    // the window is on no tab.
    int RemoveTab(CWnd* window);

    int AddProcessTab(CWnd* tree, LPCTSTR caption) override;
    int AddProjectTab(CWnd* tree, LPCTSTR caption) override;
    // Also has the tree build its images, read its definition and expand.
    int AddBasisTab(CProjBasisView* tree, LPCTSTR caption) override;
    int RemoveProcessTab() override;
    int RemoveProjectTab() override;
    int RemoveBasisTab() override;
    int ActivateViewTab(CWnd* tree) override;
    CWnd* GetProcessTree() const override { return m_processTree; }
    CWnd* GetProjectTree() const override { return m_projectTree; }
    CProjBasisView* GetBasisTree() const override { return m_basisTree; }
    SEC3DTabWnd* GetTabWindow() override { return &m_tabs; }

    // 1 when the active tab shows the basis tree.
    int IsBasisTabActive() const;
    // 1 when the bar may hide: always for the explorer; for the basis bar only when every
    // spreadsheet document closed.
    int CanHide();
    void SetBasisFocus(BYTE flag) override { m_basisFocus = flag; }
    BYTE GetBasisFocus() const { return m_basisFocus; }
    const CString& GetBasisCaption() const { return m_basisCaption; }
    CString GetBasisTabTitle() const override { return m_basisCaption; }
    const CString& GetProjectCaption() const { return m_projectCaption; }
    const CString& GetProcessCaption() const { return m_processCaption; }

    // The bar leaves its child windows' command state alone.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* position);
    afx_msg LRESULT OnQueryCanHide(WPARAM wParam, LPARAM lParam);
    void OnExtendContextMenu(CMenu* pMenu) override;

private:
    int AddTreeTab(CWnd*& slot, CString& captionSlot, CWnd* tree, LPCTSTR caption, UINT tabId);
    int RemoveTreeTab(CWnd*& slot);

    SEC3DTabWnd m_tabs;
    CString m_basisCaption;
    CString m_projectCaption;
    CString m_processCaption;
    CWnd* m_processTree = nullptr;
    CWnd* m_projectTree = nullptr;
    CProjBasisView* m_basisTree = nullptr;
    BYTE m_basisFocus = 0;

    DECLARE_MESSAGE_MAP()
};
