// Tools > Open Estimate Plan: opens the estimate-plan document saved with the project, or the
// template chosen in the preferences (copied into the project folder), with the desktop's
// default program. Only a plain document file of the project folder is ever opened.
#include "app/mainfrm.h"

#include "controller/zovshell.h"
#include "imports/base_object/genericobject.h"
#include "imports/project_model/project.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "project/projectfiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

constexpr const char* kCaption = "Tarvo Velmar Products";

// The extensions of the documents an estimate plan may be: opening anything else with the
// desktop's default action could start a program named by shared project data.
bool IsDocumentName(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        return false;
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<const char*, 8> kFixed = {"pdf", "doc", "docx", "xls", "xlsx", "txt", "rtf", "odt"};
    if (std::find(kFixed.begin(), kFixed.end(), extension) != kFixed.end())
        return true;
    // The open document formats: .ods, .odp, .odg ...
    return extension.size() == 3 && extension[0] == 'o' && extension[1] == 'd' && std::isalpha(
               static_cast<unsigned char>(extension[2]));
}

// The template chosen in the preferences, when it exists.
std::string PreferencesTemplate()
{
    char setting[261] = {};
    VlRegGetUserInfo("Settings\\Miscellaneous\\Tabs", "EstimatePlanDocument", setting, sizeof setting);
    const std::string path = platform::NativePath(setting);
    return !path.empty() && platform::FileExists(path) ? path : std::string();
}

} // namespace

void CMainFrame::OpenEstimatePlan()
{
    ZovShell* shell = GetShell();
    if (!shell)
        return;
    CvlProject project(shell->GetUserInstance(), shell->GetProjectName().c_str(), shell->GetScenarioName().c_str());
    if (!project.IsValid())
        return;
    const std::string folder = shell->ProjectFolder(0).str();
    CvlGenericObject plan(0, platform::PathJoin(folder, projectfiles::kProjectInfoFile).c_str(), "EstimatePlanDocument");
    CString stored;
    if (!plan.IsValid() || !plan.GetValue("DEFAULT", stored))
        stored.Empty();
    const std::string saved = stored.str();
    const std::string templatePath = PreferencesTemplate();
    const std::string templateName = templatePath.empty() ? std::string() : platform::FileNameOf(templatePath);

    if (saved.empty() && templateName.empty()) {
        MessageBox("No Estimate Plan Document found.\n\nPlease specify Estimate Plan Document in "
                   "Tools->Options->Preferences",
                   kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool useSaved = !saved.empty();
    if (!saved.empty() && !templateName.empty() && saved != templateName) {
        CString question;
        question.Format("An Estimate Plan Document \"%s\" was saved with the project.\n\nWould you like to open it "
                        "instead of \"%s\" specified in the Preferences as new Estimate Plan?",
                        saved.c_str(), templateName.c_str());
        useSaved = MessageBox(question.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    const std::string name = useSaved ? saved : templateName;
    if (!IsDocumentName(name)) {
        CString text;
        text.Format("\"%s\" is not a document this program opens as an Estimate Plan.", name.c_str());
        MessageBox(text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string target = platform::PathJoin(folder, name);
    if (!useSaved && !platform::FileExists(target))
        CopyFile(templatePath.c_str(), target.c_str(), TRUE);
    if (platform::FileExists(target))
        platform::OpenWithDesktop(target);
}
