// CSpinButtonCtrl: two arrow buttons that step a position and, with UDS_SETBUDDYINT, show it in
// their buddy edit.
#include "platform/commctrls.h"

#include "platform/src/controls_qt.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolButton>

#include <cstdlib>

// Keeps a position within a range and moves it by arrow clicks, by the up and down keys of the
// buddy, or by calls from the program. The state lives in the SpinWidget, so before the window
// exists the setters do nothing and the getters return zero or null. Clicks and keys meet in Step,
// which asks the parent first, then stores the position, shows it in the buddy and sends a scroll
// message. With UDS_SETBUDDYINT the buddy's text is also an input: GetPos32 reads it back and
// stores it when it is valid.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {

// The arrows and the state of the control.
class SpinWidget : public QWidget
{
public:
    SpinWidget(QWidget* parent, DWORD style) : QWidget(parent)
    {
        const bool horizontal = (style & UDS_HORZ) != 0;
        auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        up = new QToolButton(this);
        down = new QToolButton(this);
        up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
        down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
        // The layout fills from the left or the top, so a horizontal control adds the down arrow
        // first and a vertical one the up arrow.
        for (QToolButton* arrow : {horizontal ? down : up, horizontal ? up : down}) {
            arrow->setAutoRepeat(true);
            // Without focus of their own the arrows leave the keyboard in the buddy while they are
            // clicked.
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(arrow);
        }
    }

    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    int lower = 0;
    int upper = 100;
    int position = 0;
    int base = 10;
    HWND buddy = nullptr;
};

SpinWidget* SpinOf(const CWnd& wnd)
{
    return dynamic_cast<SpinWidget*>(wnd.WndImpl().widget.data());
}

// In base 16 a position of 255 becomes "0x00FF", a form GetPos32 can parse again because strtol
// accepts the prefix in that base.
CString PositionText(const SpinWidget& spin, int position)
{
    CString text;
    if (spin.base == 16)
        text.Format("0x%04X", static_cast<unsigned>(position));
    else
        text.Format("%d", position);
    return text;
}

void ShowInBuddy(const CWnd& control, SpinWidget& spin)
{
    if (!(control.GetStyle() & UDS_SETBUDDYINT))
        return;
    if (CWnd* buddy = CWnd::FromHandle(spin.buddy))
        buddy->SetWindowText(PositionText(spin, spin.position).c_str());
}

// The range may run backwards, with lower above upper; std::clamp needs its bounds in order, so
// they are sorted first.
int Clamp(const SpinWidget& spin, int position)
{
    return std::clamp(position, std::min(spin.lower, spin.upper), std::max(spin.lower, spin.upper));
}

// One step by the user toward the upper end (+1) or the lower (-1).
void Step(HWND hWnd, int direction)
{
    CWnd* control = CWnd::FromHandle(hWnd);
    SpinWidget* spin = control ? SpinOf(*control) : nullptr;
    if (!spin || spin->lower == spin->upper)
        return;
    // GetPos32 takes up a number typed into the buddy, so with 42 typed and a rising range the up
    // arrow leads to 43.
    const int current = static_cast<CSpinButtonCtrl*>(control)->GetPos32();
    // In a backward range such as lower 100 and upper 0, the up arrow subtracts one, which still
    // moves toward the upper end.
    const int delta = spin->upper > spin->lower ? direction : -direction;
    NMUPDOWN step;
    step.iPos = current;
    step.iDelta = delta;
    // A nonzero answer from the parent cancels the step. The parent may also change iDelta, which
    // is why the new position is computed from the structure and not from delta.
    if (platform::NotifyParent(hWnd, UDN_DELTAPOS, step.hdr) != 0)
        return;
    int next = current + step.iDelta;
    const int low = std::min(spin->lower, spin->upper);
    const int high = std::max(spin->lower, spin->upper);
    if (next < low || next > high) {
        if (!(control->GetStyle() & UDS_WRAP))
            next = std::clamp(next, low, high);
        else
            next = next < low ? high : low;
    }
    spin->position = next;
    ShowInBuddy(*control, *spin);
    if (CWnd* parent = control->GetParent()) {
        const UINT message = (control->GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // Sent after the position is stored, so a handler that asks for it gets the new one. The
        // message carries just the low 16 bits; GetPos32 gives the whole value.
        parent->SendMessage(message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)),
                            reinterpret_cast<LPARAM>(hWnd));
    }
}

// Up and down keys in the buddy step the arrows (UDS_ARROWKEYS).
class BuddyKeys : public QObject
{
public:
    explicit BuddyKeys(HWND spin, QObject* parent) : QObject(parent), m_spin(spin) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        Step(m_spin, key == Qt::Key_Up ? 1 : -1);
        // The key is consumed, so the edit does not act on it as well.
        return true;
    }

private:
    HWND m_spin;
};

// Places the arrows inside the buddy's edge and narrows the buddy to make room.
void AlignWithBuddy(CWnd& control, CWnd& buddy)
{
    const DWORD style = control.GetStyle();
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    QWidget* arrows = control.WndImpl().widget;
    QWidget* edit = buddy.WndImpl().widget;
    if (!arrows || !edit)
        return;
    const QRect field = edit->geometry();
    // The arrows take at most half of the buddy, so a narrow edit keeps some room for its text.
    const int width = std::min(arrows->width(), field.width() / 2);
    if (style & UDS_ALIGNRIGHT) {
        edit->setGeometry(field.adjusted(0, 0, -width, 0));
        // QRect's right() is left plus width minus one, hence the + 1. A field at 10 with width
        // 100 and arrows of 16 leaves the edit 10 to 93 and puts the arrows at 94 to 109.
        arrows->setGeometry(field.right() - width + 1, field.top(), width, field.height());
    } else {
        edit->setGeometry(field.adjusted(width, 0, 0, 0));
        arrows->setGeometry(field.left(), field.top(), width, field.height());
    }
}

} // namespace

CSpinButtonCtrl::CSpinButtonCtrl()
{
    Impl& impl = WndImpl();
    // The widget is made through a hook because the arrows' direction depends on the style, which
    // is not known in the constructor.
    impl.makeStyledWidget = [](QWidget* parent, DWORD style) -> QWidget* { return new SpinWidget(parent, style); };
    impl.prepareWidget = [](QWidget* widget, HWND hWnd) {
        auto* spin = dynamic_cast<SpinWidget*>(widget);
        // The spin widget is the context of both connections, so they end when it is destroyed.
        QObject::connect(spin->up, &QToolButton::clicked, spin, [hWnd] { Step(hWnd, 1); });
        QObject::connect(spin->down, &QToolButton::clicked, spin, [hWnd] { Step(hWnd, -1); });
    };
    impl.applyText = [](QWidget*, const QString&) {};
}

CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    platform::ConnectAutoBuddy(*this);
    return TRUE;
}

void CSpinButtonCtrl::PreSubclassWindow()
{
    platform::ConnectAutoBuddy(*this);
}

namespace platform {

// Reached from both Create and PreSubclassWindow; a control that already has a buddy is left
// alone, so a repeated call does not align it twice. A control that is the first child gets no
// buddy.
void ConnectAutoBuddy(CWnd& control)
{
    // The automatic buddy is the control made just before the arrows.
    auto* arrows = dynamic_cast<CSpinButtonCtrl*>(&control);
    SpinWidget* spin = arrows ? SpinOf(*arrows) : nullptr;
    CWnd* parent = control.GetParent();
    if (!spin || spin->buddy || !parent || !(control.GetStyle() & UDS_AUTOBUDDY))
        return;
    CWnd* previous = nullptr;
    for (CWnd* sibling : ChildWindows(parent->m_hWnd)) {
        if (sibling == &control)
            break;
        previous = sibling;
    }
    if (previous)
        arrows->SetBuddy(previous);
}

// Clicks the real buttons, so the steps pass through Step with its notifications. A count of -3
// clicks the down arrow three times; false means the control has no spin widget.
bool ClickSpinArrows(CWnd& control, int steps)
{
    SpinWidget* spin = SpinOf(control);
    if (!spin)
        return false;
    for (int i = 0; i < std::abs(steps); ++i)
        (steps > 0 ? spin->up : spin->down)->click();
    return true;
}

} // namespace platform

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    if (SpinWidget* spin = SpinOf(*this)) {
        spin->lower = nLower;
        spin->upper = nUpper;
        spin->position = Clamp(*spin, spin->position);
    }
}

DWORD CSpinButtonCtrl::GetRange() const
{
    int lower = 0, upper = 0;
    GetRange(lower, upper);
    // The upper end goes in the low word and the lower in the high word, each cut to 16 bits; the
    // overload with references returns the full values.
    return MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const SpinWidget* spin = SpinOf(*this);
    lower = spin ? spin->lower : 0;
    upper = spin ? spin->upper : 0;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    SpinWidget* spin = SpinOf(*this);
    if (!spin)
        return 0;
    // Read before the change, so the caller gets back a valid number typed into the buddy.
    const int previous = GetPos32();
    spin->position = Clamp(*spin, nPos);
    ShowInBuddy(*this, *spin);
    return previous;
}

int CSpinButtonCtrl::GetPos() const
{
    return GetPos32();
}

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    if (lpbError)
        *lpbError = FALSE;
    SpinWidget* spin = SpinOf(*this);
    if (!spin)
        return 0;
    CWnd* buddy = CWnd::FromHandle(spin->buddy);
    if (!buddy || !(GetStyle() & UDS_SETBUDDYINT))
        return spin->position;
    // The buddy's text is the position, when it is a number in the range.
    const CString text = buddy->GetWindowText();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, spin->base == 16 ? 16 : 10);
    const bool number = end != text.c_str() && *end == '\0';
    // Empty text, trailing characters and numbers out of range are refused, and the stored
    // position stands. Comparing with the uncast value also catches a long that does not fit an
    // int. In 0 to 100, "250" clamps to 100 and is refused.
    if (!number || Clamp(*spin, static_cast<int>(value)) != value) {
        if (lpbError)
            *lpbError = TRUE;
        return spin->position;
    }
    spin->position = static_cast<int>(value);
    return spin->position;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    SpinWidget* spin = SpinOf(*this);
    if (!spin)
        return nullptr;
    CWnd* previous = CWnd::FromHandle(spin->buddy);
    // Stored before the calls below, since ShowInBuddy finds the edit through this handle.
    spin->buddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
    if (!pWndBuddy)
        return previous;
    AlignWithBuddy(*this, *pWndBuddy);
    // The filter is a child of the spin widget and is destroyed with it, which also takes it off
    // the buddy.
    if ((GetStyle() & UDS_ARROWKEYS) && pWndBuddy->WndImpl().widget)
        pWndBuddy->WndImpl().widget->installEventFilter(new BuddyKeys(m_hWnd, spin));
    ShowInBuddy(*this, *spin);
    return previous;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    const SpinWidget* spin = SpinOf(*this);
    return spin ? CWnd::FromHandle(spin->buddy) : nullptr;
}

int CSpinButtonCtrl::SetBase(int nBase)
{
    SpinWidget* spin = SpinOf(*this);
    if (!spin || (nBase != 10 && nBase != 16))
        return 0;
    const int previous = spin->base;
    spin->base = nBase;
    // The text must follow the base, because GetPos32 parses it in the new one: a leftover "10"
    // would be read as 16.
    ShowInBuddy(*this, *spin);
    return previous;
}

UINT CSpinButtonCtrl::GetBase() const
{
    const SpinWidget* spin = SpinOf(*this);
    return spin ? static_cast<UINT>(spin->base) : 0;
}
