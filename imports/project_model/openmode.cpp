/*
 * Keeps two independent process-wide flags, both 0 at start; the setters reduce any nonzero
 * argument to 1.
 */
#include "imports/project_model/openmode.h"

namespace {
int g_templateMode = 0;
int g_previousMode = 0;
}

int CvlOpenMode::IsTemplateMode() { return g_templateMode; }

void CvlOpenMode::SetTemplateMode(int on) { g_templateMode = on ? 1 : 0; }

void CvlOpenMode::SetPrevMode(int templateMode) { g_previousMode = templateMode ? 1 : 0; }

int CvlOpenMode::IsPrevModeTemplate() { return g_previousMode; }
