// The pieces that the records of the line and shape components share: how each opens in the
// forms older files wrote, their coordinates, and the graphic's colours, brush, pen and
// transformer at their end.
#pragma once

#include "platform/geometry.h"

#include <cstddef>
#include <functional>

class CArchive;
class CArchiveFields;
class SK_ArrowComp;
class SK_Component;
class SK_Graphic;

// A line or poly-line: the component record first in files without the derived-first flag;
// the version word unless the file is a 16-bit one or the component record last read has
// version 1, or version 3 without that flag; then the arrow record in files with it.
void sk_read_line_opening(CArchive& ar, SK_ArrowComp& component);
// A polygon: as a line, but the version word is there in every file but a 16-bit one.
void sk_read_polygon_opening(CArchive& ar, SK_ArrowComp& component);
// A rectangle or ellipse: as a polygon, with the component record in place of the arrow record.
void sk_read_shape_opening(CArchive& ar, SK_Component& component);

// The opening of a derived record: its base record (read by readBase) and its version, in the
// order the file has them; a 16-bit file has no version and gives sixteenBitVersion.
int sk_read_derived_opening(CArchive& ar, const std::function<void()>& readBase, int sixteenBitVersion);
// Files with the word-values flag store coordinates as unsigned 16-bit words.
bool sk_record_has_word_values();
int sk_read_coordinate(CArchive& ar, bool word);
// The next coordinate of fields that CArchive::ReadFixed took, in either width.
int sk_take_coordinate(CArchiveFields& fields, bool word);
// The bytes of one stored point in either width.
constexpr unsigned sk_point_bytes(bool words) { return words ? 4u : 8u; }
// The next count points in the width given, taken with one bounds check for each run of up to
// CArchive::kMaxFixedRead bytes.
void sk_read_points(CArchive& ar, bool words, POINT* points, std::size_t count);
// The same in the width the file's records use.
void sk_read_record_points(CArchive& ar, POINT* points, int count);
POINT sk_read_record_point(CArchive& ar);

// Foreground, fill and background colours, the brush when asked, the pen and the transformer.
void sk_write_graphic_state(const SK_Graphic& graphic, bool withBrush, CArchive& ar);
void sk_read_graphic_state(SK_Graphic& graphic, bool withBrush, CArchive& ar);
