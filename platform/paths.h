// Path texts. Paths in this system use '/' and are built by PathJoin only. Texts that users or
// stored files carry in the older "C:\folder\file" form are turned into native paths here, and
// file names are split into folder, base name and extension.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <string_view>

namespace platform {

// Any path-like text a caller holds: a C string (null reads as empty), std::string, a view or a
// CString. Only used as a parameter; it refers to the caller's text.
class PathText
{
public:
    PathText(const char* text) : m_view(text ? std::string_view(text) : std::string_view()) {}
    PathText(const std::string& text) : m_view(text) {}
    PathText(std::string_view text) : m_view(text) {}
    PathText(const CString& text) : m_view(text.str()) {}

    std::string_view view() const { return m_view; }
    std::string str() const { return std::string(m_view); }
    bool empty() const { return m_view.empty(); }

private:
    std::string_view m_view;
};

// Joins path parts with single '/' separators. '\' in any part becomes '/', empty parts are
// skipped, a leading '/' of the first part and a trailing '/' of the last part are kept, and no
// separator is ever doubled (runs of separators collapse to one).
std::string PathJoinParts(std::initializer_list<std::string_view> parts);

template <typename... Parts>
std::string PathJoin(const Parts&... parts)
{
    return PathJoinParts({PathText(parts).view()...});
}

// The native form of a path text that may be written the older way: a drive prefix ("C:") is
// dropped and every '\' becomes '/'; runs of separators collapse to one.
std::string NativePath(PathText text);

// The four parts of a path, each as written in it: drive ("C:" or empty), folder (with its
// trailing '/', '\' turned into '/'), base name (no extension) and extension (with its dot;
// the text after the last dot of the file name, so ".profile" is all extension).
struct PathParts
{
    std::string drive;
    std::string folder;
    std::string baseName;
    std::string extension;
};
PathParts SplitPath(PathText path);

// "folder/name.ext" -> "name.ext"
std::string FileNameOf(PathText path);
// "folder/name.ext" -> "name"
std::string BaseNameOf(PathText path);
// "folder/name.ext" -> ".ext"; empty when the name has no dot
std::string ExtensionOf(PathText path);
// "folder/sub/name.ext" -> "folder/sub"; "name" -> ""; "/name" -> "/"
std::string FolderOf(PathText path);
// The path with its extension replaced by newExtension (given with or without its dot; empty
// removes the extension).
std::string WithExtension(PathText path, std::string_view newExtension);

} // namespace platform

// Fixed buffer sizes of the C-shaped split and make calls below.
constexpr int _MAX_PATH = 260;
constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;

// Splits path into the given buffers (any may be null), each cut to fit its _MAX_* size.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Builds a path of at most _MAX_PATH - 1 characters from the parts (any may be null or empty):
// the folder gets a '/' when it lacks one, the extension a dot when it lacks one.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
