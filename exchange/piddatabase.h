// The one shared connection to the open project's P&ID database ("pid.accdb" in the project
// folder), the mode that says which road reaches it, and the proxy server that is tried when
// the program's own connection cannot open the file.
#pragma once

#include "exchange/adodatabase.h"
#include "imports/pid_db_proxy/piddbproxy.h"

#include <memory>

constexpr int kPidModeAdo = 0;
constexpr int kPidModeProxy = 1;
constexpr int kPidModeNone = 2;

constexpr const char* kPidDatabaseFileName = "pid.accdb";
constexpr const char* kPidBackupFileName = "pid_backup.accdb";

extern std::unique_ptr<CADODatabase> PidDatabase;
extern int PidDatabaseMode;
extern std::unique_ptr<IPidDbProxy> PidDbProxy;

// The connection string of a database file; the path goes in quoted and comes back whole.
CString PidConnectionString(const CString& databasePath);
// The current project's "pid.accdb"; false when the project folder cannot be found.
bool CurrentPidDatabasePath(CString& path);

// Connects to the file (the current project's without an argument): the shared connection,
// else the proxy server. Answers the mode reached (kPidModeNone when neither opened). A file
// that is damaged or holds what never runs is refused with one message, and then not handed
// to the proxy.
int ConnectPidDatabase(const CString& databasePath);
int ConnectPidDatabase();
// Deletes the shared connection (closing the file); the mode stays as it was.
void DeletePidDatabase();

HRESULT DbProxyCreate();
HRESULT DbProxyOpen(const CString& connectionString);
void DbProxyRelease();

// Whether a road to the database is open: the mode with its connection or proxy present.
bool PidAdoOpen();
bool PidProxyOpen();
// Either road.
bool PidRoadOpen();
