// The empty diagrams that every opening of a diagram copies: the block flow diagram
// (template/EMPTY.BLK), the process flow diagram and P&ID (template/EMPTY.PFD) and the plot plan
// (template/EMPTY.PPD), each a new document of its kind saved as it is.
#pragma once

#include <string>

namespace templategen {

bool WriteEmptyBlockDiagram(const std::string& path, std::string* error);
bool WriteEmptyProcessFlowDiagram(const std::string& path, std::string* error);
bool WriteEmptyPlotPlan(const std::string& path, std::string* error);

} // namespace templategen
