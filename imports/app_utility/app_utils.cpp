#include "imports/app_utility/app_utils.h"

#include "platform/files.h"
#include "platform/process.h"

int CvlAppUtils::GetNumberOfInstanceRunning(const char* programPath)
{
    return programPath && *programPath ? platform::CountRunningInstances(programPath) : 0;
}

int CvlFileLib::CopyTree(const char* source, const char* target)
{
    return CopyTreeEx(source, target, nullptr, nullptr, 1, 0, 1);
}

int CvlFileLib::CopyTreeEx(const char* source, const char* target, const char* include, const char* exclude,
                           int overwrite, int, int subfolders)
{
    if (!source || !*source || !target || !*target || !platform::FolderExists(source))
        return 0;
    const std::string includes = include ? include : "";
    const std::string excludes = exclude ? exclude : "";
    const auto accept = [&](const std::string& relative) {
        if (!subfolders && relative.find('/') != std::string::npos)
            return false;
        const std::string name = relative.substr(relative.find_last_of('/') + 1);
        return (includes.empty() || platform::MatchesAnyPattern(name, includes)) &&
               (excludes.empty() || !platform::MatchesAnyPattern(name, excludes));
    };
    return platform::CopyTree(source, target, overwrite != 0, accept) ? 1 : 0;
}
