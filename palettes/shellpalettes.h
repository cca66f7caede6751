// The palettes of a controller record on the main frame's palettes bar, made, kept and asked as
// the record asks through its palette views.
#pragma once

#include "controller/paletteviews.h"

#include <memory>

class ZovShell;

std::unique_ptr<PaletteViews> MakeShellPalettes(ZovShell& shell);
