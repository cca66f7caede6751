#include "imports/object_file/object_file_name.h"

#include "imports/object_file/folder_listing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace objfile {
namespace {

constexpr const char* kObjectExtension = ".tjq";
constexpr const char* kPartExtension = ".d01";

// The process-family and administration files keep the part-file extension that their callers
// test for; every other object file is written as ".tjq". Both forms hold the same text.
bool WritesPartExtension(const std::string& base)
{
    static constexpr std::array<const char*, 7> kNames = {
        "proc", "zovproc", "procbk", "projold", "admin1", "adminr", "adminbak"};
    std::string folded = FoldCase(base);
    return std::any_of(kNames.begin(), kNames.end(), [&](const char* n) { return folded == n; });
}

std::string JoinPath(const std::string& folder, const std::string& fileName)
{
    return folder.back() == '/' ? folder + fileName : folder + '/' + fileName;
}

} // namespace

std::string FoldCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Names are resolved for every slot a caller reads: with the current folder read into a buffer
// of its own and the parts joined by hand, as std::filesystem::absolute and lexically_normal
// would join them, without a path object's allocations.
std::optional<std::string> AbsoluteNormalPath(std::string_view path)
{
    std::string joined;
    if (path.empty() || path.front() != '/') {
        char current[PATH_MAX];
        if (!::getcwd(current, sizeof current))
            return std::nullopt;
        joined.reserve(std::strlen(current) + 1 + path.size());
        joined.append(current).push_back('/');
    }
    joined.append(path);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= joined.size();) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string_view part(joined.data() + start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string normal;
    normal.reserve(joined.size());
    for (std::string_view part : parts)
        normal.append("/").append(part);
    return normal.empty() ? std::string("/") : normal;
}

std::optional<ObjectFileName> ResolveObjectFileName(const char* name)
{
    if (!name || !*name || std::strlen(name) > kMaxObjectFileNameLength)
        return std::nullopt;
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    // A name that ends in a folder ("a/", "a/.", "a/..") names no file.
    const std::string_view last = std::string_view(text).substr(text.rfind('/') + 1);
    if (last.empty() || last == "." || last == "..")
        return std::nullopt;
    std::optional<std::string> path = AbsoluteNormalPath(text);
    if (!path)
        return std::nullopt;
    const std::size_t slash = path->rfind('/');
    ObjectFileName result;
    result.folder = slash == 0 ? std::string("/") : path->substr(0, slash);
    result.base = path->substr(slash + 1);
    result.key = JoinPath(result.folder, FoldCase(result.base));
    return result;
}

std::optional<std::string> FindObjectFileOnDisk(const ObjectFileName& name)
{
    bool partFirst = WritesPartExtension(name.base);
    const char* first = partFirst ? kPartExtension : kObjectExtension;
    const char* second = partFirst ? kObjectExtension : kPartExtension;
    if (auto found = FindFileFoldingCase(name.folder, name.base + first))
        return found;
    return FindFileFoldingCase(name.folder, name.base + second);
}

std::string NewObjectFilePath(const ObjectFileName& name)
{
    return JoinPath(name.folder, name.base + (WritesPartExtension(name.base) ? kPartExtension : kObjectExtension));
}

std::vector<std::string> ObjectFileDiskParts(const ObjectFileName& name)
{
    std::vector<std::string> parts;
    const std::array<std::string, 6> extensions = {kObjectExtension, ".d01", ".d02", ".d03", ".d04", ".d05"};
    for (const std::string& extension : extensions)
        if (auto found = FindFileFoldingCase(name.folder, name.base + extension))
            parts.push_back(*found);
    return parts;
}

} // namespace objfile
