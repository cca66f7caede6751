/*
 * Answers the import palettes' questions from the running shell and carries out their drops. Most
 * answers go straight to ZovShell; the longer paths are drag and drop and the password prompt.
 * While an item is dragged, TrackDropTarget only moves the tree's highlight. On the drop,
 * FindDropTarget turns the screen point into an ImportDropTarget, which ImportDroppedItem hands to
 * a CvlProject before it refreshes the views. The host keeps nothing but a reference to the shell,
 * so it must not outlive it.
 */
#include "palettes/importpalettehost.h"

#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "diagrams/pfddoc.h"
#include "diagrams/vlview.h"
#include "explorer/ZOVLstVw.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/zov_dlgs.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/openmode.h"
#include "palettes/ImportPalette.h"
#include "imports/project_model/zovlib.h"
#include "imports/utility/utility.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "project/projectsecurity.h"

#include <cstdlib>
#include <cstring>

namespace {

// The active project view is fetched again in each call and checked for null, because it can
// change or be gone between two calls. Keep no view pointer as a member.
class ShellImportPaletteHost : public ImportPaletteHost
{
public:
    explicit ShellImportPaletteHost(ZovShell& shell) : m_shell(shell) {}

    bool IsProjectOpen() const override { return m_shell.IsProjectOpen() != 0; }
    std::string OpenProjectName() const override { return m_shell.GetProjectName().str(); }
    std::string OpenScenarioName() const override { return m_shell.GetScenarioName().str(); }
    int UserInstance() const override { return static_cast<int>(m_shell.GetUserInstance()); }
    bool HasProjectArchive(const char* archive, const char* project, const char* scenario) override
    {
        return m_shell.HasProjectArchive(archive, project, scenario) != 0;
    }
    bool UnpackProjectArchives(const char* folder, const char* archive, const char* scenario) override
    {
        return m_shell.UnpackProjectArchives(folder, archive, scenario) != 0;
    }

    // Passes null for both names, so the prompt gets only the folder; the Named variant below also
    // hands it the project and scenario names.
    bool AskStoredPassword(const char* archive, const char* project, const char* scenario) override
    {
        return AskStoredPasswordWith(archive, project, scenario, nullptr, nullptr);
    }
    bool AskStoredPasswordNamed(const char* archive, const char* project, const char* scenario) override
    {
        return AskStoredPasswordWith(archive, project, scenario, project, scenario);
    }
    void OpenScenario(const char* archive, const char* project, const char* scenario, bool templateMode) override
    {
        // OpenProject takes only the project name, so the archive location, the scenario name and
        // the template mode have to be set before it is called.
        CvlZOVLib::SetCurrentProjectLocation(archive);
        m_shell.SetScenarioName(scenario);
        if (templateMode)
            CvlOpenMode::SetTemplateMode(1);
        m_shell.OpenProject(project);
    }
    bool CloseOpenProject() override
    {
        // Goes through the main frame, not through m_shell.CloseProject. When the window handle
        // belongs to no ZovMainWindow the answer is false, as for a close that did not happen.
        ZovMainWindow* frame = ZovMainWindow::FromHandle(m_shell.GetMainWindow());
        return frame && frame->CloseProject() != 0;
    }
    bool HasUnsavedChanges() const override { return m_shell.HasUnsavedChanges(); }
    bool CloseProjectForOpen(bool save) override
    {
        m_shell.CloseProject(save ? 1 : 0);
        // Success is read from the shell's state after the call: a project that is still open
        // means the close did not go through.
        return m_shell.IsProjectOpen() == 0;
    }
    void EditArchiveProperties(const char* folder) override
    {
        m_shell.EditBasisItem(folder, nullptr, kImportPalettePropertiesKey);
    }

    bool RefusesDrag() const override
    {
        return m_shell.IsAnyClassSpreadsheetOpen() || m_shell.IsAreaSpreadsheetOpen(0);
    }
    void TrackDropTarget(POINT screen) override;
    void RemoveDropHighlight() override
    {
        // The view object can exist without a window, hence the handle check beside the null
        // check.
        if (CZOVProjView* tree = m_shell.GetActiveProjectView(); tree && tree->GetSafeHwnd())
            tree->SelectDropTarget(nullptr);
    }
    std::optional<ImportDropTarget> FindDropTarget(POINT screen) override;
    ImportDropResult ImportDroppedItem(const ImportDropItem& item, const ImportDropTarget& target) override;

private:
    // The names first and second reach the password prompt unchanged and may be null; project and
    // scenario serve only to locate the stored files.
    bool AskStoredPasswordWith(const char* archive, const char* project, const char* scenario, const char* first,
                               const char* second);

    // The project view tree's item under a screen point (on its label or icons), or null.
    HTREEITEM DropItemAt(CZOVProjView& tree, POINT screen) const;
    void FillNodeTarget(CZOVProjView& tree, HTREEITEM item, const CZOVObjTreeNode& node, ImportDropTarget& target) const;
    void FillReportGroupTarget(CZOVRGProjView& tree, DWORD_PTR id, ImportDropTarget& target) const;
    bool AskImportedName(const CString& proposed, CString& chosen) const;

    static constexpr const char* kImportPalettePropertiesKey = "vl_PROJECT_PROPERTIES";
    // Counts characters without the terminator; the edit buffer is one byte larger.
    static constexpr int kImportedNameLength = 127;
    ZovShell& m_shell;
};

// The window of a kind that takes a palette drop at or around the window found at a point: a
// list view's or diagram's inner control counts as its view.
template <class Kind>
Kind* PaletteDropWindowOf(CWnd* window)
{
    // Starts with the window itself and climbs through its parents. The dynamic_cast also accepts
    // classes derived from Kind, and a null window gives null.
    for (; window; window = window->GetParent())
        if (auto* found = dynamic_cast<Kind*>(window))
            return found;
    return nullptr;
}

HTREEITEM ShellImportPaletteHost::DropItemAt(CZOVProjView& tree, POINT screen) const
{
    // HitTest works in client coordinates, while the palettes report screen points. The copy
    // leaves the caller's point as it was.
    POINT client = screen;
    ::ScreenToClient(tree.GetSafeHwnd(), &client);
    CRect inside;
    tree.GetClientRect(&inside);
    if (!inside.PtInRect(client))
        return nullptr;
    UINT flags = 0;
    const HTREEITEM item = tree.HitTest(client, &flags);
    // HitTest also returns an item for points on its indent, its expand button or the space right
    // of its label. Those count as no item here.
    return item && (flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON | TVHT_ONITEMSTATEICON)) ? item : nullptr;
}

void ShellImportPaletteHost::TrackDropTarget(POINT screen)
{
    CZOVProjView* tree = m_shell.GetActiveProjectView();
    if (!tree || !tree->GetSafeHwnd())
        return;
    // Only the active view may show the highlight, so a point over some other window clears it.
    if (PaletteDropWindowOf<CZOVProjView>(WindowFromPoint(screen)) != tree) {
        tree->SelectDropTarget(nullptr);
        return;
    }
    // Over the tree but between items nothing changes: the last highlighted item stays
    // highlighted.
    if (const HTREEITEM item = DropItemAt(*tree, screen))
        tree->SelectDropTarget(item);
}

// Sets area and model from a tree node. An area gives its own name; a component gives the display
// name of the area above it, so a drop on a component under "Area 100" yields "Area 100". For
// other nodes the model is cleared, and the import then receives null for it.
void ShellImportPaletteHost::FillNodeTarget(CZOVProjView& tree, HTREEITEM item, const CZOVObjTreeNode& node,
                                            ImportDropTarget& target) const
{
    // A std::string must not be assigned from a null pointer, so a node without a model gives an
    // empty text.
    target.model = node.Model() ? node.Model() : "";
    if (node.IsArea()) {
        target.area = node.Name();
    } else if (node.IsVelmarComp()) {
        const HTREEITEM parent = tree.GetParentItem(item);
        // A component at the top of the tree has no parent item; the area then stays unset.
        const CZOVObjTreeNode* area = parent ? tree.GetNode(tree.GetItemId(parent)) : nullptr;
        if (area && area->DisplayName() && *area->DisplayName())
            target.area = area->DisplayName();
    } else {
        target.model.clear();
    }
}

void ShellImportPaletteHost::FillReportGroupTarget(CZOVRGProjView& tree, DWORD_PTR id, ImportDropTarget& target) const
{
    CIdList areas;
    tree.GetReportGroupAreas(id, areas);
    const CZOVObjTree* objects = m_shell.GetObjTree();
    // A group speaks for its first area only. A missing object tree, an empty group or a first id
    // that is not an area leaves the area unset without failing the drop.
    const CZOVObjTreeNode* first = objects && areas.GetCount() > 0 ? objects->GetNode(areas.GetAt(0)) : nullptr;
    if (first && first->IsArea())
        target.area = first->Name();
    target.reportGroupName = tree.GetReportGroupName(id).str();
    target.reportGroupNumber = std::to_string(tree.ReportGroupIdOrZero(id));
    if (target.area.empty())
        target.model.clear();
}

// Returns nothing when the point takes no drop. Otherwise the target comes from an item of the
// active project tree, even when the drop lands on a list or a diagram.
std::optional<ImportDropTarget> ShellImportPaletteHost::FindDropTarget(POINT screen)
{
    CWnd* window = WindowFromPoint(screen);
    // The bare frame takes no drop; only its views do.
    if (!window || window->GetSafeHwnd() == m_shell.GetMainWindow())
        return std::nullopt;
    CZOVProjView* tree = m_shell.GetActiveProjectView();
    auto* diagram = PaletteDropWindowOf<CZOVPFDView>(window);
    const bool takesDrop = PaletteDropWindowOf<CZOVProjView>(window) || PaletteDropWindowOf<CZOVListView>(window) || diagram;
    if (!takesDrop || !tree || !tree->GetSafeHwnd())
        return std::nullopt;
    ImportDropTarget target;
    if (diagram) {
        POINT client = screen;
        ::ScreenToClient(diagram->GetSafeHwnd(), &client);
        POINT logical {};
        // The place is kept in the diagram's logical coordinates, so it does not depend on
        // scrolling or zoom. ImportDroppedItem uses it only when hasPosition is set.
        vl_device_to_logical(diagram, client, logical);
        target.hasPosition = true;
        target.position[0] = logical.x;
        target.position[1] = logical.y;
    }
    // Over a list or diagram there is normally no tree item under the point, so the selected item
    // stands in and is highlighted to show where the import goes.
    HTREEITEM item = DropItemAt(*tree, screen);
    if (!item && (item = tree->GetSelectedItem()) != nullptr)
        tree->SelectDropTarget(item);
    if (!item)
        return std::nullopt;
    const ZovTreeItemData* record = tree->GetItemRecord(item);
    if (!record) {
        // Takes back the highlight that the fallback above may just have set.
        tree->SelectDropTarget(nullptr);
        return std::nullopt;
    }
    const DWORD_PTR id = record->GetId();
    auto* groups = dynamic_cast<CZOVRGProjView*>(tree);
    // A report group's id is not looked up as an object: the null node sends it on to the group
    // branch. That branch is also tried when the tree knows no node for the id.
    if (const CZOVObjTreeNode* node = record->IsReportGroup() ? nullptr : tree->GetNode(id))
        FillNodeTarget(*tree, item, *node, target);
    else if (groups && groups->IsReportGroup(id))
        FillReportGroupTarget(*groups, id, target);
    // In the report-group form the target's group number goes with every item ("0" off a group).
    if (groups)
        target.reportGroupNumber = std::to_string(groups->ReportGroupIdOrZero(id));
    return target;
}

// Turns an empty text into null for ImportComponent's arguments. The pointer belongs to the string
// passed in, so that string must outlive its use.
const char* PaletteDropText(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

bool ShellImportPaletteHost::AskImportedName(const CString& proposed, CString& chosen) const
{
    char title[] = "Import Component";
    char prompt[] = "Name of the imported component:";
    char value[kImportedNameLength + 1] = {};
    // strncpy adds no terminator when the name fills the limit; the zeroed extra byte provides it.
    // A proposed name of 200 characters is cut to 127.
    std::strncpy(value, proposed.c_str(), kImportedNameLength);
    if (zov_dlgs_get_value(m_shell.GetMainWindow(), kImportedNameLength, title, prompt, value) != IDOK)
        return false;
    // Reached only after OK, so a cancelled dialog leaves chosen untouched.
    chosen = value;
    return true;
}

// Skipped means the project could not be set up and nothing was tried; Failed means
// ImportComponent refused. Both return before the views are refreshed.
ImportDropResult ShellImportPaletteHost::ImportDroppedItem(const ImportDropItem& item, const ImportDropTarget& target)
{
    CvlProject project(m_shell.GetUserInstance(), m_shell.GetProjectName().c_str(), m_shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return ImportDropResult::Skipped;
    // Both callbacks must be in place before ImportComponent runs. This one captures the local
    // project by reference, so it must not be kept beyond this call.
    project.SetCallback([this, &project](const char* name, int reason) { PaletteInsertCallback(m_shell, name, reason, &project); });
    project.SetImportNamer([this](const CString& proposed, CString& chosen) { return AskImportedName(proposed, chosen); });
    if (!project.ImportComponent(PaletteDropText(item.archive), PaletteDropText(item.sourceName), PaletteDropText(target.area),
                                 PaletteDropText(target.reportGroupName), PaletteDropText(target.reportGroupNumber),
                                 PaletteDropText(target.model), item.project.c_str(), item.scenario.c_str(), item.flags, -1, -1))
        return ImportDropResult::Failed;
    m_shell.ShowAddedNames(project);
    m_shell.LoadAreaLists(project.Fn().c_str(), project.Fn().c_str());
    // Null tells the shell that the drop had no place of its own, as when it landed on the tree or
    // a list.
    m_shell.SelectPendingObjects(target.hasPosition ? target.position : nullptr);
    RemoveDropHighlight();
    m_shell.FlushChanges();
    if (item.kind == kImportScenario || item.kind == kImportArea) {
        // The report-group view is tested first because it would also pass the plain project view
        // test below.
        if (auto* groups = dynamic_cast<CZOVRGProjView*>(m_shell.GetActiveProjectView()))
            groups->RenumberReportGroups();
        else if (CZOVProjView* tree = m_shell.GetActiveProjectView())
            tree->RenumberAreaReportGroups();
    }
    return ImportDropResult::Imported;
}

constexpr int kImportPasswordTries = 5;

// A private folder of the system's temporary folder, deleted with everything in it at the end.
class ImportPaletteScratch
{
public:
    ImportPaletteScratch()
    {
        std::string pattern = platform::PathJoin(platform::TempFolder(), "velmar-import-XXXXXX");
        // mkdtemp replaces the X characters in the string itself. On failure m_path stays empty,
        // which callers must check.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ImportPaletteScratch()
    {
        // An empty path means no folder was made, and nothing may be deleted then.
        if (!m_path.empty())
            dir_delete_tree(m_path.c_str());
    }
    // A copy would delete the same folder a second time, or while the other still uses it.
    ImportPaletteScratch(const ImportPaletteScratch&) = delete;
    ImportPaletteScratch& operator=(const ImportPaletteScratch&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

bool ShellImportPaletteHost::AskStoredPasswordWith(const char* archive, const char* project, const char* scenario,
                                                   const char* first, const char* second)
{
    const std::string stored = platform::PathJoin(archive ? archive : "", project ? project : "", scenario ? scenario : "");
    // Without a packed archive the project files already lie in the stored folder, so the prompt
    // reads them there.
    if (!m_shell.HasProjectArchive(archive, project, scenario))
        return admin_prompt_project_password(stored.c_str(), "projinfo", first, second, kImportPasswordTries) != 0;
    // A packed scenario is read in a scratch folder: the projects folder is touched only once the
    // password was given.
    const ImportPaletteScratch scratch;
    if (scratch.Path().empty())
        return false;
    for (const std::string& name : platform::ListFolder(stored, "*.vzp"))
        CopyFile(platform::PathJoin(stored, name).c_str(), platform::PathJoin(scratch.Path(), name).c_str(), FALSE);
    for (const std::string& name : platform::ListFolder(stored, "*.vzt"))
        CopyFile(platform::PathJoin(stored, name).c_str(), platform::PathJoin(scratch.Path(), name).c_str(), FALSE);
    m_shell.UnpackProjectArchives(scratch.Path().c_str(), archive, scenario);
    // The prompt finishes before scratch is destroyed, so the unpacked files exist for as long as
    // the password is being checked.
    return admin_prompt_project_password(scratch.Path().c_str(), "projinfo", first, second, kImportPasswordTries) != 0;
}

} // namespace

// The caller owns the host and sees only the interface; the class itself stays private to this
// source.
std::unique_ptr<ImportPaletteHost> MakeImportPaletteHost(ZovShell& shell)
{
    return std::make_unique<ShellImportPaletteHost>(shell);
}
