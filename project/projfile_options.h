// The project's mapping and report options, kept as text slots of its project information list
// (a pair of slot-name and value lists): yes/no switches and the mapping basis by name. Readers
// create a missing slot with its default. Also the simulator code and units system of the
// units-definition files. Texts compare without regard to case.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

// 1 for "Yes", 0 for "No"; a missing slot or any other text is set to "Yes" and gives 1.
int projfile_get_yes_no_slot(CStrList* names, CStrList* values, const char* slot);
// Stores "Yes" for a nonzero flag, else "No"; answers the flag.
int projfile_set_yes_no_slot(CStrList* names, CStrList* values, const char* slot, int flag);

// Mapping basis by number and slot text.
enum MappingBasis
{
    kMapBasisLastSession = 0,            // "Last Session"
    kMapBasisDefault = 1,                // "Default"
    kMapBasisAutomaticSelection = 2,     // "Automatic Selection"
    kMapBasisDefaultAndSimulator = 3,    // "Default and Simulator Data"
    kMapBasisLastMapping = 4,            // "Last Mapping"
};
// The number of a mapping basis text (any case); -1 for another text.
int projfile_mapping_mode_of_text(const char* text);
// The number of the slot's text; a missing slot or an unknown text is set to "Default and
// Simulator Data" and gives 3.
int projfile_get_mapping_mode(CStrList* names, CStrList* values, const char* slot);
// Stores the text of the number and answers it; a number outside 0 to 4 stores nothing and
// answers -1.
int projfile_set_mapping_mode(CStrList* names, CStrList* values, const char* slot, int mode);

// The simulator code of the simulator's display name (empty for a name not known) and the units
// system: "METRIC" for the units name "metric", "IP" for any other.
void projfile_simulator_defaults(CString& code, CString& unitsSystem, const char* unitsName,
                                 const char* simulatorName);
