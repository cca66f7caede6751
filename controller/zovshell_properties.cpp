// The project properties dialog of the open project or of a project the import palette names,
// and the pickers of a stored project and of another scenario of the open project.
#include "controller/paletteviews.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell.h"
#include "controller/simulatorops.h"

#include "controller/projectfileinfo.h"
#include "controller/zovshell_lifecycle.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/apptasks.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <vector>

using namespace lifecycle;

namespace {

// The units read passes one more than this as its size. It must not drop below
// kMetricPrefixLength, or the prefix test in UnitsValue could not match.
constexpr int kUnitsTextLength = 7;
constexpr const char* kMetricPrefix = "METRIC";
// Must equal the length of kMetricPrefix: the test compares exactly this many leading characters
// with the whole prefix.
constexpr int kMetricPrefixLength = 6;
constexpr int kProjectPickerKind = 0;
constexpr int kScenarioPickerKind = 11;
constexpr int kPicked = 1;
constexpr int kNamesSize = 65536;

// The unit-system value the dialog shows: 1 metric, 0 another system, -1 none recorded.
int UnitsValue(const CString& units)
{
    if (units.IsEmpty())
        return -1;
    // Only the first six characters count, in any case: "Metric2" is cut to "Metric" and gives 1,
    // while "MET" or "ENGLISH" gives 0.
    return units.Left(kMetricPrefixLength).CompareNoCase(kMetricPrefix) == 0 ? 1 : 0;
}

// Makes a writable, zero-filled buffer for the dialog. At most size - 1 characters are copied, so
// the last byte stays a terminator: ten characters into a size of 8 leave seven and a NUL. Longer
// text is cut silently, and size must be at least 1.
std::vector<char> Buffer(const CString& text, std::size_t size)
{
    std::vector<char> buffer(size, '\0');
    text.str().copy(buffer.data(), std::min(text.str().size(), size - 1));
    return buffer;
}

} // namespace

int ZovShell::SimulatorOps::EditProjectProperties(ZovShell& shell)
{
    // These stay empty when there are no views, which the test below takes as the open project.
    CString chosenLocation, chosenProject, chosenScenario;
    if (WorkspaceViews* views = shell.Views())
        views->Palettes()->GetChosenProject(chosenLocation, chosenProject, chosenScenario);
    // The open project picked in the palette is the open project: its edits are written as
    // they would be from the basis view.
    const bool openProject = chosenProject.IsEmpty() ||
                             (chosenProject.CompareNoCase(shell.GetProjectName()) == 0 &&
                              chosenScenario.CompareNoCase(shell.GetScenarioName()) == 0);
    // The palette match ignores case, so the shell's own spelling of both names is used once the
    // open project is recognised.
    const CString project = openProject ? shell.GetProjectName() : chosenProject;
    const CString scenario = openProject ? shell.GetScenarioName() : chosenScenario;
    const std::string folder = openProject ? platform::PathJoin(vlreg::InstallFolder("ProjectsDir"), project.str())
                                           : platform::PathJoin(chosenLocation.str(), project.str());
    // The project library is given a bare name for the open project, but the full folder path for
    // another one, which may lie outside the projects folder.
    const CString place = openProject ? project : CString(folder);
    CString description, units, remarks;
    CvlZOVLib::GetProjInfoValue(place.c_str(), scenario.c_str(), projectfiles::kDescriptionSlot, description,
                                kYqwDescriptionSize);
    CvlZOVLib::GetProjInfoValue(place.c_str(), scenario.c_str(), projectfiles::kUnitsOfMeasureSlot, units,
                                kUnitsTextLength + 1);
    CvlZOVLib::GetProjRemarks(openProject ? project.c_str() : folder.c_str(), scenario.c_str(), remarks,
                              kYqwRemarksSize);
    int unitsValue = UnitsValue(units);
    std::vector<char> location(kYqwPathSize, '\0');
    std::vector<char> projectBuffer = Buffer(project, kYqwPathSize);
    std::vector<char> scenarioBuffer = Buffer(scenario, kYqwPathSize);
    std::vector<char> descriptionBuffer = Buffer(description, kYqwDescriptionSize);
    std::vector<char> remarksBuffer = Buffer(remarks, kYqwRemarksSize);
    // The dialog gets the buffers themselves, and the description and remarks are read back from
    // them afterwards. Their sizes must therefore stay the kYqw sizes used above.
    const int answer = YqwDlg_RunProjectDialog(openProject ? kYqwOpenProjectProperties : kYqwOtherProjectProperties,
                                               location.data(), projectBuffer.data(), nullptr, scenarioBuffer.data(),
                                               &unitsValue, descriptionBuffer.data(), remarksBuffer.data(), nullptr,
                                               nullptr);
    // WriteProjectProperties takes its target from the shell, so calling it for another project
    // would put that project's texts into the open one.
    if (answer && openProject)
        SimulatorOps::WriteProjectProperties(shell, descriptionBuffer.data(), remarksBuffer.data());
    return answer;
}

// Stores the description through the shell's project info and the remarks through the project
// library. The remarks are written even when the info file cannot be taken.
void ZovShell::SimulatorOps::WriteProjectProperties(ZovShell& shell, const char* description, const char* remarks)
{
    // Set before the slot lists are unloaded below, so that the new description is in place by
    // then.
    shell.SetProjectInfoValue(projectfiles::kDescriptionSlot, description);
    const char* info = projectfiles::kProjectInfoFile;
    if (_vl_ld_32(info)) {
        if (shell.ProjectInfo()->slotNames && shell.ProjectInfo()->slotValues)
            lo_unload_list2_all(info, projectfiles::kProjectInfoRecord, shell.ProjectInfo()->slotNames.get(),
                                shell.ProjectInfo()->slotValues.get());
        // Runs whenever _vl_ld_32 succeeded, even if the slot lists are missing, so that the two
        // calls stay paired.
        _vl_ld_34(info);
    }
    CvlZOVLib::SetProjRemarks(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), remarks);
}

int ZovShell::SimulatorOps::SelectArchivedProject(const char* leaveOut, const char* prompt, CString& project)
{
    CString names;
    vlArchiveGetProjectNames(names, kNamesSize);
    // A null or empty leaveOut keeps the full list of names.
    if (leaveOut && *leaveOut)
        _vl_af3_27(names, leaveOut);
    // The picker works on a copy, so the caller's project changes only when the answer is kPicked.
    CString picked = project;
    const int answer = dlgbridge_misc_edit(names.c_str(), picked, prompt, kProjectPickerKind, 0);
    if (answer == kPicked)
        project = picked;
    return answer;
}

// The caller must check the result before using scenario: it is left untouched when there is
// nothing to choose from, but set to the open scenario when the picker ends without a pick.
int ZovShell::SimulatorOps::SelectOtherScenario(ZovShell& shell, const char* prompt, CString& scenario, int flag)
{
    const CvlArchivedProject stored(shell.GetProjectName().c_str());
    CStrList scenarios;
    stored.GetScenarios(scenarios);
    CString names;
    // Each name ends in a newline, the form the picker is given: with A, B and C stored and B
    // open, names becomes "A\nC\n".
    for (int i = 0; i < scenarios.GetCount(); ++i)
        if (scenarios.GetAt(i) != shell.GetScenarioName())
            names += scenarios.GetAt(i) + "\n";
    if (names.IsEmpty()) {
        AfxMessageBox("There are no other scenarios", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CString picked = shell.GetScenarioName();
    const int answer = dlgbridge_misc_edit(names.c_str(), picked, prompt, kScenarioPickerKind, flag);
    scenario = answer == kPicked ? picked : shell.GetScenarioName();
    return answer;
}
