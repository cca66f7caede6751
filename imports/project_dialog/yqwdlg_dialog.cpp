// The project dialogs' entry points: the project dialog (CYqwProjectDialog) and the TQN product's
// new-project dialog (CYqwTqnProjectDialog), filled from the caller's buffers and written back
// into them when the user confirms a choice the dialog accepts.
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_dialog/projectdlg.h"
#include "imports/project_dialog/propertiesdlg.h"
#include "imports/project_dialog/tqndlg.h"
#include "imports/project_dialog/yqwdlg.h"
#include "platform/msgbox.h"

#include <string>
#include <vector>

namespace {

// Types for which the dialog may show the extra fields of a new project; the caller must also
// supply their buffers.
bool ShowsNewProjectFields(int type)
{
    return type == kYqwNewProject || type == kYqwNewTemplate || type == kYqwStartupChoice;
}

// Loads the dialog from the buffers, runs it and copies back only the description and remarks. A
// read-only run closed with OK still returns 1, with the buffers left as they were.
int RunPropertiesDialog(int type, const char* project, const char* scenario, int* units, char* description,
                        char* remarks)
{
    const bool readOnly = type == kYqwOtherProjectProperties;
    CYqwPropertiesDialog dialog(readOnly);
    const auto load = [](const char* buffer, std::size_t size) { return buffer ? TextOfBuffer(buffer, size) : CString(); };
    dialog.m_project = load(project, kYqwPathSize);
    dialog.m_scenario = load(scenario, kYqwPathSize);
    // Without a pointer the units count as not known and show as a blank.
    dialog.m_units = units ? *units : -1;
    dialog.m_description = load(description, kYqwDescriptionSize);
    dialog.m_remarks = load(remarks, kYqwRemarksSize);
    if (dialog.DoModal() != IDOK)
        return 0;
    if (!readOnly) {
        if (description)
            CopyToBuffer(dialog.m_description, description, kYqwDescriptionSize);
        if (remarks)
            CopyToBuffer(dialog.m_remarks, remarks, kYqwRemarksSize);
    }
    return 1;
}

} // namespace

// Passes the caller's buffers through the dialog's members: load, run, then store on OK. Only
// pointers arrive here, so the buffers must really have the sizes declared in the header.
int YqwDlg_RunProjectDialog(int type, char* location, char* project, char* text256, char* scenario, int* units,
                            char* description, char* remarks, char* existingFile, int* kind)
{
    // The properties types leave here, so location, text256, existingFile and kind are not touched
    // for them.
    if (type == kYqwOpenProjectProperties || type == kYqwOtherProjectProperties)
        return RunPropertiesDialog(type, project, scenario, units, description, remarks);
    // The extra fields appear as a group: a single null among these six pointers hides them all,
    // as there would be no place to return that value.
    const bool newFields = ShowsNewProjectFields(type) && units && description && remarks && existingFile && kind;
    CYqwProjectDialog dialog(type, newFields);
    dialog.m_location = location ? TextOfBuffer(location, kYqwPathSize) : CString();
    // A null and an empty location are treated alike, and the default filled in here is returned
    // to the caller on OK unless the user changes it.
    if (dialog.m_location.IsEmpty())
        dialog.m_location = YqwDlg_DefaultLocation(type);
    const auto load = [](const char* buffer, std::size_t size) { return buffer ? TextOfBuffer(buffer, size) : CString(); };
    dialog.m_project = load(project, kYqwPathSize);
    dialog.m_scenario = load(scenario, kYqwPathSize);
    dialog.m_description = load(description, kYqwDescriptionSize);
    dialog.m_remarks = load(remarks, kYqwRemarksSize);
    dialog.m_existingFile = load(existingFile, kYqwPathSize);
    // Any value but 0 becomes 1, so -1 is taken as metric here, unlike in the properties dialog. A
    // null pointer keeps the member's initial 1.
    if (units)
        dialog.m_units = *units == 0 ? 0 : 1;
    if (kind)
        dialog.m_kind = *kind;
    // Leaving before the first store keeps all the caller's buffers unchanged on Cancel.
    if (dialog.DoModal() != IDOK)
        return 0;
    const auto store = [](const CString& text, char* buffer, std::size_t size) {
        if (buffer)
            CopyToBuffer(text, buffer, size);
    };
    store(dialog.m_location, location, kYqwPathSize);
    store(dialog.m_project, project, kYqwPathSize);
    store(dialog.m_scenario, scenario, kYqwPathSize);
    store(dialog.m_description, description, kYqwDescriptionSize);
    store(dialog.m_remarks, remarks, kYqwRemarksSize);
    store(dialog.m_existingFile, existingFile, kYqwPathSize);
    // This buffer is never read or shown; a confirmed choice just empties it.
    if (text256)
        text256[0] = '\0';
    if (units)
        *units = dialog.m_units;
    if (kind)
        *kind = dialog.m_kind;
    return 1;
}

// Follows the same load, run and store steps, with all six buffers of one size. The model project
// and scenario passed in are the entries selected at the start, if they are listed.
int YqwDlg_New_TQN_Project(char* location, char* project, char* scenario, char* baseFolder, char* modelProject,
                           char* modelScenario)
{
    const auto load = [](const char* buffer) { return buffer ? TextOfBuffer(buffer, kYqwPathSize) : CString(); };
    CYqwTqnProjectDialog dialog;
    dialog.m_location = load(location);
    // Uses the default of an ordinary new project, as this dialog has no type of its own.
    if (dialog.m_location.IsEmpty())
        dialog.m_location = YqwDlg_DefaultLocation(kYqwNewProject);
    dialog.m_project = load(project);
    dialog.m_scenario = load(scenario);
    dialog.m_baseFolder = load(baseFolder);
    dialog.m_modelProject = load(modelProject);
    dialog.m_modelScenario = load(modelScenario);
    if (dialog.DoModal() != IDOK)
        return 0;
    const auto store = [](const CString& text, char* buffer) {
        if (buffer)
            CopyToBuffer(text, buffer, kYqwPathSize);
    };
    store(dialog.m_location, location);
    store(dialog.m_project, project);
    store(dialog.m_scenario, scenario);
    store(dialog.m_baseFolder, baseFolder);
    store(dialog.m_modelProject, modelProject);
    store(dialog.m_modelScenario, modelScenario);
    return 1;
}
