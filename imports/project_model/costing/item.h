// One component's check and cost: its card text complete, its model in the cost table, its size
// positive and in known units; then the purchased cost by the correlation (or its quoted cost),
// escalated and converted, and the material, hours and manpower of the eight accounts.
#pragma once

#include "imports/project_model/costing/basis.h"
#include "imports/project_model/costing/messages.h"
#include "imports/project_model/costing/tables.h"

#include <array>
#include <string>
#include <vector>

class CvlProjectObject;

namespace costing {

enum class ItemStatus { Ok, Incomplete, Removed };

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
    bool quoted = false;
    double purchasedBase = 0;   // purchased cost at the table's index and currency, all items
    double equipment = 0;       // purchased cost in the project's currency and index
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
    void Price(const CvlProjectObject& component, ItemResult& item);
    void Error(const ItemResult& item, const std::string& text);
    void Warn(ItemResult& item, const std::string& text);

    const CostTables& m_tables;
    const Basis& m_basis;
    std::string m_tablesFolder;
    Messages& m_messages;
    std::vector<std::string> m_reasons;   // why the item being checked cannot be costed
    bool m_labourWithoutWage = false;
    bool m_currencyWithoutRate = false;
};

} // namespace costing
