// The project dialog library: the dialog that chooses a project and scenario (to open, create,
// save as or start with), the open test, and the product the dialogs work for.
#pragma once

#include "platform/cstring.h"

#include <vector>

// Tells the project dialogs the product they work for; 1 when a name was given.
int InitYqwDlg32DLL(const char* productName);
const CString& YqwDlg_ProductName();

// Dialog types.
enum YqwDialogType
{
    kYqwOpenProject = 1,
    kYqwNewProject = 2,
    kYqwSaveAs = 3,
    kYqwRecoverySaveAs = 4,
    kYqwOpenProjectProperties = 5,
    kYqwOtherProjectProperties = 6,
    kYqwMergeSource = 8,   // a stored scenario to merge into the open project
    kYqwSaveAsTemplate = 9,
    kYqwOpenTemplate = 10,
    kYqwNewTemplate = 11,
    kYqwStartupChoice = 12,
};

// Buffer sizes of the dialog's fields.
inline constexpr int kYqwPathSize = 260;
inline constexpr int kYqwText256Size = 256;
inline constexpr int kYqwDescriptionSize = 512;
// Remarks hold up to 6,144 characters; their buffer has room for the terminator as well.
inline constexpr int kYqwRemarksLength = 6144;
inline constexpr int kYqwRemarksSize = kYqwRemarksLength + 1;
// The import kind of a new project made from an existing project archive.
inline constexpr int kYqwKindArchive = 8;

// The name the dialog runs under (for the platform's dialog service) and its field keys.
inline constexpr const char* kYqwProjectDialog = "YqwDlg_RunProjectDialog";
inline constexpr const char* kYqwTqnDialog = "YqwDlg_New_TQN_Project";
namespace yqwfield {
inline constexpr const char* kLocation = "Location";
inline constexpr const char* kProject = "Project";
inline constexpr const char* kScenario = "Scenario";
inline constexpr const char* kUnits = "Units";
inline constexpr const char* kDescription = "Description";
inline constexpr const char* kRemarks = "Remarks";
inline constexpr const char* kExistingFile = "Existing File";
inline constexpr const char* kKind = "Kind";
inline constexpr const char* kStoredProjects = "Stored Projects";
inline constexpr const char* kStoredScenarios = "Stored Scenarios";
inline constexpr const char* kBaseFolder = "Base Folder";
} // namespace yqwfield

// Runs the project dialog of the type. The texts are in and out buffers (location, project,
// scenario and existing file kYqwPathSize, text256 kYqwText256Size, description
// kYqwDescriptionSize, remarks kYqwRemarksSize); every argument after scenario may be null.
// Shown as passed in, written back only when the user confirms a choice the dialog accepts.
// Nonzero when confirmed. Types 5 and 6 show a project's properties: project, scenario and units
// (0 I-P, 1 metric, -1 not known) shown, description and remarks edited; type 6, another
// project than the open one, shows them read-only and writes nothing back.
int YqwDlg_RunProjectDialog(int type, char* location, char* project, char* text256, char* scenario, int* units,
                            char* description, char* remarks, char* existingFile, int* kind);
// The dialog of the "TQN" product's new project: the new names, and the base folder, project and
// scenario of the existing project it is made from. Buffers of kYqwPathSize; nonzero when
// confirmed.
int YqwDlg_New_TQN_Project(char* location, char* project, char* scenario, char* baseFolder, char* modelProject,
                           char* modelScenario);

// Whether the scenario may be opened: 0 when it does not exist in the current location (else
// "ProjectArchiveDir") and when another user holds it (the user is told who); else 1.
int YqwDlg_TestScenario(const char* project, const char* scenario);
// Whether location/project/scenario may be opened: 0, after a message saying why, when it is not
// stored there or another user holds it; else 1. The location is the folder the scenario was
// chosen in (null or empty: the current one), so the test and the open look at the same folder.
int YqwDlg_CheckScenario(const char* location, const char* project, const char* scenario);
// Deletes stored scenarios of location/project after one Yes/No question: the scenario named
// (deleteProjScenario) or every one listed, the whole project (deleteProjScenarios). Nothing is
// deleted, after a message naming the scenario, when one of them is held by another user, open in
// a live session or part of the installed data. The working copies are never touched; with the
// project's last scenario go its folder and its "Projects.obi" entry. 1 when all were deleted.
int deleteProjScenario(const char* location, const char* project, const char* scenario);
int deleteProjScenarios(const char* location, const char* project, const std::vector<CString>& scenarios);
// Nonzero when another user or computer holds location/project/scenario (the location null or
// empty: the current one); message, when given, then says who, within size characters. Names
// that are not plain folder names are never locked: they name no stored scenario.
int YqwDlg_IsScenarioLocked(const char* location, const char* project, const char* scenario, char* message = nullptr,
                            int size = 0);

// ---- The dialog's rules, apart from its window ----
// What is wrong with a project or scenario name (what: "project" or "scenario"): empty when it
// is a name the dialog accepts (not empty, no separator, no "..", no control character, at most
// 255 characters).
CString YqwDlg_NameProblem(const char* name, const char* what);

struct YqwChoice
{
    CString location;
    CString project;
    CString scenario;
    CString existingFile;
    int kind = 0;
};

enum class YqwVerdict
{
    Accept,
    Refuse,       // show the message, the dialog stays
    AskReplace,   // ask the message as a Yes/No question; Yes accepts
};

// Judges a confirmed choice for the dialog type; message says why (Refuse) or what to ask.
YqwVerdict YqwDlg_CheckChoice(int type, const YqwChoice& choice, CString& message);
// The folder a choice of the type lands in: location/project/scenario (for new templates the
// user templates folder stands for the location).
CString YqwDlg_TargetFolder(int type, const YqwChoice& choice);
// The location shown when none is passed in: the user templates folder for template types,
// else the current project location, else "ProjectArchiveDir".
CString YqwDlg_DefaultLocation(int type);
// The projects stored in a location and the scenarios of one of them, "\n"-separated.
CString YqwDlg_StoredProjects(const char* location);
CString YqwDlg_StoredScenarios(const char* location, const char* project);
