// The fixed-size records of a diagram archive (pen, brush, font, transformer, a point), each
// described once as its list of fields, from which its size, its reader and its writer follow.
// A record's Value is what it reads into and writes from.
// A field whose width follows the file is a WORD in files of 16-bit values and 4 bytes
// otherwise; every other field has the size of its member.
#pragma once

#include "platform/carchive.h"
#include "platform/gdiobjects.h"
#include "platform/wintypes.h"

#include <optional>
#include <type_traits>

namespace sk_fixed_record {

template <class Member>
struct MemberOf;
template <class Record, class Value>
struct MemberOf<Value Record::*>
{
    using Type = Value;
};
template <auto Member>
using MemberType = typename MemberOf<decltype(Member)>::Type;

} // namespace sk_fixed_record

// A value whose width follows the file. Read as a WORD it is zero-extended, or sign-extended
// where Signed; written as a WORD or a 4-byte value it keeps its low bits.
template <auto Member, bool Signed = false>
struct SK_VaryingField
{
    using Value = sk_fixed_record::MemberType<Member>;
    static_assert(std::is_integral_v<Value> && sizeof(Value) == sizeof(DWORD));

    static constexpr UINT Bytes(bool words) { return words ? sizeof(WORD) : sizeof(DWORD); }
    template <class Record>
    static void Take(CArchiveFields& fields, bool words, Record& record)
    {
        if (!words)
            record.*Member = static_cast<Value>(fields.Take<DWORD>());
        else if constexpr (Signed)
            record.*Member = static_cast<Value>(static_cast<short>(fields.Take<WORD>()));
        else
            record.*Member = static_cast<Value>(fields.Take<WORD>());
    }
    template <class Record>
    static void Put(CArchive& ar, bool words, const Record& record)
    {
        if (words)
            ar << static_cast<WORD>(record.*Member);
        else
            ar << static_cast<DWORD>(record.*Member);
    }
};

// A value of the size of its member in every file: a number, or an array of bytes.
template <auto Member>
struct SK_FixedField
{
    using Value = sk_fixed_record::MemberType<Member>;
    static_assert(std::is_arithmetic_v<Value> || (std::is_array_v<Value> && sizeof(std::remove_extent_t<Value>) == 1));

    static constexpr UINT Bytes(bool) { return sizeof(Value); }
    template <class Record>
    static void Take(CArchiveFields& fields, bool, Record& record)
    {
        if constexpr (std::is_array_v<Value>)
            fields.TakeBytes(record.*Member, sizeof(Value));
        else
            record.*Member = fields.Take<Value>();
    }
    template <class Record>
    static void Put(CArchive& ar, bool, const Record& record)
    {
        if constexpr (std::is_array_v<Value>)
            ar.Write(record.*Member, sizeof(Value));
        else
            ar << record.*Member;
    }
};

// The fields of a record in the order the file has them.
template <class... Fields>
struct SK_RecordLayout
{
    static constexpr UINT Bytes(bool words) { return (Fields::Bytes(words) + ...); }
    template <class Record>
    static void Take(CArchiveFields& fields, bool words, Record& record)
    {
        (Fields::Take(fields, words, record), ...);
    }
    template <class Record>
    static void Put(CArchive& ar, bool words, const Record& record)
    {
        (Fields::Put(ar, words, record), ...);
    }
};

// ---------------------------------------------------------------- the records

// A pen: style, width, height (unused), colour (unused: shared pens are recoloured).
struct SK_PenRecord
{
    DWORD style = 0;
    LONG widthX = 0;
    LONG widthY = 0;
    DWORD color = 0;
    bool operator==(const SK_PenRecord&) const = default;
    using Value = SK_PenRecord;
    using Layout = SK_RecordLayout<SK_VaryingField<&SK_PenRecord::style>, SK_VaryingField<&SK_PenRecord::widthX>,
                                   SK_VaryingField<&SK_PenRecord::widthY>, SK_FixedField<&SK_PenRecord::color>>;
};

// A brush: style, colour (unused: shared brushes are recoloured), hatch.
struct SK_BrushRecord
{
    DWORD style = 0;
    DWORD color = 0;
    LONG hatch = 0;
    bool operator==(const SK_BrushRecord&) const = default;
    using Value = SK_BrushRecord;
    using Layout = SK_RecordLayout<SK_VaryingField<&SK_BrushRecord::style>, SK_FixedField<&SK_BrushRecord::color>,
                                   SK_VaryingField<&SK_BrushRecord::hatch>>;
};

// A font: five sizes (the height signed), eight style bytes, the face name. Read and written
// as the drawing layer describes a font.
struct SK_FontRecord
{
    using Value = LOGFONT;
    using Layout = SK_RecordLayout<SK_VaryingField<&LOGFONT::lfHeight, true>, SK_VaryingField<&LOGFONT::lfWidth>,
                                   SK_VaryingField<&LOGFONT::lfEscapement>, SK_VaryingField<&LOGFONT::lfOrientation>,
                                   SK_VaryingField<&LOGFONT::lfWeight>, SK_FixedField<&LOGFONT::lfItalic>,
                                   SK_FixedField<&LOGFONT::lfUnderline>, SK_FixedField<&LOGFONT::lfStrikeOut>,
                                   SK_FixedField<&LOGFONT::lfCharSet>, SK_FixedField<&LOGFONT::lfOutPrecision>,
                                   SK_FixedField<&LOGFONT::lfClipPrecision>, SK_FixedField<&LOGFONT::lfQuality>,
                                   SK_FixedField<&LOGFONT::lfPitchAndFamily>, SK_FixedField<&LOGFONT::lfFaceName>>;
};

// A transformer's matrix: a00, a01, a10, a11, tx, ty.
struct SK_TransformerRecord
{
    float a00 = 1, a01 = 0, a10 = 0, a11 = 1, tx = 0, ty = 0;
    bool operator==(const SK_TransformerRecord&) const = default;
    using Value = SK_TransformerRecord;
    using R = SK_TransformerRecord;
    using Layout = SK_RecordLayout<SK_FixedField<&R::a00>, SK_FixedField<&R::a01>, SK_FixedField<&R::a10>,
                                   SK_FixedField<&R::a11>, SK_FixedField<&R::tx>, SK_FixedField<&R::ty>>;
};

// A point of a shape (a corner, an end, a control point, a centre, the pair of radii), its
// coordinates zero-extended when they are WORDs: 0xFFFF is 65535.
struct SK_PointRecord
{
    int x = 0;
    int y = 0;
    bool operator==(const SK_PointRecord&) const = default;
    using Value = SK_PointRecord;
    using Layout = SK_RecordLayout<SK_VaryingField<&SK_PointRecord::x>, SK_VaryingField<&SK_PointRecord::y>>;
};

// ---------------------------------------------------------------- reading and writing

// The bytes of a record in either width of values.
template <class Record>
constexpr UINT sk_record_bytes(bool words)
{
    return Record::Layout::Bytes(words);
}

// The next record of fields that CArchive::ReadFixed took.
template <class Record>
typename Record::Value sk_take_record(CArchiveFields& fields, bool words)
{
    CArchiveFields own = fields.Split(sk_record_bytes<Record>(words));
    typename Record::Value record{};
    Record::Layout::Take(own, words, record);
    return record;
}

// The next record of the archive.
template <class Record>
typename Record::Value sk_read_record(CArchive& ar, bool words)
{
    CArchiveFields fields = ar.ReadFixed(sk_record_bytes<Record>(words));
    return sk_take_record<Record>(fields, words);
}

// A presence byte and, unless it is zero, the record it announces.
template <class Record>
std::optional<typename Record::Value> sk_read_present_record(CArchive& ar, bool words)
{
    std::optional<CArchiveFields> fields = ar.ReadPresentFixed(sk_record_bytes<Record>(words));
    if (!fields)
        return std::nullopt;
    return sk_take_record<Record>(*fields, words);
}

// The record in the width given: the program writes 4-byte values.
template <class Record>
void sk_write_record(CArchive& ar, const typename Record::Value& record, bool words = false)
{
    Record::Layout::Put(ar, words, record);
}
