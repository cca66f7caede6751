// CButton on QPushButton, QCheckBox, QRadioButton and QGroupBox, by the BS_ type of its style.
// Check boxes and radio buttons change their state on a click only when they are automatic;
// radio buttons are never exclusive by Qt's rule (every radio of a dialog shares one parent)
// but by the Windows rule of groups.
#include "platform/src/controls_qt.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

// Kept on the widget itself because nextCheckState has only the widget to go by. ApplyButtonStyle
// sets it; until then it reads as false.
constexpr char kAutomaticProperty[] = "velmarAutomatic";

bool IsAutomatic(const QWidget* widget)
{
    return widget->property(kAutomaticProperty).toBool();
}

class CheckBoxWidget : public QCheckBox
{
public:
    explicit CheckBoxWidget(QWidget* parent) : QCheckBox(parent) {}

protected:
    // Qt calls this on a click. Leaving the state alone does not stop the clicked signal, so the
    // parent still gets BN_CLICKED and can set the state itself.
    void nextCheckState() override
    {
        if (IsAutomatic(this))
            QCheckBox::nextCheckState();
    }
};

class RadioWidget : public QRadioButton
{
public:
    explicit RadioWidget(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

protected:
    // A click only ever turns a radio button on; OnClicked turns the others of the group off.
    void nextCheckState() override
    {
        if (IsAutomatic(this))
            setChecked(true);
    }
};

// A group box is a frame with a title drawn under the controls it encloses: it takes no
// clicks and no focus.
class GroupBoxWidget : public QGroupBox
{
public:
    explicit GroupBoxWidget(QWidget* parent) : QGroupBox(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
};

QWidget* MakeButtonWidget(QWidget* parent, DWORD style)
{
    // The type is a number within the mask, not a set of flags, so it is compared as a whole.
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX)
        return new GroupBoxWidget(parent);
    if (platform::IsCheckBoxStyle(style))
        return new CheckBoxWidget(parent);
    if (platform::IsRadioStyle(style))
        return new RadioWidget(parent);
    auto* button = new QPushButton(parent);
    // In a dialog Qt would otherwise let a focused push button take over as the default; here only
    // the style or ShowAsDefaultButton decides.
    button->setAutoDefault(false);
    return button;
}

void ApplyButtonStyle(QWidget* widget, DWORD style)
{
    const DWORD type = style & BS_TYPEMASK;
    widget->setProperty(kAutomaticProperty,
                        type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON);
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    if (auto* push = qobject_cast<QPushButton*>(widget))
        push->setDefault(type == BS_DEFPUSHBUTTON);
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->lower();   // under the controls it encloses, whatever their order
    // Group boxes keep the NoFocus from their constructor. With WS_TABSTOP a control takes focus
    // by Tab and click, without it by click only.
    if (!qobject_cast<QGroupBox*>(widget))
        widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

void OnClicked(HWND hWnd)
{
    CWnd* button = CWnd::FromHandle(hWnd);
    if (!button)
        return;
    // The clicked button already has its new state here. Its group is settled before the parent is
    // notified, so a handler reads the final states. Only automatic radio buttons are cleared.
    if (platform::IsRadioButtonWindow(*button) && (button->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        platform::ButtonCheckOf(*button) == BST_CHECKED) {
        for (CWnd* other : platform::RadioGroupOf(*button))
            if (other != button && (other->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                platform::SetButtonCheckOf(*other, BST_UNCHECKED);
    }
    platform::NotifyParentCommand(hWnd, BN_CLICKED);
}

} // namespace

namespace platform {

bool IsPushButtonWindow(const CWnd& wnd)
{
    return WidgetAs<QPushButton>(wnd) != nullptr;
}

bool IsRadioButtonWindow(const CWnd& wnd)
{
    return WidgetAs<QRadioButton>(wnd) != nullptr;
}

bool IsCheckableButtonWindow(const CWnd& wnd)
{
    return WidgetAs<QCheckBox>(wnd) || WidgetAs<QRadioButton>(wnd);
}

// Gives -1 for a window that is neither a check box nor a radio button, which GetCheck turns into
// 0.
int ButtonCheckOf(const CWnd& wnd)
{
    if (auto* check = WidgetAs<QCheckBox>(wnd)) {
        switch (check->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        case Qt::Unchecked: break;
        }
        return BST_UNCHECKED;
    }
    if (auto* radio = WidgetAs<QRadioButton>(wnd))
        return radio->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return -1;
}

void SetButtonCheckOf(CWnd& wnd, int check)
{
    QuietChange quiet(wnd);
    if (auto* box = WidgetAs<QCheckBox>(wnd)) {
        if (check == BST_INDETERMINATE && !box->isTristate())
            box->setTristate(true);
        // Any value other than checked or indeterminate unchecks the box.
        box->setCheckState(check == BST_CHECKED         ? Qt::Checked
                           : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
    } else if (auto* radio = WidgetAs<QRadioButton>(wnd)) {
        // A radio button has no third state, so BST_INDETERMINATE unchecks it.
        radio->setChecked(check == BST_CHECKED);
    }
}

void ShowAsDefaultButton(CWnd& wnd, bool isDefault)
{
    if (auto* push = WidgetAs<QPushButton>(wnd))
        push->setDefault(isDefault);
}

// A group runs from a child with WS_GROUP up to the next one that has it. With children A
// (WS_GROUP), B, C and D (WS_GROUP), all radio buttons, asking for B gives first = 0 and returns
// A, B and C. Without a parent the result is empty.
std::vector<CWnd*> RadioGroupOf(const CWnd& wnd)
{
    std::vector<CWnd*> group;
    CWnd* parent = wnd.GetParent();
    if (!parent)
        return group;
    const std::vector<CWnd*> siblings = ChildWindows(parent->m_hWnd);
    // If no child up to wnd has WS_GROUP, the group starts at the first child.
    std::size_t first = 0;
    std::size_t at = siblings.size();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        // Tested before the comparison with wnd, so a button that has WS_GROUP itself starts its
        // own group.
        if (siblings[i]->GetStyle() & WS_GROUP)
            first = i;
        if (siblings[i] == &wnd) {
            at = i;
            break;
        }
    }
    if (at == siblings.size())
        return group;
    for (std::size_t i = first; i < siblings.size(); ++i) {
        // The first child is exempt, as its own WS_GROUP would end the group at once.
        if (i > first && (siblings[i]->GetStyle() & WS_GROUP))
            break;
        if (IsRadioButtonWindow(*siblings[i]))
            group.push_back(siblings[i]);
    }
    return group;
}

} // namespace platform

CButton::CButton()
{
    Impl& impl = WndImpl();
    impl.makeStyledWidget = &MakeButtonWidget;
    impl.applyStyle = &ApplyButtonStyle;
    // The button is the context of the connection, so it ends with the widget. The lambda keeps
    // the handle, and OnClicked looks the window up at each click and does nothing if it is gone.
    impl.prepareWidget = [](QWidget* widget, HWND hWnd) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QObject::connect(button, &QAbstractButton::clicked, button, [hWnd] { OnClicked(hWnd); });
    };
    // A group box is no QAbstractButton and shows its text as a title, hence the second cast.
    impl.applyText = [](QWidget* widget, const QString& text) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(text);
    };
}

CButton::~CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    return std::max(0, platform::ButtonCheckOf(*this));
}

void CButton::SetCheck(int nCheck)
{
    platform::SetButtonCheckOf(*this, nCheck);
}

UINT CButton::GetButtonStyle() const
{
    return GetStyle() & BS_TYPEMASK;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL)
{
    // Only the look of a push button changes in place (default or not); the kind of a button
    // is fixed when it is made.
    ModifyStyle(BS_TYPEMASK, nStyle & BS_TYPEMASK);
}

// Combines the check state in the low bits with bits for pressed and focused: a checked button
// with the focus gives 1 | 8 = 9.
UINT CButton::GetState() const
{
    UINT state = static_cast<UINT>(GetCheck());
    if (auto* button = platform::WidgetAs<QAbstractButton>(*this)) {
        if (button->isDown())
            state |= 0x0004;
        if (button->hasFocus())
            state |= 0x0008;
    }
    return state;
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        return GetCheck();
    case BM_SETCHECK:
        SetCheck(static_cast<int>(wParam));
        return 0;
    case BM_CLICK:
        // Takes the same way as a mouse click, through nextCheckState and OnClicked, so the parent
        // is notified. Qt ignores it on a disabled button.
        if (auto* button = platform::WidgetAs<QAbstractButton>(*this))
            button->click();
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
