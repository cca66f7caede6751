// Connecting to the P&ID database and the proxy server's life.
#include "exchange/piddatabase.h"

#include "exchange/pidtemplate.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <cstdio>

std::unique_ptr<CADODatabase> PidDatabase;
int PidDatabaseMode = kPidModeNone;
std::unique_ptr<IPidDbProxy> PidDbProxy;

namespace {

// The provider named in the connection string: the program's own embedded one.
constexpr const char* kPidProvider = "Velmar.SQLite";

// The connection string the proxy server opened (empty while none is open): a later connect to
// another file must not reach this one through it.
CString& ProxyConnection()
{
    static CString connection;
    return connection;
}

void ShowRefusal(const CString& path, const CString& reason)
{
    CString message;
    message.Format("The P&ID database \"%s\" cannot be used: %s.", path.c_str(), reason.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
}

} // namespace

CString PidConnectionString(const CString& databasePath)
{
    return CString("Provider=") + kPidProvider + ";Data Source=" + ado::QuoteConnectionValue(databasePath) +
           ";Persist Security Info=False";
}

bool CurrentPidDatabasePath(CString& path)
{
    CString project, scenario, folder;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    if (!vlGetProjectDir(project, scenario, folder))
        return false;
    path = CString(platform::PathJoin(folder.str(), kPidDatabaseFileName));
    return true;
}

int ConnectPidDatabase(const CString& databasePath)
{
    const CString connection = PidConnectionString(databasePath);
    // A command connects before the mapping dialog connects again: the server already holds the
    // database open, and a second opening there would fail and lose the road.
    if (PidProxyOpen() && ProxyConnection() == connection)
        return PidDatabaseMode;
    // A road left open on another file (an earlier project's) is let go, so the caller works on
    // the file it names.
    if (PidProxyOpen())
        DbProxyRelease();
    if (PidDatabase && PidDatabase->GetConnectionString() != connection)
        PidDatabase.reset();
    if (!PidDatabase) {
        PidDatabase = std::make_unique<CADODatabase>();
        PidDatabase->SetConnectionString(connection);
        PidDatabase->RequireSchema(PidTemplateSchema());
    }
    PidDatabaseMode = kPidModeNone;
    if (PidDatabase->Open("", "", "")) {
        PidDatabaseMode = kPidModeAdo;
        return PidDatabaseMode;
    }
    if (static_cast<HRESULT>(PidDatabase->GetLastError()) == DB_E_FILE_REFUSED) {
        ShowRefusal(databasePath, PidDatabase->GetErrorDescription());
        return PidDatabaseMode;
    }
    DbProxyOpen(connection);
    return PidDatabaseMode;
}

int ConnectPidDatabase()
{
    CString path;
    if (!CurrentPidDatabasePath(path)) {
        PidDatabaseMode = kPidModeNone;
        return PidDatabaseMode;
    }
    return ConnectPidDatabase(path);
}

void DeletePidDatabase()
{
    PidDatabase.reset();
}

HRESULT DbProxyCreate()
{
    if (PidDbProxy)
        return S_FALSE;
    return CreatePidDbProxy(PidDbProxy);
}

HRESULT DbProxyOpen(const CString& connectionString)
{
    const HRESULT created = DbProxyCreate();
    if (FAILED(created))
        return created;
    const HRESULT passed = PidDbProxy->SetConnectionString(connectionString);
    const HRESULT opened = SUCCEEDED(passed) ? PidDbProxy->OpenDatabase() : passed;
    if (FAILED(opened)) {
        std::fprintf(stderr, "P&ID database: the proxy server could not open the database (0x%08X).\n",
                     static_cast<unsigned>(opened));
        DbProxyRelease();
        return created;
    }
    PidDatabaseMode = kPidModeProxy;
    ProxyConnection() = connectionString;
    return created;
}

void DbProxyRelease()
{
    PidDbProxy.reset();
    ProxyConnection().Empty();
}

bool PidAdoOpen()
{
    return PidDatabaseMode == kPidModeAdo && PidDatabase;
}

bool PidProxyOpen()
{
    return PidDatabaseMode == kPidModeProxy && PidDbProxy;
}

bool PidRoadOpen()
{
    return PidAdoOpen() || PidProxyOpen();
}
