/*
 * Builds, searches and tears down the project's node tree and keeps its three indexes in step: by
 * id, by name and, for components, by object name and display key. Each typed add checks the
 * parent and the name first, then passes the node to Insert, which links and indexes it; only then
 * is the callback told, except for streams. Removal runs the other way: the callback hears first
 * and the id index, which owns the node, lets go of it last. Look-ups and id lists read these
 * indexes or walk the child lists, and the component map answers from the same tree.
 */
#include "imports/object_tree/objtree.h"

#include "imports/list/idlist.h"
#include "imports/list/strlist.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Null becomes an empty view here because building a string_view straight from a null pointer is
// undefined.
std::string_view Text(const char* text) { return text ? text : ""; }

// The node named under node of one of the kinds given, or null.
const CZOVObjTreeNode* Above(const CZOVObjTreeNode* node, int kind)
{
    // The walk starts at node itself, so a source is its own source and an area its own area. A
    // component's hidden holder is of neither kind and is simply stepped over on the way up.
    while (node && node->NodeType() != kind)
        node = node->Parent();
    return node;
}

bool Empty(const char* text) { return !text || !*text; }

} // namespace

// Gives the id of the first linked node whose name matches regardless of case, or 0. Links are
// searched in the order they were made, and a null name is compared as an empty one.
DWORD_PTR CZOVObjTreeNode::FindLink(const char* name) const
{
    for (const CZOVObjTreeNode* linked : Links())
        if (objtree::EqualFolded(linked->m_name, Text(name)))
            return linked->Id();
    return 0;
}

const char* CZOVObjTreeNode::SourceName() const
{
    const CZOVObjTreeNode* source = Above(this, ZOV_NODE_SOURCE);
    return source ? source->Name() : "";
}

const char* CZOVObjTreeNode::AreaName() const
{
    // Sources and streams have no area above them, so they answer an empty string without a walk.
    if (m_type != ZOV_NODE_AREA && m_type != ZOV_NODE_VLCOMP && m_type != ZOV_NODE_SIMMODEL)
        return "";
    const CZOVObjTreeNode* area = Above(this, ZOV_NODE_AREA);
    return area ? area->Name() : "";
}

void CZOVObjTreeNode::SetDisplayName(const char* display)
{
    // The flag keeps "no display name" (null) apart from an empty one, which the text alone could
    // not tell. Sources and areas may be added with null; adding a component or simulator model
    // turns null into an empty string first.
    m_hasDisplay = display != nullptr;
    m_display = display ? display : "";
}

CZOVObjTree::CZOVObjTree() = default;
CZOVObjTree::~CZOVObjTree() = default;

const objtree::ComponentKeys& CZOVObjTree::ComponentIndex() const
{
    // Filled from the id index on first use and kept up to date afterwards by Insert, Remove and
    // SetDisplayName. The count handed over is that of all nodes, so it is an upper limit for the
    // components added, not their exact number.
    if (!m_components.IsMade())
        m_components.MakeFrom(m_byId.Count(), [this](auto&& add) {
            m_byId.ForEach([&add](const CZOVObjTreeNode& node) {
                if (node.NodeType() == ZOV_NODE_VLCOMP)
                    add(node);
            });
        });
    return m_components;
}

CZOVObjTreeNode* CZOVObjTree::Find(int kind, const CZOVObjTreeNode* owner, const char* name, int classId) const
{
    // The key is kind, owner, name and class together, so the same name may occur under two owners
    // or in two kinds. For a component the owner asked for is the area, although its parent is the
    // area's hidden holder.
    const auto found = m_byName.find({kind, owner, Text(name), classId});
    return found == m_byName.end() ? nullptr : found->second;
}

void CZOVObjTree::Notify(DWORD_PTR id, int reason) const
{
    if (m_callback)
        m_callback(id, reason);
}

CZOVObjTreeNode* CZOVObjTree::Insert(std::unique_ptr<CZOVObjTreeNode> node, CZOVObjTreeNode* parent)
{
    CZOVObjTreeNode* raw = node.get();
    // The parent must be set before KeyOf runs, since the key depends on the nodes above. The raw
    // pointer stays good after the move below because only ownership passes to the id index, not
    // the object's place in memory.
    raw->m_parent = parent;
    if (parent)
        parent->ChildList().push_back(raw);
    m_byName.emplace(objtree::KeyOf(*raw), raw);
    if (raw->m_type == ZOV_NODE_VLCOMP)
        m_components.Add(*raw);
    m_byId.Add(std::move(node));
    return raw;
}

DWORD_PTR CZOVObjTree::AddSource(const char* name, const char* displayName, int origin)
{
    // Refusals come before the id counter is raised, so a refused add uses up no id.
    if (Empty(name) || GetSourceNode(name))
        return 0;
    auto node = std::make_unique<CZOVObjTreeNode>(++m_lastId, ZOV_NODE_SOURCE);
    node->m_name = Text(name);
    node->SetDisplayName(displayName);
    node->m_origin = origin;
    const DWORD_PTR id = Insert(std::move(node), nullptr)->Id();
    Notify(id, ZOV_TREE_SOURCE_ADDED);
    return id;
}

DWORD_PTR CZOVObjTree::AddArea(const char* source, const char* area, const char* displayName, int origin)
{
    CZOVObjTreeNode* parent = GetSourceNode(source);
    // The duplicate check is made within this source only; another source may hold an area of the
    // same name.
    if (!parent || Empty(area) || Find(ZOV_NODE_AREA, parent, area))
        return 0;
    auto node = std::make_unique<CZOVObjTreeNode>(++m_lastId, ZOV_NODE_AREA);
    node->m_name = Text(area);
    node->SetDisplayName(displayName);
    node->m_origin = origin;
    CZOVObjTreeNode* made = Insert(std::move(node), parent);
    // The hidden holder of the area's components: no id, never in the id index.
    m_hidden.push_back(std::make_unique<CZOVObjTreeNode>(0, ZOV_NODE_COMPONENTS));
    // Linked up before the callback is told, so that a callback may already add components to the
    // new area. As the holder is the area's first child, a live area is never childless, and
    // Delete therefore takes it out on its own rather than in a run.
    m_hidden.back()->m_parent = made;
    m_hidden.back()->m_name = made->m_name;
    made->ChildList().push_back(m_hidden.back().get());
    Notify(made->Id(), ZOV_TREE_AREA_ADDED);
    return made->Id();
}

DWORD_PTR CZOVObjTree::AddVlComp(const char* source, const char* area, const char* name, const char* displayName,
                                 const char* itemCode)
{
    // Model id 0 stands for "not mapped".
    return AddMappedVlComp(source, area, name, 0, displayName, itemCode);
}

DWORD_PTR CZOVObjTree::AddMappedVlComp(const char* source, const char* area, const char* name, DWORD_PTR modelId,
                                       const char* displayName, const char* itemCode)
{
    CZOVObjTreeNode* areaNode = GetAreaNode(source, area);
    CZOVObjTreeNode* model = modelId ? GetNode(modelId) : nullptr;
    // A model id that is unknown or belongs to another kind of node refuses the whole add, so no
    // component is left behind without the mapping the caller asked for.
    if (!areaNode || Empty(name) || Find(ZOV_NODE_VLCOMP, areaNode, name) ||
        (modelId && (!model || !model->IsSimModel())))
        return 0;
    // The result is used unchecked further down: this relies on AddArea having put a holder into
    // every area it makes.
    const auto holder = std::find_if(areaNode->Children().begin(), areaNode->Children().end(),
                                     [](const CZOVObjTreeNode* child) { return child->m_type == ZOV_NODE_COMPONENTS; });
    auto node = std::make_unique<CZOVObjTreeNode>(++m_lastId, ZOV_NODE_VLCOMP);
    node->m_name = Text(name);
    node->SetDisplayName(displayName ? displayName : "");
    node->m_detail = Text(itemCode);
    // A component takes over the origin of its area, while a simulator model carries the simulator
    // origin whatever its area has.
    node->m_origin = areaNode->m_origin;
    CZOVObjTreeNode* made = Insert(std::move(node), *holder);
    // The link is made in both directions before the callback runs, so the callback already sees
    // the component as mapped. No search for an older entry is needed, the component being new.
    if (model) {
        made->m_creator = model;
        model->LinkList().push_back(made);
    }
    Notify(made->Id(), ZOV_TREE_COMPONENT_ADDED);
    return made->Id();
}

DWORD_PTR CZOVObjTree::AddSimModel(const char* source, const char* area, const char* block, const char* displayName,
                                   const char* model)
{
    CZOVObjTreeNode* areaNode = GetAreaNode(source, area);
    if (!areaNode || Empty(block) || Find(ZOV_NODE_SIMMODEL, areaNode, block))
        return 0;
    auto node = std::make_unique<CZOVObjTreeNode>(++m_lastId, ZOV_NODE_SIMMODEL);
    node->m_name = Text(block);
    node->SetDisplayName(displayName ? displayName : "");
    node->m_detail = Text(model);
    node->m_origin = ZOV_ORIGIN_SIMULATOR;
    // Models hang directly below the area, beside the hidden holder and not inside it.
    const DWORD_PTR id = Insert(std::move(node), areaNode)->Id();
    Notify(id, ZOV_TREE_SIMMODEL_ADDED);
    return id;
}

DWORD_PTR CZOVObjTree::AddStream(const char* source, const char* name, int classId, const char* lineName)
{
    CZOVObjTreeNode* sourceNode = GetSourceNode(source);
    // The class is part of a stream's identity: one source can hold the same name once per class,
    // and only an equal name with an equal class is refused.
    if (!sourceNode || Empty(name) || Find(ZOV_NODE_STREAM, sourceNode, name, classId))
        return 0;
    auto node = std::make_unique<CZOVObjTreeNode>(++m_lastId, ZOV_NODE_STREAM);
    node->m_name = Text(name);
    node->m_classId = classId;
    node->m_detail = Text(lineName);
    // A null or empty line name falls back to the stream's own name, so a stream always has
    // something to show.
    node->SetDisplayName(lineName && *lineName ? lineName : name);
    return Insert(std::move(node), sourceNode)->Id();
}

int CZOVObjTree::AddNode(DWORD_PTR id)
{
    if (id == 0 || m_byId.Find(id))
        return 0;
    // Raising the counter keeps later adds clear of the given id: with the last id at 5, adding
    // node 9 makes the next new id 10, while adding a free id 3 leaves the counter at 5.
    m_lastId = std::max(m_lastId, id);
    // Such a node has no parent and is not entered by name. GetNode answers null for it, but
    // Contains and Delete find it, as they ask the id index directly.
    m_byId.Add(std::make_unique<CZOVObjTreeNode>(id, ZOV_NODE_NONE));
    return 1;
}

void CZOVObjTree::Remove(CZOVObjTreeNode& node, CIdList* removed, bool inParentList)
{
    // Children first, each told before it goes.
    while (!node.Children().empty()) {
        // Taken from the back, and each removal shortens the list, which is what ends the loop. An
        // area with models M1, M2 and components C1, C2 goes in the order M2, M1, C2, C1, area,
        // because the holder is the first child and so comes last.
        CZOVObjTreeNode* child = node.Children().back();
        if (child->m_type == ZOV_NODE_COMPONENTS) {
            while (!child->Children().empty())
                Remove(*child->Children().back(), removed);
            // The holder is unlinked before it is freed, so the area never lists a dead child. It
            // has no id, so it is neither reported to the callback nor added to removed.
            node.ChildList().pop_back();
            std::erase_if(m_hidden, [&](const auto& hidden) { return hidden.get() == child; });
            continue;
        }
        Remove(*child, removed);
    }
    // Indexed by node type, so the entries must stay in the order of the ZOV_NODE_ values. A 0
    // means that the kind goes without a call.
    const int reasons[] = {0, ZOV_TREE_SOURCE_REMOVED, ZOV_TREE_AREA_REMOVED, ZOV_TREE_SIMMODEL_REMOVED,
                           ZOV_TREE_COMPONENT_REMOVED, 0, 0};
    // Told while the node can still be found by id and by name, so the callback can ask for its
    // names. Its children are gone by then.
    if (reasons[node.m_type])
        Notify(node.Id(), reasons[node.m_type]);
    // Mapping links in both directions go with the node.
    if (node.m_creator)
        std::erase(node.m_creator->LinkList(), &node);
    for (CZOVObjTreeNode* component : node.Links())
        if (component->m_creator == &node)
            component->m_creator = nullptr;
    // Out of the name index while its key, which reads the nodes above, still holds.
    if (node.m_type != ZOV_NODE_NONE)
        m_byName.erase(objtree::KeyOf(node));
    if (node.m_type == ZOV_NODE_VLCOMP)
        m_components.Remove(node);
    if (node.m_parent && inParentList)
        std::erase(node.m_parent->ChildList(), &node);
    if (removed)
        removed->AddTail(node.Id());
    // This ends the node's life, so nothing may touch it afterwards; its id was noted in removed
    // just before for that reason.
    m_byId.Take(node.Id());
}

void CZOVObjTree::RemoveChildless(const std::vector<CZOVObjTreeNode*>& run, CIdList* removed)
{
    // Each parent's list is swept once however many of its children leave. The nodes in run must
    // be distinct and have a parent: a second entry would be used after it was freed, and the
    // sweep reads through the parent pointer. Delete sees to both.
    const std::unordered_set<const CZOVObjTreeNode*> leaving(run.begin(), run.end());
    std::unordered_set<CZOVObjTreeNode*> parents;
    for (CZOVObjTreeNode* node : run)
        parents.insert(node->m_parent);
    for (CZOVObjTreeNode* parent : parents)
        std::erase_if(parent->ChildList(), [&](const CZOVObjTreeNode* child) { return leaving.count(child) != 0; });
    // The whole run has left the child lists before the first callback, so a list of the area's
    // components made from the callback no longer shows any of them, though those still waiting
    // are found by id.
    for (CZOVObjTreeNode* node : run)
        Remove(*node, removed, false);
}

int CZOVObjTree::Delete(const CIdList* ids, CIdList* removed)
{
    if (!ids)
        return 0;
    // Taking the components of a large area out one by one would move the rest of the area's
    // list each time: childless nodes in a row leave their parents' lists together. A node with
    // children goes on its own, after the run before it, since its removal walks its children.
    const auto childless = [](const CZOVObjTreeNode* node) { return node->m_parent && node->Children().empty(); };
    int count = 0;
    std::vector<CZOVObjTreeNode*> run;
    // Nodes waiting in the run are still in the id index, so a repeated id would be found there
    // again; this set is what catches it.
    std::unordered_set<const CZOVObjTreeNode*> inRun;
    const auto endRun = [&] {
        RemoveChildless(run, removed);
        run.clear();
        inRun.clear();
    };
    for (int index = 0; index < ids->GetCount(); ++index) {
        CZOVObjTreeNode* found = m_byId.Find(ids->GetAt(index));
        if (!found || inRun.count(found))
            continue;   // gone already, or listed twice
        // The order of the list affects the count: a component followed by its area counts 2, but
        // the area followed by that component counts 1, as the component went with the area.
        ++count;
        if (childless(found)) {
            run.push_back(found);
            inRun.insert(found);
            continue;
        }
        endRun();
        Remove(*found, removed);
    }
    // The list may end in the middle of a run, which still has to be removed.
    endRun();
    return count;
}

int CZOVObjTree::SetMappingLink(DWORD_PTR modelId, DWORD_PTR componentId)
{
    CZOVObjTreeNode* model = GetNode(modelId);
    CZOVObjTreeNode* component = GetNode(componentId);
    if (!model || !component || !model->IsSimModel() || !component->IsVelmarComp())
        return 0;
    // Linking the same pair again adds no second entry and still answers 1.
    if (std::find(model->Links().begin(), model->Links().end(), component) == model->Links().end())
        model->LinkList().push_back(component);
    // The first model linked stays the component's creator; a later one only gets the component in
    // its own links. GetVlCompSimParent reports the creator.
    if (!component->m_creator)
        component->m_creator = model;
    return 1;
}

int CZOVObjTree::RemoveMappingLink(DWORD_PTR modelId, DWORD_PTR componentId)
{
    CZOVObjTreeNode* model = GetNode(modelId);
    CZOVObjTreeNode* component = GetNode(componentId);
    // std::erase gives the number of entries taken out, so a pair that was not linked answers 0.
    if (!model || !component || model->Links().empty() || !std::erase(model->LinkList(), component))
        return 0;
    if (component->m_creator == model)
        component->m_creator = nullptr;
    return 1;
}

int CZOVObjTree::SetDisplayName(DWORD_PTR id, const char* displayName)
{
    CZOVObjTreeNode* node = GetNode(id);
    if (!node)
        return 0;
    // A component is found under its display key, which the name is part of.
    if (node->m_type == ZOV_NODE_VLCOMP)
        m_components.Remove(*node);
    // Only the component index needs the remove and add around this: m_byName is searched by
    // object name, which stays the same. Null takes the display name away.
    node->SetDisplayName(displayName);
    if (node->m_type == ZOV_NODE_VLCOMP)
        m_components.Add(*node);
    return 1;
}

CZOVObjTreeNode* CZOVObjTree::GetNode(DWORD_PTR id) const
{
    CZOVObjTreeNode* found = m_byId.Find(id);
    // Nodes made by AddNode are hidden here, so calls that start from GetNode, such as the info
    // and mapping ones, treat their ids as unknown.
    return found && found->m_type != ZOV_NODE_NONE ? found : nullptr;
}

// Sources have no parent, hence the null owner.
CZOVObjTreeNode* CZOVObjTree::GetSourceNode(const char* name) const { return Find(ZOV_NODE_SOURCE, nullptr, name); }

DWORD_PTR CZOVObjTree::GetSourceId(const char* name) const
{
    const CZOVObjTreeNode* node = GetSourceNode(name);
    return node ? node->Id() : 0;
}

CZOVObjTreeNode* CZOVObjTree::GetAreaNode(const char* source, const char* area) const
{
    const CZOVObjTreeNode* sourceNode = GetSourceNode(source);
    return sourceNode ? Find(ZOV_NODE_AREA, sourceNode, area) : nullptr;
}

DWORD_PTR CZOVObjTree::GetAreaId(const char* source, const char* area) const
{
    const CZOVObjTreeNode* node = GetAreaNode(source, area);
    return node ? node->Id() : 0;
}

CZOVObjTreeNode* CZOVObjTree::GetVlCompNode(const char* source, const char* area, const char* name) const
{
    const CZOVObjTreeNode* areaNode = GetAreaNode(source, area);
    return areaNode ? Find(ZOV_NODE_VLCOMP, areaNode, name) : nullptr;
}

DWORD_PTR CZOVObjTree::GetVlCompId(const char* source, const char* area, const char* name) const
{
    const CZOVObjTreeNode* node = GetVlCompNode(source, area, name);
    return node ? node->Id() : 0;
}

DWORD_PTR CZOVObjTree::GetSimModelId(const char* source, const char* area, const char* block) const
{
    const CZOVObjTreeNode* areaNode = GetAreaNode(source, area);
    const CZOVObjTreeNode* node = areaNode ? Find(ZOV_NODE_SIMMODEL, areaNode, block) : nullptr;
    return node ? node->Id() : 0;
}

DWORD_PTR CZOVObjTree::GetStreamId(const char* source, const char* name, int classId) const
{
    const CZOVObjTreeNode* sourceNode = GetSourceNode(source);
    // The class must match exactly here; 0 is a class like any other, unlike in
    // GetSourceStreamIds, where it means any class.
    const CZOVObjTreeNode* node = sourceNode ? Find(ZOV_NODE_STREAM, sourceNode, name, classId) : nullptr;
    return node ? node->Id() : 0;
}

int CZOVObjTree::GetInfoSource(DWORD_PTR id, CString& name, CString* key) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node || !node->IsSource())
        return 0;
    name = node->m_name;
    // For a source the upward walk ends at the node itself, so key receives the same text as name.
    if (key)
        *key = node->SourceName();
    return 1;
}

int CZOVObjTree::GetInfoArea(DWORD_PTR id, CString& source, CString& area, CString* displayName) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node || !node->IsArea())
        return 0;
    source = node->SourceName();
    area = node->m_name;
    // DisplayName can be null for an area added without one, and the caller then gets an empty
    // string.
    if (displayName)
        *displayName = node->DisplayName() ? node->DisplayName() : "";
    return 1;
}

int CZOVObjTree::GetInfoVlComp(DWORD_PTR id, CString& source, CString& area, CString& name, CString* displayName,
                               CString* itemCode) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node || !node->IsVelmarComp())
        return 0;
    source = node->SourceName();
    area = node->AreaName();
    name = node->m_name;
    if (displayName)
        *displayName = node->DisplayName() ? node->DisplayName() : "";
    if (itemCode)
        *itemCode = node->Model();
    return 1;
}

int CZOVObjTree::GetInfoSimModel(DWORD_PTR id, CString& source, CString& area, CString& block, CString* displayName,
                                 CString* model) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node || !node->IsSimModel())
        return 0;
    source = node->SourceName();
    area = node->AreaName();
    block = node->m_name;
    if (displayName)
        *displayName = node->DisplayName() ? node->DisplayName() : "";
    if (model)
        *model = node->Model();
    return 1;
}

int CZOVObjTree::GetInfoStream(DWORD_PTR id, CString& source, CString& name, int* classId) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node || !node->IsStream())
        return 0;
    source = node->SourceName();
    name = node->m_name;
    if (classId)
        *classId = node->m_classId;
    return 1;
}

namespace {

// Appends the ids of the nodes below node (through hidden holders) that match.
template <typename Match>
int AppendBelow(const CZOVObjTreeNode& node, CIdList& ids, Match&& match, bool deep)
{
    int count = 0;
    for (const CZOVObjTreeNode* child : node.Children()) {
        // A holder is never matched itself, so its id 0 cannot get into a list, and it does not
        // count as a level: with deep false, an area's components are still reached through it.
        if (child->NodeType() == ZOV_NODE_COMPONENTS) {
            count += AppendBelow(*child, ids, match, deep);
            continue;
        }
        if (match(*child)) {
            ids.AddTail(child->Id());
            ++count;
        }
        // Descends whether or not the child matched, so a node that fails the test does not hide
        // the ones below it. A matching child is listed before its own descendants.
        if (deep)
            count += AppendBelow(*child, ids, match, deep);
    }
    return count;
}

} // namespace

int CZOVObjTree::GetSources(CIdList& ids, int origin) const
{
    int count = 0;
    // Sources are in no child list, so the whole id index is scanned; they come out in id order.
    // Origin 0 takes them all.
    ForEachNode([&](const CZOVObjTreeNode& node) {
        if (node.IsSource() && (origin == 0 || node.m_origin == origin)) {
            ids.AddTail(node.Id());
            ++count;
        }
    });
    return count > 0 ? 1 : 0;
}

int CZOVObjTree::GetSourceAreas(const char* source, CIdList& ids) const
{
    const CZOVObjTreeNode* node = GetSourceNode(source);
    return node && AppendBelow(*node, ids, [](const CZOVObjTreeNode& n) { return n.IsArea() != 0; }, false) ? 1 : 0;
}

int CZOVObjTree::GetSourceSimIds(const char* source, CIdList& ids) const
{
    const CZOVObjTreeNode* node = GetSourceNode(source);
    // Has to go deep, because models lie one level further down, inside the areas. Listing areas
    // or streams needs only the source's direct children.
    return node && AppendBelow(*node, ids, [](const CZOVObjTreeNode& n) { return n.IsSimModel() != 0; }, true) ? 1 : 0;
}

int CZOVObjTree::GetSourceVlCompIds(const char* source, CIdList& ids) const
{
    const CZOVObjTreeNode* node = GetSourceNode(source);
    return node && AppendBelow(*node, ids, [](const CZOVObjTreeNode& n) { return n.IsVelmarComp() != 0; }, true) ? 1 : 0;
}

int CZOVObjTree::GetSourceStreamIds(const char* source, CIdList& ids, int classId) const
{
    const CZOVObjTreeNode* node = GetSourceNode(source);
    auto match = [&](const CZOVObjTreeNode& n) { return n.IsStream() && (classId == 0 || n.m_classId == classId); };
    return node && AppendBelow(*node, ids, match, false) ? 1 : 0;
}

int CZOVObjTree::GetSourceImpactIds(const char* source, CIdList& ids, int origin) const
{
    const CZOVObjTreeNode* node = GetSourceNode(source);
    // Each node is tested by its own origin: asking for the simulator origin finds the models in
    // an area of another origin without listing that area.
    auto match = [&](const CZOVObjTreeNode& n) { return origin == 0 || n.m_origin == origin; };
    return node && AppendBelow(*node, ids, match, true) ? 1 : 0;
}

int CZOVObjTree::GetAreaVlCompIds(DWORD_PTR area, CIdList& ids) const
{
    const CZOVObjTreeNode* node = GetNode(area);
    return node && node->IsArea() &&
                   AppendBelow(*node, ids, [](const CZOVObjTreeNode& n) { return n.IsVelmarComp() != 0; }, false)
               ? 1
               : 0;
}

int CZOVObjTree::GetAreaSimIds(DWORD_PTR area, CIdList& ids) const
{
    const CZOVObjTreeNode* node = GetNode(area);
    return node && node->IsArea() &&
                   AppendBelow(*node, ids, [](const CZOVObjTreeNode& n) { return n.IsSimModel() != 0; }, false)
               ? 1
               : 0;
}

int CZOVObjTree::GetAreaImpactIds(DWORD_PTR area, CIdList& ids) const
{
    const CZOVObjTreeNode* node = GetNode(area);
    // Lists what lies below the area, but not the area itself.
    return node && node->IsArea() && AppendBelow(*node, ids, [](const CZOVObjTreeNode&) { return true; }, true) ? 1 : 0;
}

int CZOVObjTree::GetTreeVlCompIds(CIdList& ids) const
{
    int count = 0;
    ForEachNode([&](const CZOVObjTreeNode& node) {
        if (node.IsVelmarComp()) {
            ids.AddTail(node.Id());
            ++count;
        }
    });
    return count > 0 ? 1 : 0;
}

int CZOVObjTree::GetSimModelMapIds(DWORD_PTR model, CIdList& ids) const
{
    const CZOVObjTreeNode* node = GetNode(model);
    if (!node || !node->IsSimModel() || node->Links().empty())
        return 0;
    for (const CZOVObjTreeNode* linked : node->Links())
        ids.AddTail(linked->Id());
    return 1;
}

int CZOVObjTree::GetSimModelMapIds(const CIdList& models, CIdList& ids) const
{
    int found = 0;
    // The call runs for every model, whatever was found before, so all links are appended. A
    // component linked to two of the models appears twice.
    for (int i = 0; i < models.GetCount(); ++i)
        found |= GetSimModelMapIds(models.GetAt(i), ids);
    return found;
}

int CZOVObjTree::IsMappedVlComp(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    return node && node->IsVelmarComp() && node->m_creator ? 1 : 0;
}

int CZOVObjTree::GetVlCompSimParent(DWORD_PTR id, DWORD_PTR& model) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    // On 0 the caller's model is left as it was.
    if (!node || !node->IsVelmarComp() || !node->m_creator)
        return 0;
    model = node->m_creator->Id();
    return 1;
}

int CvlCompMap::GetKeys(const char* source, const char* area, CStrList& keys) const
{
    const CZOVObjTreeNode* node = m_tree.GetAreaNode(source, area);
    if (!node)
        return 0;
    CIdList ids;
    m_tree.GetAreaVlCompIds(node->Id(), ids);
    // The ids were read from the tree just above and nothing changes it in between, so GetNode
    // finds each one and can be dereferenced.
    for (int i = 0; i < ids.GetCount(); ++i)
        keys.AddTail(objtree::DisplayKey(*m_tree.GetNode(ids.GetAt(i))));
    return ids.IsEmpty() ? 0 : 1;
}

int CvlCompMap::GetAllKeys(CStrList& keys) const
{
    int count = 0;
    m_tree.ForEachNode([&](const CZOVObjTreeNode& node) {
        if (node.IsVelmarComp()) {
            // These are object names, not the display keys that GetKeys gives, and a name used in
            // two areas is appended twice.
            keys.AddTail(node.Name());
            ++count;
        }
    });
    return count > 0 ? 1 : 0;
}

int CvlCompMap::Contains(const char* source, const char* area, const char* key) const
{
    const CZOVObjTreeNode* node = m_tree.GetAreaNode(source, area);
    // A null key or an unknown area answers 0 before the index is asked, so such a call does not
    // cause the index to be made.
    return node && key && m_tree.ComponentIndex().HasDisplayKey(node, key) ? 1 : 0;
}

int CvlCompMap::ContainsName(const char* name) const
{
    return name && m_tree.ComponentIndex().HasName(name) ? 1 : 0;
}

int CvlCompMap::ContainsAnywhere(const char* key) const
{
    int found = 0;
    m_tree.ForEachNode([&](const CZOVObjTreeNode& node) {
        // Compares the object name without regard to case, whereas Contains looks for a display
        // key and ContainsName wants the exact bytes. It visits every node on each call, even
        // after a match.
        if (node.IsVelmarComp() && key && objtree::EqualFolded(Text(node.Name()), key))
            found = 1;
    });
    return found;
}
