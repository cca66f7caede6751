// A node of the project object tree (see objtree.h).
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

enum ZOV_OBJ_ORIGIN_TYPE
{
    ZOV_ORIGIN_SIMULATOR = 1,
    ZOV_ORIGIN_USER = 2,
    ZOV_ORIGIN_IMPORT = 3,
};

enum ZOV_OBJ_NODE_TYPE
{
    ZOV_NODE_NONE = 0,
    ZOV_NODE_SOURCE = 1,
    ZOV_NODE_AREA = 2,
    ZOV_NODE_SIMMODEL = 3,
    ZOV_NODE_VLCOMP = 4,
    ZOV_NODE_STREAM = 5,
    ZOV_NODE_COMPONENTS = 6,   // an area's hidden holder of its components
};

class CIdBased
{
public:
    explicit CIdBased(DWORD_PTR id = 0) : m_id(id) {}
    virtual ~CIdBased() = default;
    DWORD_PTR Id() const { return m_id; }

private:
    DWORD_PTR m_id;
};

class CZOVObjTreeNode : public CIdBased
{
public:
    CZOVObjTreeNode(DWORD_PTR id, int type) : CIdBased(id), m_type(type) {}

    int NodeType() const { return m_type; }
    int IsSource() const { return m_type == ZOV_NODE_SOURCE; }
    int IsArea() const { return m_type == ZOV_NODE_AREA; }
    int IsSimModel() const { return m_type == ZOV_NODE_SIMMODEL; }
    int IsVelmarComp() const { return m_type == ZOV_NODE_VLCOMP; }
    int IsStream() const { return m_type == ZOV_NODE_STREAM; }

    int IsOriginSimulator() const { return m_origin == ZOV_ORIGIN_SIMULATOR; }
    int IsOriginUser() const { return m_origin == ZOV_ORIGIN_USER; }
    int IsOriginImport() const { return m_origin == ZOV_ORIGIN_IMPORT; }
    int GetOriginType() const { return m_origin; }
    void SetOriginType(int origin) { m_origin = origin; }

    // The simulator model a mapped component was made from, or null.
    CZOVObjTreeNode* Creator() const { return m_creator; }
    // A simulator model with mapping links to components.
    int HasLinks() const { return Links().empty() ? 0 : 1; }
    // The id of the linked component of that object name (case-folded), or 0.
    DWORD_PTR FindLink(const char* name) const;

    const char* Name() const { return m_name.c_str(); }
    // The display name, or null when the node has none.
    const char* DisplayName() const { return m_hasDisplay ? m_display.c_str() : nullptr; }
    // Model of a simulator model; item code of a component.
    const char* Model() const { return m_type == ZOV_NODE_STREAM ? "" : m_detail.c_str(); }
    int GetClassId() const { return m_classId; }
    const char* GetConfig() const { return m_branch ? m_branch->config.c_str() : ""; }
    void SetConfig(const char* config) { Branch().config = config ? config : ""; }
    DWORD_PTR GetData() const { return m_data; }
    void SetData(DWORD_PTR data) { m_data = data; }
    // The names of the source and the area the node is under (its own for a source or an area),
    // read from those nodes: a name is kept once, in its own node.
    const char* SourceName() const;
    const char* AreaName() const;
    const char* LineName() const { return m_type == ZOV_NODE_STREAM ? m_detail.c_str() : ""; }

    // The area of a component or simulator model, the source of an area; null for a source.
    CZOVObjTreeNode* ZOVParent() const { return m_type == ZOV_NODE_COMPONENTS ? nullptr : (m_parent && m_parent->m_type == ZOV_NODE_COMPONENTS ? m_parent->m_parent : m_parent); }
    // The node above: for a component its area's hidden component holder.
    CZOVObjTreeNode* Parent() const { return m_parent; }
    const std::vector<CZOVObjTreeNode*>& Children() const { return m_branch ? m_branch->children : NoNodes(); }

private:
    friend class CZOVObjTree;

    // Through the tree only, which finds components by their display names.
    void SetDisplayName(const char* display);

    // What only sources, areas and simulator models have, kept apart so that each of the many
    // components is a smaller block.
    struct BranchPart
    {
        std::vector<CZOVObjTreeNode*> children;
        std::vector<CZOVObjTreeNode*> linkedNodes;   // a model's mapped components, in link order
        std::string config;
    };
    static const std::vector<CZOVObjTreeNode*>& NoNodes()
    {
        static const std::vector<CZOVObjTreeNode*> none;
        return none;
    }
    BranchPart& Branch()
    {
        if (!m_branch)
            m_branch = std::make_unique<BranchPart>();
        return *m_branch;
    }
    const std::vector<CZOVObjTreeNode*>& Links() const { return m_branch ? m_branch->linkedNodes : NoNodes(); }
    std::vector<CZOVObjTreeNode*>& ChildList() { return Branch().children; }
    std::vector<CZOVObjTreeNode*>& LinkList() { return Branch().linkedNodes; }

    int m_type;
    int m_origin = ZOV_ORIGIN_USER;
    int m_classId = 0;
    bool m_hasDisplay = false;
    std::string m_name;
    std::string m_display;
    std::string m_detail;   // a model's model, a component's item code, a stream's line
    DWORD_PTR m_data = 0;
    CZOVObjTreeNode* m_parent = nullptr;
    CZOVObjTreeNode* m_creator = nullptr;
    std::unique_ptr<BranchPart> m_branch;
};
