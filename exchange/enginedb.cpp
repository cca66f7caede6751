#include "exchange/enginedb.h"

#include "imports/project_model/zovlib.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// The engine keeps its results of an evaluation beside the scenario: its project identifiers
// stand for the database another engine would keep.
constexpr const char* kEngineResults = "ZPROJID";

} // namespace

int EngineDb_Exists(const char* project, const char* scenario)
{
    if (!project || !*project || !scenario || !*scenario)
        return 0;
    const CString folder = CvlZOVLib::GetProjectDir(project, scenario);
    return !folder.IsEmpty() && platform::FileExists(platform::PathJoin(folder.str(), kEngineResults)) ? 1 : 0;
}
int EngineDb_IsRemoteSqlServer(const char*, const char*) { return 0; }
// Results kept in the scenario's own files travel with it: there is nothing to back up, restore,
// detach, reset, attach or rename.
void EngineDb_Backup() {}
void EngineDb_Restore() {}
void EngineDb_Detach() {}
void EngineDb_FrameworkReset() {}
void EngineDb_CreateAndAttach(const char*, const char*) {}
void EngineDb_ReInit(const char*, const char*) {}
int EngineDb_Rename(const char*, const char*) { return 1; }
