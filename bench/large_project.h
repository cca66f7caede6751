// The generated large projects that the program benchmarks open, evaluate, save and start with:
// areas of 100 pumps with their sizes and report-group titles, written from the US_IP template
// into a scenario "BaseCase" of the scratch user's projects.
#pragma once

#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"

#include "bench/plain_project_work.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace largeproject {

constexpr int kPerArea = 100;
constexpr const char* kScenario = "BaseCase";

// Writes the project's working copy anew.
inline void WriteProject(const std::string& name, int components)
{
    const std::string folder = projmodel::WorkingFolder(name.c_str(), kScenario);
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", kScenario), folder);
    CvlProject project(0, name.c_str(), kScenario);
    project.SetMergeParameter(1);
    std::unique_ptr<CvlProjectObject> area;
    for (int i = 0; i < components; ++i) {
        if (i % kPerArea == 0) {
            area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / kPerArea)).c_str(), VL_CLASS_AREA,
                                                      &project, 1);
            area->SetValue("ArReportGroupTitle", ("Group " + std::to_string(i / kPerArea)).c_str());
            area->Commit();
        }
        const std::string key = plainwork::PumpKey(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DCP CENTRIF");
        component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
        component.SetValue("CpUserTag", ("P-" + std::to_string(i)).c_str());
        component.SetValue("CpDriverPower", 10.0 + i % 200, "HP");
        component.Commit();
    }
    project.SetMergeParameter(0);
}

// Writes the project and stores it loose in the archive location with no working copy left, so
// that the program's open copies it as it copies a user's stored project.
inline void StoreProject(const std::string& name, int components)
{
    WriteProject(name, components);
    const std::string working = projmodel::WorkingFolder(name.c_str(), kScenario);
    const std::string stored = projmodel::ArchiveFolder(name.c_str(), kScenario);
    ftRelease(working.c_str());
    platform::DeleteTree(stored);
    if (!platform::CopyTree(working, stored) || !platform::DeleteTree(working))
        std::abort();
}

} // namespace largeproject
