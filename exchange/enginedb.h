// The engine database of a project. Our engine keeps no database: its results of an evaluation
// are files of the scenario, so the existence test answers whether they are there, and the
// calls the project commands make around a database do nothing.
#pragma once

// Whether the engine's results of the scenario exist (0: none, or no such scenario).
int EngineDb_Exists(const char* project, const char* scenario);
// Whether its server is a remote SQL server (0: none is).
int EngineDb_IsRemoteSqlServer(const char* project, const char* scenario);
void EngineDb_Backup();
void EngineDb_Restore();
void EngineDb_Detach();
void EngineDb_FrameworkReset();
void EngineDb_CreateAndAttach(const char* project, const char* scenario);
void EngineDb_ReInit(const char* project, const char* scenario);
// Lets the database follow a project's new names; 1 (there is nothing to rename).
int EngineDb_Rename(const char* project, const char* scenario);
