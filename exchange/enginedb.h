// The engine database of a project: a database kept beside the project for the plant-design
// exchanges. No project has one yet, so every project answers "no database": the calls the
// project commands make around it do nothing and the existence tests answer 0.
#pragma once

// Whether the project's engine database exists (0: none).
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
