// The project object tree: one node per source, area, component, simulator model and stream of
// the open project, each under an item id that is never given twice in the tree's life. Names
// are looked up case-folded through hashed keys. Each area owns a hidden node that holds its
// components: Parent of a component is that node (whose Parent is the area), ZOVParent the area
// itself; the hidden node has no id and is never reached by one. A registered callback hears
// of every add (reasons 1 component, 2 area, 5 simulator model, 7 source) after it happened and
// of every removal (3, 4, 6, 8) before it happens; streams have no reason.
#pragma once

#include "imports/object_tree/nodeindex.h"
#include "imports/object_tree/objtreenode.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <memory>
#include <vector>

class CIdList;
class CStrList;
class CZOVObjTree;

enum enumZOVObjTreeReason
{
    ZOV_TREE_COMPONENT_ADDED = 1,
    ZOV_TREE_AREA_ADDED = 2,
    ZOV_TREE_COMPONENT_REMOVED = 3,
    ZOV_TREE_AREA_REMOVED = 4,
    ZOV_TREE_SIMMODEL_ADDED = 5,
    ZOV_TREE_SIMMODEL_REMOVED = 6,
    ZOV_TREE_SOURCE_ADDED = 7,
    ZOV_TREE_SOURCE_REMOVED = 8,
};

using ZOVObjTreeCallback = void (*)(DWORD_PTR id, int reason);

// The component map: the keys of the components of each area, derived from the tree.
class CvlCompMap
{
public:
    explicit CvlCompMap(const CZOVObjTree& tree) : m_tree(tree) {}

    // The display keys ("%-14s%s": the item code and the display name) of an area's components.
    int GetKeys(const char* source, const char* area, CStrList& keys) const;
    // The object names of every component.
    int GetAllKeys(CStrList& keys) const;
    // Whether a component of the area has the display key; one look-up.
    int Contains(const char* source, const char* area, const char* key) const;
    int ContainsAnywhere(const char* key) const;
    // Whether a component of any area has the object name, byte for byte; one look-up.
    int ContainsName(const char* name) const;
    // The map keeps nothing of its own: clearing leaves the tree as it is.
    void Clear() {}

private:
    const CZOVObjTree& m_tree;
};

class CZOVObjTree
{
public:
    CZOVObjTree();
    virtual ~CZOVObjTree();
    CZOVObjTree(const CZOVObjTree&) = delete;
    CZOVObjTree& operator=(const CZOVObjTree&) = delete;

    void SetCallBack(ZOVObjTreeCallback callback) { m_callback = callback; }
    CvlCompMap* GetCmpMap() { return &m_compMap; }
    // The components' names and display keys, made at the first call.
    const objtree::ComponentKeys& ComponentIndex() const;

    // ---- Adding: each answers the new id, 0 when refused (missing parent or a duplicate) ----
    DWORD_PTR AddSource(const char* name, const char* displayName, int origin);
    DWORD_PTR AddArea(const char* source, const char* area, const char* displayName, int origin);
    DWORD_PTR AddVlComp(const char* source, const char* area, const char* name, const char* displayName = "",
                        const char* itemCode = "");
    DWORD_PTR AddMappedVlComp(const char* source, const char* area, const char* name, DWORD_PTR modelId,
                              const char* displayName = "", const char* itemCode = "");
    DWORD_PTR AddSimModel(const char* source, const char* area, const char* block, const char* displayName,
                          const char* model);
    DWORD_PTR AddStream(const char* source, const char* name, int classId, const char* lineName);
    // A node of no kind under the given id, for callers that only track ids; 0 for id 0 or an id
    // in use. Later ids go above it.
    int AddNode(DWORD_PTR id);

    // Deletes the listed nodes with everything below them (children first); appends each id
    // removed to removed when given. Answers how many listed ids it found.
    virtual int Delete(const CIdList* ids, CIdList* removed);

    int SetMappingLink(DWORD_PTR modelId, DWORD_PTR componentId);
    int RemoveMappingLink(DWORD_PTR modelId, DWORD_PTR componentId);
    int SetDisplayName(DWORD_PTR id, const char* displayName);

    // ---- Look-ups: never create nodes ----
    CZOVObjTreeNode* GetNode(DWORD_PTR id) const;
    int Contains(DWORD_PTR id) const { return m_byId.Find(id) ? 1 : 0; }
    int GetCount() const { return static_cast<int>(m_byId.Count()); }
    DWORD_PTR GetSourceId(const char* name) const;
    CZOVObjTreeNode* GetSourceNode(const char* name) const;
    DWORD_PTR GetAreaId(const char* source, const char* area) const;
    CZOVObjTreeNode* GetAreaNode(const char* source, const char* area) const;
    DWORD_PTR GetVlCompId(const char* source, const char* area, const char* name) const;
    CZOVObjTreeNode* GetVlCompNode(const char* source, const char* area, const char* name) const;
    DWORD_PTR GetSimModelId(const char* source, const char* area, const char* block) const;
    DWORD_PTR GetStreamId(const char* source, const char* name, int classId) const;

    // The names of a node of one kind; 0 (nothing written) for another kind or an unknown id.
    int GetInfoSource(DWORD_PTR id, CString& name, CString* key = nullptr) const;
    int GetInfoArea(DWORD_PTR id, CString& source, CString& area, CString* displayName = nullptr) const;
    int GetInfoVlComp(DWORD_PTR id, CString& source, CString& area, CString& name, CString* displayName = nullptr,
                      CString* itemCode = nullptr) const;
    int GetInfoSimModel(DWORD_PTR id, CString& source, CString& area, CString& block, CString* displayName = nullptr,
                        CString* model = nullptr) const;
    int GetInfoStream(DWORD_PTR id, CString& source, CString& name, int* classId = nullptr) const;

    // ---- Id lists: append; 0 when nothing was appended ----
    int GetSources(CIdList& ids, int origin = 0) const;
    int GetSourceAreas(const char* source, CIdList& ids) const;
    int GetSourceSimIds(const char* source, CIdList& ids) const;
    int GetSourceVlCompIds(const char* source, CIdList& ids) const;
    int GetSourceStreamIds(const char* source, CIdList& ids, int classId = 0) const;
    // Everything the source holds (areas, their components and models, its streams) of an origin
    // (0: any).
    int GetSourceImpactIds(const char* source, CIdList& ids, int origin = 0) const;
    int GetAreaVlCompIds(DWORD_PTR area, CIdList& ids) const;
    int GetAreaSimIds(DWORD_PTR area, CIdList& ids) const;
    int GetAreaImpactIds(DWORD_PTR area, CIdList& ids) const;
    int GetTreeVlCompIds(CIdList& ids) const;
    int GetSimModelMapIds(DWORD_PTR model, CIdList& ids) const;
    int GetSimModelMapIds(const CIdList& models, CIdList& ids) const;
    int IsMappedVlComp(DWORD_PTR id) const;
    int GetVlCompSimParent(DWORD_PTR id, DWORD_PTR& model) const;

    // Every node in id order (for the component map and the tests).
    template <typename Visit>
    void ForEachNode(Visit&& visit) const
    {
        m_byId.ForEach(visit);
    }

private:
    CZOVObjTreeNode* Insert(std::unique_ptr<CZOVObjTreeNode> node, CZOVObjTreeNode* parent);
    // Removes the node and what lies below it; one whose parent's list the caller has taken it
    // out of already is not looked for there again.
    void Remove(CZOVObjTreeNode& node, CIdList* removed, bool inParentList = true);
    // Removes a run of childless nodes, each taken out of its parent's list in one pass.
    void RemoveChildless(const std::vector<CZOVObjTreeNode*>& run, CIdList* removed);
    void Notify(DWORD_PTR id, int reason) const;
    CZOVObjTreeNode* Find(int kind, const CZOVObjTreeNode* owner, const char* name, int classId = 0) const;

    DWORD_PTR m_lastId = 0;
    // Owns the nodes, in id order, and finds one by id at once: the explorer asks for nodes by id
    // for every item it shows, sorts and updates.
    objtree::NodesById m_byId;
    objtree::NodesByName m_byName;
    mutable objtree::ComponentKeys m_components;   // made when first asked
    std::vector<std::unique_ptr<CZOVObjTreeNode>> m_hidden;   // the areas' component holders
    ZOVObjTreeCallback m_callback = nullptr;
    CvlCompMap m_compMap{*this};
};
