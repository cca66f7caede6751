// The project model library: start and end, project configuration values and the project
// object list.
#pragma once

#include "platform/cstring.h"

// Starts the model for the product; 0 for an empty or null name.
int vlInitialize(const char* productName);
void vlTerminate();
// Nonzero between vlInitialize and vlTerminate.
int vlIsInitialized();

// Sets the configuration value of a code for a project and scenario; nonzero when done.
int vlSetProjectConfig(const char* project, const char* scenario, const char* value, int code, int flag);
// The value set for the code, or empty.
CString vlGetProjectConfig(const char* project, const char* scenario, int code);

class CvlProject
{
public:
    // Releases the process-wide list of project objects.
    static void DeleteObjectList();
};
