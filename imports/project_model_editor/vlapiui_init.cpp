/*
 * Starting and ending the editors do no work; starting just answers 1.
 */
#include "imports/project_model_editor/vlapiui_init.h"

int vlInitializeUI()
{
    return 1;
}

void vlTerminateUI()
{
}
