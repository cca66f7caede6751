// The project dialog's rules: which names it accepts, where a choice lands, and what it asks
// before a choice would make or replace a stored scenario.
#include "imports/project_dialog/yqwdlg.h"

#include "imports/project_model/projectpaths.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The limit counts the chars of a std::string: 255 pass and 256 are refused.
constexpr std::size_t kLongestName = 255;

bool IsTemplateType(int type)
{
    return type == kYqwSaveAsTemplate || type == kYqwOpenTemplate || type == kYqwNewTemplate;
}

bool IsNewType(int type)
{
    return type == kYqwNewProject || type == kYqwNewTemplate;
}

bool IsSaveAsType(int type)
{
    return type == kYqwSaveAs || type == kYqwSaveAsTemplate || type == kYqwRecoverySaveAs;
}

// Types whose target must already exist. kYqwStartupChoice is in none of the new, save-as and open
// groups, so its choice is accepted whether or not the folder exists.
bool IsOpenType(int type)
{
    return type == kYqwOpenProject || type == kYqwOpenTemplate || type == kYqwMergeSource;
}

// A new project without a scenario gets the default one; the other types need one.
CString ScenarioOf(int type, const YqwChoice& choice)
{
    return choice.scenario.IsEmpty() && IsNewType(type) ? CString("BaseCase") : choice.scenario;
}

} // namespace

// The tests run in order and the first that fails gives the message. "a..b" is refused because
// ".." is looked for anywhere in the name, while a single dot is refused only when it is the whole
// name. The cast to unsigned char matters where char is signed: a byte such as 0xE9 would be
// negative there and count as a control character.
CString YqwDlg_NameProblem(const char* name, const char* what)
{
    CString problem;
    const std::string text = name ? name : "";
    if (text.empty())
        problem.Format("Please enter a %s name.", what);
    else if (text.size() > kLongestName)
        problem.Format("The %s name is longer than %zu characters.", what, kLongestName);
    else if (text.find_first_of("/\\") != std::string::npos)
        problem.Format("The %s name must not contain \"/\" or \"\\\".", what);
    else if (text.find("..") != std::string::npos || text == ".")
        problem.Format("The %s name must not contain \"..\" or be \".\".", what);
    else if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        problem.Format("The %s name must not contain control characters.", what);
    return problem;
}

CString YqwDlg_DefaultLocation(int type)
{
    if (IsTemplateType(type))
        return CString(vlreg::InstallFolder("UserTemplatesDir"));
    if (!projmodel::CurrentLocation().empty())
        return CString(projmodel::CurrentLocation());
    return CString(vlreg::InstallFolder("ProjectArchiveDir"));
}

CString YqwDlg_TargetFolder(int type, const YqwChoice& choice)
{
    // Only a new template has its location replaced; the other template types use the location in
    // the choice.
    const CString location = type == kYqwNewTemplate ? CString(vlreg::InstallFolder("UserTemplatesDir")) : choice.location;
    const CString scenario = ScenarioOf(type, choice);
    // An incomplete choice gives no folder, instead of a path that stops at a parent. A new
    // project "Plant" without a scenario is still complete, as ScenarioOf supplies "BaseCase".
    if (location.IsEmpty() || choice.project.IsEmpty() || scenario.IsEmpty())
        return CString();
    return CString(platform::PathJoin(location.str(), choice.project.str(), scenario.str()));
}

// Checks the names first, then the location and archive, and only then looks at the target folder,
// since that path is built from the names. An empty message is the sign that the names passed.
// Nothing is created or deleted here.
YqwVerdict YqwDlg_CheckChoice(int type, const YqwChoice& choice, CString& message)
{
    message = YqwDlg_NameProblem(choice.project.c_str(), "project");
    // A blank scenario is let through for the new types only, matching the default in ScenarioOf.
    if (message.IsEmpty() && !(IsNewType(type) && choice.scenario.IsEmpty()))
        message = YqwDlg_NameProblem(choice.scenario.c_str(), "scenario");
    if (!message.IsEmpty())
        return YqwVerdict::Refuse;
    if (type != kYqwNewTemplate && choice.location.IsEmpty()) {
        message = "Please choose a location.";
        return YqwVerdict::Refuse;
    }
    // The archive counts only for the new types; with another type, a kind of 8 is not looked at.
    if (IsNewType(type) && choice.kind == kYqwKindArchive &&
        (choice.existingFile.IsEmpty() || !platform::FileExists(choice.existingFile.str()))) {
        message = "Please choose an existing project archive.";
        return YqwVerdict::Refuse;
    }
    const CString target = YqwDlg_TargetFolder(type, choice);
    const bool exists = platform::FolderExists(target.str());
    const CString scenario = ScenarioOf(type, choice);
    if (IsOpenType(type) && !exists) {
        message.Format("Project '%s - %s' not found", choice.project.c_str(), scenario.c_str());
        return YqwVerdict::Refuse;
    }
    // A new project never replaces a stored scenario, so there is no question here, unlike for the
    // save-as types below.
    if (IsNewType(type) && exists) {
        message.Format("The scenario '%s' of project '%s' already exists in %s.\nPlease choose another name.",
                       scenario.c_str(), choice.project.c_str(), choice.location.c_str());
        return YqwVerdict::Refuse;
    }
    if (IsSaveAsType(type) && exists) {
        message.Format("The scenario '%s' of project '%s' already exists in %s.\n\nDo you want to replace it?",
                       scenario.c_str(), choice.project.c_str(), choice.location.c_str());
        return YqwVerdict::AskReplace;
    }
    return YqwVerdict::Accept;
}

// Each name ends with "\n", the last one too, so two projects give "A\nB\n"; YqwFillList copes
// with the empty rest. Folders whose names fail IsSafeName are left out.
CString YqwDlg_StoredProjects(const char* location)
{
    std::string names;
    for (const std::string& name : platform::ListFolder(location ? location : "", "*", platform::ListKind::Folders))
        if (projmodel::IsSafeName(name.c_str()))
            names += name + '\n';
    return CString(names);
}

CString YqwDlg_StoredScenarios(const char* location, const char* project)
{
    // Returns an empty list before a missing location or an unfit project name can become part of
    // the path.
    if (!location || !*location || !projmodel::IsSafeName(project))
        return CString();
    std::string names;
    for (const std::string& name :
         platform::ListFolder(platform::PathJoin(location, project), "*", platform::ListKind::Folders))
        if (projmodel::IsSafeName(name.c_str()))
            names += name + '\n';
    return CString(names);
}
