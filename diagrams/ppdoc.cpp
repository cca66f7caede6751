/*
 * Binds the plot plan to the project tree. A notice brings an object id and a click brings a shape
 * that holds one; the id is looked up as a tree node, and the node's kind picks the area or the
 * component call. The document also carries a zoom level from one plot plan to the next: it is
 * read when a document is made or opened, applied by the view after the scale is taken, and saved
 * at close. The view's commands lead to the scale and label dialogs.
 */
#include "diagrams/ppdoc.h"

#include "diagrams/vliteminfo.h"

#include "controller/zovshell.h"
#include "imports/drawing_dialogs/labelattribsdlg.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/registry/vlregistry.h"
#include "resources/resource_ids.h"

#include "diagram/SKFRAME.h"
#include "platform/placement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CZOVPPDoc, CPlotPlanDoc)

namespace {

constexpr int kZoomSettingCapacity = 256;
constexpr const char* kAreaTipFormat = "Area: %s";

// Where the item menus open: the clicked point less the scroll position, on the screen.
POINT PlotPlanScreenPoint(SK_View* view, CPoint point)
{
    POINT screen{point.x, point.y};
    if (!view)
        return screen;
    // A click at (500, 300) with the view scrolled by (200, 100) becomes (300, 200) in the window,
    // to which ClientToScreen adds the window's place on the screen. Without a view the point goes
    // back unconverted.
    const CPoint scroll = view->GetScrollPosition();
    screen.x -= scroll.x;
    screen.y -= scroll.y;
    ClientToScreen(view->GetSafeHwnd(), &screen);
    return screen;
}

bool IsPlotPlanItem(const CZOVObjTreeNode& node)
{
    // Decides which nodes get the double-click and right-button commands. The tip hook does not
    // ask it, so a node of another kind can still show its name.
    return node.IsArea() || node.IsVelmarComp();
}

} // namespace

// ---------------------------------------------------------------- life

void CZOVPPDoc::Serialize(CArchive& ar)
{
    // Calls CVLGrafxDoc directly, passing over CPlotPlanDoc.
    CVLGrafxDoc::Serialize(ar);
}

BOOL CZOVPPDoc::OnNewDocument()
{
    if (!CPlotPlanDoc::OnNewDocument())
        return FALSE;
    // The framework runs the view's OnInitialUpdate after this method, so the level is in place
    // when OnScaleTaken asks for it.
    ReadZoomLevel();
    return TRUE;
}

BOOL CZOVPPDoc::OnOpenDocument(LPCTSTR path)
{
    if (!CPlotPlanDoc::OnOpenDocument(path))
        return FALSE;
    ReadZoomLevel();
    return TRUE;
}

void CZOVPPDoc::ReadZoomLevel()
{
    // The default stands unless the setting holds a positive number: "85" gives 85, while a
    // missing setting, an empty text, "abc" or "-5" leaves 40.
    m_zoomLevel = kDefaultZoomLevel;
    char text[kZoomSettingCapacity] = "";
    if (VlRegGetInstallSetting(kZoomLevelSetting, text, kZoomSettingCapacity) && *text && std::atoi(text) > 0)
        m_zoomLevel = std::atoi(text);
}

void CZOVPPDoc::SaveZoomLevel()
{
    POSITION position = GetFirstViewPosition();
    CView* view = position ? GetNextView(position) : nullptr;
    auto* diagramView = dynamic_cast<SK_View*>(view);
    // The fraction is cut off: a zoom of 0.857 is saved as 85. With no view, or a first view that
    // is no SK_View, the level is 0 and the stored setting stays as it was.
    const int level = diagramView ? static_cast<int>(diagramView->GetZoom() * 100.0f) : 0;
    if (level <= 0)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d", level);
    VlRegSetInstallSetting(kZoomLevelSetting, text);
}

void CZOVPPDoc::OnCloseDocument()
{
    // Must come before the base call, which closes the frames and with them the view whose zoom is
    // read.
    SaveZoomLevel();
    CPlotPlanDoc::OnCloseDocument();
}

BOOL CZOVPPDoc::CanCloseFrame(CFrameWnd* frame)
{
    // The base class asks about saving only when the document is marked as modified, so clearing
    // the mark first skips the question.
    SetModifiedFlag(FALSE);
    return CPlotPlanDoc::CanCloseFrame(frame);
}

// ---------------------------------------------------------------- the project

ZovShell* CZOVPPDoc::Shell() const
{
    return ZovShell::FromMainWindow();
}

CZOVObjTreeNode* CZOVPPDoc::Node(DWORD_PTR id) const
{
    ZovShell* shell = Shell();
    CZOVObjTree* tree = shell ? shell->GetObjTree() : nullptr;
    // A missing shell, tree or node all end in null, which the callers take as nothing to do.
    return tree ? tree->GetNode(id) : nullptr;
}

BOOL CZOVPPDoc::OnObjectAdded(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    // The node's kind picks the shape. A node that is neither area nor component answers 0 and
    // draws nothing.
    if (node->IsArea())
        return AddArea(node->Name(), id);
    if (node->IsVelmarComp())
        return AddComponent(node->Name(), id);
    return 0;
}

BOOL CZOVPPDoc::OnObjectUpdated(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    if (node->IsArea())
        return UpdateArea(node->Name(), id);
    if (node->IsVelmarComp())
        return UpdateComponent(node->Name(), id);
    return 0;
}

BOOL CZOVPPDoc::OnObjectDeleted(DWORD_PTR id)
{
    // The kind and name are read from the tree, so the notice has to arrive while the node is
    // still there.
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    if (node->IsArea())
        return RemoveArea(node->Name(), id);
    if (node->IsVelmarComp())
        return RemoveComponent(node->Name(), id);
    return 0;
}

int CZOVPPDoc::GetEquipmentAreaName(const char*, DWORD_PTR id, char* text, int capacity)
{
    ZovShell* shell = Shell();
    CZOVObjTree* tree = shell ? shell->GetObjTree() : nullptr;
    CString source, area, name;
    if (!tree || !text || !tree->GetInfoVlComp(id, source, area, name))
        return 0;
    // An equal length is refused too, because the closing zero needs a place: an area name of 10
    // characters needs a capacity of 11. On each refusal the caller's buffer stays untouched.
    if (area.GetLength() >= capacity)
        return 0;
    std::memcpy(text, area.c_str(), static_cast<std::size_t>(area.GetLength()) + 1);
    return 1;
}

// ---------------------------------------------------------------- item hooks

CZOVObjTreeNode* CZOVPPDoc::ItemNode(const SK_Component* component, DWORD_PTR& id) const
{
    const VL_ItemInfo* info = component ? VL_ItemInfo::Of(component) : nullptr;
    // The id is set in every case, 0 standing for no project object. The step through unsigned
    // avoids sign extension on 64 bits.
    id = info ? static_cast<DWORD_PTR>(static_cast<unsigned>(info->GetObjectId())) : 0;
    return id ? Node(id) : nullptr;
}

int CZOVPPDoc::OnComponentDblClk(SK_View* view, SK_Component* component, CPoint point, UINT)
{
    DWORD_PTR id = 0;
    const CZOVObjTreeNode* node = ItemNode(component, id);
    ZovShell* shell = Shell();
    if (node && shell && IsPlotPlanItem(*node)) {
        const POINT screen = PlotPlanScreenPoint(view, point);
        shell->OnDblClkItem(id, screen.x, screen.y, 0);
    }
    return 1;
}

int CZOVPPDoc::OnComponentRButtonDown(SK_View* view, SK_Component* component, CPoint point, UINT flags)
{
    DWORD_PTR id = 0;
    const CZOVObjTreeNode* node = ItemNode(component, id);
    if (!node || !IsPlotPlanItem(*node))
        return 1;
    // Ctrl is tested first, so with both keys held only the inner dimensions switch. Each switch
    // removes the dimensions when they are there and adds them otherwise; without a key the shell
    // gets the click at its screen position.
    if (flags & MK_CONTROL) {
        if (HasInnerDimensions(id))
            RemoveInnerDimensions(id);
        else
            AddInnerDimensions(id, 0);
    } else if (flags & MK_SHIFT) {
        if (HasOuterDimensions(id))
            RemoveOuterDimensions(id);
        else
            AddOuterDimensions(id);
    } else if (ZovShell* shell = Shell()) {
        const POINT screen = PlotPlanScreenPoint(view, point);
        shell->OnRightClickItem(id, screen.x, screen.y, 0);
    }
    return 1;
}

int CZOVPPDoc::OnComponentHook(SK_View*, SK_Component* component, CPoint, CString& text, CRect&, SK_Component*)
{
    DWORD_PTR id = 0;
    const CZOVObjTreeNode* node = ItemNode(component, id);
    if (!node)
        return 0;
    const char* shown = node->DisplayName() ? node->DisplayName() : node->Name();
    if (!shown || !*shown)
        return 0;
    // An area named "Tank Farm" shows "Area: Tank Farm"; any other node shows its bare name.
    if (node->IsArea())
        text.Format(kAreaTipFormat, shown);
    else
        text = shown;
    return 1;
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CZOVPPView, CPlotPlanView)

BEGIN_MESSAGE_MAP(CZOVPPView, CProjectDiagramView<CPlotPlanView>)
    ON_COMMAND(resources::ID_PP_SET_SCALE_FOR_ZOOM, &CZOVPPView::OnSetScaleForZoom)
    ON_COMMAND(resources::ID_PP_SET_LABEL_ATTRIBUTES, &CZOVPPView::OnSetLabelAttributes)
END_MESSAGE_MAP()

CZOVPPView::CZOVPPView() : CProjectDiagramView(Equipment::Taken) {}

void CZOVPPView::OnScaleTaken()
{
    // The base goes first because ApplyZoom rescales from the current zoom. With a magnification
    // of 2 and a level of 40, the zoom becomes 2.0 here and the scale then follows the step from
    // 2.0 to 0.4, while the print scale stays at 15.
    CPlotPlanView::OnScaleTaken();
    // The remembered zoom is a zoom step like any other: the scale follows, so that what the
    // user moves afterwards is stored in true lengths.
    if (const auto* document = dynamic_cast<CZOVPPDoc*>(GetDocument()); document && document->GetZoomLevel())
        ApplyZoom(static_cast<float>(document->GetZoomLevel()) / 100.0f);
}

void CZOVPPView::OnEquipmentPlaced(SK_Component* component)
{
    if (CPlotPlanDoc* document = GetDocument())
        document->StoreItemGeometry(component);
}

void CZOVPPView::OnSetScaleForZoom()
{
    SetScale(kScaleTitle);
}

void CZOVPPView::OnSetLabelAttributes()
{
    CPlotPlanDoc* document = GetDocument();
    if (!document)
        return;
    // The dialog works on a local copy, which reaches the document only on OK.
    SLabelAttribsStruct attributes = document->GetLabelAttributes();
    if (InvokeLabelAttribsModalDlg(AfxGetMainWnd(), attributes) == IDOK)
        document->SetLabelAttributes(attributes);
}

CMultiDocTemplate* CreatePlotPlanDocTemplate()
{
    // The framework creates the document, frame and view itself from these runtime classes, which
    // is why the document and view classes carry IMPLEMENT_DYNCREATE.
    return new CMultiDocTemplate(resources::IDR_PLOT_PLAN_TYPE, RUNTIME_CLASS(CZOVPPDoc), RUNTIME_CLASS(SK_Frame),
                                 RUNTIME_CLASS(CZOVPPView));
}
