#include "imports/project_model/costing/tables.h"

#include "imports/object_file/number_text.h"
#include "imports/project_model/costing/units.h"
#include "imports/registry/installpath.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cmath>
#include <set>
#include <sstream>

namespace costing {
namespace {

constexpr const char* kEquipmentFile = "equipment.tbl";
constexpr const char* kInstallationFile = "installation.tbl";
constexpr const char* kSourcesFile = "sources.tbl";
constexpr std::size_t kMaxTableBytes = 1 << 20;

std::string& FolderOverride()
{
    static std::string folder;
    return folder;
}

std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        fields.push_back(Trim(std::string_view(line).substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

// A table's data lines (comments and blank lines left out) with their line numbers.
struct TableLines
{
    std::string file;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
};

class TableError
{
public:
    TableError(const std::string& file, int line, const std::string& what)
        : m_text("Fatal: cost table " + file + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + what) {}
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

TableLines ReadTable(const std::string& folder, const char* name, std::size_t fieldCount)
{
    TableLines table{platform::PathJoin(folder, name), {}};
    const std::optional<std::uint64_t> size = platform::FileSize(table.file);
    if (size && *size > kMaxTableBytes)
        throw TableError(table.file, 0, "larger than 1 MiB");
    const std::optional<std::string> bytes = platform::ReadWholeFile(table.file);
    if (!bytes)
        throw TableError(table.file, 0, "cannot be read");
    std::istringstream lines(*bytes);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        std::vector<std::string> fields = Fields(trimmed);
        if (fields.size() != fieldCount)
            throw TableError(table.file, number, std::to_string(fields.size()) + " fields where " +
                                                     std::to_string(fieldCount) + " are needed");
        table.rows.emplace_back(number, std::move(fields));
    }
    return table;
}

double Number(const TableLines& table, int line, const std::string& text, const char* what)
{
    const std::optional<double> number = objfile::ParseNumber(text);
    if (!number || !std::isfinite(*number))
        throw TableError(table.file, line, std::string(what) + " \"" + text + "\" is no number");
    return *number;
}

SizeMethod Method(const TableLines& table, int line, const std::string& text)
{
    if (text == "value")
        return SizeMethod::Value;
    if (text == "cylinder")
        return SizeMethod::Cylinder;
    if (text == "quoted")
        return SizeMethod::Quoted;
    throw TableError(table.file, line, "unknown size method \"" + text + "\"");
}

std::vector<std::string> SlotList(const std::string& text)
{
    std::vector<std::string> slots;
    std::istringstream parts(text);
    std::string slot;
    while (std::getline(parts, slot, ','))
        if (!Trim(slot).empty())
            slots.push_back(Trim(slot));
    return slots;
}

std::size_t SlotsNeeded(SizeMethod method)
{
    switch (method) {
    case SizeMethod::Value: return 1;
    case SizeMethod::Cylinder: return 2;
    case SizeMethod::Quoted: return 0;
    }
    return 0;
}

void RequireSource(const TableLines& table, int line, const std::map<std::string, std::string>& sources,
                   const std::string& source)
{
    if (!sources.count(source))
        throw TableError(table.file, line, "source \"" + source + "\" is not in " + kSourcesFile);
}

EquipmentRow EquipmentLine(const TableLines& table, int line, const std::vector<std::string>& f,
                           const std::map<std::string, std::string>& sources)
{
    EquipmentRow row;
    row.model = f[0];
    row.family = f[1];
    row.method = Method(table, line, f[2]);
    row.slots = SlotList(f[3]);
    row.unit = f[4];
    row.source = f[13];
    RequireSource(table, line, sources, row.source);
    if (row.model.empty() || row.family.empty())
        throw TableError(table.file, line, "a row needs a model and a family");
    if (row.slots.size() != SlotsNeeded(row.method))
        throw TableError(table.file, line, "size method \"" + f[2] + "\" needs " +
                                               std::to_string(SlotsNeeded(row.method)) + " value slots");
    if (row.method == SizeMethod::Quoted)
        return row;
    if (row.method == SizeMethod::Cylinder && row.unit != "M3")
        throw TableError(table.file, line, "a cylinder's size is in M3");
    if (!IsKnownUnit(row.unit))
        throw TableError(table.file, line, "unknown unit \"" + row.unit + "\"");
    row.k1 = Number(table, line, f[5], "K1");
    row.k2 = Number(table, line, f[6], "K2");
    row.k3 = Number(table, line, f[7], "K3");
    row.minSize = Number(table, line, f[8], "the smallest size");
    row.maxSize = Number(table, line, f[9], "the largest size");
    row.baseIndex = Number(table, line, f[10], "the base index");
    row.baseYear = static_cast<int>(Number(table, line, f[11], "the base year"));
    row.currency = f[12];
    if (row.minSize <= 0 || row.maxSize <= row.minSize)
        throw TableError(table.file, line, "the size range must be positive and increasing");
    if (row.baseIndex <= 0)
        throw TableError(table.file, line, "the base index must be positive");
    if (row.currency.empty())
        throw TableError(table.file, line, "a row needs its currency");
    return row;
}

int AccountNumber(const TableLines& table, int line, const std::string& name)
{
    for (int i = 0; i < kAccountCount; ++i)
        if (name == kAccountNames[i])
            return i;
    throw TableError(table.file, line, "unknown account \"" + name + "\"");
}

} // namespace

std::optional<CostTables> CostTables::Load(const std::string& folder, std::string& fatal)
{
    try {
        CostTables tables;
        const TableLines sources = ReadTable(folder, kSourcesFile, 2);
        for (const auto& [line, f] : sources.rows) {
            if (f[0].empty() || f[1].empty())
                throw TableError(sources.file, line, "a source needs an id and a citation");
            if (!tables.m_sources.emplace(f[0], f[1]).second)
                throw TableError(sources.file, line, "source \"" + f[0] + "\" given twice");
        }
        const TableLines installation = ReadTable(folder, kInstallationFile, 5);
        std::map<std::string, std::set<int>> accountsGiven;
        for (const auto& [line, f] : installation.rows) {
            const int account = AccountNumber(installation, line, f[1]);
            if (f[0].empty())
                throw TableError(installation.file, line, "a row needs a family");
            if (!accountsGiven[f[0]].insert(account).second)
                throw TableError(installation.file, line, "account " + f[1] + " of " + f[0] + " given twice");
            AccountFactors& factors = tables.m_families[f[0]][account];
            factors.material = Number(installation, line, f[2], "the material factor");
            factors.hoursPerThousand = Number(installation, line, f[3], "the labour hours");
            factors.source = f[4];
            RequireSource(installation, line, tables.m_sources, factors.source);
            if (factors.material < 0 || factors.hoursPerThousand < 0)
                throw TableError(installation.file, line, "factors cannot be negative");
        }
        for (const auto& [family, accounts] : accountsGiven)
            if (accounts.size() != kAccountCount)
                throw TableError(installation.file, 0, "family " + family + " lacks accounts");
        const TableLines equipment = ReadTable(folder, kEquipmentFile, 14);
        for (const auto& [line, f] : equipment.rows) {
            EquipmentRow row = EquipmentLine(equipment, line, f, tables.m_sources);
            if (tables.FindModel(row.model))
                throw TableError(equipment.file, line, "model \"" + row.model + "\" given twice");
            if (!tables.m_families.count(row.family))
                throw TableError(equipment.file, line, "family \"" + row.family + "\" has no installation rows");
            tables.m_equipment.push_back(std::move(row));
        }
        return tables;
    } catch (const TableError& error) {
        fatal = error.Text();
        return std::nullopt;
    }
}

const EquipmentRow* CostTables::FindModel(const std::string& model) const
{
    for (const EquipmentRow& row : m_equipment)
        if (row.model == model)
            return &row;
    return nullptr;
}

const FamilyFactors* CostTables::FindFamily(const std::string& family) const
{
    const auto found = m_families.find(family);
    return found == m_families.end() ? nullptr : &found->second;
}

std::string CostTables::Citation(const std::string& source) const
{
    const auto found = m_sources.find(source);
    return found == m_sources.end() ? std::string() : found->second;
}

double PurchasedCost(const EquipmentRow& row, double size)
{
    const double logSize = std::log10(size);
    return std::pow(10.0, row.k1 + row.k2 * logSize + row.k3 * logSize * logSize);
}

std::string TablesFolder()
{
    if (!FolderOverride().empty())
        return FolderOverride();
    char source[MAX_PATH] = {};
    const std::string data = ZOVRegGetInstallDir("SourceDir", source, MAX_PATH) ? std::string(source)
                                                                                : platform::InstalledDataDir();
    return platform::PathJoin(data, "costing");
}

void SetTablesFolderForTesting(const std::string& folder) { FolderOverride() = folder; }

} // namespace costing
