// The P&ID commands of the main frame: Import PID Drawing loads a P&ID export into the project's
// P&ID database and goes on to Map PID to DVXE; the three mapping commands prepare the database
// from the project, show the mapping dialog in their mode and, when it ends with OK, let the
// controller write the mapping into the project. Every exit that does not hand the shared
// connection on deletes it and releases the proxy server, and a command never works through a
// road left open on another project's database.
#include "app/mainfrm.h"

#include "controller/zovshell.h"
#include "exchange/pidexport.h"
#include "exchange/piddatabase.h"
#include "exchange/progressbar.h"
#include "exchange/sppidmappingdlg.h"
#include "imports/pid_xml_loader/pidxmlloader.h"
#include "imports/project_model/costing/sizingresults.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/systime.h"
#include "platform/waitcursor.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kPidExportFileName = "SPPID.xml";
constexpr const char* kPidLoadFileName = "ExportSPPID.xml";
constexpr const char* kPidStylesheetFileName = "XSLTFile.xslt";
constexpr const char* kPidSchemaFileName = "pid.xsd";
constexpr const char* kPidScanReport = "VL2SCN.REP";
constexpr int kPidScanSpecsKind = 6;

constexpr const char* kPidImportTitle = "Loading PID drawing.Please wait...";
constexpr const char* kPidImportDone = "Loading PID drawing...completed.";
constexpr const char* kPidMissingTemplates = "Can't find mdb/XSLT/XSD files in program/sys";
constexpr const char* kPidMissingDatabase = "Can't find database file pid.accdb for this project.";
constexpr const char* kPidScanFailed = "ScanPIDSize failed.";
// Why an import stopped: the step, then the component's reason.
constexpr const char* kPidImportFailed = "The PID drawing was not loaded: %s failed.\n\n%s";
// Why a mapping stopped before its dialog, with the preparation's reason.
constexpr const char* kPidPrepareFailed = "The P&ID mapping was not prepared.\n\n%s";
constexpr const char* kPidPrepareProxyFailed = "the P&ID database server could not prepare the piping lines";

constexpr int kPidProgressLeft = 300;
constexpr int kPidProgressTop = 300;
constexpr DWORD kPidImportPauseMs = 500;
constexpr DWORD kPidImportDonePauseMs = 1000;
constexpr int kPidStatusStart = 10;
constexpr int kPidStatusConnect = 30;
constexpr int kPidStatusHalfway = 50;
constexpr int kPidStatusLoaded = 80;
constexpr int kPidProgressDone = 100;
// Status display lines the commands clear, and the mode of a step that only moves the bar.
constexpr int kPidStatusPercentOnly = 0;
constexpr int kPidStatusLine3 = 3;
constexpr int kPidStatusLine4 = 4;

// The mapping commands by their mode.
struct PidMappingRoad
{
    int mode;
    const char* statusTitle;
    bool clearsStatusLines;
    bool copiesStylesheetAndSchema;
    bool needsExistingDatabase;   // else the template is copied in
    bool exportsStreams;
};
constexpr PidMappingRoad kPidMappingRoads[] = {
    {CSPPIDMappingDLG::kMapPidItems, "Loading data.Please wait...", false, true, true, false},
    {CSPPIDMappingDLG::kConnectLines, "Loading line list.Please wait...", true, false, false, false},
    {CSPPIDMappingDLG::kMapStreams, "Loading Stream and line list.Please wait...", false, false, false, true},
};

const PidMappingRoad& PidRoadOfMode(int mode)
{
    for (const PidMappingRoad& road : kPidMappingRoads)
        if (road.mode == mode)
            return road;
    return kPidMappingRoads[0];
}

std::string PidSourceFile(const char* name)
{
    char source[MAX_PATH] = {};
    VlRegGetInstallDir("SourceDir", source, sizeof source);
    return platform::PathJoin(source, name);
}

void PidReleaseConnection()
{
    DeletePidDatabase();
    DbProxyRelease();
}

// Releases the shared connection and the proxy server when the command ends, on every exit but
// the one that hands them on.
class PidConnectionRelease
{
public:
    PidConnectionRelease() = default;
    ~PidConnectionRelease()
    {
        if (!m_handedOn)
            PidReleaseConnection();
    }
    PidConnectionRelease(const PidConnectionRelease&) = delete;
    PidConnectionRelease& operator=(const PidConnectionRelease&) = delete;

    void HandOn() { m_handedOn = true; }

private:
    bool m_handedOn = false;
};

void PidStartStatus(const char* title, int percent, bool clearLines)
{
    status_init(title);
    status_write("", percent, kPidStatusPercentOnly);
    if (clearLines) {
        status_write("", percent, kPidStatusLine3);
        status_write("", percent, kPidStatusLine4);
    }
}

void PidEndStatus(const char* text)
{
    status_close();
    status_write_simple(text);
}

// The open project and its folder, as every step of the commands finds them.
struct PidOpenProject
{
    std::unique_ptr<CvlProject> project;
    CString name;
    CString scenario;
    std::string folder;

    bool Open(const ZovShell& shell)
    {
        project = std::make_unique<CvlProject>(shell.GetUserInstance(), shell.GetProjectName().c_str(),
                                               shell.GetScenarioName().c_str());
        CvlZOVLib::GetCurrentProjectScenario(name, scenario);
        CString found;
        if (!vlGetProjectDir(name, scenario, found))
            return false;
        folder = found.str();
        return true;
    }
    std::string Path(const char* file) const { return platform::PathJoin(folder, file); }
};

bool PidCopy(const std::string& from, const std::string& to)
{
    return ::CopyFile(from.c_str(), to.c_str(), FALSE) != 0;
}

// Transform and load through whichever road the connect reached; the reason names the step.
HRESULT PidTransformAndLoad(const PidOpenProject& open, CString& step, CString& reason)
{
    const CString source(open.Path(kPidExportFileName));
    const CString stylesheet(open.Path(kPidStylesheetFileName));
    const CString output(open.Path(kPidLoadFileName));
    const CString schema(open.Path(kPidSchemaFileName));
    const CString database(open.Path(kPidDatabaseFileName));
    if (PidAdoOpen()) {
        step = "the transform";
        HRESULT result = TransformPidXml(source, stylesheet, output, &reason);
        if (SUCCEEDED(result)) {
            step = "the load";
            result = LoadPidXml(output, schema, database, &reason);
        }
        return result;
    }
    if (PidProxyOpen()) {
        step = "the transform";
        HRESULT result = PidDbProxy->TransformPidXml(source, stylesheet, output);
        if (SUCCEEDED(result)) {
            step = "the load";
            result = PidDbProxy->LoadPidXml(output, schema, database);
        }
        if (FAILED(result))
            reason.Format("The P&ID database server answered 0x%08X.", static_cast<unsigned>(result));
        return result;
    }
    step = "the connection to pid.accdb";
    reason = "Neither the program nor the P&ID database server could open it.";
    return E_FAIL;
}

// The piping lines of the mapping made from the sizing output; on failure *reason says why.
HRESULT PidPrepare(const PidOpenProject& open, CString* reason)
{
    const CString sizing(open.Path(kSizingOutFileName));
    const CString database(open.Path(kPidDatabaseFileName));
    if (PidAdoOpen())
        return PreparePidMapping(open.name, open.scenario, sizing, database, reason);
    const HRESULT result =
        PidProxyOpen() ? PidDbProxy->PreparePidMapping(open.name, open.scenario, sizing, database) : E_FAIL;
    if (FAILED(result))
        *reason = kPidPrepareProxyFailed;
    return result;
}

int PidAutoMappingFlag()
{
    DWORD value = 0;
    return VlRegGetProductInfoNumeric(HKEY_CURRENT_USER, "Settings\\Process", "StreamToLineAutoMapping", &value) &&
                   value
               ? 1
               : 0;
}

// The progress window of an import, closed on every exit.
class PidImportProgress
{
public:
    PidImportProgress() : m_window(new CProgressBar())
    {
        if (!m_window->Open()) {
            delete m_window;   // no window was made, so none deletes it
            m_window = nullptr;
            return;
        }
        RECT frame = {};
        m_window->GetWindowRect(&frame);
        m_window->MoveWindow(kPidProgressLeft, kPidProgressTop, frame.right - frame.left, frame.bottom - frame.top);
        m_window->m_progress.SetRange(0, kPidProgressDone);
        m_window->m_progress.SetPos(kPidStatusStart);
        m_window->SetWindowText(kPidImportTitle);
    }
    ~PidImportProgress() { Close(); }
    PidImportProgress(const PidImportProgress&) = delete;
    PidImportProgress& operator=(const PidImportProgress&) = delete;

    void Complete()
    {
        if (!m_window)
            return;
        m_window->m_progress.SetPos(kPidProgressDone);
        m_window->SetWindowText(kPidImportDone);
    }
    void Close()
    {
        if (m_window)
            m_window->DestroyWindow();   // the window deletes itself
        m_window = nullptr;
        if (CWnd* main = AfxGetMainWnd())
            main->SetFocus();
    }

private:
    CProgressBar* m_window;
};

} // namespace

void CMainFrame::OnImportPidDrawing()
{
    CFileDialog dialog(TRUE, "xml", nullptr, OFN_NOCHANGEDIR, " XML Files (*.xml)|*.xml|All Files (*.*)|*.*||");
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return;
    const std::string chosen = dialog.GetPathName().str();
    PidImportProgress progress;
    auto wait = std::make_unique<CWaitCursor>();
    ::Sleep(kPidImportPauseMs);
    PidStartStatus(kPidImportTitle, kPidStatusStart, true);
    ZovShell* shell = GetShell();
    if (shell) {
        PidOpenProject open;
        if (!open.Open(*shell)) {
            PidEndStatus("Ready");
            return;
        }
        status_write("", kPidStatusConnect, kPidStatusPercentOnly);
        const std::string templateDatabase = PidSourceFile(kPidDatabaseFileName);
        const std::string templateStylesheet = PidSourceFile(kPidStylesheetFileName);
        const std::string templateSchema = PidSourceFile(kPidSchemaFileName);
        if (!platform::FileExists(templateDatabase) || !platform::FileExists(templateStylesheet) ||
            !platform::FileExists(templateSchema)) {
            AfxMessageBox(kPidMissingTemplates, MB_OK);
            progress.Close();
            PidEndStatus("Ready");
            return;
        }
        // An existing database keeps its mappings; the export and its companions are replaced.
        const std::string database = open.Path(kPidDatabaseFileName);
        const std::pair<std::string, std::string> copies[] = {
            {chosen, open.Path(kPidExportFileName)},
            {templateStylesheet, open.Path(kPidStylesheetFileName)},
            {templateSchema, open.Path(kPidSchemaFileName)},
            {platform::FileExists(database) ? std::string() : templateDatabase, database},
        };
        for (const auto& [from, to] : copies)
            if (!from.empty() && !PidCopy(from, to)) {
                CString message;
                message.Format(kPidImportFailed, "copying the files into the project folder",
                               ("\"" + from + "\" could not be copied to \"" + to + "\".").c_str());
                AfxMessageBox(message, MB_OK);
                progress.Close();
                PidEndStatus("Ready");
                return;
            }
        status_write("", kPidStatusHalfway, kPidStatusPercentOnly);
        ConnectPidDatabase(CString(database));
        CString step, reason;
        if (FAILED(PidTransformAndLoad(open, step, reason))) {
            progress.Close();
            PidReleaseConnection();
            status_close();
            CString message;
            message.Format(kPidImportFailed, step.c_str(), reason.c_str());
            AfxMessageBox(message, MB_OK);
            status_write_simple("Ready");
            return;
        }
    }
    status_write("", kPidStatusLoaded, kPidStatusPercentOnly);
    wait.reset();
    progress.Complete();
    ::Sleep(kPidImportDonePauseMs);
    progress.Close();
    PidEndStatus("Ready");
    RunPidMapping(CSPPIDMappingDLG::kMapPidItems);
}

void CMainFrame::RunPidMapping(int mode)
{
    // An import hands its connection on to this command; whatever it ends in, none outlives it
    // unless the update after the dialog takes it.
    PidConnectionRelease release;
    ZovShell* shell = GetShell();
    if (!shell)
        return;
    const PidMappingRoad& road = PidRoadOfMode(mode);
    auto wait = std::make_unique<CWaitCursor>();
    PidStartStatus(road.statusTitle, kPidStatusStart, road.clearsStatusLines);
    PidOpenProject open;
    if (!open.Open(*shell)) {
        status_close();
        return;
    }
    const std::string database = open.Path(kPidDatabaseFileName);
    if (road.copiesStylesheetAndSchema) {
        PidCopy(PidSourceFile(kPidStylesheetFileName), open.Path(kPidStylesheetFileName));
        PidCopy(PidSourceFile(kPidSchemaFileName), open.Path(kPidSchemaFileName));
    }
    if (!platform::FileExists(database)) {
        if (road.needsExistingDatabase) {
            status_close();
            AfxMessageBox(kPidMissingDatabase, MB_OK);
            return;
        }
        PidCopy(PidSourceFile(kPidDatabaseFileName), database);
    }
    status_write("", kPidStatusConnect, kPidStatusPercentOnly);
    // Connecting keeps a road already open on this project's database (an import's) and lets go
    // of one open on any other file.
    if (ConnectPidDatabase(CString(database)) == kPidModeNone) {
        status_close();
        return;
    }
    ExportPlexoEquipment(*open.project, CString(database));
    if (road.exportsStreams)
        ExportPlexoStreams(*open.project, CString(database));
    status_write("", kPidStatusHalfway, kPidStatusPercentOnly);
    if (!open.project->ScanPIDSize(kPidScanReport, kPidScanSpecsKind)) {
        status_close();
        AfxMessageBox(kPidScanFailed, MB_OK);
        return;
    }
    CString reason;
    if (FAILED(PidPrepare(open, &reason))) {
        // The status stays "Failed" past the end of the command, and the message says why.
        PidEndStatus("Failed");
        KeepStatusAfterCommand();
        CString message;
        message.Format(kPidPrepareFailed, reason.c_str());
        AfxMessageBox(message, MB_OK);
        return;
    }
    PidEndStatus("Ready");
    open.project.reset();   // the update after the dialog opens the project itself
    wait.reset();
    if (ShowPidMappingDialog(mode, PidAutoMappingFlag()) == 1) {
        release.HandOn();
        shell->RunPidDatabaseCommand(mode);
    }
    // Cancel deleted the connection already; "Save Mapping && Exit" keeps the database as edited.
}

void CMainFrame::OnMapPidToDvxe()
{
    RunPidMapping(CSPPIDMappingDLG::kMapPidItems);
}

void CMainFrame::OnInterconnectPipingLines()
{
    RunPidMapping(CSPPIDMappingDLG::kConnectLines);
}

void CMainFrame::OnMapStreamToLines()
{
    RunPidMapping(CSPPIDMappingDLG::kMapStreams);
}

// Map PID to DVXE needs a first import: the database and the export it was loaded from.
BOOL CMainFrame::ProjectHoldsPidImport()
{
    ZovShell* shell = GetShell();
    if (!shell || !shell->IsProjectOpen())
        return FALSE;
    CString project, scenario, folder;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    if (!vlGetProjectDir(project, scenario, folder))
        return FALSE;
    return platform::FileExists(platform::PathJoin(folder.str(), kPidDatabaseFileName)) &&
           platform::FileExists(platform::PathJoin(folder.str(), kPidExportFileName));
}

BOOL CMainFrame::ProjectHasStreams()
{
    ZovShell* shell = GetShell();
    if (!shell || !shell->IsProjectOpen())
        return FALSE;
    CvlProject project(shell->GetUserInstance(), shell->GetProjectName().c_str(), shell->GetScenarioName().c_str());
    if (!project.IsValid())
        return FALSE;
    const std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(0));
    return streams && streams->GetCount() > 0;
}
