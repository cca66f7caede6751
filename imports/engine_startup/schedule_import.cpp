/*
 * Answers two schedule import calls with a fixed refusal, after noting the function name, project
 * path and flag in one shared record that each new call overwrites.
 */
#include "imports/engine_startup/schedule_import.h"

#include "imports/project_model/project.h"

namespace {

ScheduleImportCall& LastCall()
{
    static ScheduleImportCall call;
    return call;
}

int Record(const char* function, const CvlProject& project, int productFlag)
{
    LastCall() = {function, project.Path().str(), productFlag};
    return SCHEDULE_IMPORT_NOT_AVAILABLE;
}

} // namespace

int P3Project_Create_Schedule_Import(const CvlProject& project)
{
    // This import takes no flag, so 0 is recorded for it.
    return Record("P3Project_Create_Schedule_Import", project, 0);
}

int RXT_Create_Schedule_Import(const CvlProject& project, int productFlag)
{
    return Record("RXT_Create_Schedule_Import", project, productFlag);
}

const ScheduleImportCall& schedule_import_last_call()
{
    return LastCall();
}

void schedule_import_forget()
{
    LastCall() = {};
}
