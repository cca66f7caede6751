// Device-independent bitmaps of the diagrams: BMP data in files and archives, packed DIBs in
// blocks their caller owns, and the conversions between packed DIBs and device bitmaps.
#pragma once

#include "platform/cstring.h"
#include "platform/dib.h"

#include <cstdint>
#include <vector>

class CArchive;
class CFile;

// A packed DIB (header, colour table, pixel bits in one block), or one of its two parts. An
// empty block stands for none.
using SK_DibBlock = std::vector<BYTE>;

// Sizes of the DIB layout. Colour tables have 2^(bits mod 32) entries except at 24 bits (none),
// so 16 bits carry 65,536 entries and 32 bits one.
std::uint64_t sk_color_table_bytes(int bitCount, int entrySize);
// The colour table after header: 3-byte entries after a core header, 4 x the used-colours
// field when that is set, else 4-byte entries by the bit count. header must be readable.
std::uint64_t sk_dib_color_table_bytes(const BYTE* header);
// Header, colour table and image bytes (the image-size field, or the padded rows when it is 0).
std::uint64_t sk_dib_size(const BYTE* dib);
// Entries of the colour table: the used-colours field of an info header when set, else 2, 16
// or 256 for 1, 4 or 8 bits, else 0.
int sk_dib_num_colors(const BYTE* dib);
// Whether the block holds a whole DIB this program decodes: a core header or an info header of
// 40 bytes or more, width and height neither zero nor above 32,767 (a top-down picture by its
// absolute height), 1, 4, 8, 16, 24 or 32 bits, no compression, and header, colour table and
// pixel rows (and the image-size field) within the block.
bool sk_dib_is_sound(const BYTE* dib, std::size_t size);
inline bool sk_dib_is_sound(const SK_DibBlock& dib) { return sk_dib_is_sound(dib.data(), dib.size()); }

// Fills palette from the DIB's colour table; FALSE when the DIB is none or has no table.
BOOL sk_create_dib_palette(const SK_DibBlock& dib, CPalette* palette);

// BMP data: a 14-byte file header ("BM", total size, two reserved words, offset of the bits),
// then the header block and the bits block of sk_dib_get. Failures answer false or none and
// show nothing; reading from an archive raises CArchiveException instead, so a record holding
// refused BMP data is never read on out of step.
bool sk_dib_write_file(CBitmap* bitmap, CFile* file);
bool sk_dib_write_archive(CBitmap* bitmap, CArchive& ar);
// The device bitmap (the caller's) or none; when dib is given it receives the packed DIB.
HBITMAP sk_dib_read_file(CFile* file, SK_DibBlock* dib = nullptr);
HBITMAP sk_dib_read_archive(CArchive& ar, SK_DibBlock* dib = nullptr);
SK_DibBlock sk_dib_read_packed(CFile* file);
HBITMAP sk_dib_read_file_with_palette(CFile* file, CPalette* fill, CPalette* realise);
// From a file opened for reading with exclusive sharing; an empty path gives none.
SK_DibBlock sk_dib_load(const CString& path);
HBITMAP sk_dib_load_path(const CString& path, CPalette* fill, CPalette* realise);

// The bitmap as a header block (info header and colour table) and a bits block: the DIB the
// bitmap cache keeps for it when there is one, else read back from the device bitmap.
bool sk_dib_get(CBitmap* bitmap, SK_DibBlock& bits, SK_DibBlock& header);
// The header block (a header and its colour table) in the newer form: a 12-byte core header
// and its 3-byte entries become an info header with 4-byte entries; any other block comes back
// as it is.
SK_DibBlock sk_dib_info_header(const SK_DibBlock& header);
// A device bitmap (the caller's) from a packed DIB; fill receives the DIB's colours. The palette
// realised is realise, else the shared diagram palette, else fill.
HBITMAP sk_dib_to_bitmap(const SK_DibBlock& dib, CPalette* fill, CPalette* realise);
