// SK_RotateTool: the rotate tool. A press grasps the component under the pointer (the head of
// the selection from then on), which turns a rectangle about the centre of its bounds; the end
// becomes the component's rotate action.
#pragma once

#include "diagram/TOOL.h"

class SK_RotateTool : public SK_HeadOfSelectionTool
{
    DECLARE_SERIAL(SK_RotateTool)
public:
    SK_RotateTool() = default;
    SK_Tool* Clone() override { return new SK_RotateTool; }
};
