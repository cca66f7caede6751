// A component's value as the cost engine reads it: the number of "value\nunit" and its unit, the
// template's default value and unit standing in for what the component does not give.
#pragma once

#include <optional>
#include <string>

class CvlProjectObject;

namespace costing {

struct SlotValue
{
    std::string text;               // the value's first entry, trimmed; empty when none is given
    std::optional<double> number;   // none when the text is no finite number
    std::string unit;               // the value's own unit, else the template's; may be empty
};

SlotValue ReadSlotValue(const CvlProjectObject& component, const std::string& slot);

} // namespace costing
