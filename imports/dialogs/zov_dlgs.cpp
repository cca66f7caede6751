/*
 * Implements the library's dialog calls, mostly as a CStandInDialog built on the stack, given its
 * fields and buttons, and run under the called function's own name. The caller's buffers are bound
 * directly to the fields, so they must have the full sizes passed here and outlive the call. The
 * project editor uses its own dialog class instead, and the errors-window calls only set and read
 * one shared flag.
 */
#include "imports/dialogs/zov_dlgs.h"

#include "imports/dialogs/editprojectdlg.h"
#include "imports/dialogs/standin_dialog.h"

#include <cstdio>
#include <string>

namespace {

// Being a local static, the flag is shared by the whole process and stays false until
// zov_dlgs_errors_enable_edit sets it.
bool& ErrorsEditable()
{
    static bool editable = false;
    return editable;
}

// "No" is added last because the last button also answers Escape and the close box, so dismissing
// the question counts as 0.
int AskYesNo(const char* name, HWND owner, char* title, char* message)
{
    CStandInDialog d(name, title);
    d.AddInfo("message", message);
    d.AddButton("Yes", 1);
    d.AddButton("No", 0);
    return d.Run(owner);
}

} // namespace

// The list is read through TextOfBuffer with its full size as the bound, so it need not be
// terminated. No buttons are added, which leaves the default OK (1) and Cancel (0).
int zov_dlgs_saveas_descr(HWND owner, char* list, char* name, char* description, int)
{
    CStandInDialog d("zov_dlgs_saveas_descr", "Save As");
    d.AddInfo("existing", TextOfBuffer(list, ZOV_DLGS_LIST_SIZE));
    d.AddText("name", name, ZOV_DLGS_NAME_SIZE);
    d.AddText("description", description, ZOV_DLGS_TEXT_SIZE);
    return d.Run(owner);
}

std::int16_t zov_dlgs_edit_project(HWND owner, char* projectName, ProjectPropertyRow* rows, int count, int)
{
    CEditProjectDlg dialog(TextOfBuffer(projectName, ZOV_DLGS_TEXT_SIZE).c_str(), rows, count, CWnd::FromHandle(owner));
    // A pick counts only when the dialog ends with IDOK; otherwise the answer is 0. The cast
    // narrows it to 16 bits, so a property number above 32767 would not come back unchanged.
    return static_cast<std::int16_t>(dialog.DoModal() == IDOK ? dialog.m_picked : 0);
}

int zov_dlgs_yes_or_no(HWND owner, char* title, char* message)
{
    return AskYesNo("zov_dlgs_yes_or_no", owner, title, message);
}

int zov_dlgs_confirm(HWND owner, char* title, char* message)
{
    return AskYesNo("zov_dlgs_confirm", owner, title, message);
}

int zov_dlgs_filedlg(HWND owner, int open, char* text, char* pattern, char* path)
{
    CStandInDialog d("zov_dlgs_filedlg", text);
    d.AddInfo("pattern", pattern);
    d.AddInfo("mode", open ? "open" : "save");
    d.AddText("path", path, ZOV_DLGS_TEXT_SIZE);
    return d.Run(owner);
}

int zov_dlgs_get_value(HWND owner, int length, char* title, char* prompt, char* value)
{
    CStandInDialog d("zov_dlgs_get_value", title);
    d.AddInfo("prompt", prompt);
    // The smaller of length and the buffer's room wins: length 20 allows 20 characters, length
    // 1000 allows 255.
    d.AddText("value", value, ZOV_DLGS_TEXT_SIZE, length);
    return d.Run(owner);
}

int zov_dlgs_develop_new_exist(HWND owner, char* title)
{
    CStandInDialog d("zov_dlgs_develop_new_exist", title);
    d.AddButton("Develop New", 1);
    d.AddButton("Use Existing", 2);
    // Must stay last, so that Escape and the close box answer 0 and not one of the choices.
    d.AddButton("Cancel", 0);
    return d.Run(owner);
}

// The input and the answer count differently: currentChoice is nonzero for the first choice and 0
// for the second, while the answers are 1 and 2. An answer of 2 passed back as currentChoice would
// therefore mean the first choice.
int zov_dlgs_choose_one(HWND owner, char* title, char* firstChoice, char* secondChoice, int currentChoice)
{
    CStandInDialog d("zov_dlgs_choose_one", title);
    d.AddInfo("current", currentChoice ? firstChoice : secondChoice);
    d.AddButton(firstChoice, 1);
    d.AddButton(secondChoice, 2);
    d.AddButton("Cancel", 0);
    // Enter takes the current choice, so that a caller's preset is what a quick answer gives.
    d.SetDefaultButton(currentChoice ? 1 : 2);
    return d.Run(owner);
}

int zov_dlgs_errors_enable_edit(HWND, int flag)
{
    ErrorsEditable() = flag != 0;
    return 1;
}

bool zov_dlgs_errors_editable()
{
    return ErrorsEditable();
}

int zov_dlgs_area_info(HWND owner, char* name, const char* areaTypes, char* areaType, char* dimension1,
                       char* dimension2, char* dimension3, char* units, int)
{
    CStandInDialog d("zov_dlgs_area_info", "Area Information");
    d.AddText("name", name, ZOV_DLGS_TEXT_SIZE);
    // A null list becomes an empty one, which leaves the user to type the area type.
    d.AddChoice("area type", areaType, ZOV_DLGS_TEXT_SIZE, areaTypes ? areaTypes : "");
    d.AddText("dimension 1", dimension1, ZOV_DLGS_TEXT_SIZE);
    d.AddText("dimension 2", dimension2, ZOV_DLGS_TEXT_SIZE);
    d.AddText("dimension 3", dimension3, ZOV_DLGS_TEXT_SIZE);
    d.AddInfo("units", units);
    return d.Run(owner);
}

int zov_dlgs_drop_comp(HWND owner, const char* itemCode, const char* areas, const char* preselected, char* name,
                       char* userTag, char* area)
{
    CStandInDialog d("zov_dlgs_drop_comp", "New Component");
    d.AddInfo("item code", itemCode ? itemCode : "");
    d.AddText("name", name, ZOV_DLGS_DROP_NAME_SIZE, ZOV_DLGS_DROP_NAME_SIZE - 1);
    // The capacity of 13 and the limit of 12 agree: twelve characters and the terminator.
    d.AddText("user tag", userTag, ZOV_DLGS_USER_TAG_LENGTH + 1, ZOV_DLGS_USER_TAG_LENGTH);
    // The preselected area goes into the buffer before the field is bound to it, so that the
    // dialog starts from it. It is cut to 511 characters, must not overlap area, and replaces the
    // caller's earlier text even if the user then cancels.
    std::snprintf(area, ZOV_DLGS_DROP_NAME_SIZE, "%s", preselected ? preselected : "");
    d.AddChoice("area", area, ZOV_DLGS_DROP_NAME_SIZE, areas ? areas : "");
    return d.Run(owner);
}

int zov_dlgs_ReportGroupBatLocEdit(HWND owner, char* location)
{
    CStandInDialog d("zov_dlgs_ReportGroupBatLocEdit", "ISBL/OSBL Setting");
    d.AddText("location", location, ZOV_DLGS_LOCATION_SIZE, ZOV_DLGS_LOCATION_SIZE - 1);
    return d.Run(owner);
}

int zov_dlgs_comp_name(HWND owner, char* name, char* firstText, char* secondText, const char* userTag)
{
    CStandInDialog d("zov_dlgs_comp_name", "Component Name");
    d.AddText("name", name, ZOV_DLGS_NAME_SIZE);
    d.AddText("first text", firstText, ZOV_DLGS_NAME_SIZE);
    d.AddText("second text", secondText, ZOV_DLGS_NAME_SIZE);
    d.AddInfo("user tag", userTag);
    return d.Run(owner);
}
