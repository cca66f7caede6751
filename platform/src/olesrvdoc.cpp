/*
 * Offers a server item as a picture, held in a data source that maps each format to its bytes.
 * CopyToClipboard asks OnGetClipboardData for a new source, which GetClipboardData fills by asking
 * OnGetExtent for the size, letting OnDraw paint an image and storing it as PNG. The base
 * OnGetExtent refuses, so an item offers a picture only once a derived class overrides it.
 */
#include "platform/olesrvdoc.h"

#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/src/dc_qt.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <memory>

IMPLEMENT_DYNAMIC(COleServerDoc, CDocument)
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleServerItem, CCmdTarget)

namespace {

constexpr int kHimetricPerInchOfItem = 2540;
// A picture larger than this on either side is not offered (a broken extent, not a drawing).
constexpr int kLargestPictureSide = 8192;

QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

} // namespace

// Copies the bytes, replacing what the format held. Null data stores an empty entry, which
// IsDataAvailable still reports as present.
void COleDataSource::CacheData(UINT format, const BYTE* data, std::size_t size)
{
    std::vector<BYTE>& bytes = m_data[format];
    bytes.assign(data, data + (data ? size : 0));
}

BOOL COleDataSource::IsDataAvailable(UINT format) const { return m_data.count(format) != 0 ? TRUE : FALSE; }

// The pointer leads into this source's own map, so it must not outlive the source.
const std::vector<BYTE>* COleDataSource::GetData(UINT format) const
{
    const auto found = m_data.find(format);
    return found == m_data.end() ? nullptr : &found->second;
}

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_pDocument(pServerDoc), m_bAutoDelete(bAutoDelete)
{
}

COleServerItem::~COleServerItem() = default;

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize&) { return FALSE; }

COleDataSource* COleServerItem::OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize)
{
    auto* source = new COleDataSource;
    GetClipboardData(source, bIncludeLink, lpOffset, lpSize);
    return source;
}

void COleServerItem::CopyToClipboard(BOOL bIncludeLink)
{
    // The source is deleted when this function returns. An override may answer null, and then
    // nothing is set.
    const std::unique_ptr<COleDataSource> source(OnGetClipboardData(bIncludeLink, nullptr, nullptr));
    if (source)
        source->SetClipboard();
}

void COleServerItem::GetClipboardData(COleDataSource* pDataSource, BOOL, LPPOINT, LPSIZE)
{
    CSize extent;
    if (!pDataSource || !OnGetExtent(DVASPECT_CONTENT, extent))
        return;
    const int dpi = platform::GetScreenDpi();
    // Extents are in hundredths of a millimetre: 5080 is two inches, or 192 pixels at 96 dpi.
    const int width = MulDiv(extent.cx, dpi, kHimetricPerInchOfItem);
    const int height = MulDiv(extent.cy, dpi, kHimetricPerInchOfItem);
    if (width <= 0 || height <= 0 || width > kLargestPictureSide || height > kLargestPictureSide)
        return;
    CImageDC dc(width, height);
    CSize drawn = extent;
    if (!OnDraw(&dc, drawn) || !dc.GetImpl() || !dc.GetImpl()->surface)
        return;
    const QByteArray png = PngOf(*dc.GetImpl()->surface);
    // What is kept under CF_DIB is a PNG stream, so whoever reads this entry has to decode PNG.
    if (!png.isEmpty())
        pDataSource->CacheData(CF_DIB, reinterpret_cast<const BYTE*>(png.constData()), static_cast<std::size_t>(png.size()));
}
