// SK_ReshapeTool: the reshape tool. A press on a component, or a double click on a symbol or
// a text, makes it the selection and lets it make its reshape manipulator (vertices, text in
// place ...); the end goes to the first selected component.
#pragma once

#include "diagram/TOOL.h"

class SK_ReshapeTool : public SK_Tool
{
    DECLARE_SERIAL(SK_ReshapeTool)
public:
    SK_ReshapeTool() = default;
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    SK_Tool* Clone() override { return new SK_ReshapeTool; }
};
