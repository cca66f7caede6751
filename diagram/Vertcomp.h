// SK_VerticesComp, a component over a vertex graphic with a handle at every vertex, and
// SK_MultiLineComp, the poly-line through its vertices.
#pragma once

#include "diagram/Linecomp.h"

#include <vector>

class SK_VerticesComp : public SK_ArrowComp
{
    DECLARE_SERIAL(SK_VerticesComp)
public:
    explicit SK_VerticesComp(SK_Graphic* graphic = nullptr) : SK_ArrowComp(graphic, 0, 0) {}

    void CreateHandles(SK_View* view) override;
    void Interpret(SK_Action* action) override;
    // The vertices in document coordinates.
    virtual std::vector<POINT> GetVertices() const;

protected:
    // Reading: a point list of no points fails, as a vertex graphic holds at least one.
    static std::vector<POINT> ReadVertexList(CArchive& ar);
    void WriteVertexList(CArchive& ar) const;
};

class SK_MultiLineComp : public SK_VerticesComp
{
    DECLARE_SERIAL(SK_MultiLineComp)
public:
    explicit SK_MultiLineComp(SK_Graphic* graphic = nullptr) : SK_VerticesComp(graphic) {}
    // A poly-line in the document's default colours with the pen.
    SK_MultiLineComp(const POINT* points, int count, CPen* pen);

    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    // The graphic, then black heads at the ends that have one (with 2 vertices or more).
    void Draw(CDC* dc) override;
    // The component tool draws a new poly-line click by click; the reshape tool moves the
    // nearest vertex, or with Ctrl inserts a vertex (6 view units or more from it) or removes it.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;

private:
    int m_vertexEditMode = 0;   // between a reshape's press and its end
    int m_grabbedVertex = 0;
    int m_grabbedPosition = 0;
};

// Whether a drawn vertex list makes a figure: more than 2 points, or 2 that differ.
bool sk_enough_vertices(const std::vector<CPoint>& points);
