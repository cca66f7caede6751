// SK_ScaleTool: the scale tool. A press grasps the component under the pointer (the head of
// the selection from then on), which scales a rectangle about the centre of its bounds; the end
// becomes the component's scale action about its centre.
#pragma once

#include "diagram/TOOL.h"

class SK_ScaleTool : public SK_HeadOfSelectionTool
{
    DECLARE_SERIAL(SK_ScaleTool)
public:
    SK_ScaleTool() = default;
    SK_Tool* Clone() override { return new SK_ScaleTool; }
};
