/*
 * Runs one dialog over the caller's value buffer, taken as 128 characters long; a null list gives
 * no choices, and kind and flag go along as text.
 */
#include "imports/project_model_editor/vlapiui_misc_edit.h"

#include "imports/dialogs/standin_dialog.h"

#include <string>

int vlapiui_misc_edit(HWND owner, char* list, char* value, char* title, int kind, int flag)
{
    CStandInDialog d("vlapiui_misc_edit", TextOfBuffer(title, VLAPIUI_TEXT_SIZE));
    d.AddChoice("value", value, VLAPIUI_NAME_SIZE, list ? list : "");
    d.AddInfo("kind", std::to_string(kind).c_str());
    d.AddInfo("flag", std::to_string(flag).c_str());
    return d.Run(owner);
}
