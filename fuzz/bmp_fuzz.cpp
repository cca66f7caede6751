// Fuzz target: reading arbitrary bytes as BMP data, from a file and from an archive; what
// reads is converted to a device bitmap and written back.
#include "diagram/SKDIB.h"

#include "platform/carchive.h"
#include "platform/cfile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        SK_DibBlock dib;
        CBitmap bitmap;
        if (bitmap.Attach(sk_dib_read_file(&file, &dib))) {
            CMemFile out;
            sk_dib_write_file(&bitmap, &out);
        }
    }
    try {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CBitmap bitmap;
        bitmap.Attach(sk_dib_read_archive(ar));
    } catch (const CException&) {
    }
    return 0;
}
