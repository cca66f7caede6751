// Clipboard formats by name, their MIME types, and the system clipboard through QClipboard.
#include "platform/clipboard.h"

#include "platform/src/clipboard_qt.h"

#include "platform/globalmem.h"
#include "platform/olesrvdoc.h"
#include "platform/winapp.h"

#include <QtCore/QByteArray>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cctype>
#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;

// New ids are computed from the size of this map, so entries must not be removed: the next id
// could then repeat one in use.
std::map<std::string, UINT>& RegisteredFormats()
{
    static std::map<std::string, UINT> formats;
    return formats;
}

CString RegisteredFormatName(UINT format)
{
    for (const auto& [name, id] : RegisteredFormats())
        if (id == format)
            return CString(name.c_str());
    return CString();
}

// A MIME subtype made of the name's letters and digits (lower case) with '-' for the rest.
CString PrivateMimeType(const CString& name)
{
    // "Rich Text_2" becomes application/x-rich-text-2. The casts matter because passing a negative
    // char to isalnum or tolower is undefined.
    std::string subtype;
    for (const char c : std::string(name.c_str()))
        subtype += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '-';
    return CString(("application/x-" + subtype).c_str());
}

QClipboard* SystemClipboard()
{
    // Qt offers its clipboard once a QGuiApplication exists, so that is arranged first.
    platform::EnsureGuiApplication();
    return QGuiApplication::clipboard();
}

} // namespace

UINT RegisterClipboardFormat(LPCTSTR name)
{
    if (!name || !*name)
        return 0;
    auto& formats = RegisteredFormats();
    const auto found = formats.find(name);
    if (found != formats.end())
        return found->second;
    // The first name gets 0xC000, the third 0xC002, up to 16384 names; after that 0 signals
    // failure. Ids follow the order of registration and may differ between runs, so they should
    // not be stored.
    const UINT id = kFirstRegisteredFormat + static_cast<UINT>(formats.size());
    if (id > kLastRegisteredFormat)
        return 0;
    formats.emplace(name, id);
    return id;
}

// An empty result means that the format has no MIME type: MimeDataOf skips it and IsDataAvailable
// reports it as missing. For registered formats the type derives from the name, so two processes
// agree on it even if their ids differ.
CString ClipboardFormatMimeType(UINT format)
{
    if (format == CF_TEXT)
        return "text/plain";
    if (format == CF_DIB)
        return "image/png";
    const CString name = format >= kFirstRegisteredFormat ? RegisteredFormatName(format) : CString();
    return name.IsEmpty() ? CString() : PrivateMimeType(name);
}

// ---- writing: the data source ----

std::unique_ptr<QMimeData> platform::MimeDataOf(const COleDataSource& source)
{
    auto mime = std::make_unique<QMimeData>();
    for (const auto& [format, bytes] : source.GetOffered()) {
        const CString type = ClipboardFormatMimeType(format);
        if (!type.IsEmpty())
            mime->setData(QString::fromUtf8(type.c_str()),
                          QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    return mime;
}

// Takes over the block and frees it on each path, including when it is empty or cannot be locked,
// so the caller must not touch it afterwards.
void COleDataSource::CacheGlobalData(UINT format, HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    if (const void* at = size ? GlobalLock(block) : nullptr) {
        CacheData(format, static_cast<const BYTE*>(at), size);
        GlobalUnlock(block);
    }
    GlobalFree(block);
}

void COleDataSource::SetClipboard() const
{
    std::unique_ptr<QMimeData> mime = platform::MimeDataOf(*this);
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->setMimeData(mime.release());   // the clipboard owns it from here
}

// ---- reading: the data object ----

struct COleDataObject::Impl
{
    std::map<CString, QByteArray> data;   // by MIME type; QByteArray shares, not copies
    bool fromThisProcess = false;
};

namespace {

// A drop of this process carries the very MIME data its drag was given; another program's
// drop carries a copy made by the system, so the address tells them apart.
std::set<const QMimeData*>& OwnDrags()
{
    // Addresses are compared, not followed. Each must be unregistered before its MIME data is
    // destroyed, or a new object at the same address would pass for an own drag.
    static std::set<const QMimeData*> drags;
    return drags;
}

} // namespace

void platform::RegisterOwnDrag(const QMimeData* mime)
{
    OwnDrags().insert(mime);
}

void platform::UnregisterOwnDrag(const QMimeData* mime)
{
    OwnDrags().erase(mime);
}

bool platform::IsOwnDrag(const QMimeData* mime)
{
    return mime && OwnDrags().count(mime) != 0;
}

void platform::DataObjectAccess::Attach(COleDataObject& data, const QMimeData& mime, bool fromThisProcess)
{
    // Filled completely before it replaces the old contents, so an exception on the way leaves the
    // data object as it was. The formats are captured now; later clipboard changes do not show.
    auto impl = std::make_shared<COleDataObject::Impl>();
    for (const QString& type : mime.formats())
        impl->data.emplace(CString(type.toUtf8().constData()), mime.data(type));
    impl->fromThisProcess = fromThisProcess;
    data.m_impl = std::move(impl);
}

BOOL COleDataObject::AttachClipboard()
{
    // Dropped first, so a failed attach leaves the object empty instead of offering stale data.
    m_impl.reset();
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return FALSE;
    // The default flag applies, so clipboard data counts as foreign even when this process put it
    // there.
    platform::DataObjectAccess::Attach(*this, *mime);
    return TRUE;
}

void COleDataObject::AttachDataSource(const COleDataSource& source)
{
    // The temporary MIME data dies at the end of this statement; the object keeps its own byte
    // arrays.
    platform::DataObjectAccess::Attach(*this, *platform::MimeDataOf(source), true);
}

BOOL COleDataObject::IsFromThisProcess() const
{
    return m_impl && m_impl->fromThisProcess ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(UINT format) const
{
    // Goes through the other overload, so data above kMaxDropBytes gives null. The caller owns the
    // block returned below.
    const std::optional<std::vector<BYTE>> bytes = GetGlobalData(format, platform::kMaxDropBytes);
    if (!bytes)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, bytes->size());
    if (void* at = block ? GlobalLock(block) : nullptr) {
        std::copy(bytes->begin(), bytes->end(), static_cast<BYTE*>(at));
        GlobalUnlock(block);
    }
    return block;
}

BOOL COleDataObject::IsDataAvailable(UINT format) const
{
    const CString type = ClipboardFormatMimeType(format);
    return m_impl && !type.IsEmpty() && m_impl->data.count(type) != 0 ? TRUE : FALSE;
}

std::optional<std::vector<BYTE>> COleDataObject::GetGlobalData(UINT format, std::size_t maxBytes) const
{
    if (!IsDataAvailable(format))
        return std::nullopt;
    const QByteArray& bytes = m_impl->data.at(ClipboardFormatMimeType(format));
    // Data over the limit is refused whole, not cut: with a limit of 10, 10 bytes pass and 11 do
    // not.
    if (static_cast<std::size_t>(bytes.size()) > maxBytes)
        return std::nullopt;
    const auto* begin = reinterpret_cast<const BYTE*>(bytes.constData());
    return std::vector<BYTE>(begin, begin + bytes.size());
}
