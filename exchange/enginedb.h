// The engine database of a project, as the project workflow sees it: plain functions over the
// engine database library that fix only the order of its calls and pass its answers on.
#pragma once

#include "platform/wintypes.h"

// Creates the manager and, when that worked, attaches its database: the attach answer; 0 when no
// manager could be created.
int EngineDb_CreateAndAttach(const char* project, const char* scenario);
// Re-initialises the manager for the project: the manager handle (0: none).
INT_PTR EngineDb_ReInit(const char* project, const char* scenario);
// Re-initialises the manager and, when that worked, asks whether the database exists.
int EngineDb_Exists(const char* project, const char* scenario);
// Creates the manager and, when that worked, asks whether its server is a remote SQL server.
int EngineDb_IsRemoteSqlServer(const char* project, const char* scenario);
// The manager's database under the new names.
int EngineDb_Rename(const char* project, const char* scenario);
// These act on the manager that the last create or re-initialisation set up.
int EngineDb_Restore();
int EngineDb_Backup();
int EngineDb_Detach();
int EngineDb_FrameworkReset();
int EngineDb_Drop();
int EngineDb_SetOffline();
int EngineDb_SetOnline();
int EngineDb_CheckChangeState(int value);
