// Which files an archive holds exactly as they are on disk. While neither the archive this process
// wrote nor a file it packed changed, the archive brings that file back as it is, so a store of
// the folder needs no loose copy of it beside the archive.
#pragma once

#include <string>
#include <vector>

namespace zipfiles {

// The entry names of the archive at path whose files are still on disk as they were packed, while
// the archive is still the file this process wrote. Empty for an archive it did not write, or
// that was replaced, moved or rewritten since.
std::vector<std::string> EntriesHeldUnchanged(const std::string& archivePath);

// Whether the archive at path is still the file this process wrote: its bytes were flushed to
// disk when it was written, so a copy made of it by a new link needs no flush of its own.
bool IsArchiveAsWritten(const std::string& archivePath);

} // namespace zipfiles
