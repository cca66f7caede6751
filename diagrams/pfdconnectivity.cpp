// The process flow diagram's bridge to the project's connectivity: where a stream's ends are
// connected, connecting and disconnecting them, free stream names and the stream a split makes.
#include "diagrams/pfddiagramdoc.h"

#include "imports/list/tlist.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"

#include <cstdio>
#include <memory>

namespace {

// The ends share their values with the port directions (1 in, 2 out), and ConnectStreamEnd
// compares the two directly.
constexpr int kSourceEnd = 1;
constexpr int kSinkEnd = 2;
constexpr int kFlowIn = 1;
constexpr const char* kInletConnector = "Inlet";
constexpr const char* kOutletConnector = "Outlet";
// Passed to the model with every connection, as it stands.
constexpr int kConnectFlag = 100000000;
constexpr int kFirstUniqueNumber = 2;

} // namespace

// Reads one end of a stream from the project: its single connector on that side leads to the
// connector joined to it, whose owner and name give the block name and the port id. Both outputs
// are cleared first, so after an early return the port is 0 and the name empty.
void CPFDDoc::GetStreamEnd(CvlStream* stream, int end, int& portId, CString& blockName)
{
    portId = 0;
    blockName.Empty();
    if (!m_project || !m_project->IsValid() || !stream || !stream->IsValid())
        return;
    const std::unique_ptr<CvlConnectorList> connectors(stream->GetConnectors(end, 1, 0));
    // Two connectors in one direction say nothing about which one is the end.
    if (!connectors || connectors->GetCount() != 1)
        return;
    const std::unique_ptr<CvlConnector> connector(connectors->At(0)->InstantiateConnector(m_project.get()));
    if (!connector || !connector->IsValid())
        return;
    const std::unique_ptr<CvlConnectorInfoNode> other(connector->GetConnectedInfo());
    if (!other)
        return;
    const CvlProjectObject item(other->OwnerName(), other->OwnerClass(), m_project.get());
    if (!item.IsValid())
        return;
    // Port ids belong to the reference component, so the owner's drawing reference is needed
    // before the connector's name can be turned into a number.
    CString reference;
    item.GetDwgReferenceObject(m_drawingType, reference);
    portId = CvlRefComponent(m_userInstance, reference, 0).GetPortId(other->Name());
    blockName = item.ObjectName();
}

int CPFDDoc::GetPortDirection(int blockId, int portId) const
{
    int x = 0, y = 0, direction = 0, side = 0;
    return m_drawing->GetOrigPortInfo(static_cast<CPfdDrawing::Id>(blockId), portId, x, y, direction, side) ? direction : 0;
}

int CPFDDoc::ConnectStreamEnd(CvlStream* stream, int end, int blockId, int portId)
{
    // A source end (1) is refused on an inlet port (1) and a sink end (2) on an outlet port (2). A
    // port the engine does not know has direction 0 and passes here; the reference lookup below
    // must then find it.
    if (!stream || GetPortDirection(blockId, portId) == end)
        return 0;   // the port's flow runs the wrong way for that end
    // Seen from the stream, flow comes in at its source, so the source end is the Inlet connector
    // and the sink end the Outlet.
    const std::unique_ptr<CvlConnector> streamConnector(stream->GetConnector(end == kSourceEnd ? kInletConnector : kOutletConnector, 1));
    if (!streamConnector || !streamConnector->IsValid())
        return 0;
    CString blockName;
    GetBlockName(blockId, blockName);
    const std::unique_ptr<CvlProjectObject> block = OpenBlockObject(blockName);
    CString reference, portName;
    int direction = 0;
    if (!block || !block->GetDwgReferenceObject(m_drawingType, reference) ||
        !CvlRefComponent(m_userInstance, reference, 0).GetPortInfo(portId, direction, portName))
        return 0;
    const std::unique_ptr<CvlConnector> blockConnector(block->GetConnector(portName, 1));
    if (!blockConnector || !blockConnector->IsValid())
        return 0;
    // The connection is made through a project built from the stream's own instance, project and
    // scenario, not through m_project.
    const CvlProject project(stream->UserInstance(), stream->ProjectName(), stream->ScenarioName(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    return blockConnector->Connect(&project, *streamConnector, kConnectFlag);
}

// Reading an end demands a single connector, but this goes through the whole list, so a side with
// several connectors is disconnected too.
static void DisconnectSide(CvlStream* stream, int side, const CvlProject* project)
{
    if (!stream || !project)
        return;
    const std::unique_ptr<CvlConnectorList> connectors(stream->GetConnectors(side, 1, 0));
    for (int i = 0; connectors && i < connectors->GetCount(); ++i) {
        const std::unique_ptr<CvlConnector> connector(connectors->At(i)->InstantiateConnector(project));
        if (connector)
            connector->Disconnect(project);
    }
}

void CPFDDoc::DisconnectStreamSource(CvlStream* stream)
{
    DisconnectSide(stream, kSourceEnd, m_project.get());
}

void CPFDDoc::DisconnectStreamSink(CvlStream* stream)
{
    DisconnectSide(stream, kSinkEnd, m_project.get());
}

int CPFDDoc::ConnectSinkToFreeInlet(CvlStream* stream, int blockId, int portId)
{
    if (!stream)
        return 0;
    const std::unique_ptr<CvlConnectorList> sinks(stream->GetConnectors(kSinkEnd, 1, 0));
    // A list answered for the sink side counts as taken, whatever its length, and nothing is
    // connected then.
    if (sinks || GetPortDirection(blockId, portId) != kFlowIn)
        return 0;
    return ConnectStreamEnd(stream, kSinkEnd, blockId, portId);
}

// Numbers go on until a free name; a name that exists is never answered, since the split would
// then take that stream over.
CString CPFDDoc::MakeUniqueStreamName(const char* base, int type)
{
    if (!base || !m_project)
        return CString();
    for (int tries = 0; tries < kMaxUniqueNameTries; ++tries) {
        char candidate[512];
        // Base "S1" tries S1_2, then S1_3 and so on. The final 0 in the test opens the candidate
        // without creating it, so an invalid stream means a free name. An empty string is the
        // answer when the tries run out.
        std::snprintf(candidate, sizeof candidate, "%s%c%d", base, '_', kFirstUniqueNumber + tries);
        if (!CvlStream(candidate, type, m_project.get(), 0).IsValid())
            return CString(candidate);
    }
    return CString();
}

int CPFDDoc::CreateSplitStream(const char* name, int type, int sourceBlock, int sourcePort, int sinkBlock, int sinkPort,
                               const char* baseStream)
{
    // The new stream must not exist yet: creating it would take an existing one over.
    if (!m_project || !name || !*name || !baseStream || CvlStream(name, type, m_project.get(), 0).IsValid())
        return 0;
    CvlStream stream(name, type, m_project.get(), 1);
    if (!stream.IsValid())
        return 0;
    stream.SetValue("type", baseStream, 0);
    stream.SetValue("Base Stream", (std::string("@") + baseStream).c_str(), 0);
    // The ends are connected before the notice, because drawing reads them back from the project
    // and gives up when neither has a port. While a stream is being drawn by hand the notice draws
    // nothing and answers 1.
    const int source = ConnectStreamEnd(&stream, kSourceEnd, sourceBlock, sourcePort);
    const int sink = ConnectStreamEnd(&stream, kSinkEnd, sinkBlock, sinkPort);
    const int added = OnStreamAdded(&stream);
    return source && sink && added ? 1 : 0;
}
