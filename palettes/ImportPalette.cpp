/*
 * Fills a tree control with archive folders, their projects and the scenarios of each project, and
 * describes the selected item in the status bar and on a small HTML page. InitImportTree rebuilds
 * the tree from registry settings and the folders on disk; scenarios are read only when a project
 * is first expanded. Items carry a heap-allocated ImportItemData that is freed by the deletion
 * notification, so items must be deleted while this class still receives its messages. A selection
 * change leads through BuildItemPage to one page file, which the property window then displays.
 * m_statusOn decides whether item texts reach the status bar; focus changes, clicks and rebuilds
 * switch it.
 */
#include "palettes/ImportPalette.h"

#include "imports/grid_spec/gridspec.h"
#include "imports/grid_spec/gridspec_frame.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "palettes/htmltext.h"
#include "platform/atomicfile.h"
#include "platform/controlbar.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "resources/import_palette_images.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>
#include <utility>

// A tree control sends its notifications to its parent window; the reflected entries bring them
// back to this class. OnDeleteItem depends on that to free the item data, and OnItemExpanding to
// list scenarios, whatever window the palette sits in.
IMPLEMENT_DYNAMIC(CImportPalette, CTreeCtrl)

BEGIN_MESSAGE_MAP(CImportPalette, CTreeCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CImportPalette::OnSelChanged)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &CImportPalette::OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_DELETEITEM, &CImportPalette::OnDeleteItem)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CImportPalette::OnDoubleClick)
ON_COMMAND(CImportPalette::kUnlockCommand, &CImportPalette::OnUnlock)
ON_COMMAND(CImportPalette::kCloseCommand, &CImportPalette::OnCloseProject)
ON_WM_CONTEXTMENU()
ON_NOTIFY_REFLECT(NM_RCLICK, &CImportPalette::OnRightClick)
ON_NOTIFY_REFLECT(TVN_KEYDOWN, &CImportPalette::OnKeyDown)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, &CImportPalette::OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, &CImportPalette::OnEndLabelEdit)
ON_COMMAND(CImportPalette::kRefreshCommand, &CImportPalette::OnRefresh)
ON_COMMAND(CImportPalette::kOpenCommand, &CImportPalette::OnOpenProject)
ON_COMMAND(CImportPalette::kDeleteCommand, &CImportPalette::OnDeleteSelected)
ON_COMMAND(CImportPalette::kRenameCommand, &CImportPalette::OnRename)
ON_COMMAND(CImportPalette::kDeleteReportFilesCommand, &CImportPalette::OnDeleteReportFiles)
ON_COMMAND(CImportPalette::kPropertiesCommand, &CImportPalette::OnProperties)
ON_COMMAND(CImportPalette::kCollapseCommand, &CImportPalette::OnCollapse)
ON_COMMAND(CImportPalette::kExpandCommand, &CImportPalette::OnExpand)
ON_COMMAND(CImportPalette::kIgnoredCommand, &CImportPalette::OnIgnoredCommand)
ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &CImportPalette::OnBegindrag)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr int kPathLength = 260;
constexpr int kFolderTextLength = 511;
constexpr int kStatusLength = 255;
// ReadLockInfo looks at no more than this many bytes of a lock file, and cuts the user and
// computer fields to the two lengths below.
constexpr std::size_t kLockBytes = 519;
constexpr std::size_t kLockUserLength = 256;
constexpr std::size_t kLockComputerLength = 15;
constexpr const char* kPageName = "VlProperties.htm";
constexpr const char* kIgnoreRecordId = "Ignore record ID";
constexpr const char* kLockFileName = "Project.lck";
constexpr const char* kAltArchivePrefix = "ProjectArchiveAlt";
constexpr const char* kProductsKey = "SOFTWARE\\TarvoTech\\Tarvo Velmar Products\\40.0";

// The %s places of these texts are filled by BuildItemPage: their number and order must match its
// Format calls, and names must go through HtmlEscape first, as the texts themselves are markup.
constexpr const char* kArchiveHeader = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tArchive: %s </FONT> </B> <BR><BR>\n";
constexpr const char* kProjectHeader = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tProject: %s\\%s </FONT> </B> <BR><BR>\n";
constexpr const char* kScenarioHeader =
    "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tScenario: %s\\%s\\%s </FONT> </B> <BR><BR>\n";
constexpr const char* kLockLines =
    "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tUser Name: %s <BR>\n \t\t\t\t\tComputer: %s <BR>\n"
    " \t\t\t\t\tLocked Time: %s <BR>\n \t\t\t\t\t</FONT> </B> <BR><BR>\n";

// Gives folders one spelling, so that paths from the registry and from items can be compared and
// joined: "a/b/" and "a/b" both become "a/b". Just one separator is taken off, of either kind, and
// a longer text is cut to kFolderTextLength.
std::string WithoutTrailingSeparator(std::string folder)
{
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    if (folder.size() > kFolderTextLength)
        folder.resize(kFolderTextLength);
    return folder;
}

// A user's templates folder that holds no template (the first run makes it empty) gets copies of
// the installed template projects, so that the palette offers them from the first run on; the
// user's copies are theirs to change, the installed ones stay as shipped.
void SeedUserTemplates(const std::string& folder)
{
    // The folder is created before it is listed, so a first run finds an empty one and goes on. A
    // single subfolder of any name is enough to stop the copying, which keeps later runs from
    // bringing back templates the user removed while others remain.
    if (folder.empty() || !platform::MakeFolders(folder) ||
        !platform::ListFolder(folder, "*", platform::ListKind::Folders).empty())
        return;
    const std::string installed = vlreg::InstallFolder("TemplateProjectsDir");
    if (installed.empty())
        return;
    for (const std::string& project : platform::ListFolder(installed, "*", platform::ListKind::Folders))
        platform::CopyTree(platform::PathJoin(installed, project), platform::PathJoin(folder, project), false);
}

// The alternative archive folders: the values of the current version's "InstallDir" key whose
// names begin with "ProjectArchiveAlt" (any case), in enumeration order.
std::vector<std::string> AlternativeArchiveFolders()
{
    // Two lookups are needed: the products key holds the current version under a value named after
    // the product, and that version names the subkey with the folders. When either step fails the
    // list is empty, and the palette shows just the main archive.
    std::vector<std::string> folders;
    char product[kPathLength] = {};
    VlRegGetProductName(product, sizeof product);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kProductsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return folders;
    char version[kPathLength] = {};
    DWORD size = sizeof version;
    const CString versionValue = CString("Current Version - ") + product;
    const LONG read = RegQueryValueEx(key, versionValue.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(version), &size);
    // Closed before the result is checked, so that a failed read leaves no open handle and the
    // variable can be used again for the second key.
    RegCloseKey(key);
    const CString installKey = CString(kProductsKey) + "\\" + version + "\\InstallDir";
    if (read != ERROR_SUCCESS || RegOpenKeyEx(HKEY_CURRENT_USER, installKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return folders;
    const int prefixLength = static_cast<int>(std::char_traits<char>::length(kAltArchivePrefix));
    for (DWORD index = 0;; ++index) {
        char name[kPathLength] = {};
        char data[kPathLength] = {};
        // RegEnumValue overwrites both sizes with the lengths it stored, so they have to be set to
        // the full buffer size again for each value; otherwise a short name would limit the next
        // one.
        DWORD nameSize = sizeof name;
        DWORD dataSize = sizeof data;
        if (RegEnumValue(key, index, name, &nameSize, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &dataSize) !=
            ERROR_SUCCESS)
            break;
        // Only the beginning is compared, so "projectarchivealt2" counts as well as
        // "ProjectArchiveAlt". Empty folders may be added here; AddArchiveFolder passes over them.
        if (CString(name).Left(prefixLength).CompareNoCase(kAltArchivePrefix) == 0)
            folders.emplace_back(data);
    }
    RegCloseKey(key);
    return folders;
}

std::string HtmlEscape(const CString& text)
{
    return PaletteHtmlEscape(text.str());
}

bool IsWritableFolder(const std::string& folder)
{
    // Search permission is asked for besides reading and writing, because without it a file inside
    // the folder cannot be reached even when the folder itself can be listed.
    return !folder.empty() && ::access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
}

// One choice for the whole process, created at first use: it belongs to no palette and outlives
// each of them.
CImportPalette::ChosenProject& PaletteChoice()
{
    static CImportPalette::ChosenProject chosen;
    return chosen;
}

} // namespace

// Returns indexes into keys, not the keys. For {3, 1, 1} the first key exceeds the last, so the
// order is turned to 2, 1, 0; sorting then gives 1, 2, 0, equal keys in their original order. For
// {1, 1, 3} nothing is turned and the result is 1, 0, 2, equal keys reversed.
std::vector<std::size_t> ImportListingOrder(const std::vector<double>& keys)
{
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (keys.empty())
        return order;
    // A key that is no number counts as 0, as one that cannot be read does.
    const auto key = [&keys](std::size_t i) { return std::isfinite(keys[i]) ? keys[i] : 0.0; };
    if (key(order.front()) > key(order.back()))
        std::reverse(order.begin(), order.end());
    // The insertion the lists were always made by puts a later element before earlier equal ones:
    // ascending keys, equal keys in reverse of their place after the first step.
    std::vector<std::size_t> place(keys.size());
    // Inverts the order: place[e] is the position of element e after the possible reversal. The
    // positions are all different, so the comparison below never leaves a tie and the result does
    // not depend on std::sort being stable.
    for (std::size_t i = 0; i < order.size(); ++i)
        place[order[i]] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return key(a) < key(b) || (key(a) == key(b) && place[a] > place[b]);
    });
    return order;
}

CImportPalette::CImportPalette(ZovShell* shell) : m_shell(shell) {}
CImportPalette::~CImportPalette()
{
    // The items' data goes with them, while this palette still hears of their deletion.
    if (GetSafeHwnd())
        DeleteAllItems();
}

void CImportPalette::SetHost(std::unique_ptr<ImportPaletteHost> host)
{
    m_host = std::move(host);
}

// Null arguments are stored as empty texts, so GetChosenProject can be read without a check for
// null. All three parts are replaced together.
void CImportPalette::SetChosenProject(const char* location, const char* project, const char* scenario)
{
    PaletteChoice() = {location ? location : "", project ? project : "", scenario ? scenario : ""};
}

const CImportPalette::ChosenProject& CImportPalette::GetChosenProject()
{
    return PaletteChoice();
}

int CImportPalette::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes the creation of the window fail, so nothing below runs on a control that
    // was not set up.
    if (CTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    ModifyStyle(0, TVS_EDITLABELS);
    EnableMultipleSelection();
    std::string folder = WithoutTrailingSeparator([] {
        char clipboard[kPathLength] = {};
        return VlRegGetUserInfo("InstallDir", "ClipboardDir", clipboard, sizeof clipboard) ? std::string(clipboard)
                                                                                           : std::string();
    }());
    // An unset or unusable clipboard folder is replaced by the temporary folder, since the page
    // has to be written anew at each selection.
    if (!IsWritableFolder(folder))
        folder = platform::TempFolder();
    m_pagePath = platform::PathJoin(folder, kPageName).c_str();
    BuildImageList();
    // The page path and the images are ready before the first items go in. FALSE fills the tree
    // whatever the AutoReloadImport setting says.
    InitImportTree(FALSE);
    return 0;
}

void CImportPalette::OnDestroy()
{
    // The items go first, while the window can still report each deletion to OnDeleteItem. The
    // image list is then detached before it is deleted, so that the control never refers to a
    // destroyed list.
    DeleteAllItems();
    SetImageList(nullptr, TVSIL_NORMAL);
    m_images.DeleteImageList();
    CTreeCtrl::OnDestroy();
}

void CImportPalette::BuildImageList()
{
    m_images.Create(16, 16, ILC_MASK | ILC_COLOR24, resources::kImportPaletteImageCount, 0);
    resources::AddImportPaletteImages(m_images);
    SetImageList(&m_images, TVSIL_NORMAL);
}

BOOL CImportPalette::InitImportTree(BOOL reload)
{
    // Off during the rebuild, so that selection changes caused by deleting and inserting items do
    // not write to the status bar.
    m_statusOn = FALSE;
    if (!GetSafeHwnd())
        return FALSE;
    DWORD autoReload = 1;
    // The setting can hold back only a reload, and only when it is stored as 0. If it cannot be
    // read, autoReload keeps its 1 and the tree is rebuilt.
    if (reload && VlRegGetUserInfoDW("Settings", "AutoReloadImport", &autoReload) && autoReload == 0)
        return FALSE;
    const std::string mainArchive = vlreg::InstallFolder("ProjectArchiveDir");
    m_listedScenario = nullptr;
    DeleteAllItems();
    if (m_templateMode) {
        const std::string templates = vlreg::InstallFolder("UserTemplatesDir");
        SeedUserTemplates(templates);
        AddArchiveFolder(templates, TVI_FIRST);
        return TRUE;
    }
    for (const std::string& folder : AlternativeArchiveFolders())
        AddArchiveFolder(folder, TVI_LAST);
    // The alternative folders are sorted before the main archive is added at the top: sorting
    // afterwards would move the main archive in among them. SortSubtree later works below the top
    // level and leaves this order alone.
    SortTopLevel();
    AddArchiveFolder(mainArchive, TVI_FIRST);
    for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top))
        SortSubtree(top);
    m_statusOn = TRUE;
    return TRUE;
}

// Compares without regard to case, and expects a text already freed of its trailing separator, as
// the item texts are.
bool CImportPalette::HasTopLevelItem(const CString& text) const
{
    for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top))
        if (GetItemText(top).CompareNoCase(text.c_str()) == 0)
            return true;
    return false;
}

void CImportPalette::AddArchiveFolder(const std::string& folder, HTREEITEM position)
{
    if (folder.empty())
        return;
    const CString text = WithoutTrailingSeparator(folder).c_str();
    if (!m_templateMode) {
        // The templates folder however it is written, with its separator or without.
        const CString templates = WithoutTrailingSeparator(vlreg::InstallFolder("UserTemplatesDir")).c_str();
        // The ordinary tree leaves out the templates folder, which has its own mode, and takes
        // each folder once even if several registry values name it.
        if (templates.CompareNoCase(text.c_str()) == 0 || HasTopLevelItem(text))
            return;
    }
    ImportItemData archive;
    archive.kind = kImportArchive;
    archive.archive = text;
    const HTREEITEM item = InsertImportItem(text, TVI_ROOT, archive, kImageArchive, kImageArchiveSelected, position);
    // The projects go in as one batch: an archive may hold thousands.
    const std::vector<std::string> names = platform::ListFolder(text.str(), "*", platform::ListKind::Folders);
    // The entries point into names, which therefore must stay unchanged until InsertItems returns.
    // The data objects belong to this method until then; after a success they belong to the items
    // and OnDeleteItem frees them.
    std::vector<TVBATCHITEM> batch(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* project = new ImportItemData;
        project->kind = kImportProject;
        project->archive = text;
        project->project = names[i].c_str();
        batch[i] = {names[i].c_str(), kImageProject, kImageProjectSelected, reinterpret_cast<LPARAM>(project)};
    }
    std::vector<HTREEITEM> projects(names.size());
    // No item took over the data when the batch fails, so it is freed here. The archive's own item
    // stays, without projects.
    if (!InsertItems(item, TVI_LAST, batch.data(), batch.size(), projects.data())) {
        for (const TVBATCHITEM& entry : batch)
            delete reinterpret_cast<ImportItemData*>(entry.lParam);
        return;
    }
    for (const HTREEITEM projectItem : projects) {
        TVITEM children;
        // The projects have no child items yet. Claiming children gives them an expand button, and
        // using it leads through OnItemExpanding to ListScenarios; without this the scenarios
        // could not be opened with the mouse.
        children.mask = TVIF_CHILDREN;
        children.hItem = projectItem;
        children.cChildren = 1;
        SetItem(&children);
    }
    Expand(item, TVE_EXPAND);
}

HTREEITEM CImportPalette::InsertImportItem(const CString& text, HTREEITEM parent, ImportItemData data,
                                           int image, int selectedImage, HTREEITEM after)
{
    const HTREEITEM item = InsertItem(text.c_str(), image, selectedImage, parent, after);
    // The heap copy is made only once the item exists, so a failed insertion leaves nothing to
    // free. Until SetItemData has run the item has no data, one reason why GetImportData may give
    // null.
    if (item)
        SetItemData(item, reinterpret_cast<DWORD_PTR>(new ImportItemData(std::move(data))));
    return item;
}

void CImportPalette::OnDeleteItem(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    // Each item owns its data; it goes with the item.
    delete reinterpret_cast<ImportItemData*>(reinterpret_cast<NMTREEVIEW*>(notify)->itemOld.lParam);
}

const ImportItemData* CImportPalette::GetImportData(HTREEITEM item) const
{
    // The result belongs to the item: it must not be deleted, nor kept beyond the item's deletion.
    return item ? reinterpret_cast<const ImportItemData*>(GetItemData(item)) : nullptr;
}

void CImportPalette::SortTopLevel()
{
    SortChildren(TVI_ROOT);
}

void CImportPalette::SortSubtree(HTREEITEM item)
{
    if (!GetChildItem(item))
        return;
    SortChildren(item);
    // The first child is asked for again after sorting, since another item may have become the
    // first.
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        SortSubtree(child);
}

bool CImportPalette::IsOpenScenario(const CString& archive, const CString& project, const CString& scenario) const
{
    // Without a host or an open project no scenario counts as open, and the location is not asked
    // for.
    if (!m_host || !m_host->IsProjectOpen())
        return false;
    CString location;
    CvlZOVLib::GetCurrentProjectLocation(location);
    // The archive folders must agree in case, apart from a trailing separator; project and
    // scenario names may differ in case.
    return WithoutTrailingSeparator(location.str()) == WithoutTrailingSeparator(archive.str()) &&
           project.CompareNoCase(m_host->OpenProjectName().c_str()) == 0 &&
           scenario.CompareNoCase(m_host->OpenScenarioName().c_str()) == 0;
}

void CImportPalette::ListScenarios(HTREEITEM projectItem)
{
    auto* data = reinterpret_cast<ImportItemData*>(projectItem ? GetItemData(projectItem) : 0);
    if (!data || data->kind != kImportProject)
        return;
    const std::string folder = platform::PathJoin(WithoutTrailingSeparator(data->archive.str()), data->project.str());
    for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::Folders)) {
        ImportItemData scenario;
        scenario.kind = kImportScenario;
        scenario.draggable = true;
        scenario.archive = data->archive;
        scenario.project = data->project;
        scenario.scenario = name.c_str();
        // The open scenario is shown under a fixed text instead of its name, always with the
        // locked image. Its real name stays in the item data, so code that needs it must read it
        // there and not from the item's text.
        if (IsOpenScenario(data->archive, data->project, scenario.scenario)) {
            InsertImportItem(kCurrentScenarioText, projectItem, scenario, kImageLockedScenario,
                             kImageLockedScenarioSelected);
            continue;
        }
        const bool locked =
            YqwDlg_IsScenarioLocked(data->archive.c_str(), data->project.c_str(), name.c_str()) != 0;
        InsertImportItem(name.c_str(), projectItem, scenario, locked ? kImageLockedScenario : kImageScenario,
                         locked ? kImageLockedScenarioSelected : kImageScenarioSelected);
    }
    // Set even when the folder held no scenario, so the disk is read once per project item.
    // Without it each further expansion would add the same scenarios again.
    data->scenariosListed = 1;
}

void CImportPalette::OnItemExpanding(NMHDR* notify, LRESULT* result)
{
    *result = 0;   // expansion is never refused
    const auto* expansion = reinterpret_cast<NMTREEVIEW*>(notify);
    const ImportItemData* data = GetImportData(expansion->itemNew.hItem);
    // This notification arrives before the branch opens, so the scenarios are in place when it
    // does. Collapsing and items of other kinds pass through.
    if (expansion->action == TVE_EXPAND && data && data->kind == kImportProject && !data->scenariosListed)
        ListScenarios(expansion->itemNew.hItem);
}

CString CImportPalette::ItemStatusText(HTREEITEM item) const
{
    const ImportItemData* data = GetImportData(item);
    CString text = item ? GetItemText(item) : CString();
    // The fixed text of the open scenario names nothing useful, so such an item gives an empty
    // status text, which clears what the status bar showed for the item before.
    if (!data || text.Find(kCurrentScenarioText) >= 0 || text.IsEmpty())
        return CString();
    switch (data->kind) {
    case kImportArchive: return "Archive: " + text;
    case kImportProject: return "Project: " + text;
    case kImportScenario: return "Scenario: " + text;
    case kImportArea: return "Area: " + text;
    default: return CString();
    }
}

void CImportPalette::ShowItemStatus(HTREEITEM item)
{
    if (!m_statusOn)
        return;
    status_write_simple(ItemStatusText(item).Left(kStatusLength).c_str());
}

std::optional<ScenarioLockInfo> CImportPalette::ReadLockInfo(const char* lockFile)
{
    if (!lockFile || !*lockFile)
        return std::nullopt;
    std::ifstream in(lockFile, std::ios::binary);
    struct stat info {};
    // A folder or special file under the lock's name is not taken for a lock. The same stat call
    // supplies the time used below.
    if (!in || ::stat(lockFile, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes(kLockBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<std::string> fields(1);
    // Splits at each bar; the first field is skipped. "x|ann|PC7|y" gives the user "ann" and the
    // computer "PC7". A file with no bar still yields a result, with both names empty and the time
    // filled in.
    for (const char c : bytes) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    ScenarioLockInfo lock;
    lock.user = fields.size() > 1 ? fields[1].substr(0, kLockUserLength) : std::string();
    lock.computer = fields.size() > 2 ? fields[2].substr(0, kLockComputerLength) : std::string();
    std::tm local {};
    const std::time_t written = info.st_mtime;
    // The time shown is the file's last modification in local time, not something read from its
    // content. The day comes first: 5 March 2024, 9:07 becomes "05/03/2024  09:07", with tm_mon
    // counted from 0 and tm_year from 1900.
    localtime_r(&written, &local);
    char when[64] = {};
    std::snprintf(when, sizeof when, "%02d/%02d/%d  %02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min);
    lock.lockedTime = when;
    return lock;
}

CString CImportPalette::BuildItemPage(HTREEITEM item) const
{
    const ImportItemData* data = GetImportData(item);
    // Without an item the page is empty, and ShowItemPage still writes and shows it, so the text
    // of an earlier item does not remain.
    if (!data)
        return CString();
    CString header, lock;
    switch (data->kind) {
    case kImportArchive:
        header.Format(kArchiveHeader, HtmlEscape(data->archive).c_str());
        break;
    case kImportProject:
        header.Format(kProjectHeader, HtmlEscape(data->archive).c_str(), HtmlEscape(data->project).c_str());
        break;
    case kImportScenario: {
        header.Format(kScenarioHeader, HtmlEscape(data->archive).c_str(), HtmlEscape(data->project).c_str(),
                      HtmlEscape(data->scenario).c_str());
        const std::string lockFile = platform::PathJoin(WithoutTrailingSeparator(data->archive.str()),
                                                        data->project.str(), data->scenario.str(), kLockFileName);
        // A scenario without a readable lock file leaves the lock part empty, and the page then
        // shows just the header.
        if (const std::optional<ScenarioLockInfo> info = ReadLockInfo(lockFile.c_str()))
            lock.Format(kLockLines, HtmlEscape(info->user.c_str()).c_str(), HtmlEscape(info->computer.c_str()).c_str(),
                        info->lockedTime.c_str());
        break;
    }
    default:
        break;
    }
    CString page;
    // Both parts are passed as arguments, never as the format, so a percent sign in a folder name
    // stays plain text.
    page.Format("%s %s", header.c_str(), lock.c_str());
    return page;
}

void CImportPalette::ShowItemPage(HTREEITEM item)
{
    if (m_pagePath.IsEmpty())
        return;
    // A page that cannot be written is left out; the selection goes on.
    if (!platform::WriteFileAtomically(m_pagePath.str(), BuildItemPage(item).str()))
        return;
    // Each item's page overwrites the same file. If the property window is of another type, or
    // there is none, the page is written but not shown.
    if (auto* window = dynamic_cast<CvlGXGridSpecPropWnd*>(GetPropWnd()))
        window->ShowPage(m_pagePath.c_str(), kIgnoreRecordId);
}

void CImportPalette::OnSelChanged(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    const HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(notify)->itemNew.hItem;
    KeepSelectionOfOneKind(item);
    ShowItemStatus(item);
    ShowItemPage(item);
}

void CImportPalette::OnSetFocus(CWnd* pOldWnd)
{
    CTreeCtrl::OnSetFocus(pOldWnd);
    // After the focus arrives, item texts stay out of the status bar until a click or a rebuild
    // turns them on again; the page of the selected item is shown at once.
    m_statusOn = FALSE;
    ShowItemPage(GetSelectedItem());
}

void CImportPalette::OnKillFocus(CWnd* pNewWnd)
{
    CTreeCtrl::OnKillFocus(pNewWnd);
    status_write_simple("Ready");
}

void CImportPalette::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_statusOn = TRUE;
    UINT flags = 0;
    const HTREEITEM item = HitTest(point, &flags);
    // Reports the clicked item before the base class handles the click, because OnSetFocus
    // switches the status texts off if that handling gives the tree the focus. A click beside an
    // item's icon and label changes nothing in the status bar.
    if (item && (flags & TVHT_ONITEM))
        ShowItemStatus(item);
    CTreeCtrl::OnLButtonDown(nFlags, point);
}

void CImportPalette::OnUnlock()
{
    const HTREEITEM item = GetSelectedItem();
    // The conditions are checked again here, whatever the menu offered, since the command can
    // arrive for any selected item.
    const ImportItemData* data = GetImportData(item);
    // The open scenario keeps its lock: its item is never offered Unlock.
    if (!data || data->kind != kImportScenario || IsOpenScenario(data->archive, data->project, data->scenario))
        return;
    const std::string lock = platform::PathJoin(WithoutTrailingSeparator(data->archive.str()), data->project.str(),
                                                data->scenario.str(), kLockFileName);
    // The image changes only after the lock file is really gone, so a refused or failed deletion
    // leaves the scenario shown as locked.
    if (!IsUnlockAllowed(lock.c_str()) || !DeleteFile(lock.c_str()))
        return;
    SetItemImage(item, kImageScenario, kImageScenarioSelected);
}

void CImportPalette::OnCloseProject()
{
    if (m_host)
        m_host->CloseOpenProject();
}
