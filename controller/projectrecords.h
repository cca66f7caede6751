// Records and slots of a project's object file that several controller operations read and
// write: the area lists, the file information, and a component's names.
#pragma once

namespace projectrecords {

inline constexpr const char* kAreaList = "List of area items";
inline constexpr const char* kOldAreaList = "List of items";
inline constexpr const char* kAreaDisplayNames = "Area display names";
inline constexpr const char* kFileInformationRecord = "__________";
inline constexpr const char* kDisplayNameSlot = "Display Name";
inline constexpr const char* kDescriptionSlot = "CpItemDescription";
inline constexpr const char* kUserTagSlot = "CpUserTag";
// A display key is an item code padded to this length, followed by the name.
inline constexpr int kKeyLength = 14;

} // namespace projectrecords
