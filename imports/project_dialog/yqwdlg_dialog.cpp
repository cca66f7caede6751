// The project dialog as the user sees it: the location, the stored projects and scenarios of it
// to pick from, the names, units, description, remarks and the archive a new project may start
// from. A confirmed choice the rules refuse is explained and the dialog is shown again; one that
// would replace a stored scenario is asked about first.
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_dialog/yqwdlg.h"
#include "platform/msgbox.h"

#include <string>
#include <vector>

namespace {

const char* TitleOf(int type)
{
    switch (type) {
    case kYqwOpenProject: return "Open Project";
    case kYqwOpenTemplate: return "Open Template";
    case kYqwNewProject: return "New Project";
    case kYqwNewTemplate: return "New Template";
    case kYqwSaveAs: return "Save Project As";
    case kYqwSaveAsTemplate: return "Save As Template";
    case kYqwRecoverySaveAs: return "Save Recovered Project As";
    case kYqwStartupChoice: return "Open or Create a Project";
    default: return "Project";
    }
}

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

// One showing of the dialog; its answer (1 OK).
int ShowOnce(int type, Fields& fields, bool withUnits, bool withTexts, bool withKind)
{
    CStandInDialog dialog(kYqwProjectDialog, TitleOf(type));
    const CString location = TextOfBuffer(fields.location.data(), fields.location.size());
    const CString project = TextOfBuffer(fields.project.data(), fields.project.size());
    dialog.AddInfo(yqwfield::kStoredProjects, YqwDlg_StoredProjects(location.c_str()).c_str());
    dialog.AddInfo(yqwfield::kStoredScenarios, YqwDlg_StoredScenarios(location.c_str(), project.c_str()).c_str());
    dialog.AddText(yqwfield::kLocation, fields.location.data(), fields.location.size());
    dialog.AddChoice(yqwfield::kProject, fields.project.data(), fields.project.size(),
                     YqwDlg_StoredProjects(location.c_str()).c_str());
    dialog.AddChoice(yqwfield::kScenario, fields.scenario.data(), fields.scenario.size(),
                     YqwDlg_StoredScenarios(location.c_str(), project.c_str()).c_str());
    if (withUnits)
        dialog.AddNumber(yqwfield::kUnits, &fields.units);
    if (withTexts) {
        dialog.AddText(yqwfield::kDescription, fields.description.data(), fields.description.size());
        dialog.AddText(yqwfield::kRemarks, fields.remarks.data(), fields.remarks.size(), kYqwRemarksLength);
    }
    if (withKind) {
        dialog.AddText(yqwfield::kExistingFile, fields.existingFile.data(), fields.existingFile.size());
        dialog.AddNumber(yqwfield::kKind, &fields.kind);
    }
    return dialog.Run(nullptr);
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
    Fields fields;
    Load(fields.location, location, kYqwPathSize);
    if (fields.location.front() == '\0')
        CopyToBuffer(YqwDlg_DefaultLocation(type), fields.location.data(), fields.location.size());
    Load(fields.project, project, kYqwPathSize);
    Load(fields.scenario, scenario, kYqwPathSize);
    Load(fields.description, description, kYqwDescriptionSize);
    Load(fields.remarks, remarks, kYqwRemarksSize);
    Load(fields.existingFile, existingFile, kYqwPathSize);
    if (units)
        fields.units = *units;
    if (kind)
        fields.kind = *kind;
    const bool withUnits = units && ShowsNewProjectFields(type);
    const bool withTexts = description && remarks && ShowsNewProjectFields(type);
    const bool withKind = existingFile && kind && ShowsNewProjectFields(type);
    for (;;) {
        if (ShowOnce(type, fields, withUnits, withTexts, withKind) != 1)
            return 0;
        if (Accepted(type, fields))
            break;
    }
    Store(fields.location, location, kYqwPathSize);
    Store(fields.project, project, kYqwPathSize);
    Store(fields.scenario, scenario, kYqwPathSize);
    Store(fields.description, description, kYqwDescriptionSize);
    Store(fields.remarks, remarks, kYqwRemarksSize);
    Store(fields.existingFile, existingFile, kYqwPathSize);
    if (text256)
        text256[0] = '\0';
    if (units)
        *units = fields.units;
    if (kind)
        *kind = fields.kind;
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
