/*
 * Multiplies the size value of a project's components by a capacity factor, either one for the
 * whole project or one per area. Both Scale calls only supply a function from area name to factor;
 * ScaleAreas walks the areas, finds each model's size slot in the cost tables and has
 * ScaleComponent rewrite it. Changes and errors gather in m_lines and m_errors, which WriteReport
 * puts into the report and ErrorCount and ShowScalingErrors use afterwards. Components are
 * committed one by one, so scaling twice multiplies twice.
 */
#include "imports/project_scaling/scaling.h"

#include "imports/object_file/number_text.h"
#include "imports/project_model/costing/slotvalue.h"
#include "imports/project_model/costing/tables.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr double kPercent = 100.0;

std::string ValueWithUnit(double number, const std::string& unit)
{
    const std::string text = objfile::FormatNumber(number);
    return unit.empty() ? text : text + " " + unit;
}

// The slot whose value sizes the component's correlation; empty when the model has none.
std::string SizeSlot(const costing::EquipmentRow& row)
{
    // Of the slots {A, B}, Value scales A and Cylinder scales B alone, leaving A as it is. A row
    // with too few slots counts as having no size.
    switch (row.method) {
    case costing::SizeMethod::Value: return row.slots.empty() ? std::string() : row.slots[0];
    case costing::SizeMethod::Cylinder: return row.slots.size() < 2 ? std::string() : row.slots[1];
    case costing::SizeMethod::Quoted: return {};
    }
    return {};
}

} // namespace

// Any early return leaves m_valid false, and both Scale calls then answer 0 without writing a
// report. A null or empty work folder is accepted and simply not made.
CvlScale::CvlScale(const char* projectName, const char* scenarioName, const char* workFolder, const char*,
                   const char* reportName, int, CvlProject* project)
    : m_project(project), m_tablesFolder(costing::TablesFolder())
{
    if (!m_project || !m_project->IsValid() || !projectName || !scenarioName || !reportName || !*reportName)
        return;
    if (workFolder && *workFolder && !platform::MakeFolders(workFolder))
        return;
    m_reportPath = platform::PathJoin(projmodel::WorkingFolder(projectName, scenarioName), reportName);
    m_valid = true;
}

int CvlScale::Scale(double capacityFactor, double, double, const char*, const char*, int, const CStrList&, int)
{
    return ScaleAreas([capacityFactor](const std::string&) { return capacityFactor; });
}

int CvlScale::Scale(const DECISION_TESSARY& record, double, double, const char*, const char*, int, const CStrList&,
                    int)
{
    // The count comes from the record, so it is held within the areas array before it bounds the
    // loop.
    const int count = std::clamp<int>(record.numAreas, 0, kDecisionMaxAreas);
    return ScaleAreas([&record, count](const std::string& area) {
        // Names must match exactly, case included. A listed value of 150 gives 1.5; an area not in
        // the record gets 1.0, which ScaleAreas skips.
        for (int i = 0; i < count; ++i)
            if (area == std::string(record.areas[i].name, strnlen(record.areas[i].name, sizeof record.areas[i].name)))
                return record.areas[i].value / kPercent;
        return 1.0;
    });
}

int CvlScale::ScaleAreas(const std::function<double(const std::string& area)>& factorOf)
{
    // Both lists start empty, so that ErrorCount speaks of the latest run only.
    m_lines.clear();
    m_errors.clear();
    if (!m_valid)
        return 0;
    std::string fatal;
    const std::optional<costing::CostTables> tables = costing::CostTables::Load(m_tablesFolder, fatal);
    if (!tables) {
        // The empty second column stands where a component's name would be, as this error belongs
        // to none. It counts in ErrorCount and is written to the report.
        m_errors.push_back("ERROR\t\t" + fatal);
        WriteReport();
        return 0;
    }
    CStrList areas;
    m_project->GetAreas(areas);
    for (int a = 0; a < areas.GetCount(); ++a) {
        const double factor = factorOf(areas.GetAt(a).str());
        // The exact comparison holds for a listed 100 percent, since 100 / 100 is exactly 1.
        if (factor == 1.0)
            continue;
        CStrList components;
        m_project->GetEquipment(components, areas.GetAt(a));
        for (int i = 0; i < components.GetCount(); ++i) {
            CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, m_project);
            if (!component.IsValid())
                continue;
            // A model that is not in the tables, or has no size slot, is passed over without an
            // error line.
            const costing::EquipmentRow* row = tables->FindModel(component.Model().str());
            const std::string slot = row ? SizeSlot(*row) : std::string();
            if (!slot.empty())
                ScaleComponent(component, slot, factor);
        }
    }
    return WriteReport();
}

void CvlScale::ScaleComponent(CvlProjectObject& component, const std::string& slot, double factor)
{
    CString display;
    const std::string item =
        component.GetDisplayName(display) && !display.IsEmpty() ? display.str() : component.ObjectName().str();
    const costing::SlotValue value = costing::ReadSlotValue(component, slot);
    // A slot without a number is an error here, because the model is known to be sized by it.
    if (!value.number) {
        m_errors.push_back("ERROR\t" + item + "\t" + slot + " has no number");
        return;
    }
    const double scaled = *value.number * factor;
    // The unit is put back on its own line below the number, so 20 with unit m3 at factor 1.5
    // becomes "30", a line break and "m3".
    const std::string text = objfile::FormatNumber(scaled) + (value.unit.empty() ? "" : "\n" + value.unit);
    if (!component.SetValue(slot.c_str(), text.c_str()) || !component.Commit()) {
        m_errors.push_back("ERROR\t" + item + "\t" + slot + " could not be written");
        return;
    }
    m_lines.push_back(item + "\t" + slot + "\t" + ValueWithUnit(*value.number, value.unit) + "\t" +
                      ValueWithUnit(scaled, value.unit));
}

// Replaces any earlier report, with the changes first and the errors after them. The answer tells
// only whether the file was written: it is 1 even when components failed, so callers need
// ErrorCount as well.
int CvlScale::WriteReport() const
{
    std::string report;
    for (const std::string& line : m_lines)
        report += line + "\n";
    for (const std::string& line : m_errors)
        report += line + "\n";
    return platform::WriteFileAtomically(m_reportPath, report) ? 1 : 0;
}

int CvlScale::ShowScalingErrors()
{
    const std::string text = std::to_string(m_errors.size()) +
                             " component(s) could not be scaled; see scale.rep. Continue with the project as scaled?";
    return AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}
