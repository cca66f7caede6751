/*
 * Each function builds one modal dialog, adds its fields in the order they are given, and returns
 * the answer of Run for the owner window. Titles, prompts and names to show are read through
 * TextOfBuffer, while password and user fields are bound to the caller's own buffer, so that
 * buffer must hold PWD_DLGS_TEXT_SIZE characters.
 */
#include "imports/password_dialogs/pwd_dlgs.h"

#include "imports/dialogs/standin_dialog.h"

int pwd_dlgs_get_password(HWND owner, char* title, char* prompt, char* password)
{
    CStandInDialog d("pwd_dlgs_get_password", TextOfBuffer(title, PWD_DLGS_TEXT_SIZE));
    d.AddInfo("prompt", TextOfBuffer(prompt, PWD_DLGS_TEXT_SIZE));
    d.AddSecret("password", password, PWD_DLGS_TEXT_SIZE);
    return d.Run(owner);
}

int pwd_dlgs_change_password(HWND owner, char* userName, char* password)
{
    CStandInDialog d("pwd_dlgs_change_password", "Change Password");
    d.AddInfo("user", TextOfBuffer(userName, PWD_DLGS_TEXT_SIZE));
    d.AddSecret("password", password, PWD_DLGS_TEXT_SIZE);
    return d.Run(owner);
}

int pwd_dlgs_set_password(HWND owner, char* password)
{
    CStandInDialog d("pwd_dlgs_set_password", "Set Password");
    d.AddSecret("password", password, PWD_DLGS_TEXT_SIZE);
    return d.Run(owner);
}

int pwd_dlgs_get_user_password(HWND owner, char* userName, char* users, char* userNameOut, char* passwordOut)
{
    CStandInDialog d("pwd_dlgs_get_user_password", "User Password");
    // The given name goes into userNameOut before the choice is bound to that buffer, so the field
    // finds it there.
    CopyToBuffer(TextOfBuffer(userName, PWD_DLGS_TEXT_SIZE), userNameOut, PWD_DLGS_TEXT_SIZE);
    d.AddChoice("user", userNameOut, PWD_DLGS_TEXT_SIZE, users ? users : "");
    d.AddSecret("password", passwordOut, PWD_DLGS_TEXT_SIZE);
    return d.Run(owner);
}

int pwd_dlgs_new_user_password(HWND owner, char* userName, char* userNameOut, char* passwordOut)
{
    CStandInDialog d("pwd_dlgs_new_user_password", "New User");
    CopyToBuffer(TextOfBuffer(userName, PWD_DLGS_TEXT_SIZE), userNameOut, PWD_DLGS_TEXT_SIZE);
    d.AddText("user", userNameOut, PWD_DLGS_TEXT_SIZE);
    d.AddSecret("password", passwordOut, PWD_DLGS_TEXT_SIZE);
    return d.Run(owner);
}

int pwd_dlgs_modify_project_security(HWND owner, char* projectName, int* level)
{
    // The number field is bound straight to the caller's int, so a null level ends the call with
    // 0, the same answer as Cancel, before a dialog is built.
    if (!level)
        return 0;
    CStandInDialog d("pwd_dlgs_modify_project_security", "Project Security");
    d.AddInfo("project", TextOfBuffer(projectName, PWD_DLGS_TEXT_SIZE));
    d.AddNumber("level", level);
    return d.Run(owner);
}
