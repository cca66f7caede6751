// The cursors of the diagram views.
#pragma once

namespace resources {

// Registers cursor resources 100, 101, 103, 104, 114 to 119, 303 to 307 and 309.
void RegisterProgramCursors();

} // namespace resources
