// SK_Connector: the component that links attach to. It keeps the connectors it is joined to on
// both sides of every connection, in the order they were joined, and keeps that list right
// through delete, cut and undo. A connector read from an archive holds the list it read apart
// until the document reader has checked the whole drawing (CNCTREAD.h).
#pragma once

#include "diagram/ACTION.h"
#include "diagram/COMP.h"
#include "diagram/COMPLIST.h"

#include <memory>
#include <string>

class SK_Connector : public SK_Component
{
    DECLARE_SERIAL(SK_Connector)
public:
    explicit SK_Connector(SK_Graphic* graphic = nullptr);
    // Disconnects from every peer first.
    ~SK_Connector() override;

    // Version 4: name, flag (a word), the connection list as an object, the component record.
    // Older versions keep the defaults for what they lack.
    void Serialize(CArchive& ar) override;
    // A delete or cut keeps the connections in the action and drops them; its undo joins them
    // again. Every action then goes to the component.
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;

    // Joins both sides; nothing for the connector itself. Joining twice stores the peer twice.
    virtual void Connect(SK_Connector* peer);
    // Removes the first occurrence on both sides.
    virtual void Disconnect(SK_Connector* peer);
    virtual BOOL IsConnectedTo(SK_Connector* peer) const;
    // The centre of the connector's graphic.
    virtual void GetCenter(float& x, float& y);
    // The centre rounded to whole units, halves away from zero.
    POINT GetRoundedCenter();
    // One side only: this connector is appended to (removed once from) the peer's list.
    virtual void ConnectMe(SK_Connector* peer);
    virtual void DisconnectMe(SK_Connector* peer);
    void DisconnectAll();

    SK_CompList* GetConnections() const { return m_connections.get(); }
    std::string GetName() const { return m_name; }
    void SetName(const char* name) { m_name = name ? name : ""; }
    // 1 marks a pin the framework made at a symbol's centre for a link end.
    int GetFlag() const { return m_flag; }
    void SetFlag(int flag) { m_flag = flag; }
    // Moves the peers' graphics by the offset and updates their parents (a link re-fits its
    // ends), then the document's views.
    void MovePeers(float dx, float dy);

    // The list read from the archive, not yet in force (null when none was read).
    SK_CompList* GetReadConnections() const { return m_readConnections.get(); }
    // Puts the list read from the archive in force.
    void AdoptReadConnections();

private:
    static SK_Connector* PeerOf(SK_CompList& list, POSITION& pos);
    void ReadConnectionList(CArchive& ar);
    void WriteConnectionList(CArchive& ar);

    std::unique_ptr<SK_CompList> m_connections;
    std::unique_ptr<SK_CompList> m_readConnections;
    std::string m_name;
    int m_flag = 0;
};

// The undo record of a deleted or cut connector: the peers it was joined to, in order.
class _CSData : public SK_ActData
{
public:
    explicit _CSData(const SK_CompList* connections);
    SK_ActData* Copy() const override { return new _CSData(m_connections.get()); }
    SK_CompList* GetConnections() const { return m_connections.get(); }

private:
    std::unique_ptr<SK_CompList> m_connections;
};
