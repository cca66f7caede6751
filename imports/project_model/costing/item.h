// One component's check and cost: its card text complete, its model in the cost table, its size
// positive and in known units, its material and design pressure in their tables' ranges, its
// trays and its quoted cost's currency known; then the purchased cost by the correlation and
// factors (or its quoted cost), escalated and converted, its bare-module cost, and the material,
// hours and manpower of the eight accounts on the delivered cost.
#pragma once

#include "imports/project_model/costing/basis.h"
#include "imports/project_model/costing/messages.h"
#include "imports/project_model/costing/tables.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CvlProjectObject;

namespace costing {

enum class ItemStatus { Ok, Incomplete, Removed };

// The trays of a trayed component, at the table's basis.
struct TrayResult
{
    int count = 0;
    double area = 0;               // m2, the tower's cross-section
    double perTray = 0;            // Cp0 of one carbon-steel tray
    double bareModuleFactor = 1;   // F_BM by material
    double quantityFactor = 1;     // F_q by the number of trays

    double Cost() const { return count * perTray * bareModuleFactor * quantityFactor; }
};

struct ItemResult
{
    std::string key;       // object name
    std::string display;   // display key (components) or display name (areas)
    std::string area;      // the area's object name
    std::string model;
    ItemStatus status = ItemStatus::Incomplete;
    bool warned = false;   // the run gave a warning of the item's own (a size outside its range)
    std::vector<std::string> missing;   // slots without a value, or the size's slots
    double size = 0;
    std::string sizeUnit;
    double diameter = 0;        // m, of a cylinder
    std::string materialCode;   // as the material table names it; empty without material slots
    double materialFactor = 1;  // F_M
    double designPressure = 0;  // barg
    double pressureFactor = 1;  // F_P
    std::optional<TrayResult> trays;
    bool quoted = false;
    double quote = 0;           // the quoted cost in the project's currency
    double baseCost = 0;        // Cp0 of all items: carbon steel, near-ambient, the table's basis
    double traysBase = 0;       // the trays of all items at the table's basis
    double purchasedBase = 0;   // purchased cost at the table's index and currency, all items
    double equipment = 0;       // purchased cost in the project's currency and index
    double delivered = 0;       // the equipment with its delivery allowance
    double bareModule = 0;      // bare-module cost in the project's currency and index
    std::set<std::string> sources;   // the ids of the table rows that priced it
    std::array<double, kAccountCount> material{};
    std::array<double, kAccountCount> manpower{};
    std::array<double, kAccountCount> hours{};
    const EquipmentRow* row = nullptr;

    bool Costed() const { return status == ItemStatus::Ok; }
    double Material() const;
    double Manpower() const;
    double Hours() const;
    double Direct() const { return Material() + Manpower(); }
};

// The status the report and the scan listing show: a costed item with a warning of its own
// reads "WARNING", not "OK".
const char* StatusText(const ItemResult& item);

// The slots whose values a card text marks missing ("?").
std::vector<std::string> MissingCardFields(const std::string& cards);

struct SizeDerivation;

class ItemCoster
{
public:
    ItemCoster(const CostTables& tables, const Basis& basis, const std::string& tablesFolder, Messages& messages)
        : m_tables(tables), m_basis(basis), m_tablesFolder(tablesFolder), m_messages(messages) {}

    // Checks the component and, with cost set and the checks passed, prices it. Findings go to
    // the messages.
    ItemResult Evaluate(const CvlProjectObject& component, const std::string& area, bool cost);
    // Whether some costed item had labour hours while the basis has no wage rate.
    bool LabourWithoutWage() const { return m_labourWithoutWage; }
    // Whether some costed item was converted at a rate the basis does not give.
    bool CurrencyWithoutRate() const { return m_currencyWithoutRate; }

private:
    bool Size(const CvlProjectObject& component, ItemResult& item);
    bool SizeValue(const CvlProjectObject& component, const std::string& slot, const std::string& unit,
                   ItemResult& item, double& value);
    bool DerivedSize(const CvlProjectObject& component, const SizeDerivation& derivation, const std::string& unit,
                     ItemResult& item, double& value);
    // Notes a slot the check needs that the component does not give.
    void Absent(ItemResult& item, const std::string& slot);
    // The checks of itemfactors.cpp: each finds its factor, or gives its reasons and answers false.
    bool Material(const CvlProjectObject& component, ItemResult& item);
    bool Pressure(const CvlProjectObject& component, ItemResult& item);
    bool Trays(const CvlProjectObject& component, ItemResult& item);
    bool Quote(const CvlProjectObject& component, ItemResult& item);
    // A factor of a curve at x for the item, named what; false with a reason below the curve.
    bool FactorOfCurve(const std::string& curve, double x, const std::string& what, ItemResult& item, double& factor);
    void Price(const CvlProjectObject& component, ItemResult& item);
    double BareModuleBase(const ItemResult& item) const;
    void InstallationAccounts(ItemResult& item);
    void Error(const ItemResult& item, const std::string& text);
    void Warn(ItemResult& item, const std::string& text);

    const CostTables& m_tables;
    const Basis& m_basis;
    std::string m_tablesFolder;
    Messages& m_messages;
    std::vector<std::string> m_reasons;   // why the item being checked cannot be costed
    std::vector<std::string> m_absent;    // the values it needs and does not give, in order
    bool m_labourWithoutWage = false;
    bool m_currencyWithoutRate = false;
};

} // namespace costing
