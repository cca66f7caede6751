#include "diagram/Bitmcomp.h"

#include "diagram/CATALOG.h"
#include "diagram/Grbitm.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SKDIB.h"
#include "diagram/SKDOC.h"

#include "platform/carchive.h"
#include "platform/cexception.h"

#include <memory>

IMPLEMENT_SERIAL(SK_BitmapComp, SK_Component, 0)

namespace {

constexpr int kBitmapVersion = 3;
// Records of version 1 and before carry a picture without saying so.
constexpr int kLastVersionAlwaysWithPicture = 1;
constexpr WORD kNoPicture = 0;
constexpr WORD kPicture = 1;

// The picture of a record: the bitmap made from its BMP data, with the data handed to the
// bitmap's cache entry. Data that is not a sound picture fails the record.
HBITMAP ReadPicture(CArchive& ar, SK_DibBlock& dib)
{
    HBITMAP bitmap = sk_dib_read_archive(ar, &dib);
    if (!bitmap)
        throw CArchiveException(CArchiveException::genericException);
    return bitmap;
}

} // namespace

SK_Bitmap* SK_BitmapComp::GetBitmapGraphic() const { return dynamic_cast<SK_Bitmap*>(GetGraphic()); }

void SK_BitmapComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kBitmapVersion;
        SK_Component::Serialize(ar);
        const SK_Bitmap* bitmap = GetBitmapGraphic();
        POINT first{0, 0}, second{0, 0};
        if (bitmap)
            bitmap->GetCorners(first, second);
        sk_write_point(ar, first);
        BITMAP description{};
        const bool withPicture = bitmap && bitmap->GetBitmap() && bitmap->GetBitmap()->GetBitmap(&description);
        ar << (withPicture ? kPicture : kNoPicture);
        if (withPicture)
            sk_dib_write_archive(bitmap->GetBitmap(), ar);
        ar << (bitmap ? bitmap->GetFileName() : CString());
        WriteSharedTransformer(bitmap ? bitmap->GetTransformer() : nullptr, ar);
        return;
    }
    const int version = sk_read_derived_opening(ar, [&] { SK_Component::Serialize(ar); }, 0);
    const POINT position = sk_read_record_point(ar);
    // Only a flag of 1 announces a picture; any other value means none.
    WORD present = kPicture;
    if (version > kLastVersionAlwaysWithPicture)
        ar >> present;
    SK_DibBlock dib;
    HBITMAP picture = present == kPicture ? ReadPicture(ar, dib) : nullptr;
    auto bitmap = std::make_unique<SK_Bitmap>(position, picture);
    if (picture)
        sk_bitmap_cache_set_dib(picture, std::move(dib));
    CString name;
    ar >> name;
    bitmap->SetFileName(name);
    // Copies take the name from the cache entry: so that they keep the file name too.
    if (picture)
        if (const auto entry = sk_bitmaps_by_handle.find(picture);
            entry != sk_bitmaps_by_handle.end() && entry->second->name.IsEmpty())
            entry->second->name = name;
    SK_Document::GetSharedCatalog()->ReadTransformerInto(ar, *bitmap);
    (void)SetGraphic(bitmap.release());
    TakeSnapshot();
}

SK_Component* SK_BitmapComp::Clone() { return new SK_BitmapComp(GetGraphic() ? GetGraphic()->Clone() : nullptr); }
