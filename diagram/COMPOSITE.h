// SK_Composite: the component that holds other components; a document's root is one.
// At this stage it is an empty root; its children and searches come with the composite stage.
#pragma once

#include "diagram/COMP.h"

class SK_Composite : public SK_Component
{
    DECLARE_SERIAL(SK_Composite)
public:
    SK_Composite();
    SK_Component* Clone() override;
};
