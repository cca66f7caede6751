// The plain side of the diagram archive benchmarks: the values a diagram's components hold,
// taken from a diagram once, and the same tree built from them with the standard containers and
// no framework - a component and its graphic on the heap each, both children lists, points kept
// in a vector, colours shared through a map and identifiers in a map - so that reading a file
// is compared with reading its bytes and building what it describes, and writing one with
// walking such a tree and putting its values into bytes, not with copying bytes alone.
#pragma once

#include "diagram/COMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Vertcomp.h"

#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plain_diagram {

// One component's values in the order a depth-first walk meets them.
struct Values
{
    int id = 0;
    COLORREF fg = 0, fill = 0, bg = 0;
    float matrix[6] = {1, 0, 0, 1, 0, 0};
    std::vector<POINT> points;   // the vertices of a poly-line or polygon
    int children = 0;            // a group's
    bool group = false;
};

inline COLORREF ValueOf(const COLORREF* colour) { return colour ? *colour : 0; }

inline void TakeValues(SK_Component& component, std::vector<Values>& out)
{
    Values v;
    v.id = component.GetId();
    const SK_Graphic* g = component.GetGraphic();
    v.fg = ValueOf(g->GetFgColor());
    v.fill = ValueOf(g->GetFillColor());
    v.bg = ValueOf(g->GetBgColor());
    if (const SK_Transformer* t = g->GetTransformer())
        t->GetMatrix(v.matrix[0], v.matrix[1], v.matrix[2], v.matrix[3], v.matrix[4], v.matrix[5]);
    if (const auto* vertices = dynamic_cast<const SK_VerticesComp*>(&component))
        v.points = vertices->GetVertices();
    auto* group = dynamic_cast<SK_Composite*>(&component);
    v.group = group != nullptr;
    const std::size_t at = out.size();
    out.push_back(std::move(v));
    if (!group)
        return;
    for (POSITION pos = group->GetHeadPosition(); pos;) {
        TakeValues(*group->GetNext(pos), out);
        ++out[at].children;
    }
}

// The values of every component below the root, the root's own children first in turn.
inline std::vector<Values> TakeValues(SK_Composite& root)
{
    std::vector<Values> values;
    for (POSITION pos = root.GetHeadPosition(); pos;)
        TakeValues(*root.GetNext(pos), values);
    return values;
}

struct Graphic
{
    const COLORREF* fg = nullptr;
    const COLORREF* fill = nullptr;
    const COLORREF* bg = nullptr;
    float matrix[6] = {};
    Graphic* parent = nullptr;
    std::list<Graphic*> children;
    POINT corners[2] = {};
    std::vector<POINT> points;
};

struct Component
{
    int id = 0;
    WORD flags[4] = {1, 1, 1, 1};
    std::unique_ptr<Graphic> graphic = std::make_unique<Graphic>();
    std::list<std::unique_ptr<Component>> children;
};

struct Diagram
{
    std::unordered_map<COLORREF, COLORREF> colours;
    std::unordered_map<int, Component*> ids;
    Component root;
};

class Builder
{
public:
    Builder(const std::vector<Values>& values, Diagram& diagram) : m_values(values), m_diagram(diagram) {}

    void Build()
    {
        while (m_next < m_values.size())
            AddChild(m_diagram.root);
    }

private:
    const COLORREF* Colour(COLORREF c) { return &m_diagram.colours.try_emplace(c, c).first->second; }

    void AddChild(Component& parent)
    {
        const Values& v = m_values[m_next++];
        auto child = std::make_unique<Component>();
        child->id = v.id;
        m_diagram.ids.try_emplace(v.id, child.get());
        Graphic& g = *child->graphic;
        g.fg = Colour(v.fg);
        g.fill = Colour(v.fill);
        g.bg = Colour(v.bg);
        std::copy(std::begin(v.matrix), std::end(v.matrix), g.matrix);
        if (!v.points.empty())
            g.points = v.points;
        for (int i = 0; i < v.children; ++i)
            AddChild(*child);
        g.parent = parent.graphic.get();
        parent.graphic->children.push_back(&g);
        parent.children.push_back(std::move(child));
    }

    const std::vector<Values>& m_values;
    Diagram& m_diagram;
    std::size_t m_next = 0;
};

// Appends each component's values below root to bytes, depth first, little-endian as the
// host holds them.
class Writer
{
public:
    explicit Writer(std::vector<BYTE>& bytes) : m_bytes(bytes) {}

    void WriteChildren(const Component& parent)
    {
        Put(static_cast<int>(parent.children.size()));
        for (const auto& child : parent.children)
            WriteComponent(*child);
    }

private:
    template <class T>
    void Put(const T& value)
    {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof value);
        std::memcpy(m_bytes.data() + at, &value, sizeof value);
    }

    void WriteComponent(const Component& c)
    {
        Put(c.id);
        Put(c.flags);
        const Graphic& g = *c.graphic;
        Put(*g.fg);
        Put(*g.fill);
        Put(*g.bg);
        Put(g.matrix);
        Put(g.corners);
        Put(static_cast<int>(g.points.size()));
        for (const POINT& p : g.points)
            Put(p);
        WriteChildren(c);
    }

    std::vector<BYTE>& m_bytes;
};

} // namespace plain_diagram
