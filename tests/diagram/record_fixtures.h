// Shared by the tests of component records: little-endian fields, the current component
// record, and a fixture that reads and writes records under a chosen reading state with
// deterministic identifiers.
#pragma once

#include "../platform/archive_bytes.h"
#include "diagram_fixtures.h"

#include "diagram/READCTX.h"

#include "platform/carchive.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace record_bytes {

using archive_test::Bytes;
using archive_test::operator+;

inline Bytes Le16(WORD v) { return Bytes{BYTE(v), BYTE(v >> 8)}; }
inline Bytes Le32(DWORD v) { return Bytes{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
inline Bytes Ints(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out = out + Le32(static_cast<DWORD>(v));
    return out;
}
// The current component record: no user object, the identifier, all four flags set.
inline Bytes ComponentRecord(DWORD id) { return Le32(6) + archive_test::Hex("0000") + Le32(id) + archive_test::Hex("0100 0100 0100 0100"); }
inline Bytes ArrowRecord(DWORD id, int start, int end) { return Le32(1) + ComponentRecord(id) + Ints({start, end}); }
// Absent colour, brush, pen or transformer records, one byte each.
inline Bytes NoState(int records) { return Bytes(static_cast<std::size_t>(records), 0); }

// Reads the bytes as the records of a file of the context's form are read.
inline void LoadIn(const SK_ReadContext& context, const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    archive_test::Load(bytes, [&](CArchive& ar) {
        SK_ReadContext::Of(ar) = context;
        read(ar);
    });
}

} // namespace record_bytes

// Reads a record under a reading state; the current form (derived record first) unless told
// otherwise. New components draw the identifier 100.
class ComponentRecords : public DocumentTest
{
protected:
    void SetUp() override
    {
        SK_Component::SetIdSeedSource([](const SK_Component*) { return std::uintptr_t{100}; });
        DocumentTest::SetUp();
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        SK_Component::SetIdSeedSource(nullptr);
    }

    void ReadingState(int flags, bool sixteenBit, int componentVersion)
    {
        m_context = SK_ReadContext(flags, sixteenBit, componentVersion);
    }

    static archive_test::Bytes Save(SK_Component& c)
    {
        return archive_test::Store([&](CArchive& ar) { c.Serialize(ar); });
    }

    template <typename T>
    std::unique_ptr<T> Read(const archive_test::Bytes& bytes)
    {
        auto c = std::make_unique<T>();
        record_bytes::LoadIn(m_context, bytes, [&](CArchive& ar) { c->Serialize(ar); });
        return c;
    }

private:
    SK_ReadContext m_context{SK_ReadContext::kDerivedFirst, false, 6};
};
