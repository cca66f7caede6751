// The application object: start-up, shut-down, product switches, the timed-backup timer and help.
#pragma once

#include "platform/cstring.h"
#include "platform/doctemplate.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"

#include <array>

class CMainFrame;
class ZovShell;

// Timer and messages of the timed backup.
constexpr UINT_PTR kTimedBackupTimer = 20000;
constexpr UINT WM_TIMED_BACKUP_TICK = 20001;
// The longest timed-backup interval, in minutes.
constexpr DWORD kLongestBackupInterval = 1440;
// The main window's class, registered at start-up and stored as the setting "Class".
inline constexpr const char* kMainWindowClass = "Tarvo - Velmar 40.0";
// The name of the program's desktop entry ("velmar.desktop"), which the run script installs.
inline constexpr const char* kDesktopEntryName = "velmar";
// The exit status of a start-up that failed.
constexpr int kStartupFailedExitCode = 1;
constexpr int kDocumentTemplateCount = 14;
// The size of an install folder's buffer, and the free space (MB) start-up needs in the
// projects folder.
constexpr int kInstallFolderSize = 260;
constexpr int kProjectsFolderMegabytes = 50;

class CZovtestApp : public CWinApp
{
public:
    CZovtestApp();
    ~CZovtestApp() override;

    BOOL InitApplication() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // (Re)arms or stops timer 20000 on the main window from "Settings\Backup".
    void ArmTimedBackup();
    void WinHelp(DWORD data, UINT command) override;

    // Product switches.
    int ParseProductSwitches(const char* commandLine);
    int ParseSwitchValue(const char* text, int& position, char& letter, CString& value) const;
    UINT GetProductIconId() const;

    // Registration switches and the automation start.
    void ShowUsage();
    void RegisterServer(BOOL quiet);
    void UnregisterServer(BOOL quiet);
    int StartAutomation();
    // Claims the automation bus name; without a session bus the program runs without automation.
    // endWithBus: the bus started the program, which then ends when the bus goes.
    int ClaimAutomationBus(bool endWithBus = false);
    // The hidden start-up for an automation client: templates and the main frame, left hidden.
    // 1, or 0 with the error recorded for the client.
    int InitAutomationSession(const char* productCode);

    // Splash screen and recent-project list.
    void ShowSplash();
    void AddToRecentFileList(LPCTSTR lpszPathName) override;
    // The display text of recent entry 0 to 5, shortened to 30 characters; empty when none.
    CString GetRecentFileText(int entry) const;

    // The address of a help topic in the help file: a file URL with the topic as its fragment.
    static CString HelpAddress(const CString& helpFile, DWORD topic);

    // What the product switches and the start-up hold.
    const CString& GetLabel() const { return m_label; }
    const CString& GetProductCode() const { return m_productCode; }
    const CString& GetProject() const { return m_project; }
    const CString& GetView() const { return m_view; }
    const CString& GetFileToDelete() const { return m_fileToDelete; }
    const CString& GetScenario() const { return m_scenario; }
    const CString& GetSimulatorFile() const { return m_simulatorFile; }
    const CString& GetLocation() const { return m_location; }
    const CString& GetSimulatorOption() const { return m_simulatorOption; }
    int GetClearRecent() const { return m_clearRecent; }
    DWORD GetBackupInterval() const { return m_backupInterval; }
    CDocTemplate* GetTemplate(int index) const;
    const COleTemplateServer& GetTemplateServer() const { return m_server; }
    const CString& GetHelpFilePath() const { return m_helpFilePath; }
    CMainFrame* GetMainFrame() const;
    ZovShell* GetShell() const;

protected:
    // How many instances of the program file run; the first one empties the clipboard folder.
    virtual int CountRunningInstances() const;

private:
    // The start-up proper; InitInstance notes whether it failed, for the exit status.
    BOOL StartUp();
    BOOL Fail(const char* message, const char* caption = nullptr, UINT type = MB_OK);
    BOOL HandleRegistrationSwitches();
    void EmptyClipboardFolder();
    BOOL OpenUserRegistry();
    void CreateRecentFileList(bool applyClearRecent);
    void AddDocumentTemplates(bool interactive);
    BOOL CreateMainFrame();
    void TellGridSpecLibrary();
    // The help file; the interactive start also switches the framework to HTML help.
    void PrepareHelp(bool switchToHtmlHelp);
    void TellEditionCodes();
    void SetStartTitle();
    BOOL OpenRecoveredProject(const CString& project, const CString& scenario);
    void OpenCommandLineStartupProject();
    CString HelpFileDefault() const;
    void DeleteFileToDelete();

    COleTemplateServer m_server;
    std::array<CDocTemplate*, kDocumentTemplateCount> m_templates{};
    int m_clearRecent = 0;
    DWORD m_backupInterval = 0;
    // The application label; the switch parser sets it again.
    CString m_label{"Plexo"};
    CString m_productCode;
    CString m_project;
    CString m_view;
    CString m_fileToDelete;
    CString m_scenario;
    CString m_simulatorFile;
    CString m_location;
    CString m_simulatorOption;
    UINT_PTR m_splashTimer = 0;
    CString m_helpFilePath;
    bool m_htmlHelp = false;
    bool m_startupFailed = false;

    DECLARE_MESSAGE_MAP()
};
