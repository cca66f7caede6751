// The drag manipulators. SK_DragManip drags a rubber band with the pointer while the button is
// held, applying constraint flags to every point; SK_VertexManip collects the vertices of a
// growing band by presses, across button releases, until a Ctrl press or a double click;
// SK_LinkManip draws a link between symbols, snapping to their connectors; SK_ConnectManip
// snaps a connection to the connector under the pointer.
#pragma once

#include "diagram/MANIP.h"

#include "platform/geometry.h"

#include <memory>

class SK_Component;
class SK_Composite;
class SK_Rubberband;
class SK_Transformer;

// What a vertex manipulator asks of its band beyond tracking: the growing vertex bands of
// poly-lines, polygons and links answer it.
class SK_VertexBand
{
public:
    virtual ~SK_VertexBand() = default;
    virtual void AddVertex(CPoint point) = 0;
    virtual void RemoveLastVertex() = 0;
};

class SK_DragManip : public SK_Manipulator
{
public:
    // Constraint flags. Those below kConstrainToView apply only while Shift is held.
    enum Constraint : unsigned {
        kKeepX = 0x01,            // x stays at the origin's x
        kKeepY = 0x02,            // y stays at the origin's y
        kEqualSides = 0x04,       // equal distance from the origin on both axes
        kAxisOnly = 0x08,         // horizontal or vertical movement only
        kConstrainToView = 0x10,  // page clamp, grid snap and page containment, always
    };

    // The origin of the constraints is the grasp's point. The manipulator owns the band and
    // the transformer; the view gives the band its pen and window. With capture set it holds
    // the mouse capture of the view's window from the grasp to the end.
    SK_DragManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool,
                 unsigned constraint, int capture);
    // The same with a fixed origin.
    SK_DragManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool,
                 unsigned constraint, CPoint origin, int capture);
    ~SK_DragManip() override;

    void Grasp(SK_Event& event) override;
    int Manipulating(SK_Event& event) override;
    void Effect(SK_Event& event) override;
    void SetView(SK_View* view) override;
    void SetTool(SK_Tool* tool) override { m_tool = tool; }
    SK_View* GetView() const override { return m_view; }
    SK_Tool* GetTool() const override { return m_tool; }
    int GetClassId() const override { return kDragManip; }
    int IsA(int id) const override { return id == kDragManip || SK_Manipulator::IsA(id); }

    virtual void SetRubberband(SK_Rubberband* band);
    virtual void SetConstraint(unsigned constraint) { m_constraint = constraint; }
    virtual void SetTransformer(SK_Transformer* transformer);
    virtual SK_Rubberband* GetRubberband() const { return m_band.get(); }
    virtual unsigned GetConstraint() const { return m_constraint; }
    // The view's transformation at the press: document units to view units.
    virtual SK_Transformer* GetTransformer() const { return m_transformer.get(); }
    // Applies the constraint flags to the event's point, in place.
    virtual void Constrain(SK_Event& event);

    CPoint GetOrigin() const { return m_origin; }

protected:
    // The origin from the press (unless fixed), then the constraints on the press point.
    void TakeOrigin(SK_Event& event);
    void StartCapture();

private:
    SK_Tool* m_tool;
    std::unique_ptr<SK_Transformer> m_transformer;
    unsigned m_constraint;
    SK_View* m_view;
    std::unique_ptr<SK_Rubberband> m_band;
    CPoint m_origin{0, 0};
    int m_originFixed;
    int m_capture;
};

class SK_VertexManip : public SK_DragManip
{
public:
    // The band should be a growing vertex band (SK_VertexBand); the mouse is always captured.
    SK_VertexManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool, unsigned constraint);

    void Grasp(SK_Event& event) override;
    // Moves drag the current vertex; a press adds one (a Ctrl press or a double click ends);
    // releases go on.
    int Manipulating(SK_Event& event) override;
    int GetClassId() const override { return kVertexManip; }
    int IsA(int id) const override { return id == kVertexManip || SK_DragManip::IsA(id); }

protected:
    SK_VertexBand* GetVertexBand() const;
};

class SK_Connector;

// The connector's centre, rounded, in the view's units: where a link or connection snaps.
CPoint sk_connector_view_point(SK_View* view, SK_Connector* connector);

class SK_LinkManip : public SK_VertexManip
{
public:
    // The band should be an SK_RubberLink; the start symbol may be null.
    SK_LinkManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool,
                 SK_Component* startSymbol);

    // A press that lands on a symbol makes it the start symbol when there is none yet.
    void Grasp(SK_Event& event) override;
    // As the vertex manipulator, except that a Ctrl press removes the last vertex and goes on.
    int Manipulating(SK_Event& event) override;
    // Snaps the point to the connector under the pointer (a symbol's connector at the point or
    // nearest to it, made when it has none) and notes the symbol as the end symbol; without a
    // connector the view constrains the point. Shift switches orthogonal routing.
    void Constrain(SK_Event& event) override;
    int GetClassId() const override { return kLinkManip; }
    int IsA(int id) const override { return id == kLinkManip || SK_VertexManip::IsA(id); }

    SK_Component* GetStartSymbol() const { return m_startSymbol; }
    SK_Component* GetEndSymbol() const { return m_endSymbol; }

private:
    // The connector to snap to near the point (view units): on a symbol under it, which becomes
    // the end symbol, its connector there or nearest (made when it has none); else any connector
    // within reach.
    SK_Connector* SnapConnector(SK_View* view, SK_Composite* root, CPoint point);

    SK_Component* m_startSymbol;
    SK_Component* m_endSymbol = nullptr;
};

class SK_ConnectManip : public SK_DragManip
{
public:
    // No constraints; the mouse is captured. The band is a group of a sliding pin marker and a
    // line, both from the press.
    SK_ConnectManip(SK_View* view, SK_Rubberband* band, SK_Transformer* transformer, SK_Tool* tool);

    // Moves jump to the connector under the pointer; a release ends.
    int Manipulating(SK_Event& event) override;
    int GetClassId() const override { return kConnectManip; }
    int IsA(int id) const override { return id == kConnectManip || SK_DragManip::IsA(id); }
    // The connector found at the last move, or null.
    SK_Component* GetTarget() const { return m_target; }

private:
    SK_Component* m_target = nullptr;
};
