// Records and slots of a project's object file that several controller operations read and
// write: the area lists, the file information, and a component's names.
#pragma once

#include "platform/cstring.h"

namespace projectrecords {

inline constexpr const char* kAreaList = "List of area items";
inline constexpr const char* kOldAreaList = "List of items";
inline constexpr const char* kAreaDisplayNames = "Area display names";
inline constexpr const char* kFileInformationRecord = "__________";
inline constexpr const char* kDisplayNameSlot = "Display Name";
inline constexpr const char* kDescriptionSlot = "CpItemDescription";
inline constexpr const char* kUserTagSlot = "CpUserTag";
// The item codes of components taken from a unit-cost library (or the cost database) and from an
// equipment-model library, compared without regard to case.
inline constexpr const char* kUnitCostLibraryCode = "LIB";
inline constexpr const char* kModelLibraryCode = "Y";
// A display key is an item code padded to this length, followed by the name.
inline constexpr int kKeyLength = 14;

// The name part of a description "%-14s%s": from its fifteenth character on, or all of a shorter one.
inline CString DescriptionNamePart(const CString& description)
{
    return description.GetLength() > kKeyLength ? description.Mid(kKeyLength) : description;
}

} // namespace projectrecords
