// Items the project model imports into the open project (a drop from the import palette, a
// merge) reach the object tree through PaletteInsertCallback and show their names once the
// import is done; a drop's new components are placed in the process flow diagram below and
// right of the existing ones or at the drop point.
#include "controller/zovshell.h"
#include "controller/treeops.h"

#include "controller/listrowfacts.h"
#include "controller/loadedfilehold.h"
#include "controller/projectitemnames.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

namespace {

constexpr int kFlowDiagram = 1;
constexpr int kNewStreamClass = 3305;
constexpr int kTagLength = 14;
enum PaletteItemKind { kPaletteComponent = 1, kPaletteArea = 2, kPaletteStream = 3 };

std::string ProjectFilePath(const ZovShell& shell)
{
    CString folder;
    vlGetProjectDir(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), folder);
    return platform::PathJoin(folder.str(), "proj");
}

// The project an added object is read through: the one given, else the shell's opened for the
// call. Opening it locates the working folder through the settings, which a merge of many
// components would otherwise pay for each one.
class ShellProject
{
public:
    ShellProject(const ZovShell& shell, const CvlProject* given)
    {
        if (!given)
            m_opened = std::make_unique<CvlProject>(shell.GetUserInstance(), shell.GetProjectName().c_str(),
                                                    shell.GetScenarioName().c_str());
        m_project = given ? given : m_opened.get();
    }
    const CvlProject& Get() const { return *m_project; }

private:
    std::unique_ptr<CvlProject> m_opened;
    const CvlProject* m_project = nullptr;
};

struct Box
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool measured = false;

    void Widen(int l, int t, int r, int b)
    {
        if (!measured) {
            *this = Box{l, t, r, b, true};
            return;
        }
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
};

} // namespace

void PaletteInsertCallback(const char* objectName, int kind)
{
    if (ZovShell* shell = ZovShell::FromMainWindow())
        PaletteInsertCallback(*shell, objectName, kind);
}

void PaletteInsertCallback(ZovShell& shell, const char* objectName, int kind, const CvlProject* project)
{
    if (!objectName || !*objectName)
        return;
    switch (kind) {
    case kPaletteComponent:
        shell.AddComponentNode(objectName, project);
        break;
    case kPaletteArea:
        shell.AddAreaNode(objectName, project);
        break;
    case kPaletteStream:
        shell.AddStreamNode(objectName, project);
        break;
    default:
        break;
    }
}

// The object is read through the open project given (the one that made it), else through
// one opened for the call.
int ZovShell::AddComponentNode(const char* name, const CvlProject* given)
{
    const ShellProject opened(*this, given);
    const CvlProject& project = opened.Get();
    const CvlProjectObject component(name, VL_CLASS_COMPONENT, &project);
    CString area;
    if (!project.IsValid() || !component.IsValid() || !component.GetParentAreaObjectName(area) || area.IsEmpty())
        return 0;
    const CString shortName = CString(name).Left(kTagLength);
    const DWORD_PTR id = m_objTree ? m_objTree->AddVlComp(kProjectSource, area.c_str(), name,
                                                          TreeOps::ComponentDisplayText(component).c_str(), shortName.c_str())
                                   : 0;
    TreeOps::SizeAndPlacePlotPlanComponent(*this, id);
    TreeOps::QueueAdded(*this, id);
    return 1;
}

int ZovShell::AddAreaNode(const char* name, const CvlProject* given)
{
    const ShellProject opened(*this, given);
    const CvlProject& project = opened.Get();
    if (!project.IsValid())
        return 0;
    const CvlProjectObject area(name, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), name), &project);
    if (!area.IsValid())
        return 0;
    CString display;
    if (!area.GetValue("Display Name", display) || display.IsEmpty())
        display = name;
    const DWORD_PTR id = m_objTree ? m_objTree->AddArea(kProjectSource, name, display.c_str(), ZOV_ORIGIN_USER) : 0;
    TreeOps::PlacePlotPlanItem(*this, id);
    TreeOps::QueueAdded(*this, id);
    return 1;
}

int ZovShell::AddStreamNode(const char* name, const CvlProject* given)
{
    const ShellProject opened(*this, given);
    const CvlProject& project = opened.Get();
    const CvlStream stream(name, kNewStreamClass, &project);
    if (!project.IsValid() || !stream.IsValid())
        return 0;
    CString line;
    stream.GetLineName(line);
    // An imported stream waits with the other imported items, not in the stream queue of the load.
    TreeOps::QueueAdded(*this, m_objTree ? m_objTree->AddStream(kProjectSource, name, stream.ClassId(), line.c_str()) : 0);
    return 1;
}

// The callback makes each item's node, and its list-row record, as the item is created, before
// its values are copied: once the import or merge is done, the waiting nodes take the names the
// items now show and their records what the items now hold (an area's report group places it
// in the report-group view).
// Once an import or merge through the callback is done: the nodes waiting in the added queue
// show the names their items now have in the project (read through project).
void ZovShell::ShowAddedNames(const CvlProject& project)
{
    // The rows of all the items added read the scenario's files and area titles once.
    const ListRowFactsScope facts(*this);
    const CIdList& added = GetAddedQueue();
    for (int i = 0; m_objTree && i < added.GetCount(); ++i) {
        const DWORD_PTR id = added.GetAt(i);
        const CZOVObjTreeNode* node = m_objTree->GetNode(id);
        if (node && node->IsVelmarComp()) {
            const CvlProjectObject component(node->Name(), VL_CLASS_COMPONENT, &project);
            if (component.IsValid())
                m_objTree->SetDisplayName(id, TreeOps::ComponentDisplayText(component).c_str());
        } else if (node && node->IsArea()) {
            const CvlProjectObject area(node->Name(), 0, &project);
            CString shown;
            if (area.IsValid() && area.GetDisplayName(shown))
                m_objTree->SetDisplayName(id, shown.c_str());
        }
        if (node && (node->IsVelmarComp() || node->IsArea()))
            RebuildItemListInfo(id);
    }
}

// Places the components waiting in the added queue in the flow diagram, keeping their layout:
// the group's top-left corner at drop (x then y) or, when null, at the right and bottom edge
// of the other components. Called after every successful import drop.
int ZovShell::SelectPendingObjects(const int* drop)
{
    // What is not waiting in the added queue was there before the drop.
    CIdList all, before;
    GetComponentIds(&all);
    const CIdList& added = GetAddedQueue();
    std::unordered_set<DWORD_PTR> waiting;
    for (int i = 0; i < added.GetCount(); ++i)
        waiting.insert(added.GetAt(i));
    for (int i = 0; i < all.GetCount(); ++i)
        if (!waiting.count(all.GetAt(i)))
            before.AddTail(all.GetAt(i));
    int box[4] = {};
    if (!TreeOps::GetFlowDiagramBounds(*this, box, before))
        return 0;
    const int target[2] = {drop ? drop[0] : box[2], drop ? drop[1] : box[3]};
    return TreeOps::MoveComponentsInFlowDiagram(*this, target, added);
}

int ZovShell::TreeOps::GetFlowDiagramBounds(ZovShell& shell, int box[4], const CIdList& ids)
{
    const LoadedFileHold file(ProjectFilePath(shell), true);
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    Box bounds;
    for (int i = 0; i < ids.GetCount(); ++i) {
        const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(ids.GetAt(i)) : nullptr;
        if (!node)
            continue;
        const CvlProjectObject component(node->Name(), VL_CLASS_COMPONENT, &project);
        double x = 0, y = 0, w = 0, h = 0;
        if (!component.IsValid())
            continue;
        component.GetDwgInsertionPoint(kFlowDiagram, x, y);
        component.GetDwgExtent(kFlowDiagram, w, h);
        const int width = static_cast<int>(w), height = static_cast<int>(h);
        const int left = static_cast<int>(x) - width / 2, top = static_cast<int>(y) - height / 2;
        bounds.Widen(left, top, left + width, top + height);
    }
    box[0] = bounds.left;
    box[1] = bounds.top;
    box[2] = bounds.right;
    box[3] = bounds.bottom;
    return 1;
}

int ZovShell::TreeOps::MoveComponentsInFlowDiagram(ZovShell& shell, const int point[2], const CIdList& ids)
{
    int box[4] = {};
    if (!TreeOps::GetFlowDiagramBounds(shell, box, ids))
        return 0;
    const LoadedFileHold file(ProjectFilePath(shell), true);
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const double dx = point[0] - box[0], dy = point[1] - box[1];
    for (int i = 0; i < ids.GetCount(); ++i) {
        const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(ids.GetAt(i)) : nullptr;
        if (!node)
            continue;
        CvlProjectObject component(node->Name(), VL_CLASS_COMPONENT, &project);
        double x = 0, y = 0;
        if (!component.IsValid())
            continue;
        component.GetDwgInsertionPoint(kFlowDiagram, x, y);
        component.SetDwgInsertionPoint(kFlowDiagram, x + dx, y + dy);
        component.Commit();
    }
    return 1;
}
