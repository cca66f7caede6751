// The open project's basis as the controller keeps it: its units of measure, the insulation and
// steel tables it took from the libraries, and the sizing and classification choices.
#pragma once

#include "controller/basistables.h"
#include "controller/namedtexts.h"
#include "platform/cstring.h"

#include <array>

struct BasisState
{
    int unitsMetric = 0;
    NamedTexts unitsDefinitions;
    NamedTexts unitsSelections;
    CString classificationItem;
    int sizingAllowed = 1;
    int basisSpecEditable = 0;
    CString userComponentsLibraryFile;
    // The insulation and steel tables of the open project: hot, cold, steel.
    std::array<BasisTableMaps, 3> basisTables;
};
