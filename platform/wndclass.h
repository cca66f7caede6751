// Window classes by name: a class registered here can be made by its name alone (as a control
// of a dialog template naming it would be), without the code that makes it knowing its type.
// A window made by name belongs to its window: the class's object checks MadeByClassName in
// its PostNcDestroy and deletes itself then.
#pragma once

#include "platform/wnd.h"

#include <functional>

namespace platform {

// Registers the class under the name; FALSE (nothing changes) when the name is taken already.
BOOL RegisterWindowClass(const char* className, std::function<CWnd*()> make);
void UnregisterWindowClass(const char* className);
BOOL IsWindowClassRegistered(const char* className);
// A new window of the named class; null for an unknown name or when the window cannot be made.
CWnd* CreateWindowByClassName(const char* className, CWnd* pParentWnd, DWORD dwStyle, const RECT& rect, UINT nID);
// Whether the window was made by name; answering TRUE forgets it, so the caller deletes it.
BOOL ForgetWindowMadeByClassName(const CWnd* wnd);

} // namespace platform
