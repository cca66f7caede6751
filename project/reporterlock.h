// The lock that a reporter program holds while it works on a scenario, so that the workbench
// neither saves the scenario under another name nor closes it meanwhile. It is a file in the
// user's runtime folder named after computer, user, project and scenario (lower-cased, so names
// that differ only in case meet), held while the reporter's process lives.
#pragma once

#include "platform/heldlock.h"

#include <memory>
#include <string>

// The lock file of the scenario for this user and computer; empty when the runtime folder is
// not usable.
std::string ReporterLockPath(const char* project, const char* scenario);
// For the reporter: holds the scenario's lock while the object lives. Null when another reporter
// holds it or the lock cannot be made.
std::unique_ptr<platform::HeldLockFile> HoldReporterLock(const char* project, const char* scenario);
// 1 when a live reporter holds the scenario's lock.
int IsReporterHoldingScenario(const char* project, const char* scenario);
