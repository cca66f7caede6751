/*
 * Ties the block flow diagram to the project's object tree. Notices about added, updated and
 * deleted objects arrive with an object id; the tree node behind it decides whether a block or a
 * stream is drawn, changed or taken away. Drawn blocks carry that id in their item record, and the
 * mouse hooks follow it back to the node to call the shell or to show a name. The shell and tree
 * are looked up anew for each request, and without them the requests do nothing. The view opens
 * its diagram maximised, and the template at the end joins document, frame and view.
 */
#include "diagrams/blockdoc.h"

#include "diagrams/vliteminfo.h"

#include "controller/zovshell.h"
#include "imports/display_name/displaymapper.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "resources/resource_ids.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/EDITACT.h"
#include "diagram/SKFRAME.h"
#include "diagram/SKVIEW.h"
#include "platform/afxres.h"
#include "platform/mdi.h"
#include "platform/placement.h"

#include <cstring>

// The document template creates the document through its runtime class, which needs a constructor
// without arguments.
IMPLEMENT_DYNCREATE(CZOVBlockDoc, CBlockDoc)

BEGIN_MESSAGE_MAP(CZOVBlockDoc, CBlockDoc)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CZOVBlockDoc::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CZOVBlockDoc::OnUpdatePrint)
END_MESSAGE_MAP()

namespace {

// The item record of a component that stands for a project item (a nonzero object id).
const VL_ItemInfo* ItemOf(const SK_Component* component)
{
    // An id of 0 counts as no item, so callers can use the id of a non-null result without testing
    // it again.
    const VL_ItemInfo* info = component ? VL_ItemInfo::Of(component) : nullptr;
    return info && info->GetObjectId() != 0 ? info : nullptr;
}

// Where the item menus open: the clicked point less the scroll position, on the screen.
POINT ScreenPoint(SK_View* view, CPoint point)
{
    POINT screen{point.x, point.y};
    if (!view)
        return screen;
    // A click at (500, 300) in a view scrolled by (200, 100) becomes (300, 200) in the window, and
    // only then is it turned into screen coordinates. Without a view the point is returned
    // unchanged.
    const CPoint scroll = view->GetScrollPosition();
    screen.x -= scroll.x;
    screen.y -= scroll.y;
    ClientToScreen(view->GetSafeHwnd(), &screen);
    return screen;
}

// A node's shown name: its display name as the display-name map holds it, else its name.
bool ShownNodeName(const CZOVObjTreeNode& node, CString& name)
{
    // Both conditions are needed: a node with a display name that the map doesn't hold falls back
    // to its own name. False means that there is no name to show.
    if (node.DisplayName() && DisplayMapper::GetNodeData(node.Name(), name))
        return true;
    name = node.Name();
    return !name.IsEmpty();
}

} // namespace

CZOVBlockDoc::CZOVBlockDoc()
{
    LoadExtent();
}

BOOL CZOVBlockDoc::OnNewDocument()
{
    if (!CBlockDoc::OnNewDocument())
        return FALSE;
    // Loaded again after the base has succeeded, so that extent and routing area follow the
    // block-diagram file as it is now and not as it was at construction.
    LoadExtent();
    return TRUE;
}

BOOL CZOVBlockDoc::OnOpenDocument(LPCTSTR path)
{
    if (!CBlockDoc::OnOpenDocument(path))
        return FALSE;
    LoadExtent();
    return TRUE;
}

BOOL CZOVBlockDoc::CanCloseFrame(CFrameWnd* frame)
{
    // Cleared before the base is asked, so that closing the diagram finds nothing modified and
    // doesn't raise a question about saving.
    SetModifiedFlag(FALSE);
    return CBlockDoc::CanCloseFrame(frame);
}

void CZOVBlockDoc::OnUpdatePrint(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

// ---------------------------------------------------------------- the project

ZovShell* CZOVBlockDoc::Shell() const
{
    return ZovShell::FromMainWindow();
}

CZOVObjTree* CZOVBlockDoc::Tree() const
{
    ZovShell* shell = Shell();
    return shell ? shell->GetObjTree() : nullptr;
}

CZOVObjTreeNode* CZOVBlockDoc::Node(DWORD_PTR id) const
{
    CZOVObjTree* tree = Tree();
    return tree ? tree->GetNode(id) : nullptr;
}

// An empty result means that the id has no simulator model record. Adding, recolouring and cutting
// a block all test for it before they touch the drawing.
CString CZOVBlockDoc::ModelRecordName(DWORD_PTR id) const
{
    CString source, area, block;
    CZOVObjTree* tree = Tree();
    // Emptied on failure so that nothing partly filled in can pass for a record name.
    if (!tree || !tree->GetInfoSimModel(id, source, area, block))
        block.Empty();
    return block;
}

COLORREF* CZOVBlockDoc::BlockColor(const CZOVObjTreeNode& model) const
{
    // The colour tells whether the model has links in the project, so a change in its links shows
    // only after OnObjectUpdated has recoloured the block.
    const COLORREF color = model.HasLinks() ? kMappedColor : kUnmappedColor;
    return GetSharedCatalog()->GetColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// ---------------------------------------------------------------- item notices

BOOL CZOVBlockDoc::OnObjectAdded(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    // Only simulator models and streams are drawn; for other kinds of node the notice gives 0.
    if (node->IsSimModel())
        return AddModelBlock(id);
    if (node->IsStream())
        return AddProjectStream(id);
    return 0;
}

BOOL CZOVBlockDoc::OnObjectUpdated(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    // Whatever isn't a simulator model is passed on as a stream.
    return node->IsSimModel() ? RecolorModelBlock(id) : UpdateStream(id);
}

BOOL CZOVBlockDoc::OnObjectDeleted(DWORD_PTR id)
{
    // The node must still be in the tree when this notice comes, because its kind selects what is
    // removed; once it is gone, the drawing is left as it is.
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    return node->IsSimModel() ? CutModelBlock(id) : RemoveStream(id);
}

int CZOVBlockDoc::AddModelBlock(DWORD_PTR id)
{
    const CString name = ModelRecordName(id);
    const CZOVObjTreeNode* node = Node(id);
    if (name.IsEmpty() || !node)
        return 0;
    SK_Composite* block = AddBlock(name.c_str(), BlockColor(*node));
    if (!block)
        return 0;
    // The record ties the drawn block to the project. Recolouring and cutting find the block by
    // this id, and the mouse hooks read it.
    block->SetUserData(new VL_ItemInfo(0, name.c_str(), static_cast<int>(id)));
    return 1;
}

int CZOVBlockDoc::RecolorModelBlock(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    SK_Component* block = FindComponentByObjectId(id);
    // Covers a model that was never drawn, for instance because the file has no rectangle for it:
    // there is no block to colour.
    if (!node || ModelRecordName(id).IsEmpty() || !block)
        return 0;
    SetBlockColor(block, BlockColor(*node));
    return 1;
}

int CZOVBlockDoc::CutModelBlock(DWORD_PTR id)
{
    SK_Component* block = FindComponentByObjectId(id);
    if (ModelRecordName(id).IsEmpty() || !block)
        return 0;
    // A cut, so that the user can undo it.
    ExecuteAction(new SK_CutAct(new SK_CompList(block)));
    return 1;
}

int CZOVBlockDoc::AddProjectStream(DWORD_PTR id)
{
    CZOVObjTree* tree = Tree();
    CString source, name;
    int kind = 0;
    // A stream of another class is left out even though the tree knows it.
    if (!tree || !tree->GetInfoStream(id, source, name, &kind) || kind != kSimulatorStreamClass)
        return 0;
    return AddStream(name.c_str(), id);
}

// The base removes the stream only if the tree still has a record for the id. Unlike adding, this
// doesn't test the stream's class.
int CZOVBlockDoc::RemoveStream(DWORD_PTR objectId)
{
    CZOVObjTree* tree = Tree();
    CString source, name;
    if (!tree || !tree->GetInfoStream(objectId, source, name))
        return 0;
    return CBlockDoc::RemoveStream(objectId);
}

// ---------------------------------------------------------------- names and ids

DWORD_PTR CZOVBlockDoc::IdOfName(const char* name)
{
    // Searches the models of the simulator sources, source by source, with an exact,
    // case-sensitive comparison. If two sources both have a model "B1", the id from the source
    // listed first is returned. 0 means not found.
    CZOVObjTree* tree = Tree();
    if (!tree || !name)
        return 0;
    CIdList sources;
    tree->GetSources(sources, ZOV_ORIGIN_SIMULATOR);
    for (int i = 0; i < sources.GetCount(); ++i) {
        CString source;
        // A source whose record can't be read is skipped and the search goes on with the next.
        if (!tree->GetInfoSource(sources.GetAt(i), source))
            continue;
        CIdList models;
        tree->GetSourceSimIds(source.c_str(), models);
        for (int j = 0; j < models.GetCount(); ++j)
            if (const CZOVObjTreeNode* model = tree->GetNode(models.GetAt(j)); model && std::strcmp(model->Name(), name) == 0)
                return models.GetAt(j);
    }
    return 0;
}

// The base uses this name as the key to a moved block's stored rectangle; no name means that the
// move isn't stored.
std::optional<CString> CZOVBlockDoc::NameOfId(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return std::nullopt;
    return CString(node->Name());
}

// ---------------------------------------------------------------- item hooks

int CZOVBlockDoc::OnComponentDblClk(SK_View* view, SK_Component* component, CPoint point, UINT)
{
    const VL_ItemInfo* info = ItemOf(component);
    const CZOVObjTreeNode* node = info ? Node(info->GetObjectId()) : nullptr;
    ZovShell* shell = Shell();
    if (!node || !shell)
        return 1;
    const POINT screen = ScreenPoint(view, point);
    if (node->IsSimModel())
        shell->OnDblClkUnitOperation(info->GetObjectId(), screen.x, screen.y);
    else if (node->IsStream())
        shell->OnDblClkStream(info->GetObjectId(), screen.x, screen.y);
    return 1;
}

int CZOVBlockDoc::OnComponentRButtonDown(SK_View* view, SK_Component* component, CPoint point, UINT)
{
    const VL_ItemInfo* info = ItemOf(component);
    // The drawing's own labels and arrows share one id that stands for no project object, so they
    // are turned away before the tree is asked.
    if (!info || static_cast<DWORD_PTR>(info->GetObjectId()) == kOwnItemId)
        return 1;
    const CZOVObjTreeNode* node = Node(info->GetObjectId());
    ZovShell* shell = Shell();
    // Only simulator models are passed to the shell here; a right click on a stream does nothing,
    // unlike a double click.
    if (node && shell && node->IsSimModel()) {
        const POINT screen = ScreenPoint(view, point);
        shell->OnRightClickUnitOperation(info->GetObjectId(), screen.x, screen.y);
    }
    return 1;
}

int CZOVBlockDoc::OnComponentHook(SK_View*, SK_Component* component, CPoint, CString& text, CRect&, SK_Component*)
{
    const VL_ItemInfo* info = ItemOf(component);
    if (!info)
        return 0;
    // An own item has no node, so its text comes straight from the item record. This test must
    // stay ahead of the node lookup.
    if (static_cast<DWORD_PTR>(info->GetObjectId()) == kOwnItemId) {
        text = info->Name();
        return 1;
    }
    const CZOVObjTreeNode* node = Node(info->GetObjectId());
    CString shown;
    if (!node || !ShownNodeName(*node, shown))
        return 0;
    // A stream shown as "S1" gives "Stream: S1", a model just its name. The result 1 tells that
    // the text was filled in.
    text = node->IsStream() ? CString("Stream: ") + shown : shown;
    return 1;
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CZOVBlockView, CBlockView)

BEGIN_MESSAGE_MAP(CZOVBlockView, CProjectDiagramView<CBlockView>)
    ON_WM_CREATE()
    ON_COMMAND(resources::ID_PORTS_VISIBLE, &CZOVBlockView::OnPortsVisible)
    ON_UPDATE_COMMAND_UI(resources::ID_PORTS_VISIBLE, &CZOVBlockView::OnUpdatePortsVisible)
END_MESSAGE_MAP()

CZOVBlockView::CZOVBlockView() : CProjectDiagramView(Equipment::Refused) {}

int CZOVBlockView::OnCreate(LPCREATESTRUCT createStruct)
{
    // -1 from a create handler makes the framework give up the window, so the base's failure is
    // passed on unchanged.
    if (CBlockView::OnCreate(createStruct) == -1)
        return -1;
    ShowWindow(SW_SHOWMAXIMIZED);
    return 0;
}

void CZOVBlockView::OnInitialUpdate()
{
    CBlockView::OnInitialUpdate();
    // A diagram opens filling the workspace. A child view has no maximised state of its own
    // here, so its diagram window takes it; not at the view's creation, since the window sizes
    // itself once its views are made.
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
        if (auto* window = dynamic_cast<CMDIChildWnd*>(parent)) {
            // Only the nearest enclosing diagram window is maximised; the walk stops there.
            window->MDIMaximize();
            break;
        }
}

// The caller receives a newly allocated template and has to take charge of it.
CMultiDocTemplate* CreateBlockDocTemplate()
{
    auto* docTemplate = new CMultiDocTemplate(resources::IDR_BLOCK_TYPE, RUNTIME_CLASS(CZOVBlockDoc),
                                              RUNTIME_CLASS(SK_Frame), RUNTIME_CLASS(CZOVBlockView));
    docTemplate->SetContainerInfo(131);
    docTemplate->SetServerInfo(132, 133);
    return docTemplate;
}
