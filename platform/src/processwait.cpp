#include "platform/processwait.h"

#include <algorithm>
#include <climits>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace platform {

namespace {

constexpr int kPollMs = 50;
unsigned g_autoCancelMs = 0;

} // namespace

void SetProcessWaitAutoCancel(unsigned ms)
{
    g_autoCancelMs = ms;
}

ProcessWaitResult WaitForProcessInWindow(ChildProcess& process, const std::string& programName, unsigned timeoutMs)
{
    if (process.HasEnded())
        return ProcessWaitResult::Ended;
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QString::fromStdString("Waiting for " + programName));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QString::fromStdString("Waiting for " + programName + " to end."), &window));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &window);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (process.HasEnded())
            window.accept();
    });
    poll.start(kPollMs);
    if (g_autoCancelMs)
        QTimer::singleShot(static_cast<int>(g_autoCancelMs), &window, &QDialog::reject);
    constexpr int kTimedOut = 2;
    if (timeoutMs)
        QTimer::singleShot(static_cast<int>(std::min<unsigned>(timeoutMs, INT_MAX)), &window,
                           [&window] { window.done(kTimedOut); });
    const int answer = window.exec();
    if (answer == QDialog::Accepted)
        return ProcessWaitResult::Ended;
    return answer == kTimedOut ? ProcessWaitResult::TimedOut : ProcessWaitResult::Cancelled;
}

} // namespace platform
