// Fuzz target: reading arbitrary bytes as BMP data, from a file and from an archive; what
// reads is converted to a device bitmap, written back, and drawn as a cached picture with pure
// red transparent on the screen, in print preview and on paper.
#include "diagram/Grbitm.h"
#include "diagram/SKDOC.h"
#include "diagram/SKDIB.h"
#include "diagram/SKSYSCLR.h"

#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/dc.h"
#include "platform/printpreview.h"

#include <cstdint>
#include <vector>

namespace {

// Small targets: a picture is drawn at most this large, whatever size it claims.
constexpr int kTargetSide = 64;

// The picture, with its DIB in the cache as a diagram's read picture has it, on each target.
void DrawTransparent(HBITMAP handle, SK_DibBlock dib)
{
    SK_Document defaults;   // the pens and brushes a graphic draws with
    SK_Bitmap picture(POINT{2, 2}, handle);
    sk_bitmap_cache_set_dib(handle, std::move(dib));
    BITMAP size{};
    if (!GetObject(handle, sizeof size, &size) || size.bmWidth > kTargetSide || size.bmHeight > kTargetSide)
        return;
    sk_syscolors.m_transparentBitmaps = 1;
    CImageDC screen(kTargetSide, kTargetSide);
    picture.Draw(&screen);
    CPreviewDC preview(kTargetSide, kTargetSide, 96);
    picture.Draw(&preview);
    CImageDC paper(kTargetSide, kTargetSide, RGB(255, 255, 255), 600);
    paper.m_bPrinting = TRUE;
    picture.Draw(&paper);
    sk_syscolors.m_transparentBitmaps = 0;
}

} // namespace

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
        SK_DibBlock dib;
        if (HBITMAP handle = sk_dib_read_archive(ar, &dib))
            DrawTransparent(handle, std::move(dib));
    } catch (const CException&) {
    }
    return 0;
}
