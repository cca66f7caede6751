#include "exchange/enginedb.h"

int EngineDb_Exists(const char*, const char*) { return 0; }
int EngineDb_IsRemoteSqlServer(const char*, const char*) { return 0; }
void EngineDb_Backup() {}
void EngineDb_Restore() {}
void EngineDb_Detach() {}
void EngineDb_FrameworkReset() {}
void EngineDb_CreateAndAttach(const char*, const char*) {}
void EngineDb_ReInit(const char*, const char*) {}
int EngineDb_Rename(const char*, const char*) { return 1; }
