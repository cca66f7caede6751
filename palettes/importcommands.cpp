// The archive housekeeping of the import palettes: the context menu, its commands and keys, and
// renaming by label editing. Stored work of other users is at stake, so every command asks the
// passwords it needs before it changes anything, and none deletes or replaces a working copy that
// is open here or in a live session.
#include "palettes/ImportPalette.h"

#include "imports/object_file/object_file.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "imports/utility/ascob.h"
#include "platform/controlbar.h"
#include "platform/files.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "resources/strings.h"

#include <filesystem>
#include <string>

namespace {

constexpr UINT kImportCmdKeyF2 = 0x71;
constexpr UINT kImportCmdKeyF5 = 0x74;
constexpr const char* kImportCmdLockName = "project.lck";
constexpr const char* kImportCmdReportExtension = "szp";
constexpr const char* kImportCmdProjectArchiveExtension = "vzp";
constexpr const char* kImportCmdTemplateArchiveExtension = "vzt";

// Drops one trailing separator so that joined paths do not get two: "C:\Arch\" becomes "C:\Arch".
// An empty archive stays empty.
std::string ImportCmdFolder(const CString& archive)
{
    std::string folder = archive.str();
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

std::string ImportCmdScenarioFolder(const ImportItemData& data)
{
    return platform::PathJoin(ImportCmdFolder(data.archive), data.project.str(), data.scenario.str());
}

// Whether the folder holds a file "project.lck", its name compared as the file system of the
// stored archives compares it (without regard to case).
bool ImportCmdHoldsLockFile(const std::string& folder)
{
    for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::Files))
        if (CString(name.c_str()).CompareNoCase(kImportCmdLockName) == 0)
            return true;
    return false;
}

// An empty name passes this test, since it holds no forbidden character; OnEndLabelEdit turns
// empty names away before it asks.
bool ImportCmdIsAllowedName(const CString& name)
{
    return name.str().find_first_not_of(CImportPalette::kAllowedNameCharacters) == std::string::npos;
}

// Renames folder/old.extension to folder/new.extension; a missing file is no failure.
void ImportCmdRenameArchive(const std::string& folder, const CString& oldName, const CString& newName,
                            const char* extension)
{
    CString from, to;
    from.Format("%s/%s.%s", folder.c_str(), oldName.c_str(), extension);
    to.Format("%s/%s.%s", folder.c_str(), newName.c_str(), extension);
    if (platform::FileExists(from.str()))
        MoveFile(from.c_str(), to.c_str());
}

} // namespace

// The click is passed on as a context menu message carrying the mouse position in screen
// coordinates, so that OnContextMenu is the one place where the menu is built. The result 1 tells
// the tree control that the click has been dealt with.
void CImportPalette::OnRightClick(NMHDR*, LRESULT* result)
{
    *result = 1;
    const DWORD position = GetMessagePos();
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), static_cast<LPARAM>(position));
}

void CImportPalette::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // HitTest needs client coordinates while the popup menu needs screen ones, so the converted
    // position is kept apart from point.
    POINT client {point.x, point.y};
    ::ScreenToClient(GetSafeHwnd(), &client);
    UINT flags = 0;
    const HTREEITEM item = HitTest(CPoint(client.x, client.y), &flags);
    // Only a hit on the item itself counts; the empty space beside it or its expand button brings
    // up no menu.
    if (!item || !(flags & TVHT_ONITEM) || !GetImportData(item))
        return;
    // The commands act on the selected item: the one clicked becomes it.
    SelectItem(item);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    BuildContextMenu(item, menu);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pWnd ? pWnd : this);
}

// The item must have import data, which is read here without a test; OnContextMenu makes sure of
// it.
void CImportPalette::BuildContextMenu(HTREEITEM item, CMenu& menu) const
{
    const ImportItemData& data = *GetImportData(item);
    menu.AppendMenu(MF_STRING, kRefreshCommand, "Refresh");
    // The open scenario is recognised by the marker in its label, so the label text must keep that
    // marker for Close and Unlock to be offered rightly.
    const bool current = GetItemText(item).Find(kCurrentScenarioText) >= 0;
    if (data.kind == kImportScenario) {
        menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
        if (current)
            menu.AppendMenu(MF_STRING, kCloseCommand, "Close");
        else
            menu.AppendMenu(MF_STRING, kOpenCommand, "Open");
    }
    // In template mode a project gets neither Delete nor Rename in the menu, while its scenarios
    // still do.
    if (CanDeleteOrRename(item) && !(m_templateMode && data.kind == kImportProject)) {
        menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
        menu.AppendMenu(MF_STRING, kDeleteCommand, "Delete");
        menu.AppendMenu(MF_STRING, kRenameCommand, "Rename");
    }
    // Unlock is offered only for a scenario that is not the current one, and only if its lock file
    // passes IsUnlockAllowed.
    if (data.kind == kImportScenario && !current &&
        IsUnlockAllowed(platform::PathJoin(ImportCmdScenarioFolder(data), "Project.lck").c_str())) {
        menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
        menu.AppendMenu(MF_STRING, kUnlockCommand, "Unlock");
    }
    if (data.kind == kImportArchive || data.kind == kImportProject || data.kind == kImportScenario) {
        menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
        menu.AppendMenu(MF_STRING, kDeleteReportFilesCommand, "Delete Report Files");
    }
}

// A scenario qualifies when its folder holds no lock file and its working copy is not in use; a
// project qualifies only when that is true of all its scenarios. Other kinds of item never
// qualify. The answer holds only for the moment, so the commands ask again just before they act.
BOOL CImportPalette::CanDeleteOrRename(HTREEITEM item) const
{
    const ImportItemData* data = GetImportData(item);
    if (!data)
        return FALSE;
    if (data->kind == kImportScenario)
        return !ImportCmdHoldsLockFile(ImportCmdScenarioFolder(*data)) &&
               !IsWorkingCopyInUse(data->project, data->scenario);
    if (data->kind != kImportProject)
        return FALSE;
    const std::string project = platform::PathJoin(ImportCmdFolder(data->archive), data->project.str());
    // The scenarios are taken from the disk and not from the tree, because a project that was
    // never expanded may not have its scenario items yet. A project without subfolders passes.
    for (const std::string& scenario : ListSubfolders(project))
        if (ImportCmdHoldsLockFile(platform::PathJoin(project, scenario)) ||
            IsWorkingCopyInUse(data->project, scenario.c_str()))
            return FALSE;
    return TRUE;
}

std::vector<std::string> CImportPalette::ListSubfolders(const std::string& folder)
{
    return platform::ListFolder(folder, "*", platform::ListKind::Folders);
}

void CImportPalette::OnRefresh()
{
    InitImportTree(FALSE);
}

void CImportPalette::OnCollapse()
{
    if (const HTREEITEM item = GetSelectedItem())
        Expand(item, TVE_COLLAPSE);
}

void CImportPalette::OnExpand()
{
    if (const HTREEITEM item = GetSelectedItem())
        Expand(item, TVE_EXPAND);
}

void CImportPalette::OnIgnoredCommand() {}

void CImportPalette::OnOpenProject()
{
    OpenScenarioOf(GetSelectedItem());
}

void CImportPalette::OpenScenarioOf(HTREEITEM item)
{
    const ImportItemData* found = GetImportData(item);
    // Kinds are compared by order: a scenario and any kind after it open the scenario named in
    // their data, while those before it do nothing.
    if (!found || found->kind < kImportScenario || !m_host)
        return;
    // Closing the open project rebuilds this tree: the names are kept apart from the item.
    const ImportItemData chosen = *found;
    // Checked before anything is closed, so a scenario that cannot be opened costs the user
    // nothing of the open project.
    if (!YqwDlg_CheckScenario(chosen.archive.c_str(), chosen.project.c_str(), chosen.scenario.c_str()))
        return;
    if (m_host->IsProjectOpen()) {
        // Unasked, the open project is stored as it closes.
        int answer = IDYES;
        // The question is skipped only if the setting can be read and is 0. A missing setting
        // leaves confirm at 1, or counts as unread, and the user is asked.
        DWORD confirm = 1;
        if (!VlRegGetUserInfoDW("Settings\\Confirmation", "Close Project", &confirm) || confirm != 0) {
            answer = AfxMessageBox(resources::IDS_SAVE_PROJECT_CHANGES, MB_YESNOCANCEL | MB_ICONQUESTION);
            // Cancel gives up the whole command: the project stays open and the chosen scenario is
            // not opened. No goes on, but closes without storing.
            if (answer == IDCANCEL) {
                status_write_simple("Ready");
                return;
            }
        }
        status_write_simple("closing project.  Please wait...");
        // A project whose store failed stays open, and the chosen one is not opened over it.
        if (!m_host->CloseProjectForOpen(answer == IDYES))
            return;
    }
    // Asking the user and closing the project take time, so the first check may no longer hold and
    // is made again just before opening.
    if (!YqwDlg_CheckScenario(chosen.archive.c_str(), chosen.project.c_str(), chosen.scenario.c_str()))
        return;
    m_host->OpenScenario(chosen.archive.c_str(), chosen.project.c_str(), chosen.scenario.c_str(),
                         m_templateMode != FALSE);
}

// Drops the local working copy of a scenario: its folder is released first, then its cache entry
// is deleted. Nothing is tested here, so callers must already know that the copy is not in use and
// that the passwords were given.
void CImportPalette::ForgetWorkingCopy(const CString& project, const CString& scenario)
{
    const std::string working = projmodel::WorkingFolder(project.c_str(), scenario.c_str());
    // Without a working folder there is nothing to release, but the cache entry is still deleted.
    if (!working.empty())
        ftReleaseDirectory(working.c_str());
    vlCacheDeleteProject(project.c_str(), scenario.c_str());
}

std::vector<HTREEITEM> CImportPalette::ScenarioItemsOf(HTREEITEM projectItem)
{
    auto* data = reinterpret_cast<ImportItemData*>(GetItemData(projectItem));
    // Scenario items are listed on demand. Without this step a project that was never expanded
    // would seem to have no scenarios, and its passwords would not be asked.
    if (data && !data->scenariosListed)
        ListScenarios(projectItem);
    std::vector<HTREEITEM> scenarios;
    for (HTREEITEM child = GetChildItem(projectItem); child; child = GetNextSiblingItem(child))
        scenarios.push_back(child);
    return scenarios;
}

// Stops at the first refusal. An item without data, or a palette without a host, counts as a
// refusal, while an empty list answers TRUE, as there is nothing to ask.
BOOL CImportPalette::AskEveryPassword(const std::vector<HTREEITEM>& scenarios)
{
    for (const HTREEITEM item : scenarios) {
        const ImportItemData* data = GetImportData(item);
        if (!data || !m_host ||
            !m_host->AskStoredPasswordNamed(data->archive.c_str(), data->project.c_str(), data->scenario.c_str()))
            return FALSE;
    }
    return TRUE;
}

void CImportPalette::OnDeleteSelected()
{
    const HTREEITEM item = GetSelectedItem();
    const ImportItemData* data = GetImportData(item);
    // The Delete key comes here without passing through the menu, so the test made for the menu
    // has to be made here as well.
    if (!data || !CanDeleteOrRename(item))
        return;
    if (data->kind == kImportScenario)
        DeleteScenarioItem(item);
    else if (data->kind == kImportProject)
        DeleteProjectItem(item);
}

BOOL CImportPalette::DeleteScenarioItem(HTREEITEM item)
{
    // A copy, because rebuilding the tree at the end does away with the item this data belongs to.
    const ImportItemData chosen = *GetImportData(item);
    if (!AskEveryPassword({item})) {
        AfxMessageBox(("The scenario \"" + chosen.scenario + "\" was not deleted: its password was not given.").c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    ForgetWorkingCopy(chosen.project, chosen.scenario);
    // On failure the tree is not rebuilt and the item stays listed.
    if (!deleteProjScenario(chosen.archive.c_str(), chosen.project.c_str(), chosen.scenario.c_str()))
        return FALSE;
    InitImportTree(TRUE);
    return TRUE;
}

// Deletes all scenarios of a project, or just the folder if it has none. The steps are ordered so
// that everything needed from the tree is read, and every password given, before the first change.
BOOL CImportPalette::DeleteProjectItem(HTREEITEM item)
{
    const ImportItemData chosen = *GetImportData(item);
    const std::vector<HTREEITEM> scenarioItems = ScenarioItemsOf(item);
    // Every password first: a refusal leaves the whole project as it is.
    if (!AskEveryPassword(scenarioItems)) {
        AfxMessageBox(("The project \"" + chosen.project + "\" was not deleted: a scenario's password was not given.")
                          .c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::vector<CString> scenarios;
    // The names are copied out of the items so that the deletion no longer depends on the tree.
    for (const HTREEITEM scenario : scenarioItems)
        scenarios.push_back(GetImportData(scenario)->scenario);
    BOOL deleted = FALSE;
    if (scenarios.empty()) {
        // A project folder without scenarios goes with its index entry, as a last scenario's does.
        const std::string archive = ImportCmdFolder(chosen.archive);
        // RemoveDirectory removes only an empty folder, so a project folder that still holds loose
        // files stays where it is.
        deleted = RemoveDirectory(platform::PathJoin(archive, chosen.project.str()).c_str());
        // The index entry goes only after the folder has gone; otherwise a folder still on disk
        // would be missing from the project index.
        if (deleted)
            ascob_delete_slot(platform::PathJoin(archive, projmodel::kProjectsIndexFile).c_str(), "Projects",
                              chosen.project.c_str());
    } else {
        for (const CString& scenario : scenarios)
            ForgetWorkingCopy(chosen.project, scenario);
        deleted = deleteProjScenarios(chosen.archive.c_str(), chosen.project.c_str(), scenarios);
    }
    // Whatever went, the tree shows what is left, even while the user keeps the palette.
    InitImportTree(deleted ? TRUE : FALSE);
    return deleted;
}

void CImportPalette::OnRename()
{
    if (const HTREEITEM item = GetSelectedItem())
        EditLabel(item);
}

// Remembers the label for the comparison in OnEndLabelEdit and decides whether editing may start.
// For this notification a result of TRUE forbids the edit, whereas at the end of the edit TRUE
// accepts the new label.
void CImportPalette::OnBeginLabelEdit(NMHDR* notify, LRESULT* result)
{
    const HTREEITEM item = reinterpret_cast<NMTVDISPINFO*>(notify)->item.hItem;
    m_labelBeforeEdit = GetItemText(item);
    *result = CanDeleteOrRename(item) ? FALSE : TRUE;
}

// The new label is kept only if the result is set to TRUE, so every early return puts the old text
// back.
void CImportPalette::OnEndLabelEdit(NMHDR* notify, LRESULT* result)
{
    *result = FALSE;
    const TVITEM& edited = reinterpret_cast<NMTVDISPINFO*>(notify)->item;
    const ImportItemData* data = GetImportData(edited.hItem);
    // The text is null when the user cancelled the edit. The item is tested again because a lock
    // or a live session may have appeared while the user was typing.
    if (!data || !edited.pszText || !CanDeleteOrRename(edited.hItem))
        return;
    const CString newName = edited.pszText;
    // A change of case alone counts as no change: "Plant" to "PLANT" renames nothing.
    if (newName.IsEmpty() || newName.CompareNoCase(m_labelBeforeEdit.c_str()) == 0)
        return;
    if (!ImportCmdIsAllowedName(newName)) {
        AfxMessageBox((CString("Invalid name.  ") + "The name must consist entirely of the following characters:\n\n" +
                       kAllowedNameCharacters)
                          .c_str(),
                      MB_OK);
        return;
    }
    // RenameProjectItem shows its own message on failure and updates the item data itself, so
    // nothing more is done here.
    if (data->kind == kImportProject) {
        *result = RenameProjectItem(edited.hItem, newName);
        return;
    }
    // The old names are kept for the rename and for the message if it fails.
    const ImportItemData chosen = *data;
    if (!RenameScenario(chosen.archive, chosen.project, chosen.scenario, newName)) {
        CString message;
        message.Format("Failed to rename scenario \"%s\\%s\\%s\"", chosen.archive.c_str(), chosen.project.c_str(),
                       chosen.scenario.c_str());
        AfxMessageBox(message.c_str(), MB_OK);
        return;
    }
    // The data has to follow the label, since later commands build their paths from it and would
    // look for the old folder.
    reinterpret_cast<ImportItemData*>(GetItemData(edited.hItem))->scenario = newName;
    *result = TRUE;
}

// Moves the project folder to its new name beside the old one, then updates the tree. A refused
// password and a failed move both end in the same message and leave the names in the tree
// unchanged.
BOOL CImportPalette::RenameProjectItem(HTREEITEM item, const CString& newName)
{
    const ImportItemData chosen = *GetImportData(item);
    const std::string from = platform::PathJoin(ImportCmdFolder(chosen.archive), chosen.project.str());
    const std::string to = platform::PathJoin(ImportCmdFolder(chosen.archive), newName.str());
    // Every scenario's password first: a refusal renames nothing.
    const bool allowed = AskEveryPassword(ScenarioItemsOf(item));
    if (!allowed || !MoveFolder(from.c_str(), to.c_str())) {
        CString message;
        message.Format("Failed to rename project \"%s\"", from.c_str());
        AfxMessageBox(message.c_str(), MB_OK);
        return FALSE;
    }
    // The scenario items below carry the project name too, and their paths are built from it.
    SetProjectOfSubtree(item, newName);
    return TRUE;
}

// Goes through the item and everything below it. An item without data is passed over, but its
// children are still visited.
void CImportPalette::SetProjectOfSubtree(HTREEITEM item, const CString& project)
{
    if (auto* data = reinterpret_cast<ImportItemData*>(GetItemData(item)))
        data->project = project;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        SetProjectOfSubtree(child, project);
}

// Renames the stored folder and then the archive files in it, which bear the scenario's name. From
// "Base" to "Rev1", the folder Base becomes Rev1, then Rev1/Base.vzp becomes Rev1/Rev1.vzp and
// Rev1/Base.szp becomes Rev1/Rev1.szp.
BOOL CImportPalette::RenameScenario(const CString& archive, const CString& project, const CString& scenario,
                                    const CString& newName)
{
    // The password of the stored scenario: nothing is copied or moved before it is given.
    if (IsWorkingCopyInUse(project, scenario) ||
        !(m_host && m_host->AskStoredPassword(archive.c_str(), project.c_str(), scenario.c_str())))
        return FALSE;
    // The working copy is kept under the old scenario name, so it is dropped before that name
    // goes.
    ForgetWorkingCopy(project, scenario);
    const std::string projectFolder = platform::PathJoin(ImportCmdFolder(archive), project.str());
    const std::string moved = platform::PathJoin(projectFolder, newName.str());
    // The folder goes first, as the file renames below work inside the new folder. If the move
    // fails, the files keep their names.
    if (!MoveFolder(platform::PathJoin(projectFolder, scenario.str()).c_str(), moved.c_str()))
        return FALSE;
    // A template has one archive file to rename; a project scenario has its archive and its report
    // file.
    if (m_templateMode) {
        ImportCmdRenameArchive(moved, scenario, newName, kImportCmdTemplateArchiveExtension);
    } else {
        ImportCmdRenameArchive(moved, scenario, newName, kImportCmdProjectArchiveExtension);
        ImportCmdRenameArchive(moved, scenario, newName, kImportCmdReportExtension);
    }
    return TRUE;
}

// Moves a folder by renaming it, and copies it only when source and target lie on different file
// systems. Null arguments and a missing source answer FALSE.
BOOL CImportPalette::MoveFolder(const char* from, const char* to)
{
    // An existing target, whether folder or file, is refused, so a rename can never merge into or
    // replace another project or scenario.
    if (!from || !to || !platform::FolderExists(from) || platform::FolderExists(to) || platform::FileExists(to))
        return FALSE;
    const std::filesystem::path source = platform::NativePath(from);
    const std::filesystem::path target = platform::NativePath(to);
    std::error_code error;
    std::filesystem::rename(source, target, error);
    if (!error)
        return TRUE;
    // Any other error, such as denied access, ends here with the source still in place; copying is
    // tried for this one case only.
    if (error != std::errc::cross_device_link)
        return FALSE;
    // Across file systems: the copy is complete before the original goes.
    std::filesystem::copy(source, target, std::filesystem::copy_options::recursive, error);
    // A copy that broke off is removed again, and the source has not been touched by then.
    if (error) {
        std::filesystem::remove_all(target, error);
        return FALSE;
    }
    return platform::DeleteTree(from) ? TRUE : FALSE;
}

void CImportPalette::OnDeleteReportFiles()
{
    DeleteReportFiles(GetSelectedItem());
}

void CImportPalette::DeleteReportFiles(HTREEITEM item)
{
    const ImportItemData* found = GetImportData(item);
    // The kinds are tested as a range from archive to scenario, which relies on their order in the
    // enumeration.
    if (!found || found->kind < kImportArchive || found->kind > kImportScenario)
        return;
    // The data is copied because the message boxes and password questions that follow let other
    // messages run while they are open.
    const ImportItemData chosen = *found;
    if (AfxMessageBox("Delete Report Files will permanently remove all report files from selected item(s).  Are you "
                      "sure you want to do this?",
                      MB_YESNO) != IDYES)
        return;
    const std::string archive = ImportCmdFolder(chosen.archive);
    std::vector<std::pair<std::string, std::string>> scenarios;
    // For an archive, all project folders on the disk are taken, whether or not the tree has been
    // expanded; otherwise just the chosen item's project.
    const std::vector<std::string> projects =
        chosen.kind == kImportArchive ? ListSubfolders(archive) : std::vector<std::string> {chosen.project.str()};
    for (const std::string& project : projects) {
        // A chosen scenario gives exactly one pair; a project or an archive gives one pair for
        // each scenario folder found.
        if (chosen.kind == kImportScenario) {
            scenarios.emplace_back(project, chosen.scenario.str());
            continue;
        }
        for (const std::string& scenario : ListSubfolders(platform::PathJoin(archive, project)))
            scenarios.emplace_back(project, scenario);
    }
    std::string kept;
    for (const auto& [project, scenario] : scenarios) {
        const std::string folder = platform::PathJoin(archive, project, scenario);
        // The order matters: the password is asked last, so the user is not troubled for a
        // scenario that is spared anyway because it is locked or in use.
        const bool spared = ImportCmdHoldsLockFile(folder) || IsWorkingCopyInUse(project.c_str(), scenario.c_str()) ||
                            !(m_host && m_host->AskStoredPasswordNamed(archive.c_str(), project.c_str(),
                                                                       scenario.c_str()));
        if (spared) {
            // A spared scenario does not stop the others; it is noted for the message at the end.
            kept += "\n" + project + "\\" + scenario;
            continue;
        }
        CString report;
        // The report lies in the scenario's folder and bears its name: archive C:/Arch, project
        // Plant and scenario Base give C:/Arch/Plant/Base/Base.szp.
        report.Format("%s/%s/%s/%s.%s", archive.c_str(), project.c_str(), scenario.c_str(), scenario.c_str(),
                      kImportCmdReportExtension);
        // A scenario without a report is passed over silently and does not appear among those
        // kept.
        if (platform::FileExists(report.str()))
            DeleteFile(report.c_str());
    }
    if (!kept.empty())
        AfxMessageBox(("The report files of these scenarios were kept: they are locked or open, or their password "
                       "was not given:\n" +
                       kept)
                          .c_str(),
                      MB_OK | MB_ICONINFORMATION);
}

void CImportPalette::OnProperties()
{
    const ImportItemData* found = GetImportData(GetSelectedItem());
    if (!found || !m_host)
        return;
    const ImportItemData chosen = *found;
    // Anything but a scenario is handled as a project: the scenario name is empty and the folder
    // is the project's.
    const CString scenario = chosen.kind == kImportScenario ? chosen.scenario : CString();
    const std::string folder = chosen.kind == kImportScenario
                                   ? ImportCmdScenarioFolder(chosen)
                                   : platform::PathJoin(ImportCmdFolder(chosen.archive), chosen.project.str());
    // The chosen project is set only for the length of the host's call; afterwards the project and
    // scenario are cleared again and the archive stays.
    SetChosenProject(chosen.archive.c_str(), chosen.project.c_str(), scenario.c_str());
    m_host->EditArchiveProperties(folder.c_str());
    SetChosenProject(chosen.archive.c_str(), "", "");
}

// The keys run the same handlers as the menu commands, so each handler does its own tests on the
// selected item. The result 0 leaves the key to the tree control's usual handling as well.
void CImportPalette::OnKeyDown(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    switch (reinterpret_cast<NMTVKEYDOWN*>(notify)->wVKey) {
    case VK_DELETE: OnDeleteSelected(); break;
    case kImportCmdKeyF2: OnRename(); break;
    case kImportCmdKeyF5: OnRefresh(); break;
    case VK_RETURN: OnOpenProject(); break;
    default: break;
    }
}
