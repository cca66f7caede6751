// The dialog bridge: the one way the program opens the modal dialogs of the imported dialog,
// spec-mapping, project-model editor and password libraries. Each wrapper hands the
// library the main window and private copies of the caller's texts in buffers of the library's
// fixed sizes (cut to fit), and copies edited values back into the caller's texts only on the
// answers stated for it. Working buffers are wiped before they are released.
#pragma once

#include "imports/dialogs/zov_dlgs.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <cstdint>

// The caller passes a text and the four levels of a component class, from the top; all five
// come back whatever the answer. Answers the request's answer.
int dlgbridge_component_select(CString& text, CString& level1, CString& level2, CString& level3, CString& level4,
                               int value);
// value always comes back; always 1.
int dlgbridge_list_select(const char* title, const char* list, CString& value);
// value comes back on 1; x, y the point of the right-click.
int dlgbridge_dropdown_select(const char* list, CString& value, int x, int y);
int dlgbridge_misc_edit(const char* list, CString& value, const char* title, int kind, int flag);
// name comes back on 1.
int dlgbridge_saveas_descr(const char* existingNames, CString& name, const char* description, int value);
// Shows the lines, whole however long; answers the property number of the line the user picks,
// 0 when the user closes the dialog.
int dlgbridge_edit_project(const char* projectName, ProjectPropertyRow* rows, int count, int value);
bool dlgbridge_yes_or_no(const char* title, const char* message);
bool dlgbridge_confirm(const char* title, const char* message);
// mode 1 opens an existing file. path gets the chosen file, or is emptied; 1 when chosen.
int dlgbridge_filedlg(const char* text, const char* pattern, int mode, CString& path);
// value comes back on 1 and is emptied on 0; 1 on a nonzero answer.
int dlgbridge_get_value(const char* title, const char* prompt, int length, CString& value);
// Shows nothing; nothing is ever chosen.
int dlgbridge_select_from_list(const char* first, const char* second, int number);
// Without the per-user setting "DisplayResults" at 0, shows the evaluation choices; texts and
// choices come back on a nonzero answer. With it at 0 all choices become 1 and the answer is 1.
int dlgbridge_eval_process(CString& firstText, CString& secondText, int value1, int value2, int& choice1,
                           int& choice2, int& choice3);
// choice 1 to develop a new file, 0 to use an existing one; 1 when the user chose.
int dlgbridge_develop_new_exist(const char* title, int& choice);
// choice 1 for the first, 0 for the second; 1 when the user chose.
int dlgbridge_choose_one(const char* title, const char* firstChoice, const char* secondChoice, int& choice);
int dlgbridge_item_report(CString& firstText, CString& secondText);
// The basis's names and values, shown read-only; null lists show that no project is open.
int dlgbridge_costbasis(const CStrList* names = nullptr, const CStrList* values = nullptr);
int dlgbridge_about();
// Every value and the text come back whatever the answer.
int dlgbridge_map_function(CString& text, int& mappingScope, int& mapAndSelect, int& userInteraction,
                           std::int16_t& mapBasis, int& reviewSizingSelection, int& mapAndEvaluate,
                           int& autoStreamToLine);
int dlgbridge_show_errors(const char* messageFile);
int dlgbridge_close_errors();
int dlgbridge_errors_enable_edit(int flag);
int dlgbridge_show_scan_errors(const char* messageFile, int flag);
// Offers the area types of the current product; name, type and dimensions come back on a
// nonzero answer. -1 without a dialog when the product cannot be read.
int dlgbridge_area_info(CString& name, CString& areaType, CString& dimension1, CString& dimension2,
                        CString& dimension3, const char* units, int value);
// name comes back on 1.
int dlgbridge_comp_name(CString& name, const char* firstText, const char* secondText, const char* userTag);
// The password (and user name) come back on 1 and are emptied on 0; 1 on a nonzero answer.
int dlgbridge_get_password(const char* title, const char* prompt, CString& password);
int dlgbridge_change_password(const char* userName, CString& password);
int dlgbridge_set_password(CString& password);
int dlgbridge_get_user_password(const char* users, CString& userName, CString& password);
int dlgbridge_new_user_password(CString& userName, CString& password);
// mark is one of the four security marks; on answer 1 it becomes the mark of the chosen level.
// 1 when the answer is 1 and the level is 1 to 4.
int dlgbridge_modify_project_security(const char* projectName, CString& mark);

// The area types the area dialog offers for a product code ("\n"-separated).
const char* dlgbridge_area_types(const char* productCode);
