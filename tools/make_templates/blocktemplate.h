// The empty diagram documents that every opening of a diagram copies: the block flow diagram
// (template/EMPTY.BLK) and the plot plan (template/EMPTY.PPD).
#pragma once

#include <string>

namespace templategen {

bool WriteEmptyBlockDiagram(const std::string& path, std::string* error);
// The empty plot plan (template/EMPTY.PPD): a new plot plan document saved as it is.
bool WriteEmptyPlotPlan(const std::string& path, std::string* error);

} // namespace templategen
