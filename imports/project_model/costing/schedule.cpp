// The scheduling files: the network "SPANNET" (an activity per evaluated component, its
// duration from its labour hours), "SPANERS" for components not evaluated, and the equipment
// list for the scheduling module.
#include "imports/object_file/number_text.h"
#include "imports/project_model/areaindex.h"
#include "imports/project_model/costing/basis.h"
#include "imports/project_model/costing/fileset.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// One component as both writers below need it. The network takes its hours, the equipment list
// takes the internal number, model and direct costs, and both let evaluated decide what they write
// for it.
struct ScheduledItem
{
    std::string display;
    std::string area;
    std::string model;
    int internalNumber = 0;
    bool evaluated = false;
    double hours = 0;
    std::string direct;
};

// Tabs separate the fields and line ends the records of both files, so one inside a name would
// shift the columns after it. Each such character becomes one space.
std::string Field(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// A missing or non-finite number counts as zero, so one damaged entry cannot turn a component's
// whole sum into NaN or infinity.
double FiniteOrZero(std::optional<double> number)
{
    return number && std::isfinite(*number) ? *number : 0.0;
}

// The activity's whole days, at least one; hours read back from a damaged slot may be beyond
// what an int counts.
int Days(double hours, double hoursPerDay)
{
    // The slack keeps a quotient that rounding left a hair above a whole number from adding a day.
    // At 8 hours a day, 24 hours give 3 days and 25 hours give ceil(3.125) = 4.
    constexpr double kRoundingSlack = 1e-9;
    const double days = std::ceil(hours / hoursPerDay - kRoundingSlack);
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // as one day.
    if (!(days >= 1))
        return 1;
    // The bound is tested before the cast because converting a double outside the range of int is
    // undefined.
    return days >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(days);
}

// The components with what the last evaluation left in their cost slots.
std::vector<ScheduledItem> Items(const CvlProject& project)
{
    // Items come area by area, in the order of the area list. Schedule numbers its activities in
    // this order.
    std::vector<ScheduledItem> items;
    CStrList areas;
    project.GetAreas(areas);
    const projmodel::AreaIndex areaIndex(project);
    for (int a = 0; a < areas.GetCount(); ++a) {
        CvlProjectObject area(areas.GetAt(a), 0, &project);
        CString areaDisplay;
        area.GetDisplayName(areaDisplay);
        CStrList components;
        areaIndex.GetEquipment(components, areas.GetAt(a));
        for (int i = 0; i < components.GetCount(); ++i) {
            CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, &project);
            if (!component.IsValid())
                continue;
            ScheduledItem item;
            CString text;
            // A component without a display name is shown by its key from the area's list, so its
            // row can still be traced.
            item.display = component.GetDisplayName(text) && !text.IsEmpty() ? text.str() : components.GetAt(i).str();
            item.area = areaDisplay.str();
            item.model = component.Model().str();
            double internal = 0;
            component.GetValue(projmodel::kInternalNumberSlot, internal);
            item.internalNumber = static_cast<int>(std::lround(internal));
            CString direct;
            CString summary;
            // A component counts as evaluated when both cost slots hold text. The tests stop at
            // the first that fails, so without direct costs the summary is not read and the hours
            // stay 0.
            item.evaluated = component.GetValue("DIRECT COSTS", direct) && !direct.IsEmpty() &&
                             component.GetValue("SUMMARY COSTS", summary) && !summary.IsEmpty();
            // Keeps the first line of the slot; a text without a line end is taken whole.
            item.direct = direct.str().substr(0, direct.str().find('\n'));
            std::istringstream entries(summary.str());
            std::string entry;
            // The summary is read in groups of three lines, the third of each being hours. With
            // six lines, those at n = 2 and n = 5 are added.
            for (int n = 0; std::getline(entries, entry); ++n)
                if (n % 3 == 2)
                    item.hours += FiniteOrZero(objfile::ParseNumber(entry));
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace

int CvlProject::Schedule(const char* networkFile) const
{
    if (!IsValid() || !networkFile || !*networkFile)
        return 0;
    const std::string folder = std::filesystem::path(ProjectFile()).parent_path().string();
    const costing::Basis basis = costing::ReadBasis(folder);
    std::string network = "VELMAR-NETWORK 1\nPROJECT\t" + Field(ProjectName().str()) + "\nSCENARIO\t" +
                          Field(ScenarioName().str()) + "\n";
    std::string errors;
    int activities = 0;
    for (const ScheduledItem& item : Items(*this)) {
        // Components not evaluated go to the error text and take no activity number, so the
        // numbers in the network run from 1 without gaps and the last one equals the count on the
        // END line.
        if (!item.evaluated) {
            errors += "NOT EVALUATED\t" + Field(item.display) + "\t" + Field(item.area) + "\n";
            continue;
        }
        const int days = Days(item.hours, basis.hoursPerDay);
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "\t%.1f\t%d", item.hours, days);
        network += "ACTIVITY\t" + std::to_string(++activities) + "\t" + Field(item.display) + "\t" + Field(item.area) +
                   numbers + "\n";
    }
    network += "END\t" + std::to_string(activities) + "\n";
    // "SPANERS" goes beside the network file, which need not be the project's folder.
    const std::string errorsFile =
        platform::PathJoin(std::filesystem::path(networkFile).parent_path().string(), "SPANERS");
    costing::FileSet files;
    files.Add(networkFile, network);
    if (!errors.empty())
        files.Add(errorsFile, errors);
    if (!files.Commit())
        return 0;
    // With nothing to report, a "SPANERS" left by an earlier run would still name components as
    // not evaluated. It is removed after the commit has succeeded, so a failed run leaves it in
    // place.
    if (errors.empty())
        ::DeleteFile(errorsFile.c_str());
    return 1;
}

int CreateEquipmentListForScheduling(const char* projectName, const char* scenario, const char* file)
{
    if (!file || !*file)
        return 0;
    CvlProject project(0, projectName, scenario);
    if (!project.IsValid())
        return 0;
    std::string list = "VELMAR-EQUIPMENT 1\n";
    // Unlike the network, the list keeps components that are not evaluated and writes "-" for
    // their direct costs.
    for (const ScheduledItem& item : Items(project))
        list += std::to_string(item.internalNumber) + "\t" + Field(item.display) + "\t" + Field(item.area) + "\t" +
                Field(item.model) + "\t" + (item.evaluated ? item.direct : std::string("-")) + "\n";
    const std::string folder = std::filesystem::path(project.ProjectFile()).parent_path().string();
    costing::FileSet files;
    // A name without a slash is placed in the project file's folder; one with a slash is used as
    // given.
    files.Add(std::string(file).find('/') == std::string::npos ? platform::PathJoin(folder, file) : file, list);
    return files.Commit() ? 1 : 0;
}
