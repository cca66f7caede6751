// Finding the bytes that an object file's text escapes (backslash, control bytes, DEL), sixteen
// bytes at a time: fields are short runs of plain text, and both the writer and the records, which
// keep their slots in the written form when nothing needs an escape, look for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace objfile {

inline bool NeedsEscape(unsigned char c)
{
    return c == '\\' || c < 0x20 || c == 0x7f;
}

// Texts are looked at this many bytes at a time.
inline constexpr std::size_t kScanBlock = 16;

// Bit i is set when p[i] needs an escape (TAB and LF among them), for the kScanBlock bytes at p.
inline std::uint32_t SpecialBytes(const char* p)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1f)), bytes);
    const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
    const __m128i del = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7f));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(backslash, del))));
#else
    std::uint32_t special = 0;
    for (std::size_t i = 0; i < kScanBlock; ++i)
        if (NeedsEscape(static_cast<unsigned char>(p[i])))
            special |= 1u << i;
    return special;
#endif
}

// SpecialBytes of the count bytes at p, fewer than kScanBlock: the bytes past them count as plain.
inline std::uint32_t SpecialBytesOfShortBlock(const char* p, std::size_t count)
{
    char block[kScanBlock];
    std::memset(block, 'a', sizeof block);
    std::memcpy(block, p, count);
    return SpecialBytes(block);
}

inline std::size_t LowestBit(std::uint32_t mask)
{
    return static_cast<std::size_t>(__builtin_ctz(mask));
}

// The position of the first byte at or after from that needs an escape, or the text's size.
inline std::size_t FindEscapedByte(std::string_view text, std::size_t from = 0)
{
    std::size_t i = from;
    for (; i + kScanBlock <= text.size(); i += kScanBlock)
        if (const std::uint32_t special = SpecialBytes(text.data() + i))
            return i + LowestBit(special);
    if (i < text.size())
        if (const std::uint32_t special = SpecialBytesOfShortBlock(text.data() + i, text.size() - i))
            return i + LowestBit(special);
    return text.size();
}

// How many bits of the mask are set. Masks of slot lines hold a few bits, and this loop is
// cheaper than the library call a popcount becomes on processors not known to have one.
inline int SetBits(std::uint32_t mask)
{
    int count = 0;
    for (; mask; mask &= mask - 1)
        ++count;
    return count;
}

// Whether a slot line ("S", TAB, kind, TAB, name, TAB, value, LF) of these field sizes at line
// holds no byte to escape besides its own three TABs and LF: those four are all it may hold.
// Bytes past the line are not read: a line of a block or more ends with a block that overlaps the
// one before it.
inline bool IsPlainSlotLine(const char* line, std::size_t kindSize, std::size_t nameSize, std::size_t valueSize)
{
    constexpr int kSeparators = 4;
    const std::size_t size = kindSize + nameSize + valueSize + 5;
    if (size < kScanBlock)
        return SetBits(SpecialBytesOfShortBlock(line, size)) == kSeparators;
    int special = 0;
    std::size_t block = 0;
    for (; block + kScanBlock <= size; block += kScanBlock)
        special += SetBits(SpecialBytes(line + block));
    if (block < size) {
        const std::size_t last = size - kScanBlock;
        const std::uint32_t unseen = ~((1u << (block - last)) - 1u);   // its bytes before block were counted
        special += SetBits(SpecialBytes(line + last) & unseen);
    }
    return special == kSeparators;
}

} // namespace objfile
