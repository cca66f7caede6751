// The registry of dialog templates, the statements that build their items, and dialog units.
#include "platform/dlgtemplate.h"

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/src/dialog_qt.h"
#include "platform/src/gdi_qt.h"
#include "platform/winapp.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QFontMetricsF>

#include <map>

namespace platform {

namespace dlg {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

DialogItemTemplate Item(const char* windowClass, const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    DialogItemTemplate item;
    item.windowClass = windowClass;
    item.text = text ? text : "";
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = kChild | style;
    return item;
}

} // namespace

DialogItemTemplate LText(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Static", text, id, x, y, cx, cy, SS_LEFT | WS_GROUP | style);
}

DialogItemTemplate RText(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Static", text, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | style);
}

DialogItemTemplate CText(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Static", text, id, x, y, cx, cy, SS_CENTER | WS_GROUP | style);
}

DialogItemTemplate PushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Button", text, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | style);
}

DialogItemTemplate DefPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Button", text, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | style);
}

DialogItemTemplate CheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Button", text, id, x, y, cx, cy, BS_CHECKBOX | WS_TABSTOP | style);
}

DialogItemTemplate AutoCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Button", text, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | style);
}

DialogItemTemplate RadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Button", text, id, x, y, cx, cy, BS_RADIOBUTTON | style);
}

DialogItemTemplate AutoRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Button", text, id, x, y, cx, cy, BS_AUTORADIOBUTTON | style);
}

DialogItemTemplate GroupBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Button", text, id, x, y, cx, cy, BS_GROUPBOX | style);
}

DialogItemTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("Edit", "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | style);
}

DialogItemTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("ComboBox", "", id, x, y, cx, cy, WS_TABSTOP | style);
}

DialogItemTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item("ListBox", "", id, x, y, cx, cy, LBS_NOTIFY | WS_BORDER | style);
}

DialogItemTemplate Control(const char* text, int id, const char* windowClass, DWORD style, int x, int y, int cx,
                           int cy, DWORD exStyle)
{
    DialogItemTemplate item = Item(windowClass, text, id, x, y, cx, cy, style);
    item.exStyle = exStyle;
    return item;
}

DialogItemTemplate NotVisible(DialogItemTemplate item)
{
    item.style &= ~WS_VISIBLE;
    return item;
}

} // namespace dlg

namespace {

std::map<UINT, DialogTemplate>& Templates()
{
    static std::map<UINT, DialogTemplate> templates;
    return templates;
}

} // namespace

void RegisterDialogTemplate(DialogTemplate dialogTemplate)
{
    const UINT id = dialogTemplate.id;
    Templates()[id] = std::move(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    auto found = Templates().find(id);
    return found == Templates().end() ? nullptr : &found->second;
}

std::vector<UINT> RegisteredDialogTemplateIds()
{
    std::vector<UINT> ids;
    for (const auto& [id, dialogTemplate] : Templates())
        ids.push_back(id);
    return ids;
}

QFont DialogQFont(const CString& face, int pointSize)
{
    EnsureGuiApplication();
    QFont font(gdi::ResolveFaceName(face.c_str(), 0));
    font.setPixelSize(std::max(1, MulDiv(std::max(1, pointSize), GetScreenDpi(), 72)));
    // The same measures on every machine, so a layout that fits here fits everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF metrics(font);
    DialogBaseUnits base;
    base.cx = std::max(1, static_cast<int>(metrics.horizontalAdvance(alphabet) / 52.0 + 0.5));
    base.cy = std::max(1, QFontMetrics(font).height());
    return base;
}

DialogBaseUnits DialogFontBaseUnits(const CString& face, int pointSize)
{
    return BaseUnitsOf(DialogQFont(face, pointSize));
}

int DialogUnitsToPixelsX(int units, DialogBaseUnits base)
{
    return MulDiv(units, base.cx, 4);
}

int DialogUnitsToPixelsY(int units, DialogBaseUnits base)
{
    return MulDiv(units, base.cy, 8);
}

RECT MapDialogUnits(const RECT& units, DialogBaseUnits base)
{
    return RECT{DialogUnitsToPixelsX(units.left, base), DialogUnitsToPixelsY(units.top, base),
                DialogUnitsToPixelsX(units.right, base), DialogUnitsToPixelsY(units.bottom, base)};
}

} // namespace platform
