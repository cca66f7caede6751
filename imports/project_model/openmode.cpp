#include "imports/project_model/openmode.h"

namespace {
int g_templateMode = 0;
int g_previousMode = 0;
}

int CvlOpenMode::IsTemplateMode()
{
    return g_templateMode;
}

void CvlOpenMode::SetTemplateMode(int on)
{
    g_templateMode = on ? 1 : 0;
}

int CvlOpenMode::GetPreviousMode()
{
    return g_previousMode;
}

void CvlOpenMode::SetPreviousMode(int mode)
{
    g_previousMode = mode;
}

int CvlZOVLib::IsBulksSuppressed(const char*, const char*)
{
    return 0;
}
