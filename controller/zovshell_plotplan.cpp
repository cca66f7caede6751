// The plot plan's life: placing what is new through the plot-plan generator, opening a fresh
// copy of the empty template filled with the project's areas and components, and the base scale.
// The plot plan keeps nothing in its file: every opening rebuilds it from the project's values.
#include "controller/itemhooks.h"
#include "controller/plotplanhooks.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/viewrefresh.h"
#include "controller/diagramdocuments.h"

#include "controller/mainwindow.h"
#include "controller/projectfilerelease.h"


#include "imports/drawing_generation/plotplangen.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/project.h"
#include "imports/status_bar/statusbar.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"

#include <memory>
#include <string>

namespace plotplanctl {

// Opens, fills and closes the plot plan and places single items on it through PlotPlanPlacement.
// ShowPlotPlan activates the open document or builds a new one: OpenPlotPlan deletes the old file,
// copies the template over its path, opens it and loads the areas and components of the object
// tree's "PROJ" source. The placing calls share the placement kept in m_viewRefresh while a
// PlotPlanBatch is alive, and make one of their own otherwise. A placed component may enlarge its
// area, so that area is queued for redrawing when a plot plan is open.
constexpr const char* kDocumentExtension = ".PPD";
constexpr const char* kTemplate = "EMPTY.PPD";
constexpr const char* kTemplateFolder = "template";
constexpr const char* kTitleFormat = "%s Plot Plan Diagram";
constexpr const char* kProjectSource = "PROJ";
constexpr const char* kBaseScaleTitle = "Set the base scale for the plot plan";
constexpr const char* kLoadingTitle = "Loading PlotPlan...";
constexpr const char* kLoadingAreas = "Loading Project Areas...";
constexpr const char* kLoadingComponents = "Loading VELMAR project components...";
constexpr const char* kLoadingDone = "Completed loading the Plot Plan";
constexpr int kProgressMode = 3;
constexpr int kAreasProgress = 5;
constexpr int kComponentsProgress = 35;
constexpr int kDoneProgress = 100;

// A project name is a file name here: nothing in it may lead out of the scenario's folder.
bool IsPlainFileName(const char* name)
{
    if (!name || !*name)
        return false;
    const std::string text = name;
    // The test for ".." covers the whole name, so "Unit 1" passes while "..", "a/b" and also
    // "a..b" are refused.
    return text.find('/') == std::string::npos && text.find('\\') == std::string::npos &&
           text.find("..") == std::string::npos;
}

} // namespace plotplanctl

int ZovShell::ShowPlotPlan(int open)
{
    if (!open)
        return ViewOps::ClosePlotPlan(*this);
    // Only one plot plan is kept, so a second request brings the open document forward instead of
    // rebuilding its file.
    if (m_documents->plotPlanDoc)
        return ViewOps::ActivateDocument(m_documents->plotPlanDoc);
    return TreeOps::OpenPlotPlan(*this, GetProjectName().c_str());
}

bool ZovShell::ProjectHasAreas() const
{
    if (!IsProjectOpen() || !m_objTree)
        return false;
    CIdList areas;
    // Both tests count: a source that is found but holds no areas still gives false.
    return m_objTree->GetSourceAreas(plotplanctl::kProjectSource, areas) && areas.GetCount() > 0;
}

int ZovShell::TreeOps::OpenPlotPlan(ZovShell& shell, const char* projectName)
{
    // The name becomes part of a path that is deleted and overwritten below, so it is checked
    // before any path is built.
    if (!shell.m_mainWindow || !plotplanctl::IsPlainFileName(projectName))
        return 0;
    const std::string path =
        platform::PathJoin(shell.ProjectFolder(0).str(), std::string(projectName) + plotplanctl::kDocumentExtension);
    CString caption, title;
    shell.GetProjectCaption(caption);
    title.Format(plotplanctl::kTitleFormat, caption.c_str());
    // Removes the file of the previous opening first, so that when the template copy fails there
    // is no old plan left to open in its place.
    DeleteFile(path.c_str());
    CDocument* document = TreeOps::CreatePlotPlanFromTemplate(shell, path.c_str(), title.c_str());
    if (!document)
        return 0;
    // The result is not looked at: a plan whose objects could not be loaded still opens, showing
    // the template.
    TreeOps::LoadPlotPlanObjects(shell, document);
    if (auto* hooks = dynamic_cast<CItemHooks*>(document))
        shell.RegisterDocument(hooks);
    // Recorded only after loading, and from here on ShowPlotPlan activates this document instead
    // of building another.
    shell.m_documents->plotPlanDoc = document;
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
        frame->NotifyDiagramOpened();
    return 1;
}

CDocument* ZovShell::TreeOps::CreatePlotPlanFromTemplate(ZovShell& shell, const char* path, const char* title)
{
    CWinApp* app = AfxGetApp();
    if (!app || !path)
        return nullptr;
    // A failed copy shows as a failed open.
    CopyFile(platform::PathJoin(shell.GetSourceDir().str(), plotplanctl::kTemplateFolder, plotplanctl::kTemplate).c_str(),
             path, FALSE);
    {
        // The block ends the wait cursor and the project file release before the document is
        // opened; DwgInitPlotPlan runs inside both.
        CWaitCursor wait;
        const ProjectFileRelease released;
        DwgInitPlotPlan(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), shell.m_objTree, 0);
    }
    CDocument* document = app->OpenDocumentFile(path);
    if (!document)
        return nullptr;
    document->SetPathName(path, TRUE);
    // In MFC SetPathName also derives a title from the file name, so the diagram title has to be
    // set after it.
    document->SetTitle(title ? title : "");
    return document;
}

int ZovShell::TreeOps::LoadPlotPlanObjects(ZovShell& shell, CDocument* document)
{
    auto* plan = dynamic_cast<CPlotPlanHooks*>(document);
    auto* hooks = dynamic_cast<CItemHooks*>(document);
    // The document must offer both interfaces: one takes the project, the other receives the
    // objects. Without either of them, or without a tree, nothing is loaded.
    if (!plan || !hooks || !shell.m_objTree)
        return 0;
    CWaitCursor wait;
    // The project is attached before any object is added, so the document knows whose values to
    // use when OnObjectsAdded runs.
    plan->AttachProject(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CIdList components, areas;
    // Leaves before the status bar is started, so status_init is always matched by status_close
    // further down.
    if (!shell.m_objTree->GetSourceVlCompIds(plotplanctl::kProjectSource, components))
        return 0;
    shell.m_objTree->GetSourceAreas(plotplanctl::kProjectSource, areas);
    const ProjectFileRelease released;
    status_init(plotplanctl::kLoadingTitle);
    status_write(plotplanctl::kLoadingAreas, plotplanctl::kAreasProgress, plotplanctl::kProgressMode);
    // Areas go in before the components; the bar stands at 5 during this step and at 35 during the
    // next.
    hooks->OnObjectsAdded(&areas);
    status_write(plotplanctl::kLoadingComponents, plotplanctl::kComponentsProgress, plotplanctl::kProgressMode);
    hooks->OnObjectsAdded(&components);
    status_write(plotplanctl::kLoadingDone, plotplanctl::kDoneProgress, plotplanctl::kProgressMode);
    status_close();
    // Writes the filled plan to its own path, the one CreatePlotPlanFromTemplate gave the
    // document.
    document->OnSaveDocument(document->GetPathName().c_str());
    return 1;
}

// The units scale dialog over the project's stored scale; an open plot plan is closed
// before and opened again after.
void ZovShell::SetPlotPlanBaseScale()
{
    CWaitCursor wait;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return;
    // The open plot plan writes its scale back when it goes: it goes first, and comes back over
    // the new scale.
    const int reopen = ViewOps::ClosePlotPlan(*this);
    if (WorkspaceViews* views = Views())
        views->EditPlotPlanScale(&project, plotplanctl::kBaseScaleTitle);
    // Reopens only when ClosePlotPlan reported a nonzero result, so setting the scale with no plan
    // open does not bring one up.
    if (reopen)
        ShowPlotPlan(1);
}

namespace {

// The batch's placement, or one for the single call.
class PlacementFor
{
public:
    explicit PlacementFor(const ZovShell& shell, PlotPlanPlacement* batch, CZOVObjTree* tree)
    {
        // With a batch, m_own stays empty and the batch keeps ownership. Without one, the
        // placement made here is deleted with this object, so the pointer must not be kept beyond
        // it.
        if (!batch)
            m_own = std::make_unique<PlotPlanPlacement>(shell.GetUserInstance(), shell.GetProjectName().c_str(),
                                                        shell.GetScenarioName().c_str(), tree);
        m_placement = batch ? batch : m_own.get();
    }
    PlotPlanPlacement* operator->() const { return m_placement; }

private:
    std::unique_ptr<PlotPlanPlacement> m_own;
    PlotPlanPlacement* m_placement;
};

// The placed item may have made its area grow: an open plot plan draws the area anew.
int ShowGrownArea(ZovShell& shell, const CZOVObjTree& tree, const CZOVObjTreeNode& component, int placed)
{
    // An area id of 0 means the area was not found and nothing is queued. The placing result is
    // handed back unchanged, so callers can return this call directly.
    if (placed && shell.IsPlotPlanOpen())
        if (const DWORD_PTR area = tree.GetAreaId(component.SourceName(), component.AreaName()))
            ZovShell::TreeOps::QueueUpdated(shell, area);
    return placed;
}

} // namespace

// Keeps one placement for a run of placing calls. Batches may nest: only the one that finds no
// placement makes it and owns it, and an inner batch leaves it alone when it ends. Without an
// object tree no placement is made.
ZovShell::TreeOps::PlotPlanBatch::PlotPlanBatch(ZovShell& shell)
    : m_shell(shell), m_owns(!shell.m_viewRefresh->plotPlanPlacement && shell.m_objTree)
{
    if (m_owns)
        shell.m_viewRefresh->plotPlanPlacement = std::make_unique<PlotPlanPlacement>(
            shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), shell.m_objTree);
}

ZovShell::TreeOps::PlotPlanBatch::~PlotPlanBatch()
{
    if (m_owns)
        m_shell.m_viewRefresh->plotPlanPlacement.reset();
}

int ZovShell::TreeOps::InitPlotPlanEquipmentInfo(ZovShell& shell, DWORD_PTR componentId)
{
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(componentId, source, area, name))
        return 0;
    // The temporary PlacementFor lives until the end of this statement, long enough for the call
    // on it.
    return PlacementFor(shell, shell.m_viewRefresh->plotPlanPlacement.get(), shell.m_objTree)->GiveEquipmentSize(componentId);
}

int ZovShell::TreeOps::PlacePlotPlanItem(ZovShell& shell, DWORD_PTR itemId)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(itemId) : nullptr;
    if (!node)
        return 0;
    // Other kinds of node are turned away before a placement is built for nothing.
    if (!node->IsArea() && !node->IsVelmarComp())
        return 0;
    const PlacementFor placement(shell, shell.m_viewRefresh->plotPlanPlacement.get(), shell.m_objTree);
    if (node->IsArea())
        return placement->PlaceArea(itemId);
    // The placing call is an argument, so it has finished before ShowGrownArea looks up the area
    // to redraw.
    return ShowGrownArea(shell, *shell.m_objTree, *node, placement->PlaceEquipment(itemId));
}

int ZovShell::TreeOps::SizeAndPlacePlotPlanComponent(ZovShell& shell, DWORD_PTR componentId)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(componentId) : nullptr;
    if (!node || !node->IsVelmarComp())
        return 0;
    const PlacementFor placement(shell, shell.m_viewRefresh->plotPlanPlacement.get(), shell.m_objTree);
    // Sizes and places through one placement, where InitPlotPlanEquipmentInfo only gives the size;
    // areas are refused above.
    return ShowGrownArea(shell, *shell.m_objTree, *node, placement->SizeAndPlaceEquipment(componentId));
}

