#include "imports/project_model/projectmodel.h"

#include <map>
#include <string>
#include <tuple>

namespace {

bool g_initialized = false;

using ConfigKey = std::tuple<std::string, std::string, int>;

std::map<ConfigKey, CString>& Configuration()
{
    static std::map<ConfigKey, CString> values;
    return values;
}

ConfigKey KeyOf(const char* project, const char* scenario, int code)
{
    return {project ? project : "", scenario ? scenario : "", code};
}

} // namespace

int vlInitialize(const char* productName)
{
    g_initialized = productName && *productName;
    return g_initialized ? 1 : 0;
}

void vlTerminate()
{
    g_initialized = false;
}

int vlIsInitialized()
{
    return g_initialized ? 1 : 0;
}

int vlSetProjectConfig(const char* project, const char* scenario, const char* value, int code, int)
{
    Configuration()[KeyOf(project, scenario, code)] = value ? value : "";
    return 1;
}

CString vlGetProjectConfig(const char* project, const char* scenario, int code)
{
    const auto found = Configuration().find(KeyOf(project, scenario, code));
    return found == Configuration().end() ? CString() : found->second;
}

void CvlProject::DeleteObjectList()
{
}
