// CProgressCtrl on QProgressBar and CSliderCtrl on QSlider: positions within a range.
#include "platform/commctrls.h"

#include "platform/src/controls_qt.h"

#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSlider>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

constexpr char kStepProperty[] = "velmarStep";
constexpr char kPendingProperty[] = "velmarPendingCode";
constexpr int kDefaultStep = 10;

QProgressBar* BarOf(const CWnd& wnd)
{
    return platform::WidgetAs<QProgressBar>(wnd);
}

QSlider* SliderOf(const CWnd& wnd)
{
    return platform::WidgetAs<QSlider>(wnd);
}

// Tells the slider's parent what the user did: the code, the position, the slider.
void NotifyScroll(HWND hWnd, UINT code)
{
    CWnd* slider = CWnd::FromHandle(hWnd);
    CWnd* parent = slider ? slider->GetParent() : nullptr;
    QSlider* widget = slider ? SliderOf(*slider) : nullptr;
    if (!parent || !widget || slider->WndImpl().quiet > 0)
        return;
    const UINT message = (slider->GetStyle() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    parent->SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(widget->sliderPosition())),
                        reinterpret_cast<LPARAM>(hWnd));
}

UINT CodeOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return TB_TOP;
    case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
    default: return TB_THUMBTRACK;
    }
}

void PrepareSlider(QWidget* widget, HWND hWnd)
{
    auto* slider = qobject_cast<QSlider*>(widget);
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    // Keys and clicks: the code waits until the position has moved, then ends with TB_ENDTRACK.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            slider->setProperty(kPendingProperty, CodeOfAction(action));
    });
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [slider, hWnd](int) {
        const QVariant pending = slider->property(kPendingProperty);
        if (!pending.isValid() || slider->isSliderDown())
            return;
        slider->setProperty(kPendingProperty, QVariant());
        NotifyScroll(hWnd, pending.toUInt());
        NotifyScroll(hWnd, TB_ENDTRACK);
    });
    QObject::connect(slider, &QAbstractSlider::sliderMoved, slider, [hWnd](int) { NotifyScroll(hWnd, TB_THUMBTRACK); });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [hWnd] {
        NotifyScroll(hWnd, TB_THUMBPOSITION);
        NotifyScroll(hWnd, TB_ENDTRACK);
    });
}

void ApplySliderStyle(QWidget* widget, DWORD style)
{
    auto* slider = qobject_cast<QSlider*>(widget);
    if (!slider)
        return;
    slider->setOrientation((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    if (style & TBS_NOTICKS)
        slider->setTickPosition(QSlider::NoTicks);
    else if (style & TBS_BOTH)
        slider->setTickPosition(QSlider::TicksBothSides);
    else if (style & TBS_TOP)
        slider->setTickPosition(QSlider::TicksAbove);
    else
        slider->setTickPosition(QSlider::TicksBelow);
    slider->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

// ---- CProgressCtrl ----

CProgressCtrl::CProgressCtrl()
{
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    };
    impl.applyStyle = [](QWidget* widget, DWORD style) {
        if (auto* bar = qobject_cast<QProgressBar*>(widget))
            bar->setOrientation((style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    };
    impl.applyText = [](QWidget*, const QString&) {};
}

CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (QProgressBar* bar = BarOf(*this))
        bar->setRange(std::min(nLower, nUpper), std::max(nLower, nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    QProgressBar* bar = BarOf(*this);
    nLower = bar ? bar->minimum() : 0;
    nUpper = bar ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
    QProgressBar* bar = BarOf(*this);
    if (!bar)
        return 0;
    const int previous = bar->value();
    bar->setValue(std::clamp(nPos, bar->minimum(), bar->maximum()));
    return previous;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* bar = BarOf(*this);
    return bar ? bar->value() : 0;
}

int CProgressCtrl::OffsetPos(int nPos)
{
    return SetPos(GetPos() + nPos);
}

int CProgressCtrl::SetStep(int nStep)
{
    QProgressBar* bar = BarOf(*this);
    if (!bar)
        return 0;
    const QVariant previous = bar->property(kStepProperty);
    bar->setProperty(kStepProperty, nStep);
    return previous.isValid() ? previous.toInt() : kDefaultStep;
}

int CProgressCtrl::StepIt()
{
    QProgressBar* bar = BarOf(*this);
    if (!bar)
        return 0;
    const QVariant step = bar->property(kStepProperty);
    const int previous = bar->value();
    int next = previous + (step.isValid() ? step.toInt() : kDefaultStep);
    if (next > bar->maximum())
        next = bar->minimum() + (next - bar->maximum());
    if (next < bar->minimum())
        next = bar->maximum() - (bar->minimum() - next);
    bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
    return previous;
}

// ---- CSliderCtrl ----

CSliderCtrl::CSliderCtrl()
{
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* { return new QSlider(parent); };
    impl.prepareWidget = &PrepareSlider;
    impl.applyStyle = &ApplySliderStyle;
    impl.applyText = [](QWidget*, const QString&) {};
}

CSliderCtrl::~CSliderCtrl() = default;

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL)
{
    if (QSlider* slider = SliderOf(*this)) {
        platform::QuietChange quiet(*this);
        slider->setRange(nMin, nMax);
    }
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
    SetRange(nMin, std::max(nMin, GetRangeMax()), bRedraw);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
    SetRange(std::min(nMax, GetRangeMin()), nMax, bRedraw);
}

int CSliderCtrl::GetRangeMin() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int nPos)
{
    if (QSlider* slider = SliderOf(*this)) {
        platform::QuietChange quiet(*this);
        slider->setValue(nPos);
    }
}

int CSliderCtrl::GetPos() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->sliderPosition() : 0;
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
    if (QSlider* slider = SliderOf(*this))
        slider->setTickInterval(std::max(0, nFreq));
}

int CSliderCtrl::SetLineSize(int nSize)
{
    QSlider* slider = SliderOf(*this);
    if (!slider)
        return 0;
    const int previous = slider->singleStep();
    slider->setSingleStep(nSize);
    return previous;
}

int CSliderCtrl::GetLineSize() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->singleStep() : 0;
}

int CSliderCtrl::SetPageSize(int nSize)
{
    QSlider* slider = SliderOf(*this);
    if (!slider)
        return 0;
    const int previous = slider->pageStep();
    slider->setPageStep(nSize);
    return previous;
}

int CSliderCtrl::GetPageSize() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->pageStep() : 0;
}
