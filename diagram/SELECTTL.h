// SK_SelectTool: selecting by click and by sweeping a rectangle. A press on a component
// changes the selection at once (alone, or toggled with Shift); a press on empty paper starts a
// rubber rectangle whose end toggles what it swept. A symbol's label is never selected
// together with its own symbol.
#pragma once

#include "diagram/TOOL.h"

class SK_SelectTool : public SK_Tool
{
    DECLARE_SERIAL(SK_SelectTool)
public:
    SK_SelectTool() = default;
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    SK_Tool* Clone() override { return new SK_SelectTool; }
};
