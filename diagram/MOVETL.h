// SK_MoveTool: the move tool. A press on a component lets it make its move manipulator; with
// two or more components selected the base component's, which drags a rectangle over the whole
// selection and ends in one move action for all of them.
#pragma once

#include "diagram/TOOL.h"

class SK_MoveTool : public SK_Tool
{
    DECLARE_SERIAL(SK_MoveTool)
public:
    SK_MoveTool() = default;
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    SK_Tool* Clone() override { return new SK_MoveTool; }
};
