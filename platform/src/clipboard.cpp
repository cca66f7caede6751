// Clipboard formats by name, their MIME types, and the system clipboard through QClipboard.
#include "platform/clipboard.h"

#include "platform/src/clipboard_qt.h"

#include "platform/olesrvdoc.h"
#include "platform/winapp.h"

#include <QtCore/QByteArray>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cctype>
#include <map>
#include <string>

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;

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
    std::string subtype;
    for (const char c : std::string(name.c_str()))
        subtype += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '-';
    return CString(("application/x-" + subtype).c_str());
}

QClipboard* SystemClipboard()
{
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
    const UINT id = kFirstRegisteredFormat + static_cast<UINT>(formats.size());
    if (id > kLastRegisteredFormat)
        return 0;
    formats.emplace(name, id);
    return id;
}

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
};

void platform::DataObjectAccess::Attach(COleDataObject& data, const QMimeData& mime)
{
    auto impl = std::make_shared<COleDataObject::Impl>();
    for (const QString& type : mime.formats())
        impl->data.emplace(CString(type.toUtf8().constData()), mime.data(type));
    data.m_impl = std::move(impl);
}

BOOL COleDataObject::AttachClipboard()
{
    m_impl.reset();
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return FALSE;
    platform::DataObjectAccess::Attach(*this, *mime);
    return TRUE;
}

void COleDataObject::AttachDataSource(const COleDataSource& source)
{
    platform::DataObjectAccess::Attach(*this, *platform::MimeDataOf(source));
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
    if (static_cast<std::size_t>(bytes.size()) > maxBytes)
        return std::nullopt;
    const auto* begin = reinterpret_cast<const BYTE*>(bytes.constData());
    return std::vector<BYTE>(begin, begin + bytes.size());
}
