// The empty block flow diagram that every opening of the diagram copies (template/EMPTY.BLK): a
// new block diagram document saved as it is.
#pragma once

#include <string>

namespace templategen {

bool WriteEmptyBlockDiagram(const std::string& path, std::string* error);

} // namespace templategen
