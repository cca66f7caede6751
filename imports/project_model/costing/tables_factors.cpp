// The tables of the factors on a model's purchased cost: material factors, the factor curves of
// pressure and tray count, the bare-module factors of each model, the trays of trayed models and
// the delivery allowance of each family; each row checked against the tables read before it.
#include "imports/project_model/costing/tables.h"

#include "imports/project_model/costing/tablefile.h"

#include <set>

namespace costing {
namespace {

using FactorTableLines = tablefile::Lines;
using FactorTableError = tablefile::Error;

constexpr const char* kFactorsFile = "factors.tbl";
constexpr const char* kMaterialsFile = "materials.tbl";
constexpr const char* kCurvesFile = "curves.tbl";
constexpr const char* kTraysFile = "trays.tbl";
constexpr const char* kDeliveryFile = "delivery.tbl";

// Number throws first on text that is no finite number, so the test here sees only finite values;
// zero is refused too.
double PositiveNumber(const FactorTableLines& table, int line, const std::string& text, const char* what)
{
    const double number = tablefile::Number(table, line, text, what);
    if (number <= 0)
        throw FactorTableError(table.file, line, std::string(what) + " must be positive");
    return number;
}

CurveMethod MethodOfCurve(const FactorTableLines& table, int line, const std::string& text)
{
    if (text == "log")
        return CurveMethod::Log;
    if (text == "wall")
        return CurveMethod::Wall;
    if (text == "fixed")
        return CurveMethod::Fixed;
    throw FactorTableError(table.file, line, "unknown curve method \"" + text + "\"");
}

// The ranges of each curve follow one another without a gap; only the last may be open.
void CheckCurves(const FactorTableLines& table, const std::map<std::string, std::vector<CurveRow>>& curves)
{
    // The i + 1 bound skips a single-row curve and leaves the last row free to be open. Ranges 0
    // to 10 and 10 to 50 pass, while 0 to 10 and 20 to 50 leave a gap and throw. The bounds are
    // compared exactly, so both rows must give the same number. CurveFactor depends on this order
    // when it takes the first range that ends beyond x.
    for (const auto& [name, rows] : curves)
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            if (!rows[i].highest || *rows[i].highest != rows[i + 1].lowest)
                throw FactorTableError(table.file, 0, "the ranges of curve " + name + " do not follow one another");
}

} // namespace

void CostTables::LoadFactorTables(const std::string& folder)
{
    // Load must have stored the sources, families and equipment before this runs. Within it,
    // materials and curves come first because the factor rows refer to them, and trays follow the
    // factors because they need a model's material slots. A fault is thrown as the table error
    // that Load catches, so nothing is undone here.
    const FactorTableLines materials = tablefile::Read(folder, kMaterialsFile, 5);
    for (const auto& [line, f] : materials.rows) {
        MaterialRow row{f[0], f[1], PositiveNumber(materials, line, f[2], "the factor"), f[3], f[4]};
        tablefile::RequireSource(materials, line, m_sources, row.source);
        if (row.table.empty() || row.material.empty())
            throw FactorTableError(materials.file, line, "a row needs a table and a material");
        // The lookup ignores the case of the material, so "CS" and "cs" in one table count as the
        // same material given twice.
        if (FindMaterial(row.table, row.material))
            throw FactorTableError(materials.file, line, "material " + row.material + " of " + row.table + " given twice");
        m_materials.push_back(std::move(row));
    }

    const FactorTableLines curves = tablefile::Read(folder, kCurvesFile, 8);
    for (const auto& [line, f] : curves.rows) {
        CurveRow row;
        row.curve = f[0];
        row.method = MethodOfCurve(curves, line, f[1]);
        row.lowest = tablefile::Number(curves, line, f[2], "the lowest value");
        // An empty field leaves the range without an upper end, which CheckCurves accepts only in
        // a curve's last row.
        row.highest = tablefile::OptionalNumber(curves, line, f[3], "the highest value");
        // Constants left empty count as 0. A log row with all three empty has the factor 1 at each
        // x, while a wall row still fails the test below without its first and third constants.
        row.a = tablefile::OptionalNumber(curves, line, f[4], "the first constant").value_or(0);
        row.b = tablefile::OptionalNumber(curves, line, f[5], "the second constant").value_or(0);
        row.c = tablefile::OptionalNumber(curves, line, f[6], "the third constant").value_or(0);
        row.source = f[7];
        tablefile::RequireSource(curves, line, m_sources, row.source);
        if (row.curve.empty())
            throw FactorTableError(curves.file, line, "a row needs a curve");
        if (row.highest && *row.highest <= row.lowest)
            throw FactorTableError(curves.file, line, "the range must be increasing");
        // The first constant is the stress that the pressure term is subtracted from, and the
        // third is the divisor, so neither may be zero or less.
        if (row.method == CurveMethod::Wall && (row.a <= 0 || row.c <= 0))
            throw FactorTableError(curves.file, line, "a wall needs a positive stress and least wall");
        if (row.method == CurveMethod::Fixed && row.a <= 0)
            throw FactorTableError(curves.file, line, "a fixed factor must be positive");
        // Rows gather under their curve's name in file order, so rows of different curves may be
        // mixed, but those of one curve must ascend. The name is read as the key before push_back
        // moves the row.
        m_curves[row.curve].push_back(std::move(row));
    }
    // Waits until all rows are in, since a range can only be judged against the one after it.
    CheckCurves(curves, m_curves);

    const FactorTableLines factors = tablefile::Read(folder, kFactorsFile, 9);
    for (const auto& [line, f] : factors.rows) {
        ModelFactors row;
        row.model = f[0];
        row.materialSlots = tablefile::List(f[1]);
        row.materialTable = f[2];
        row.pressureSlot = f[3];
        row.pressureCurve = f[4];
        row.b1 = tablefile::OptionalNumber(factors, line, f[5], "B1");
        row.b2 = tablefile::OptionalNumber(factors, line, f[6], "B2");
        row.bareModuleFactor = tablefile::OptionalNumber(factors, line, f[7], "F_BM");
        row.source = f[8];
        tablefile::RequireSource(factors, line, m_sources, row.source);
        if (!FindModel(row.model))
            throw FactorTableError(factors.file, line, "model \"" + row.model + "\" has no row in equipment.tbl");
        if (FindFactors(row.model))
            throw FactorTableError(factors.file, line, "model \"" + row.model + "\" given twice");
        // Slots and table are given together or both left empty, and a named table must already
        // have at least one material. The pressure slot and its curve follow the same rule below.
        if (row.materialSlots.empty() != row.materialTable.empty() ||
            (!row.materialTable.empty() && MaterialsOf(row.materialTable).empty()))
            throw FactorTableError(factors.file, line, "material slots need a material table of materials.tbl");
        if (row.pressureSlot.empty() != row.pressureCurve.empty() ||
            (!row.pressureCurve.empty() && Curve(row.pressureCurve).empty()))
            throw FactorTableError(factors.file, line, "a pressure slot needs a curve of curves.tbl");
        // Just one of the two forms is accepted. B1 without B2 fails the first test; B1 and B2
        // together with F_BM, or none of the three, make both sides of the second test equal and
        // fail there.
        const bool constants = row.b1 && row.b2;
        if (row.b1.has_value() != row.b2.has_value() || constants == row.bareModuleFactor.has_value() ||
            (row.bareModuleFactor && *row.bareModuleFactor <= 0))
            throw FactorTableError(factors.file, line, "a row needs B1 and B2, or a positive F_BM");
        m_factors.push_back(std::move(row));
    }
    // Quoted models need a factor row too. Once this loop has passed, FindFactors finds a row for
    // each equipment model, which the tray check below relies on.
    for (const EquipmentRow& model : m_equipment)
        if (!FindFactors(model.model))
            throw FactorTableError(factors.file, 0, "model \"" + model.model + "\" has no row");

    const FactorTableLines trays = tablefile::Read(folder, kTraysFile, 10);
    for (const auto& [line, f] : trays.rows) {
        TrayRow row;
        row.model = f[0];
        row.countSlot = f[1];
        row.k1 = tablefile::Number(trays, line, f[2], "K1");
        row.k2 = tablefile::Number(trays, line, f[3], "K2");
        row.k3 = tablefile::Number(trays, line, f[4], "K3");
        // An area range that starts above zero keeps the logarithm in TrayCost defined throughout
        // it.
        row.minArea = PositiveNumber(trays, line, f[5], "the smallest area");
        row.maxArea = PositiveNumber(trays, line, f[6], "the largest area");
        row.materialTable = f[7];
        row.quantityCurve = f[8];
        row.source = f[9];
        tablefile::RequireSource(trays, line, m_sources, row.source);
        const EquipmentRow* model = FindModel(row.model);
        // Trays are priced by the area of a diameter, and Cylinder is the size method that has one
        // among its values.
        if (!model || model->method != SizeMethod::Cylinder)
            throw FactorTableError(trays.file, line, "trays need a cylinder model of equipment.tbl");
        // Not null here: the model is known to be in the equipment table, and each of those has a
        // factor row by now.
        const ModelFactors* modelFactors = FindFactors(row.model);
        // FindTrays sees only the rows stored so far, so a second tray row for a model is refused.
        if (FindTrays(row.model) || row.countSlot.empty() || modelFactors->materialSlots.empty())
            throw FactorTableError(trays.file, line, "a model's trays need its count slot and its material slots, once");
        if (row.maxArea <= row.minArea || MaterialsOf(row.materialTable).empty() || Curve(row.quantityCurve).empty())
            throw FactorTableError(trays.file, line, "trays need an area range, a material table and a quantity curve");
        m_trays.push_back(std::move(row));
    }

    const FactorTableLines delivery = tablefile::Read(folder, kDeliveryFile, 3);
    for (const auto& [line, f] : delivery.rows) {
        const double fraction = tablefile::Number(delivery, line, f[1], "the allowance");
        tablefile::RequireSource(delivery, line, m_sources, f[2]);
        // An allowance of 0 is valid, so a family without a delivery charge still states it in a
        // row of its own.
        if (!m_families.count(f[0]) || fraction < 0)
            throw FactorTableError(delivery.file, line, "a family of installation.tbl and an allowance of 0 or more");
        if (!m_delivery.emplace(f[0], DeliveryAllowance{fraction, f[2]}).second)
            throw FactorTableError(delivery.file, line, "family " + f[0] + " given twice");
    }
    // The rows above prove that each allowance has a family; this loop proves the reverse, so
    // FindDelivery finds an entry for each loaded family.
    for (const auto& [family, accounts] : m_families)
        if (!m_delivery.count(family))
            throw FactorTableError(delivery.file, 0, "family " + family + " has no allowance");
}

} // namespace costing
