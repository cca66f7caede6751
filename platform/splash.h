// The splash window shown while the program starts: the product's title, version and years,
// and a status line. It closes itself after a given time at the latest.
#pragma once

#include "platform/cstring.h"

#include <memory>

namespace platform {

struct SplashContent
{
    CString title;     // "Tarvo VELMAR(TM)"
    CString version;
    int firstYear = 0;
    int lastYear = 0;
};

class SplashWindow
{
public:
    SplashWindow();
    ~SplashWindow();
    SplashWindow(const SplashWindow&) = delete;
    SplashWindow& operator=(const SplashWindow&) = delete;

    // Shows the window (again, with new content, when it is up) and closes it after
    // closeAfterMs milliseconds unless that is 0. False without a GUI application.
    bool Show(const SplashContent& content, int closeAfterMs);
    void SetStatus(const CString& text);
    void Close();
    bool IsShown() const;
    CString StatusText() const;
    // The years line as shown: "1995-2020", or the one year when both are equal.
    static CString YearsText(int firstYear, int lastYear);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
