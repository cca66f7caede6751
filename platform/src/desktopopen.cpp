// Opening a file or an address with the desktop's default program, and noticing an opener that
// could not show it. The opener is a child watched from the event loop, never waited for: with
// some desktops xdg-open runs the browser in the foreground until it closes.
#include "platform/process.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <cstdlib>

namespace platform {

namespace {

constexpr int kWatchPollMs = 50;
// An opener that cannot show the address ends at once; one still running after this long shows it.
constexpr qint64 kWatchMs = 60 * 1000;

int g_watchedOpeners = 0;

ProcessOptions OpenerOptions(PathText fileOrUrl)
{
    const char* opener = std::getenv("VELMAR_OPENER");
    ProcessOptions options;
    options.program = (opener && *opener) ? opener : "xdg-open";
    options.arguments = {fileOrUrl.str()};
    return options;
}

// Polls the opener until it ends or the watch is over; onFailure runs when it ended with a failure.
void WatchOpener(std::unique_ptr<ChildProcess> opener, std::function<void()> onFailure)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;   // no event loop to watch from: the opener is left to itself
    auto* poll = new QTimer(application);
    const std::shared_ptr<ChildProcess> watched(std::move(opener));
    QElapsedTimer clock;
    clock.start();
    ++g_watchedOpeners;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, watched, clock, onFailure = std::move(onFailure)] {
        const bool ended = watched->HasEnded();
        if (!ended && clock.elapsed() < kWatchMs)
            return;
        poll->stop();
        // An exit code that could not be learnt (-1) tells of no failure.
        if (ended && watched->Wait() > 0 && onFailure)
            onFailure();
        --g_watchedOpeners;
        poll->deleteLater();
    });
    poll->start(kWatchPollMs);
}

} // namespace

bool OpenWithDesktop(PathText fileOrUrl, std::string* error)
{
    return StartDetached(OpenerOptions(fileOrUrl), error);
}

bool OpenWithDesktopReportingFailure(PathText fileOrUrl, std::function<void()> onFailure)
{
    ProcessOptions options = OpenerOptions(fileOrUrl);
    options.ownSession = true;
    std::unique_ptr<ChildProcess> opener = ChildProcess::Start(options);
    if (!opener) {
        if (onFailure)
            onFailure();
        return false;
    }
    WatchOpener(std::move(opener), std::move(onFailure));
    return true;
}

int WatchedOpenerCount()
{
    return g_watchedOpeners;
}

} // namespace platform
