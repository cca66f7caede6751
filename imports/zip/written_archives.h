// Archives this process wrote, with the disk version each had when written and those of the files
// it packed, for zipfiles::EntriesHeldUnchanged (held_entries.h).
#pragma once

#include "imports/zip/kept_archives.h"

#include <string>
#include <vector>

namespace zipdetail {

// A file packed into an archive: its entry name, its path and its disk version then.
struct PackedFile
{
    std::string entryName;
    std::string path;
    FileStamp stamp;
    bool operator==(const PackedFile&) const = default;
};

// Notes that the archive at path was just written from the files; the oldest note of another
// archive goes when there are too many.
void NoteWrittenArchive(const std::string& path, std::vector<PackedFile> files);

} // namespace zipdetail
