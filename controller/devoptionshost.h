// The controller's side of the library manager: the open project and the product's editions,
// answered by the controller record.
#pragma once

#include "palettes/devoptionshost.h"

#include <memory>

class ZovShell;

std::unique_ptr<DevOptionsHost> MakeDevOptionsHost(ZovShell& shell);
