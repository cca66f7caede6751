// Preparing a component's specification lists from the values of the simulator block it is made
// from: the caller gets two new, empty lists for the component's slots, and a pump block of the
// formats that give efficiency as a fraction gets it as a percentage under the cost model's name.
#include "controller/zovshell.h"
#include "controller/simulatorops.h"

#include "imports/list/list2.h"
#include "imports/utility/utility.h"

#include <cstring>

namespace {

constexpr const char* kEfficiencySlot = "EFFICIENCY";
constexpr const char* kPumpEfficiencySlot = "PUMP % EFFICIENCY";
constexpr const char* kFractionFormats[] = {"Tarvo Plus", "TarvoTech"};
constexpr const char* kPumpBlockPrefixes[] = {"DCP", "EGP", "EP", "EVP"};

bool GivesEfficiencyAsFraction(const CString& format)
{
    for (const char* name : kFractionFormats)
        if (format.CompareNoCase(name) == 0)
            return true;
    return false;
}

bool IsPumpBlock(const char* code)
{
    for (const char* prefix : kPumpBlockPrefixes)
        if (code && std::strncmp(code, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

} // namespace

int ZovShell::SimulatorOps::BlockFieldsToComponentValues(ZovShell& shell, const char* blockCode, CStrList* blockNames, CStrList* blockValues,
                                           CStrList** componentNames, CStrList** componentValues)
{
    if (componentNames)
        *componentNames = new CStrList;
    if (componentValues)
        *componentValues = new CStrList;
    if (!blockNames || !blockValues || !GivesEfficiencyAsFraction(shell.GetInputFileFormat()) || !IsPumpBlock(blockCode))
        return 1;
    CString value;
    if (!list2_member(blockNames, kEfficiencySlot) ||
        !list2_get_slot_value(blockNames, blockValues, kEfficiencySlot, value) || value.IsEmpty())
        return 1;
    // A value that is no number writes nothing: a percentage made of it would be arbitrary.
    double efficiency = 0;
    if (!convert_todouble(value.c_str(), efficiency))
        return 1;
    list2_add_slot_value(blockNames, blockValues, kPumpEfficiencySlot,
                         compiler_float_to_string(efficiency * 100).c_str());
    return 1;
}
