// The texts under which basis items are shown: the tree labels of power-distribution and
// process-control entries, the labels of areas, and the candidate texts of the link dialogs.
#pragma once

#include "platform/cstring.h"

class CStrList;
class CvlValueObject;

// The tree label of a power-distribution or process-control entry of that class, with two
// blanks before the parenthesis ("%s  (Unit %d )"); empty for any other class.
CString BasisEntryLabel(int classId, const CvlValueObject& entry);
// The slot that describes a power-distribution or process-control entry of that class; null for
// any other class.
const char* BasisDescriptionSlot(int classId);
// "%s (%s %s.%s)": the area's "ArAreaSubAreaTitle", "ArAreaType", "ArReportGroupNumber" and
// "ArAreaReferenceNumber".
CString AreaLabel(const CvlValueObject& area);

// The candidate text of a power-distribution or process-control item, "%s(%s %s)" of its
// description, tag and identifier ("%2.0f"); for another class the three parts are empty. An
// item that is missing or not valid leaves text as it was.
void FormatBasisItemText(const CvlValueObject* item, CString& text);
// Empties list, then fills it with the set classes of a group in decimal: 2350 gives the unit,
// main and line sets, 2351 the four process-control sets; any other class gives itself.
void GetGroupSetClasses(int groupClass, CStrList& list);
