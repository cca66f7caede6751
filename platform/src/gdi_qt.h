// The platform's private side of the drawing objects: what a handle stands for, the handle
// table, and the conversions between the Win32-shaped descriptions and Qt.
#pragma once

#include "platform/gdiobjects.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QRegion>

#include <memory>
#include <vector>

namespace platform::gdi {

// One drawing object. Only the fields of its type are used.
struct ObjectData
{
    DWORD type = 0;
    bool stock = false;
    LOGPEN pen;
    LOGBRUSH brush;
    LOGFONT font;
    BITMAP bitmap;                  // a bitmap's description; bmBits stays null
    std::shared_ptr<QImage> image;  // a bitmap's pixels or a pattern brush's tile (RGB32)
    bool monochrome = false;        // the bitmap or tile has one bit per pixel
    std::vector<QRgb> colours;      // a palette's entries, or an indexed bitmap's colour table
    QRegion region;                 // a region, in device units
};
using ObjectPtr = std::shared_ptr<ObjectData>;

// Registers a new object and answers its handle (never reused in the process).
HGDIOBJ AddObject(ObjectPtr data);
// The object behind a live handle, or null.
ObjectPtr FindObject(HGDIOBJ handle);
// The object behind handle when it is of the type given, or null.
ObjectPtr FindObject(HGDIOBJ handle, DWORD type);
// Removes a live object that is not a stock object; false otherwise.
bool RemoveObject(HGDIOBJ handle);
void AttachWrapper(HGDIOBJ handle, CGdiObject* wrapper);
void DetachWrapper(HGDIOBJ handle, const CGdiObject* wrapper);
// The attached wrapper, else a wrapper of the object's class that the table owns until the
// object goes; null for unknown handles.
CGdiObject* WrapperOf(HGDIOBJ handle);

inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// Monochrome bitmaps keep their pixels as black and white in RGB32 images; 4- and 8-bit ones
// as the colours of the fixed table of their depth.
QImage MakeBitmapImage(int width, int height, UINT bitsPerPixel, const void* bits);
// The fixed colour table of 1, 4 or 8 bits per pixel (2, 16 or 256 entries); empty otherwise.
const std::vector<QRgb>& FixedColourTable(int bitsPerPixel);

// The face used for a described face name: the installed DejaVu family nearest to it, so that
// text measures the same on every machine.
QString ResolveFaceName(const char* faceName, BYTE pitchAndFamily);
// A Qt font for a description whose sizes have already been turned into device pixels
// (pixelHeight > 0 is the character height without internal leading).
QFont MakeQFont(const LOGFONT& description, int pixelHeight, int pixelWidth);

} // namespace platform::gdi
