// CPreviewDC: the context a view draws a print-preview page into. It draws as printing (the
// view takes the printer's resolution and paper), into a page image at the printer's
// resolution that the preview window shows scaled down. Its attribute context (the printer)
// and its output (the page image) thus share their device units: the printer-to-screen
// conversion leaves points where they are, and the output's viewport origin is the page's
// corner.
#pragma once

#include "platform/dc.h"

class CPreviewDC : public CImageDC
{
public:
    CPreviewDC(int width, int height, int dpi);

    // Printer device units to the output's device units.
    void PrinterDPtoScreenDP(LPPOINT point) const;
    // The viewport origin of the output context, where the page lies on it.
    CPoint GetOutputViewportOrg() const { return CPoint(0, 0); }
    // Makes the page white again for the next one.
    void ClearPage();
};
