/*
 * Passes each request on to the engine database library and keeps no state of its own. Three of
 * the functions chain two library calls and answer 0 without making the second when the first
 * yields zero; the rest return the single call's answer unchanged.
 */
#include "exchange/enginedb.h"

#include "imports/engine_database/enginedatabase.h"

int EngineDb_CreateAndAttach(const char* project, const char* scenario)
{
    return CreateDbManager(project, scenario) ? ManagerAttachDb() : 0;
}

INT_PTR EngineDb_ReInit(const char* project, const char* scenario)
{
    return ReInitDbManager(project, scenario);
}

// A 0 can mean that no manager was set up or that the library itself answered 0.
int EngineDb_Exists(const char* project, const char* scenario)
{
    return EngineDb_ReInit(project, scenario) ? ManagerCheckDatabaseExists() : 0;
}

int EngineDb_IsRemoteSqlServer(const char* project, const char* scenario)
{
    return CreateDbManager(project, scenario) ? ManagerIsRemoteSQLServer() : 0;
}

int EngineDb_Rename(const char* project, const char* scenario)
{
    return RenameDbManager(project, scenario);
}

int EngineDb_Restore() { return ManagerRestoreDatabase(); }
int EngineDb_Backup() { return ManagerBackupDatabase(); }
int EngineDb_Detach() { return ManagerDetachDb(); }
int EngineDb_FrameworkReset() { return ManagerFrameworkReset(); }
int EngineDb_Drop() { return ManagerDropDb(); }
int EngineDb_SetOffline() { return ManagerSetDbOffline(); }
int EngineDb_SetOnline() { return ManagerSetDbOnline(); }
int EngineDb_CheckChangeState(int value) { return ManagerCheckChangeState(value); }
