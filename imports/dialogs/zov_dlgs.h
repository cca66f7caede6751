// The product dialogs of the dialog library. Every dialog is modal to the owner window given
// first and works on the caller's buffers of the sizes named below, which it may overwrite.
// Unless said otherwise a dialog answers 1 for OK and 0 for Cancel.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstdint>

constexpr int ZOV_DLGS_NAME_SIZE = 128;
constexpr int ZOV_DLGS_TEXT_SIZE = 256;
constexpr int ZOV_DLGS_LIST_SIZE = 4096;

// One line of the project edit dialog: a property number (0 for blank lines and headings) and
// its text, which the dialog only shows (editprojectdlg.h).
struct ProjectPropertyRow
{
    std::int32_t fieldNumber;
    char* text;
};

// The caller's two values and the three choices of the evaluation dialog, in and out.
struct EvalChoiceRecord
{
    std::int32_t value1;
    std::int32_t value2;
    std::int32_t choice1;
    std::int32_t choice2;
    std::int32_t choice3;
};
static_assert(sizeof(EvalChoiceRecord) == 20);

// Shows the entries of list ("\n"-separated) as a popup menu at the screen point x, y: "*" is a
// separator, an entry starting with "#" a heading that cannot be chosen, one ending in
// "[ENABLE:No]" greyed and one ending in "[CHECK:Yes]" ticked. Answers 1 with the chosen entry
// without its marker in value; 0 with value empty when the menu was dismissed (dropdown_menu.cpp).
int zov_dlgs_dropdown_select(HWND owner, HANDLE instance, const char* list, CString& value, int x, int y);
// Asks for a name (128) not in list (4096) and a description (256).
int zov_dlgs_saveas_descr(HWND owner, char* list, char* name, char* description, int value);
// Shows the project's lines, the project name in the title; answers the property number of the
// line the user picks, 0 when the user closes the dialog.
std::int16_t zov_dlgs_edit_project(HWND owner, char* projectName, ProjectPropertyRow* rows, int count, int value);
int zov_dlgs_yes_or_no(HWND owner, char* title, char* message);
int zov_dlgs_confirm(HWND owner, char* title, char* message);
// Chooses a file matching pattern; open 1 for an existing file, 0 for a file to save. path is
// 256 bytes; nonzero when a file was chosen.
int zov_dlgs_filedlg(HWND owner, int open, char* text, char* pattern, char* path);
// Asks for a value (256) of at most length characters.
int zov_dlgs_get_value(HWND owner, int length, char* title, char* prompt, char* value);
// texts 256 each; the record's choices are in and out.
int zov_dlgs_eval_process(HWND owner, char* firstText, char* secondText, EvalChoiceRecord* record);
// Answers 1 to develop a new file, 2 to use an existing one, 0 when cancelled.
int zov_dlgs_develop_new_exist(HWND owner, char* title);
// Answers 1 for the first choice, 2 for the second, 0 when cancelled.
int zov_dlgs_choose_one(HWND owner, char* title, char* firstChoice, char* secondChoice, int currentChoice);
int zov_dlgs_item_report(HWND owner, char* firstText, char* secondText);
// values: "name\tvalue" lines (the dialog's CCostBasisDlg, infodialogs.h).
int zov_dlgs_costbasis(HWND owner, const char* values);
int zov_dlgs_about(HWND owner);
// The message file at path (256) in the errors window.
int zov_dlgs_show_errors(HWND owner, char* path);
int zov_dlgs_close_errors(HWND owner);
int zov_dlgs_errors_enable_edit(HWND owner, int flag);
int zov_dlgs_show_scan_errors(HWND owner, char* path, int flag);
// name, areaType and the three dimensions 256 each, areaTypes the "\n"-separated choices.
int zov_dlgs_area_info(HWND owner, char* name, const char* areaTypes, char* areaType, char* dimension1,
                       char* dimension2, char* dimension3, char* units, int value);
// name and two texts 128 each; userTag is only read.
int zov_dlgs_comp_name(HWND owner, char* name, char* firstText, char* secondText, const char* userTag);

constexpr int ZOV_DLGS_DROP_NAME_SIZE = 512;
constexpr int ZOV_DLGS_USER_TAG_LENGTH = 12;
// A component dropped as equipment: the item code shown, its name (512), a user tag of at most
// 12 characters (13 bytes) and the area, picked from the "\n"-separated display names in areas
// (512; it starts as the preselected one, which may be empty).
int zov_dlgs_drop_comp(HWND owner, const char* itemCode, const char* areas, const char* preselected, char* name,
                       char* userTag, char* area);

constexpr int ZOV_DLGS_LOCATION_SIZE = 256;
// A report group's battery-limit location ("I" inside, "O" outside the battery limits) in
// location (256), edited in place.
int zov_dlgs_ReportGroupBatLocEdit(HWND owner, char* location);

// Whether the errors window lets its text be edited (set by zov_dlgs_errors_enable_edit).
bool zov_dlgs_errors_editable();
