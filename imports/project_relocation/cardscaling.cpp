/*
 * Multiplies the quoted costs of a project's components by one factor made from the relocation and
 * the capacity. The components are walked area by area; each quote is read, rewritten and
 * committed on its own, and its report line is gathered for one write at the end. An answer of 0
 * can therefore leave some quotes already rescaled, and a second call would multiply those again.
 */
#include "imports/project_relocation/relocation.h"

#include "imports/object_file/number_text.h"
#include "imports/project_model/costing/slotvalue.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kQuotedCostSlot = "CpQuotedCost";
constexpr const char* kCardScalingReport = "scale.rep";
// Cost grows with capacity to the power 0.6: R. Williams, "Six-tenths factor aids in
// approximating costs", Chemical Engineering 54(12), 1947, pp. 124-125.
constexpr double kCapacityCostExponent = 0.6;

std::string CardValueWithUnit(double number, const std::string& unit)
{
    const std::string text = objfile::FormatNumber(number);
    return unit.empty() ? text : text + " " + unit;
}

std::string ItemNameOf(CvlProjectObject& component)
{
    CString display;
    return component.GetDisplayName(display) && !display.IsEmpty() ? display.str() : component.ObjectName().str();
}

// Rescales one component's quote; false when it has one that could not be rewritten. The report
// line or error is added to lines.
bool RescaleQuote(CvlProjectObject& component, double factor, std::string& lines)
{
    const costing::SlotValue quote = costing::ReadSlotValue(component, kQuotedCostSlot);
    // A component without a quote is no failure: it adds no line and leaves the result as it was.
    if (quote.text.empty())
        return true;
    const std::string item = ItemNameOf(component);
    if (!quote.number) {
        lines += "ERROR\t" + item + "\t" + kQuotedCostSlot + " has no number\n";
        return false;
    }
    const double rescaled = *quote.number * factor;
    // In the slot the unit stands on a second line below the number; the report joins them with a
    // space, since a line break would split its row.
    const std::string text = objfile::FormatNumber(rescaled) + (quote.unit.empty() ? "" : "\n" + quote.unit);
    if (!component.SetValue(kQuotedCostSlot, text.c_str()) || !component.Commit()) {
        lines += "ERROR\t" + item + "\t" + kQuotedCostSlot + " could not be written\n";
        return false;
    }
    lines += item + "\t" + kQuotedCostSlot + "\t" + CardValueWithUnit(*quote.number, quote.unit) + "\t" +
             CardValueWithUnit(rescaled, quote.unit) + "\n";
    return true;
}

} // namespace

int RelocScaleCostsHrs_ProjCards(CvlProject* project, int relocate, int, double conversionFactor2, double,
                                 double capacityFactor)
{
    if (!project || !project->IsValid())
        return 0;
    // Relocating with factor 1.2 to twice the capacity gives 1.2 * 2^0.6, about 1.82; without
    // relocating it is about 1.52.
    double factor = relocate ? conversionFactor2 : 1.0;
    if (capacityFactor > 0 && capacityFactor != 1.0)
        factor *= std::pow(capacityFactor, kCapacityCostExponent);
    if (factor == 1.0 || !std::isfinite(factor) || factor <= 0)
        return 1;
    bool all = true;
    std::string lines;
    CStrList areas;
    project->GetAreas(areas);
    for (int a = 0; a < areas.GetCount(); ++a) {
        CStrList components;
        project->GetEquipment(components, areas.GetAt(a));
        for (int i = 0; i < components.GetCount(); ++i) {
            CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, project);
            // The call stands left of && so that the remaining components are still rescaled after
            // one has failed.
            if (component.IsValid())
                all = RescaleQuote(component, factor, lines) && all;
        }
    }
    if (lines.empty())
        return all ? 1 : 0;
    const std::string report = platform::PathJoin(
        projmodel::WorkingFolder(project->ProjectName().c_str(), project->ScenarioName().c_str()), kCardScalingReport);
    // Earlier lines are read back and written again with the new ones. CvlScale writes its report
    // from scratch, so under the same name and folder it has to run before this.
    const std::string before = platform::ReadWholeFile(report).value_or("");
    return platform::WriteFileAtomically(report, before + lines) && all ? 1 : 0;
}
