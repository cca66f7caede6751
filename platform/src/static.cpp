// CStatic on QLabel (texts) or QFrame (filled and framed rectangles, etched lines).
#include "platform/src/controls_qt.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace platform {

// Removes the ampersands that mark access keys: "Save && E&xit" becomes "Save & Exit", and a
// single one at the very end is dropped.
QString WithoutMnemonic(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Stepping past the marker appends the next character unseen, so the second ampersand of a
        // pair stays as text and does not start another marker.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown += text[i];
    }
    return shown;
}

} // namespace platform

namespace {

DWORD TypeOf(DWORD style)
{
    // The type is one number held in the masked bits, not a set of flags, so it has to be compared
    // as a whole.
    return style & SS_TYPEMASK;
}

// These types get a label; any other type gets a bare frame that shows no text.
bool IsTextType(DWORD style)
{
    const DWORD type = TypeOf(style);
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

// A label that tells its parent about clicks when SS_NOTIFY asks for it.
class StaticLabel : public QLabel
{
public:
    explicit StaticLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        Notify(STN_CLICKED, event);
    }
    // The release that follows a double click is reported too, so the parent can get STN_CLICKED
    // both before and after STN_DBLCLK.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        Notify(STN_DBLCLK, event);
    }

private:
    // The style is read at each click, so a change to SS_NOTIFY takes effect at once.
    void Notify(UINT code, QMouseEvent* event)
    {
        CWnd* wnd = platform::WindowOfWidget(this);
        if (wnd && event->button() == Qt::LeftButton && (wnd->GetStyle() & SS_NOTIFY))
            platform::NotifyParentCommand(wnd->m_hWnd, code);
    }
};

QColor FillColour(DWORD type)
{
    switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return QColor(0, 0, 0);
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
        return QColor(128, 128, 128);
    // Reached by the white rectangle and the white frame, the only other types that ask for a
    // colour.
    default:
        return QColor(255, 255, 255);
    }
}

void ApplyFrameStyle(QFrame* frame, DWORD style)
{
    const DWORD type = TypeOf(style);
    frame->setLineWidth(1);
    switch (type) {
    case SS_ETCHEDHORZ:
        frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        return;
    case SS_ETCHEDVERT:
        frame->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        return;
    case SS_ETCHEDFRAME:
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
        frame->setFrameStyle(QFrame::NoFrame);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, FillColour(type));
        frame->setPalette(palette);
        // Without this Qt would not paint the Window colour, and the rectangle would stay
        // unfilled.
        frame->setAutoFillBackground(true);
        return;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette palette = frame->palette();
        // A plain box is drawn in the WindowText colour, so this colours the border and leaves the
        // inside as it was.
        palette.setColor(QPalette::WindowText, FillColour(type));
        frame->setPalette(palette);
        return;
    }
    default:
        // Only here does SS_SUNKEN count; the types above fix their own frame.
        frame->setFrameStyle((style & SS_SUNKEN) ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        return;
    }
}

void ApplyLabelStyle(QLabel* label, DWORD style)
{
    const DWORD type = TypeOf(style);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (type == SS_CENTER)
        horizontal = Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // SS_SIMPLE and SS_LEFTNOWORDWRAP are left out, so their text breaks only at its own line
    // ends.
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    // Otherwise QLabel would guess the format and could render text that looks like HTML as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    // With the type bits cleared the default case is taken, so a label can get a sunken panel but
    // never a filled rectangle or an etched line.
    ApplyFrameStyle(label, style & ~SS_TYPEMASK);
}

} // namespace

CStatic::CStatic()
{
    Impl& impl = WndImpl();
    // The kind of widget is settled here, at creation; applyStyle later restyles the same widget
    // and does not swap a label for a frame.
    impl.makeStyledWidget = [](QWidget* parent, DWORD style) -> QWidget* {
        if (IsTextType(style))
            return new StaticLabel(parent);
        auto* frame = new QFrame(parent);
        frame->setFocusPolicy(Qt::NoFocus);
        return frame;
    };
    impl.applyStyle = [](QWidget* widget, DWORD style) {
        // QLabel is itself a QFrame, so the label has to be tried first.
        if (auto* label = qobject_cast<QLabel*>(widget))
            ApplyLabelStyle(label, style);
        else if (auto* frame = qobject_cast<QFrame*>(widget))
            ApplyFrameStyle(frame, style);
    };
    impl.applyText = [](QWidget* widget, const QString& text) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label)
            return;
        CWnd* wnd = platform::WindowOfWidget(widget);
        // With SS_NOPREFIX ampersands are plain text and are shown as given.
        const bool noPrefix = wnd && (wnd->GetStyle() & SS_NOPREFIX);
        label->setText(noPrefix ? text : platform::WithoutMnemonic(text));
    };
}

CStatic::~CStatic() = default;

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // WS_CHILD is added whether or not the caller passed it.
    return CWnd::Create(nullptr, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
