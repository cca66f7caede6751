// Dialog templates: a dialog's caption, style, font, size and controls, with places and sizes in
// dialog units, as the program's resource tables give them; the registry of templates by id;
// and the conversion of dialog units into pixels of the dialog's font (a horizontal unit is a
// quarter, a vertical one an eighth of the font's average character).
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <vector>

class CWnd;

// Dialog styles.
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

namespace platform {

// One control: its window class ("Button", "Edit", "Static", "ListBox", "ComboBox",
// "SysListView32", "SysTreeView32", "msctls_updown32", "SysTabControl32", "msctls_progress32",
// "msctls_trackbar32", "SysDateTimePick32"), id, text, place and size in dialog units, and its
// full style (the helpers below add WS_CHILD, WS_VISIBLE and each statement's usual bits).
struct DialogItemTemplate
{
    CString windowClass;
    int id = -1;
    CString text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate
{
    UINT id = 0;
    CString caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    CString fontFace = "MS Shell Dlg";
    int pointSize = 8;
    // In tab and creation order.
    std::vector<DialogItemTemplate> items;
};

// The statements of a resource script's dialog, each with its usual style; `style` adds bits
// (a leading WS_GROUP, WS_DISABLED, ES_AUTOHSCROLL ...). NotVisible takes WS_VISIBLE away.
namespace dlg {

DialogItemTemplate LText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate RText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate CText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate PushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate DefPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate CheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate AutoCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate RadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate AutoRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate GroupBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style = 0);
// Any window class with exactly the style given (plus WS_CHILD and WS_VISIBLE).
DialogItemTemplate Control(const char* text, int id, const char* windowClass, DWORD style, int x, int y, int cx,
                           int cy, DWORD exStyle = 0);
DialogItemTemplate NotVisible(DialogItemTemplate item);

} // namespace dlg

// The registry of the program's templates, filled from its resources at start-up. Registering
// an id again replaces the template.
void RegisterDialogTemplate(DialogTemplate dialogTemplate);
const DialogTemplate* FindDialogTemplate(UINT id);
std::vector<UINT> RegisteredDialogTemplateIds();

// Pixels of the dialog font's average character: cx its width, cy its height.
struct DialogBaseUnits
{
    int cx = 0;
    int cy = 0;
};

// The base units of a font at the screen's resolution (platform/dc.h, GetScreenDpi): cx is the
// average width of the 52 letters A-Z and a-z, rounded; cy the character height.
DialogBaseUnits DialogFontBaseUnits(const CString& face, int pointSize);
// Dialog units into pixels: x values by cx / 4, y values by cy / 8, each rounded half away from
// zero (MulDiv), as the edges of lpRect are.
int DialogUnitsToPixelsX(int units, DialogBaseUnits base);
int DialogUnitsToPixelsY(int units, DialogBaseUnits base);
RECT MapDialogUnits(const RECT& units, DialogBaseUnits base);

// The width in dialog units that the control an item makes needs to show its text whole on one
// line at the template's font: the text and the control's own room beside it (a button's
// margins, a check box's box). 0 for an item that shows no text of its own (an edit, a list).
// A dialog laid out by the program rather than given as a template sizes its controls by it.
int DialogUnitsForText(const DialogItemTemplate& item, const DialogTemplate& dialogTemplate);

// A control text that is wider than its control shows it.
struct ClippedText
{
    int id = 0;
    CString text;
};

// The texts of a dialog's statics, buttons, check boxes, radio buttons and group boxes that do
// not fit their controls at the dialog's font (a wrapping static may use its lines); empty
// when every text fits.
std::vector<ClippedText> ClippedTexts(const CWnd& dialog);

} // namespace platform
