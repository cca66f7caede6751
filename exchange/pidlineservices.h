// Services of the passes that write P&ID data into piping lines: emptying the slots a pass is
// about to write, the stream location facets, the custom pipe specifications, the distance
// between two equipment items and whether a line's stored length may be replaced.
#pragma once

#include "imports/base_object/slot.h"
#include "imports/project_model/bulk.h"

#include <memory>

class CvlProject;
class CvlProjectObject;
class CvlValueObject;
class PidLineEntries;

// Empties the connection slots (mode 2) or the stream name (mode 3) of every line entry of
// every component. A component whose set does not open is named and skipped; 0 then, else 1.
int PidClearLineConnectionSlots(int mode);
// Mode 3: sets the facet "Loc" of the four located slots of the line's entry; 1 when the
// component's set 7315 was committed. The pass's entries, when given, are used to find it.
int PidSetLineStreamFacets(int mode, int lineNumber, const CvlProjectObject& component, const CvlFacet& facet,
                           PidLineEntries* entries = nullptr);
// Adds the specification to the project's custom pipe specifications when no item has it.
void EnsureCustomPipeSpec(const CvlProject* project, const CString& name);
// The plan distance of two equipment items in their areas (rectilinear, with the level height);
// 0 when an object is missing or a plan position is missing or negative.
double EquipmentDistance(const CvlValueObject* equipment1, const CvlValueObject* equipment2,
                         const CvlValueObject* area1, const CvlValueObject* area2);
// 1 when a computed length may replace the entry's stored one. The entry is deleted.
int MayReplacePipeLength(std::unique_ptr<CvlBulkEntry> entry);

constexpr const char* kPidLocationFacet = "Loc";
constexpr int kPidFacetKind = 6;
