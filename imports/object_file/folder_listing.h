// Finding a file in a folder without regard to the case of its name. While an operation that
// looks up many names runs (opening a project, refreshing its list rows), each folder's names
// are read once and kept, so a name that is not there costs no further look at the disk; the
// names are read anew at the next operation, which then sees what other programs changed.
#pragma once

#include <optional>
#include <string>

namespace objfile {

// Keeps the folders' names read while it lives. Operations may nest; the names go when the
// outermost one ends.
class FolderListingScope
{
public:
    FolderListingScope();
    ~FolderListingScope();
    FolderListingScope(const FolderListingScope&) = delete;
    FolderListingScope& operator=(const FolderListingScope&) = delete;
};

// The path of the folder's plain file whose name equals fileName without regard to case (an
// exact match wins); nothing when the folder has none.
std::optional<std::string> FindFileFoldingCase(const std::string& folder, const std::string& fileName);

// This process made, renamed or removed a file in the folder: its kept names no longer hold.
void ForgetFolderListing(const std::string& folder);

// This process wrote the plain file at path: a kept listing of its folder gains its name, so the
// operation goes on without reading the folder again.
void NoteFileWrittenHere(const std::string& path);

} // namespace objfile
