// Streams and their connections. A stream (project classes 3105 and 3305, simulator classes 3005
// and 3205) is kept in the record "#vl#stream#<class>#<name>" of the project file, so its name
// never meets an area's or a component's; the project lists it under its stream relation.
// Connectors join a stream end ("Inlet" is the source side, "Outlet" the sink side) to a
// component's port; both sides keep the connection in their private records.
#pragma once

#include "imports/project_model/projectobject.h"

#include <string>
#include <vector>

bool IsStreamClass(int classId);
std::string StreamRecordName(int classId, const char* name);

class CvlLineBase : public CvlItemObject
{
public:
    // The stream name of the class in the project; with create set it is made when missing.
    CvlLineBase(const char* name, int classId, const CvlObject* project, int create = 0);

    // Deletes the stream with its connections.
    int Delete();
    // The drawing's point list "n;x,y;x,y..." of a drawing type.
    int GetDwgLine(int type, CString& points) const;
    int SetDwgLine(int type, const char* points);
};

class CvlStream : public CvlLineBase
{
public:
    using CvlLineBase::CvlLineBase;

    // The line the stream runs in ("Line Name"); 0 when it has none.
    int GetLineName(CString& line) const;
    int SetLineName(const char* line);
};

// A connector named by its owner (object name and class) and its own name.
class CvlConnectorInfoNode
{
public:
    CvlConnectorInfoNode() = default;
    CvlConnectorInfoNode(const char* owner, int ownerClass, const char* name)
        : m_owner(owner ? owner : ""), m_ownerClass(ownerClass), m_name(name ? name : "") {}

    const CString& Name() const { return m_name; }
    const CString& OwnerName() const { return m_owner; }
    int OwnerClass() const { return m_ownerClass; }
    // The connector object in the project (the caller deletes it); null when the node is empty.
    CvlConnector* InstantiateConnector(const CvlObject* project) const;

private:
    CString m_owner;
    int m_ownerClass = 0;
    CString m_name;
};

class CvlConnector
{
public:
    CvlConnector(const CvlObject* project, const char* owner, int ownerClass, const char* name);

    int IsValid() const { return m_valid ? 1 : 0; }
    const CString& Name() const { return m_node.Name(); }
    const CvlConnectorInfoNode& Node() const { return m_node; }
    // The side of a connector by its name: 1 for "Inlet"/"In...", 2 for "Outlet"/"Out...", 0 else.
    static int SideOf(const char* name);

    // Joins this connector to another (both remember it); a connector already joined elsewhere is
    // let go first. The flag (100000000) is accepted for the callers' form.
    int Connect(const CvlObject* project, const CvlConnector& other, int flag = 0);
    // Lets go of the connection on both sides; nonzero when it was connected.
    int Disconnect(const CvlObject* project);
    // The connector this one is joined to (the caller deletes it), or null.
    CvlConnectorInfoNode* GetConnectedInfo() const;

private:
    std::string OwnerRecord() const;

    std::string m_file;
    CvlConnectorInfoNode m_node;
    bool m_valid = false;
};

// A reference component: the definition behind a drawing's symbol, with its ports. The ports
// come from the port table installed beside the symbol: the object file named after the
// reference (its file name without folder and extension) in the install folder "ComponentsDir",
// record "__$PORTS_QUICK_BY_ATTRIBUTE_", with the parallel lists "Port IDs" (decimal ids),
// "Flow Directions" ("In" 1, "Out" 2, anything else 0) and "Port Names" (the name of the
// component's connector for the port; "Port <id>" when not given). A reference without a port
// table has the two generic ports 1 "Inlet" (in) and 2 "Outlet" (out).
class CvlRefComponent
{
public:
    CvlRefComponent(unsigned userInstance, const char* reference, int flag = 0);

    int IsValid() const { return m_reference.IsEmpty() ? 0 : 1; }
    // The direction (1 in, 2 out, 0 none) and connector name of a port; 0 for an unknown id. When
    // an id is listed twice the last entry counts.
    int GetPortInfo(int portId, int& direction, CString& name, int reserved = 0) const;
    // The id of the port whose connector has this name; 0 when there is none.
    int GetPortId(const char* connector) const;
    // The ports in table order.
    int GetPortCount() const { return static_cast<int>(m_ports.size()); }

private:
    struct Port
    {
        int id;
        int direction;
        std::string name;
    };
    const Port* FindPort(int portId) const;

    CString m_reference;
    std::vector<Port> m_ports;
};
