// The install-path service: install folders by name.
#pragma once

#include "platform/wintypes.h"

#include <string>

// The install folder of the given name ("SourceDir", "HelpDir", "ClipboardDir" ...); nonzero when
// known. The same folders as VlRegGetInstallDir.
int ZOVRegGetInstallDir(LPCTSTR folderName, LPTSTR buffer, int size);

namespace vlreg {

// The install folder of the given name, as ZOVRegGetInstallDir and VlRegGetInstallDir read it but
// whatever its length; empty when the name is null or empty or no folder is known by it. Code that
// wants an install folder as a text asks here rather than reading one into a buffer of its own.
std::string InstallFolder(LPCTSTR folderName);

} // namespace vlreg
