// SK_StretchTool: the stretch tool. A press grasps the component under the pointer (the head of
// the selection from then on), whose grasped corner or edge follows the pointer while the
// opposite corner stays; the end becomes the component's scale action about that corner.
#pragma once

#include "diagram/TOOL.h"

class SK_StretchTool : public SK_HeadOfSelectionTool
{
    DECLARE_SERIAL(SK_StretchTool)
public:
    SK_StretchTool() = default;
    SK_Tool* Clone() override { return new SK_StretchTool; }
};
