// The controller record's answers to what the import palettes ask: the open project, the stored
// archives and the imports into the open project, with the drop's place in the project's views.
#pragma once

#include "controller/importpalettehost.h"

#include <memory>

class ZovShell;

std::unique_ptr<ImportPaletteHost> MakeImportPaletteHost(ZovShell& shell);
