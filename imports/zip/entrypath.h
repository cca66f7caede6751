// Where an archive entry lands in a folder, refusing every entry name that could put it
// elsewhere.
#pragma once

#include <string>
#include <string_view>

// The path of the entry inside folder, or empty (with the reason in *reason) when the name is
// empty, absolute ("/x", "\x", "C:x"), holds a ".." part ("/" and "\" both separate parts), or
// when a folder on the way already exists as a symbolic link or as something else than a folder.
std::string ZipEntryPathInside(const std::string& folder, std::string_view entryName, std::string* reason);
