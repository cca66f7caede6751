#include "imports/project_model/costing/item.h"

#include "imports/base_object/templates.h"
#include "imports/object_file/number_text.h"
#include "imports/project_model/cards.h"
#include "imports/project_model/costing/derivedsize.h"
#include "imports/project_model/costing/slotvalue.h"
#include "imports/project_model/costing/units.h"
#include "imports/project_model/costing/valuetexts.h"
#include "imports/project_model/projectobject.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <sstream>

namespace costing {
namespace {

// The values an item lacks, named as the item's editor shows them: by their description where
// the installed definitions give one, else by the slot's own name.
std::vector<std::string> FieldsAsShown(const std::vector<std::string>& slots)
{
    std::vector<std::string> shown;
    shown.reserve(slots.size());
    for (const std::string& slot : slots) {
        const std::string description = baseobj::SlotDescription(slot);
        shown.push_back(description.empty() ? slot : description);
    }
    return shown;
}

constexpr const char* kQuotedCostSlot = "CpQuotedCost";
constexpr const char* kNumberItemsSlot = "CpNumberItems";

bool AllFinite(const std::array<double, kAccountCount>& values)
{
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

bool HasFiniteCosts(const ItemResult& item)
{
    for (double figure : {item.baseCost, item.traysBase, item.purchasedBase, item.equipment, item.delivered, item.bareModule})
        if (!std::isfinite(figure))
            return false;
    return AllFinite(item.material) && AllFinite(item.manpower) && AllFinite(item.hours);
}

// The item with its identity only, as a failed check leaves it.
ItemResult Uncosted(const ItemResult& item)
{
    ItemResult uncosted;
    uncosted.key = item.key;
    uncosted.display = item.display;
    uncosted.area = item.area;
    uncosted.model = item.model;
    uncosted.missing = item.missing;
    uncosted.row = item.row;
    return uncosted;
}

std::string TrimRight(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

double ItemResult::Material() const { return std::accumulate(material.begin(), material.end(), 0.0); }
double ItemResult::Manpower() const { return std::accumulate(manpower.begin(), manpower.end(), 0.0); }
double ItemResult::Hours() const { return std::accumulate(hours.begin(), hours.end(), 0.0); }

const char* StatusText(const ItemResult& item)
{
    switch (item.status) {
    case ItemStatus::Ok: return item.warned ? "WARNING" : "OK";
    case ItemStatus::Incomplete: return "INCOMPLETE";
    case ItemStatus::Removed: return "REMOVED";
    }
    return "";
}

std::vector<std::string> MissingCardFields(const std::string& cards)
{
    // Value cards: "V", the slot in columns 3-36, the value in 37-66. The leading "R" cards
    // carry no values.
    std::vector<std::string> missing;
    std::istringstream lines(cards);
    std::string line;
    bool sawOther = false;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        if (line[0] == 'V' && line.size() > 36) {
            if (line.substr(36, 30).find('?') != std::string::npos)
                missing.push_back(TrimRight(line.substr(2, 34)));
        } else if (line.find('?') != std::string::npos && (line[0] != 'R' || sawOther)) {
            missing.push_back(TrimRight(line.substr(0, std::min<std::size_t>(line.size(), 36))));
        }
        sawOther = sawOther || line[0] != 'R';
    }
    return missing;
}

ItemResult ItemCoster::Evaluate(const CvlProjectObject& component, const std::string& area, bool cost)
{
    ItemResult item;
    item.key = component.ObjectName().str();
    item.area = area;
    CString display;
    item.display = component.GetDisplayName(display) && !display.IsEmpty() ? display.str() : item.key;
    item.model = component.Model().str();
    item.missing = MissingCardFields(projmodel::ReadCardText(component.FnWithPath(), component.ObjectName()));
    m_absent = item.missing;
    bool complete = item.missing.empty();
    item.row = m_tables.FindModel(item.model);
    if (!item.row) {
        m_reasons.clear();
        m_absent.clear();
        m_messages.Add(Severity::Fatal, item.key, item.display + ": model \"" + item.model + "\" has no row in cost table " +
                                                      platform::PathJoin(m_tablesFolder, "equipment.tbl"));
        return item;
    }
    const bool sized = Size(component, item);
    complete = Material(component, item) && sized && complete;
    // The pressure factor of a vessel and the trays need its diameter: without a size, the
    // reasons already say why the item is not costed.
    if (sized) {
        complete = Pressure(component, item) && complete;
        complete = Trays(component, item) && complete;
    }
    complete = Quote(component, item) && complete;
    if (!complete) {
        // Every value not given is named in one "missing" list, whichever check needed it.
        if (!m_absent.empty())
            m_reasons.insert(m_reasons.begin(), "missing " + JoinedTexts(FieldsAsShown(m_absent)));
        Error(item, JoinedTexts(m_reasons, "; ") + "; not costed");
        m_reasons.clear();
        m_absent.clear();
        return item;
    }
    item.status = ItemStatus::Ok;
    // A scan prices too, so that it finds what an evaluation would: a count or quote so large
    // that some figure overflows, which must not reach the totals and the schedule as infinity
    // or NaN. Only an evaluation keeps the price and what pricing noted about the basis.
    const bool labourWithoutWage = m_labourWithoutWage;
    const bool currencyWithoutRate = m_currencyWithoutRate;
    ItemResult priced = item;
    Price(component, priced);
    if (!HasFiniteCosts(priced)) {
        Error(item, "its cost exceeds any finite amount; not costed");
        return Uncosted(item);
    }
    if (cost)
        return priced;
    m_labourWithoutWage = labourWithoutWage;
    m_currencyWithoutRate = currencyWithoutRate;
    return item;
}

bool ItemCoster::SizeValue(const CvlProjectObject& component, const std::string& slot, const std::string& unit,
                           ItemResult& item, double& value)
{
    const SlotValue given = ReadSlotValue(component, slot);
    if (!given.number) {
        Absent(item, slot);
        return false;
    }
    if (*given.number <= 0) {
        item.missing.push_back(slot);
        m_reasons.push_back("size " + slot + " " + ShortNumber(*given.number) + " must be positive");
        return false;
    }
    const std::optional<double> converted = ConvertUnit(*given.number, given.unit, unit);
    if (!converted) {
        item.missing.push_back(slot);
        m_reasons.push_back("unknown unit \"" + given.unit + "\" of " + slot + " (the table needs " + unit + ")");
        return false;
    }
    value = *converted;
    return true;
}

void ItemCoster::Absent(ItemResult& item, const std::string& slot)
{
    if (std::find(item.missing.begin(), item.missing.end(), slot) == item.missing.end())
        item.missing.push_back(slot);
    if (std::find(m_absent.begin(), m_absent.end(), slot) == m_absent.end())
        m_absent.push_back(slot);
}

// A size slot the user left empty, computed from the values its relation reads; each input is
// checked as a size is, so a missing one is named as such.
bool ItemCoster::DerivedSize(const CvlProjectObject& component, const SizeDerivation& derivation, const std::string& unit,
                             ItemResult& item, double& value)
{
    std::vector<double> inputs(derivation.inputs.size());
    bool given = true;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        given = SizeValue(component, derivation.inputs[i].slot, derivation.inputs[i].unit, item, inputs[i]) && given;
    if (!given)
        return false;
    const std::optional<double> converted = ConvertUnit(derivation.compute(inputs), derivation.unit, unit);
    if (!converted)
        return false;
    value = *converted;
    return true;
}

bool ItemCoster::Size(const CvlProjectObject& component, ItemResult& item)
{
    const EquipmentRow& row = *item.row;
    switch (row.method) {
    case SizeMethod::Quoted: {
        CString quoted;
        component.GetValueWithInheritance(kQuotedCostSlot, quoted);
        const std::optional<double> cost = objfile::ParseNumber(FirstEntry(quoted.str()));
        if (!cost || *cost <= 0) {
            item.missing.push_back(kQuotedCostSlot);
            m_reasons.push_back("model \"" + item.model + "\" has no published correlation: give " + kQuotedCostSlot);
            return false;
        }
        return true;
    }
    case SizeMethod::Value: {
        double value = 0;
        const SizeDerivation* derivation = FindSizeDerivation(row.family, row.slots[0]);
        const bool derive = derivation && !ReadSlotValue(component, row.slots[0]).number;
        if (!(derive ? DerivedSize(component, *derivation, row.unit, item, value)
                     : SizeValue(component, row.slots[0], row.unit, item, value)))
            return false;
        item.size = value;
        break;
    }
    case SizeMethod::Cylinder: {
        double diameter = 0;
        double length = 0;
        const bool sized = SizeValue(component, row.slots[0], "M", item, diameter);
        if (!(SizeValue(component, row.slots[1], "M", item, length) && sized))
            return false;
        item.diameter = diameter;
        item.size = std::numbers::pi / 4.0 * diameter * diameter * length;
        break;
    }
    }
    item.sizeUnit = row.unit;
    if (!std::isfinite(item.size) || !std::isfinite(PurchasedCost(row, item.size))) {
        m_reasons.push_back("size " + ShortNumber(item.size) + " " + row.unit + " gives no finite cost by its correlation");
        return false;
    }
    if (item.size < row.minSize || item.size > row.maxSize)
        Warn(item, "size " + ShortNumber(item.size) + " " + row.unit + " is outside the range " + ShortNumber(row.minSize) +
                       "\u2013" + ShortNumber(row.maxSize) + " of its correlation; computed as the correlation gives it");
    return true;
}

void ItemCoster::Price(const CvlProjectObject& component, ItemResult& item)
{
    const EquipmentRow& row = *item.row;
    double count = 1;
    CString number;
    if (component.GetValueWithInheritance(kNumberItemsSlot, number))
        if (const std::optional<double> given = objfile::ParseNumber(FirstEntry(number.str())); given && *given >= 1)
            count = std::floor(*given);
    const double rate = m_basis.currencyRate.value_or(1.0);
    const double escalation = row.baseIndex > 0 ? m_basis.costIndex.value_or(row.baseIndex) / row.baseIndex : 1.0;
    if (item.quoted) {
        // A quoted cost is the price of all items in their material, today.
        item.equipment = item.quote;
        item.purchasedBase = escalation > 0 && rate > 0 ? item.quote / (escalation * rate) : 0;
    } else {
        if (row.currency != m_basis.currency && !m_basis.currencyRate)
            m_currencyWithoutRate = true;
        item.baseCost = PurchasedCost(row, item.size) * count;
        item.traysBase = item.trays ? item.trays->Cost() * count : 0;
        item.purchasedBase = item.baseCost * item.materialFactor * item.pressureFactor + item.traysBase;
        item.equipment = item.purchasedBase * escalation * rate * m_basis.locationCostFactor;
        item.sources.insert(row.source);
    }
    // A quoted cost is already the price where the plant stands; a correlation's is at the
    // tables' location.
    const double location = item.quoted ? 1.0 : m_basis.locationCostFactor;
    item.bareModule = BareModuleBase(item) * escalation * rate * location;
    item.sources.insert(m_tables.FindFactors(item.model)->source);
    InstallationAccounts(item);
}

// The ratios of the accounts are fractions of the delivered cost, the purchased cost with the
// family's delivery allowance; EquipmentAndSetting also holds the delivered equipment.
void ItemCoster::InstallationAccounts(ItemResult& item)
{
    const EquipmentRow& row = *item.row;
    const DeliveryAllowance& delivery = *m_tables.FindDelivery(row.family);
    item.delivered = item.equipment * (1.0 + delivery.fraction);
    item.sources.insert(delivery.source);
    const FamilyFactors& factors = *m_tables.FindFamily(row.family);
    for (int account = 0; account < kAccountCount; ++account) {
        item.material[account] = factors[account].material * item.delivered;
        item.hours[account] =
            factors[account].hoursPerThousand * item.purchasedBase / 1000.0 * m_basis.locationHoursFactor;
        item.sources.insert(factors[account].source);
        if (m_basis.wageRate)
            item.manpower[account] = item.hours[account] * *m_basis.wageRate;
        else if (item.hours[account] > 0)
            m_labourWithoutWage = true;
    }
    item.material[0] += item.delivered;
}

double ItemCoster::BareModuleBase(const ItemResult& item) const
{
    const ModelFactors& factors = *m_tables.FindFactors(item.model);
    const double materialAndPressure = item.materialFactor * item.pressureFactor;
    // A quote stands for the purchased cost in the item's material and at its pressure, trays
    // and all.
    const double base = item.quoted ? item.purchasedBase / materialAndPressure : item.baseCost;
    const double module = factors.b1 && factors.b2 ? *factors.b1 + *factors.b2 * materialAndPressure
                                                   : factors.bareModuleFactor.value_or(1.0);
    return base * module + (item.quoted ? 0.0 : item.traysBase);
}

void ItemCoster::Error(const ItemResult& item, const std::string& text)
{
    m_messages.Add(Severity::Error, item.key, item.display + ": " + text);
}

void ItemCoster::Warn(ItemResult& item, const std::string& text)
{
    item.warned = true;
    m_messages.Add(Severity::Warn, item.key, item.display + ": " + text);
}

} // namespace costing
