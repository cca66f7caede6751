// The report-group slots of an area, written in one place for the view and the dialog.
#include "controller/reportgroupslots.h"

#include "imports/project_model/projectobject.h"

void reportgroupslots::WriteNumbers(CvlProjectObject& area, const CString& title, int group, int reference,
                                    int inGroup)
{
    area.SetValue(kTitle, title.c_str());
    area.SetValue(kNumber, static_cast<double>(group));
    area.SetValue(kReference, static_cast<double>(reference));
    area.SetValue(kReferenceInGroup, static_cast<double>(inGroup));
}
