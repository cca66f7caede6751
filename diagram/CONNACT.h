// The connect actions. SK_ConnectAct joins a connector (as a rule a link's pin) to a target
// connector and marks the connector mobile; SK_ConnectLinkAct inserts a link and joins both of
// its ends, as one step.
#pragma once

#include "diagram/MACROACT.h"

class SK_Composite;
class SK_Connector;
class SK_LinkComp;

class SK_ConnectAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_ConnectAct)
public:
    explicit SK_ConnectAct(SK_View* view = nullptr, SK_Connector* connector = nullptr, SK_Connector* target = nullptr)
        : SK_Action(view), m_connector(connector), m_target(target)
    {
    }

    int GetTextId() const override { return 31005; }
    void TakeSelection() override {}
    // Keeps the connector's mobility and both graphic states, gives the connector mobility 1
    // and joins the two.
    void Execute() override;
    // Separates them and gives back the mobility and both graphic states.
    void Unexecute() override;
    BOOL HasEffect() override { return TRUE; }
    SK_Action* Clone() override;
    void GetConnectors(SK_Connector*& connector, SK_Connector*& target) const
    {
        connector = m_connector;
        target = m_target;
    }

private:
    void UpdateViews();

    SK_Connector* m_connector;
    SK_Connector* m_target;
};

class SK_ConnectLinkAct : public SK_MacroAct
{
    DECLARE_DYNCREATE(SK_ConnectLinkAct)
public:
    // An empty macro; the caller appends the sub-actions.
    explicit SK_ConnectLinkAct(SK_View* view = nullptr) : SK_MacroAct(view) {}
    // Pastes the link (a new straight one between the two connectors' centres when null) and
    // joins its start pin to the first connector and its end pin to the second. A given link's
    // pins are moved onto the connectors at once. Nothing is made when a connector is missing.
    SK_ConnectLinkAct(SK_Connector* first, SK_Connector* second, SK_LinkComp* link);

    int GetTextId() const override { return 31033; }
    // Only the paste takes the selection.
    void TakeSelection() override;
    SK_Action* Clone() override;
    // The connector at the centre of the symbol's bounds (its label not counted): one within 6
    // units of it, else a new centre pin added at the symbol's bottom.
    virtual SK_Connector* FindCenterConnector(SK_Composite* symbol);
};
