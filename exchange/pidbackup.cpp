// Backing the P&ID database up and putting it back.
#include "exchange/pidbackup.h"

#include "exchange/piddatabase.h"
#include "platform/ado.h"
#include "platform/paths.h"

bool BackUpPidDatabase(const std::string& projectFolder, std::string& reason)
{
    return ado::CopyDatabaseFile(platform::PathJoin(projectFolder, kPidDatabaseFileName),
                                 platform::PathJoin(projectFolder, kPidBackupFileName), &reason);
}

// The backup's copy with source and target exchanged, so changes made to pid.accdb since then are
// lost once it succeeds. Swapping the two arguments by mistake would overwrite the backup instead.
bool RestorePidDatabase(const std::string& projectFolder, std::string& reason)
{
    return ado::CopyDatabaseFile(platform::PathJoin(projectFolder, kPidBackupFileName),
                                 platform::PathJoin(projectFolder, kPidDatabaseFileName), &reason);
}
