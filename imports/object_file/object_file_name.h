// How an object-file name (given without extension, bare or with a folder) maps to the store
// and to the disk. Names fold case: "PROJ" and "proj" are one file, and an existing file is found
// on disk whatever the case of its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace objfile {

// Longest name a caller may give, folder included.
inline constexpr std::size_t kMaxObjectFileNameLength = 259;

struct ObjectFileName
{
    std::string folder;   // absolute
    std::string base;     // as the caller spelled it
    std::string key;      // folder and case-folded base: one key for one file in the process
};

// Nothing for a missing or empty name, one longer than kMaxObjectFileNameLength, or one that
// names a folder. "\" separates folders as "/" does.
std::optional<ObjectFileName> ResolveObjectFileName(const char* name);

// The file on disk that holds the object file (".tjq", or ".d01" for the process-family files),
// found regardless of case; nothing when there is none.
std::optional<std::string> FindObjectFileOnDisk(const ObjectFileName& name);

// Where a new object file of that name is written.
std::string NewObjectFilePath(const ObjectFileName& name);

// Every file on disk that belongs to the name: ".tjq" and the five parts ".d01" to ".d05".
std::vector<std::string> ObjectFileDiskParts(const ObjectFileName& name);

std::string FoldCase(std::string text);

// The path made absolute against the current folder, with "." and ".." taken out and no slash
// doubled or at the end (as std::filesystem::absolute and lexically_normal make it); nothing when
// the current folder cannot be read.
std::optional<std::string> AbsoluteNormalPath(std::string_view path);

} // namespace objfile
