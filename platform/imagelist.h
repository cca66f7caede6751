// Icons by resource id and image lists. Icons are the program's own small drawings, registered
// from its resource tables in the XPM text form; an image list holds icons of one size by index,
// for tree controls and tab windows.
#pragma once

#include "platform/cobject.h"
#include "platform/geometry.h"
#include "platform/wintypes.h"

#include <memory>

struct HICON__;
using HICON = HICON__*;
struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

class CBitmap;
class CWnd;

// CImageList::Create flags (colour depth is always full here; accepted for the callers' sake).
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

namespace platform {

// Registers (or replaces) the icon nID from an XPM image (the array of lines of the XPM form,
// which must outlive the program's use of the icon). Answers false when the text is no image.
bool RegisterIconResource(UINT nID, const char* const* xpm);
// The icon registered under nID, shared and never destroyed; null when none is.
HICON LoadIconResource(UINT nID);
// The icon nID, registered from the XPM image the first time it is asked for: image lists that
// ask again get the same icon without decoding it again. Null when the text is no image.
HICON EnsureIconResource(UINT nID, const char* const* xpm);
bool IsIcon(HICON hIcon);

} // namespace platform

class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList();
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Images are cx by cy pixels; nInitial and nGrow are hints only.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const;

    // Answers the new image's index, or -1 (no list, or not an icon). The icon is scaled to the
    // list's size.
    int Add(HICON hIcon);
    // Cuts the bitmap into images of the list's width, left to right (a strip); pixels of the
    // mask colour become transparent. Answers the index of the first new image, or -1.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    BOOL Remove(int nImage);
    BOOL Replace(int nImage, HICON hIcon);
    int GetImageCount() const;
    SIZE GetImageSize() const;

    // The image drag: one picture at a time follows the mouse over everything, drawn with its
    // hot spot at the point. Points are relative to the upper-left corner of the window given
    // to DragEnter (its frame included); with no window, to the screen's.
    BOOL BeginDrag(int nImage, POINT ptHotSpot);
    static BOOL DragEnter(CWnd* pWndLock, POINT point);
    static BOOL DragMove(POINT pt);
    static BOOL DragShowNolock(BOOL bShow);
    static BOOL DragLeave(CWnd* pWndLock);
    static void EndDrag();
    // The list of the picture being dragged (owned by the drag), with where it is and its hot
    // spot; null when no drag runs.
    static CImageList* GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot);

    // The platform's view of the list; defined in the platform's private sources only.
    struct Impl;
    Impl* ListImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};
