// The cost tables as the engine reads them from its folder. The input is the eight table files
// in a fixed order, separated by NUL bytes: any content loads or is refused with a message naming
// a table, and what loads has whole four-digit base years and finite, ordered size ranges.
#include "imports/project_model/costing/tables.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTables[] = {"sources.tbl", "installation.tbl", "equipment.tbl", "factors.tbl",
                                   "materials.tbl", "curves.tbl",       "trays.tbl",     "delivery.tbl"};

// A folder of this run's own, made once and removed when the fuzzer ends. Its name lives in a
// plain array, which outlasts the functions registered with atexit.
char g_folder[4096];

const char* Folder()
{
    if (!g_folder[0]) {
        const std::string pattern = (std::filesystem::temp_directory_path() / "velmar-cost-tables-XXXXXX").string();
        if (pattern.size() >= sizeof g_folder)
            std::abort();
        std::memcpy(g_folder, pattern.c_str(), pattern.size() + 1);
        if (!::mkdtemp(g_folder))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(g_folder, ignored);
        });
    }
    return g_folder;
}

std::string_view NextPart(std::string_view& input)
{
    const std::size_t end = std::min(input.find('\0'), input.size());
    const std::string_view part = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    return part;
}

bool NamesATable(const std::string& fatal)
{
    for (const char* table : kTables)
        if (fatal.find(table) != std::string::npos)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const char* table : kTables) {
        std::ofstream out(std::filesystem::path(Folder()) / table, std::ios::binary | std::ios::trunc);
        const std::string_view part = NextPart(input);
        out.write(part.data(), static_cast<std::streamsize>(part.size()));
    }
    std::string fatal;
    const std::optional<costing::CostTables> tables = costing::CostTables::Load(Folder(), fatal);
    if (!tables) {
        if (!NamesATable(fatal))
            std::abort();
        return 0;
    }
    constexpr int kFirstYear = 1000;
    constexpr int kLastYear = 9999;
    for (const costing::EquipmentRow& row : tables->Equipment()) {
        if (row.method == costing::SizeMethod::Quoted)
            continue;
        if (row.baseYear < kFirstYear || row.baseYear > kLastYear || !std::isfinite(row.k1) || !std::isfinite(row.k2) ||
            !std::isfinite(row.k3) || !(row.minSize > 0 && row.minSize < row.maxSize && std::isfinite(row.maxSize)))
            std::abort();
    }
    return 0;
}
