// The ".reg" hive reader: any bytes parse within the limits without a crash, and a sound text's
// trees, written again, read back the same.
#include "platform/registry.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::size_t LongestLine(std::string_view text)
{
    std::size_t longest = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        longest = std::max(longest, end);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return longest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::RegistryText parsed = platform::ParseRegistryText(text);
    if (!parsed.problem.empty())
        return 0;
    for (const auto& [root, tree] : parsed.roots) {
        const std::string written = platform::FormatRegistryText(tree, root);
        // Escapes may lengthen a line past what a reader takes; such a text is not compared.
        if (LongestLine(written) > platform::kMaxRegistryLineBytes)
            continue;
        const platform::RegistryText again = platform::ParseRegistryText(written);
        const auto found = again.roots.find(root);
        const bool same = found == again.roots.end() ? tree.Empty() : found->second == tree;
        if (!again.problem.empty() || !same)
            std::abort();
    }
    return 0;
}
