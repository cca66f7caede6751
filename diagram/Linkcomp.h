// SK_LinkComp: the connection line of a diagram, a poly-line from one connector to another
// with the bends the user clicked, and an arrow head at either end. It owns one SK_PinComp at
// each end; joining an end means connecting that pin. Only the end vertices follow the
// connectors (Update); an end joined to a symbol's automatic centre pin is drawn to the
// symbol's outline. Its relink data lets a cut or copy keep links joined to the components
// taken with them.
#pragma once

#include "diagram/Linecomp.h"

#include <memory>
#include <vector>

class SK_Composite;
class SK_Connector;
class SK_MultiLineComp;
class SK_PinComp;

class SK_LinkComp : public SK_ArrowComp
{
    DECLARE_SERIAL(SK_LinkComp)
public:
    // No pins and no graphic: for the archive and for cloning.
    SK_LinkComp();
    // A link through the points (graphic coordinates) on a link graphic made from the state.
    SK_LinkComp(const POINT* points, int count, const SK_Graphic* state);
    // A link through the poly-line's vertices (document coordinates).
    explicit SK_LinkComp(SK_MultiLineComp* line);
    // Frees the pins (which disconnects them), then the link graphic with the line.
    ~SK_LinkComp() override;

    // Pins at the first and last point, both with the null pen, and a link graphic of the line
    // and the two pin graphics.
    void SetUp(const POINT* points, int count, const SK_Graphic* state);

    // Version 3: the arrow record, the relink data, the line and its state, the two pins and
    // the link graphic's state. Versions 1, 2 and 4 are read too.
    void Serialize(CArchive& ar) override;
    // An unjoined link with cloned pins, the same heads and line, and no relink data.
    SK_Component* Clone() override;
    // Re-fits the first and last vertex to the pins' centres; the bends stay.
    void Update() override;
    // Removals go to the pins (start first; undo end first); moves, scales and rotations leave
    // the link as it is (it follows its pins); the rest is the arrow component's.
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;
    // The component tool draws a new link between connectors; the move tool drags the link
    // (the move applies to the other selected components); the reshape tool moves a bend, or
    // with Ctrl inserts or removes one.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    // Each end on its connector (or on the symbol's outline for a centre pin), with its head.
    // The stored line stays as it is.
    void Draw(CDC* dc) override;
    void SetMobility(int value) override;
    // A handle at every vertex.
    void CreateHandles(SK_View* view) override;

    void GetPins(SK_PinComp*& start, SK_PinComp*& end) const;
    // The connector an end is joined to: the first in its pin's connections, or null.
    SK_Connector* GetStartTarget() const;
    SK_Connector* GetEndTarget() const;
    // The nearest symbol above the end's target that itself has a parent, or null.
    SK_Component* GetStartSymbol() const;
    SK_Component* GetEndSymbol() const;
    SK_Graphic* GetLineGraphic() const;
    // The line's vertices in document coordinates; none without a line.
    std::vector<POINT> GetVertices() const;
    // The pins' centres, rounded.
    void GetEndPoints(POINT& start, POINT& end) const;

    // Relink data: the connectors the ends are joined to among the components cut or copied
    // with the link, and the symbols holding them.
    void SetRelinkData(SK_Connector* startTarget, SK_Connector* endTarget, SK_Component* startOwner,
                       SK_Component* endOwner);
    void GetRelinkData(SK_Connector*& startTarget, SK_Connector*& endTarget, SK_Component*& startOwner,
                       SK_Component*& endOwner) const;
    void ClearRelinkData() { SetRelinkData(nullptr, nullptr, nullptr, nullptr); }
    int IsConnected() const { return m_connected; }

    // Drawing a new link: the press snaps to the connector under the pointer (or a symbol's
    // connector there), the finish makes the connect-link action that pastes and joins it.
    SK_Manipulator* CreateLinkManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool);
    SK_Action* MakeConnectLinkAct(SK_Manipulator* manipulator);

private:
    // Puts a new line through the points (document coordinates) in place of the old one.
    void ReplaceLine(const std::vector<POINT>& points);
    // The end drawn for one side: on its target (clipped at a centre pin's symbol), else on its
    // own vertex. Without a neighbour (a one-vertex line) the end is aimed at its own tip.
    POINT FittedEnd(CDC* dc, SK_PinComp* pin, SK_Component* symbol, const POINT& vertex, const POINT* neighbour,
                    int head);
    SK_Action* FinishMove(SK_Manipulator* manipulator);
    SK_Action* FinishReshape(SK_Manipulator* manipulator);
    SK_Manipulator* StartReshape(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool);
    void ReadRecord(CArchive& ar);
    void WriteRecord(CArchive& ar);

    std::unique_ptr<SK_PinComp> m_startPin;
    std::unique_ptr<SK_PinComp> m_endPin;
    int m_vertexEditMode = 0;   // between a reshape's press and its end
    int m_grabbedVertex = 0;
    int m_grabbedPosition = 0;
    SK_Connector* m_startTarget = nullptr;
    SK_Connector* m_endTarget = nullptr;
    SK_Component* m_startOwner = nullptr;
    SK_Component* m_endOwner = nullptr;
    int m_connected = 0;
};
