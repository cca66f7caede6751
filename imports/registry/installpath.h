// The install-path service: install folders by name.
#pragma once

#include "platform/wintypes.h"

// The install folder of the given name ("SourceDir", "HelpDir", "ClipboardDir" ...); nonzero when
// known. The same folders as VlRegGetInstallDir.
int ZOVRegGetInstallDir(LPCTSTR folderName, LPTSTR buffer, int size);
