// Scenarios for tests that need an area to work on: a copy of an installed template project
// (which holds no area) whose project file holds the main area a new project gets (50 by 50
// FEET, or 15 by 15 M for "US_Metric"), as a project made from the template has it.
#pragma once

#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include "test_paths.h"

#include <string>

inline bool CopyTemplateWithMainArea(const char* from, const std::string& folder)
{
    return platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", from, "BaseCase"), folder) &&
           platform::WriteFileAtomically(
               platform::PathJoin(folder, "proj.tjq"),
               platform::ReadWholeFile(platform::PathJoin(VELMAR_TEST_DATA_DIR, "main_area_scenario", from, "proj.tjq")).value_or(""));
}
