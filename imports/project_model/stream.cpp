/*
 * Keeps streams and the joins between connectors as records of the project file. A stream object
 * binds itself to its record when constructed, loading it or, on request, making it and entering
 * it in the project's stream relation. A connector holds only a file path and names, so each call
 * opens the owner's record anew. A join is stored twice, once with each owner, and connecting,
 * disconnecting and deleting a stream keep the two entries in step.
 */
#include "imports/project_model/stream.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"

#include <memory>

using namespace baseobj;

namespace {

// The tab matters: the transfer export splits slot names on it and recognises a connection by the
// part before it.
std::string ConnectionSlot(const std::string& connector) { return "#vl#conn\t" + connector; }

// Stream 3105 "S1" gives "#vl#stream#3105#S1"; an owner of another class is its own record name.
std::string OwnerRecordOf(const std::string& owner, int ownerClass)
{
    return IsStreamClass(ownerClass) ? StreamRecordName(ownerClass, owner.c_str()) : owner;
}

const CvlProject* AsProject(const CvlObject* object) { return dynamic_cast<const CvlProject*>(object); }

} // namespace

bool IsStreamClass(int classId) { return classId == 3005 || classId == 3105 || classId == 3205 || classId == 3305; }

// With the class in the name, a 3105 "S1" and a 3305 "S1" are separate records.
std::string StreamRecordName(int classId, const char* name)
{
    return "#vl#stream#" + std::to_string(classId) + '#' + (name ? name : "");
}

CvlLineBase::CvlLineBase(const char* name, int classId, const CvlObject* project, int create)
    : CvlItemObject(project ? project->UserInstance() : 0, project ? project->FnWithPath().c_str() : "", name, classId)
{
    m_project = AsProject(project);
    // Leaving here keeps the object invalid, and the other methods then do nothing.
    if (!m_project || !m_project->IsValid() || !name || !*name || !IsStreamClass(classId))
        return;
    UseRecord(StreamRecordName(classId, name));
    if (LoadAndFindRecord()) {
        SetValid(true);
        return;
    }
    if (!create || !Hold().HoldForUpdate() || !_vl_ld_20(FileText(), RecordText()))
        return;
    SetValid(true);
    SetMeta(kClassSlot, std::to_string(classId).c_str());
    CvlGenericObject(UserInstance(), FnWithPath(), m_project->ObjectName())
        .SetRelative(VL_RELATION_STREAMS, RecordText(), classId, FnWithPath());
    m_project->NotifyCreated(name, VL_CALLBACK_STREAM);
}

int CvlLineBase::Delete()
{
    if (!IsValid() || !Hold().HoldForUpdate())
        return 0;
    // Connections go first: Disconnect finds the peer through this stream's own record, so once
    // that was removed the peers would keep entries naming a deleted stream.
    std::unique_ptr<CvlConnectorList> connectors(GetConnectors(0));
    for (int i = 0; connectors && i < connectors->GetCount(); ++i) {
        std::unique_ptr<CvlConnector> connector(connectors->At(i)->InstantiateConnector(m_project));
        if (connector)
            connector->Disconnect(m_project);
    }
    if (m_project)
        CvlGenericObject(UserInstance(), FnWithPath(), m_project->ObjectName()).DeleteRelation(VL_RELATION_STREAMS, RecordText());
    return RemoveRecords();
}

int CvlLineBase::GetDwgLine(int type, CString& points) const
{
    // Type 2 is kept under "#vl#dwg\t2\tline". A missing line and an empty one both return 0.
    points = IsValid() ? Meta(("#vl#dwg\t" + std::to_string(type) + "\tline").c_str()) : CString();
    return points.IsEmpty() ? 0 : 1;
}

int CvlLineBase::SetDwgLine(int type, const char* points)
{
    if (!IsValid() || !points)
        return 0;
    return SetMeta(("#vl#dwg\t" + std::to_string(type) + "\tline").c_str(), points);
}

int CvlStream::GetLineName(CString& line) const
{
    return GetValue("Line Name", line) && !line.IsEmpty() ? 1 : 0;
}

int CvlStream::SetLineName(const char* line) { return SetValue("Line Name", line); }

CvlConnector* CvlConnectorInfoNode::InstantiateConnector(const CvlObject* project) const
{
    if (!project || m_owner.IsEmpty() || m_name.IsEmpty())
        return nullptr;
    return new CvlConnector(project, m_owner, m_ownerClass, m_name);
}

CvlConnector::CvlConnector(const CvlObject* project, const char* owner, int ownerClass, const char* name)
    : m_file(project ? project->FnWithPath().str() : std::string()), m_node(owner, ownerClass, name)
{
    // Tells only that the names were given; whether the owner exists is checked when its record is
    // opened.
    m_valid = !m_file.empty() && owner && *owner && name && *name;
}

int CvlConnector::SideOf(const char* name)
{
    // Only the leading letters count, in either case: "OUTLET 2" gives 2, "Port 7" gives 0.
    const std::string text = FoldCase(name ? name : "");
    if (text.rfind("out", 0) == 0)
        return 2;
    if (text.rfind("in", 0) == 0)
        return 1;
    return 0;
}

std::string CvlConnector::OwnerRecord() const { return OwnerRecordOf(m_node.OwnerName().str(), m_node.OwnerClass()); }

int CvlConnector::Connect(const CvlObject* project, const CvlConnector& other, int)
{
    if (!m_valid || !other.m_valid)
        return 0;
    // Both ends are freed first so that each has one peer at most: if A was joined to B and C to
    // D, joining A to C also clears the entries at B and D.
    Disconnect(project);
    // The copy is needed because Disconnect is not const; it does the same work, since the
    // connection lives in the file.
    CvlConnector(other).Disconnect(project);
    CvlGenericObject self(0, m_file.c_str(), OwnerRecord().c_str());
    CvlGenericObject peer(0, m_file.c_str(), other.OwnerRecord().c_str());
    if (!self.IsValid() || !peer.IsValid())
        return 0;
    // Owner, class and connector, one per line, as in "S1\n3105\nOutlet"; GetConnectedInfo and the
    // transfer export read them in this order.
    const std::string toPeer = other.m_node.OwnerName().str() + '\n' + std::to_string(other.m_node.OwnerClass()) + '\n' +
                               other.Name().str();
    const std::string toSelf = m_node.OwnerName().str() + '\n' + std::to_string(m_node.OwnerClass()) + '\n' + Name().str();
    return self.SetValue(ConnectionSlot(Name().str()).c_str(), toPeer.c_str()) &&
                   peer.SetValue(ConnectionSlot(other.Name().str()).c_str(), toSelf.c_str())
               ? 1
               : 0;
}

int CvlConnector::Disconnect(const CvlObject*)
{
    // The peer must be read before the slot is deleted, as that slot is what names it.
    std::unique_ptr<CvlConnectorInfoNode> peer(GetConnectedInfo());
    if (!peer)
        return 0;
    CvlGenericObject self(0, m_file.c_str(), OwnerRecord().c_str());
    self.DeleteSlots(ConnectionSlot(Name().str()).c_str());
    CvlGenericObject other(0, m_file.c_str(), OwnerRecordOf(peer->OwnerName().str(), peer->OwnerClass()).c_str());
    // A peer whose owner is gone does not stop the release; the result is still 1.
    if (other.IsValid())
        other.DeleteSlots(ConnectionSlot(peer->Name().str()).c_str());
    return 1;
}

CvlConnectorInfoNode* CvlConnector::GetConnectedInfo() const
{
    if (!m_valid)
        return nullptr;
    CvlGenericObject self(0, m_file.c_str(), OwnerRecord().c_str());
    CString value;
    if (!self.IsValid() || !self.GetValue(ConnectionSlot(Name().str()).c_str(), value))
        return nullptr;
    const std::vector<std::string> fields = SplitList(value.str());
    if (fields.size() < 3)
        return nullptr;
    // A class that is not a number becomes 0, which is no stream class, so the owner name is then
    // used as the record name.
    return new CvlConnectorInfoNode(fields[0].c_str(), static_cast<int>(ParseNumber(fields[1]).value_or(0)),
                                    fields[2].c_str());
}
