// The component list in basis mode: one row per property of the selected project-basis entry.
#include "explorer/ZOVLstVw.h"

#include "basis/projbasisview.h"
#include "controller/zovshell.h"
#include "controller/logfile.h"
#include "imports/list/strlist.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "platform/waitcursor.h"

namespace {

constexpr const char* kProjectPropertiesKey = "vl_PROJECT_PROPERTIES";
constexpr const char* kSimulatorTypeKey = "vl_SIMULATOR_TYPE_NAME";
constexpr const char* kTraceSource = "ZOVLstVw";

constexpr const char* kPropertyRow = "Property";
constexpr const char* kSpecificationsFileRow = "Specifications File";
constexpr const char* kComponentCountRow = "Number of Project Components";
constexpr const char* kAreaCountRow = "Number of Project Areas";

// The project-property rows and the project information slot each shows.
const struct
{
    const char* row;
    const char* slot;
} kProjectInfoRows[] = {
    {"Last Saved in Version", "Last Saved in Version"},
    {"Created in Version", "Created in Version"},
    {"User Name", "User Name"},
    {"Computer Name", "Computer Name"},
    {"Description", "Brief Project Description"},
    {"Units of Measure", "Units of Measure"},
};

bool IsProjectProperties(const CString& key)
{
    return key.CompareNoCase(kProjectPropertiesKey) == 0;
}

// The names of the project's components and areas, from the project opened for the purpose.
struct ProjectCounts
{
    bool valid = false;
    CStrList components;
    CStrList areas;
    int hasComponents = 0;
    int hasAreas = 0;
};

ProjectCounts CountProject(const ZovShell& shell)
{
    ProjectCounts counts;
    CWaitCursor wait;
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    counts.valid = project.IsValid() != 0;
    if (counts.valid) {
        counts.hasComponents = project.GetEquipment(counts.components);
        counts.hasAreas = project.GetAreas(counts.areas);
    }
    return counts;
}

} // namespace

CString CZOVListView::BasisFileOfKey(const CString& key) const
{
    CString file;
    if (const ZovShell* shell = GetShell())
        shell->GetBasisFileName(shell->GetProjectName().c_str(), key.c_str(), file);
    return file;
}

void CZOVListView::GetBasisItemListItems(CBasisEntry*)
{
    ZovShell* shell = GetShell();
    if (shell)
        shell->GetLogFile().Trace("ENTER", 0, kTraceSource);
    const CString& key = CProjBasisView::GetSelectedBasisKey();
    m_rowNames.clear();
    m_rowNames.emplace_back(kPropertyRow);
    if (!BasisFileOfKey(key).IsEmpty())
        m_rowNames.emplace_back(kSpecificationsFileRow);
    if (IsProjectProperties(key)) {
        for (const auto& info : kProjectInfoRows)
            m_rowNames.emplace_back(info.row);
        const ProjectCounts counts = shell ? CountProject(*shell) : ProjectCounts();
        if (counts.hasComponents && counts.components.GetCount() > 0)
            m_rowNames.emplace_back(kComponentCountRow);
        if (counts.hasAreas)
            m_rowNames.emplace_back(kAreaCountRow);
    }
    SetRowCount(static_cast<int>(m_rowNames.size()));
    if (shell)
        shell->GetLogFile().Trace("LEAVE", 1000, kTraceSource);
}

CBasisEntry* CZOVListView::GetSelectedBasisEntry() const
{
    const ZovShell* shell = GetShell();
    const CProjBasisView* basis = shell ? shell->GetBasisView() : nullptr;
    return basis ? basis->GetItemEntry(basis->GetSelectedItem()) : nullptr;
}

CString CZOVListView::GetBasisValue(const CString& name) const
{
    const CBasisEntry* entry = GetMode() == Mode::Basis ? GetSelectedBasisEntry() : nullptr;
    const ZovShell* shell = GetShell();
    if (!entry || !shell)
        return CString();
    const CString& key = CProjBasisView::GetSelectedBasisKey();
    if (name == kPropertyRow)
        return entry->GetTitle();
    if (name == kSpecificationsFileRow) {
        CString file = BasisFileOfKey(key);
        if (!file.IsEmpty() && key.CompareNoCase(kSimulatorTypeKey) != 0)
            file += " (*)";
        return file;
    }
    if (!IsProjectProperties(key))
        return CString();
    const char* project = shell->GetProjectName().c_str();
    const char* scenario = shell->GetScenarioName().c_str();
    for (const auto& info : kProjectInfoRows) {
        if (name != info.row)
            continue;
        CString value;
        if (!CvlZOVLib::GetProjInfoValue(project, scenario, info.slot, value, 512) && name == "Created in Version")
            CvlZOVLib::GetProjInfoValue(project, scenario, "Version", value, 512);
        return value;
    }
    if (name != kComponentCountRow && name != kAreaCountRow)
        return CString();
    const ProjectCounts counts = CountProject(*shell);
    const int count = name == kComponentCountRow ? counts.components.GetCount() : counts.areas.GetCount();
    CString value;
    if (counts.valid && count > 0)
        value.Format("%d", count);
    return value;
}
