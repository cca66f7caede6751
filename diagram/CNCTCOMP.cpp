/*
 * Maintains connections that both ends store: an entry in one connector's m_connections has its
 * counterpart in the peer's, and Connect, Disconnect and DisconnectAll change the two lists
 * together, using ConnectMe and DisconnectMe for the far side. Interpret saves the peers in a
 * delete or cut action before dropping them, and Uninterpret joins them again from that copy.
 * Serialize writes the peers as object references; when loading, they wait in m_readConnections
 * until AdoptReadConnections puts them in force.
 */
#include "diagram/CNCTCOMP.h"

#include "diagram/CATALOG.h"
#include "diagram/CNCTREAD.h"
#include "diagram/EDITACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/READCTX.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_Connector, SK_Component, 0)

namespace {

// Written at the head of each record and compared in Serialize when loading, so a change of layout
// needs a new number and a branch there.
constexpr int kConnectorVersion = 4;

bool IsConnectorRemoval(const SK_Action* action)
{
    return dynamic_cast<const SK_DeleteAct*>(action) || dynamic_cast<const SK_CutAct*>(action);
}

} // namespace

SK_Connector::SK_Connector(SK_Graphic* graphic) : SK_Component(graphic), m_connections(std::make_unique<SK_CompList>()) {}

// Peers hold plain pointers to this connector, which would dangle if it went without leaving their
// lists.
SK_Connector::~SK_Connector() { DisconnectAll(); }

// ---------------------------------------------------------------- connections

SK_Connector* SK_Connector::PeerOf(SK_CompList& list, POSITION& pos)
{
    return static_cast<SK_Connector*>(list.GetNextComponent(pos));
}

void SK_Connector::Connect(SK_Connector* peer)
{
    // A connector joined to itself would get two entries in its one list, so that is refused.
    if (!peer || peer == this)
        return;
    m_connections->AddTail(peer);
    ConnectMe(peer);
}

void SK_Connector::Disconnect(SK_Connector* peer)
{
    if (!peer)
        return;
    m_connections->Remove(peer);
    DisconnectMe(peer);
}

BOOL SK_Connector::IsConnectedTo(SK_Connector* peer) const { return m_connections->Includes(peer) ? TRUE : FALSE; }

void SK_Connector::GetCenter(float& x, float& y)
{
    x = y = 0;
    if (SK_Graphic* graphic = GetGraphic())
        graphic->GetCenter(x, y);
}

void SK_Connector::ConnectMe(SK_Connector* peer)
{
    if (peer)
        peer->m_connections->AddTail(this);
}

void SK_Connector::DisconnectMe(SK_Connector* peer)
{
    if (peer)
        peer->m_connections->Remove(this);
}

void SK_Connector::DisconnectAll()
{
    // Each round takes one entry off here before removing its counterpart, so the loop ends, and a
    // peer joined twice is handled in two rounds.
    while (!m_connections->IsEmpty())
        DisconnectMe(static_cast<SK_Connector*>(m_connections->RemoveTail()));
}

void SK_Connector::MovePeers(float dx, float dy)
{
    for (POSITION pos = m_connections->GetHeadPosition(); pos;) {
        SK_Connector* peer = PeerOf(*m_connections, pos);
        if (SK_Graphic* graphic = peer->GetGraphic())
            graphic->Translate(dx, dy);
        if (SK_Component* parent = peer->GetParent())
            parent->Update();
    }
    if (SK_Document* document = GetDocument())
        document->UpdateAll();
}

POINT SK_Connector::GetRoundedCenter()
{
    float x, y;
    GetCenter(x, y);
    return POINT{sk_round(x), sk_round(y)};
}

void SK_Connector::AdoptReadConnections()
{
    // Without a list read, the current one stays. Otherwise the old list is freed, so a pointer
    // from GetConnections taken earlier is no longer valid.
    if (m_readConnections)
        m_connections = std::move(m_readConnections);
}

// ---------------------------------------------------------------- actions

void SK_Connector::Interpret(SK_Action* action)
{
    if (action && IsConnectorRemoval(action)) {
        // The copy must be taken before DisconnectAll empties the list. The list's address is the
        // key, so the same list object has to be in place when the action is undone.
        action->SetKeyedData(m_connections.get(), new _CSData(m_connections.get()));
        DisconnectAll();
    }
    SK_Component::Interpret(action);
}

void SK_Connector::Uninterpret(SK_Action* action)
{
    if (action && IsConnectorRemoval(action)) {
        if (auto* saved = dynamic_cast<_CSData*>(action->GetKeyedData(m_connections.get()))) {
            SK_CompList* peers = saved->GetConnections();
            // Walks the saved copy, because Connect appends to m_connections. If A and B, joined
            // once, are both deleted, A saves B and disconnects both sides, so B saves nothing;
            // undo then joins them once, not twice.
            for (POSITION pos = peers->GetHeadPosition(); pos;)
                if (SK_Connector* peer = PeerOf(*peers, pos))
                    Connect(peer);
        }
    }
    SK_Component::Uninterpret(action);
}

_CSData::_CSData(const SK_CompList* connections) : m_connections(std::make_unique<SK_CompList>())
{
    // A null source leaves the list empty, so GetConnections never answers null.
    if (connections)
        m_connections->Assign(connections);
}

// ---------------------------------------------------------------- archive

void SK_Connector::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kConnectorVersion;
        SK_Component::WriteSharedString(m_name.c_str(), ar);
        ar << static_cast<WORD>(m_flag);
        WriteConnectionList(ar);
        SK_Component::Serialize(ar);
        return;
    }
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    // Tells whether the component record follows the connector's own fields or precedes them; it
    // is read once, on one side or the other.
    const bool derivedFirst = context.DerivedFirst();
    if (!derivedFirst)
        SK_Component::Serialize(ar);
    int version = 0;
    // Sixteen-bit files carry no version number, so it stays 0 and no field below is read.
    if (!context.IsSixteenBitFile())
        ar >> version;
    if (version >= 2) {
        const std::unique_ptr<char[]> name(SK_Component::ReadSharedString(ar));
        m_name = name ? name.get() : "";
    }
    if (version >= 3) {
        WORD flag = 0;
        ar >> flag;
        m_flag = flag;
    }
    if (version >= 4)
        ReadConnectionList(ar);
    if (derivedFirst)
        SK_Component::Serialize(ar);
}

// The list's object record, as the archive writes an object list, of the peers in the same
// drawing: a copy that takes a link without its symbol does not drag the symbol's pin along.
void SK_Connector::WriteConnectionList(CArchive& ar)
{
    SK_Component* root = GetRoot();
    SK_CompList written;
    for (POSITION pos = m_connections->GetHeadPosition(); pos;)
        if (SK_Connector* peer = PeerOf(*m_connections, pos); peer->GetRoot() == root)
            written.AddTail(peer);
    ar.WriteClass(RUNTIME_CLASS(SK_CompList));
    // The connector's own list is mapped, not the local one, whose address could be reused after
    // return and be taken for an object already written.
    ar.MapObject(m_connections.get());
    ar.WriteCount(static_cast<DWORD_PTR>(written.GetCount()));
    for (POSITION pos = written.GetHeadPosition(); pos;)
        ar.WriteObject(written.GetNextComponent(pos));
}

// The list's object record, read here so that each of its entries must be a connector: the
// class record of SK_CompList (or null), the count and the peers as object references. The
// peers become connections only when the document reader has checked the whole drawing.
void SK_Connector::ReadConnectionList(CArchive& ar)
{
    SK_ReadConnectionNotes::Note();   // even an empty list comes into force after the check
    DWORD objectTag = 0;
    if (!ar.ReadClass(RUNTIME_CLASS(SK_CompList), nullptr, &objectTag)) {
        if (objectTag != 0)   // another object's list: no two connectors share one
            throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        // An empty list rather than null, so adopting it really replaces the current connections.
        m_readConnections = std::make_unique<SK_CompList>();
        return;
    }
    auto list = std::make_unique<SK_CompList>();
    // Mapped before the entries are read, as the writer does, so that object numbers stay in step.
    ar.MapObject(list.get());
    const DWORD_PTR count = ar.ReadCount();
    // A reference takes at least one WORD, so a count of 1000 needs 2000 bytes left. A damaged
    // count fails here instead of in a long loop.
    ar.RequireAvailable(static_cast<ULONGLONG>(count) * sizeof(WORD));
    for (DWORD_PTR i = 0; i < count; ++i) {
        auto* peer = static_cast<SK_Connector*>(ar.ReadReference(RUNTIME_CLASS(SK_Connector)));
        if (!peer)
            throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        list->AddTail(peer);
    }
    // Set only once every entry is read; an exception on the way leaves the member as it was.
    m_readConnections = std::move(list);
}
