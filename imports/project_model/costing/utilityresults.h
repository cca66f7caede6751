// The evaluation's results for the utility models: which evaluated items each model serves and
// how much of it each needs, item by item and summed per area, with a run file that ties the
// lists to the run. data/costing/README.md documents every format.
#pragma once

#include "imports/project_model/costing/results.h"

#include <string>
#include <utility>
#include <vector>

namespace costing {

// "ANA_UTIL.tmp" and the item and area lists of both models, as (file name, text) pairs for the
// scenario folder, in that order.
std::vector<std::pair<std::string, std::string>> UtilityResultFiles(const RunData& run);

} // namespace costing
