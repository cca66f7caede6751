// The engine database library: the database an engine keeps for a project's scenario, reached
// through a manager. The library keeps one current manager: creating or re-initialising one for a
// project and scenario makes it current, and every call without names acts on it.
#pragma once

#include "platform/wintypes.h"

// The manager calls. A manager handle is nonzero when the manager was set up; the other answers
// are true when nonzero.
INT_PTR CreateDbManager(const char* project, const char* scenario);
INT_PTR ReInitDbManager(const char* project, const char* scenario);
BYTE RenameDbManager(const char* project, const char* scenario);
BYTE ManagerAttachDb();
BYTE ManagerDetachDb();
BYTE ManagerCheckDatabaseExists();
BYTE ManagerIsRemoteSQLServer();
BYTE ManagerBackupDatabase();
BYTE ManagerRestoreDatabase();
BYTE ManagerFrameworkReset();
BYTE ManagerDropDb();
BYTE ManagerSetDbOffline();
BYTE ManagerSetDbOnline();
BYTE ManagerCheckChangeState(int value);

// What stands behind the calls above. Our engine's is in use unless another is installed.
class CEngineDatabaseLibrary
{
public:
    virtual ~CEngineDatabaseLibrary() = default;
    virtual INT_PTR CreateDbManager(const char* project, const char* scenario) = 0;
    virtual INT_PTR ReInitDbManager(const char* project, const char* scenario) = 0;
    virtual BYTE RenameDbManager(const char* project, const char* scenario) = 0;
    virtual BYTE ManagerAttachDb() = 0;
    virtual BYTE ManagerDetachDb() = 0;
    virtual BYTE ManagerCheckDatabaseExists() = 0;
    virtual BYTE ManagerIsRemoteSQLServer() = 0;
    virtual BYTE ManagerBackupDatabase() = 0;
    virtual BYTE ManagerRestoreDatabase() = 0;
    virtual BYTE ManagerFrameworkReset() = 0;
    virtual BYTE ManagerDropDb() = 0;
    virtual BYTE ManagerSetDbOffline() = 0;
    virtual BYTE ManagerSetDbOnline() = 0;
    virtual BYTE ManagerCheckChangeState(int value) = 0;
};

// Puts another library behind the calls (a test's recording one); null puts ours back, with no
// current manager.
void InstallEngineDatabaseLibrary(CEngineDatabaseLibrary* library);
