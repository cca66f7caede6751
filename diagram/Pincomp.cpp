#include "diagram/Pincomp.h"
#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_PinComp, SK_Connector, 0)

SK_Graphic* SK_PinGraphic::Clone() const { return new SK_PinGraphic(m_x, m_y, this); }

void SK_PinGraphic::GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                              SK_Graphic* state)
{
    Transform(m_x, m_y, centerX, centerY, state);
    minX = centerX;
    minY = centerY;
    tolerance = 0;
}
