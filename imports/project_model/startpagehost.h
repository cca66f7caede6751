// The host of the product's start-page control: made on a window with a caption, it loads the
// control by its ProgID into the window's client area and passes the user's choices to the
// callback it was given. The one control this installation has is the start page
// "ZERuravUrorEviz.JZStartPage.40": a heading and the actions new project (0), open project (1)
// and help (2).
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <memory>

namespace platform {
class ActionPanel;
}

inline constexpr const char* kStartPageProgId = "ZERuravUrorEviz.JZStartPage.40";
// The result of loading a control that is not installed.
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

using StartPageCallbackProc = void (*)(int reason);

class CvlStartPageHost
{
public:
    CvlStartPageHost(HWND window, const char* caption);
    ~CvlStartPageHost();
    CvlStartPageHost(const CvlStartPageHost&) = delete;
    CvlStartPageHost& operator=(const CvlStartPageHost&) = delete;

    // S_OK when the control was loaded; REGDB_E_CLASSNOTREG for a ProgID not installed, E_FAIL
    // when the window cannot hold it.
    HRESULT LoadControl(const char* progId);
    void SetCallback(StartPageCallbackProc callback) { m_callback = callback; }
    StartPageCallbackProc GetCallback() const { return m_callback; }
    void Resize(int width, int height);
    // The loaded control, null before a successful load.
    platform::ActionPanel* GetControl() const { return m_control.get(); }
    const CString& GetCaption() const { return m_caption; }

private:
    HWND m_window;
    CString m_caption;
    StartPageCallbackProc m_callback = nullptr;
    std::unique_ptr<platform::ActionPanel> m_control;
};
