#include "imports/project_model/projectlocation.h"

#include <cstring>
#include <string>

namespace {
std::string g_projectLocation;
}

int vlGetProjectLocation(char* buffer, int size)
{
    if (!buffer || size <= 0 || g_projectLocation.size() >= static_cast<std::size_t>(size))
        return 0;
    std::memcpy(buffer, g_projectLocation.c_str(), g_projectLocation.size() + 1);
    return 1;
}

void vlSetProjectLocation(const char* location)
{
    g_projectLocation = location ? location : "";
}
