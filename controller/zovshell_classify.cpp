// Equipment classification by outside classifier programs, and the interactive re-sizing of a
// component.
//
// The classifiers are named in the product settings of "SourceDir": "select.ini" maps a
// category to a classifier's section (key = category in the section "[Categories]"), and
// "ZOV.INI" gives that section's "FileName" (the selection program) and "FileName2" (the
// preliminary classification, optional); relative paths lie in "SourceDir". The request and
// the answer go through the record "equipment information" of the process object file "proc"
// of the project folder. Each classifier is started with an argument vector and waited for in
// the waiting window (Cancel and the time-out give up); a classifier is done when it ended and
// deleted the marker "TQN10000" it was given. A failed, abandoned or unfinished classification
// puts "proc" back from "procbk".
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/basisstate.h"

#include "controller/busywnd.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/app_utility/app_utils.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/registry/installpath.h"
#include "imports/status_bar/statusbar.h"
#include "imports/work_ini/inifile.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

namespace {

// ClassifyEquipment finds the programs, writes its request into the process file, commits the
// project files and runs the optional preliminary program before the selection program. The
// process file carries both question and answer, so the two answer codes are read before the
// backup is copied over it. MakeBlockKey joins them in the same fixed-width layout by which the
// component code was cut. ResizeComponent uses no classifier, but it likewise commits the project
// files before its work and reloads them afterwards.
constexpr std::size_t kComponentCodeLength = 14;
// A component code holds 4 characters of category and then 10 of item type, which makes the 14
// required above; the three lengths must change together.
constexpr std::size_t kCategoryCodeLength = 4;
constexpr std::size_t kItemTypeCodeLength = 10;
constexpr const char* kClassifierMarker = "TQN10000";
constexpr const char* kRequestRecord = "equipment information";
constexpr const char* kComponentRecord = "ZOV Component";
constexpr const char* kSelectionFile = "select.ini";
constexpr const char* kSelectionSection = "Categories";
constexpr const char* kClassifierSettingsFile = "ZOV.INI";
constexpr int kComponentEditorClass = 1705;

// An empty selection program means no classification is possible, while an empty preliminary
// program only skips that step.
struct Classifiers
{
    std::string selection;
    std::string preliminary;
};

std::string TrimmedRight(std::string text)
{
    // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A file that cannot be loaded and a missing key both give an empty string, so callers need just
// one test.
std::string IniValue(const std::string& file, const std::string& section, const std::string& key)
{
    IniFile ini;
    if (!ini.Load(file))
        return {};
    return ini.Get(section, key).value_or(std::string());
}

// The program a setting names, in "SourceDir" when relative; empty when it is not there.
std::string ExistingProgram(const std::string& sourceDir, const std::string& named)
{
    // Must come before the call of front(), which is undefined on an empty string.
    if (named.empty())
        return {};
    const std::string path = named.front() == '/' ? named : platform::PathJoin(sourceDir, named);
    return platform::FileExists(path) ? path : std::string();
}

// Looks up in two steps, category to section and section to programs; a category without a section
// ends with both programs empty.
Classifiers ClassifiersFor(const char* category)
{
    const std::string sourceDir = vlreg::InstallFolder("SourceDir");
    const std::string section =
        IniValue(platform::PathJoin(sourceDir, kSelectionFile), kSelectionSection, category ? category : "");
    if (section.empty())
        return {};
    const std::string settings = platform::PathJoin(sourceDir, kClassifierSettingsFile);
    return {ExistingProgram(sourceDir, IniValue(settings, section, "FileName")),
            ExistingProgram(sourceDir, IniValue(settings, section, "FileName2"))};
}

// Makes a second attempt at _vl_ld_32 only if _vl_af3_11 and _vl_af3_4 both answer OBJF_OK, in
// that order.
bool LoadProcessForUpdate()
{
    if (_vl_ld_32(projectfiles::kProcessFile))
        return true;
    return _vl_af3_11(projectfiles::kProcessFile) == OBJF_OK && _vl_af3_4(projectfiles::kProcessFile) == OBJF_OK && _vl_ld_32(projectfiles::kProcessFile);
}

// The code needs at least 4 characters, since substr throws when it starts past the end; the
// length check in ClassifyEquipment ensures this.
bool WriteClassificationRequest(const char* category, const char* className, const std::string& code,
                                const CString& itemName)
{
    if (!LoadProcessForUpdate())
        return false;
    _vl_ld_20(projectfiles::kProcessFile, kRequestRecord);
    _vl_ld_24(projectfiles::kProcessFile, kRequestRecord, "category code");
    _vl_ld_24(projectfiles::kProcessFile, kRequestRecord, "item type code");
    _vl_ld_24(projectfiles::kProcessFile, kRequestRecord, "classification status");
    _vl_ld_13(projectfiles::kProcessFile, kRequestRecord, "category", category ? category : "");
    _vl_ld_13(projectfiles::kProcessFile, kRequestRecord, "class_name", className ? className : "");
    // The code "AB  CENTRIF   " is stored as "AB" and "CENTRIF"; characters after the 14th are
    // ignored.
    _vl_ld_13(projectfiles::kProcessFile, kRequestRecord, "category code", TrimmedRight(code.substr(0, kCategoryCodeLength)).c_str());
    _vl_ld_13(projectfiles::kProcessFile, kRequestRecord, "item type code",
              TrimmedRight(code.substr(kCategoryCodeLength, kItemTypeCodeLength)).c_str());
    _vl_ld_25(projectfiles::kProcessFile, kComponentRecord);
    _vl_ld_20(projectfiles::kProcessFile, kComponentRecord, itemName.c_str());
    if (_vl_ld_34(projectfiles::kProcessFile))
        return true;
    _vl_ld_33(projectfiles::kProcessFile);
    return false;
}

// An empty result can also mean that the file could not be opened, so ClassifyEquipment treats an
// empty category code as a failure.
CString ProcessSlot(const char* slot)
{
    CString value;
    if (_vl_ld_31(projectfiles::kProcessFile)) {
        _vl_ld_10(projectfiles::kProcessFile, kRequestRecord, slot, value);
        _vl_ld_33(projectfiles::kProcessFile);
    }
    return value;
}

// Overwrites the request and the answers together, so any slot still wanted has to be read first.
void RestoreProcessFile()
{
    ffile_obj_file_copy(projectfiles::kProcessBackupFile, projectfiles::kProcessFile);
}

// Runs one classifier on "proc"; true when it ended and removed its marker.
bool RunClassifier(const std::string& program, const std::vector<std::string>& arguments)
{
    // The marker is made anew for each run, because a successful preliminary run has removed its
    // own.
    platform::WriteFileAtomically(kClassifierMarker, "");
    bool started = false;
    const int ended = CvlAppUtils::LaunchProcessWait(program.c_str(), arguments, CvlAppUtils::WaitTimeoutSetting(),
                                                     nullptr, nullptr, &started);
    // The marker is tested before it is deleted here; the other order would make every run look
    // finished.
    const bool markerLeft = platform::FileExists(kClassifierMarker);
    ::DeleteFile(kClassifierMarker);
    return started && ended && !markerLeft;
}

} // namespace

// The category is padded or cut to 4 characters so that the item type always starts at the fifth:
// "AB" and "CENTRIF" give "AB  CENTRIF", and "AB" alone gives "AB". A null part counts as empty.
CString ZovShell::TreeOps::MakeBlockKey(const char* categoryCode, const char* itemTypeCode)
{
    std::string key = categoryCode ? categoryCode : "";
    key.resize(kCategoryCodeLength, ' ');
    key += itemTypeCode ? itemTypeCode : "";
    return CString(TrimmedRight(key));
}

// Sets resultCode only when it returns 1; on each 0 the caller's value stays as it was.
int ZovShell::TreeOps::ClassifyEquipment(ZovShell& shell, const char*, const char* secondClassLevel, const char* category, const char*,
                                const char* componentCode, CString& resultCode)
{
    const std::string code = componentCode ? componentCode : "";
    if (code.size() < kComponentCodeLength)
        return 0;
    const Classifiers classifiers = ClassifiersFor(category);
    // Tested before the request is written, so a category without a selection program leaves the
    // process file untouched.
    if (classifiers.selection.empty())
        return 0;
    if (!WriteClassificationRequest(category, secondClassLevel, code, shell.m_basis->classificationItem))
        return 0;
    // The classifiers are separate programs, so the request has to be committed before the first
    // one starts.
    ProjectOps::CommitProjectFiles(shell);
    if (!classifiers.preliminary.empty()) {
        CString status;
        status.Format("Performing the preliminary equipment classification for %s. Please wait...",
                      shell.m_basis->classificationItem.c_str());
        TreeOps::StatusWrite(0, status.c_str());
        const bool done = RunClassifier(classifiers.preliminary, {"-cas", projectfiles::kProcessFile, kClassifierMarker});
        // Only the word "failure", in any letter case, stops the work here; an empty or different
        // status lets the selection go on.
        if (!done || ProcessSlot("classification status").CompareNoCase("failure") == 0) {
            ProjectOps::ReloadProjectFiles(shell);
            RestoreProcessFile();
            return 0;
        }
    }
    busywnd_show("Selecting appropriate project component type.", "Please wait ...", shell.m_instance, shell.m_mainWindow);
    CString status;
    status.Format("Selecting the appropriate equipment type for %s. Please wait...", shell.m_basis->classificationItem.c_str());
    TreeOps::StatusWrite(0, status.c_str());
    const bool selected = RunClassifier(
        classifiers.selection, {"HIDE", vlreg::InstallFolder("SourceDir"), projectfiles::kProcessFile, "-cas", kClassifierMarker});
    // Hidden before the result is judged, so no return below can leave the waiting window up.
    busywnd_hide();
    const CString categoryCode = ProcessSlot("category code");
    const CString itemTypeCode = ProcessSlot("item type code");
    // The backup is put back after a success too, because the answer now lives in the two strings
    // above.
    RestoreProcessFile();
    ProjectOps::ReloadProjectFiles(shell);
    // An empty item type is accepted, and the key is then the category alone.
    if (!selected || categoryCode.IsEmpty())
        return 0;
    resultCode = TreeOps::MakeBlockKey(categoryCode.c_str(), itemTypeCode.c_str());
    return 1;
}

// The sizing permission blocks interactive calls only; other calls go on and hand the permission
// to the editor. The result stays 0 when the editor is not valid.
int ZovShell::TreeOps::ResizeComponent(ZovShell& shell, const char* componentName, int interactive, int sizingMode, int sizingOption)
{
    if (interactive && !shell.m_basis->sizingAllowed)
        return 0;
    ProjectOps::CommitProjectFiles(shell);
    int result = 0;
    {
        // The inner block destroys the editor and then the project it points to before the tree is
        // refreshed and the files are reloaded.
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        CvlProjectObjectUI editor(componentName, kComponentEditorClass, &project);
        if (editor.IsValid()) {
            CString allowResize;
            // The default is "yes", so only an explicit "no", own or inherited, forbids resizing;
            // the editor is still called then, but with option 0.
            editor.Object()->GetValueWithInheritance("CpAllowResize", allowResize, "yes");
            const bool resizable = allowResize.CompareNoCase("no") != 0;
            result = editor.SizeInteractive(shell.m_mainWindow, resizable ? sizingOption : 0, shell.m_basis->sizingAllowed, sizingMode);
        }
    }
    // An id of 0 means the component was not found, and the refresh is skipped.
    if (const DWORD_PTR id = shell.FindComponentId(componentName))
        TreeOps::RefreshItemAttribute(shell, id);
    ProjectOps::ReloadProjectFiles(shell);
    return result;
}

// The first argument is ignored, so the number passed makes no difference to the text shown.
void ZovShell::TreeOps::StatusWrite(WORD, const char* text)
{
    status_write_simple(text);
}

void ZovShell::TreeOps::StatusWrite2(WORD, const char* text)
{
    status_write_simple(text);
}
