// CClientDC: a device context that draws on a window's client area. For a scroll view it draws
// straight into the picture the window shows (so XOR feedback lands on what was painted);
// for other windows it draws into a scratch image of the client size, which is then lost.
#pragma once

#include "platform/dc.h"

class CWnd;

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

private:
    CWnd* m_window;
};
