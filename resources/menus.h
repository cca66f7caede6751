// The program's menus, tool bars, accelerators and icons in our own form (C++ tables).
#pragma once

#include "platform/wintypes.h"

namespace resources {

// Registers the frame's menus (IDR_MAINFRAME with no document open, IDR_PROJECT_TYPE for the
// project document, also shown while a basis tree window is active), the menus of the block flow,
// process flow and plot plan diagrams, the basis trees' context menus, the accelerator table, the
// main tool bar and the icons with the platform; the ids are in resources/resource_ids.h.
void RegisterProgramMenus();
void RegisterProgramToolBars();
void RegisterProgramIcons();

} // namespace resources
