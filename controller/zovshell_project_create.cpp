// Creating a project: the names from the project dialog, a copy of the template scenario (or of
// an archive or another project) in the archive location, the open of the new scenario, its
// project information, its first area, and the general project specifications (currency) and
// start date the user confirms before the project is ready.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/basisstate.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/zovshell_lifecycle.h"

#include "controller/mainwindow.h"
#include "imports/app_utility/app_utils.h"
#include "imports/base_object/genericobject.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/dialogs/zov_dlgs_version.h"
#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/config.h"
#include "imports/project_model/derivedvalues.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/transfer.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/utility/utility.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textrules.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace lifecycle;

namespace {

// The class and specification codes below select the area objects and project configs the later
// steps open. kCurrencyFile goes with kCurrencyFileCode in each vlSetProjectConfig call, so the
// two have to be changed together.
constexpr int kMainAreaClass = 155;
constexpr int kPipelineAreaClass = 165;
constexpr int kUnitsSpecsCode = 2229;
constexpr int kGeneralSpecsCode = 2230;
constexpr int kCapitalCostsBasisCode = 2205;
constexpr int kScheduleAdjustmentsCode = 2265;
constexpr int kCurrencyFileCode = 22010;
constexpr const char* kCurrencyFile = "CURRENCY.DAT";



// The version text and the start year ("24") of the dialog library's version record.
struct Version
{
    CString text;
    CString year;
};

// Returns false when the dialog library gives no version record. The year is the last two
// characters of the third word of the release text: "Release 9 2024" gives "24". Fewer than three
// words leave the year empty, and a third word of one character is taken whole.
bool ReadVersion(Version& version)
{
    ZovVersionInfo info{};
    if (!zov_dlgs_GetVersionInfo(&info))
        return false;
    version.text = TextOfBuffer(info.versionText, sizeof info.versionText);
    CStrList words;
    words.AddTextList(TextOfBuffer(info.releaseText, sizeof info.releaseText).c_str(), ' ');
    const CString third = words.GetCount() >= 3 ? words.GetAt(2) : CString();
    version.year = third.GetLength() >= 2 ? third.Right(2) : third;
    return true;
}

// The values of a new main area by units, and the extra values each product gives it.
void SetMainAreaValues(CvlProjectObject& area, bool metric)
{
    // Length and width get the same text, so a new area starts out square: 15 by 15 for a metric
    // project, 50 by 50 otherwise. The height is left blank.
    const char* side = metric ? "15" : "50";
    area.SetValue("ArAreaLength", side);
    area.SetValue("ArAreaWidth", side);
    area.SetValue("ArAreaHeight", "");
    area.SetValue("ArAreaType", "GRADE");
    area.SetValue("CsContractorSetNumber", "1");
    area.SetValue("ArAreaSubAreaTitle", "Main Area");
    const CString product = ProductName();
    // Without a product name the area keeps the common values above and gets neither the extra
    // slots nor the default links.
    if (product.IsEmpty())
        return;
    CStrList names;
    CStrList values;
    // Fills both lists in step, because UnLoadAllSlots is given names and values as two separate
    // lists and pairs them by position. Adding to one list alone would shift each value after it.
    const auto add = [&](const char* name, const char* value) {
        names.AddTail(name);
        values.AddTail(value);
    };
    add("ArUtilityLengthParameter", "0");
    add("ArUtilityStations", "-");
    add("ArPipeRackLength", "0");
    const bool minimal = product.CompareNoCase("RXT") == 0 || product == "Brindle";
    // The number of extra values depends on the product: a minimal one stops at the three above,
    // Plexo gets six, and another product gets seven with the pile requirement.
    if (!minimal) {
        add("ArPrimaryControlCenterReference", "1");
        add("ArUnitSubstationIdentifier", "1");
        add("ArUnitSubstationSubordinateNumber", "0");
        if (product.CompareNoCase("Plexo") != 0)
            add("ArPileDesignRequirement", "PILE");
    }
    // The slot values go in before the default links are made, and the minimal products get no
    // links. Nothing is stored here; the caller commits the area.
    area.UnLoadAllSlots(names, values);
    if (!minimal)
        area.SetDefaultAreaLinks();
}

} // namespace

// Opens its own project object from the names the shell holds, so both names must be set first.
// Returns 0 when that project is not valid. It is called again after the general specifications
// are edited, to bring a changed currency into the file.
int ZovShell::ProjectOps::AppendCurrencyToCurrencyFile(ZovShell& shell)
{
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    return project.IsValid() ? project.AppendProjCurrencyToCurrencyDat() : 0;
}

// Fills the target folder from one of three sources, tried in this order: a model scenario when
// baseFolder is given, a single archive file, or the installed template. Returns 0 when the copy
// fails, and the caller then removes the folders it made. An archive is just copied here; it is
// unpacked later, once the session has started.
int ZovShell::ProjectOps::CopyProjectSource(const std::string& target, const char* scenario, int units, int kind,
                                 const char* existingFile, const char* baseFolder, const char* modelProject,
                                 const char* modelScenario)
{
    if (baseFolder) {
        if (!CvlFileLib::CopyTree(platform::PathJoin(baseFolder, modelProject, modelScenario).c_str(), target.c_str()))
            return 0;
        // The copied archives still carry the model scenario's name, while the steps that follow
        // ask for the new one. With model "Base" and scenario "Rev1", each Base archive is renamed
        // to Rev1 and keeps its extension.
        for (const char* extension : {projectfiles::kProjectArchiveExtension, projectfiles::kDataArchiveExtension})
            MoveFile(platform::PathJoin(target, std::string(modelScenario) + "." + extension).c_str(),
                     platform::PathJoin(target, std::string(scenario) + "." + extension).c_str());
        return 1;
    }
    // The archive kind without a file name falls through to the installed template.
    if (kind == kYqwKindArchive && existingFile && *existingFile) {
        const char* extension = CvlOpenMode::IsTemplateMode() ? projectfiles::kTemplateArchiveExtension
                                                              : projectfiles::kProjectArchiveExtension;
        const std::string archive = platform::PathJoin(target, std::string(scenario) + "." + extension);
        // FALSE lets the copy replace an archive of the same name already in the target.
        if (!CopyFile(existingFile, archive.c_str(), FALSE))
            return 0;
        // The copy is the project's own, also of an archive on a read-only medium.
        std::error_code ignored;
        std::filesystem::permissions(archive, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     ignored);
        return 1;
    }
    const CString templates = CString(vlreg::InstallFolder("TemplateProjectsDir"));
    // Units 0 selects the US_IP template and any other value US_Metric, so the fallback of 1 in
    // CreateNewProject leads to the metric one.
    const char* source = units == 0 ? "US_IP" : "US_Metric";
    return CvlFileLib::CopyTree(platform::PathJoin(templates.str(), source, projectfiles::kDefaultScenario).c_str(),
                                target.c_str());
}

// Runs in a fixed order: close the open project, gather the choices, copy the source to the
// archive location, start the session, fill the working folder, open the files, record the project
// information, then import or set up. Returns 0 on a cancel or a failure up to the open, and the
// result of OpenProjectFiles after that. A cancel in the later specification editor does not undo
// the project.
int ZovShell::ProjectOps::CreateNewProject(ZovShell& shell, const char* projectName, const char* scenarioName)
{
    // Read before the close, because closing a project leaves template mode. The value is passed
    // to CloseForSwitch, which turns the mode on again for a new template.
    const int templateMode = CvlOpenMode::IsTemplateMode();
    const int type = templateMode ? kYqwNewTemplate : kYqwNewProject;
    if (!ProjectOps::CloseForSwitch(shell, templateMode))
        return 0;
    shell.OnProjectSwitch();
    shell.m_openProject->committed = 0;
    shell.m_simulator->simulatorDataLoaded = 0;
    Version version;
    // The version is read before the user is asked anything, since the text is stored later as the
    // version the project was created in.
    if (!ReadVersion(version))
        return 0;
    dir_save_path();
    DWORD units = 1;
    // Units are reset to 1 when the setting cannot be read, whatever the failed call left in the
    // variable.
    if (!VlRegGetUserInfoDW("Settings\\Project", "Units of Measure", &units))
        units = 1;
    // Every buffer starts out empty because each of the three ways below fills just some of them.
    // The TQN dialog, for example, leaves description, remarks and existingFile alone, and the
    // later tests on those must then see an empty text.
    char location[kYqwPathSize] = {};
    char project[kYqwPathSize] = {};
    char text256[kYqwText256Size] = {};
    char scenario[kYqwPathSize] = {};
    char description[kYqwDescriptionSize] = {};
    std::vector<char> remarks(kYqwRemarksSize);
    char existingFile[kYqwPathSize] = {};
    char baseFolder[kYqwPathSize] = {};
    char modelProject[kYqwPathSize] = {};
    char modelScenario[kYqwPathSize] = {};
    int unitsChoice = static_cast<int>(units);
    int kind = 0;
    // The names passed in serve as a preset only when both are given; a project name without a
    // scenario name is ignored.
    if (projectName && *projectName && scenarioName && *scenarioName) {
        CopyToBuffer(projectName, project, sizeof project);
        CopyToBuffer(scenarioName, scenario, sizeof scenario);
    }
    const bool tqn = ProductName().CompareNoCase("TQN") == 0;
    int confirmed = 0;
    if (shell.m_openProject->startupChoice) {
        // Made from the start-up choice: its dialog has asked everything already.
        CopyToBuffer(shell.m_openProject->startupChoice->location.c_str(), location, sizeof location);
        CopyToBuffer(shell.m_openProject->startupChoice->project.c_str(), project, sizeof project);
        CopyToBuffer(shell.m_openProject->startupChoice->scenario.c_str(), scenario, sizeof scenario);
        CopyToBuffer(shell.m_openProject->startupChoice->description.c_str(), description, sizeof description);
        CopyToBuffer(shell.m_openProject->startupChoice->remarks.c_str(), remarks.data(), remarks.size());
        CopyToBuffer(shell.m_openProject->startupChoice->existingFile.c_str(), existingFile, sizeof existingFile);
        unitsChoice = shell.m_openProject->startupChoice->units;
        kind = shell.m_openProject->startupChoice->kind;
        confirmed = 1;
    } else if (tqn) {
        confirmed = YqwDlg_New_TQN_Project(location, project, scenario, baseFolder, modelProject, modelScenario);
    } else {
        confirmed = YqwDlg_RunProjectDialog(type, location, project, text256, scenario, &unitsChoice, description,
                                            remarks.data(), existingFile, &kind);
    }
    // The start page is closed only after a confirmation, so it stays in place when the user
    // cancels the dialog.
    if (confirmed)
        if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
            frame->CloseStartPage();
    // A confirmed dialog with an empty project name counts as a cancel. Nothing is on disk yet, so
    // there are no folders to take back.
    if (!confirmed || !*project) {
        ftRelease();
        return 0;
    }
    // An empty scenario name is replaced before the target path is built; otherwise the copy would
    // land in the project folder itself.
    if (!*scenario)
        CopyToBuffer(projectfiles::kDefaultScenario, scenario, sizeof scenario);
    shell.SetProjectName(project);
    CWaitCursor wait;
    shell.SetScenarioName(scenario);

    // The copy lands where the user chose (the user templates folder for a new template), so that
    // the cache finds it there; never in the installed data.
    const CString root =
        ProjectOps::CreationLocation(type == kYqwNewTemplate ? CString(vlreg::InstallFolder("UserTemplatesDir")) : CString(location), templateMode);
    const std::string target = platform::PathJoin(root.str(), project, scenario);
    // A creation that fails takes away the folders it made.
    const std::string made = root.IsEmpty() ? std::string() : platform::FirstMissingFolder(target);
    // Used by each failure from here until the project is open. The first missing folder was noted
    // before any was made, so the delete reaches only new folders: a new scenario in an existing
    // project loses its scenario folder and leaves its sister scenarios alone. When the target
    // already existed, made is empty and nothing is deleted.
    const auto takeBack = [&] {
        if (!made.empty())
            platform::DeleteTree(made);
        shell.SetProjectName("");
        ftRelease();
        return 0;
    };
    // The order of these tests matters: the write check runs before folders are made, and the copy
    // runs last into a folder that exists. The first failure stops the rest, and all of them end
    // in the same message.
    if (root.IsEmpty() || !projmodel::IsStoredFolderWritable(target) || !platform::MakeFolders(target) ||
        !ProjectOps::CopyProjectSource(target, scenario, unitsChoice, kind, existingFile, tqn ? baseFolder : nullptr,
                           modelProject, modelScenario)) {
        CString text;
        text.Format("The project '%s - %s' cannot be made in\n%s\nbecause that folder cannot be written. Nothing "
                    "was created.",
                    project, scenario, target.c_str());
        ProjectOps::ReportRefusal(text);
        return takeBack();
    }
    // The location has to be current before the session starts and the working folder is asked
    // for, as neither of those calls is given the root.
    CvlZOVLib::SetCurrentProjectLocation(root.c_str());
    if (!ProjectOps::StartSession(shell, project, scenario))
        return takeBack();
    const CString working = CvlZOVLib::GetProjectDir(project, scenario, 0);
    // These two sources arrive as packed archives, so their contents must be in the working folder
    // before OpenProjectFiles reads it. The installed template is copied as a folder tree and
    // needs no such step.
    if (tqn || kind == kYqwKindArchive)
        shell.UnpackProjectArchives(working.c_str(), scenario, nullptr);
    // For kinds 4 and 5 existingFile names a folder. When its parent holds project information,
    // the parent is copied first and the chosen folder after it.
    if ((kind == 4 || kind == 5) && *existingFile) {
        CWaitCursor copying;
        const std::string parent = std::filesystem::path(platform::NativePath(existingFile)).parent_path().string();
        if (ffile_exists(platform::PathJoin(parent, "projinfo.d01").c_str()))
            dir_copy_dir(parent.c_str(), working.c_str());
        dir_copy_dir(existingFile, working.c_str());
    }
    if (ProjectOps::IsProjectUnpacked(working.c_str()))
        ftClearFile(platform::PathJoin(working.str(), projectfiles::kProjectInfoFile).c_str());
    // The 1 asks for the security check, so a new project passes the same access test as a stored
    // one.
    const int opened = ProjectOps::OpenProjectFiles(shell, project, 1);
    if (!opened) {
        ProjectOps::AbandonOpen(project, scenario);
        return takeBack();
    }
    // These values are set in the shell's project information and reach the file together in
    // lo_unload_list2_all below. A slot set after that call is not part of that write. The remarks
    // take their own way through SetProjRemarks.
    shell.SetProjectInfoValue(projectfiles::kProjectFileNameSlot, project);
    shell.SetProjectInfoValue(projectfiles::kDescriptionSlot, description);
    CvlZOVLib::SetProjRemarks(project, scenario, TextOfBuffer(remarks.data(), remarks.size()).c_str());
    shell.SetProjectInfoValue(projectfiles::kUserNameSlot, platform::UserName().c_str());
    shell.SetProjectInfoValue(projectfiles::kComputerNameSlot, platform::ComputerName().c_str());
    shell.SetProjectInfoValue(projectfiles::kCreatedInVersionSlot, version.text.c_str());
    lo_unload_list2_all(projectfiles::kProjectInfoFile, projectfiles::kProjectInfoRecord,
                        shell.ProjectInfo()->slotNames.get(), shell.ProjectInfo()->slotValues.get());
    _vl_ld_34(projectfiles::kProjectInfoFile);
    {
        CWaitCursor recording;
        CvlZOVLib::ArchiveProjectInfo(shell.GetUserInstance(), project, scenario, 1, 1, 1);
    }
    // A TQN project ends here: it gets no import, main area, specification editors or start date
    // from this method.
    if (tqn)
        return opened;
    // Any other existing file is imported into the project just opened. An archive is excluded
    // because its contents were unpacked before the open. A project made by import also skips
    // SetUpNewProject and FixEngineeringStart.
    if (*existingFile && kind != kYqwKindArchive) {
        if (vlImportExternalFile(project, scenario, kind, existingFile)) {
            if (kind == 4 || kind == 5)
                vlRenumberProject(project, scenario, 1, 1);
            // The standard currency file is assigned only when the import brought none, so that an
            // imported one is kept.
            if (!platform::FileExists(platform::PathJoin(working.str(), kCurrencyFile))) {
                vlSetProjectConfig(project, scenario, kCurrencyFile, kCurrencyFileCode);
                shell.SetProjectInfoValue("Currency File", kCurrencyFile);
            }
            // The currency and the data file records are written first; the reload then brings
            // them into the shell before the save.
            ProjectOps::AppendCurrencyToCurrencyFile(shell);
            ProjectOps::RecordProjectDataFiles(shell, working.c_str(), project, scenario);
            shell.ReloadProject();
            shell.SaveProject();
        }
        return opened;
    }
    // The start date comes after the setup, which has by then saved the project and let the user
    // edit its specifications.
    ProjectOps::SetUpNewProject(shell, type, kind);
    ProjectOps::FixEngineeringStart(shell, kind);
    (void)version;
    return opened;
}

// A project needs an area to hold equipment, and the engine evaluates none without one.
int ZovShell::ProjectOps::AddMainAreaIfNone(ZovShell& shell, CvlProject& project)
{
    CStrList areas;
    // Returns 0 when the project is not valid or already has an area. A failed GetAreas counts as
    // no areas, so an area is then added.
    if (!project.IsValid() || (project.GetAreas(areas) && !areas.IsEmpty()))
        return 0;
    // The units come from the project information and not from the dialog's choice, so the area
    // follows what the copied source holds.
    const bool metric = shell.GetProjectInfoValue(projectfiles::kUnitsOfMeasureSlot).CompareNoCase("METRIC") == 0;
    CvlProjectObject area("Main Area", kMainAreaClass, &project, 1);
    if (area.IsValid()) {
        SetMainAreaValues(area, metric);
        area.Commit();
    }
    // Numbered now, as an open numbers a project it finds unnumbered, so that the first save
    // already holds what every later open reads.
    const CString projectName = shell.GetProjectName();
    // The test leaves a project that is already numbered with the numbers it has.
    if (!vlIsProjectNumbered(projectName.c_str(), shell.GetScenarioName().c_str()))
        vlRenumberProject(projectName.c_str(), shell.GetScenarioName().c_str(), 1, 1);
    return 1;
}

void ZovShell::ProjectOps::SetUpNewProject(ZovShell& shell, int /*dialogType*/, int kind)
{
    const CString projectName = shell.GetProjectName();
    CvlProject project(shell.GetUserInstance(), projectName.c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        MessageBox(shell.m_mainWindow, "Invalid Project.", "Message", MB_OK);
    // A template stays without a main area; projects made from it go through this step themselves.
    if (!CvlOpenMode::IsTemplateMode())
        ProjectOps::AddMainAreaIfNone(shell, project);
    // An archive brings its own currency setting, so neither the config nor the currency file is
    // touched for it. The slot below is set for every kind.
    if (kind != kYqwKindArchive) {
        vlSetProjectConfig(projectName.c_str(), shell.GetScenarioName().c_str(), kCurrencyFile, kCurrencyFileCode);
        ProjectOps::AppendCurrencyToCurrencyFile(shell);
    }
    shell.SetProjectInfoValue("Currency File", kCurrencyFile);
    shell.ReloadProject();
    shell.SaveProject();
    if (CvlOpenMode::IsTemplateMode() || kind != kYqwKindArchive) {
        // The flag is raised just for this one editor and lowered right after it, so units
        // specifications opened later are not editable through it. A project from an archive skips
        // the editor unless it is a template.
        shell.m_basis->basisSpecEditable = 1;
        shell.EditSpecByCode(kUnitsSpecsCode);
        shell.m_basis->basisSpecEditable = 0;
    }
    ProjectOps::EditGeneralSpecs(shell, kind);
}

// Returns 1 when the user confirmed all three currency texts, and 0 on a cancel or when the editor
// cannot be opened. The fields are unlocked, edited, checked, stored and locked again, in that
// order.
int ZovShell::ProjectOps::EditGeneralSpecs(ZovShell& shell, int kind)
{
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CvlProjectConfigUI editor(&project, kGeneralSpecsCode);
    if (!project.IsValid() || !editor.IsValid()) {
        AfxMessageBox("Could not open General Project Specs for edit!  Please contact tech support!",
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const int templateMode = CvlOpenMode::IsTemplateMode();
    // The facet value 1.0 opens a field for editing and 0.0 locks it. Outside template mode a
    // project from an archive gets 0.0, so these fields are shown but fixed.
    const CvlFacet editable(1, (templateMode || kind != kYqwKindArchive) ? 1.0 : 0.0);
    for (const char* slot : {"Pipeline Area Flag", "Country Base", "Country Symbol", "Currency Name", "Currency Description"})
        editor.SetFacet(slot, "Editable", editable);
    // The facets are committed before the dialog opens, so that the editor shows the fields in
    // their new state.
    editor.Commit();
    static constexpr std::pair<const char*, const char*> kRequired[] = {
        {"Currency Symbol", "Currency symbol must be specified before continuing."},
        {"Currency Name", "Currency name must be specified before continuing."},
        {"Currency Description", "Currency description must be specified before continuing."},
    };
    // The user may leave the editor with Cancel: the template's currency then stays and the user
    // is told that it is still to be set, instead of being held in the editor.
    bool cancelled = !editor.EditWithDlg(shell.m_mainWindow);
    // Each pass reports every blank field and then opens the editor once. With a symbol given but
    // name and description blank, the user sees two messages and one editor. Text made of spaces
    // counts as blank. The loop ends when nothing is missing or the user cancels.
    for (bool missing = true; !cancelled && missing;) {
        missing = false;
        for (const auto& [slot, message] : kRequired) {
            CString value;
            editor.GetValue(slot, value);
            if (platform::IsBlank(value.str(), platform::kAllSpaces)) {
                AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
                missing = true;
            }
        }
        if (missing)
            cancelled = !editor.EditWithDlg(shell.m_mainWindow);
    }
    editor.Commit();
    if (cancelled)
        AfxMessageBox("The currency of the project is still to be set. Set it in the general project specifications.",
                      MB_OK | MB_ICONINFORMATION);
    // This comes after the commit, because the call opens a project object of its own and does not
    // see what is pending in this editor.
    ProjectOps::AppendCurrencyToCurrencyFile(shell);
    const CvlFacet locked(1, 0.0);
    editor.SetFacet("Country Base", "Editable", locked);
    // Once a project is made its currency and pipeline flag are fixed; a template keeps them open
    // for further editing.
    if (!templateMode)
        for (const char* slot : {"Currency Symbol", "Currency Name", "Currency Description", "Pipeline Area Flag"})
            editor.SetFacet(slot, "Editable", locked);
    editor.Commit();
    CString pipeline;
    editor.GetValue("Pipeline Area Flag", pipeline);
    // Only the first letter counts: "P" or "Pipeline" adds the area, while "N" or an empty flag
    // does not. The reload and save run only when the area was really added.
    if (!templateMode && pipeline.Left(1) == "P") {
        CvlProjectObject area("Pipeline Area", kPipelineAreaClass, &project, 1);
        if (!area.IsValid()) {
            MessageBox(shell.m_mainWindow, "Invalid Pipeline Project.", "Message", MB_OK);
        } else {
            area.SetValue("ArPipelineTitle", "Pipeline Area");
            area.Commit();
            shell.ReloadProject();
            shell.SaveProject();
        }
    }
    return cancelled ? 0 : 1;
}

// Sets the start date in the capital costs basis first and then brings the schedule in line with
// it. It has to run after the project is open, because both configs are found through the project
// and scenario names in the shell.
void ZovShell::ProjectOps::FixEngineeringStart(ZovShell& shell, int kind)
{
    Version version;
    ReadVersion(version);
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CvlProjectConfig basis(&project, kCapitalCostsBasisCode);
    if (kind == kYqwKindArchive) {
        // A project started from an archive marks the basis it brought as used.
        CvlGenericObject information(0, basis.FnWithPath().c_str(), "Standard Basis File Information");
        if (information.IsValid() && information.SetValue("Template", "Used"))
            information.Commit();
    }
    if (!basis.IsValid())
        return;
    static constexpr const char* kSlots[] = {"Estimated Start Year of Plinthwork", "Estimated Start Month of Plinthwork",
                                             "Estimated Start Day of Plinthwork"};
    // The order matches kSlots, as the loop uses one index for both arrays.
    const CString defaults[] = {version.year, "JAN", "1"};
    bool changed = false;
    bool anyMissing = false;
    for (int i = 0; i < 3; ++i) {
        CString value;
        // A slot that cannot be read and one holding only spaces are treated alike.
        const bool missing = !basis.GetValue(kSlots[i], value) || platform::IsBlank(value.str(), platform::kAllSpaces);
        anyMissing = anyMissing || missing;
        // A project made from an archive keeps the start it carries and fills the parts it
        // lacks; any other new project resets the parts its template gives, and leaves a part
        // the template leaves open for the user to give.
        if (kind == kYqwKindArchive ? missing : !missing) {
            // An archive with year 22 and month MAR but no day keeps both and gets day 1. A
            // template with year and month set but no day has them reset to the version's year and
            // JAN, and the day stays open.
            basis.SetValue(kSlots[i], defaults[i].c_str());
            changed = true;
        }
    }
    const bool zov = ProductName().CompareNoCase("Zov") == 0;
    CvlProjectConfig schedule(&project, kScheduleAdjustmentsCode);
    // An archive with a complete start date passes it on to the schedule. Nothing was changed in
    // that case, so the block below does not run and overwrite these values with the defaults.
    if (kind == kYqwKindArchive && !anyMissing && zov && schedule.IsValid()) {
        CString year, month, day;
        basis.GetValue(kSlots[0], year);
        basis.GetValue(kSlots[1], month);
        basis.GetValue(kSlots[2], day);
        schedule.SetValue("PsEngineeringStartDay", day.c_str());
        schedule.SetValue("PsEngineeringStartYear", year.c_str());
        schedule.SetValue("PsEngineeringStartMonth", month.c_str());
        schedule.Commit();
    }
    if (changed) {
        // The basis is committed even when the project has no valid schedule config; only the
        // schedule part is skipped then.
        basis.Commit();
        if (schedule.IsValid()) {
            schedule.SetValue("PsEngineeringStartDay", "1");
            schedule.SetValue("PsEngineeringStartYear", version.year.c_str());
            schedule.SetValue("PsEngineeringStartMonth", "JAN");
            schedule.Commit();
        }
    }
    // Runs last, so that the functions calculate from the basis file as it was just committed. It
    // applies to the Zov product and to projects not made from an archive.
    if (zov && kind != kYqwKindArchive) {
        const CString file = basis.FnWithPath();
        vle_calc_call_all_functions(file.c_str(), CvlZOVLib::GetProjFileUnits(file.c_str()), shell.GetUserInstance());
    }
}
