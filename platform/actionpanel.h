// A panel of actions inside a window's client area: a heading and one push button per action.
// Pressing a button calls the panel's handler with the action's code.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct PanelAction
{
    CString text;
    int code = 0;
};

class ActionPanel
{
public:
    ActionPanel();
    ~ActionPanel();
    ActionPanel(const ActionPanel&) = delete;
    ActionPanel& operator=(const ActionPanel&) = delete;

    // Builds the panel in the window's client area; false when the window has no widget.
    bool Create(HWND parent, const CString& heading, const std::vector<PanelAction>& actions);
    // The handler of the buttons; none (the default) ignores them.
    void SetHandler(std::function<void(int code)> handler);
    void Resize(int width, int height);
    // Presses the button of the action as a user would; false when the panel has no such action.
    bool Press(int code);
    CString Heading() const;
    int Width() const;
    int Height() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
