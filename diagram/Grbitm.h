// SK_Bitmap: the graphic that places a picture in a diagram, anchored at its first corner and
// as large as the picture in its own units, stretched by its transformer. Pictures are shared
// through a process-wide cache counted by graphic: one map from file name to bitmap and one
// from bitmap to its entry, which keeps the packed DIB the bitmap came from so that saving
// writes back the bits that were loaded.
#pragma once

#include "diagram/GRAPHIC.h"
#include "diagram/SKDIB.h"

#include "platform/cstring.h"
#include "platform/gdiobjects.h"

#include <memory>
#include <unordered_map>

class CPalette;

struct SK_BitmapCacheEntry
{
    CString name;           // the file the bitmap was loaded from, else empty
    int referenceCount = 1;
    SK_DibBlock dib;        // the packed DIB the bitmap was made from, or empty
};

// Made at program start and destroyed at exit; destroying them deletes no bitmap.
extern std::unordered_map<CString, HBITMAP> sk_bitmaps_by_name;
extern std::unordered_map<HBITMAP, std::unique_ptr<SK_BitmapCacheEntry>> sk_bitmaps_by_handle;

// The entry's DIB copy for a cached bitmap, else null.
const SK_DibBlock* sk_bitmap_cache_dib(HBITMAP bitmap);
const SK_DibBlock* sk_bitmap_cache_dib_of(const CBitmap* bitmap);
// Gives a cached bitmap whose entry has no DIB yet the DIB; false (the DIB dropped) when the
// bitmap is not cached, the entry has one already, or the DIB does not hold what its header
// describes.
bool sk_bitmap_cache_set_dib(HBITMAP bitmap, SK_DibBlock dib);

class SK_Bitmap : public SK_Graphic
{
public:
    // From a file: unless reload is set, a bitmap cached under the name is shared; else the
    // file is read (realising realise, or the shared diagram palette) and cached. A file that
    // does not load leaves the graphic without a bitmap.
    SK_Bitmap(const POINT& origin, const CString& fileName, int reload, CPalette* realise = nullptr,
              const SK_Graphic* state = nullptr);
    // From a bitmap handle (null: no bitmap): a cached handle is shared unless force is set,
    // else a new entry without name or DIB is made for it.
    SK_Bitmap(const POINT& origin, HBITMAP bitmap, int force = 0, HPALETTE palette = nullptr,
              const SK_Graphic* state = nullptr);
    ~SK_Bitmap() override;
    SK_Bitmap(const SK_Bitmap&) = delete;
    SK_Bitmap& operator=(const SK_Bitmap&) = delete;

    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    // The picture's rectangle outlined with the state's pen and filled with its brush.
    virtual void DrawFrame(CDC* dc, SK_Graphic* state);

    HBITMAP GetBitmapHandle() const { return m_bitmap; }
    // A temporary object for the bitmap, or null.
    CBitmap* GetBitmap() const;
    CString GetFileName() const { return m_fileName; }
    void SetFileName(const CString& name) { m_fileName = name; }
    void GetCorners(POINT& first, POINT& second) const;

private:
    void UpdateCorner();
    // The corners under the state's transformer, as a rectangle with its edges in order.
    CRect DestinationRect(SK_Graphic* state) const;
    void DrawStretched(CDC* dc, const CRect& destination);
    void DrawOpaque(CDC* dc, const CRect& destination);

    HPALETTE m_palette = nullptr;
    HBITMAP m_bitmap = nullptr;
    CString m_fileName;
    POINT m_first{0, 0};
    POINT m_second{0, 0};
};
