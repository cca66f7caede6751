/*
 * Builds the rows of component ids that the list views show and decides when they must be built
 * again. ShowNode and ShowIdList record the node or group and the side; the candidate ids then
 * pass through FilterByListMode into that side's vector, and the views are told to read it.
 * ShowNode also remembers the node built for each side, which lets it skip a rebuild. The hooks
 * for added, updated and deleted objects go through RefreshList, which forces one. While the shell
 * is updating, that path leaves m_listChanged set and does not call the views.
 */
#include "explorer/zovtestdoc.h"

#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "explorer/zovtestitems.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/projectpaths.h"
#include "imports/status_bar/statusbar.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

IMPLEMENT_DYNCREATE(CZovtestDoc, CZOVBaseDoc)

BEGIN_MESSAGE_MAP(CZovtestDoc, CZOVBaseDoc)
    ON_COMMAND(CZovtestDoc::kListModeCommand, &CZovtestDoc::OnListModeChanged)
END_MESSAGE_MAP()

namespace {

constexpr const char* kTitle = "List";

// Text shorter than start cannot match: "S" does not begin with "SD".
bool BeginsWithNoCase(const CString& text, const char* start)
{
    return text.Left(static_cast<int>(std::char_traits<char>::length(start))).CompareNoCase(start) == 0;
}

// "%s %d Project Components", with a trailing blank instead of the plural's s for one.
CString CountText(const CString& prefix, std::size_t count)
{
    CString text;
    text.Format(count == 1 ? "%s %d Project Component " : "%s %d Project Components", prefix.c_str(),
                static_cast<int>(count));
    return text;
}

} // namespace

// Each case spells out what the mode keeps and returns the opposite. A null code or status is read
// as empty text, and an unknown mode filters out everything.
bool IsFilteredOutByListMode(int mode, const char* modelCode, const char* status)
{
    CString code = modelCode ? modelCode : "";
    code.TrimRight();
    switch (mode) {
    case kListAllComponents:
        return false;
    case kListProcessEquipment:
        return !BeginsWithNoCase(code, "D") && !BeginsWithNoCase(code, "E");
    case kListPlantBulks:
        // BCIVBUILDING begins with B but belongs to the buildings mode, while PCCP is let in
        // although it does not begin with B. So "BX" and "pccp" stay, and "bcivbuilding" is left
        // out.
        return !((BeginsWithNoCase(code, "B") && code.CompareNoCase("BCIVBUILDING") != 0) ||
                 code.CompareNoCase("PCCP") == 0);
    case kListSiteDevelopment:
        return !BeginsWithNoCase(code, "SD");
    case kListBuildings:
        return code.CompareNoCase("BCIVBUILDING") != 0;
    case kListQuotedEquipment:
        return code.CompareNoCase("C") != 0;
    case kListLibraryItems:
        return code.CompareNoCase("LIB") != 0 && code.CompareNoCase("Y") != 0;
    case kListIncompleteItems:
        return CString(status ? status : "") != "?";
    default:
        return true;
    }
}

CZovtestDoc::CZovtestDoc()
{
    ResetState();
}

CZovtestDoc::~CZovtestDoc() = default;

// The row vectors, the build count, the shell and the view mode are left as they are. With the
// built ids back at 0, the next ShowNode of a nonzero id builds its rows even if the same node was
// shown before.
void CZovtestDoc::ResetState()
{
    m_displayedSide = m_currentSide = kNoSide;
    m_requestedProcessNode = m_builtProcessNode = 0;
    m_requestedProjectNode = m_builtProjectNode = 0;
    m_selectedRow = -1;
    m_listChanged = FALSE;
    m_nodeShown = 0;
    m_sideFlag = 0;
    m_idList = FALSE;
    m_groupShown = FALSE;
    m_sortOnRebuild = TRUE;
}

void CZovtestDoc::SetTitle(const char*)
{
    CZOVBaseDoc::SetTitle(kTitle);
}

BOOL CZovtestDoc::OnNewDocument()
{
    if (!CZOVBaseDoc::OnNewDocument())
        return FALSE;
    ResetState();
    return TRUE;
}

COleServerItem* CZovtestDoc::OnGetEmbeddedItem() { return new CZovtestSrvrItem(this); }

BOOL CZovtestDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!CZOVBaseDoc::OnOpenDocument(lpszPathName))
        return FALSE;
    ResetState();
    return TRUE;
}

void CZovtestDoc::DeleteContents()
{
    if (ZovShell* shell = GetShell(); shell && shell->IsDocumentRegistered(this)) {
        // Unregistered before the project is closed: should the close lead back here, the
        // registration test fails and the close is not started a second time.
        shell->UnregisterDocument(this);
        shell->CloseProject(0);
    }
    CZOVBaseDoc::DeleteContents();
}

ZovShell* CZovtestDoc::GetShell() const
{
    return m_shell ? m_shell : ZovShell::FromMainWindow();
}

CZOVObjTree* CZovtestDoc::GetObjectTree() const
{
    ZovShell* shell = GetShell();
    return shell ? shell->GetObjTree() : nullptr;
}

int CZovtestDoc::ListMode() const
{
    ZovShell* shell = GetShell();
    ZovMainWindow* frame = shell ? ZovMainWindow::FromHandle(shell->GetMainWindow()) : nullptr;
    // Without a shell or a main window the mode is the one that filters nothing.
    return frame ? frame->GetListMode() : kListAllComponents;
}

BOOL CZovtestDoc::IsUpdating() const
{
    ZovShell* shell = GetShell();
    return shell && !shell->IsNotUpdating();
}

std::vector<DWORD_PTR>& CZovtestDoc::RowsOf(int side)
{
    // Before anything is shown the side is kNoSide, and the third vector gives GetRowIds something
    // valid to refer to.
    return side == kProcessSide ? m_processRows : side == kProjectSide ? m_projectRows : m_noSideRows;
}

std::vector<DWORD_PTR>& CZovtestDoc::GetRowIds()
{
    return RowsOf(m_currentSide);
}

BOOL CZovtestDoc::IsComponentShown() const
{
    const CZOVObjTree* tree = GetObjectTree();
    // In an id list m_nodeShown holds a report group's id, which must not be looked up as a node.
    const CZOVObjTreeNode* node = m_nodeShown && !m_idList && tree ? tree->GetNode(m_nodeShown) : nullptr;
    return node && node->IsVelmarComp();
}

// ---- Showing a node or a report group ----

void CZovtestDoc::ShowNode(DWORD_PTR id, int processSide)
{
    if (!GetShell())
        return;
    CWaitCursor wait;
    m_idList = FALSE;
    m_groupShown = FALSE;
    m_sortOnRebuild = TRUE;
    m_nodeShown = id;
    m_sideFlag = processSide;
    m_currentSide = processSide ? kProcessSide : kProjectSide;
    (m_currentSide == kProcessSide ? m_requestedProcessNode : m_requestedProjectNode) = id;
    DWORD_PTR& built = BuiltNodeOf(m_currentSide);
    // Suppose area 5 is listed on the process side. Asking for 5 again returns here. If area 9 was
    // listed on the project side in between, 5 is still the built process node but the displayed
    // side differs, so the block below shows its rows again without a build. Any other id is
    // built.
    if (built == id && m_displayedSide == m_currentSide) {
        m_listChanged = FALSE;
        return;
    }
    if (built == id) {
        // The other side was shown: this side's rows come back as they were, unsorted.
        m_displayedSide = m_currentSide;
        m_listChanged = TRUE;
        m_sortOnRebuild = FALSE;
        UpdateListViews();
        return;
    }
    // Recorded even if the build finds no components, so that asking for the same empty node again
    // does not build it again.
    built = id;
    BuildNodeList(RowsOf(m_currentSide));
    m_listChanged = TRUE;
    UpdateListViews();
}

void CZovtestDoc::ShowIdList(const CIdList& ids, DWORD_PTR groupId, int processSide)
{
    // An empty group changes nothing: the rows and the node shown before stay.
    if (ids.GetCount() == 0)
        return;
    CWaitCursor wait;
    m_currentSide = processSide ? kProcessSide : kProjectSide;
    m_nodeShown = groupId;
    m_requestedProjectNode = groupId;
    m_idList = TRUE;
    m_groupShown = TRUE;
    m_sideFlag = processSide;
    FilterByListMode(ids, CString(), RowsOf(m_currentSide));
    m_listChanged = TRUE;
    if (!IsUpdating()) {
        UpdateAllViews(nullptr);
        m_listChanged = FALSE;
    }
    m_builtProjectNode = groupId;
}

// Chooses where the candidates come from: a report group, a single component, or the tree query
// that fits the node's type. Each query brings the opening words for the status bar. The caller
// must have set m_nodeShown, m_groupShown and m_currentSide, and rows must be the vector of that
// side.
void CZovtestDoc::BuildNodeList(std::vector<DWORD_PTR>& rows)
{
    ++m_buildCount;
    if (m_groupShown) {
        // A report group's id may name another node: its components are asked for again, and
        // without a report-group view the rows stay as they were listed.
        ZovShell* shell = GetShell();
        CIdList ids;
        if (shell && shell->GetReportGroupViewIds(m_nodeShown, ids) && ids.GetCount() > 0)
            FilterByListMode(ids, CString(), rows);
        return;
    }
    // Cleared before the early returns below, so that a node without components does not keep the
    // rows of the one before.
    rows.clear();
    // A single component skips the list mode and the exclusions, and the status bar count is not
    // rewritten.
    if (IsComponentShown()) {
        rows.push_back(m_nodeShown);
        return;
    }
    const CZOVObjTree* tree = GetObjectTree();
    if (!tree)
        return;
    const CZOVObjTreeNode* node = tree->GetNode(m_nodeShown);
    const CString label = node ? CString(node->DisplayName() ? node->DisplayName() : node->Name()) : CString();
    CIdList candidates;
    CString prefix;
    int found = 0;
    // The project root has no node of its own, so its id alone is accepted here; any other unknown
    // id ends with an empty list.
    if (!node) {
        if (m_nodeShown != kProjectRootId)
            return;
        found = tree->GetTreeVlCompIds(candidates);
        prefix = "The project contains";
    } else if (node->IsSimModel()) {
        found = tree->GetSimModelMapIds(m_nodeShown, candidates);
        prefix.Format("The unit operation '%s' is mapped to", label.c_str());
    } else if (node->IsArea()) {
        found = tree->GetAreaVlCompIds(m_nodeShown, candidates);
        prefix.Format("The area '%s' contains", label.c_str());
    } else if (node->IsSource()) {
        // The source is looked up by its name, not by the display label used in the texts.
        found = tree->GetSourceVlCompIds(node->Name(), candidates);
        prefix = "The project contains";
    } else {
        return;
    }
    if (!found || candidates.GetCount() == 0)
        return;
    FilterByListMode(candidates, prefix, rows);
}

// Keeps the order of the candidates. An excluded id is dropped first; then the process side asks
// only whether the component is mapped, while the project side applies the list mode.
void CZovtestDoc::FilterByListMode(const CIdList& candidates, const CString& prefix, std::vector<DWORD_PTR>& rows)
{
    rows.clear();
    rows.reserve(static_cast<std::size_t>(candidates.GetCount()));
    const CZOVObjTree* tree = GetObjectTree();
    if (!tree)
        return;
    ZovShell* shell = GetShell();
    // Chosen by m_currentSide, which therefore has to be set before the call.
    const CIdList& excluded = ExclusionsOf(m_currentSide);
    const int mode = ListMode();
    for (int i = 0; i < candidates.GetCount(); ++i) {
        const DWORD_PTR id = candidates.GetAt(i);
        if (excluded.Contains(id))
            continue;
        if (m_sideFlag) {
            if (tree->IsMappedVlComp(id))
                rows.push_back(id);
            continue;
        }
        const CZOVObjTreeNode* node = tree->GetNode(id);
        if (!node || !node->IsVelmarComp())
            continue;
        CString status;
        // The status is fetched only in the mode that reads it; the other modes ignore the empty
        // text.
        if (mode == kListIncompleteItems && shell)
            shell->GetComponentStatus(id, status);
        if (!IsFilteredOutByListMode(mode, node->Model(), status.c_str()))
            rows.push_back(id);
    }
    // Counts what was kept, not the candidates: 12 ids with 1 excluded and 4 filtered out are
    // reported as 7.
    status_write_simple(CountText(prefix, rows.size()).c_str());
    m_displayedSide = m_currentSide;
}

void CZovtestDoc::UpdateListViews()
{
    // During the controller's flush the flag stays set for the flush's own final update.
    if (IsUpdating())
        return;
    UpdateAllViews(nullptr);
    m_listChanged = FALSE;
    // Leaving out the sort holds for one update only, so the flag returns to sorting once the
    // views have been told.
    m_sortOnRebuild = TRUE;
}

BOOL CZovtestDoc::RefreshList()
{
    if (!m_nodeShown)
        return FALSE;
    m_currentSide = m_sideFlag ? kProcessSide : kProjectSide;
    // A group must not go through ShowNode, which would clear m_groupShown and treat the group's
    // id as a node.
    if (m_groupShown) {
        BuildNodeList(RowsOf(m_currentSide));
        m_listChanged = TRUE;
        UpdateListViews();
        return TRUE;
    }
    // The id shown is nonzero here, so a built id of 0 cannot match it and ShowNode gets past both
    // of its shortcuts to a real build.
    BuiltNodeOf(m_currentSide) = 0;
    ShowNode(m_nodeShown, m_sideFlag);
    return TRUE;
}

void CZovtestDoc::OnListModeChanged()
{
    BuildNodeList(RowsOf(m_currentSide));
    m_listChanged = TRUE;
    // The views are told directly, without the check for a running flush that UpdateListViews
    // makes.
    UpdateAllViews(nullptr);
    m_listChanged = FALSE;
}

int CZovtestDoc::GetCurrencySymbol(CString& symbol) const
{
    // The result is 1 on both paths, so a caller sees a missing project folder only by the symbol
    // being empty.
    symbol.Empty();
    ZovShell* shell = GetShell();
    CString folder;
    if (!shell || !vlGetProjectDir(shell->GetProjectName().c_str(), shell->GetScenarioName().c_str(), folder))
        return 1;
    const std::string file = platform::PathJoin(folder.str(), "STD");
    _vl_ld_31(file.c_str());
    _vl_ld_10(file.c_str(), "Standard Basis Input File", "Currency Symbol", symbol, "");
    _vl_ld_33(file.c_str());
    symbol.TrimRight();
    return 1;
}

BOOL CZovtestDoc::CanCloseFrame(CFrameWnd*)
{
    ZovShell* shell = GetShell();
    if (ZovMainWindow* main = shell ? ZovMainWindow::FromHandle(shell->GetMainWindow()) : nullptr)
        main->CloseProject();
    return FALSE;
}

// ---- The controller's hooks ----

BOOL CZovtestDoc::OnObjectAdded(DWORD_PTR id)
{
    return id ? RefreshList() : FALSE;
}

BOOL CZovtestDoc::OnObjectsAdded(CIdList* ids)
{
    return ids && ids->GetCount() > 0 ? RefreshList() : FALSE;
}

BOOL CZovtestDoc::OnObjectUpdated(DWORD_PTR id)
{
    return id ? RefreshList() : FALSE;
}

BOOL CZovtestDoc::OnObjectsUpdated(CIdList* ids)
{
    return ids && ids->GetCount() > 0 ? RefreshList() : FALSE;
}

BOOL CZovtestDoc::OnObjectDeleted(DWORD_PTR id)
{
    if (!id)
        return FALSE;
    // Wrapped in a list so that a single deletion goes through the exclusions as well.
    CIdList ids;
    ids.AddTail(id);
    return OnObjectsDeleted(&ids);
}

BOOL CZovtestDoc::OnObjectsDeleted(CIdList* ids)
{
    if (!ids || ids->GetCount() == 0)
        return FALSE;
    // The object tree still holds the deleted nodes while the flush runs: the exclusion lists
    // keep them out of the rows.
    for (int i = 0; i < ids->GetCount(); ++i) {
        m_processExclusions.AddTail(ids->GetAt(i));
        m_projectExclusions.AddTail(ids->GetAt(i));
    }
    // The exclusions must be filled before this rebuild and emptied after it: an id left in them
    // would keep the component out of later lists if it came back. The result is held until they
    // are empty.
    const BOOL result = RefreshList();
    m_processExclusions.RemoveAll();
    m_projectExclusions.RemoveAll();
    return result;
}
