/*
 * Takes a snapshot of the Windows version, screen resolution and system colours for drawing code
 * to share through one global object. The constructor fills everything before main runs; after a
 * change of system colours or display, UpdateSysColors or UpdateSysMetrics must be called again,
 * as nothing here watches for it.
 */
#include "diagram/SKSYSCLR.h"

#include "platform/dc.h"
#include "platform/syscolor.h"

SK_SysColors sk_syscolors;

SK_SysColors::SK_SysColors()
{
    const DWORD version = GetVersion();
    // GetVersion keeps the major version in the lowest byte and the minor in the next, so the two
    // are swapped here: 0x0A04 gives major 4, minor 10 and m_version 0x040A. The top bit marks a
    // system outside the NT line.
    const int major = static_cast<int>(version & 0xFF);
    const int minor = static_cast<int>((version >> 8) & 0xFF);
    m_version = static_cast<WORD>((major << 8) | minor);
    m_nonNT = (version & 0x80000000u) ? 1 : 0;
    m_version4 = major >= 4 ? 1 : 0;
    m_beforeVersion4 = 1 - m_version4;
    m_smallCaptions = m_version4;
    m_win32s = m_nonNT && major < 4 ? 1 : 0;
    UpdateSysMetrics();
    m_lightGreyBrush.CreateSolidBrush(RGB(192, 192, 192));
    m_darkGreyBrush.CreateSolidBrush(RGB(128, 128, 128));
    UpdateSysColors();
    m_borderX = m_borderY = m_version4 ? 2 : 1;
}

// Members go in reverse order; the palette is released before the brushes and pens, as they
// were made after it could be.
SK_SysColors::~SK_SysColors() { m_palette.reset(); }

void SK_SysColors::UpdateSysColors()
{
    // The colours are read before the brushes and pens, which are built from these members.
    m_buttonFace = GetSysColor(COLOR_BTNFACE);
    m_buttonShadow = GetSysColor(COLOR_BTNSHADOW);
    m_buttonHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_buttonText = GetSysColor(COLOR_BTNTEXT);
    m_windowFrame = GetSysColor(COLOR_WINDOWFRAME);
    // Creating over an existing object deletes the old one first.
    m_buttonHighlightBrush.CreateSolidBrush(m_buttonHighlight);
    m_buttonFaceBrush.CreateSolidBrush(m_buttonFace);
    m_buttonShadowBrush.CreateSolidBrush(m_buttonShadow);
    m_windowFrameBrush.CreateSolidBrush(m_windowFrame);
    m_buttonHighlightPen.CreatePen(PS_SOLID, 0, m_buttonHighlight);
    m_buttonShadowPen.CreatePen(PS_SOLID, 0, m_buttonShadow);
    m_buttonTextPen.CreatePen(PS_SOLID, 0, m_buttonText);
}

void SK_SysColors::UpdateSysMetrics()
{
    m_pixelsPerInchX = platform::GetScreenDpi();
    m_pixelsPerInchY = platform::GetScreenDpi();
}
