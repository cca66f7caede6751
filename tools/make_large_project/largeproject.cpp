#include "tools/make_large_project/largeproject.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <memory>

namespace largeproject {

std::string PumpKey(int number)
{
    std::string key = "DCP CENTRIF";
    key.resize(14, ' ');
    return key + "P-" + std::to_string(number);
}

bool WriteProject(const std::string& name, int components)
{
    const std::string folder = projmodel::WorkingFolder(name.c_str(), kScenario);
    platform::DeleteTree(folder);
    if (!platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", kScenario),
                            folder))
        return false;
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
        const std::string key = PumpKey(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DCP CENTRIF");
        component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
        component.SetValue("CpUserTag", ("P-" + std::to_string(i)).c_str());
        component.SetValue("CpDriverPower", 10.0 + i % 200, "HP");
        component.Commit();
    }
    project.SetMergeParameter(0);
    return true;
}

bool StoreProject(const std::string& name, int components)
{
    if (!WriteProject(name, components))
        return false;
    const std::string working = projmodel::WorkingFolder(name.c_str(), kScenario);
    const std::string stored = projmodel::ArchiveFolder(name.c_str(), kScenario);
    ftRelease(working.c_str());
    platform::DeleteTree(stored);
    return platform::CopyTree(working, stored) && platform::DeleteTree(working);
}

} // namespace largeproject
