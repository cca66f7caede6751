#include "diagrams/processutility.h"

#include "imports/base_object/odb.h"
#include "imports/list/list2.h"
#include "imports/list/strlist.h"

#include <cstring>

namespace {

constexpr const char* kUtilityFile = "UTILITY";
constexpr const char* kUtilityDescriptions = "Process Utilities Description";

// The first line of the object's "DESCRIPTION" slot without trailing blanks; empty when there is
// none.
CString DescriptionOf(const CvlODB* objects, const char* objectName)
{
    if (!objects || !objects->IsValid() || !objectName || !*objectName || !objects->ObjectExists(objectName))
        return {};
    CStrList names, values;
    CString description;
    if (!objects->LoadAllSlots(objectName, names, values) ||
        !list2_get_slot_value(&names, &values, "DESCRIPTION", description))
        return {};
    const int lineEnd = description.Find('\n');
    if (lineEnd >= 0)
        description = description.Left(lineEnd);
    // Blanks at the end of the first line are dropped too, not only those at the end of the text.
    description.TrimRight();
    return description;
}

} // namespace

bool IsProcessUtilityObject(const CvlODB* objects, unsigned userInstance, const char* objectName)
{
    const CString description = DescriptionOf(objects, objectName);
    if (description.IsEmpty())
        return false;
    CvlODB utilities(userInstance, kUtilityFile, 0);
    if (!utilities.IsValid() || !utilities.Open(0))
        return false;
    CStrList names, values;
    bool found = false;
    if (utilities.LoadAllSlots(kUtilityDescriptions, names, values))
        for (int i = 0; i < values.GetCount() && !found; ++i)
            found = values.GetAt(i).CompareNoCase(description) == 0;
    utilities.Close(0);
    return found;
}
