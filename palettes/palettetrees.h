// The palette windows: the projects palette and its template variant (CImportPalette,
// ImportPalette.h), the library manager (CDevOptions, devoptions.h) and the equipment palette host
// (VELMARPalette, equippalette.h). They are made by the controller record and shown on the
// palettes bar's tabs.
#pragma once

#include "palettes/ImportPalette.h"
#include "palettes/devoptions.h"
#include "palettes/equippalette.h"
