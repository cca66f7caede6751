// Device-independent bitmaps: the header records of packed DIBs and the two transfers between
// them and device bitmaps, and palettes. Device bitmaps made here are screen bitmaps of 32 bits
// per pixel, whatever the machine, so what is read back from them is the same everywhere.
// CBitmap::CreateBitmap also takes 4 and 8 bits per pixel: its pixels are then indexes into the
// fixed colour table of that depth (see GetDIBits).
#pragma once

#include "platform/dc.h"

using HPALETTE = HGDIOBJ;

// The object kind GetObjectType answers for a palette.
constexpr DWORD OBJ_PAL = 5;

// A logical palette: palNumEntries entries follow the two words.
struct PALETTEENTRY
{
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

struct LOGPALETTE
{
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

// A palette is kept as its colour table: every device here shows 32-bit colour, so selecting
// and realising one changes no pixel.
class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    // description holds palNumEntries entries; fails with none.
    BOOL CreatePalette(const LOGPALETTE* description);
    int GetEntryCount() const;
    // Copies up to count entries from start; answers how many were copied.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    operator HPALETTE() const { return m_hObject; }
    static CPalette* FromHandle(HPALETTE handle);
};

// 40 bytes.
struct BITMAPINFOHEADER
{
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;   // > 0: rows stored bottom-up; < 0: top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

// 12 bytes, the older form of the header; its colour table has 3-byte entries.
struct BITMAPCOREHEADER
{
    DWORD bcSize = 12;
    WORD bcWidth = 0;
    WORD bcHeight = 0;
    WORD bcPlanes = 1;
    WORD bcBitCount = 0;
};

struct RGBQUAD
{
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct RGBTRIPLE
{
    BYTE rgbtBlue = 0;
    BYTE rgbtGreen = 0;
    BYTE rgbtRed = 0;
};

// A header and its colour table.
struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

using LPBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;

// Reads the bitmap's pixels as a DIB of info->bmiHeader's width sign, bit count (1, 4, 8, 16,
// 24 or 32) and compression BI_RGB. With bits null only the header is completed (its image
// size); otherwise lines rows from start (counted from the bottom of a bottom-up DIB) are
// written, rows padded to 4 bytes, and for 1, 4 and 8 bits the colour table after the header
// is filled: the bitmap's own table when it has that depth, else the fixed table of that depth
// (black and white; the 16 standard colours; 3-3-2 levels of red, green and blue), each
// pixel taking the nearest entry. Answers the rows written (1 for a header-only call), 0 on
// failure. dc may be null; palettes make no difference.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);

// A 32-bit device bitmap of the header's size. With CBM_INIT its pixels come from bits in the
// form info describes (an info header of 40 bytes or more, or a core header, followed by its
// colour table), which must be BI_RGB of 1, 4, 8, 16 (5-5-5), 24 or 32 bits; an index past the
// colour table reads black. Null when the header is not such a DIB.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// Palettes are only recorded: SelectPalette answers the palette selected before, and
// RealizePalette the number of entries of the selected one.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
CPalette* SelectPalette(CDC& dc, CPalette* palette, BOOL forceBackground);

// Draws the source rectangle of a DIB (bits in the form info describes, as CreateDIBitmap takes
// them) stretched onto the destination rectangle, in logical units, through the raster
// operation. ySource counts from the bottom row of a bottom-up DIB, as its rows are stored.
// The caller vouches that bits hold every row the header describes. Answers the rows drawn, 0
// on failure.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// A bitmap whose pixels the caller reads and writes directly at *bits: rows of 4 bytes per
// pixel (blue, green, red, and a reserved byte that reads 0xFF), top row first. Only that
// form is made: 32 bits, BI_RGB, a negative (top-down) height. Drawing into the bitmap shows at
// once in the bits. Null, with *bits null, for any other description; section and offset must
// be null and 0.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
