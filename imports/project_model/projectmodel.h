// The project model library: start and end, the project-wide functions, and every class of the
// model (one header each, included here for the callers that want them all).
#pragma once

#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/cstring.h"

#include <optional>
#include <string_view>

// Starts the model for the product; 0 for an empty or null name.
int vlInitialize(const char* productName);
void vlTerminate();
// Nonzero between vlInitialize and vlTerminate.
int vlIsInitialized();

// The close step of a project: the model's current project and scenario are forgotten.
void vlCloseProject(const char* project, const char* scenario);
// Forgets the class templates read so far (they are read again at the next use).
void vlClearTemplateVar();

// Numbers the project's areas (in area order) and then its components (area by area, in each
// area's order) 1, 2, 3 ... into "__vl__REFERENCE_NUMBER", as the flags ask. A rerun gives the
// same numbers. Nonzero when done.
int vlRenumberProject(const char* project, const char* scenario, int areas, int components);
// Nonzero when every area and component of the project has a reference number.
int vlIsProjectNumbered(const char* project, const char* scenario = nullptr);
// The test vlIsProjectNumbered makes of each item: nonzero when the item of that name (an area
// under the project, a component under its area) has a reference number; also for a name that
// names no item.
int vlHasReferenceNumber(const char* projectFile, const CvlObject& parent, const char* name);
// The same test for an item whose record the project file holds, from the texts of the number's
// slot in the item's private record and in its record (nothing where one lacks the slot), for a
// reader that has visited both records already.
int vlReferenceNumberReads(std::optional<std::string_view> privateText, std::optional<std::string_view> recordText);

// Writes the scheduling equipment list (a line per component) into the scenario folder under the
// file's name; nonzero when written.
int CreateEquipmentListForScheduling(const char* project, const char* scenario, const char* file);
