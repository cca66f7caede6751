/*
 * Splits, joins and rewrites paths purely as text, without looking at the disk. Either slash
 * counts as a separator, and a letter followed by ':' at the start counts as a drive. The name,
 * extension and folder functions rest on one search for the start of the file name, while joining
 * and NativePath share the routine that turns separators into single '/' characters. The two
 * C-style functions at the end wrap this for callers with fixed buffers, cutting what does not
 * fit.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Appends text with '\' turned into '/' and no separator following another one. The text
// between separators goes in whole: paths are joined for every file an object opens.
void appendNormalised(std::string& out, std::string_view text)
{
    // Start of the text not yet copied. For "a\\/b" with a single '\' before the '/', the first
    // separator copies "a" and adds '/', the second copies nothing and adds nothing, and "b"
    // follows after the loop: "a//b" never arises.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isSeparator(text[i]))
            continue;
        out.append(text.substr(runStart, i - runStart));
        if (out.empty() || out.back() != '/')
            out += '/';
        runStart = i + 1;
    }
    out.append(text.substr(runStart));
}

bool hasDrive(std::string_view path)
{
    // The cast is needed because isalpha is undefined for negative char values, such as bytes of
    // UTF-8 text.
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Position just after the last separator (0 when there is none).
std::size_t fileNameStart(std::string_view path)
{
    // The search stops at the drive, so "C:name" gives 2 and the drive never becomes part of the
    // file name.
    const std::size_t drive = hasDrive(path) ? 2 : 0;
    for (std::size_t i = path.size(); i > drive; --i)
        if (isSeparator(path[i - 1]))
            return i;
    return drive;
}

// Copies text into a buffer of size bytes, cut to fit and always terminated.
void copyCut(char* buffer, std::size_t size, std::string_view text)
{
    if (!buffer || size == 0)
        return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace

namespace platform {

std::string PathJoinParts(std::initializer_list<std::string_view> parts)
{
    // One extra character per part covers the separators added between parts, so the reserved
    // length is an upper bound.
    std::size_t length = parts.size();
    for (std::string_view part : parts)
        length += part.size();
    std::string joined;
    joined.reserve(length);
    for (std::string_view part : parts) {
        if (part.empty())
            continue;
        if (!joined.empty() && joined.back() != '/')
            joined += '/';
        appendNormalised(joined, part);
    }
    return joined;
}

std::string NativePath(PathText text)
{
    std::string_view path = text.view();
    if (hasDrive(path))
        path.remove_prefix(2);
    std::string native;
    appendNormalised(native, path);
    return native;
}

PathParts SplitPath(PathText text)
{
    const std::string_view path = text.view();
    PathParts parts;
    const std::size_t folderStart = hasDrive(path) ? 2 : 0;
    parts.drive = std::string(path.substr(0, folderStart));
    const std::size_t nameStart = fileNameStart(path);
    parts.folder = std::string(path.substr(folderStart, nameStart - folderStart));
    std::replace(parts.folder.begin(), parts.folder.end(), '\\', '/');
    const std::string_view name = path.substr(nameStart);
    // The last dot counts: "a.tar.gz" gives "a.tar" and ".gz", and ".cfg" gives an empty base
    // name. Without a dot, npos makes the whole name the base name.
    const std::size_t dot = name.rfind('.');
    parts.baseName = std::string(name.substr(0, dot));
    if (dot != std::string_view::npos)
        parts.extension = std::string(name.substr(dot));
    return parts;
}

std::string FileNameOf(PathText path)
{
    return std::string(path.view().substr(fileNameStart(path.view())));
}

std::string BaseNameOf(PathText path)
{
    return SplitPath(path).baseName;
}

std::string ExtensionOf(PathText path)
{
    return SplitPath(path).extension;
}

std::string FolderOf(PathText text)
{
    const std::string_view path = text.view();
    std::size_t end = fileNameStart(path);
    // Drop the separators that end the folder, but keep a lone root separator.
    while (end > 1 && isSeparator(path[end - 1]))
        --end;
    return NativePath(path.substr(0, end));
}

std::string WithExtension(PathText path, std::string_view newExtension)
{
    const std::string_view text = path.view();
    const std::string_view name = text.substr(fileNameStart(text));
    const std::size_t dot = name.rfind('.');
    // The dot is sought in the name alone, so dots in folders stay. "/a.d/b.txt" with "csv" loses
    // 5 - 1 = 4 characters and becomes "/a.d/b.csv"; an empty new extension just removes the old
    // one.
    std::string result(text.substr(0, text.size() - (dot == std::string_view::npos ? 0 : name.size() - dot)));
    if (!newExtension.empty() && newExtension.front() != '.')
        result += '.';
    result += newExtension;
    return result;
}

} // namespace platform

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    const platform::PathParts parts = platform::SplitPath(path);
    // A null buffer is skipped by copyCut, so a caller can ask for just some of the pieces.
    copyCut(drive, _MAX_DRIVE, parts.drive);
    copyCut(dir, _MAX_DIR, parts.folder);
    copyCut(fname, _MAX_FNAME, parts.baseName);
    copyCut(ext, _MAX_EXT, parts.extension);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext)
{
    // The path is completed here before the output buffer is written, so that buffer may also be
    // one of the inputs.
    std::string made = drive ? drive : "";
    if (dir && *dir) {
        made += dir;
        if (made.back() != '/' && made.back() != '\\')
            made += '/';
    }
    if (fname)
        made += fname;
    if (ext && *ext) {
        if (*ext != '.')
            made += '.';
        made += ext;
    }
    copyCut(path, _MAX_PATH, made);
}
