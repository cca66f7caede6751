// The project dialogs' entry points: the project dialog (CYqwProjectDialog) filled from the
// caller's buffers and written back into them when the user confirms, and the TQN product's
// new-project dialog, shown again until its choice passes the dialog's rules.
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_dialog/projectdlg.h"
#include "imports/project_dialog/yqwdlg.h"
#include "platform/msgbox.h"

#include <string>
#include <vector>

namespace {

bool ShowsNewProjectFields(int type)
{
    return type == kYqwNewProject || type == kYqwNewTemplate || type == kYqwStartupChoice;
}

// The fields the dialog edits, in buffers of the library's sizes; the caller's buffers receive
// them only when a choice is accepted.
struct Fields
{
    std::vector<char> location = std::vector<char>(kYqwPathSize);
    std::vector<char> project = std::vector<char>(kYqwPathSize);
    std::vector<char> scenario = std::vector<char>(kYqwPathSize);
    std::vector<char> description = std::vector<char>(kYqwDescriptionSize);
    std::vector<char> remarks = std::vector<char>(kYqwRemarksSize);
    std::vector<char> existingFile = std::vector<char>(kYqwPathSize);
    int units = 1;
    int kind = 0;

    YqwChoice Choice() const
    {
        YqwChoice choice;
        choice.location = TextOfBuffer(location.data(), location.size());
        choice.project = TextOfBuffer(project.data(), project.size());
        choice.scenario = TextOfBuffer(scenario.data(), scenario.size());
        choice.existingFile = TextOfBuffer(existingFile.data(), existingFile.size());
        choice.kind = kind;
        return choice;
    }
};

void Load(std::vector<char>& field, const char* buffer, std::size_t size)
{
    if (buffer)
        CopyToBuffer(TextOfBuffer(buffer, size), field.data(), field.size());
}

void Store(const std::vector<char>& field, char* buffer, std::size_t size)
{
    if (buffer)
        CopyToBuffer(TextOfBuffer(field.data(), field.size()), buffer, size);
}

// Whether the confirmed choice may stand; tells the user why not.
bool Accepted(int type, const Fields& fields)
{
    CString message;
    switch (YqwDlg_CheckChoice(type, fields.Choice(), message)) {
    case YqwVerdict::Accept:
        return true;
    case YqwVerdict::AskReplace:
        return AfxMessageBox(message.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    case YqwVerdict::Refuse:
    default:
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

} // namespace

int YqwDlg_RunProjectDialog(int type, char* location, char* project, char* text256, char* scenario, int* units,
                            char* description, char* remarks, char* existingFile, int* kind)
{
    const bool newFields = ShowsNewProjectFields(type) && units && description && remarks && existingFile && kind;
    CYqwProjectDialog dialog(type, newFields);
    dialog.m_location = location ? TextOfBuffer(location, kYqwPathSize) : CString();
    if (dialog.m_location.IsEmpty())
        dialog.m_location = YqwDlg_DefaultLocation(type);
    const auto load = [](const char* buffer, std::size_t size) { return buffer ? TextOfBuffer(buffer, size) : CString(); };
    dialog.m_project = load(project, kYqwPathSize);
    dialog.m_scenario = load(scenario, kYqwPathSize);
    dialog.m_description = load(description, kYqwDescriptionSize);
    dialog.m_remarks = load(remarks, kYqwRemarksSize);
    dialog.m_existingFile = load(existingFile, kYqwPathSize);
    if (units)
        dialog.m_units = *units == 0 ? 0 : 1;
    if (kind)
        dialog.m_kind = *kind;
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
    if (text256)
        text256[0] = '\0';
    if (units)
        *units = dialog.m_units;
    if (kind)
        *kind = dialog.m_kind;
    return 1;
}

int YqwDlg_New_TQN_Project(char* location, char* project, char* scenario, char* baseFolder, char* modelProject,
                           char* modelScenario)
{
    Fields fields;
    std::vector<char> base(kYqwPathSize), model(kYqwPathSize), modelCase(kYqwPathSize);
    Load(fields.location, location, kYqwPathSize);
    if (fields.location.front() == '\0')
        CopyToBuffer(YqwDlg_DefaultLocation(kYqwNewProject), fields.location.data(), fields.location.size());
    Load(fields.project, project, kYqwPathSize);
    Load(fields.scenario, scenario, kYqwPathSize);
    Load(base, baseFolder, kYqwPathSize);
    Load(model, modelProject, kYqwPathSize);
    Load(modelCase, modelScenario, kYqwPathSize);
    for (;;) {
        CStandInDialog dialog(kYqwTqnDialog, "New Project");
        dialog.AddText(yqwfield::kLocation, fields.location.data(), fields.location.size());
        dialog.AddText(yqwfield::kProject, fields.project.data(), fields.project.size());
        dialog.AddText(yqwfield::kScenario, fields.scenario.data(), fields.scenario.size());
        dialog.AddText(yqwfield::kBaseFolder, base.data(), base.size());
        dialog.AddText("Model Project", model.data(), model.size());
        dialog.AddText("Model Scenario", modelCase.data(), modelCase.size());
        if (dialog.Run(nullptr) != 1)
            return 0;
        if (Accepted(kYqwNewProject, fields))
            break;
    }
    Store(fields.location, location, kYqwPathSize);
    Store(fields.project, project, kYqwPathSize);
    Store(fields.scenario, scenario, kYqwPathSize);
    Store(base, baseFolder, kYqwPathSize);
    Store(model, modelProject, kYqwPathSize);
    Store(modelCase, modelScenario, kYqwPathSize);
    return 1;
}
