// The program's folders on this system.
#pragma once

#include <string>

namespace platform {

// The installed, read-only data (registry defaults, templates, help ...): the folder named by
// the environment variable VELMAR_DATA_DIR when set, else <program folder>/../share/velmar when it
// exists, else the source tree's data folder (a program run from its build tree).
std::string InstalledDataDir();

// The user's settings folder: $XDG_CONFIG_HOME/velmar (default ~/.config/velmar). Not created here.
std::string ConfigDir();

// The user's own data (projects, archives, clipboard ...): $XDG_DATA_HOME/velmar
// (default ~/.local/share/velmar). Not created here.
std::string UserDataDir();

// A folder private to the user (mode 0700) for sockets and lock files: $XDG_RUNTIME_DIR/velmar,
// or /tmp/velmar-<uid> when XDG_RUNTIME_DIR is not set. Created when missing; empty when it
// cannot be made private (another owner, a symbolic link, wider rights).
std::string RuntimeDir();

// Makes the folder and its missing parents; answers whether it exists afterwards.
bool EnsureFolder(const std::string& path);

} // namespace platform
