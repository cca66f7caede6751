// The platform's private side of the controls: reaching a control's widget, text conversions,
// and the widget kinds a control's style picks.
#pragma once

#include "platform/controls.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QString>

#include <vector>

namespace platform {

inline QString ToQt(LPCTSTR text)
{
    return QString::fromUtf8(text ? text : "");
}

inline CString FromQt(const QString& text)
{
    return CString(text.toUtf8().constData());
}

// The control's widget as the kind its class makes, or null (no window, or another kind).
template <typename Widget>
Widget* WidgetAs(const CWnd& wnd)
{
    return qobject_cast<Widget*>(wnd.WndImpl().widget.data());
}

// A text with its mnemonic marks taken out: "&&" shows one ampersand, a single "&" nothing.
QString WithoutMnemonic(const QString& text);

// Gives up-down arrows with UDS_AUTOBUDDY the control made before them as their buddy; does
// nothing for other controls or arrows that have a buddy.
void ConnectAutoBuddy(CWnd& control);

// A tab control's tab picked as the user would pick it (the parent may refuse); false when
// refused or not a tab control.
bool UserPicksTab(CWnd& control, int index);
bool IsTabControl(const CWnd& control);
// Clicks an up-down control's up arrow (steps > 0) or down arrow that many times; false for
// other controls.
bool ClickSpinArrows(CWnd& control, int steps);

// The Windows virtual-key code of a Qt key (letters, digits, editing and function keys); 0
// for keys without one.
WORD VirtualKeyOf(int qtKey);

// Whether the control shows when its window does (it has not been hidden itself): a dialog's
// controls count as shown before the dialog is.
inline bool IsShownInParent(const CWnd& wnd)
{
    const QWidget* widget = wnd.WndImpl().widget;
    return widget && !widget->isHidden();
}

// The button kind of a BS_ style.
inline bool IsCheckBoxStyle(DWORD style)
{
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
inline bool IsRadioStyle(DWORD style)
{
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
inline bool IsPushStyle(DWORD style)
{
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Whether wnd is a button of one of these kinds (by its widget).
bool IsPushButtonWindow(const CWnd& wnd);
bool IsRadioButtonWindow(const CWnd& wnd);
bool IsCheckableButtonWindow(const CWnd& wnd);
// The check state shown by a check box or radio button (BST_), or -1 for other windows.
int ButtonCheckOf(const CWnd& wnd);
void SetButtonCheckOf(CWnd& wnd, int check);
// Marks a push button as its dialog's default (the look Enter would press).
void ShowAsDefaultButton(CWnd& wnd, bool isDefault);

// The radio buttons of the group wnd belongs to: from the control with WS_GROUP at or before
// it to the control before the next one with WS_GROUP, among its parent's children in order.
std::vector<CWnd*> RadioGroupOf(const CWnd& wnd);

} // namespace platform
