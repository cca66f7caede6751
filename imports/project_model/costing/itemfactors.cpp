// The checks that find a component's factors before it is priced: its material in its material
// table, its design pressure on its pressure curve, its trays, and the currency of its quoted
// cost. A value the tables cannot price is a reason the component is not costed, named with the
// value; a value beyond a curve's end is priced by the curve and warned.
#include "imports/project_model/costing/item.h"

#include "imports/project_model/costing/basis.h"
#include "imports/project_model/costing/slotvalue.h"
#include "imports/project_model/costing/units.h"
#include "imports/project_model/costing/valuetexts.h"
#include "imports/project_model/projectobject.h"
#include "platform/cstring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace costing {
namespace {

constexpr const char* kQuoteSlot = "CpQuotedCost";
constexpr const char* kPressureUnit = "KPAG";
// One bar is 100 kPa, so a design pressure of 1000 kPa gauge reaches the pressure curve as 10
// barg.
constexpr double kKilopascalsPerBar = 100.0;
// Far more trays than any column holds, and few enough to count in an int.
constexpr int kMostTrays = 10000;

// Codes that differ only in case are one currency: a quote in "usd" needs no conversion in a
// project kept in "USD".
bool SameCurrency(const std::string& a, const std::string& b) { return CString(a.c_str()).CompareNoCase(b.c_str()) == 0; }

bool IsMissing(const ItemResult& item, const std::string& slot)
{
    return std::find(item.missing.begin(), item.missing.end(), slot) != item.missing.end();
}

// Lists a slot once and in the order of finding, because the scan listing prints the list as it
// stands and an earlier check may have noted the same slot.
void AddMissing(ItemResult& item, const std::string& slot)
{
    if (!IsMissing(item, slot))
        item.missing.push_back(slot);
}

} // namespace

// Joins the values of the model's material slots with "/" and looks the result up as one key, so
// slots holding "CS" and "SS" are priced by the row "CS/SS". The model must already have its
// factors row, since the pointer is used untested. On false the item's material code stays empty,
// and Trays reads that as a reason already given.
bool ItemCoster::Material(const CvlProjectObject& component, ItemResult& item)
{
    const ModelFactors& factors = *m_tables.FindFactors(item.model);
    if (factors.materialSlots.empty())
        return true;
    std::vector<std::string> parts;
    for (const std::string& slot : factors.materialSlots) {
        const SlotValue value = ReadSlotValue(component, slot);
        if (value.text.empty()) {
            Absent(item, slot);
            return false;
        }
        parts.push_back(value.text);
    }
    const std::string material = JoinedTexts(parts, "/");
    const MaterialRow* row = m_tables.FindMaterial(factors.materialTable, material);
    // The combination is what the table lacks, and no single slot can be blamed for it, so all the
    // material slots are marked.
    if (!row) {
        for (const std::string& slot : factors.materialSlots)
            AddMissing(item, slot);
        m_reasons.push_back("material \"" + material + "\" (" + JoinedTexts(factors.materialSlots, "/") +
                            ") is not in the material table " + factors.materialTable + " (" +
                            JoinedTexts(m_tables.MaterialsOf(factors.materialTable)) + ")");
        return false;
    }
    // The code is kept in the table's own spelling, and Trays uses it as the key for the trays'
    // material table.
    item.materialCode = row->material;
    item.materialFactor = row->factor;
    item.sources.insert(row->source);
    return true;
}

// A model without a pressure slot keeps the factor 1. Otherwise the pressure goes to the curve in
// barg, and a blank slot goes there too, as 0 barg, so the curve has to cover that value.
bool ItemCoster::Pressure(const CvlProjectObject& component, ItemResult& item)
{
    const ModelFactors& factors = *m_tables.FindFactors(item.model);
    if (factors.pressureSlot.empty())
        return true;
    const SlotValue value = ReadSlotValue(component, factors.pressureSlot);
    // No design pressure is the correlations' own basis, near-ambient pressure.
    double barg = 0;
    if (!value.text.empty()) {
        // A text without a number and a unit that does not convert to pressure both end as an
        // empty optional, and so share one reason below.
        const std::optional<double> kilopascals =
            value.number ? ConvertUnit(*value.number, value.unit, kPressureUnit) : std::nullopt;
        if (!kilopascals) {
            AddMissing(item, factors.pressureSlot);
            m_reasons.push_back("design pressure " + factors.pressureSlot + " \"" + value.text + " " + value.unit +
                                "\" is no pressure");
            return false;
        }
        barg = *kilopascals / kKilopascalsPerBar;
    }
    item.designPressure = barg;
    if (!FactorOfCurve(factors.pressureCurve, barg, "design pressure " + ShortNumber(barg) + " barg", item,
                       item.pressureFactor)) {
        // FactorOfCurve gives the reason but does not know which slot the value came from, so the
        // caller marks it.
        AddMissing(item, factors.pressureSlot);
        return false;
    }
    return true;
}

// Needs the diameter and the material code already in the item, so the sizing and Material must
// come first. The result is built in a local and handed to the item only when every check has
// passed; a failed check leaves the item without trays.
bool ItemCoster::Trays(const CvlProjectObject& component, ItemResult& item)
{
    const TrayRow* row = m_tables.FindTrays(item.model);
    if (!row)
        return true;
    if (IsMissing(item, row->countSlot))
        return false;   // the card's reason is given
    const SlotValue count = ReadSlotValue(component, row->countSlot);
    // The test for a number comes first because the later ones dereference it. Then 0 and negative
    // counts fail the second test, and 12.5 fails the third, as its floor is 12.
    if (!count.number || *count.number < 1 || std::floor(*count.number) != *count.number) {
        AddMissing(item, row->countSlot);
        m_reasons.push_back("number of trays " + row->countSlot + " \"" + count.text + "\" must be a whole number of 1 or more");
        return false;
    }
    // The limit is tested on the double, before the cast below: converting a value that an int
    // cannot hold is undefined.
    if (*count.number > kMostTrays) {
        AddMissing(item, row->countSlot);
        m_reasons.push_back("number of trays " + row->countSlot + " \"" + count.text + "\" is more than " +
                            std::to_string(kMostTrays));
        return false;
    }
    TrayResult trays;
    trays.count = static_cast<int>(*count.number);
    // The full circle of the tower: a diameter of 2 m gives about 3.14 m2.
    trays.area = std::numbers::pi / 4.0 * item.diameter * item.diameter;
    // An area outside the range only warns, and the trays are still priced at their actual area.
    if (trays.area < row->minArea || trays.area > row->maxArea)
        Warn(item, "tray area " + ShortNumber(trays.area) + " M2 is outside the range " + ShortNumber(row->minArea) +
                       "\u2013" + ShortNumber(row->maxArea) + " of its correlation; computed as the correlation gives it");
    if (item.materialCode.empty())
        return false;   // the material's reason is given
    const MaterialRow* material = m_tables.FindMaterial(row->materialTable, item.materialCode);
    if (!material) {
        // A material code is set only for a model that has material slots, so there is a first one
        // to mark.
        AddMissing(item, m_tables.FindFactors(item.model)->materialSlots.front());
        m_reasons.push_back("trays of material \"" + item.materialCode + "\" are not in the material table " +
                            row->materialTable + " (" + JoinedTexts(m_tables.MaterialsOf(row->materialTable)) + ")");
        return false;
    }
    if (!FactorOfCurve(row->quantityCurve, trays.count, std::to_string(trays.count) + " trays", item, trays.quantityFactor)) {
        AddMissing(item, row->countSlot);
        return false;
    }
    // TrayResult::Cost multiplies these together: 20 trays of 500 each with factors 1.8 and 1 cost
    // 18000.
    trays.bareModuleFactor = material->factor;
    trays.perTray = TrayCost(*row, trays.area);
    item.trays = trays;
    item.sources.insert(material->source);
    item.sources.insert(row->source);
    return true;
}

// Answers false only for a currency that cannot be converted. A missing, zero or negative quote
// passes with the item left unquoted.
bool ItemCoster::Quote(const CvlProjectObject& component, ItemResult& item)
{
    const SlotValue quote = ReadSlotValue(component, kQuoteSlot);
    if (!quote.number || *quote.number <= 0)
        return true;   // priced by its correlation
    // A quote without a unit is taken to be in the project's currency.
    const std::string currency = quote.unit.empty() ? m_basis.currency : quote.unit;
    double rate = 1.0;
    if (!SameCurrency(currency, m_basis.currency)) {
        if (!SameCurrency(currency, kRateCurrency)) {
            AddMissing(item, kQuoteSlot);
            m_reasons.push_back("quoted cost " + quote.text + " " + currency + " is neither in the project's currency " +
                                m_basis.currency + " nor in " + kRateCurrency + ", which the project's rate converts");
            return false;
        }
        // Without a rate the quote is carried over at 1, and the flag lets the caller report that.
        // With a rate of 1.35 a quote of 1000 becomes 1350.
        if (!m_basis.currencyRate)
            m_currencyWithoutRate = true;
        rate = m_basis.currencyRate.value_or(1.0);
    }
    item.quoted = true;
    item.quote = *quote.number * rate;
    return true;
}

// Below the curve, or where it has no point, the item cannot be costed, and the factor and sources
// stay untouched. Above its end the factor is still used, with a warning. The limits in the
// messages come from the first and last rows, so a curve's rows must run from low to high.
bool ItemCoster::FactorOfCurve(const std::string& curveName, double x, const std::string& what, ItemResult& item,
                               double& factor)
{
    const std::vector<CurveRow>& curve = m_tables.Curve(curveName);
    const std::optional<CurvePoint> point = CurveFactor(curve, x, item.diameter);
    if (!point) {
        m_reasons.push_back(what + " is beyond what " + curveName + " can price");
        return false;
    }
    if (point->place == CurvePlace::Below) {
        m_reasons.push_back(what + " is below " + ShortNumber(curve.front().lowest) + ", where " + curveName + " begins");
        return false;
    }
    if (point->place == CurvePlace::Above)
        Warn(item, what + " is outside the range " + ShortNumber(curve.front().lowest) + "\u2013" +
                       ShortNumber(*curve.back().highest) + " of " + curveName + "; computed as the correlation gives it");
    item.sources.insert(point->row->source);
    factor = point->factor;
    return true;
}

} // namespace costing
