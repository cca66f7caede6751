// The pieces that the records of the line and shape components share: how each opens in the
// forms older files wrote, their coordinates, and the graphic's colours, brush, pen and
// transformer at their end.
#pragma once

#include "platform/geometry.h"

#include <cstddef>
#include <functional>

class CArchive;
class SK_ArrowComp;
class SK_Component;
class SK_Graphic;

// Which files leave the version word of a derived record out.
enum class SK_VersionWord
{
    UnlessSixteenBit,   // a 16-bit file
    // A 16-bit file, and one whose component record read last has version 1, or version 3
    // without the derived-first flag: lines and poly-lines.
    UnlessSixteenBitOrOldLine,
};

// The opening of a derived record: its base record (read by readBase) and its version word, in
// the order the archive's form has them; a file without the version word gives noVersion.
int sk_read_derived_opening(CArchive& ar, const std::function<void()>& readBase, int noVersion,
                            SK_VersionWord versionWord = SK_VersionWord::UnlessSixteenBit);
// The base of a line, poly-line, polygon or spline record: the arrow record where the derived
// record comes first, the component record alone where the base record comes first.
void sk_read_arrow_base(CArchive& ar, SK_ArrowComp& component);

// The next point (SK_PointRecord) in the width given.
POINT sk_read_point(CArchive& ar, bool words);
// The next count points in the width given, taken with one bounds check for each run of up to
// CArchive::kMaxFixedRead bytes.
void sk_read_points(CArchive& ar, bool words, POINT* points, std::size_t count);
// The same in the width the archive's records use.
void sk_read_record_points(CArchive& ar, POINT* points, int count);
POINT sk_read_record_point(CArchive& ar);
// A point as the program writes it: two 4-byte coordinates.
void sk_write_point(CArchive& ar, const POINT& point);

// Foreground, fill and background colours, the brush when asked, the pen and the transformer.
void sk_write_graphic_state(const SK_Graphic& graphic, bool withBrush, CArchive& ar);
void sk_read_graphic_state(SK_Graphic& graphic, bool withBrush, CArchive& ar);
