// BMP data made by the tests: pictures whose pixels a function gives, in 24 bits or with a
// colour table, as the bytes of a file and as the packed DIB after its file header.
#pragma once

#include "platform/dib.h"
#include "platform/gdi.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bmp_fixture {

using Bytes = std::vector<BYTE>;

inline void Put32(Bytes& out, std::size_t at, DWORD value) { std::memcpy(out.data() + at, &value, 4); }
inline void Put16(Bytes& out, std::size_t at, WORD value) { std::memcpy(out.data() + at, &value, 2); }

// A bottom-up picture of bits 1, 4, 8 (with the table) or 24; pixel(x, y) (y from the top)
// answers a colour for 24 bits, else an index into the table.
// The header is the 40-byte info header, or with core set the older 12-byte one whose table
// entries take 3 bytes.
inline Bytes MakeBmp(int width, int height, int bits, const std::function<DWORD(int x, int y)>& pixel,
                     const std::vector<COLORREF>& table = {}, bool core = false)
{
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t headerBytes = core ? 12 : 40;
    const std::size_t entryBytes = core ? 3 : 4;
    const std::size_t tableBytes = bits == 24 ? 0 : (entryBytes << bits);
    const std::size_t offset = 14 + headerBytes + tableBytes;
    Bytes out(offset + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<DWORD>(out.size()));
    Put32(out, 10, static_cast<DWORD>(offset));
    Put32(out, 14, static_cast<DWORD>(headerBytes));
    if (core) {
        Put16(out, 18, static_cast<WORD>(width));
        Put16(out, 20, static_cast<WORD>(height));
        Put16(out, 22, 1);
        Put16(out, 24, static_cast<WORD>(bits));
    } else {
        Put32(out, 18, static_cast<DWORD>(width));
        Put32(out, 22, static_cast<DWORD>(height));
        Put16(out, 26, 1);
        Put16(out, 28, static_cast<WORD>(bits));
        Put32(out, 34, static_cast<DWORD>(stride * height));
    }
    const std::size_t tableAt = 14 + headerBytes;
    for (std::size_t i = 0; i < table.size(); ++i) {
        out[tableAt + entryBytes * i] = GetBValue(table[i]);
        out[tableAt + entryBytes * i + 1] = GetGValue(table[i]);
        out[tableAt + entryBytes * i + 2] = GetRValue(table[i]);
    }
    for (int y = 0; y < height; ++y) {
        BYTE* row = out.data() + offset + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const DWORD value = pixel(x, y);
            if (bits == 24) {
                row[3 * x] = GetBValue(value);
                row[3 * x + 1] = GetGValue(value);
                row[3 * x + 2] = GetRValue(value);
            } else {
                const int perByte = 8 / bits;
                const int shift = (perByte - 1 - x % perByte) * bits;
                row[x / perByte] |= static_cast<BYTE>(value << shift);
            }
        }
    }
    return out;
}

inline void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace bmp_fixture
