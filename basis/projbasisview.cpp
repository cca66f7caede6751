/*
 * Shows a basis definition file as a tree and opens the chosen entry for editing.
 * LoadDefinitionFile reads the entry lines and InsertDefinitionLines turns them into nested items;
 * m_entries owns the entries, while the item data holds bare pointers to them. Selection changes,
 * key releases and focus lead to SetCurrentEntry, which stores the entry's key in one string
 * shared by all views. A double click goes on through DisplaySelected and EditKey, which pass that
 * shared key to the shell.
 */
#include "basis/projbasisview.h"

#include "basis/basisdefinition.h"
#include "controller/logfile.h"
#include "controller/mainwindow.h"
#include "controller/titlebar.h"
#include "controller/zovshell_lifecycle.h"
#include "controller/zovshell.h"
#include "explorer/ZOVLstVw.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/registry/installpath.h"
#include "imports/status_bar/statusbar.h"
#include "palettes/palettetrees.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "resources/explorer_images.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CProjBasisView, CTreeCtrl)

BEGIN_MESSAGE_MAP(CProjBasisView, CTreeCtrl)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CProjBasisView::OnRightClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CProjBasisView::OnDoubleClick)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CProjBasisView::OnSelChanged)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_COMMAND(CProjBasisView::kKeyHelpCommand, &CProjBasisView::OnShowKeyHelp)
    ON_COMMAND(CProjBasisView::kEditCommand, &CProjBasisView::OnEditEntry)
    ON_COMMAND(CProjBasisView::kSelectCommand, &CProjBasisView::OnSelectSpecFile)
    ON_COMMAND(CProjBasisView::kRemoveSelectionCommand, &CProjBasisView::OnRemoveSpecFile)
    ON_COMMAND(CProjBasisView::kExportToLibraryCommand, &CProjBasisView::OnExportSpecFile)
    ON_COMMAND(CProjBasisView::kCalibrateCommand, &CProjBasisView::OnCalibrate)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// Basis keys are at most 255 characters.
constexpr int kBasisKeyLimit = 255;
constexpr int kBasisItemTextLimit = 255;
constexpr int kBasisImageSize = 16;
constexpr const char* kBasisUserDataFolder = "UserDataDir";
// The installed definition files lie in this folder below "SourceDir".
constexpr const char* kBasisSourceFolder = "SourceDir";
constexpr const char* kInstalledBasisFolder = "basis";
constexpr const char* kBasisViewReady = "Ready";
constexpr const char* kBasisViewLogSource = "ProjBasisView";

CString& SelectedBasisKey()
{
    // One key serves the whole program and not one per view; it is created on first use.
    static CString key;
    return key;
}

void ExpandBelow(CTreeCtrl& tree, HTREEITEM item)
{
    // The loop covers the siblings and the recursion their children, so a call with the root item
    // reaches the other top-level items too.
    for (; item; item = tree.GetNextSiblingItem(item)) {
        if (tree.ItemHasChildren(item)) {
            tree.Expand(item, TVE_EXPAND);
            ExpandBelow(tree, tree.GetChildItem(item));
        }
    }
}

// Puts the installed definition file into the user's data folder when it is not there yet, so
// that the user may change the tree without touching the installation.
void ProvideDefinitionFile(const CString& path, const CString& name)
{
    // The calls that take this error code report failure through it instead of throwing. A failure
    // here is not reported at once; it shows when LoadDefinitionFile cannot open the file.
    std::error_code error;
    if (name.IsEmpty() || std::filesystem::exists(path.str(), error))
        return;
    const std::string folder = platform::PathJoin(vlreg::InstallFolder(kBasisSourceFolder), kInstalledBasisFolder);
    const std::string installed = platform::PathJoin(folder, name.str());
    if (!std::filesystem::is_regular_file(installed, error))
        return;
    // copy_file does not create folders, so the target folder has to exist first.
    std::filesystem::create_directories(std::filesystem::path(path.str()).parent_path(), error);
    std::filesystem::copy_file(installed, path.str(), error);
}

std::vector<std::string> ReadBasisEntryLines(std::FILE* file)
{
    std::vector<std::string> lines;
    std::string line;
    // Other lines are dropped here, so later indexes and depths count entry lines only.
    while (ReadDefinitionLine(file, line))
        if (IsEntryLine(line))
            lines.push_back(line);
    return lines;
}

} // namespace

CProjBasisView::CProjBasisView(ZovShell* shell, int mode) : m_shell(shell), m_mode(mode)
{
    // A new view starts with no key selected. As the key is shared, this clears it for other views
    // as well.
    SelectedBasisKey().Empty();
}

CProjBasisView::~CProjBasisView() = default;

void CProjBasisView::InitImageList()
{
    // A second call does nothing once the list exists. The tree control does not own the image
    // list, so m_images has to live as long as the tree draws from it.
    if (m_images.GetSafeHandle())
        return;
    m_images.Create(kBasisImageSize, kBasisImageSize, ILC_COLOR32 | ILC_MASK, resources::kExplorerImageCount,
                    resources::kExplorerImageCount);
    resources::AddExplorerImages(m_images);
    SetImageList(&m_images, TVSIL_NORMAL);
}

CString CProjBasisView::GetDefinitionFileName() const
{
    BasisEditions editions;
    bool alternate = false;
    // Without a shell the edition flags keep their defaults and the alternate basis is not asked
    // for.
    if (m_shell) {
        editions.zov = m_shell->IsEdition(Edition::Zov) != 0;
        editions.rxt = m_shell->IsEdition(Edition::RXT) != 0;
        editions.plexo = m_shell->IsEdition(Edition::Plexo) != 0;
        editions.tessary = m_shell->IsEdition(Edition::Tessary) != 0;
        editions.tqn = m_shell->IsEdition(Edition::TQN) != 0;
        alternate = m_shell->UseAlternateProjectBasis() != 0;
    }
    return BasisDefinitionFileName(editions, alternate);
}

CString CProjBasisView::GetDefinitionPath() const
{
    const std::string folder = vlreg::InstallFolder(kBasisUserDataFolder);
    return CString(platform::PathJoin(folder, GetDefinitionFileName().str()).c_str());
}

int CProjBasisView::LoadDefinitionFile()
{
    const CString name = GetDefinitionFileName();
    const CString path = GetDefinitionPath();
    // This has to come before the open, since on a first run the user's folder may not hold the
    // file yet.
    ProvideDefinitionFile(path, name);
    // With an empty name the path would lead to no definition file, so nothing is opened and the
    // failure is reported. The result 0 means just that the file was not opened; a file without
    // entry lines still gives 1.
    std::FILE* file = name.IsEmpty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!file) {
        ReportMissingDefinition(path);
        return 0;
    }
    const std::vector<std::string> lines = ReadBasisEntryLines(file);
    std::fclose(file);
    InsertDefinitionLines(lines);
    return 1;
}

void CProjBasisView::InsertDefinitionLines(const std::vector<std::string>& lines)
{
    std::vector<std::unique_ptr<CBasisEntry>> entries;
    std::vector<int> depths;
    std::vector<bool> topLevel;
    for (const std::string& line : lines) {
        auto entry = std::make_unique<CBasisEntry>();
        entry->Parse(line.c_str());
        depths.push_back(entry->GetDepth());
        // A line whose second character is a colon, such as one starting with "2:", is not top
        // level; a one-character line is. The flag only affects the choice of images, while
        // nesting comes from the depths.
        topLevel.push_back(line.size() < 2 || line[1] != ':');
        entries.push_back(std::move(entry));
    }
    // All lines are parsed before this call because nesting works on the complete list of depths.
    // Each result is the index of the parent entry, or negative for none.
    const std::vector<int> parents = NestBasisEntries(depths);
    std::vector<HTREEITEM> items(entries.size(), nullptr);
    for (size_t index = 0; index < entries.size(); ++index) {
        const BasisEntryImages images = ImagesOfBasisEntry(*entries[index], topLevel[index]);
        const int parent = parents[index];
        HTREEITEM parentItem = parent >= 0 ? items[static_cast<size_t>(parent)] : TVI_ROOT;
        // If the parent's item could not be inserted, the child goes to the top level instead of
        // being lost.
        if (!parentItem)
            parentItem = TVI_ROOT;
        const HTREEITEM item = InsertItem(entries[index]->GetTitle().Left(kBasisItemTextLimit).c_str(), images.normal,
                                          images.selected, parentItem, TVI_LAST);
        // An entry without an item stays in the local vector and is freed with it; its slot in
        // items stays null, which the parent test above relies on.
        if (!item)
            continue;
        items[index] = item;
        // The pointer is taken before the move. Moving a unique_ptr hands over ownership without
        // relocating the entry, so the item data stays valid while m_entries holds it.
        SetItemData(item, reinterpret_cast<DWORD_PTR>(entries[index].get()));
        m_entries.push_back(std::move(entries[index]));
    }
}

void CProjBasisView::ReportMissingDefinition(const CString& path) const
{
    CString text;
    text.Format("The basis definition file %s could not be opened.", path.c_str());
    // The status bar gets the message even without a shell; the log file is reached only through
    // one.
    status_write_simple(text.c_str());
    if (m_shell)
        m_shell->GetLogFile().Write(text.c_str(), 0, kBasisViewLogSource);
}

void CProjBasisView::ExpandAll()
{
    ExpandBelow(*this, GetRootItem());
    // Moves the selection to the first item after expanding. When this changes the selection,
    // OnSelChanged runs and makes that item's entry current.
    SelectItem(GetRootItem());
}

void CProjBasisView::UpdateFrameTitle()
{
    CWnd* mainWindow = AfxGetMainWnd();
    // The title is left alone for views of another mode and while documents are open.
    if (m_mode != 0 || !mainWindow || GetOpenDocumentsCount() > 0)
        return;
    char titleBar[256] = {};
    get_title_bar_text(titleBar);
    const CDevOptions* libraries = CDevOptions::GetCurrent();
    if (!libraries || libraries->GetCurrentFilePath().IsEmpty())
        return;
    CString tabTitle;
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(mainWindow->GetSafeHwnd()))
        if (ZovWorkspaceTabs* bar = frame->GetBasisTabs())
            tabTitle = bar->GetBasisTabTitle();
    // The stem drops folder and extension: "main.dat" shows as "main". With the tab title "Basis",
    // the caption ends in " - [Basis - main]"; without a frame or tab bar the tab title stays
    // empty.
    const std::string library = std::filesystem::path(libraries->GetCurrentFilePath().str()).stem().string();
    CString title;
    title.Format("%s - [%s - %s]", titleBar, tabTitle.c_str(), library.c_str());
    mainWindow->SetWindowText(title.c_str());
}

HTREEITEM CProjBasisView::InsertEntry(std::unique_ptr<CBasisEntry> entry, HTREEITEM parent)
{
    if (!entry)
        return nullptr;
    const HTREEITEM item = InsertItem(entry->GetTitle().Left(kBasisItemTextLimit).c_str(), parent);
    // The caller has already given up ownership, so on failure the entry is freed on return and
    // must not be used again.
    if (!item)
        return nullptr;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(entry.get()));
    m_entries.push_back(std::move(entry));
    return item;
}

CBasisEntry* CProjBasisView::GetItemEntry(HTREEITEM item) const
{
    // The view does not hand over ownership: the pointer is good only as long as m_entries keeps
    // the entry. Null comes back for no item and for an item without data.
    return item ? reinterpret_cast<CBasisEntry*>(GetItemData(item)) : nullptr;
}

const CString& CProjBasisView::GetSelectedBasisKey()
{
    return SelectedBasisKey();
}

void CProjBasisView::SetSelectedBasisKey(const char* key)
{
    // Longer keys are cut to the limit, and null clears the selection.
    SelectedBasisKey() = CString(key ? key : "").Left(kBasisKeyLimit);
}

void CProjBasisView::SetCurrentEntry(CBasisEntry* entry)
{
    // A null entry, or one without a key, leaves the last key in place; the list below is rebuilt
    // all the same.
    if (entry && !entry->GetKey().IsEmpty())
        SetSelectedBasisKey(entry->GetKey().c_str());
    // The list reached is the one activated last; it is forgotten when it is destroyed. Its
    // rebuild fills the property rows of the entry while it follows the basis tab.
    if (CZOVListView* list = CZOVListView::GetLastActive(); list && m_mode == 1)
        list->RebuildList();
}

int CProjBasisView::EditKey(const char* key)
{
    // The result 0 also covers a missing key or shell, so DisplaySelected then skips its refresh.
    if (!key || !m_shell)
        return 0;
    return m_shell->EditBasisItem(m_shell->GetProjectName().c_str(), m_shell->GetScenarioName().c_str(), key);
}

void CProjBasisView::DisplaySelected()
{
    CBasisEntry* entry = GetItemEntry(GetSelectedItem());
    if (entry) {
        CString text;
        text.Format("Preparing to display %s. Please wait ...", entry->GetDescription().c_str());
        status_write_simple(text.c_str());
    }
    // The shared key decides what is opened, not the entry. The entry is made current again only
    // after EditKey succeeds, so that the list rebuilt in mode 1 follows the edit.
    if (EditKey(GetSelectedBasisKey().c_str()) && entry)
        SetCurrentEntry(entry);
    status_write_simple(kBasisViewReady);
}

HTREEITEM CProjBasisView::ItemUnderCursor(UINT* flags) const
{
    const DWORD position = GetMessagePos();
    // The message position packs two signed 16-bit screen coordinates. The casts keep the sign on
    // monitors left of or above the main one: 0xFFF6 becomes -10 and not 65526.
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ScreenToClient(m_hWnd, &point);
    return HitTest(CPoint(point.x, point.y), flags);
}

void CProjBasisView::OnDoubleClick(NMHDR*, LRESULT* result)
{
    const HTREEITEM item = ItemUnderCursor();
    const CBasisEntry* entry = GetItemEntry(item);
    // The first click of the double click has selected the item; selected here as well, so the
    // entry opened is always the one under the cursor.
    if (entry && entry->IsEditable() && SelectItem(item))
        DisplaySelected();
    // Zero lets the tree control carry on with its own handling of the double click, such as
    // expanding the item.
    if (result)
        *result = 0;
}

void CProjBasisView::OnSelChanged(NMHDR* hdr, LRESULT*)
{
    CBasisEntry* entry = GetItemEntry(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem);
    // Called for a null entry too, so the list is also rebuilt when the selection goes away.
    SetCurrentEntry(entry);
    if (entry)
        status_write_simple(entry->GetDescription().c_str());
}

void CProjBasisView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // F1 asks for the pop-up help of the selected key.
    if (nChar == VK_F1) {
        // The message map routes this command to OnShowKeyHelp. The return keeps the key from the
        // tree's own handling.
        SendMessage(WM_COMMAND, kKeyHelpCommand, 0);
        return;
    }
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CProjBasisView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CTreeCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
    // Runs at each key release, even when the selection has not moved, so the shared key is set
    // again from this view's selected entry.
    SetCurrentEntry(GetItemEntry(GetSelectedItem()));
}

void CProjBasisView::OnSetFocus(CWnd* pOldWnd)
{
    CTreeCtrl::OnSetFocus(pOldWnd);
    CWnd* mainWindow = AfxGetMainWnd();
    // The bar that holds this view: the explorer bar for the project view, else the basis bar.
    if (ZovMainWindow* frame = mainWindow ? ZovMainWindow::FromHandle(mainWindow->GetSafeHwnd()) : nullptr)
        if (ZovWorkspaceTabs* bar = m_mode == 1 ? frame->GetExplorerTabs() : frame->GetBasisTabs())
            bar->SetBasisFocus(TRUE);
    CBasisEntry* entry = GetItemEntry(GetSelectedItem());
    // With nothing selected, the shell's view mode and the shared key stay as they were; only the
    // tab bar has been told of the focus.
    if (!entry)
        return;
    if (m_shell)
        m_shell->SetDocumentViewMode(1);
    SetCurrentEntry(entry);
}

void CProjBasisView::OnKillFocus(CWnd* pNewWnd)
{
    CTreeCtrl::OnKillFocus(pNewWnd);
    // Replaces the entry description that a selection or click left in the status bar.
    status_write_simple(kBasisViewReady);
}

void CProjBasisView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CTreeCtrl::OnLButtonDown(nFlags, point);
    UINT flags = 0;
    const HTREEITEM item = HitTest(point, &flags);
    const CBasisEntry* entry = GetItemEntry(item);
    // HitTest also returns an item for clicks on its indent, its button or the space beside it;
    // the flag limits the text to the icon and label. Clicking an item that is already selected
    // raises no selection change, so its description is put back here.
    if (entry && (flags & TVHT_ONITEM))
        status_write_simple(entry->GetDescription().c_str());
}
