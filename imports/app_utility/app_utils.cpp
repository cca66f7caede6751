#include "imports/app_utility/app_utils.h"

#include "platform/process.h"

int CvlAppUtils::GetNumberOfInstanceRunning(const char* programPath)
{
    return programPath && *programPath ? platform::CountRunningInstances(programPath) : 0;
}
