// Fuzz target: reading arbitrary bytes as a symbol palette file. A palette that reads is
// written back, so what a read builds must also be writable.
#include "diagram/SKDOC.h"
#include "diagram/SKPALETTE.h"

#include "platform/carchive.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SK_Document document;   // the shared catalog the tile objects' records read into
    document.OnNewDocument();
    std::vector<BYTE> bytes(data, data + size);
    SK_Palette palette;
    try {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        palette.Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    try {
        CMemFile out(4096);
        CArchive ar(&out, CArchive::store);
        palette.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
    }
    return 0;
}
