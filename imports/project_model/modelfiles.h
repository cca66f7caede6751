// Names of the object files and records of a scenario that the model reads and writes, and the
// small look-ups over them that several model classes share.
#pragma once

#include <string>

namespace projmodel {

inline constexpr const char* kProjectFile = "proj";
inline constexpr const char* kProjectInfoFile = "projinfo";
inline constexpr const char* kProjectRecord = "Project File Information";
inline constexpr const char* kProjectInfoRecord = "Project Information";
inline constexpr const char* kAreaListRecord = "List of area items";
inline constexpr const char* kAreaDisplayNamesRecord = "Area display names";
inline constexpr const char* kDisplayNameSlot = "Display Name";
inline constexpr const char* kReferenceNumberSlot = "__vl__REFERENCE_NUMBER";
inline constexpr const char* kInternalNumberSlot = "__vl__INTERNAL_NUMBER";
inline constexpr const char* kLastInternalNumberSlot = "#vl#last internal number";
inline constexpr const char* kUnitsSlot = "Units of Measure";

// Whether the scenario folder's projects use metric units: "Units of Measure" of its
// "projinfo" reads "METRIC" (any case), else "units of measure" of "proj" does.
bool FolderIsMetric(const std::string& folder);
// The text of a slot of a record of an object file in a folder, loading the file for the time
// of the read when nobody has it loaded; empty when any of them is missing.
std::string ReadSlotOfFile(const std::string& file, const char* record, const char* slot, bool* found = nullptr);

// The item code of a display key or object name ("%-14s%s"): its first 14 characters without
// trailing blanks.
std::string ItemCodeOf(const std::string& key);

} // namespace projmodel
