// Sizes a cost correlation needs that the process data give: a pump's shaft power from the
// flow and head the user entered. Each relation names the slots it reads and their units, so the
// check can say which of them are missing. See data/costing/README.md, "Derived sizes".
#pragma once

#include <string>
#include <vector>

namespace costing {

struct DerivationInput
{
    const char* slot;
    const char* unit;   // the unit the relation reads the value in
};

struct SizeDerivation
{
    const char* family;   // the class family of equipment.tbl
    const char* slot;     // the size slot of the correlation that the relation stands in for
    const char* unit;     // the unit of the derived value
    std::vector<DerivationInput> inputs;
    double (*compute)(const std::vector<double>& inputs);   // inputs in their order and units
};

// The relation that gives slot for a family's correlation; nullptr when there is none.
const SizeDerivation* FindSizeDerivation(const std::string& family, const std::string& slot);

} // namespace costing
