// SK_Connector: a component that links attach to. Here it is only what the composites need to
// find one: the connector flag; connections come with the connectors' own stage.
#pragma once

#include "diagram/COMP.h"

class SK_Connector : public SK_Component
{
    DECLARE_SERIAL(SK_Connector)
public:
    explicit SK_Connector(SK_Graphic* graphic = nullptr) : SK_Component(graphic) {}
    int GetConnectorFlag() const { return m_connectorFlag; }
    void SetConnectorFlag(int flag) { m_connectorFlag = flag; }

private:
    int m_connectorFlag = 0;
};
