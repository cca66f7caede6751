/*
 * Loads the cost tables into one checked CostTables and computes figures from its rows. Load reads
 * sources, installation, equipment and then the factor tables, because later rows are checked
 * against those already stored; a table fault is thrown and ends in Load as the fatal message. The
 * Find methods hand out pointers into the object's own containers, so the object must outlive
 * them. PurchasedCost, TrayCost and the logarithmic ranges of CurveFactor share one correlation.
 * TablesFolder names the folder to load from, which a test can replace.
 */
#include "imports/project_model/costing/tables.h"

#include "imports/object_file/number_text.h"
#include "imports/project_model/costing/tablefile.h"
#include "imports/project_model/costing/units.h"
#include "imports/registry/installpath.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/cstring.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace costing {
namespace {

using tablefile::Number;
using tablefile::RequireSource;
using TableLines = tablefile::Lines;
using TableError = tablefile::Error;

constexpr const char* kEquipmentFile = "equipment.tbl";
constexpr const char* kInstallationFile = "installation.tbl";
constexpr const char* kSourcesFile = "sources.tbl";

// The string is built on first use, and the returned reference lets the setter write the same
// object that TablesFolder reads.
std::string& FolderOverride()
{
    static std::string folder;
    return folder;
}

// Compares the model exactly, case included, and gives null when no row matches. The pointer leads
// into the vector, so a row added later may invalidate it.
template <typename Row>
const Row* RowOfModel(const std::vector<Row>& rows, const std::string& model)
{
    for (const Row& row : rows)
        if (row.model == model)
            return &row;
    return nullptr;
}

// 10^(a + b log10 x + c (log10 x)^2): the form of the appendix's cost and factor correlations.
double LogQuadratic(double a, double b, double c, double x)
{
    // The logarithm needs x above zero. With a = 1, b = 0.5, c = 0 and x = 100, logX is 2 and the
    // result is 10^2 = 100.
    const double logX = std::log10(x);
    return std::pow(10.0, a + b * logX + c * logX * logX);
}

// The vessel's wall thickness against the least wall: (x + 1) is the design pressure in barg
// with the source's margin of one bar, 0.6 the coefficient of the thin-shell formula.
constexpr double kPressureMarginBar = 1.0;
constexpr double kThinShellCoefficient = 0.6;

std::optional<double> WallFactor(const CurveRow& row, double pressure, double diameter)
{
    const double designed = pressure + kPressureMarginBar;
    // At a pressure of 9, designed is 10; with a = 106 the stress term is 106 - 6 = 100. A
    // diameter of 2 and b = 0.02 then give a thickness of 10 * 2 / 200 + 0.02 = 0.12, and c = 0.06
    // makes the factor 2.
    const double stressTerm = row.a - kThinShellCoefficient * designed;
    // A stress term of zero or less would divide by zero or turn the thickness negative, so no
    // factor exists at such a pressure.
    if (stressTerm <= 0 || diameter <= 0 || row.c <= 0)
        return std::nullopt;
    const double thickness = designed * diameter / (2.0 * stressTerm) + row.b;
    // A vessel that could be thinner than the least wall c is still built with it, hence no factor
    // below 1.
    return std::max(1.0, thickness / row.c);
}

// Only a Wall range uses the diameter, and a Fixed range ignores x as well.
std::optional<double> RangeFactor(const CurveRow& row, double x, double diameter)
{
    switch (row.method) {
    case CurveMethod::Fixed: return row.a;
    case CurveMethod::Wall: return WallFactor(row, x, diameter);
    case CurveMethod::Log:
        if (row.a == 0 && row.b == 0 && row.c == 0)
            return 1.0;   // also where log10 x is undefined (x <= 0)
        if (x <= 0)
            return std::nullopt;
        return LogQuadratic(row.a, row.b, row.c, x);
    }
    return std::nullopt;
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

std::size_t SlotsNeeded(SizeMethod method)
{
    switch (method) {
    case SizeMethod::Value: return 1;
    case SizeMethod::Cylinder: return 2;
    case SizeMethod::Quoted: return 0;
    }
    return 0;
}

EquipmentRow EquipmentLine(const TableLines& table, int line, const std::vector<std::string>& f,
                           const std::map<std::string, std::string>& sources)
{
    EquipmentRow row;
    row.model = f[0];
    row.family = f[1];
    row.method = Method(table, line, f[2]);
    row.slots = tablefile::List(f[3]);
    row.unit = f[4];
    row.source = f[13];
    RequireSource(table, line, sources, row.source);
    if (row.model.empty() || row.family.empty())
        throw TableError(table.file, line, "a row needs a model and a family");
    if (row.slots.size() != SlotsNeeded(row.method))
        throw TableError(table.file, line, "size method \"" + f[2] + "\" needs " +
                                               std::to_string(SlotsNeeded(row.method)) + " value slots");
    // A quoted model leaves here with its constants, size range, index, year and currency at their
    // defaults; those fields of its line are not parsed, and its unit is stored unchecked.
    if (row.method == SizeMethod::Quoted)
        return row;
    // The size formed from diameter and length is in cubic metres, so a correlation in another
    // unit would be fed a wrong number.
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
    row.baseYear = tablefile::Year(table, line, f[11], "the base year");
    row.currency = f[12];
    // A smallest size above zero keeps log10 of the size defined over the whole range.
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
    // The index returned is the position in a FamilyFactors array, so the order of kAccountNames
    // fixes the layout of each family's factors.
    for (int i = 0; i < kAccountCount; ++i)
        if (name == kAccountNames[i])
            return i;
    throw TableError(table.file, line, "unknown account \"" + name + "\"");
}

} // namespace

std::optional<CostTables> CostTables::Load(const std::string& folder, std::string& fatal)
{
    try {
        // Filled as a local object, so a fault at a later step discards the partly loaded tables.
        CostTables tables;
        const TableLines sources = tablefile::Read(folder, kSourcesFile, 2);
        for (const auto& [line, f] : sources.rows) {
            if (f[0].empty() || f[1].empty())
                throw TableError(sources.file, line, "a source needs an id and a citation");
            if (!tables.m_sources.emplace(f[0], f[1]).second)
                throw TableError(sources.file, line, "source \"" + f[0] + "\" given twice");
        }
        const TableLines installation = tablefile::Read(folder, kInstallationFile, 5);
        // A family's array has all its accounts from the first row on, with zeros where nothing
        // was read. This set therefore records which accounts were really given, for the duplicate
        // test in the loop and the completeness test after it.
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
        // The indices in a set are distinct and lie in 0 to 7, so a set of eight means no account
        // is missing.
        for (const auto& [family, accounts] : accountsGiven)
            if (accounts.size() != kAccountCount)
                throw TableError(installation.file, 0, "family " + family + " lacks accounts");
        const TableLines equipment = tablefile::Read(folder, kEquipmentFile, 14);
        for (const auto& [line, f] : equipment.rows) {
            EquipmentRow row = EquipmentLine(equipment, line, f, tables.m_sources);
            // Looked up before the row is stored, so only earlier rows can match.
            if (tables.FindModel(row.model))
                throw TableError(equipment.file, line, "model \"" + row.model + "\" given twice");
            if (!tables.m_families.count(row.family))
                throw TableError(equipment.file, line, "family \"" + row.family + "\" has no installation rows");
            tables.m_equipment.push_back(std::move(row));
        }
        // Must come last: it checks against the sources, families and equipment stored above, and
        // its faults reach the catch below.
        tables.LoadFactorTables(folder);
        return tables;
    } catch (const TableError& error) {
        // Only table faults become a message; other exceptions pass on to the caller.
        fatal = error.Text();
        return std::nullopt;
    }
}

const EquipmentRow* CostTables::FindModel(const std::string& model) const { return RowOfModel(m_equipment, model); }

const FamilyFactors* CostTables::FindFamily(const std::string& family) const
{
    const auto found = m_families.find(family);
    return found == m_families.end() ? nullptr : &found->second;
}

const ModelFactors* CostTables::FindFactors(const std::string& model) const { return RowOfModel(m_factors, model); }

const MaterialRow* CostTables::FindMaterial(const std::string& table, const std::string& material) const
{
    // The table name must match exactly; a linear search returns the first match.
    for (const MaterialRow& row : m_materials)
        if (row.table == table && CString(row.material.c_str()).CompareNoCase(material.c_str()) == 0)
            return &row;
    return nullptr;
}

std::vector<std::string> CostTables::MaterialsOf(const std::string& table) const
{
    std::vector<std::string> materials;
    for (const MaterialRow& row : m_materials)
        if (row.table == table)
            materials.push_back(row.material);
    return materials;
}

const std::vector<CurveRow>& CostTables::Curve(const std::string& name) const
{
    // The empty vector is static so that the returned reference stays valid after the call.
    static const std::vector<CurveRow> none;
    const auto found = m_curves.find(name);
    return found == m_curves.end() ? none : found->second;
}

const TrayRow* CostTables::FindTrays(const std::string& model) const { return RowOfModel(m_trays, model); }

const DeliveryAllowance* CostTables::FindDelivery(const std::string& family) const
{
    const auto found = m_delivery.find(family);
    return found == m_delivery.end() ? nullptr : &found->second;
}

std::string CostTables::Citation(const std::string& source) const
{
    const auto found = m_sources.find(source);
    return found == m_sources.end() ? std::string() : found->second;
}

// The size must be above zero and in the row's unit. The row's size range is not tested here, so
// the caller has to compare it.
double PurchasedCost(const EquipmentRow& row, double size) { return LogQuadratic(row.k1, row.k2, row.k3, size); }

double TrayCost(const TrayRow& row, double area) { return LogQuadratic(row.k1, row.k2, row.k3, area); }

std::optional<CurvePoint> CurveFactor(const std::vector<CurveRow>& curve, double x, double diameter)
{
    if (curve.empty())
        return std::nullopt;
    // For ranges 0 to 10 and 10 to 50: x = -1 is Below with factor 1, x = 10 uses the second
    // range, x = 50 still counts as Within, and x = 60 is Above. The row pointer leads into the
    // curve passed in, which must outlive the point.
    CurvePoint point;
    point.row = &curve.back();
    if (x < curve.front().lowest) {
        point.place = CurvePlace::Below;
        point.row = &curve.front();
        return point;
    }
    // The first range that ends beyond x is the right one only because the ranges ascend without
    // gaps. When none does, the last range set above stays in place.
    for (const CurveRow& row : curve)
        if (!row.highest || x < *row.highest) {
            point.row = &row;
            break;
        }
    const CurveRow& last = curve.back();
    if (last.highest && x > *last.highest)
        point.place = CurvePlace::Above;
    // Above the end, the last range is evaluated at x itself, not at its upper bound, so the
    // factor is an extrapolation.
    const std::optional<double> factor = RangeFactor(*point.row, x, diameter);
    if (!factor)
        return std::nullopt;
    point.factor = *factor;
    return point;
}

std::string TablesFolder()
{
    // An override is the complete folder, with no "costing" added; setting it to an empty string
    // brings the installed folder back.
    if (!FolderOverride().empty())
        return FolderOverride();
    char source[MAX_PATH] = {};
    const std::string data = ZOVRegGetInstallDir("SourceDir", source, MAX_PATH) ? std::string(source)
                                                                                : platform::InstalledDataDir();
    return platform::PathJoin(data, "costing");
}

void SetTablesFolderForTesting(const std::string& folder) { FolderOverride() = folder; }

} // namespace costing
