/*
 * Fills a copy of the installed template scenario with as many numbered pumps as asked, grouped
 * into areas, through the program's project objects. WriteProject replaces the working folder
 * first, then commits each area before the pumps created under it. StoreProject builds on it and
 * moves the finished folder to the archive location by copying and then deleting. The values set
 * depend only on the numbers of the pumps and areas, so two runs with the same count set the same
 * ones.
 */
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
namespace {

constexpr const char* kAreaSide = "50\nFEET";
// A centrifugal pump lifting water about 150 feet at 75 % efficiency draws 1 HP for each 20
// GPM; the heads step through 100 to 200 feet.
constexpr double kGallonsPerMinutePerHorsepower = 20.0;
constexpr double kLowestHeadFeet = 100.0;
constexpr double kHeadStepFeet = 10.0;
constexpr int kHeadSteps = 11;

// The values an evaluation needs of every area: its size, kind and title, as the sample's areas.
void SizeArea(CvlProjectObject& area, const std::string& name)
{
    area.SetValue("ArAreaLength", kAreaSide);
    area.SetValue("ArAreaWidth", kAreaSide);
    area.SetValue("ArAreaType", "GRADE");
    area.SetValue("CsContractorSetNumber", "1");
    area.SetValue("ArAreaSubAreaTitle", name.c_str());
}

// The values an evaluation needs to cost pump number n, varying from pump to pump: its
// description, flow, head and driver power.
void SizePump(CvlProjectObject& pump, int number)
{
    // Power runs from 10 to 209 HP and repeats after 200 pumps, the head after 11. Pump 205 gets
    // 15 HP, 15 * 20 = 300 GPM and, as 205 % 11 is 7, a head of 170 feet.
    const double power = 10.0 + number % 200;
    pump.SetValue("CpItemDescription", ("PUMP " + std::to_string(number)).c_str());
    pump.SetValue("CpFluidFlowRate", power * kGallonsPerMinutePerHorsepower, "GPM");
    pump.SetValue("CpFluidHead", kLowestHeadFeet + kHeadStepFeet * (number % kHeadSteps), "FEET");
    pump.SetValue("CpDriverPower", power, "HP");
}

} // namespace

std::string PumpKey(int number)
{
    std::string key = "DCP CENTRIF";
    // The model code has 11 characters, so three spaces are added before the name.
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
        // The first pump of each hundred opens a new area: 250 pumps make areas 0, 1 and 2, the
        // last with 50. Pump 0 opens one too, so area is set before a component is created under
        // it.
        if (i % kPerArea == 0) {
            area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / kPerArea)).c_str(), VL_CLASS_AREA,
                                                      &project, 1);
            SizeArea(*area, "Area " + std::to_string(i / kPerArea));
            area->SetValue("ArReportGroupTitle", ("Group " + std::to_string(i / kPerArea)).c_str());
            area->Commit();
        }
        const std::string key = PumpKey(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DCP CENTRIF");
        component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
        component.SetValue("CpUserTag", ("P-" + std::to_string(i)).c_str());
        SizePump(component, i);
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
    // The working copy is deleted only once the archive copy has succeeded; a failed copy leaves
    // it in place.
    return platform::CopyTree(working, stored) && platform::DeleteTree(working);
}

} // namespace largeproject
