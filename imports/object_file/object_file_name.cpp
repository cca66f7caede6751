#include "imports/object_file/object_file_name.h"

#include "imports/object_file/folder_listing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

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
    return (fs::path(folder) / fileName).string();
}

} // namespace

std::string FoldCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<ObjectFileName> ResolveObjectFileName(const char* name)
{
    if (!name || !*name || std::strlen(name) > kMaxObjectFileNameLength)
        return std::nullopt;
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    std::error_code error;
    fs::path path = fs::absolute(fs::path(text), error).lexically_normal();
    if (error)
        return std::nullopt;
    std::string base = path.filename().string();
    if (base.empty() || base == "." || base == "..")
        return std::nullopt;
    ObjectFileName result;
    result.folder = path.parent_path().string();
    result.base = base;
    result.key = JoinPath(result.folder, FoldCase(base));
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
