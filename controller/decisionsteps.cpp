/*
 * Answers small questions of the decision analysis from a DECISION_TESSARY record and a few values
 * passed in. The functions keep no state and touch no files, so they can be called in any order.
 * Text leaves the record through Field, which bounds each read by the member's size.
 */
#include "controller/decisionsteps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace decisionsteps {
namespace {

constexpr const char* kRetainUnrelocated = "_Original_  Retain Unrelocated";
constexpr double kUnchangedFactorTolerance = 0.0001;
constexpr std::size_t kLongestCurrencyText = 127;
constexpr const char* kPipelineReportExtension = ".ppp";
constexpr const char* kCapitalReportExtension = ".ccp";

// strnlen stops at the array's end, so a field filled to its last byte needs no terminating zero.
std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

bool SameNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal would otherwise read past a shorter b. The
    // unsigned char parameters keep tolower within its valid range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string Cut(std::string text) { return text.size() > kLongestCurrencyText ? text.substr(0, kLongestCurrencyText) : text; }

} // namespace

int Escalates(const DECISION_TESSARY& record, bool relocationFailed)
{
    const std::string engineering = Field(record.engineeringLocation, sizeof record.engineeringLocation);
    return engineering.empty() || SameNoCase(engineering, kRetainUnrelocated) || relocationFailed ? 0 : 1;
}

// 1.00005 leaves the milestones in place; 1.0002 moves them.
bool MilestonesMove(double conversionFactor2) { return std::fabs(conversionFactor2 - 1.0) >= kUnchangedFactorTolerance; }

std::string CapitalReportFile(const DECISION_TESSARY& record, bool pipeline)
{
    return Field(record.capitalReportBase, sizeof record.capitalReportBase) +
           (pipeline ? kPipelineReportExtension : kCapitalReportExtension);
}

std::string CurrencyLine(const DECISION_TESSARY& record, const std::string& basisSymbol,
                         const std::string& basisLocation)
{
    char rate[64];
    std::snprintf(rate, sizeof rate, "%f", record.exchangeRate);
    const std::string location =
        basisLocation.empty() ? Field(record.plantLocation, sizeof record.plantLocation) : basisLocation;
    // A rate of 1.25 is written as "1.250000". The location is not cut.
    return std::string(rate) + "," + Cut(Field(record.currencySymbol, sizeof record.currencySymbol)) + "," +
           Cut(basisSymbol) + "," + location;
}

} // namespace decisionsteps
