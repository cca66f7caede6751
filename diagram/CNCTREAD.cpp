#include "diagram/CNCTREAD.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/GRCOMP.h"
#include "diagram/Linkcomp.h"

#include "platform/carchive.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace {

using ComponentSet = std::unordered_set<SK_Component*>;

constexpr int kLegacyFloats = 7;
constexpr int kKeptFloats = 2;
constexpr ULONGLONG kLegacyRecordBytes = kLegacyFloats * 4 + 2 * 2;

// Calls visit for every component whose graphic lies in the graphic tree under the component's
// graphic, the component itself first: the children of composites and the pins of links. A
// component may be visited more than once; visit answers false to end the walk.
template <typename Visit>
void VisitTree(SK_Component* component, Visit visit)
{
    if (!component || !visit(component) || !component->GetGraphic())
        return;
    std::vector<SK_Graphic*> pending{component->GetGraphic()};
    while (!pending.empty()) {
        SK_Graphic* graphic = pending.back();
        pending.pop_back();
        if (SK_Component* owner = graphic->GetOwner(); owner && !visit(owner))
            return;
        if (auto* composite = dynamic_cast<SK_CompGraphic*>(graphic))
            for (POSITION pos = composite->GetTailPosition(); pos;)
                pending.push_back(composite->GetPrev(pos));
    }
}

void CollectTree(SK_Component* component, ComponentSet& into)
{
    VisitTree(component, [&](SK_Component* c) {
        into.insert(c);
        return true;
    });
}

// What a read component names without owning it: the peers of its connection list as read,
// and a link's relink data.
std::vector<SK_Component*> NamedBy(SK_Component* component)
{
    std::vector<SK_Component*> named;
    if (auto* connector = dynamic_cast<SK_Connector*>(component))
        if (SK_CompList* peers = connector->GetReadConnections())
            for (POSITION pos = peers->GetHeadPosition(); pos;)
                named.push_back(peers->GetNextComponent(pos));
    if (auto* link = dynamic_cast<SK_LinkComp*>(component)) {
        SK_Connector *startTarget, *endTarget;
        SK_Component *startOwner, *endOwner;
        link->GetRelinkData(startTarget, endTarget, startOwner, endOwner);
        for (SK_Component* c : {static_cast<SK_Component*>(startTarget), static_cast<SK_Component*>(endTarget), startOwner, endOwner})
            if (c)
                named.push_back(c);
    }
    return named;
}

int Occurrences(const SK_CompList* list, SK_Component* component)
{
    int n = 0;
    if (list)
        for (POSITION pos = list->GetHeadPosition(); pos;)
            n += list->GetNextComponent(pos) == component ? 1 : 0;
    return n;
}

// Each connection is stored by both sides, as often on each.
bool Symmetric(const ComponentSet& drawing)
{
    for (SK_Component* component : drawing) {
        auto* connector = dynamic_cast<SK_Connector*>(component);
        SK_CompList* peers = connector ? connector->GetReadConnections() : nullptr;
        if (!peers)
            continue;
        for (POSITION pos = peers->GetHeadPosition(); pos;) {
            auto* peer = static_cast<SK_Connector*>(peers->GetNextComponent(pos));
            if (peer == connector || Occurrences(peers, peer) != Occurrences(peer->GetReadConnections(), connector))
                return false;
        }
    }
    return true;
}

// The components named from the drawing (or, in turn, from such components) that do not
// belong to it, and of those the ones no other of them owns: those are freed.
std::vector<SK_Component*> StrayRoots(const ComponentSet& drawing, const SK_LegacyConnections& legacy)
{
    ComponentSet strays, ownedByStrays;
    std::deque<SK_Component*> pending;
    auto note = [&](SK_Component* c) {
        if (c && !drawing.count(c) && strays.insert(c).second)
            pending.push_back(c);
    };
    for (SK_Component* component : drawing)
        for (SK_Component* named : NamedBy(component))
            note(named);
    for (const auto& [first, second] : legacy) {
        note(first);
        note(second);
    }
    while (!pending.empty()) {
        SK_Component* stray = pending.front();
        pending.pop_front();
        ComponentSet subtree;
        CollectTree(stray, subtree);
        for (SK_Component* member : subtree) {
            if (member != stray)
                ownedByStrays.insert(member);
            for (SK_Component* named : NamedBy(member))
                note(named);
        }
    }
    std::vector<SK_Component*> roots;
    for (SK_Component* stray : strays)
        if (!ownedByStrays.count(stray))
            roots.push_back(stray);
    return roots;
}

SK_ReadConnectionNotes* g_openNotes = nullptr;

} // namespace

SK_ReadConnectionNotes::SK_ReadConnectionNotes() : m_outer(g_openNotes) { g_openNotes = this; }

SK_ReadConnectionNotes::~SK_ReadConnectionNotes() { g_openNotes = m_outer; }

void SK_ReadConnectionNotes::Note()
{
    if (g_openNotes)
        g_openNotes->m_noted = true;
}

void SK_CCnxn::Read(CArchive& ar)
{
    float values[kLegacyFloats];
    for (float& value : values)
        ar >> value;
    static_assert(kKeptFloats == 2);
    m_value1 = values[0];
    m_value2 = values[1];
    m_first = static_cast<SK_Connector*>(ar.ReadReference(RUNTIME_CLASS(SK_Connector)));
    m_second = static_cast<SK_Connector*>(ar.ReadReference(RUNTIME_CLASS(SK_Connector)));
}

void sk_read_connection_table(CArchive& ar, SK_LegacyConnections& connections)
{
    int count = 0;
    ar >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ar.RequireAvailable(static_cast<ULONGLONG>(count) * kLegacyRecordBytes);
    for (int i = 0; i < count; ++i) {
        SK_CCnxn record;
        try {
            record.Read(ar);
        } catch (...) {
            connections.emplace_back(record.m_first, record.m_second);
            throw;
        }
        connections.emplace_back(record.m_first, record.m_second);
        if (!record.m_first || !record.m_second)
            throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
}

void sk_read_legacy_connections(CArchive& ar, SK_LegacyConnections& connections)
{
    sk_read_connection_table(ar, connections);
    sk_read_connection_table(ar, connections);
}

namespace {

// The components of the drawing read under root and background.
ComponentSet DrawingOf(SK_Component* root, SK_Component* background)
{
    ComponentSet drawing;
    CollectTree(root, drawing);
    CollectTree(background, drawing);
    return drawing;
}

void FreeStrays(const std::vector<SK_Component*>& strays)
{
    // The read lists are not in force, so freeing never reaches across a one-sided entry.
    for (SK_Component* stray : strays)
        delete stray;
}

} // namespace

void sk_free_read_strays(SK_Component* root, SK_Component* background, const SK_LegacyConnections& legacy)
{
    FreeStrays(StrayRoots(DrawingOf(root, background), legacy));
}

void sk_adopt_read_connections(CArchive& ar, SK_Component* root, SK_Component* background,
                               const SK_LegacyConnections& legacy, const SK_ReadConnectionNotes& notes)
{
    // Most drawings hold no connection at all: then nothing is named, nothing can be one-sided
    // and no list waits to come into force, and no set of the drawing is needed.
    if (legacy.empty() && !notes.AnyNoted())
        return;
    const ComponentSet drawing = DrawingOf(root, background);
    const std::vector<SK_Component*> strays = StrayRoots(drawing, legacy);
    if (!strays.empty() || !Symmetric(drawing)) {
        FreeStrays(strays);
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
    for (SK_Component* component : drawing)
        if (auto* connector = dynamic_cast<SK_Connector*>(component))
            connector->AdoptReadConnections();
    for (const auto& [first, second] : legacy)
        if (first != second && !first->IsConnectedTo(second))
            first->SK_Connector::Connect(second);
}
