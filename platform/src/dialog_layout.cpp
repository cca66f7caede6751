// Texts against their controls: the room a control's text needs, the widening of a control
// whose one-line text would be cut (into free room only), and the check that finds texts that
// still do not fit. A layout given in dialog units was made for another font; these keep its
// proportions while no text is ever cut.
#include "platform/src/controls_qt.h"
#include "platform/src/dialog_qt.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>

#include <climits>

namespace platform {

namespace {

constexpr int kGap = 2;   // pixels kept free between a widened control and its neighbour
constexpr int kGroupBoxTitleMargin = 8;   // pixels beside a group box's title
constexpr int kHorizontalUnitsPerCharacter = 4;   // of the dialog font's average character

QString ShownText(const CWnd& control)
{
    QWidget* widget = control.WndImpl().widget;
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return WithoutMnemonic(group->title());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return WithoutMnemonic(button->text());
    return QString();
}

// The width of the widest line of the text.
int TextWidthIn(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int TextWidth(const QWidget* widget, const QString& text)
{
    return TextWidthIn(widget->font(), text);
}

QRect RectOf(const CWnd& control)
{
    QWidget* widget = control.WndImpl().widget;
    return widget ? widget->geometry() : QRect();
}

bool IsGroupBox(const CWnd& control)
{
    return qobject_cast<QGroupBox*>(control.WndImpl().widget.data()) != nullptr;
}

bool OverlapsVertically(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// How far the control may grow to the right and to the left without touching a neighbour on
// its line or leaving the dialog (or the group box around it).
void Room(const CWnd& dialog, const CWnd& control, int& right, int& left)
{
    const QRect own = RectOf(control);
    const QWidget* dialogWidget = dialog.WndImpl().widget;
    right = dialogWidget->width() - kGap;
    left = kGap;
    for (CWnd* sibling : ChildWindows(dialog.m_hWnd)) {
        if (sibling == &control || !IsShownInParent(*sibling))
            continue;
        const QRect other = RectOf(*sibling);
        if (!OverlapsVertically(own, other))
            continue;
        if (other.left() > own.right())
            right = std::min(right, other.left() - kGap);
        else if (other.right() < own.left())
            left = std::max(left, other.right() + 1 + kGap);
        else if (IsGroupBox(*sibling) && other.contains(own)) {
            right = std::min(right, other.right() - 2 * kGap);
            left = std::max(left, other.left() + 2 * kGap);
        }
    }
}

bool IsTextChecked(const CWnd& control)
{
    return TextChromeWidth(control) >= 0 && !ShownText(control).isEmpty() && IsShownInParent(control);
}

// The controls whose texts are checked against their widths, told apart by the room they need
// beside the text.
enum class TextKind { None, Label, CheckBox, RadioButton, PushButton, GroupBox };

TextKind KindOfWidget(const QWidget* widget)
{
    if (qobject_cast<const QLabel*>(widget))
        return TextKind::Label;
    if (qobject_cast<const QCheckBox*>(widget))
        return TextKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(widget))
        return TextKind::RadioButton;
    if (qobject_cast<const QPushButton*>(widget))
        return TextKind::PushButton;
    if (qobject_cast<const QGroupBox*>(widget))
        return TextKind::GroupBox;
    return TextKind::None;
}

// The kind of control a template's item makes (button.cpp, static.cpp).
TextKind KindOfItem(const DialogItemTemplate& item)
{
    if (item.windowClass.CompareNoCase("Static") == 0) {
        switch (item.style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            return TextKind::Label;
        default:
            return TextKind::None;
        }
    }
    if (item.windowClass.CompareNoCase("Button") != 0)
        return TextKind::None;
    if ((item.style & BS_TYPEMASK) == BS_GROUPBOX)
        return TextKind::GroupBox;
    if (IsCheckBoxStyle(item.style))
        return TextKind::CheckBox;
    if (IsRadioStyle(item.style))
        return TextKind::RadioButton;
    return TextKind::PushButton;
}

// The room a control of the kind needs beside its text (a label's is its frame); -1 for
// controls whose text is not checked.
int ChromeWidth(TextKind kind, const QStyle& style, const QWidget* widget, int labelFrameWidth)
{
    switch (kind) {
    case TextKind::Label:
        return 2 * labelFrameWidth;
    case TextKind::CheckBox:
        return style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
               style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
    case TextKind::RadioButton:
        return style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget) +
               style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget);
    case TextKind::PushButton:
        return style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget) +
               2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    case TextKind::GroupBox:
        return 4 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget) + kGroupBoxTitleMargin;
    case TextKind::None:
        break;
    }
    return -1;
}

// The text an item shows: a static without SS_NOPREFIX and a button leave out the mnemonic marks.
QString ShownItemText(const DialogItemTemplate& item, TextKind kind)
{
    const QString text = QString::fromUtf8(item.text.c_str());
    return kind == TextKind::Label && (item.style & SS_NOPREFIX) ? text : WithoutMnemonic(text);
}

} // namespace

int TextChromeWidth(const CWnd& control)
{
    QWidget* widget = control.WndImpl().widget;
    if (!widget)
        return -1;
    const auto* label = qobject_cast<const QLabel*>(widget);
    return ChromeWidth(KindOfWidget(widget), *widget->style(), widget, label ? label->frameWidth() : 0);
}

int DialogUnitsForText(const DialogItemTemplate& item, const DialogTemplate& dialogTemplate)
{
    const TextKind kind = KindOfItem(item);
    if (kind == TextKind::None)
        return 0;
    const QFont font = DialogQFont(dialogTemplate.fontFace, dialogTemplate.pointSize);
    // A sunken static draws a frame of one pixel (static.cpp).
    const int labelFrameWidth = (item.style & SS_SUNKEN) ? 1 : 0;
    const int pixels =
        TextWidthIn(font, ShownItemText(item, kind)) + ChromeWidth(kind, *QApplication::style(), nullptr, labelFrameWidth);
    // Rounded up, so that the units give back at least these pixels.
    const int characterWidth = BaseUnitsOf(font).cx;
    return (pixels * kHorizontalUnitsPerCharacter + characterWidth - 1) / characterWidth;
}

bool ShowsOneLine(const CWnd& control, const QFont& font)
{
    QWidget* widget = control.WndImpl().widget;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QFontMetrics metrics(font);
        return !label->wordWrap() || widget->height() < 2 * metrics.lineSpacing();
    }
    return widget != nullptr && !(control.GetStyle() & BS_MULTILINE);
}

void FitTextsToControls(CWnd& dialog, const QFont& font)
{
    for (CWnd* control : ChildWindows(dialog.m_hWnd)) {
        // A group box encloses other controls: it is checked, never moved.
        if (!IsTextChecked(*control) || !ShowsOneLine(*control, font) || IsGroupBox(*control))
            continue;
        QWidget* widget = control->WndImpl().widget;
        const int needed = TextWidth(widget, ShownText(*control)) + TextChromeWidth(*control);
        QRect place = widget->geometry();
        if (needed <= place.width())
            continue;
        int right = 0;
        int left = 0;
        Room(dialog, *control, right, left);
        const int extra = needed - place.width();
        const DWORD style = control->GetStyle();
        const bool isLabel = qobject_cast<QLabel*>(widget) != nullptr;
        const DWORD align = isLabel ? (style & SS_TYPEMASK) : SS_LEFT;
        if (align == SS_RIGHT) {
            place.setLeft(std::max(left, place.left() - extra));
        } else if (align == SS_CENTER || qobject_cast<QPushButton*>(widget)) {
            const int grow = std::min({extra / 2 + 1, place.left() - left, right - place.right()});
            place.adjust(-std::max(0, grow), 0, std::max(0, grow), 0);
        } else {
            place.setRight(std::min(right, place.right() + extra));
        }
        widget->setGeometry(place);
    }
}

std::vector<ClippedText> ClippedTexts(const CWnd& dialog)
{
    std::vector<ClippedText> clipped;
    for (CWnd* control : ChildWindows(dialog.m_hWnd)) {
        if (!IsTextChecked(*control))
            continue;
        QWidget* widget = control->WndImpl().widget;
        const QString text = ShownText(*control);
        const int width = widget->width() - TextChromeWidth(*control);
        bool fits = TextWidth(widget, text) <= width;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !fits && label->wordWrap()) {
            // A wrapping label fits when its lines, broken at words, fill no more than its height.
            const QRect needed = QFontMetrics(widget->font())
                                     .boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 2),
                                                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
            fits = needed.width() <= width && needed.height() <= widget->height();
        }
        if (!fits)
            clipped.push_back(ClippedText{control->GetDlgCtrlID(), FromQt(text)});
    }
    return clipped;
}

} // namespace platform
