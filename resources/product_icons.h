// The program's icons by edition: the main window, the task bar and the desktop entry show them.
#pragma once

#include "platform/wintypes.h"

namespace resources {

// The icon of the Plexo, TQN and Tessary editions, of the Zov edition and of the RXT edition.
constexpr UINT IDI_PRODUCT_DEFAULT = 372;
constexpr UINT IDI_PRODUCT_ZOV = 373;
constexpr UINT IDI_PRODUCT_RXT = 375;

// Registers the three icons with the platform under their ids.
void RegisterProductIcons();

} // namespace resources
