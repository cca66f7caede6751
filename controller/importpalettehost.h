// The controller's side of the import palettes: what they ask of the open project and of the
// stored archives, answered by the controller record.
#pragma once

#include "palettes/importpalettehost.h"

#include <memory>

class ZovShell;

std::unique_ptr<ImportPaletteHost> MakeImportPaletteHost(ZovShell& shell);
