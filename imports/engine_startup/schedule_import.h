// The imports of a developed schedule into a project-management product.
//
// No such product ships with this program and none is reached: each call keeps what it was
// given (the project's folder and the product flag) so its caller's order and arguments can be
// checked, writes nothing and answers SCHEDULE_IMPORT_NOT_AVAILABLE. README.md says so.
#pragma once

#include <string>

class CvlProject;

constexpr int SCHEDULE_IMPORT_NOT_AVAILABLE = -1;

// The import of the scheduler's network of the Plexo edition.
int P3Project_Create_Schedule_Import(const CvlProject& project);
// The import of the RXT edition; productFlag 1 also carries the cost reporting.
int RXT_Create_Schedule_Import(const CvlProject& project, int productFlag);

struct ScheduleImportCall
{
    std::string function;    // empty before the first call
    std::string projectPath;
    int productFlag = 0;
};
// The last call of either import.
const ScheduleImportCall& schedule_import_last_call();
void schedule_import_forget();
