// The ids of the project document's resources for use inside other programs: the tool bar and
// menu of its in-place frame, its menu while embedded, and the menu of a container showing an
// object in place. Kept apart from resources/resource_ids.h: numbers this small stand for counts
// and sizes throughout the program, so the check that finds ids written as bare numbers
// (scripts/check_ids.pl reads that header) could not tell them apart.
#pragma once

#include "platform/wintypes.h"

namespace resources {

constexpr UINT IDR_SRVR_INPLACE = 4;
constexpr UINT IDR_SRVR_EMBEDDED = 5;
constexpr UINT IDR_CNTR_INPLACE = 6;

} // namespace resources
