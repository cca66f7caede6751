// Workbook frames: a multiple-document frame whose child frames ("sheets") show as tabs while
// workbook mode is on and as overlapping windows while it is off; and the workspace manager,
// which keeps a frame's placement and its bar layout under a per-user registry key, in named
// workspaces.
#pragma once

#include "platform/mdi.h"

#include <memory>

class SECWorkspaceManagerEx;

class SECMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(SECMDIFrameWnd)
public:
    SECMDIFrameWnd();
    ~SECMDIFrameWnd() override;

    // Makes the frame's workspace manager, an object of pWorkspaceMgrClass (which must derive
    // from SECWorkspaceManagerEx), keeping its workspaces under HKEY_CURRENT_USER\lpszRegKey.
    BOOL InitWorkspaceMgrEx(LPCTSTR lpszRegKey, CRuntimeClass* pWorkspaceMgrClass = nullptr);
    SECWorkspaceManagerEx* GetWorkspaceMgrEx() const { return m_pWorkspaceMgr.get(); }

private:
    std::unique_ptr<SECWorkspaceManagerEx> m_pWorkspaceMgr;
};

class SECWorkbookWnd : public SECMDIFrameWnd
{
    DECLARE_DYNCREATE(SECWorkbookWnd)
public:
    SECWorkbookWnd();
    ~SECWorkbookWnd() override;

    void SetWorkbookMode(BOOL bWorkbookMode = TRUE);
    BOOL GetWorkbookMode() const;
    // Makes the child frame a sheet of the workbook and activates it; FALSE for a window that
    // is no child frame of this workbook.
    BOOL AddSheet(CWnd* pWnd);

    afx_msg void OnWindowWorkbookMode();
    afx_msg void OnUpdateWindowWorkbookMode(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

class SECMDIChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(SECMDIChildWnd)
};

class SECWorksheetWnd : public SECMDIChildWnd
{
    DECLARE_DYNCREATE(SECWorksheetWnd)
};

// Keeps workspaces: each is the frame's placement and the layout of its bars, saved under
// <key>\Workspaces\<name>; <key> "LastWorkspace" names the one saved last, which the restore
// calls use.
class SECWorkspaceManagerEx : public CObject
{
    DECLARE_DYNCREATE(SECWorkspaceManagerEx)
public:
    SECWorkspaceManagerEx();
    ~SECWorkspaceManagerEx() override;

    void Initialize(CMDIFrameWnd* pFrame, LPCTSTR lpszRegKey);
    const CString& GetRegistryKey() const { return m_strKey; }

    // Options the caller may set; kept and answered, they change nothing here.
    void SetOption(DWORD dwOption, BOOL bOn);
    BOOL GetOption(DWORD dwOption) const;

    BOOL SaveWorkspace(LPCTSTR lpszName);
    // Moves the frame to the saved placement and shows it (maximised when it was), or hides it
    // when bVisible is 0 (then nCmdShow applies). FALSE when nothing usable was saved.
    BOOL RestoreFrameState(BOOL bVisible, int nCmdShow);
    // Puts the bars back where they were saved; FALSE when nothing usable was saved.
    BOOL RestoreBarLayout();
    // The workspace the restore calls use; empty when none was saved.
    CString GetLastWorkspace() const;

private:
    CString WorkspaceKey(const CString& name) const;

    CMDIFrameWnd* m_pFrame = nullptr;
    CString m_strKey;
    DWORD m_dwOptions = 0;
};
