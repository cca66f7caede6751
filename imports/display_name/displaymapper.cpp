// The display-name map: one folder's pairs in memory, read and written whole.
#include "imports/display_name/displaymapper.h"

#include "platform/atomicfile.h"
#include "platform/fieldescape.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr const char* kMapFileName = "displaynames.dat";
constexpr std::string_view kHeader = "VELMAR DISPLAY NAMES 1";
// Bounds of what a file may hold; a longer file or name is damaged, not read.
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxNameLength = 1024;
// The object names of streams ("#vl#stream#<class>#<name>"): the map's stream list.
constexpr std::string_view kStreamNamePrefix = "#vl#stream#";

struct OpenMap
{
    std::string folder;
    std::unordered_map<std::string, std::string> names;
};

std::optional<OpenMap>& Current()
{
    static std::optional<OpenMap> map;
    return map;
}

std::string MapPath(const std::string& folder)
{
    return platform::PathJoin(folder, kMapFileName);
}

std::string Cut(std::string_view text)
{
    return std::string(text.substr(0, DisplayMapper::kMaxDisplayText));
}

void ReportDamage(const std::string& path, const char* why)
{
    std::fprintf(stderr, "Display names: '%s' is not read: %s.\n", path.c_str(), why);
}

// One "name<TAB>display" line into the map; false when it is not one.
bool ReadPair(std::string_view line, std::unordered_map<std::string, std::string>& names)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos)
        return false;
    const std::optional<std::string> name = platform::UnescapeField(line.substr(0, tab), true);
    const std::optional<std::string> display = platform::UnescapeField(line.substr(tab + 1), true);
    if (!name || !display || name->empty() || display->empty() || name->size() > kMaxNameLength ||
        display->size() > static_cast<std::size_t>(DisplayMapper::kMaxDisplayText))
        return false;
    names[*name] = *display;
    return true;
}

// The pairs of a file's text; nothing when the text is not a map.
std::optional<std::unordered_map<std::string, std::string>> ParseMap(std::string_view text)
{
    std::unordered_map<std::string, std::string> names;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;   // cut short: every line ends with its line feed
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (header ? line != kHeader : !ReadPair(line, names))
            return std::nullopt;
        header = false;
    }
    if (header)
        return std::nullopt;
    return names;
}

} // namespace

int DisplayMapper::Store()
{
    const std::optional<OpenMap>& map = Current();
    if (!map)
        return 0;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, display] : map->names)
        text += platform::EscapeField(name) + "\t" + platform::EscapeField(display) + "\n";
    // A file that holds these names already is left as it is: the project archive packs it, and
    // an unchanged scenario then packs from unchanged files.
    const std::string path = MapPath(map->folder);
    if (platform::ReadWholeFile(path) == text)
        return 1;
    std::string error;
    if (!platform::WriteFileAtomically(path, text, &error)) {
        std::fprintf(stderr, "Display names: %s\n", error.c_str());
        return 0;
    }
    return 1;
}

int DisplayMapper::OpenCreate(const char* folder)
{
    Current().reset();
    if (!folder || !*folder)
        return 0;
    const std::string path = MapPath(folder);
    OpenMap map{folder, {}};
    if (platform::FileExists(path)) {
        const std::optional<std::uint64_t> size = platform::FileSize(path);
        if (!size || *size > kMaxFileBytes) {
            ReportDamage(path, "it is too large");
            return 0;
        }
        std::string error;
        const std::optional<std::string> text = platform::ReadWholeFile(path, &error);
        if (!text) {
            ReportDamage(path, error.c_str());
            return 0;
        }
        auto names = ParseMap(*text);
        if (!names) {
            ReportDamage(path, "it is damaged");
            return 0;
        }
        map.names = std::move(*names);
    }
    Current() = std::move(map);
    return 1;
}

int DisplayMapper::Clean()
{
    Current().reset();
    return 1;
}

int DisplayMapper::AddNode(const char* name, const char* displayText)
{
    std::optional<OpenMap>& map = Current();
    if (!map || !name || !*name || std::string_view(name).size() > kMaxNameLength)
        return 0;
    if (!displayText || !*displayText)
        map->names.erase(name);
    else
        map->names[name] = Cut(displayText);
    return 1;
}

int DisplayMapper::RemoveStreamList()
{
    std::optional<OpenMap>& map = Current();
    if (!map)
        return 0;
    for (auto pair = map->names.begin(); pair != map->names.end();)
        pair = pair->first.rfind(kStreamNamePrefix, 0) == 0 ? map->names.erase(pair) : std::next(pair);
    return 1;
}

int DisplayMapper::GetNodeData(const char* name, CString& displayName)
{
    const std::optional<OpenMap>& map = Current();
    if (!map || !name)
        return 0;
    const auto found = map->names.find(name);
    if (found == map->names.end())
        return 0;
    displayName = CString(found->second.c_str());
    return 1;
}
