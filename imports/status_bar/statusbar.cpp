/*
 * Holds the current status text, mode and progress in file-wide variables and shows the text in
 * the attached window. status_init, status_write and status_close mark out a run, and the follower
 * is told of each status_write whether or not the window changes.
 */
#include "imports/status_bar/statusbar.h"

#include "platform/wnd.h"

#include <algorithm>
#include <utility>

namespace {
CWnd* g_statusBar = nullptr;
CString g_lastText;
int g_lastMode = 0;

struct Progress
{
    bool running = false;
    CString title;
    int percent = -1;
};
Progress g_progress;
StatusStepFollower g_stepFollower;

void Show(const CString& text)
{
    // The window may be attached before it has a handle or after losing it; the text is then only
    // kept.
    if (g_statusBar && g_statusBar->m_hWnd)
        g_statusBar->SetWindowText(text.c_str());
}
} // namespace

void status_set_statusbar(CWnd* statusBar)
{
    g_statusBar = statusBar;
}

CWnd* status_get_statusbar()
{
    return g_statusBar;
}

void status_write_simple(const char* text)
{
    g_lastText = text ? text : "";
    Show(g_lastText);
}

const CString& status_last_text()
{
    return g_lastText;
}

void status_init(const char* title)
{
    // The percentage starts at -1, which no clamped value equals, so the first step is shown even
    // at 0.
    g_progress = Progress{true, title ? title : "", -1};
    g_lastText = g_progress.title;
    Show(g_lastText);
}

void status_write(const char* text, int percent, int mode)
{
    g_lastText = text ? text : "";
    g_lastMode = mode;
    // Called before the clamp and the repeat check, so a request of 130 reaches the follower as
    // 130 though 100 is stored.
    if (g_stepFollower)
        g_stepFollower(g_lastText, percent, mode);
    const int clamped = std::clamp(percent, 0, 100);
    // Repeats are dropped only during a run; outside one, every call shows its text.
    if (g_progress.running && clamped == g_progress.percent)
        return;
    g_progress.percent = clamped;
    Show(g_lastText);
}

void status_close()
{
    // Clears the title and percentage, but the last text, the mode and what the window shows
    // remain.
    g_progress = Progress{};
}

int status_is_running()
{
    return g_progress.running ? 1 : 0;
}

const CString& status_title()
{
    return g_progress.title;
}

int status_percent()
{
    return g_progress.percent;
}

int status_mode()
{
    return g_lastMode;
}

void status_follow_steps(StatusStepFollower follower)
{
    g_stepFollower = std::move(follower);
}
