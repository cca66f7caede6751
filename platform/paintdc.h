// Painting a window: a window whose map has ON_WM_PAINT draws itself in OnPaint through a
// CPaintDC whenever it needs to be shown; and PrintWindow, which renders a window with its
// children into a device context (how a test reads back what a window shows).
#pragma once

#include "platform/dc.h"

class CWnd;

struct PAINTSTRUCT
{
    HDC hdc = nullptr;
    BOOL fErase = TRUE;
    RECT rcPaint;   // what needs painting, in client coordinates
};

// Draws into the window's picture while the window paints (inside WM_PAINT); the picture
// starts with the window's background colour. Outside WM_PAINT what it draws is lost.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

private:
    CWnd* m_pWnd;
};

// Renders the window (children included) as it shows now into dc at its origin.
BOOL PrintWindow(HWND hWnd, HDC hdcBlt, UINT nFlags = 0);
