// Transparent drawing of pictures: the pixels of one key colour are left undrawn. Each kind of
// target has its own way, as each supports different raster operations: the screen masks with a
// monochrome bitmap the device makes, print preview with two recoloured DIB copies, and paper
// clips one plain copy to the region of the pixels that are not the key.
#pragma once

#include "diagram/SKDIB.h"

#include "platform/gdiobjects.h"

#include <cstdint>
#include <memory>

class CDC;
using HPALETTE = HGDIOBJ;

// The source rectangle of the bitmap stretched onto the destination, key-coloured pixels left
// undrawn. The target keeps a white background and black text colour afterwards.
void sk_transparent_stretch_blt(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int xSource,
                                int ySource, int sourceWidth, int sourceHeight, COLORREF key, HPALETTE palette);
// The whole bitmap stretched onto a print-preview context.
void sk_draw_transparent_preview(CDC* dc, int x, int y, int width, int height, CBitmap* bitmap, COLORREF key);
// The whole bitmap onto a printing context, through the region of its pixels that are not key.
void sk_draw_transparent_print(CDC* dc, int x, int y, int width, int height, CBitmap* bitmap, COLORREF key);
// The region (device units) of the bitmap's pixels, stretched to the destination, whose
// channels do not all lie within low .. low + tolerance. A context with an output draws the
// bitmap through it and the answer is null; otherwise the region is the caller's.
std::unique_ptr<CRgn> sk_draw_through_region(CDC* dc, HBITMAP bitmap, COLORREF low, COLORREF tolerance, int x,
                                             int y, int width, int height);

// Recoloured copies of DIB bits: the mask (key white, the rest black) and the image (key
// black, the rest as it was).
constexpr int kSkMaskCopy = 1;
constexpr int kSkImageCopy = 2;
// copy receives the bits recoloured by mode; 1- and 4-bit pictures, and 8-bit ones whose table
// lacks the key or its replacement, are copied unchanged. False, copy empty, when an argument
// is missing or the blocks do not hold what the header describes.
bool sk_dib_mask_copy(SK_DibBlock& copy, const BYTE* bits, std::size_t bitsSize, const BYTE* header,
                      std::size_t headerSize, COLORREF key, int mode);

// The first entry of a table of 4-byte entries (blue, green, red, reserved) with the colour's
// channels, or -1.
int sk_color_table_find(const RGBQUAD* table, int count, COLORREF colour);
// A positive value rounded up to a multiple of 4.
int sk_align4(int value);
// A 5-5-5 pixel (blue in the low bits) as a colour, each channel k widened to 0, 8k + 8 or 255.
COLORREF sk_rgb555_to_color(WORD pixel);
// A 32-bit pixel (blue, green, red, reserved) as a colour.
COLORREF sk_rgb32_to_color(DWORD pixel);
