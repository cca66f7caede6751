// The installed cost tables (data/costing): the purchased-cost correlation of each component
// model, the installation factors of each class family and the sources they come from. See
// data/costing/README.md for the formats and the sources.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace costing {

inline constexpr int kAccountCount = 8;
// The installation accounts in the order of the summary cost list.
inline constexpr std::array<const char*, kAccountCount> kAccountNames = {
    "EquipmentAndSetting", "Piping", "Civil", "StructuralSteel", "Instrumentation", "Electrical", "Insulation", "Paint"};

// How a component's size is formed from its values.
enum class SizeMethod
{
    Value,      // one value, converted to the table's unit
    Cylinder,   // pi/4 * diameter^2 * length of two length values, in cubic metres
    Quoted,     // no correlation: only a quoted cost prices the component
};

struct EquipmentRow
{
    std::string model;
    std::string family;
    SizeMethod method = SizeMethod::Value;
    std::vector<std::string> slots;
    std::string unit;   // the unit of the correlation's size
    double k1 = 0, k2 = 0, k3 = 0;
    double minSize = 0, maxSize = 0;
    double baseIndex = 0;
    int baseYear = 0;
    std::string currency;
    std::string source;
};

struct AccountFactors
{
    double material = 0;         // material cost per unit of purchased equipment cost
    double hoursPerThousand = 0; // labour hours per 1,000 of purchased cost at the table's basis
    std::string source;
};

using FamilyFactors = std::array<AccountFactors, kAccountCount>;

class CostTables
{
public:
    // Reads the three tables of the folder; none, with the fatal message (naming file and line),
    // when one is missing or malformed.
    static std::optional<CostTables> Load(const std::string& folder, std::string& fatal);

    const EquipmentRow* FindModel(const std::string& model) const;
    const FamilyFactors* FindFamily(const std::string& family) const;
    // The citation of a source id ("" when unknown).
    std::string Citation(const std::string& source) const;
    const std::vector<EquipmentRow>& Equipment() const { return m_equipment; }

private:
    std::vector<EquipmentRow> m_equipment;
    std::map<std::string, FamilyFactors> m_families;
    std::map<std::string, std::string> m_sources;
};

// Log10 of the purchased cost: K1 + K2 log10 S + K3 (log10 S)^2.
double PurchasedCost(const EquipmentRow& row, double size);

// The installed tables' folder: SourceDir/costing, unless a test named another.
std::string TablesFolder();
void SetTablesFolderForTesting(const std::string& folder);

} // namespace costing
