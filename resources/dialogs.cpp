// The dialog templates, one table entry each, written as a resource script would give them:
// the statements LText, DefPushButton, EditText ... take text, id, x, y, width and height in
// dialog units.
#include "resources/dialogs.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"
#include "platform/treectrl.h"

#include <vector>

namespace resources {

namespace {

using namespace platform::dlg;
using platform::DialogTemplate;

// Styles nearly all templates start from. WS_VISIBLE is left out, since a modal dialog is shown
// when it is run; the P&ID progress window spells out its own styles, adds WS_VISIBLE and drops
// WS_SYSMENU, so it appears on creation and has no close box.
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Dialog units are measured from the font: a quarter of its average character width across, an
// eighth of its height down. Changing this face, or the size 8 given beside it in each template,
// therefore rescales every dialog at once.
constexpr const char* kFont = "MS Sans Serif";

// A title dialog of the basis trees: the prompt above an edit of its own id, OK and Cancel on
// the right; sizes and places as each template gives them.
struct TitlePlaces
{
    // TitleDialog's callers fill this struct by position, without member names, so the order of
    // the members is part of the contract. Most of them are plain ints, and two swapped members
    // would still compile and only show as a misplaced control.
    UINT id;
    // The captions and prompts passed in are string literals, which live as long as the program,
    // so the pointers outlast the temporary TitlePlaces they travel in.
    const char* caption;
    const char* prompt;
    // Differs in each of the seven title dialogs, 1013 to 1020 without 1015, so code that reads
    // the typed name has to ask for the id of its own dialog.
    int editId;
    // Size of the whole dialog. The height must clear the Cancel button, which ends at 24 + 14 =
    // 38; the lowest template in use is 50 high.
    int cx, cy;
    // The prompt is one line high, so promptWidth has to hold the whole text; promptX +
    // promptWidth must also stay left of buttonX.
    int promptX, promptWidth;
    // The prompt ends at 7 + 8 = 15, so editY has to be larger than that; the table uses 18 to 23.
    // The edit starts at x 7, which makes 7 + editWidth its right edge.
    int editY, editWidth;
    int buttonX;
};

// The decision analysis: scaling by capacity or area by area, relocation with currency, and the
// capital report and decision workbooks to make.
DialogTemplate DecisionDialog()
{
    // The controls stand in tab order, which follows the order of creation. Labels and group boxes
    // share IDC_STATIC because nothing needs to find them one by one, while 1001 to 1017 are the
    // handles for the dialog's code. Both group boxes end at 7 + 316 = 323, a margin of 7 inside
    // the width of 330. List 1004 leaves out LBS_NOINTEGRALHEIGHT, unlike the other lists here, so
    // a list box may trim its 48 units to whole rows.
    return {IDD_DECISION_TESSARY, "Decision Analysis", kModal, 0, 0, 0, 330, 262, kFont, 8,
            {
                GroupBox("Scaling", IDC_STATIC, 7, 7, 316, 96),
                AutoCheckBox("Scale by &capacity", 1001, 14, 19, 90, 10),
                EditText(1002, 108, 17, 40, 14, ES_AUTOHSCROLL),
                LText("% of the present capacity", IDC_STATIC, 152, 20, 120, 8),
                AutoCheckBox("Scale by &area", 1003, 14, 36, 90, 10),
                ListBox(1004, 14, 49, 240, 48, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
                EditText(1005, 260, 49, 30, 14, ES_AUTOHSCROLL),
                LText("%", IDC_STATIC, 294, 52, 10, 8),
                PushButton("&Set", 1006, 260, 67, 40, 14),
                GroupBox("Relocation", IDC_STATIC, 7, 107, 316, 96),
                AutoCheckBox("&Relocate the project", 1007, 14, 119, 120, 10),
                LText("Plant location:", IDC_STATIC, 14, 134, 80, 8),
                EditText(1008, 98, 132, 218, 14, ES_AUTOHSCROLL),
                LText("Engineering location:", IDC_STATIC, 14, 152, 80, 8),
                EditText(1009, 98, 150, 218, 14, ES_AUTOHSCROLL),
                AutoCheckBox("Escalate with the plant location", 1010, 14, 168, 150, 10),
                AutoCheckBox("Escalate with the engineering location", 1011, 166, 168, 150, 10),
                AutoCheckBox("Retain the construction date and duration", 1012, 14, 181, 200, 10),
                LText("Currency symbol:", IDC_STATIC, 14, 191, 60, 8),
                EditText(1013, 76, 189, 50, 12, ES_AUTOHSCROLL),
                LText("Exchange rate:", IDC_STATIC, 140, 191, 56, 8),
                EditText(1014, 198, 189, 60, 12, ES_AUTOHSCROLL),
                AutoCheckBox("Write the capital &report", 1015, 14, 210, 110, 10),
                EditText(1016, 126, 208, 60, 14, ES_AUTOHSCROLL),
                AutoCheckBox("&Prepare the decision report workbooks", 1017, 14, 226, 200, 10),
                DefPushButton("OK", IDOK, 213, 242, 50, 14),
                PushButton("Cancel", IDCANCEL, 273, 242, 50, 14),
            }};
}

// Keeps the seven title dialogs alike: what differs comes in through TitlePlaces, the rest is
// fixed here. The edit comes before the buttons in the list and so before them in the tab order,
// and OK is the default button, so a name can be typed and confirmed with Enter.
DialogTemplate TitleDialog(const TitlePlaces& t)
{
    // kButtonHeight is also used as the height of the edit, so changing it alters both. The
    // prompt's 8 units are one line of text.
    constexpr int kButtonWidth = 50, kButtonHeight = 14, kLeft = 7, kTop = 7, kPromptHeight = 8;
    // For the transmission line this gives a dialog of 240 by 55, the prompt at x 8 and 152 wide,
    // the edit from y 23 to 37, and both buttons from x 183 to 233. Cancel's y of 24 is OK's
    // bottom edge, 7 + 14 = 21, and a gap of 3.
    return {t.id, t.caption, kModal, 0, 0, 0, t.cx, t.cy, kFont, 8,
            {
                LText(t.prompt, IDC_STATIC, t.promptX, kTop, t.promptWidth, kPromptHeight),
                EditText(t.editId, kLeft, t.editY, t.editWidth, kButtonHeight, ES_AUTOHSCROLL),
                DefPushButton("OK", IDOK, t.buttonX, kTop, kButtonWidth, kButtonHeight),
                PushButton("Cancel", IDCANCEL, t.buttonX, 24, kButtonWidth, kButtonHeight),
            }};
}

// A link dialog of the basis trees: the prompt above an unsorted list that takes several lines
// (click, Shift and Ctrl) and tells its parent of double clicks, OK and Cancel on the right.
DialogTemplate LinkDialog(UINT id, const char* caption, const char* prompt, int listId, int cx)
{
    // The list keeps one size whatever the dialog's width: it ends at x 7 + 150 = 157 and y 20 +
    // 110 = 130, inside the fixed height of 145.
    constexpr int kButtonWidth = 50, kButtonHeight = 14, kListWidth = 150, kListHeight = 110;
    // Puts the buttons 7 units from the right edge: a width of 221 gives 164 and a width of 270
    // gives 213. The list ends at 157, so cx must be at least 214 or the buttons would cover it.
    const int buttonX = cx - 7 - kButtonWidth;
    // Only the prompt and the buttons follow cx; the control system dialog takes 270 because its
    // prompt is longer, which gives the prompt 270 - 14 = 256 units. With LBS_EXTENDEDSEL the
    // choice has to be read as a set, by LB_GETSELCOUNT and LB_GETSELITEMS, not as one current
    // line. Without LBS_SORT the lines keep the order in which they were added, so an index can be
    // matched to the source it was filled from.
    return {id, caption, kModal, 0, 0, 0, cx, 145, kFont, 8,
            {
                LText(prompt, IDC_STATIC, 7, 7, cx - 14, 8),
                ListBox(listId, 7, 20, kListWidth, kListHeight,
                        LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                DefPushButton("OK", IDOK, buttonX, 20, kButtonWidth, kButtonHeight),
                PushButton("Cancel", IDCANCEL, buttonX, 37, kButtonWidth, kButtonHeight),
            }};
}

// A workforce list of the contractors tree: the prompt above a list of one choice, OK and Cancel
// on the right.
DialogTemplate WorkforceDialog(UINT id, const char* caption, const char* prompt)
{
    // Both workforce dialogs use this list id, so the same code can fill and read either of them;
    // only the dialog id tells construction from engineering.
    constexpr int kListId = 1011;
    // No multiple-selection style is set, so LB_GETCURSEL gives the chosen line, or LB_ERR while
    // nothing is chosen. The list ends at x 183 and the buttons start at 193; list and buttons
    // both leave the margin of 7, at y 113 of 120 and x 243 of 250.
    return {id, caption, kModal, 0, 0, 0, 250, 120, kFont, 8,
            {
                LText(prompt, IDC_STATIC, 7, 7, 236, 8),
                ListBox(kListId, 7, 20, 176, 93, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                DefPushButton("OK", IDOK, 193, 20, 50, 14),
                PushButton("Cancel", IDCANCEL, 193, 37, 50, 14),
            }};
}

// The P&ID mapping dialog: the P&ID side left, the project side right, the mappings between.
DialogTemplate PidMappingDialog()
{
    // Common to all six lists of the dialog. LBS_SORT is absent, so lines stay in the order the
    // code adds them.
    constexpr DWORD kList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // LBS_HASSTRINGS is not set, so such a list keeps one value per item and no text: the parent
    // has to draw each row on WM_DRAWITEM, and asking for an item's text yields that value. The
    // two equipment lists, 1204 and 1193, use this. The column settings list further down is
    // owner-drawn too but does set LBS_HASSTRINGS.
    constexpr DWORD kOwnerDrawn = kList | LBS_OWNERDRAWFIXED;
    // Without ES_AUTOHSCROLL long lines wrap at the pane's edge. Without ES_WANTRETURN the Enter
    // key goes to the dialog instead of starting a new line, unlike in the library description
    // edit.
    constexpr DWORD kPane = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    // Two pairs of controls share a rectangle: lists 1192 (several lines) and 1205 (one line), and
    // buttons 1008 and 1048. Only one of each pair can be usefully visible at a time, and moving
    // one means moving its partner. No button has the id IDOK: saving is 1051 and updating is
    // 1002, yet by the usual dialog rules Enter can still send IDOK. The doubled && in a caption
    // shows one ampersand. The filter combo's height of 71 includes its dropped list.
    return {IDD_PID_MAPPING, "Dialog", kModal, 0, 0, 0, 447, 253, kFont, 8,
            {
                PushButton("Update Project", 1002, 349, 1, 80, 14),
                PushButton("Save Mapping && Exit", 1051, 349, 17, 80, 14),
                PushButton("Cancel", IDCANCEL, 349, 34, 80, 14),
                LText("Filter:", IDC_STATIC, 17, 13, 18, 8),
                ComboBox(1145, 39, 13, 110, 71, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
                AutoCheckBox("Auto Generate Line Tag", 1047, 165, 14, 149, 10, WS_TABSTOP),
                LText("Line Tag:", 1188, 165, 34, 31, 8),
                EditText(1189, 197, 30, 134, 14, ES_AUTOHSCROLL),
                GroupBox("PID", 1198, 7, 52, 141, 116),
                GroupBox("DVXE", 1197, 296, 52, 141, 116),
                LText("Equipment", 1200, 15, 60, 55, 8),
                LText("Line", 1199, 80, 60, 53, 8),
                LText("Mapping", 1201, 150, 57, 66, 8),
                LText("Line", 1202, 299, 60, 56, 8),
                LText("Equipment", 1203, 365, 60, 65, 8),
                ListBox(1204, 13, 71, 61, 92, kOwnerDrawn),
                ListBox(1190, 80, 71, 61, 92, kList),
                ListBox(1191, 151, 71, 139, 92, kList | LBS_EXTENDEDSEL | WS_HSCROLL),
                ListBox(1192, 298, 73, 60, 90, kList | LBS_EXTENDEDSEL),
                ListBox(1205, 298, 73, 60, 90, kList),
                ListBox(1193, 366, 71, 61, 92, kOwnerDrawn),
                GroupBox("", IDC_STATIC, 107, 167, 252, 30),
                PushButton("Auto Map", 1008, 119, 175, 65, 14),
                PushButton("Rename Line Tag", 1048, 119, 175, 65, 14),
                PushButton("Map", 1009, 203, 175, 65, 14),
                PushButton("Un-Map All", 1010, 285, 175, 65, 14),
                EditText(1194, 13, 198, 221, 37, kPane),
                EditText(1195, 234, 198, 204, 37, kPane),
            }};
}

// The sheets of a 3D-model import: a list of non-pipe sheets and a list of pipe sheets with
// their fitting sheets, both scrolling sideways, and the folder they all come from.
DialogTemplate Sp3dSheetsDialog()
{
    // WS_HSCROLL alone does not make a list scroll sideways: the bar works once
    // LB_SETHORIZONTALEXTENT has set an extent wider than the box, so code that adds long sheet
    // names has to keep the extent up to date.
    constexpr DWORD kSheetList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    // Two buttons read Remove, and only their ids tell them apart: 1040 stands under the non-pipe
    // list 1044, 1043 under the pipe list 1041. The folder edit is read-only, so its text comes
    // from code, not from typing. Each list with its buttons stays inside its group: the first
    // group runs from y 27 to 119 and its buttons end at 114; the second runs from 124 to 222 and
    // its buttons end at 217.
    return {IDD_ADD_SP3D_SHEETS, "Add SP 3D Spread Sheets", kModal, 0, 0, 0, 244, 250, kFont, 8,
            {
                LText("Folder Dir:", IDC_STATIC, 7, 9, 38, 8),
                EditText(1045, 48, 7, 189, 14, ES_AUTOHSCROLL | ES_READONLY),
                GroupBox("Non-Pipe Runs Sheets", IDC_STATIC, 7, 27, 230, 92),
                ListBox(1044, 14, 39, 216, 58, kSheetList),
                PushButton("Add Sheet", 1039, 14, 100, 50, 14),
                PushButton("Remove", 1040, 70, 100, 50, 14),
                GroupBox("Pipe Sheets with Fitting sheets", IDC_STATIC, 7, 124, 230, 98),
                ListBox(1041, 14, 136, 216, 64, kSheetList),
                PushButton("Add Sheets", 1042, 14, 203, 50, 14),
                PushButton("Remove", 1043, 70, 203, 50, 14),
                DefPushButton("OK", IDOK, 133, 229, 50, 14),
                PushButton("Cancel", IDCANCEL, 187, 229, 50, 14),
            }};
}

// The utility models offered, and whether the chosen one was loaded before; then the message
// that waits, minimisable, while the user works in the workbook.
DialogTemplate SelectUtilityDialog()
{
    // The empty label has an id of its own, 1002, so its text can be set while the dialog is open;
    // its height of 16 holds two lines. The list allows one choice and, through LBS_NOTIFY, tells
    // the parent when the choice changes, which is the moment to refresh that label.
    return {IDD_SELECT_UTILITY, "Utility Model", kModal, 0, 0, 0, 200, 120, kFont, 8,
            {
                LText("Utility:", IDC_STATIC, 7, 7, 60, 8),
                ListBox(1001, 7, 18, 186, 50, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                LText("", 1002, 7, 74, 186, 16),
                DefPushButton("OK", IDOK, 89, 99, 50, 14),
                PushButton("Cancel", IDCANCEL, 143, 99, 50, 14),
            }};
}

// The caption, the message and both button texts are empty, so one template can serve different
// messages. Whoever opens it has to fill in all four, the message through id 1001 and the buttons
// through IDOK and IDCANCEL.
DialogTemplate UtilityMessageDialog()
{
    // WS_MINIMIZEBOX takes effect only together with WS_SYSMENU and WS_CAPTION, which kModal
    // supplies. The message area of 56 units holds seven lines of 8; a longer text would be cut
    // off.
    return {IDD_UTILITY_MESSAGE, "", kModal | WS_MINIMIZEBOX, 0, 0, 0, 240, 92, kFont, 8,
            {
                LText("", 1001, 7, 7, 226, 56),
                DefPushButton("", IDOK, 129, 71, 50, 14),
                PushButton("", IDCANCEL, 183, 71, 50, 14),
            }};
}

// Builds the table on the first call and hands out the same object afterwards. The static lives
// until the program ends, so references into it stay valid, and its initialisation runs once even
// if threads race for the first call.
const std::vector<DialogTemplate>& Templates()
{
    // Each IDD constant of the header has one entry here, so a new dialog needs both. Control ids
    // need to be unique only within a dialog: 1018 is an edit in the grid, panelboard and control
    // center dialogs. WS_GROUP on the first radio button opens a set, which runs to the next
    // control with WS_GROUP; in the zoom dialogs that is the edit after Custom. Page set-up uses
    // plain RadioButton, so its code must move the mark itself. In the diagram zoom 202 is 75% and
    // 203 is 100%, the reverse of the view zoom's order.
    static const std::vector<DialogTemplate> templates = {
        {IDD_VIEW_SETTINGS, "View Settings", kModal, 0, 0, 0, 200, 62, kFont, 8,
         {
             LText("Print Scale:", IDC_STATIC, 7, 9, 44, 8),
             EditText(1001, 54, 7, 50, 14, ES_AUTOHSCROLL),
             LText("Set the scale for printing the drawing", IDC_STATIC, 7, 32, 130, 8),
             DefPushButton("OK", IDOK, 143, 7, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 143, 24, 50, 14),
         }},
        {IDD_GRID_PROPERTIES, "Grid Properties", kModal, 0, 0, 0, 222, 128, kFont, 8,
         {
             GroupBox("Increments", IDC_STATIC, 7, 7, 100, 50),
             LText("Across:", IDC_STATIC, 14, 21, 30, 8),
             EditText(1018, 48, 19, 50, 14, ES_AUTOHSCROLL),
             LText("Down:", IDC_STATIC, 14, 39, 30, 8),
             EditText(1019, 48, 37, 50, 14, ES_AUTOHSCROLL),
             GroupBox("Units", IDC_STATIC, 7, 62, 100, 38, WS_GROUP),
             AutoRadioButton("Inches", 1010, 14, 74, 80, 10, WS_GROUP | WS_TABSTOP),
             AutoRadioButton("Centimeters", 1009, 14, 86, 80, 10),
             GroupBox("Miscellaneous", IDC_STATIC, 115, 7, 100, 50, WS_GROUP),
             AutoCheckBox("Snap to Grid", 1020, 122, 20, 80, 10, WS_GROUP | WS_TABSTOP),
             PushButton("Color...", 1021, 122, 36, 50, 14, WS_GROUP),
             GroupBox("Visiblity", IDC_STATIC, 115, 62, 100, 38, WS_GROUP),
             AutoRadioButton("Show", 1022, 122, 74, 80, 10, WS_GROUP | WS_TABSTOP),
             AutoRadioButton("Hide", 1023, 122, 86, 80, 10),
             DefPushButton("OK", IDOK, 55, 107, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 110, 107, 50, 14),
             PushButton("&Help", 3, 165, 107, 50, 14),
         }},
        {IDD_VIEW_ZOOM, "Zoom", kModal, 0, 0, 0, 214, 126, kFont, 8,
         {
             GroupBox("Magnification", IDC_STATIC, 7, 7, 100, 82),
             AutoRadioButton("200%", 1000, 14, 19, 50, 10, WS_GROUP | WS_TABSTOP),
             AutoRadioButton("100%", 1001, 14, 31, 50, 10),
             AutoRadioButton("75%", 1002, 14, 43, 50, 10),
             AutoRadioButton("50%", 1003, 14, 55, 50, 10),
             AutoRadioButton("Custom", 1004, 14, 69, 40, 10),
             EditText(1005, 56, 67, 36, 14, WS_GROUP | ES_AUTOHSCROLL),
             AutoCheckBox("Fit into one page", 1008, 7, 94, 150, 10, WS_GROUP | WS_TABSTOP),
             AutoCheckBox("What-You-See-Is-What-You-Get", 1006, 7, 108, 150, 10, WS_TABSTOP),
             DefPushButton("OK", IDOK, 157, 7, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 157, 24, 50, 14),
         }},
        {IDD_DIAGRAM_ZOOM, "Zoom", kModal, 0, 0, 0, 170, 108, kFont, 8,
         {
             GroupBox("Magnification", IDC_STATIC, 7, 7, 96, 94),
             AutoRadioButton("&200%", 201, 14, 20, 50, 10, WS_GROUP | WS_TABSTOP),
             AutoRadioButton("&75%", 202, 14, 35, 50, 10),
             AutoRadioButton("&100%", 203, 14, 50, 50, 10),
             AutoRadioButton("&50%", 204, 14, 65, 50, 10),
             AutoRadioButton("&Custom:", 205, 14, 81, 44, 10),
             EditText(206, 60, 79, 36, 14, WS_GROUP | ES_AUTOHSCROLL),
             DefPushButton("OK", IDOK, 113, 7, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 113, 24, 50, 14),
         }},
        {IDD_DIAGRAM_PAGE_SETUP, "Page Setup", kModal, 0, 0, 0, 262, 106, kFont, 8,
         {
             LText("Top Margin:", IDC_STATIC, 7, 9, 50, 8),
             EditText(212, 60, 7, 40, 14, ES_AUTOHSCROLL),
             LText("Bottom Margin:", IDC_STATIC, 7, 27, 50, 8),
             EditText(209, 60, 25, 40, 14, ES_AUTOHSCROLL),
             LText("Left Margin:", IDC_STATIC, 7, 45, 50, 8),
             EditText(210, 60, 43, 40, 14, ES_AUTOHSCROLL),
             LText("Right Margin:", IDC_STATIC, 7, 63, 50, 8),
             EditText(211, 60, 61, 40, 14, ES_AUTOHSCROLL),
             GroupBox("Page Orientation", IDC_STATIC, 110, 7, 88, 42),
             RadioButton("Portrait", 213, 117, 19, 70, 10, WS_GROUP | WS_TABSTOP),
             RadioButton("Landscape", 214, 117, 33, 70, 10),
             GroupBox("Units of Measurement", IDC_STATIC, 110, 55, 88, 42),
             RadioButton("Inches", 215, 117, 67, 70, 10, WS_GROUP | WS_TABSTOP),
             RadioButton("Centimeters", 216, 117, 81, 70, 10),
             DefPushButton("OK", IDOK, 205, 7, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 205, 24, 50, 14),
         }},
        {IDD_LIST_COLUMN_SETTINGS, "Settings", kModal, 0, 0, 0, 245, 159, kFont, 8,
         {
             ListBox(1030, 7, 7, 171, 145,
                     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP),
             DefPushButton("OK", IDOK, 188, 7, 50, 14),
             PushButton("Cancel", IDCANCEL, 188, 24, 50, 14),
             DefPushButton("Move Up", 3, 188, 75, 50, 14),
             DefPushButton("Move Down", 4, 188, 92, 50, 14),
             DefPushButton("Reset", 5, 188, 117, 50, 14),
         }},
        {IDD_REPORT_GROUPS, "Report Groups", kModal, 0, 0, 0, 201, 208, kFont, 8,
         {
             Control("", 1004, "SysTreeView32",
                     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 7, 7,
                     126, 170),
             DefPushButton("OK", IDOK, 144, 7, 50, 14),
             PushButton("Cancel", IDCANCEL, 144, 26, 50, 14),
             PushButton("Apply", 3, 144, 45, 50, 14),
             LText("Drag an area and drop it to a different report group.", 1006, 7, 185, 187, 16),
         }},
        {IDD_DELETE_CONFIRMATION, "Delete Main/Line/Unit/Link", kModal, 0, 0, 0, 172, 66, kFont, 8,
         {
             DefPushButton("Yes", IDOK, 27, 32, 50, 14),
             PushButton("No", IDCANCEL, 92, 32, 50, 14),
             LText("Are you sure you want to delete this item?", IDC_STATIC, 7, 7, 158, 10),
         }},
        {IDD_LIGHTING_PANELBOARD_NAME, "Add Lighting PanelBoard", kModal, 0, 0, 0, 225, 60, kFont, 8,
         {
             LText("Please enter the name of Lighting PanelBoard:", IDC_STATIC, 7, 15, 147, 8),
             EditText(1018, 7, 26, 140, 14, ES_AUTOHSCROLL),
             DefPushButton("OK", IDOK, 168, 7, 50, 14),
             PushButton("Cancel", IDCANCEL, 168, 24, 50, 14),
         }},
        {IDD_ADD_CONTRACTOR, "Add a New Contractor", kModal, 0, 0, 0, 240, 55, kFont, 8,
         {
             LText("Please enter the name of the New Contractor:", IDC_STATIC, 7, 7, 160, 8),
             EditText(1005, 7, 23, 160, 14, ES_AUTOHSCROLL),
             DefPushButton("OK", IDOK, 183, 7, 50, 14),
             PushButton("Cancel", IDCANCEL, 183, 24, 50, 14),
         }},
        {IDD_DELETE_CONTRACTOR, "Delete Contractor or WorkForce Link", kModal, 0, 0, 0, 220, 66, kFont, 8,
         {
             LText("Are you sure you want to delete this Contractor or Link?", IDC_STATIC, 7, 7, 206, 10),
             DefPushButton("Yes", IDOK, 51, 32, 50, 14),
             PushButton("No", IDCANCEL, 116, 32, 50, 14),
         }},
        WorkforceDialog(IDD_LINK_CONSTRUCTION_WORKFORCE, "Link to Construction Work Force",
                        "Please select a Construction Work Force from the list below:"),
        WorkforceDialog(IDD_LINK_ENGINEERING_WORKFORCE, "Link to Engineering Work Force",
                        "Please select an Engineering Work Force from the list below:"),
        TitleDialog({IDD_ADD_TRANSMISSION_LINE, "Add Transmission Line", "Please enter the name of the Transmission Line:",
                     1013, 240, 55, 8, 152, 23, 151, 183}),
        TitleDialog({IDD_ADD_MAIN_SUBSTATION, "Add Main Substation", "Please enter the name of the Main Substation:", 1014,
                     233, 58, 7, 146, 20, 147, 176}),
        TitleDialog({IDD_ADD_UNIT_SUBSTATION, "Add Unit Substation", "Please enter the name of the Unit Substation:", 1016,
                     232, 60, 7, 144, 23, 144, 175}),
        TitleDialog({IDD_ADD_OPERATOR_CENTER, "Add Operator Center", "Please enter the name of the Operator Center:", 1017,
                     222, 54, 7, 146, 18, 145, 165}),
        TitleDialog({IDD_ADD_CONTROL_CENTER, "Add Control Center", "Please enter the name of the Control Center:", 1018,
                     232, 50, 7, 140, 18, 140, 175}),
        TitleDialog({IDD_ADD_PLC_CENTER, "Add PLC Center", "Please enter the name of the PLC Center:", 1019, 216, 61, 8,
                     132, 21, 132, 159}),
        TitleDialog({IDD_ADD_SPECIALTY_CENTER, "Add Specialty Center", "Please enter the name of Specialty Center:", 1020,
                     223, 55, 7, 135, 19, 136, 166}),
        LinkDialog(IDD_LINK_PC_TO_AREA, "Link to Area", "Please select an Unlinked Area:", 1024, 221),
        LinkDialog(IDD_LINK_AREA_TO_PD, "Link to Area", "Please select an Unlinked Area:", 1022, 221),
        LinkDialog(IDD_LINK_PC_TO_PD, "Link to Control System",
                   "Please select an Unlinked Control System from the list below:", 1023, 270),
        LinkDialog(IDD_LINK_CS_TO_PC, "Link to Process Control", "Please select an Unlinked item:", 1027, 221),
        LinkDialog(IDD_LINK_CS_TO_PD, "Links To Power Distribution", "Please select an Unlinked item:", 1026, 221),
        LinkDialog(IDD_LINK_PB_TO_AREA, "Link to Area", "Please select an Unlinked Area:", 1033, 221),
        PidMappingDialog(),
        {IDD_PID_UNMAP_ALL, "", DS_MODALFRAME | WS_POPUP, 0, 0, 0, 186, 49, kFont, 8,
         {
             LText("unmap", 1038, 7, 7, 165, 8),
             DefPushButton("Yes", IDOK, 31, 22, 50, 14),
             PushButton("Cancel", IDCANCEL, 89, 22, 50, 14),
         }},
        DecisionDialog(),
        {IDD_PLOT_PLAN_SCALE, "Units Scale", kModal, 0, 0, 0, 232, 66, kFont, 8,
         {
             LText("Real world:", IDC_STATIC, 7, 9, 44, 8),
             EditText(1001, 54, 7, 50, 14, ES_AUTOHSCROLL),
             ComboBox(1002, 110, 7, 60, 70, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
             LText("Display:", IDC_STATIC, 7, 29, 44, 8),
             EditText(1003, 54, 27, 50, 14, ES_AUTOHSCROLL),
             ComboBox(1004, 110, 27, 60, 70, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
             LText("Real-world length shown by the display length", IDC_STATIC, 7, 49, 160, 8),
             DefPushButton("OK", IDOK, 175, 7, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 175, 24, 50, 14),
         }},
        {IDD_PLOT_PLAN_LABELS, "Label Attributes", kModal, 0, 0, 0, 190, 80, kFont, 8,
         {
             AutoCheckBox("Show area labels", 1001, 7, 9, 110, 10, WS_GROUP | WS_TABSTOP),
             AutoCheckBox("Show equipment labels", 1002, 7, 23, 110, 10, WS_TABSTOP),
             AutoCheckBox("Show line labels", 1003, 7, 37, 110, 10, WS_TABSTOP),
             LText("Font size:", IDC_STATIC, 7, 55, 40, 8),
             EditText(1004, 50, 53, 30, 14, ES_AUTOHSCROLL),
             DefPushButton("OK", IDOK, 133, 7, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 133, 24, 50, 14),
         }},
        {IDD_PID_PROGRESS, "", DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 0, 231, 31, kFont, 8,
         {
             Control("", IDC_PID_PROGRESS_BAR, "msctls_progress32", 0, 10, 7, 214, 12),
         }},
        {IDD_LIBRARY_NAME, "Library File", kModal, 0, 0, 0, 260, 150, kFont, 8,
         {
             LText("Existing files:", IDC_STATIC, 7, 7, 100, 8),
             ListBox(IDC_LIBRARY_EXISTING_NAMES, 7, 18, 100, 125,
                     LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
             LText("&Name:", IDC_STATIC, 115, 7, 80, 8),
             EditText(IDC_LIBRARY_NAME, 115, 18, 138, 14, ES_AUTOHSCROLL),
             LText("&Description:", IDC_STATIC, 115, 38, 80, 8),
             EditText(IDC_LIBRARY_DESCRIPTION, 115, 49, 138, 72,
                      ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL),
             DefPushButton("OK", IDOK, 149, 129, 50, 14, WS_GROUP),
             PushButton("Cancel", IDCANCEL, 203, 129, 50, 14),
         }},
        Sp3dSheetsDialog(),
        SelectUtilityDialog(),
        UtilityMessageDialog(),
    };
    return templates;
}

} // namespace

// Needs to run before a dialog is opened by one of these ids. The first call also builds the
// table; a later call passes the same objects again.
void RegisterProgramDialogs()
{
    // Iterating by reference hands over the table's own entries, not copies made for the loop, and
    // they stay alive after it ends.
    for (const DialogTemplate& dialogTemplate : Templates())
        platform::RegisterDialogTemplate(dialogTemplate);
}

} // namespace resources
