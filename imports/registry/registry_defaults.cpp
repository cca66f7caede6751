/*
 * Loads the installed ".reg" files once, merges them into one tree per root and keeps the result
 * for later calls. DefaultsOf goes through InstalledDefaults, which does the loading on first use,
 * so no separate start call is needed. Texts stay in memory with their placeholders;
 * ExpandPlaceholders and ExpandedTree put the folders in when a caller asks.
 */
#include "imports/registry/registry_defaults.h"

#include "platform/appdirs.h"
#include "platform/atomicfile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace vlreg {
namespace {

std::unique_ptr<platform::RegistryText>& DefaultsSlot()
{
    static std::unique_ptr<platform::RegistryText> defaults;
    return defaults;
}

std::vector<std::string> DefaultFiles()
{
    std::vector<std::string> files;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(platform::InstalledDataDir()) / "registry";
    // Errors go to ec instead of being thrown, so a missing folder simply gives an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".reg" && it->is_regular_file(ec))
            files.push_back(it->path().string());
    // The order in which a directory is listed is unspecified; sorting makes the merge order the
    // same on every run.
    std::sort(files.begin(), files.end());
    return files;
}

void MergeFile(const std::string& path, platform::RegistryText& into)
{
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > platform::kMaxRegistryFileBytes) {
        std::fprintf(stderr, "velmar: the registry defaults %s are larger than %zu bytes\n", path.c_str(),
                     platform::kMaxRegistryFileBytes);
        return;
    }
    std::string error;
    std::optional<std::string> bytes = platform::ReadWholeFile(path, &error);
    // The size is tested again on the bytes read, since the first test is passed over when the
    // size cannot be had and the file may have grown since.
    if (!bytes || bytes->size() > platform::kMaxRegistryFileBytes) {
        std::fprintf(stderr, "velmar: the registry defaults %s cannot be read %s\n", path.c_str(), error.c_str());
        return;
    }
    platform::RegistryText text = platform::ParseRegistryText(*bytes);
    // Damage is reported but does not stop the merge: whatever the parser did deliver is still
    // copied.
    if (!text.problem.empty())
        std::fprintf(stderr, "velmar: the registry defaults %s are damaged (%s)\n", path.c_str(), text.problem.c_str());
    for (auto& [root, tree] : text.roots)
        into.roots[root].CopyKeyTree(tree, "", "");
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to)
{
    // The search goes on behind the inserted text. A folder whose own name contains the
    // placeholder is therefore not expanded again, which would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// The reference is valid until DropInstalledDefaults, which destroys the object; the next call
// then reads the files anew.
const platform::RegistryText& InstalledDefaults()
{
    std::unique_ptr<platform::RegistryText>& defaults = DefaultsSlot();
    if (!defaults) {
        defaults = std::make_unique<platform::RegistryText>();
        for (const std::string& file : DefaultFiles())
            MergeFile(file, *defaults);
    }
    return *defaults;
}

void DropInstalledDefaults()
{
    DefaultsSlot().reset();
}

const platform::RegistryTree& DefaultsOf(std::string_view rootName)
{
    // Static, because the function returns a reference that must outlive the call.
    static const platform::RegistryTree empty;
    const platform::RegistryText& defaults = InstalledDefaults();
    auto it = defaults.roots.find(rootName);
    return it == defaults.roots.end() ? empty : it->second;
}

std::string ExpandPlaceholders(std::string_view text)
{
    std::string expanded(text);
    if (expanded.find('%') == std::string::npos)
        return expanded;
    // Each folder is worked out only for a text that names it: finding the installed data
    // looks at the program's own path and the disk, and most settings name the user's data.
    if (expanded.find(kUserDataPlaceholder) != std::string::npos)
        ReplaceAll(expanded, kUserDataPlaceholder, platform::UserDataDir());
    if (expanded.find(kDataPlaceholder) != std::string::npos)
        ReplaceAll(expanded, kDataPlaceholder, platform::InstalledDataDir());
    return expanded;
}

platform::RegistryTree ExpandedTree(const platform::RegistryTree& tree)
{
    platform::RegistryTree expanded;
    tree.ForEachKey([&](const std::string& key, const platform::RegistryTree::ValueList& values) {
        platform::RegistryTree::Key* target = expanded.MakeKey(key);
        // Each pair is taken by value, so the expansion changes the copy and the source tree keeps
        // its placeholders. Values that are not REG_SZ are passed on as they are.
        for (auto [name, value] : values) {
            if (value.type == REG_SZ)
                value.text = ExpandPlaceholders(value.text);
            expanded.SetValue(*target, name, std::move(value));
        }
    });
    return expanded;
}

} // namespace vlreg
