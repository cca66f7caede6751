// The icons of the main tool bar's buttons.
#pragma once

#include "platform/wintypes.h"

namespace resources {

// Registers one icon resource per button of tool bar 232, under the button's command id.
void RegisterToolBarIcons();

} // namespace resources
