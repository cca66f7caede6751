// SK_PinComp: the connector that diagrams use, a point drawn as a small circle with a cross
// (SK_PinGraphic) while the framework's pins switch is on. Symbols carry pins as children,
// links own one at each end, and the composite makes one at a symbol's centre when a link end
// must attach to a symbol without any. Pins join pins only.
#pragma once

#include "diagram/CNCTCOMP.h"
#include "diagram/GRAPHIC.h"

class SK_PinGraphic : public SK_Graphic
{
public:
    // The point in the graphic's own coordinates; a state gives colours, transformer and pen.
    SK_PinGraphic(float x, float y, const SK_Graphic* state = nullptr);

    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    // The marker: a circle of radius 4 times the zoom and print scale of the document's first
    // view, with a vertical and a horizontal stroke through the centre; nothing while the pins
    // switch is off or without a pen that draws.
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    // The square around a circle of radius 4 in the pin's own coordinates.
    void GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                   SK_Graphic* state) override;
    // The base combination, then the pin's own pen, which always wins.
    void ConcatState(const SK_Graphic* a, const SK_Graphic* b, SK_Graphic* destination) override;

    void GetPoint(float& x, float& y) const { x = m_x; y = m_y; }

private:
    float m_x, m_y;
    SK_BoundsValue<CPen*> m_pen;
};

class SK_PinComp : public SK_Connector
{
    DECLARE_SERIAL(SK_PinComp)
public:
    explicit SK_PinComp(SK_Graphic* graphic = nullptr) : SK_Connector(graphic) {}
    // A new pin graphic at the point with the pen.
    SK_PinComp(float x, float y, CPen* pen);

    // Version 2: the connector record, the point, the mobility and the graphic's state.
    void Serialize(CArchive& ar) override;
    // A new pin with the mobility, name and user object (as the user object copies itself); no
    // connections, flag 0.
    SK_Component* Clone() override;
    // Aligned to the grid by its centre; moves, pens, alignment, mobility, removals and the
    // stacking actions go to the connector; every other action leaves the pin as it is.
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;
    // The component tool places a new pin, the move tool moves it as any component, the
    // connect tool draws a connection from it to the pin under the pointer.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    int GetMobility() override { return m_mobility; }
    void SetMobility(int value) override { m_mobility = value; }
    // An 8 by 8 square of view units around the centre at every zoom.
    void CreateHandles(SK_View* view) override;
    // Only another pin is joined.
    void Connect(SK_Connector* peer) override;

private:
    // The actions that reach the connector; the rest pass a pin by.
    static bool IsPinAction(const SK_Action* action);

    int m_mobility = 0;
};
