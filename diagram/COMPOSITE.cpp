#include "diagram/COMPOSITE.h"

#include "diagram/GRAPHIC.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_Composite, SK_Component, 0)

SK_Composite::SK_Composite() : SK_Component(new SK_FullGraphic) {}

SK_Component* SK_Composite::Clone()
{
    auto* copy = new SK_Composite;
    copy->GetGraphic()->CopyAttributes(GetGraphic());
    return copy;
}
