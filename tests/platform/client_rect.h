// Moving rectangles between screen and client coordinates in window tests.
#pragma once

#include "platform/placement.h"
#include "platform/wnd.h"

namespace velmar_test {

// A rectangle in screen coordinates moved into the window's client coordinates.
inline void ToClient(const CWnd& window, RECT& rect)
{
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ::ScreenToClient(window.m_hWnd, &topLeft);
    ::ScreenToClient(window.m_hWnd, &bottomRight);
    rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace velmar_test
