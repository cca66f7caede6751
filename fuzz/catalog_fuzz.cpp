// Fuzz target: the diagram catalog reading shared-attribute records (brush, colour, font, pen,
// transformer, string) from an archive. The first three bytes set the reading state (format
// flags, 16-bit file, component version); then each record is preceded by a byte that picks
// its kind, until the stream ends or a record is refused.
#include "diagram/CATALOG.h"
#include "diagram/GRMATRIX.h"
#include "diagram/READCTX.h"

#include "platform/carchive.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

void ReadRecord(SK_Catalog& catalog, CArchive& ar, BYTE kind)
{
    switch (kind % 6) {
    case 0: catalog.ReadBrush(ar); break;
    case 1: catalog.ReadColor(ar); break;
    case 2: catalog.ReadFont(ar); break;
    case 3: catalog.ReadPen(ar); break;
    case 4: std::unique_ptr<SK_Transformer>(catalog.ReadTransformer(ar)); break;
    default: std::unique_ptr<char[]>(catalog.ReadString(ar)); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const SK_ReadContext context(data[0], (data[1] & 1) != 0, data[2] % 8);
    std::vector<BYTE> bytes(data + 3, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    SK_Catalog catalog;
    try {
        CArchive ar(&file, CArchive::load);
        SK_ReadContext::Of(ar) = context;
        for (;;) {
            BYTE kind = 0;
            ar >> kind;
            ReadRecord(catalog, ar, kind);
        }
    } catch (const CArchiveException&) {
    }
    return 0;
}
