// Where an area keeps its report group: the slots the report-group view, the report groups
// dialog and the reports read and write.
#pragma once

#include "platform/cstring.h"

class CvlProjectObject;

namespace reportgroupslots {

inline constexpr const char* kTitle = "ArReportGroupTitle";
inline constexpr const char* kNumber = "ArReportGroupNumber";
inline constexpr const char* kReference = "__vl__REFERENCE_NUMBER";
inline constexpr const char* kReferenceInGroup = "ArAreaReferenceNumber";
inline constexpr const char* kLocation = "ArBatteryLimitLocation";

// Writes the group's title and number, the area's running number over all groups and its number
// within its group into the area's object (the caller commits it).
void WriteNumbers(CvlProjectObject& area, const CString& title, int group, int reference, int inGroup);

} // namespace reportgroupslots
