// The decision record shared by the decision dialog, the scaling and the relocation libraries and
// the controller's decision analysis. Its layout is fixed byte for byte (other libraries address
// its fields by offset), so every offset is checked at compile time. Texts are NUL-terminated in
// their fields; the user of a record zeroes it first.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kDecisionTextSize = 512;
constexpr int kDecisionReportBaseSize = 12;
constexpr int kDecisionCurrencySize = 256;
constexpr int kDecisionMaxAreas = 300;

struct DECISION_AREA
{
    char name[kDecisionTextSize];
    std::int32_t value; // the area's capacity in percent
};

struct DECISION_TESSARY
{
    std::int32_t scaleByCapacity;
    std::int32_t capacityPercent;
    std::int32_t relocate;
    char plantLocation[kDecisionTextSize];
    char engineeringLocation[kDecisionTextSize];
    std::int32_t writeCapitalReport;
    char capitalReportBase[kDecisionReportBaseSize];
    std::int32_t prepareDecisionReports;
    char currencySymbol[kDecisionCurrencySize];
    double exchangeRate;
    std::int32_t retainConstructionDateDuration;
    std::int32_t escalatePlantLocation;
    std::int32_t escalateEngineeringLocation;
    char libraryScratch[kDecisionTextSize]; // the dialog's and the libraries' own; never read here
    std::int32_t scaleByArea;
    DECISION_AREA areas[kDecisionMaxAreas];
    std::int32_t numAreas;
    std::int32_t padding;
};

static_assert(sizeof(DECISION_AREA) == 516);
static_assert(offsetof(DECISION_TESSARY, capacityPercent) == 4);
static_assert(offsetof(DECISION_TESSARY, relocate) == 8);
static_assert(offsetof(DECISION_TESSARY, plantLocation) == 12);
static_assert(offsetof(DECISION_TESSARY, engineeringLocation) == 524);
static_assert(offsetof(DECISION_TESSARY, writeCapitalReport) == 1036);
static_assert(offsetof(DECISION_TESSARY, capitalReportBase) == 1040);
static_assert(offsetof(DECISION_TESSARY, prepareDecisionReports) == 1052);
static_assert(offsetof(DECISION_TESSARY, currencySymbol) == 1056);
static_assert(offsetof(DECISION_TESSARY, exchangeRate) == 1312);
static_assert(offsetof(DECISION_TESSARY, retainConstructionDateDuration) == 1320);
static_assert(offsetof(DECISION_TESSARY, escalatePlantLocation) == 1324);
static_assert(offsetof(DECISION_TESSARY, escalateEngineeringLocation) == 1328);
static_assert(offsetof(DECISION_TESSARY, libraryScratch) == 1332);
static_assert(offsetof(DECISION_TESSARY, scaleByArea) == 1844);
static_assert(offsetof(DECISION_TESSARY, areas) == 1848);
static_assert(offsetof(DECISION_TESSARY, numAreas) == 156648);
static_assert(offsetof(DECISION_TESSARY, padding) == 156652);
static_assert(sizeof(DECISION_TESSARY) == 156656);
