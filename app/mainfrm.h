// The main frame window: the program's one top-level window. It creates and owns the
// controller record for as long as it lives. Its bars, start page, command table and
// inter-process messages are built in later stages; what the start-up calls is here.
#pragma once

#include "platform/framewnd.h"

#include <memory>

class ZovShell;

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The controller record, null before the window exists and after it closed.
    ZovShell* GetShell() const { return m_shell.get(); }

    void SetTitleText(const char* text);
    void InitWorkspaceManager();
    void ShowWithSavedState(int visible, int showCommand);
    void DockControlBars();
    void ShowStartPage();
    CWnd* GetPropertiesWnd() const { return nullptr; }
    // Opens the project of switch F or P (not for the product "Zov") and then the view of
    // switch V; answers the result of the last of them, 0 without application or controller.
    int OpenCommandLineProject();

    BOOL DestroyWindow() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg LRESULT OnTimedBackupTick(WPARAM wParam, LPARAM lParam);

private:
    void DeleteShell();

    std::unique_ptr<ZovShell> m_shell;

    DECLARE_MESSAGE_MAP()
};
