/*
 * Turns a finished run into its texts: the report and its web page, the scan listing, the
 * identification and results files, and the cost texts and design sheet of a single item. Nothing
 * is priced here; the functions read the areas and items of the run, and the totals are summed
 * from the items whenever they are asked for. Amounts are rounded only as they are written, so
 * totals come from unrounded figures. The report is laid out in padded columns, while the results
 * files use tabs and pass names through LineField.
 */
#include "imports/project_model/costing/results.h"

#include "imports/project_model/costing/valuetexts.h"
#include "imports/project_model/modelfiles.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <set>

namespace costing {
namespace {

std::string Format(const char* format, auto... values)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// The value with the given digits after the point, as printf's "%.<digits>f" writes it (the
// conversion is specified to match it), without parsing a format for each of the run's many
// figures.
std::string Fixed(double value, int digits)
{
    char buffer[512];
    // The largest double has 309 digits before the point, so the buffer holds any value at the few
    // decimals used here. The fallback serves only a result too long for it.
    const auto [end, failure] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (failure != std::errc())
        return Format("%.*f", digits, value);
    // to_chars writes no terminating null, so the string is made from the range up to its end
    // pointer.
    return std::string(buffer, end);
}

// The fields of the report's lines have fixed widths, and a reader must always find a blank
// between two of them: a text that fills its field, or more, widens it by just that blank on
// its line instead of running into the next field or being cut.
std::string Column(std::string text, std::size_t width)
{
    // "OK" in a field of 11 gets 9 blanks; a text of 11 characters gets one and takes 12, which
    // shifts the rest of that line by one.
    text.append(text.size() < width ? width - text.size() : 1, ' ');
    return text;
}

// The same for a right-aligned field: the blank goes before the text.
std::string RightColumn(const std::string& text, std::size_t width)
{
    // "1250" in a field of 15 gets 11 blanks before it.
    return std::string(text.size() < width ? width - text.size() : 1, ' ') + text;
}

// The widths of the report's fields (data/costing/README.md).
constexpr std::size_t kItemWidth = 40;
constexpr std::size_t kItemCodeWidth = 14;   // of a display key "%-14s%s"
constexpr std::size_t kStatusWidth = 11;
constexpr std::size_t kSizeWidth = 16;
constexpr std::size_t kUnitWidth = 3;
constexpr std::size_t kCostWidth = 15;
constexpr std::size_t kHoursWidth = 12;
constexpr std::size_t kSourceWidth = 12;
constexpr std::size_t kTotalLabelWidth = 24;
constexpr std::size_t kScanKindWidth = 10;
constexpr std::size_t kSheetLabelWidth = 34;

// The size and its unit; a size of text ("QUOTED", "-") has no unit.
std::string SizeColumns(const std::string& size, const std::string& unit)
{
    return RightColumn(size, kSizeWidth) + " " + Column(unit, kUnitWidth);
}

// The three cost columns of an item, area or account line.
std::string CostColumns(const std::string& first, const std::string& second, const std::string& hours)
{
    return RightColumn(first, kCostWidth) + RightColumn(second, kCostWidth) + RightColumn(hours, kHoursWidth);
}

// An item's or area's cost columns: the purchased equipment, the equipment cost as the component
// list shows it (the EquipmentAndSetting account's material: the delivered equipment and its
// setting), the direct cost and hours of the accounts' method, and the bare-module cost, the
// module method's estimate of the same item.
std::string ItemCostColumns(const std::string& purchased, const std::string& equipmentCost, const std::string& direct,
                            const std::string& hours, const std::string& bareModule)
{
    return RightColumn(purchased, kCostWidth) + CostColumns(equipmentCost, direct, hours) + RightColumn(bareModule, kCostWidth);
}

// A component's display key as two fields, its item code and its name, so that a code that
// fills all its characters stays apart from the name.
std::string ItemColumns(const std::string& display)
{
    // The name starts at the fifteenth character. The length test matters because substr throws
    // when its start lies beyond the end of a shorter key.
    const std::string name = display.size() > kItemCodeWidth ? display.substr(kItemCodeWidth) : std::string();
    // The code's field is one wider than the code itself, so a code of 14 characters still has its
    // blank and the name starts at the same column on each line.
    return Column(Column(projmodel::ItemCodeOf(display), kItemCodeWidth + 1) + name, kItemWidth);
}

// The start value must be 0.0: with a plain 0 accumulate would add in int and drop the fractions.
double Sum(const std::array<double, kAccountCount>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// The set gives each id once and in sorted order. Items not costed are passed over because a check
// may have noted its source before a later check failed.
std::vector<std::string> SourcesUsed(const RunData& run)
{
    std::set<std::string> ids;
    for (const AreaResult& area : run.areas)
        for (const ItemResult& item : area.items)
            if (item.Costed())
                ids.insert(item.sources.begin(), item.sources.end());
    return {ids.begin(), ids.end()};
}

// Names the project's index and each different base index of the tables the run used, as in "650;
// tables at 500 (2010)". The set joins items that share a base and sorts the bases as text, not by
// number.
std::string IndexText(const RunData& run)
{
    std::set<std::string> bases;
    for (const AreaResult& area : run.areas)
        for (const ItemResult& item : area.items)
            if (item.row && item.row->method != SizeMethod::Quoted)
                bases.insert(ShortNumber(item.row->baseIndex) + " (" + std::to_string(item.row->baseYear) + ")");
    std::string tables;
    for (const std::string& base : bases)
        tables += (tables.empty() ? "" : ", ") + base;
    const std::string project = run.basis.costIndex ? ShortNumber(*run.basis.costIndex) : "the tables' base index";
    return project + (tables.empty() ? "" : "; tables at " + tables);
}

} // namespace

// A small negative such as -0.3 would print as "-0"; it rounds to zero, so a plain 0 is written in
// its place.
std::string Money(double value) { return Fixed(std::round(value) == 0 ? 0.0 : value, 0); }
std::string HoursText(double value) { return Fixed(value, 1); }

// An item that is not costed adds to its count and to nothing else, so figures left from a partial
// evaluation stay out of the sums.
void Totals::Add(const ItemResult& item)
{
    if (!item.Costed()) {
        ++notCosted;
        return;
    }
    ++costed;
    equipment += item.equipment;
    bareModule += item.bareModule;
    for (int i = 0; i < kAccountCount; ++i) {
        material[i] += item.material[i];
        manpower[i] += item.manpower[i];
        hours[i] += item.hours[i];
    }
}

double Totals::Material() const { return Sum(material); }
double Totals::Manpower() const { return Sum(manpower); }
double Totals::Hours() const { return Sum(hours); }

// The id is the run's time in UTC to the second, so it does not depend on the machine's time zone
// and is the same in each text of the run. Two runs started within one second share an id.
std::string RunData::RunId() const
{
    std::tm parts{};
    gmtime_r(&time, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// Walks all the items at each call and keeps no result, so a caller that needs several figures
// should hold on to the returned totals.
Totals RunData::ProjectTotals() const
{
    Totals totals;
    for (const AreaResult& area : areas)
        for (const ItemResult& item : area.items)
            totals.Add(item);
    return totals;
}

std::vector<std::pair<std::string, double>> SummaryTotals(const RunData& run)
{
    const Totals totals = run.ProjectTotals();
    // At least one year, so that a basis without spending years does not divide by zero below.
    const int years = std::max(1, run.basis.spendingYears);
    // The equipment account's material already contains the purchased equipment, so the
    // installation material is what remains after taking it out: 150 of material with 100 of
    // equipment leaves 50.
    return {
        {"Purchased Equipment Cost", totals.equipment},
        {"Installation Material Cost", totals.Material() - totals.equipment},
        {"Installation Manpower Cost", totals.Manpower()},
        {"Total Material Cost", totals.Material()},
        {"Total Direct Cost", totals.Direct()},
        {"Capital Spending Per Year", totals.Direct() / years},
    };
}

// Writes the head, one table for each area, the accounts over the whole project and the closing
// totals. The run must have its tables, which give the citation of each source. A missing currency
// rate is shown as 1, and a missing wage rate as manpower not costed.
std::string ReportText(const RunData& run, const std::string& title)
{
    std::string text;
    text += title + "\n";
    text += std::string(title.size(), '=') + "\n";
    text += "Project     : " + run.project + "\n";
    text += "Scenario    : " + run.scenario + "\n";
    text += "Run         : " + run.RunId() + "\n";
    text += "Currency    : " + run.basis.currency + " (" + ShortNumber(run.basis.currencyRate.value_or(1.0)) +
            " per unit of the tables' currency)\n";
    text += "Cost index  : " + IndexText(run) + "\n";
    text += "Wage rate   : " + (run.basis.wageRate ? ShortNumber(*run.basis.wageRate) + " " + run.basis.currency + "/H"
                                                   : std::string("none: manpower not costed")) + "\n";
    text += "Sources     :\n";
    for (const std::string& source : SourcesUsed(run))
        text += "  " + Column(source, kSourceWidth) + run.tables->Citation(source) + "\n";
    // Built with the same column functions as the item lines, so a changed width moves headings
    // and figures together.
    const std::string heading = "  " + Column("ITEM", kItemWidth) + Column("STATUS", kStatusWidth) +
                                SizeColumns("SIZE", "") + ItemCostColumns("PURCHASED", "EQUIPMENT COST", "DIRECT", "MANHOURS", "BARE MODULE") +
                                "\n";
    for (const AreaResult& area : run.areas) {
        text += "\nAREA " + area.display + "\n" + heading;
        Totals totals;
        for (const ItemResult& item : area.items) {
            totals.Add(item);
            text += "  " + ItemColumns(item.display) + Column(StatusText(item), kStatusWidth);
            // The size is shown for a costed item whose row works from one, even if a quote set
            // its price. "QUOTED" stands for a costed item without such a size, and "-" for one
            // not costed.
            if (item.Costed() && item.row && item.row->method != SizeMethod::Quoted)
                text += SizeColumns(Fixed(item.size, 3), item.sizeUnit);
            else
                text += SizeColumns(item.Costed() ? "QUOTED" : "-", "");
            // Account 0 is the equipment with its setting. Items not costed get dashes, since
            // zeros would read as a price.
            if (item.Costed())
                text += ItemCostColumns(Money(item.equipment), Money(item.material[0]), Money(item.Direct()), HoursText(item.Hours()),
                                        Money(item.bareModule));
            else
                text += ItemCostColumns("-", "-", "-", "-", "-");
            text += "\n";
        }
        // The label takes the item and status fields together, 51 characters, and the size columns
        // stay blank, so the sums stand under the figures they add.
        text += "  " + Column("AREA TOTAL", kItemWidth + kStatusWidth) + SizeColumns("", "") +
                ItemCostColumns(Money(totals.equipment), Money(totals.material[0]), Money(totals.Direct()), HoursText(totals.Hours()),
                                Money(totals.bareModule)) + "\n";
    }
    // Summed again from the items and not from the printed area lines, so the rounding of those
    // lines does not add up here.
    const Totals totals = run.ProjectTotals();
    text += "\nACCOUNTS\n  " + Column("ACCOUNT", kTotalLabelWidth) + CostColumns("MATERIAL", "MANPOWER", "MANHOURS") + "\n";
    // The account names and the three arrays share one index, so their order must stay the same.
    for (int i = 0; i < kAccountCount; ++i)
        text += "  " + Column(kAccountNames[i], kTotalLabelWidth) +
                CostColumns(Money(totals.material[i]), Money(totals.manpower[i]), HoursText(totals.hours[i])) + "\n";
    text += "  " + Column("TOTAL", kTotalLabelWidth) +
            CostColumns(Money(totals.Material()), Money(totals.Manpower()), HoursText(totals.Hours())) + "\n";
    text += "\nPROJECT TOTALS (" + run.basis.currency + ")\n";
    text += "  " + Column("Purchased equipment", kTotalLabelWidth) + RightColumn(Money(totals.equipment), kCostWidth) + "\n";
    text += "  " + Column("Total direct cost", kTotalLabelWidth) + RightColumn(Money(totals.Direct()), kCostWidth) + "\n";
    text += "  " + Column("Total bare-module cost", kTotalLabelWidth) + RightColumn(Money(totals.bareModule), kCostWidth) + "\n";
    text += "  " + Column("Items costed", kTotalLabelWidth) + RightColumn(std::to_string(totals.costed), kCostWidth) + "\n";
    text += "  " + Column("Items not costed", kTotalLabelWidth) + RightColumn(std::to_string(totals.notCosted), kCostWidth) + "\n";
    return text;
}

// Wraps the report in a page whose pre element keeps the blanks and so the columns.
std::string ReportPage(const std::string& report, const std::string& title)
{
    std::string escaped;
    // Each character is looked at once, so the "&" of an inserted "&lt;" is not escaped again.
    // Bytes of UTF-8 characters match none of the cases and pass through unchanged.
    for (const char c : report) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    std::string escapedTitle;
    for (const char c : title)
        escapedTitle += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escapedTitle +
           "</title></head>\n<body><pre>\n" + escaped + "</pre></body></html>\n";
}

// One line for each area and component, under its object name and not its display name. The first
// missing slot is led in by "  missing: " and the later ones by commas; a complete item ends after
// its name.
std::string ScanText(const RunData& run)
{
    std::string text = "SCAN " + run.project + " / " + run.scenario + " " + run.RunId() + "\n";
    for (const AreaResult& area : run.areas) {
        text += Column("AREA", kScanKindWidth) + Column(area.missing.empty() ? "OK" : "INCOMPLETE", kStatusWidth) + area.key;
        for (std::size_t i = 0; i < area.missing.size(); ++i)
            text += (i ? ", " : "  missing: ") + area.missing[i];
        text += "\n";
        for (const ItemResult& item : area.items) {
            text += Column("COMPONENT", kScanKindWidth) + Column(StatusText(item), kStatusWidth) + item.key;
            for (std::size_t i = 0; i < item.missing.size(); ++i)
                text += (i ? ", " : "  missing: ") + item.missing[i];
            text += "\n";
        }
    }
    return text;
}

// The first line names the format and its version; each line after it is a name and a value with a
// tab between them.
std::string RunIdText(const RunData& run)
{
    return "VELMAR-RUN 1\nPROJECT\t" + LineField(run.project) + "\nSCENARIO\t" + LineField(run.scenario) + "\nRUN\t" +
           run.RunId() + "\n";
}

// Writes one line for each value in the form name|project|scenario|value. Without a cost index of
// its own the project gets the word "BASE".
std::string ProjectIdsText(const RunData& run)
{
    const Totals totals = run.ProjectTotals();
    const std::vector<std::pair<const char*, std::string>> values = {
        {"RUN_ID", run.RunId()},
        {"CURRENCY", run.basis.currency},
        {"COST_INDEX", run.basis.costIndex ? ShortNumber(*run.basis.costIndex) : std::string("BASE")},
        {"TOTAL_EQUIPMENT_COST", Money(totals.equipment)},
        {"TOTAL_MATERIAL_COST", Money(totals.Material())},
        {"TOTAL_MANPOWER_COST", Money(totals.Manpower())},
        {"TOTAL_MANHOURS", HoursText(totals.Hours())},
        {"TOTAL_DIRECT_COST", Money(totals.Direct())},
        {"ITEMS_COSTED", std::to_string(totals.costed)},
        {"ITEMS_NOT_COSTED", std::to_string(totals.notCosted)},
    };
    // Lines hold at most 255 characters: the project and scenario names give way.
    const std::string project = LineField(run.project).substr(0, 100);
    const std::string scenario = LineField(run.scenario).substr(0, 100);
    std::string text;
    // With both names cut to 100 characters the run id's line is at most 6 + 100 + 100 + 15
    // characters and 3 bars, 224 in all.
    for (const auto& [name, value] : values)
        text += std::string(name) + "|" + project + "|" + scenario + "|" + LineField(value).substr(0, 40) + "\n";
    return text;
}

namespace {

// The common head of the investment and operating files, which differ in the kind named here and
// in the lines that follow. Both therefore carry the same capital totals and yearly spending.
std::string ResultsHead(const RunData& run, const char* kind)
{
    std::string text = "VELMAR-RESULTS 1\nKIND\t" + std::string(kind) + "\nPROJECT\t" + LineField(run.project) +
                       "\nSCENARIO\t" + LineField(run.scenario) + "\nRUN\t" + run.RunId() + "\nCURRENCY\t" +
                       LineField(run.basis.currency) + "\n";
    for (const auto& [name, value] : SummaryTotals(run))
        text += "TOTAL\t" + name + "\t" + Money(value) + "\n";
    const int years = std::max(1, run.basis.spendingYears);
    const double direct = run.ProjectTotals().Direct();
    // The direct cost is spread evenly. A start year of 2030 and 3 years give 2030, 2031 and 2032;
    // without a start year they are 1, 2 and 3. Each share is rounded by itself, so 100 over 3
    // years prints 33 three times.
    for (int year = 0; year < years; ++year)
        text += "YEAR\t" + std::to_string(run.basis.startYear > 0 ? run.basis.startYear + year : year + 1) + "\t" +
                Money(direct / years) + "\n";
    return text;
}

} // namespace

// Lists the costed items only, each with its area; the others show up in neither the lines nor the
// totals of the head.
std::string InvestmentText(const RunData& run)
{
    std::string text = ResultsHead(run, "INVEST");
    for (const AreaResult& area : run.areas)
        for (const ItemResult& item : area.items)
            if (item.Costed())
                text += "ITEM\t" + LineField(item.display) + "\t" + LineField(area.display) + "\t" + Money(item.equipment) +
                        "\t" + Money(item.Direct()) + "\t" + HoursText(item.Hours()) + "\t" + Money(item.bareModule) + "\n";
    return text + "END\n";
}

// The operating lines are copied from the basis as texts, with no sum or conversion made of them.
std::string OperatingText(const RunData& run)
{
    std::string text = ResultsHead(run, "OPERATE");
    for (const OperatingLine& line : run.basis.operating)
        text += "OPERATING\t" + LineField(line.name) + "\t" + LineField(line.value) + "\t" + LineField(line.unit) + "\n";
    return text + "END\n";
}

// The amount and its currency on two lines, without a line break at the end.
std::string DirectCostsText(const ItemResult& item, const std::string& currency)
{
    return Money(item.Direct()) + "\n" + currency;
}

std::string BareModuleText(const ItemResult& item, const std::string& currency)
{
    return Money(item.bareModule) + "\n" + currency;
}

std::string SummaryCostsText(const ItemResult& item)
{
    std::string text;
    for (int i = 0; i < kAccountCount; ++i) {
        // The break goes before each account but the first, which leaves none at the end of the
        // text.
        if (i)
            text += '\n';
        text += Money(item.material[i]);
        text += '\n';
        text += Money(item.manpower[i]);
        text += '\n';
        text += HoursText(item.hours[i]);
    }
    return text;
}

namespace {

// The lines of how the purchased cost was carried from the correlation's carbon steel at
// near-ambient pressure to the item's material and pressure, and its trays.
std::string FactorLines(const ItemResult& item, const RunData& run)
{
    const auto line = [](const char* label, const std::string& value) { return "  " + Column(label, kSheetLabelWidth) + value + "\n"; };
    std::string text;
    // Items of models without material slots have no code, and so no material line.
    if (!item.materialCode.empty())
        text += line("Material", item.materialCode + " (F_M " + ShortNumber(item.materialFactor) + ")");
    const ModelFactors* factors = run.tables->FindFactors(item.model);
    // The pressure line depends on the model having a pressure slot, not on the slot being filled:
    // a blank one is shown as 0 barg.
    if (factors && !factors->pressureSlot.empty())
        text += line("Design pressure", ShortNumber(item.designPressure) + " barg (F_P " + ShortNumber(item.pressureFactor) + ")");
    // The price of one tray is in the currency of the item's table row, so an item with trays must
    // have its row set.
    if (item.trays)
        text += line("Trays", std::to_string(item.trays->count) + " of " + Money(item.trays->perTray) + " " + item.row->currency +
                                  " (F_BM " + ShortNumber(item.trays->bareModuleFactor) + ", F_q " +
                                  ShortNumber(item.trays->quantityFactor) + ")");
    return text;
}

} // namespace

// Leads from the size and the factors to the costs and ends with the given slot values in their
// order, leaving out empty ones. The lines that read the table row are written only if the item
// has one.
std::string DesignSheetText(const ItemResult& item, const RunData& run,
                            const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string text = "  " + Column("Model", kSheetLabelWidth) + item.model + "\n";
    if (item.row && item.row->method != SizeMethod::Quoted)
        text += "  " + Column("Size", kSheetLabelWidth) + Fixed(item.size, 3) + " " + item.sizeUnit + "\n";
    text += FactorLines(item, run);
    // A quoted item shows its cost in the project's currency alone. Any other item with a row
    // shows the base cost and the purchased cost in the table's currency and at its index, so they
    // can be compared with the converted equipment cost below.
    if (item.quoted)
        text += "  " + Column("Quoted cost", kSheetLabelWidth) + Money(item.equipment) + " " + run.basis.currency + "\n";
    else if (item.row)
        text += "  " + Column("Base cost Cp0", kSheetLabelWidth) + Money(item.baseCost) + " " +
                item.row->currency + "\n" + "  " + Column("Purchased cost at the table's basis", kSheetLabelWidth) +
                Money(item.purchasedBase) + " " + item.row->currency + " at index " + ShortNumber(item.row->baseIndex) + "\n";
    text += "  " + Column("Equipment cost", kSheetLabelWidth) + Money(item.equipment) + " " + run.basis.currency + "\n";
    text += "  " + Column("Direct cost", kSheetLabelWidth) + Money(item.Direct()) + " " + run.basis.currency + "\n";
    text += "  " + Column("Bare-module cost", kSheetLabelWidth) + Money(item.bareModule) + " " + run.basis.currency + "\n";
    if (item.row)
        text += "  " + Column("Source", kSheetLabelWidth) + item.row->source + "\n";
    for (const auto& [slot, value] : values)
        if (!value.empty())
            text += "  " + Column(slot, kSheetLabelWidth) + value + "\n";
    return text;
}

} // namespace costing
