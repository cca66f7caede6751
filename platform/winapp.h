// The application object and the program's entry. Exactly one CWinApp-derived object is the
// current application (the most recently constructed one); AfxWinMain runs it:
// InitInstance, then the event loop (Run), then ExitInstance.
//
// Test hook: when the environment variable VELMAR_AUTOCLOSE_MS holds a number of milliseconds
// (1..86400000), Run posts WM_CLOSE to the main window after that time, so a test can start
// the program headless (QT_QPA_PLATFORM=offscreen) and have it close itself the normal way; a
// message box it shows there prints its text to standard error and takes its default answer.
// VELMAR_TEST_SCRIPT makes a scripted user drive the program (platform/testscript.h).
#pragma once

#include "platform/afxres.h"
#include "platform/cmdtarget.h"
#include "platform/cstring.h"
#include "platform/wnd.h"

#include <memory>
#include <vector>

class CCommandLineInfo;
class CPrintDialog;
struct PRINTDLG;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

// The string id of the application's title.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override = default;

    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    // Answers the program's exit code: by default the code given to PostQuitMessage.
    virtual int ExitInstance();
    // Runs the event loop until PostQuitMessage (which destroying the main window sends),
    // then answers ExitInstance(). Without a main window the loop ends at once.
    virtual int Run();
    // Sees every posted message and timer tick before it is dispatched; TRUE consumes it.
    // The default offers it to the target window and then to its parents.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
};

// The help command of WinHelp that shows a topic by number.
constexpr UINT HELP_CONTEXT = 0x0001;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The title used for message-box captions: the name given to the constructor, else the
    // string registered under AFX_IDS_APP_TITLE, else the program file's base name.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    // The arguments after the program name, joined by blanks (quoted when they hold blanks).
    LPCTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // The arguments after the program name, as given.
    const std::vector<CString>& GetArguments() const { return m_arguments; }

    // Sets the arguments (argv[0] is the program) and derives the names above.
    void SetCommandLine(int argc, char** argv);

    virtual BOOL InitApplication();
    // Shows a message box for AfxMessageBox with the main window as owner.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Asked before the main window closes; FALSE keeps it open. Documents hook in here.
    virtual BOOL SaveAllModified();
    // Shows the program's help for a topic (dialogs send their help topics here); the base has
    // no help file and shows nothing.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // The printer's settings (platform/printinfo.h); FALSE when the program has no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    // Runs the print dialog (set-up or full) through the dialog service; a confirmed dialog
    // makes its choice the program's printer. Answers IDOK or IDCANCEL.
    INT_PTR DoPrintDialog(CPrintDialog* pPD);

    // Writes the recent-file list, then answers the base's exit code.
    int ExitInstance() override;

    // Document templates, owned by the application, listed in the order they were added
    // (platform/doctemplate.h).
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Opens a file with the first template whose extension it has; a document of that path that
    // the template already shows is brought to the front instead. Null when no template takes it
    // or the template fails to open it.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);

    // The profile: per-user texts under HKEY_CURRENT_USER "Software\<registry key>\<profile
    // name>\<section>". SetRegistryKey sets the key and makes the application's title the
    // profile name. Writing a null value removes the entry.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;

    // The command line read by the framework (platform/cmdline.h), and the shell command it
    // asks for: FileNothing, FileNew and FileDDE answer TRUE; the others are left to the program
    // and answer FALSE.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // The recent-file list (platform/recentfilelist.h), owned by the application; null until
    // made. LoadStdProfileSettings makes one of nMaxMRU entries and reads it.
    void SetRecentFileList(std::unique_ptr<CRecentFileList> list);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    CRecentFileList* m_pRecentFileList = nullptr;
    // The command of the menu item that the recent-file list takes the place of; its entries
    // are this command and the ones after it.
    static constexpr UINT kFirstRecentFileCommand = ID_FILE_MRU_FILE1;
    // Shows the recent-file list in the menu in place of that item.
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    void UpdateAppName();
    CString ProfileKey(LPCTSTR lpszSection) const;

    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRecentFileList> m_recentFileList;
    CString m_strRegistryKey;
    CString m_strProfileName;

    CString m_strAppName;
    CString m_strExeName;
    CString m_strCmdLine;
    CString m_strGivenAppName;
    std::vector<CString> m_arguments;
};

CWinApp* AfxGetApp();
LPCTSTR AfxGetAppName();

// Runs the current application: creates the GUI application object when none exists, then
// InitInstance; on FALSE the main window (if any) is destroyed and ExitInstance answers;
// otherwise Run. A main window still open when the loop ends is destroyed.
int AfxWinMain(int argc, char** argv);

namespace platform {

// The one GUI application object of the process. Creates it when none exists and deletes it
// again on destruction; when one exists already it only refers to it. argc must outlive it.
class GuiApplication
{
public:
    GuiApplication(int& argc, char** argv);
    ~GuiApplication();
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

bool HasGuiApplication();

// Makes sure a GUI application object exists, for code that needs one outside the program's own
// start (measuring text in a test, say). One made here lives until the process ends; without a
// display it uses the offscreen platform.
void EnsureGuiApplication();

} // namespace platform
