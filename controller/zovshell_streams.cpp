// Streams between components: the object tree kept in step with the project model when a stream
// is chosen for drawing, edited, disconnected, reconnected or changed by a simulator update, and
// the stream update over all of the project's streams.
// Every operation opens the project for its own run and answers 0, queueing nothing, when the
// project, the stream or its node is missing.
#include "controller/zovshell.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/diagramdocuments.h"

#include "controller/pfddiagramhooks.h"

#include "controller/projectitemnames.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/stream.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/stream_update/streamupdate.h"
#include "platform/document.h"
#include "project/projectfiles.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The type code of a simulation case read for its streams.
constexpr int kSimulationCaseType = 4;

// The stream classes in the order they are listed and searched: the simulator's first.
constexpr int kListedStreamClasses[] = {3005, 3205, 3105, 3305};

// The answer is also the index of the class's name list in ChooseDisconnectedStream, so both must
// follow kListedStreamClasses: 3105 gives 2, and a class that is not listed gives -1.
int ListIndexOf(int classId)
{
    const auto* found = std::find(std::begin(kListedStreamClasses), std::end(kListedStreamClasses), classId);
    return found == std::end(kListedStreamClasses) ? -1 : static_cast<int>(found - std::begin(kListedStreamClasses));
}

// Connector sides: both ends, the source end, the sink end.
int ConnectorSide(int source, int sink)
{
    // Both ends give 0, so 0 is a valid side and "neither end" needs its own value: -1, which
    // DisconnectStream refuses. A source flag alone gives 1, a sink flag alone 2.
    if (source && sink)
        return 0;
    return source ? 1 : (sink ? 2 : -1);
}

} // namespace

// Offers the project's stream names in a list dialog and turns the chosen name back into its tree
// id. With onlyUnconnected 0 the connected streams are offered too. Answers 0 when the project is
// not valid, nothing is chosen or there is no object tree.
DWORD_PTR ZovShell::ChooseDisconnectedStream(int onlyUnconnected)
{
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    // One list for each entry of kListedStreamClasses, at the same index; the class of the chosen
    // name is recovered from that index further down.
    std::vector<std::vector<CString>> names(std::size(kListedStreamClasses));
    std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(0));
    for (int i = 0; streams && i < streams->GetCount(); ++i) {
        const CvlObjectInfoNode& node = *streams->At(i);
        const int list = ListIndexOf(node.ClassId());
        const CvlStream stream(node.ObjectName().c_str(), node.ClassId(), &project);
        // An unlisted class has index -1 and must be dropped before names[list] is reached.
        if (list < 0 || !stream.IsValid())
            continue;
        // Side 0 asks for the connectors of both ends, so one connected end is enough to leave the
        // stream out. A null list counts as unconnected.
        std::unique_ptr<CvlConnectorList> connectors(stream.GetConnectors(0, 1));
        if (onlyUnconnected && connectors && !connectors->IsEmpty())
            continue;
        names[list].push_back(stream.ObjectName());
    }
    CString offered;
    for (auto& list : names) {
        // Sorting stays inside each class, so the offer keeps the class order: every 3005 name
        // comes before the first 3205 name, whatever the letters.
        std::sort(list.begin(), list.end(), [](const CString& a, const CString& b) { return a.Compare(b.c_str()) < 0; });
        for (const CString& name : list)
            offered += (offered.IsEmpty() ? "" : "\n") + name;
    }
    CString chosen;
    dlgbridge_list_select("Disconnected Streams", offered.c_str(), chosen);
    if (chosen.IsEmpty())
        return 0;
    // The dialog hands back only a name, so its class is found by searching the lists in order. A
    // name present under both 3005 and 3105 resolves to 3005.
    for (std::size_t list = 0; list < names.size(); ++list) {
        if (std::find(names[list].begin(), names[list].end(), chosen) == names[list].end())
            continue;
        const int classId = kListedStreamClasses[list];
        const CvlStream stream(chosen.c_str(), classId, &project);
        return stream.IsValid() && m_objTree ? m_objTree->GetStreamId(kProjectSource, chosen.c_str(), classId) : 0;
    }
    return 0;
}

int ZovShell::SimulatorOps::CollectStreamConnections(ZovShell& shell, DWORD_PTR componentId, CIdList* ids, int addMissing, int deleteMissing)
{
    CString source, area, name;
    if (!ids || !shell.m_objTree || !shell.m_objTree->GetInfoVlComp(componentId, source, area, name))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &project);
    // Neither the project nor the component is tested here; the callee checks both before it uses
    // them.
    return SimulatorOps::CollectConnectedStreams(shell, component, project, ids, addMissing, deleteMissing);
}

// Appends to ids without clearing it, and only streams that already have a tree node: one added
// through addMissing does not get its id into the list. A component without streams still answers
// 1.
int ZovShell::SimulatorOps::CollectConnectedStreams(ZovShell& shell, const CvlProjectObject& component, CvlProject& project, CIdList* ids,
                                      int addMissing, int deleteMissing)
{
    if (!ids || !shell.m_objTree || !project.IsValid() || !component.IsValid())
        return 0;
    CvlObjectInfoList connected;
    component.GetConnectedObjects(connected);
    for (int i = 0; i < connected.GetCount(); ++i) {
        const CvlObjectInfoNode& node = *connected.At(i);
        if (const DWORD_PTR id = shell.m_objTree->GetStreamId(kProjectSource, node.ObjectName().c_str(), node.ClassId())) {
            ids->AddTail(id);
            continue;
        }
        if (addMissing) {
            const CvlStream stream(node.ObjectName().c_str(), node.ClassId(), &project);
            shell.AddStreamToTree(&stream, 0);
        }
        // Works on the project's stream object, because at this point the tree has no node that
        // could be queued.
        if (deleteMissing) {
            CvlStream stream(node.ObjectName().c_str(), node.ClassId(), &project);
            if (stream.IsValid())
                stream.Delete();
        }
    }
    return 1;
}

// Queues the component's streams as updated. Both "missing" flags are 0, so streams without a node
// are passed over and nothing is added or deleted. With flush 0 the changes stay queued, so a
// caller can gather more before one flush.
int ZovShell::SimulatorOps::ModifyStreamConnections(ZovShell& shell, DWORD_PTR componentId, int flush)
{
    CIdList streams;
    if (!SimulatorOps::CollectStreamConnections(shell, componentId, &streams, 0, 0))
        return 0;
    TreeOps::QueueUpdatedStreamList(shell, &streams);
    if (flush)
        shell.FlushTreeChanges();
    return 1;
}

// The lists run in parallel: entry i of each describes one stream, so actions must be as long as
// names. A shorter classes list is tolerated, with class 0 standing in.
int ZovShell::SimulatorOps::ApplyStreamChanges(ZovShell& shell, const CStrList& names, const std::vector<int>& classes, const CStrList& actions)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    for (int i = 0; i < names.GetCount(); ++i) {
        const CString& name = names.GetAt(i);
        const CString& action = actions.GetAt(i);
        const int classId = i < static_cast<int>(classes.size()) ? classes[static_cast<std::size_t>(i)] : 0;
        if (name.IsEmpty() || action.IsEmpty())
            continue;
        const DWORD_PTR id = shell.m_objTree ? shell.m_objTree->GetStreamId(kProjectSource, name.c_str(), classId) : 0;
        // Tested before the id, since a stream to be added normally has no node yet; the other
        // actions need one and are skipped without it.
        if (action.CompareNoCase("ADD") == 0) {
            const CvlStream stream(name.c_str(), classId, &project);
            shell.AddStreamToTree(&stream, 0);
        } else if (!id) {
            continue;
        } else if (action == "DELETE") {
            TreeOps::QueueDeleted(shell, id);
        } else {
            TreeOps::QueueUpdated(shell, id);
        }
    }
    // One flush after the loop brings all queued changes to the tree together.
    shell.FlushTreeChanges();
    return 1;
}

int ZovShell::UpdateStreamInTree(const CvlStream* stream, int flush)
{
    if (!stream || !stream->IsValid() || !m_objTree)
        return 0;
    TreeOps::QueueUpdated(*this, m_objTree->GetStreamId(kProjectSource, stream->ObjectName().c_str(), stream->ClassId()));
    if (flush)
        FlushTreeChanges();
    return 1;
}

// Returns the editor's own result and queues the node only when that is nonzero. Nothing is
// flushed here, so that is left to the caller.
int ZovShell::SimulatorOps::EditStream(ZovShell& shell, DWORD_PTR id)
{
    CString source, name;
    int classId = 0;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoStream(id, source, name, &classId))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CvlStreamUI editor(&project, name.c_str(), classId);
    const int changed = editor.Edit(shell.m_mainWindow);
    if (changed)
        TreeOps::QueueUpdated(shell, id);
    return changed;
}

int ZovShell::SimulatorOps::RefreshStreams(ZovShell& shell)
{
    CIdList streams;
    TreeOps::GetStreamIds(shell, &streams, 0);
    TreeOps::QueueDeletedList(shell, &streams);
    // The old nodes have to be gone before the streams are loaded again; otherwise their deletions
    // would still be waiting while the same streams come back.
    shell.FlushTreeChanges();
    for (int classId : kListedStreamClasses)
        TreeOps::LoadStreamsIntoTree(shell, classId, nullptr);
    shell.FlushTreeChanges();
    return 1;
}

// Undoes the connectors on the chosen side and keeps the stream itself. For example, source 1 and
// sink 0 give side 1, so the sink end stays connected.
int ZovShell::SimulatorOps::DisconnectStream(ZovShell& shell, DWORD_PTR id, int source, int sink)
{
    CString sourceName, name;
    int classId = 0;
    const int side = ConnectorSide(source, sink);
    if (side < 0 || !shell.m_objTree || !shell.m_objTree->GetInfoStream(id, sourceName, name, &classId))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const CvlStream stream(name.c_str(), classId, &project);
    if (!project.IsValid() || !stream.IsValid())
        return 0;
    std::unique_ptr<CvlConnectorList> connectors(stream.GetConnectors(side, 1));
    for (int i = 0; connectors && i < connectors->GetCount(); ++i) {
        // The instantiated connector belongs to this loop and is released after each pass; one
        // that cannot be made is skipped.
        std::unique_ptr<CvlConnector> connector(connectors->At(i)->InstantiateConnector(&project));
        if (connector)
            connector->Disconnect(&project);
    }
    // Reached even when the side had no connectors, so the node is refreshed and the answer is 1
    // in that case too.
    TreeOps::QueueUpdated(shell, id);
    shell.FlushTreeChanges();
    return 1;
}

// The new end is drawn by the user in the process flow diagram when one is open; without it the
// menu entry has nothing to hand the stream to.
int ZovShell::ReconnectStream(DWORD_PTR id, int source)
{
    CString sourceName, name;
    // The lookup only proves that the id is a stream; the names it fills are not used.
    if (!m_objTree || !m_objTree->GetInfoStream(id, sourceName, name))
        return 0;
    // The cast gives null both for an empty slot and for a document without the diagram hooks. The
    // answer is 1 either way, so it does not tell whether a diagram took the stream.
    if (auto* diagram = dynamic_cast<CPfdDiagramHooks*>(m_documents->pfdDoc))
        diagram->ReconnectStream(id, source);
    return 1;
}

int ZovShell::GetConnectorAt(const TList<CvlConnectorInfoNode>* connectors, int index, CvlConnectorInfoNode& node,
                             DWORD_PTR* data)
{
    return connectors && connectors->CopyAt(index, node, data) ? 1 : 0;
}

// The stream editor over the project's streams; its deletions and changes reach the trees.
int ZovShell::UpdateSimulatorStreams()
{
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    // The simulation case is optional: when it is not valid the editor gets null and still runs
    // over the project's streams.
    const CvlSimCase simCase(m_userInstance, projectfiles::kProcessFile, GetProjectName().c_str(),
                             GetScenarioName().c_str(), 0, kSimulationCaseType);
    CStrList names, actions;
    std::vector<int> classes;
    strexp_main_update_streams(project, simCase.IsValid() ? &simCase : nullptr, projectfiles::kOwnProjectFile,
                               m_mainWindow, names, classes, actions);
    // The lists filled by the editor are applied in a project opened separately by the callee. Its
    // result is not passed on, so 1 means that the editor ran, not that something changed.
    SimulatorOps::ApplyStreamChanges(*this, names, classes, actions);
    return 1;
}
