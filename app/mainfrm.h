// The main frame window: the program's one top-level window. It creates and owns the
// controller record for as long as it lives. Its bars, start page, command table and
// inter-process messages are built in later stages; what the start-up calls is here.
#pragma once

#include "app/framemessages.h"
#include "app/workspacebar.h"
#include "app/zovtoolbar.h"
#include "controller/mainwindow.h"
#include "imports/grid_spec/gridspec_frame.h"
#include "palettes/paletteswnd.h"
#include "platform/statusbar.h"
#include "resources/resource_ids.h"

#include <array>
#include <memory>
#include <vector>

class CCmdLine;
class CJZStartPageWnd;
namespace platform {
class LocalEndpoint;
struct LocalRequest;
} // namespace platform
class ZovShell;

class CMainFrame : public CvlGXGridSpecWorkbook, public ZovMainWindow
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
    // ---- Start page hooks (defined in app/mainfrm_startpage.cpp) ----
    // Called by the start page when it closes: releases its hosted control and forgets it.
    void OnStartPageClosed();
    // The Help menu's Start Page command, usable while no start page exists.
    static constexpr UINT kStartPageCommand = resources::ID_HELP_START_PAGE;
    // ---- end of start page hooks ----
    // ---- Bars, window states, recent projects and closing (app/mainfrm_*.cpp) ----
    static constexpr UINT kStatusBarId = ID_VIEW_STATUS_BAR;
    static constexpr UINT kToolBarId = ID_VIEW_TOOLBAR;
    static constexpr UINT kExplorerBarId = 102;
    static constexpr UINT kPalettesBarId = 105;
    static constexpr UINT kBasisBarId = 119;
    // The first of the six recent-project commands.
    static constexpr UINT kFirstRecentFileCommand = ID_FILE_MRU_FILE1;

    CWnd* GetPropertiesWnd() { return &m_wndProperties; }
    ProjectWorkspaceWnd& GetExplorerBar() { return m_wndExplorer; }
    ProjectWorkspaceWnd& GetBasisBar() { return m_wndBasis; }
    PalettesWindow& GetPalettesBar() { return m_wndPalettes; }
    CZOVToolBar& GetToolBar() { return m_wndToolBar; }
    SECStatusBar& GetStatusBar() { return m_wndStatusBar; }
    // The explorer bar's tab window and the palettes bar's tab container.
    CWnd* GetWorkspaceViewParent() { return m_wndExplorer.GetTabWindow(); }
    CWnd* GetPaletteTabParent() { return m_wndPalettes.GetTabParent(); }
    // The start page, null while none exists.
    CJZStartPageWnd* GetStartPageWnd() const;

    void ShowToolBar(BOOL show);
    int ShowPaletteBar(BOOL show) override;
    int ShowPropertiesBar(BOOL show);
    void SaveWorkspaceState();
    // Writes the frame's placement and the bars' widths and tabs; the explorer bar's only
    // without skipProject.
    void SaveWindowStates(BOOL skipProject) override;

    // Opens recent-project entry number 0-5.
    void OpenRecentProject(int entry) override;
    // Splits a recent-project text "<project> - <scenario>" (an abbreviated text containing
    // "..." keeps only its part after the last separator); FALSE when it names no scenario.
    static BOOL SplitRecentProjectText(CString text, CString& project, CString& scenario);
    int OpenProjectFromRecent(const char* projectPath);
    // Before a project is opened or made from elsewhere: leaves template mode, remembering that
    // it was on.
    static void LeaveTemplateMode();
    // The Close command: 1 when the project was closed, 0 when the user or a reporter kept it.
    int ConfirmAndCloseProject();
    int CloseProject() override { return ConfirmAndCloseProject(); }
    // Notifications of other windows; nothing to do, 1.
    int OnProjectOpened() { return 1; }
    int NotifyReportOpened() { return 1; }
    int NotifyDiagramOpened() override { return 1; }

    // ZovMainWindow: what the controller record reaches.
    ZovWorkspaceTabs* GetExplorerTabs() override { return &m_wndExplorer; }
    ZovWorkspaceTabs* GetBasisTabs() override { return &m_wndBasis; }
    PalettesWindow* GetPalettesWindow() override { return &m_wndPalettes; }
    void SetProjectsPalette(CImportPalette* palette) override { m_projectsPalette = palette; }
    CImportPalette* GetProjectsPalette() const override { return m_projectsPalette; }
    void SetTemplatesPalette(CImportPalette* palette) override { m_templatesPalette = palette; }
    CImportPalette* GetTemplatesPalette() const override { return m_templatesPalette; }
    int GetSaveWindowStates() const override;
    int GetListMode() const override { return m_wndToolBar.GetListMode(); }
    int ShowWorkspaceBar(BOOL show) override;
    int ShowBasisBar(BOOL show) override;
    void SetMainTitle(LPCTSTR title) override;
    CWnd* GetWindow() override { return this; }
    void RegisterRecentProject(const char* archiveFolder) override;
    void CloseStartPage() override;
    void ReturnToStartPage() override;
    // ---- end of bars, window states, recent projects and closing ----
    // Opens the project of switch F or P (not for the product "Zov") and then the view of
    // switch V; answers the result of the last of them, 0 without application or controller.
    int OpenCommandLineProject();

    BOOL DestroyWindow() override;

    // ---- The command table's operations (app/commandtable.cpp, app/mainfrm_commands.cpp,
    // app/mainfrm_help.cpp, app/estimateplan.cpp) ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The File menu's project commands by id (1006, 1077, 1007, 1076, 1008, 1012, 1013, 1075).
    void RunFileCommand(UINT id);
    void ShowImportProcedure();
    // Docks the palettes bar and the properties window on the right, then shows or hides the
    // palettes bar (which 0) or the properties window (1).
    void ToggleDockedRightBar(int which);
    void ShowHelp(DWORD data, UINT command);
    void ShowWhatsNew();
    // Writes the documentation request file and starts the documentation viewer on it.
    void RequestDocumentation();
    void RunStartPageCommand() { OnHelpStartPage(); }
    void ShowTrainingUnavailable();
    void OpenEstimatePlan();
    void RunPlotPlanProgram();
    void OnPreferences();
    // The P&ID commands (app/mainfrm_pid.cpp): the import, then the mapping in its mode (1 map
    // P&ID items, 2 interconnect lines, 3 map streams to lines), and their update conditions.
    void OnImportPidDrawing();
    void RunPidMapping(int mode = 1);
    void OnMapPidToDvxe();
    void OnInterconnectPipingLines();
    void OnMapStreamToLines();
    BOOL ProjectHoldsPidImport();
    BOOL ProjectHasStreams();
    // The status text a command leaves stays after it instead of "Ready" (a failure's).
    void KeepStatusAfterCommand();
    // ---- end of the command table's operations ----

    // ---- Messages of timers, spreadsheet documents and other programs (app/mainfrm_messages.cpp) ----
    UINT GetRegisteredMessageId(frame_messages::Registered which) const;
    // What the hidden window does with another program's request (1230, 1232, 1235).
    LRESULT HelperWndProc(UINT message, WPARAM wParam, LPARAM lParam);
    // ---- end of messages ----

protected:
    // After every command the status bar says "Ready".
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // A window of the open project made without a document template (a spreadsheet, a
    // specification grid) keeps the project's menu bar.
    HMENU MenuOfChild(CMDIChildWnd* child) const override;
    afx_msg void OnRecentFile(UINT nID);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    // ---- Messages (app/mainfrm_messages.cpp) ----
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT OnTimedBackupTick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTimedBackup(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg LRESULT OnOpenRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnViewRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditComponentRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSpreadsheetRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoOpRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDocumentCleared(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    // Help > Start Page: makes the start page again when it was closed and shows it.
    afx_msg void OnHelpStartPage();
    afx_msg void OnUpdateHelpStartPage(CCmdUI* pCmdUI);
    // ---- The File menu's project commands and the timed recovery (app/mainfrm_project.cpp) ----
    afx_msg void OnFileNew();
    afx_msg void OnFileNewTemplate();
    afx_msg void OnFileOpen();
    afx_msg void OnFileOpenTemplate();
    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    afx_msg void OnFileSaveAsTemplate();
    afx_msg void OnUpdateCanStart(CCmdUI* pCmdUI);
    afx_msg void OnUpdateProjectOpen(CCmdUI* pCmdUI);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

private:
    void DeleteShell();

    // ---- Messages (app/mainfrm_messages.cpp) ----
    void RegisterFrameMessages();
    void OpenRequestEndpoints();
    void CloseRequestEndpoints();
    static void DeliverFrameRequest(HWND frame, const platform::LocalRequest& request);
    // The command line a posted open request stands for, taken over; null for any other value.
    std::unique_ptr<CCmdLine> TakePendingCommandLine(LPARAM key);
    std::array<UINT, frame_messages::kRegisteredCount> m_registeredIds{};
    std::vector<std::unique_ptr<CCmdLine>> m_pendingCommandLines;
    std::unique_ptr<platform::LocalEndpoint> m_frameEndpoint;
    std::unique_ptr<platform::LocalEndpoint> m_helperEndpoint;

    // ---- Bars and the windows the frame keeps (app/mainfrm_bars.cpp) ----
    BOOL CreateBars();
    BOOL CreateDockingBar(SECControlBar& bar, LPCTSTR title, UINT id);
    void CreateStartPage();
    // Whether the user's settings show the start page when no project hides it.
    static bool StartPageWanted();
    void DockDefaultLayout();

    SECStatusBar m_wndStatusBar;
    CZOVToolBar m_wndToolBar;
    std::unique_ptr<ZovShell> m_shell;
    ProjectWorkspaceWnd m_wndExplorer;
    PalettesWindow m_wndPalettes;
    CImportPalette* m_projectsPalette = nullptr;
    CImportPalette* m_templatesPalette = nullptr;
    // Kept by handle: the page deletes itself when it closes, and a stale handle finds nothing.
    HWND m_startPageWindow = nullptr;
    CvlGXGridSpecPropWnd m_wndProperties;
    ProjectWorkspaceWnd m_wndBasis;
    bool m_keepStatusAfterCommand = false;
    // ---- end of bars ----

    DECLARE_MESSAGE_MAP()
};
