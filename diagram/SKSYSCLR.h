// SK_SysColors: the process-wide system colours, brushes and pens of the diagram framework,
// with the shared diagram palette and the two display switches the diagram views set.
#pragma once

#include "platform/dib.h"

#include <memory>

class SK_SysColors
{
public:
    SK_SysColors();
    ~SK_SysColors();
    SK_SysColors(const SK_SysColors&) = delete;
    SK_SysColors& operator=(const SK_SysColors&) = delete;

    // Rebuilds the colour brushes and pens from the current system colours.
    void UpdateSysColors();
    // Reads the screen's pixels per inch.
    void UpdateSysMetrics();

    int m_borderX = 1;
    int m_borderY = 1;
    int m_pixelsPerInchX = 96;
    int m_pixelsPerInchY = 96;
    CBrush m_lightGreyBrush;
    CBrush m_darkGreyBrush;
    CBrush m_buttonHighlightBrush;
    CBrush m_buttonFaceBrush;
    CBrush m_buttonShadowBrush;
    CBrush m_windowFrameBrush;
    CPen m_buttonHighlightPen;
    CPen m_buttonShadowPen;
    CPen m_buttonTextPen;
    // Made once by the first process flow diagram document; lives until the record goes.
    std::unique_ptr<CPalette> m_palette;
    int m_pinsVisible = 1;
    int m_transparentBitmaps = 0;
    COLORREF m_buttonFace = 0;
    COLORREF m_buttonShadow = 0;
    COLORREF m_buttonHighlight = 0;
    COLORREF m_buttonText = 0;
    COLORREF m_windowFrame = 0;
    WORD m_version = 0;   // major version in the high byte, minor in the low
    int m_nonNT = 0;
    int m_version4 = 0;
    int m_beforeVersion4 = 0;
    int m_smallCaptions = 0;
    int m_win32s = 0;
};

extern SK_SysColors sk_syscolors;
