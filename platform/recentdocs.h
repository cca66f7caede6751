// The desktop's list of recently used files ($XDG_DATA_HOME/recently-used.xbel, the shared
// bookmark file of the freedesktop desktops). Adding an entry keeps every other program's entries
// byte for byte, replaces this file's earlier entry, and writes the list atomically.
#pragma once

#include <string>

namespace platform {

struct RecentlyUsedEntry
{
    std::string path;       // the file, an absolute path
    std::string title;      // the name shown for it
    std::string mimeType;   // "application/octet-stream" when empty
    std::string appName;    // the program that used it
    std::string exec;       // how the program reopens it ("velmar -IF %f")
};

// $XDG_DATA_HOME/recently-used.xbel (default ~/.local/share/recently-used.xbel).
std::string RecentlyUsedListPath();

// Adds or refreshes the entry. A list that cannot be read as a bookmark file is left as it is and
// the call answers false (reason in *error), as does a failed write.
bool AddRecentlyUsed(const RecentlyUsedEntry& entry, std::string* error = nullptr);

} // namespace platform
