// The splash window on QSplashScreen with a picture drawn here.
#include "platform/splash.h"

#include "platform/winapp.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QSplashScreen>

namespace platform {

namespace {

// The picture's size in pixels; the texts and the line below are placed by fixed offsets within
// it.
constexpr int kWidth = 480;
constexpr int kHeight = 260;

QPixmap DrawSplash(const SplashContent& content)
{
    QPixmap pixmap(kWidth, kHeight);
    QPainter painter(&pixmap);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, QColor(22, 62, 102));
    background.setColorAt(1, QColor(8, 24, 44));
    painter.fillRect(pixmap.rect(), background);
    painter.setPen(QColor(240, 200, 80));
    painter.drawLine(24, 110, kWidth - 24, 110);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(24, 40, kWidth - 48, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(content.title.c_str()));
    // The painter keeps its own copy of the font, so the smaller size takes effect for the version
    // and the years only after the setFont below.
    font.setPixelSize(14);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(24, 120, kWidth - 48, 24), Qt::AlignLeft,
                     QString::fromUtf8(content.version.c_str()));
    painter.drawText(QRect(24, 146, kWidth - 48, 24), Qt::AlignLeft,
                     QString::fromUtf8(SplashWindow::YearsText(content.firstYear, content.lastYear).c_str()));
    return pixmap;
}

} // namespace

// Both pointers turn null when Qt deletes their objects, so the methods can test them after the
// timer has removed the screen.
struct SplashWindow::Impl
{
    QPointer<QSplashScreen> screen;
    QPointer<QTimer> timer;
    CString status;
};

SplashWindow::SplashWindow() : m_impl(std::make_unique<Impl>())
{
}

SplashWindow::~SplashWindow()
{
    Close();
}

// A single year is shown when both are equal or the first is not positive: 2001 and 2024 give
// "2001-2024", while 0 and 2024 give "2024".
CString SplashWindow::YearsText(int firstYear, int lastYear)
{
    CString text;
    if (firstYear == lastYear || firstYear <= 0)
        text.Format("%d", lastYear);
    else
        text.Format("%d-%d", firstYear, lastYear);
    return text;
}

// Returns false without a GUI application, which widgets and pixmaps need. A repeated call puts
// the new picture on the existing screen; a closeAfterMs of zero or less sets no timer, so the
// splash is not closed by time.
bool SplashWindow::Show(const SplashContent& content, int closeAfterMs)
{
    if (!HasGuiApplication())
        return false;
    if (!m_impl->screen)
        m_impl->screen = new QSplashScreen(DrawSplash(content), Qt::WindowStaysOnTopHint);
    else
        m_impl->screen->setPixmap(DrawSplash(content));
    m_impl->screen->show();
    // The timer of an earlier Show would otherwise close the splash at the old deadline.
    delete m_impl->timer.data();
    if (closeAfterMs > 0) {
        m_impl->timer = new QTimer(m_impl->screen);
        m_impl->timer->setSingleShot(true);
        // The lambda holds the Impl and not the SplashWindow. The pointer stays valid because the
        // destructor closes the screen, and the timer with it, before the Impl is freed.
        Impl* impl = m_impl.get();
        QObject::connect(m_impl->timer.data(), &QTimer::timeout, m_impl->screen.data(), [impl] {
            // The timer is the screen's child: the screen goes once the timer's signal is over.
            impl->screen->hide();
            impl->screen->deleteLater();
        });
        m_impl->timer->start(closeAfterMs);
    }
    return true;
}

// The text is kept even when no screen exists, so StatusText returns it either way.
void SplashWindow::SetStatus(const CString& text)
{
    m_impl->status = text;
    if (m_impl->screen)
        m_impl->screen->showMessage(QString::fromUtf8(text.c_str()), Qt::AlignBottom | Qt::AlignLeft, Qt::white);
}

void SplashWindow::Close()
{
    // The timer is the screen's child and goes with it.
    delete m_impl->screen.data();
}

// The screen can exist and yet be hidden, for instance after a click on it, which QSplashScreen
// answers by hiding.
bool SplashWindow::IsShown() const
{
    return m_impl->screen && m_impl->screen->isVisible();
}

CString SplashWindow::StatusText() const
{
    return m_impl->status;
}

} // namespace platform
