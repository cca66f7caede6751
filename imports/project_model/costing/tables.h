// The installed cost tables (data/costing): the purchased-cost correlation of each component
// model, its material, pressure and bare-module factors, the trays of trayed models, the
// installation factors and delivery allowance of each class family and the sources they come
// from. See data/costing/README.md for the formats and the sources.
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

// Where a model's material and pressure factors come from, and its bare-module factor: B1 and
// B2 of C_BM = Cp0 (B1 + B2 F_M F_P), or a bare-module factor F_BM of its own.
struct ModelFactors
{
    std::string model;
    std::vector<std::string> materialSlots;   // their values joined by '/' name the material
    std::string materialTable;
    std::string pressureSlot;
    std::string pressureCurve;
    std::optional<double> b1, b2;
    std::optional<double> bareModuleFactor;
    std::string source;
};

// A material factor (F_M, or F_BM where the table gives bare-module factors by material).
struct MaterialRow
{
    std::string table;
    std::string material;
    double factor = 1;
    std::string identification;   // the source's identification number
    std::string source;
};

// One range of a factor curve, from lowest up to (not including) highest.
enum class CurveMethod
{
    Log,     // log10 F = a + b log10 x + c (log10 x)^2
    Wall,    // a vessel's wall: F = ((x + 1) D / (2 (a - 0.6 (x + 1))) + b) / c, at least 1
    Fixed,   // F = a
};

struct CurveRow
{
    std::string curve;
    CurveMethod method = CurveMethod::Log;
    double lowest = 0;
    std::optional<double> highest;   // none: no upper end
    double a = 0, b = 0, c = 0;
    std::string source;
};

// Where x lies against the curve's ranges.
enum class CurvePlace { Below, Within, Above };

struct CurvePoint
{
    double factor = 1;
    CurvePlace place = CurvePlace::Within;
    const CurveRow* row = nullptr;   // the range used (the last one above the curve's end)
};

// The trays of a trayed model, priced per tray by the area of its diameter, at the basis of the
// model's equipment row.
struct TrayRow
{
    std::string model;
    std::string countSlot;
    double k1 = 0, k2 = 0, k3 = 0;
    double minArea = 0, maxArea = 0;
    std::string materialTable;   // bare-module factors of the trays by material
    std::string quantityCurve;   // F_q by the number of trays
    std::string source;
};

struct DeliveryAllowance
{
    double fraction = 0;   // of the purchased cost
    std::string source;
};

class CostTables
{
public:
    // Reads the three tables of the folder; none, with the fatal message (naming file and line),
    // when one is missing or malformed.
    static std::optional<CostTables> Load(const std::string& folder, std::string& fatal);

    const EquipmentRow* FindModel(const std::string& model) const;
    const FamilyFactors* FindFamily(const std::string& family) const;
    const ModelFactors* FindFactors(const std::string& model) const;
    // The row of the material in the table, the material compared without regard to case.
    const MaterialRow* FindMaterial(const std::string& table, const std::string& material) const;
    // The materials of a table, in table order, for a message that lists them.
    std::vector<std::string> MaterialsOf(const std::string& table) const;
    // The ranges of a curve in ascending order; empty for an unknown curve.
    const std::vector<CurveRow>& Curve(const std::string& name) const;
    const TrayRow* FindTrays(const std::string& model) const;
    const DeliveryAllowance* FindDelivery(const std::string& family) const;
    // The citation of a source id ("" when unknown).
    std::string Citation(const std::string& source) const;
    const std::vector<EquipmentRow>& Equipment() const { return m_equipment; }

private:
    // The tables of the factors on the purchased cost (tables_factors.cpp).
    void LoadFactorTables(const std::string& folder);

    std::vector<EquipmentRow> m_equipment;
    std::map<std::string, FamilyFactors> m_families;
    std::map<std::string, std::string> m_sources;
    std::vector<ModelFactors> m_factors;
    std::vector<MaterialRow> m_materials;
    std::map<std::string, std::vector<CurveRow>> m_curves;
    std::vector<TrayRow> m_trays;
    std::map<std::string, DeliveryAllowance> m_delivery;
};

// The purchased cost 10^(K1 + K2 log10 S + K3 (log10 S)^2).
double PurchasedCost(const EquipmentRow& row, double size);
// The same correlation for one tray of the area.
double TrayCost(const TrayRow& row, double area);
// The factor of the curve at x; diameter (m) for a vessel's wall. None when the curve is empty or
// its range cannot be computed there.
std::optional<CurvePoint> CurveFactor(const std::vector<CurveRow>& curve, double x, double diameter);

// The installed tables' folder: SourceDir/costing, unless a test named another.
std::string TablesFolder();
void SetTablesFolderForTesting(const std::string& folder);

} // namespace costing
