// The drawing vocabulary in one include: points, sizes and rectangles, and the drawing objects
// (pens, brushes, fonts, bitmaps, regions). Device contexts are in platform/dc.h.
#pragma once

#include "platform/geometry.h"
#include "platform/gdiobjects.h"
