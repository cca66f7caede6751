#include "imports/project_dialog/yqwdlg.h"

int YqwDlg_TestScenario(const char* project, const char* scenario)
{
    return project && *project && scenario && *scenario ? 1 : 0;
}
