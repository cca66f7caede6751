// CDateTimeCtrl on QDateTimeEdit: a local date or time, or (DTS_SHOWNONE) none.
#include "platform/commctrls.h"

#include "platform/src/controls_qt.h"

#include <QtCore/QLocale>
#include <QtWidgets/QDateTimeEdit>

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

constexpr char kNoneProperty[] = "velmarNone";

QDateTimeEdit* EditOf(const CWnd& wnd)
{
    return platform::WidgetAs<QDateTimeEdit>(wnd);
}

QDateTime FromSystemTime(const SYSTEMTIME& st)
{
    return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

SYSTEMTIME ToSystemTime(const QDateTime& when)
{
    SYSTEMTIME st;
    const QDate date = when.date();
    const QTime time = when.time();
    st.wYear = static_cast<WORD>(date.year());
    st.wMonth = static_cast<WORD>(date.month());
    st.wDayOfWeek = static_cast<WORD>(date.dayOfWeek() % 7);
    st.wDay = static_cast<WORD>(date.day());
    st.wHour = static_cast<WORD>(time.hour());
    st.wMinute = static_cast<WORD>(time.minute());
    st.wSecond = static_cast<WORD>(time.second());
    st.wMilliseconds = static_cast<WORD>(time.msec());
    return st;
}

// The picker's format letters in Qt's: the same but for the year of one letter and the AM/PM
// marker.
QString ToQtFormat(const QString& format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
        } else if (!quoted && c == u't') {
            while (i + 1 < format.size() && format[i + 1] == u't')
                ++i;
            result += QStringLiteral("AP");
        } else if (!quoted && c == u'y') {
            qsizetype run = 1;
            while (i + run < format.size() && format[i + run] == u'y')
                ++run;
            result += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            i += run - 1;
        } else {
            result += c;
        }
    }
    return result;
}

QString StyleFormat(DWORD style)
{
    const QLocale locale;
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return locale.timeFormat(QLocale::LongFormat);
    if (style & DTS_LONGDATEFORMAT)
        return locale.dateFormat(QLocale::LongFormat);
    return locale.dateFormat(QLocale::ShortFormat);
}

bool IsNone(const QDateTimeEdit& edit)
{
    return edit.property(kNoneProperty).toBool();
}

void SetNone(QDateTimeEdit& edit, bool none)
{
    edit.setProperty(kNoneProperty, none);
    edit.setSpecialValueText(none ? QStringLiteral(" ") : QString());
    if (none)
        edit.setDateTime(edit.minimumDateTime());
}

} // namespace

CDateTimeCtrl::CDateTimeCtrl()
{
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* {
        auto* edit = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
        edit->setTimeSpec(Qt::LocalTime);
        return edit;
    };
    impl.applyStyle = [](QWidget* widget, DWORD style) {
        auto* edit = qobject_cast<QDateTimeEdit*>(widget);
        if (!edit)
            return;
        edit->setDisplayFormat(StyleFormat(style));
        edit->setCalendarPopup(!(style & DTS_UPDOWN) && (style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
        edit->setAlignment((style & DTS_RIGHTALIGN) ? Qt::AlignRight : Qt::AlignLeft);
        edit->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    };
    impl.prepareWidget = [](QWidget* widget, HWND hWnd) {
        auto* edit = qobject_cast<QDateTimeEdit*>(widget);
        QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [edit, hWnd](const QDateTime& when) {
            CWnd* control = CWnd::FromHandle(hWnd);
            if (!control || control->WndImpl().quiet > 0)
                return;
            if (IsNone(*edit))
                SetNone(*edit, false);   // what the user picks is a value again
            NMDATETIMECHANGE change;
            change.dwFlags = GDT_VALID;
            change.st = ToSystemTime(when);
            platform::NotifyParent(hWnd, DTN_DATETIMECHANGE, change.hdr);
        });
    };
    impl.applyText = [](QWidget*, const QString&) {};
    impl.readText = [](const QWidget* widget) -> QString {
        auto* edit = qobject_cast<const QDateTimeEdit*>(widget);
        return edit && !IsNone(*edit) ? edit->text() : QString();
    };
}

CDateTimeCtrl::~CDateTimeCtrl() = default;

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    if (!pTimeNew)
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    SYSTEMTIME st;
    if (!pTimeNew->GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    QDateTimeEdit* edit = EditOf(*this);
    if (!edit)
        return FALSE;
    platform::QuietChange quiet(*this);
    if (!pTimeNew) {
        if (!(GetStyle() & DTS_SHOWNONE))
            return FALSE;
        SetNone(*edit, true);
        return TRUE;
    }
    const QDateTime when = FromSystemTime(*pTimeNew);
    if (!when.isValid())
        return FALSE;
    SetNone(*edit, false);
    edit->setDateTime(when);
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st;
    const DWORD result = GetTime(&st);
    if (result == GDT_VALID)
        timeDest = CTime(st);
    return result;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTimeDest) const
{
    QDateTimeEdit* edit = EditOf(*this);
    if (!edit || !pTimeDest)
        return GDT_ERROR;
    if (IsNone(*edit))
        return GDT_NONE;
    *pTimeDest = ToSystemTime(edit->dateTime());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    QDateTimeEdit* edit = EditOf(*this);
    if (!edit)
        return FALSE;
    edit->setDisplayFormat(pstrFormat ? ToQtFormat(platform::ToQt(pstrFormat)) : StyleFormat(GetStyle()));
    return TRUE;
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    QDateTimeEdit* edit = EditOf(*this);
    if (!edit)
        return FALSE;
    platform::QuietChange quiet(*this);
    if (pMinRange)
        edit->setMinimumDateTime(QDateTime::fromSecsSinceEpoch(pMinRange->GetTime()));
    else
        edit->clearMinimumDateTime();
    if (pMaxRange)
        edit->setMaximumDateTime(QDateTime::fromSecsSinceEpoch(pMaxRange->GetTime()));
    else
        edit->clearMaximumDateTime();
    return TRUE;
}

DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    QDateTimeEdit* edit = EditOf(*this);
    if (!edit)
        return 0;
    if (pMinRange)
        *pMinRange = CTime(edit->minimumDateTime().toSecsSinceEpoch());
    if (pMaxRange)
        *pMaxRange = CTime(edit->maximumDateTime().toSecsSinceEpoch());
    return GDTR_MIN | GDTR_MAX;
}
