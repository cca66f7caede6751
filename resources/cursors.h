// The cursors of the diagram views.
#pragma once

namespace resources {

// Registers cursor resources 100, 101, 103, 104 and 114 to 119.
void RegisterProgramCursors();

} // namespace resources
