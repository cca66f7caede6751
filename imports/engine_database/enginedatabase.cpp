#include "imports/engine_database/enginedatabase.h"

#include "imports/project_model/zovlib.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <optional>
#include <string>

namespace {

// The engine keeps its results of an evaluation beside the scenario: its project identifiers
// stand for the database another engine would keep.
constexpr const char* kEngineResultsFile = "ZPROJID";

bool IsName(const char* text)
{
    return text && *text;
}

// Our engine's library: a manager is the project and scenario it was set up for. The database
// is embedded in the scenario's files, so there is no server (never remote) and nothing to
// attach, back up, restore, drop or take offline apart from those files, which travel with the
// scenario: such calls succeed once a manager is set.
class ScenarioFilesEngineDatabase final : public CEngineDatabaseLibrary
{
public:
    INT_PTR CreateDbManager(const char* project, const char* scenario) override { return SetUp(project, scenario); }
    INT_PTR ReInitDbManager(const char* project, const char* scenario) override { return SetUp(project, scenario); }
    BYTE RenameDbManager(const char* project, const char* scenario) override
    {
        if (!m_manager || !IsName(project) || !IsName(scenario))
            return 0;
        *m_manager = Manager{project, scenario};
        return 1;
    }
    BYTE ManagerAttachDb() override { return HasManager(); }
    BYTE ManagerDetachDb() override { return HasManager(); }
    BYTE ManagerCheckDatabaseExists() override
    {
        if (!m_manager)
            return 0;
        const CString folder = CvlZOVLib::GetProjectDir(m_manager->project.c_str(), m_manager->scenario.c_str());
        return !folder.IsEmpty() && platform::FileExists(platform::PathJoin(folder.str(), kEngineResultsFile)) ? 1 : 0;
    }
    BYTE ManagerIsRemoteSQLServer() override { return 0; }
    BYTE ManagerBackupDatabase() override { return HasManager(); }
    BYTE ManagerRestoreDatabase() override { return HasManager(); }
    // Ends the current manager: the next calls need a new one.
    BYTE ManagerFrameworkReset() override
    {
        m_manager.reset();
        return 1;
    }
    BYTE ManagerDropDb() override { return HasManager(); }
    BYTE ManagerSetDbOffline() override { return HasManager(); }
    BYTE ManagerSetDbOnline() override { return HasManager(); }
    BYTE ManagerCheckChangeState(int) override { return HasManager(); }

private:
    struct Manager
    {
        std::string project;
        std::string scenario;
    };

    INT_PTR SetUp(const char* project, const char* scenario)
    {
        if (!IsName(project) || !IsName(scenario))
            return 0;
        m_manager = Manager{project, scenario};
        return reinterpret_cast<INT_PTR>(&*m_manager);
    }
    BYTE HasManager() const { return m_manager ? 1 : 0; }

    std::optional<Manager> m_manager;
};

ScenarioFilesEngineDatabase g_ourEngineDatabase;
CEngineDatabaseLibrary* g_engineDatabase = &g_ourEngineDatabase;

} // namespace

void InstallEngineDatabaseLibrary(CEngineDatabaseLibrary* library)
{
    g_ourEngineDatabase.ManagerFrameworkReset();
    g_engineDatabase = library ? library : &g_ourEngineDatabase;
}

INT_PTR CreateDbManager(const char* project, const char* scenario) { return g_engineDatabase->CreateDbManager(project, scenario); }
INT_PTR ReInitDbManager(const char* project, const char* scenario) { return g_engineDatabase->ReInitDbManager(project, scenario); }
BYTE RenameDbManager(const char* project, const char* scenario) { return g_engineDatabase->RenameDbManager(project, scenario); }
BYTE ManagerAttachDb() { return g_engineDatabase->ManagerAttachDb(); }
BYTE ManagerDetachDb() { return g_engineDatabase->ManagerDetachDb(); }
BYTE ManagerCheckDatabaseExists() { return g_engineDatabase->ManagerCheckDatabaseExists(); }
BYTE ManagerIsRemoteSQLServer() { return g_engineDatabase->ManagerIsRemoteSQLServer(); }
BYTE ManagerBackupDatabase() { return g_engineDatabase->ManagerBackupDatabase(); }
BYTE ManagerRestoreDatabase() { return g_engineDatabase->ManagerRestoreDatabase(); }
BYTE ManagerFrameworkReset() { return g_engineDatabase->ManagerFrameworkReset(); }
BYTE ManagerDropDb() { return g_engineDatabase->ManagerDropDb(); }
BYTE ManagerSetDbOffline() { return g_engineDatabase->ManagerSetDbOffline(); }
BYTE ManagerSetDbOnline() { return g_engineDatabase->ManagerSetDbOnline(); }
BYTE ManagerCheckChangeState(int value) { return g_engineDatabase->ManagerCheckChangeState(value); }
