/*
 * Translates between the option texts stored in a slot list and the numbers the program works
 * with. The readers also repair: when a text is missing or not recognised they store the default,
 * so a mere read can change the lists. Both mapping directions share kMappingBasisTexts, and
 * SameText makes the comparisons ignore case.
 */
#include "project/projfile_options.h"

#include "imports/list/list2.h"

#include <iterator>

namespace {

constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";

// Indexed by MappingBasis: a text's position is its number, so a change of order here must be
// matched in the enum.
constexpr const char* kMappingBasisTexts[] = {
    "Last Session", "Default", "Automatic Selection", "Default and Simulator Data", "Last Mapping",
};

struct SimulatorCode
{
    const char* displayName;
    const char* code;
};

constexpr SimulatorCode kSimulatorCodes[] = {
    {"Tarvo Plus", "TARVO"},
    {"WinSim", "CHEMSH"},
    {"Chemstations", "CHEMST"},
    {"Tarvo Quenta", "QUENTA"},
    {"Pacific Simulation", "WINGEMS"},
    {"SimSci", "SIMSCI"},
    {"No Simulator", "NO_SIM"},
    {"Tessary", "SRI"},
    {"TarvoTech", "TARVO"},
    {"Lumiora's Quenta", "QUENTA"},
};

bool SameText(const CString& a, const char* b)
{
    return a.CompareNoCase(b) == 0;
}

} // namespace

int projfile_get_yes_no_slot(CStrList* names, CStrList* values, const char* slot)
{
    CString value;
    if (list2_get_slot_value(names, values, slot, value) && SameText(value, kNo))
        return 0;
    // A "yes" in any case stays as it is spelled; value is still empty for a missing slot, which
    // therefore gets the default.
    if (!SameText(value, kYes))
        list2_add_slot_value(names, values, slot, kYes);
    return 1;
}

int projfile_set_yes_no_slot(CStrList* names, CStrList* values, const char* slot, int flag)
{
    list2_add_slot_value(names, values, slot, flag ? kYes : kNo);
    return flag;
}

int projfile_mapping_mode_of_text(const char* text)
{
    // Null is read as an empty text, which matches no entry and gives -1.
    const CString value(text ? text : "");
    for (int mode = 0; mode < static_cast<int>(std::size(kMappingBasisTexts)); ++mode)
        if (SameText(value, kMappingBasisTexts[mode]))
            return mode;
    return -1;
}

int projfile_get_mapping_mode(CStrList* names, CStrList* values, const char* slot)
{
    CString value;
    if (list2_get_slot_value(names, values, slot, value))
        if (const int mode = projfile_mapping_mode_of_text(value.c_str()); mode >= 0)
            return mode;
    return projfile_set_mapping_mode(names, values, slot, kMapBasisDefaultAndSimulator);
}

int projfile_set_mapping_mode(CStrList* names, CStrList* values, const char* slot, int mode)
{
    if (mode < 0 || mode >= static_cast<int>(std::size(kMappingBasisTexts)))
        return -1;
    list2_add_slot_value(names, values, slot, kMappingBasisTexts[mode]);
    return mode;
}

void projfile_simulator_defaults(CString& code, CString& unitsSystem, const char* unitsName,
                                 const char* simulatorName)
{
    // Emptied first so that an unknown simulator name does not leave the caller's old code behind;
    // "simsci" gives SIMSCI.
    code.Empty();
    const CString simulator(simulatorName);
    for (const SimulatorCode& known : kSimulatorCodes) {
        if (SameText(simulator, known.displayName)) {
            code = known.code;
            break;
        }
    }
    unitsSystem = SameText(CString(unitsName), "metric") ? "METRIC" : "IP";
}
