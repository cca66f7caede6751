// Icons registered by resource id and image lists of equal-sized icons.
#include "platform/src/icons_qt.h"

#include "platform/gdiobjects.h"
#include "platform/src/gdi_qt.h"

#include <QtGui/QImage>

#include <map>

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace platform {

namespace {

// Kept as an image: pictures for the screen can only be made once the GUI application exists.
struct IconEntry
{
    QImage image;
};

// Keyed by resource id; handles point at the entries, which live as long as the program.
std::map<UINT, std::unique_ptr<IconEntry>>& Icons()
{
    // Built on first use, so icons can be registered during static initialization in whatever
    // order the source files are initialized.
    static std::map<UINT, std::unique_ptr<IconEntry>> icons;
    return icons;
}

// Compares the handle with each entry's address and never dereferences it, so a handle value that
// names no entry gives null instead of a bad read. The price is a linear walk over the registered
// icons.
const IconEntry* EntryOf(HICON hIcon)
{
    for (const auto& [id, entry] : Icons())
        if (reinterpret_cast<HICON>(entry.get()) == hIcon)
            return entry.get();
    return nullptr;
}

} // namespace

bool RegisterIconResource(UINT nID, const char* const* xpm)
{
    if (!xpm)
        return false;
    const QImage image(xpm);
    if (image.isNull())
        return false;
    // Registering an id again replaces the image inside the existing entry, so handles given out
    // earlier stay valid and show the new picture.
    auto& slot = Icons()[nID];
    if (!slot)
        slot = std::make_unique<IconEntry>();
    slot->image = image;
    return true;
}

HICON LoadIconResource(UINT nID)
{
    const auto found = Icons().find(nID);
    return found == Icons().end() ? nullptr : reinterpret_cast<HICON>(found->second.get());
}

HICON EnsureIconResource(UINT nID, const char* const* xpm)
{
    // The first registration wins: xpm is used only while the id has no entry.
    if (HICON registered = LoadIconResource(nID))
        return registered;
    return RegisterIconResource(nID, xpm) ? LoadIconResource(nID) : nullptr;
}

bool IsIcon(HICON hIcon)
{
    return hIcon && EntryOf(hIcon);
}

QIcon QtIcon(HICON hIcon)
{
    const QImage image = IconImage(hIcon);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QImage IconImage(HICON hIcon)
{
    const IconEntry* entry = hIcon ? EntryOf(hIcon) : nullptr;
    return entry ? entry->image : QImage();
}

} // namespace platform

QIcon CImageList::Impl::Icon(int nImage) const
{
    if (nImage < 0 || static_cast<std::size_t>(nImage) >= images.size())
        return {};
    return QIcon(images[static_cast<std::size_t>(nImage)]);
}

CImageList::CImageList() : m_impl(std::make_unique<Impl>())
{
}

CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    // Only the size is kept; the flags and counts are ignored. A second Create fails until
    // DeleteImageList has run. The positive width checked here also keeps the strip loop in Add
    // moving forward.
    if (m_impl->created || cx <= 0 || cy <= 0)
        return FALSE;
    m_impl->size = QSize(cx, cy);
    m_impl->created = true;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_impl->created)
        return FALSE;
    *m_impl = Impl{};
    return TRUE;
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    return m_impl->created ? reinterpret_cast<HIMAGELIST>(m_impl.get()) : nullptr;
}

int CImageList::Add(HICON hIcon)
{
    const QIcon icon = platform::QtIcon(hIcon);
    if (!m_impl->created || icon.isNull())
        return -1;
    // QIcon scales a picture down to the list's size but not up, so a smaller icon stays small.
    m_impl->images.push_back(icon.pixmap(m_impl->size));
    return static_cast<int>(m_impl->images.size()) - 1;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    const platform::gdi::ObjectPtr bitmap =
        pbmImage ? platform::gdi::FindObject(pbmImage->GetSafeHandle(), OBJ_BITMAP) : nullptr;
    if (!m_impl->created || !bitmap || !bitmap->image || bitmap->image->isNull())
        return -1;
    // With 32 bits a pixel, each row can be read as QRgb values. The non-const scanLine below
    // detaches shared data, so the caller's bitmap keeps its pixels.
    QImage strip = bitmap->image->convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = platform::gdi::ToQRgb(crMask);
    for (int y = 0; y < strip.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(strip.scanLine(y));
        // Alpha is left out of the comparison: a pixel with the mask's red, green and blue becomes
        // fully transparent.
        for (int x = 0; x < strip.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == (mask & 0xFFFFFFu))
                row[x] = qRgba(0, 0, 0, 0);
    }
    const int width = m_impl->size.width();
    const int first = GetImageCount();
    // Cuts the strip into whole images and drops the remainder: a bitmap 70 wide in a list of
    // width 16 gives images at 0, 16, 32 and 48. If the list held three images before, the result
    // is 3, the index of the first new one. A bitmap narrower than one image adds nothing and
    // gives -1.
    for (int left = 0; left + width <= strip.width(); left += width)
        m_impl->images.push_back(QPixmap::fromImage(strip.copy(left, 0, width, m_impl->size.height())));
    return GetImageCount() > first ? first : -1;
}

BOOL CImageList::Remove(int nImage)
{
    if (nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    // Later images move down by one, so indices kept by callers past nImage change their meaning.
    m_impl->images.erase(m_impl->images.begin() + nImage);
    return TRUE;
}

BOOL CImageList::Replace(int nImage, HICON hIcon)
{
    const QIcon icon = platform::QtIcon(hIcon);
    if (nImage < 0 || nImage >= GetImageCount() || icon.isNull())
        return FALSE;
    m_impl->images[static_cast<std::size_t>(nImage)] = icon.pixmap(m_impl->size);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return static_cast<int>(m_impl->images.size());
}

SIZE CImageList::GetImageSize() const
{
    return SIZE{m_impl->size.width(), m_impl->size.height()};
}
