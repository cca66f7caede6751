// SK_PinComp: a connection point of a symbol, on an SK_PinGraphic, a graphic that is one point.
// The pin's marker, tools and connections come with the connectors' own stage.
#pragma once

#include "diagram/CNCTCOMP.h"
#include "diagram/GRAPHIC.h"

class SK_PinGraphic : public SK_FullGraphic
{
public:
    SK_PinGraphic(float x, float y, const SK_Graphic* state = nullptr) : SK_FullGraphic(state), m_x(x), m_y(y) {}
    SK_Graphic* Clone() const override;
    void GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                   SK_Graphic* state) override;
    void GetPoint(float& x, float& y) const { x = m_x; y = m_y; }

private:
    float m_x, m_y;
};

class SK_PinComp : public SK_Connector
{
    DECLARE_SERIAL(SK_PinComp)
public:
    explicit SK_PinComp(SK_Graphic* graphic = nullptr) : SK_Connector(graphic) {}
};
