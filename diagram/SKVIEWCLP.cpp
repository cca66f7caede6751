// The clipboard half of reading transferred components into a view. Clipboard data can come
// from any process: besides the archive reader's own checks, a payload larger than the limit
// is refused before it is copied, and only the record form this program writes is read.
#include "diagram/SKVIEW.h"

#include "diagram/COMPLIST.h"
#include "diagram/SKDOC.h"
#include "diagram/SKITEM.h"

#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/clipboard.h"

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr DWORD kTransferMagic = 0x87654321;
constexpr DWORD kTransferVersion = 3;

DWORD LittleEndianWord(const std::vector<BYTE>& bytes, std::size_t at)
{
    return static_cast<DWORD>(bytes[at]) | static_cast<DWORD>(bytes[at + 1]) << 8 |
           static_cast<DWORD>(bytes[at + 2]) << 16 | static_cast<DWORD>(bytes[at + 3]) << 24;
}

// True when the payload starts with the header of the current document record.
bool IsCurrentRecord(const std::vector<BYTE>& bytes)
{
    return bytes.size() >= 8 && LittleEndianWord(bytes, 0) == kTransferMagic &&
           LittleEndianWord(bytes, 4) == kTransferVersion;
}

} // namespace

SK_CompList* SK_View::ReadComponents(COleDataObject* data)
{
    SK_Document* document = GetDocument();
    const UINT format = SK_Document::GetClipboardFormat();
    if (!data || !document || !data->IsDataAvailable(format))
        return nullptr;
    const std::optional<std::vector<BYTE>> bytes = data->GetGlobalData(format, kMaxTransferBytes);
    return bytes ? ReadTransfer(document, *bytes) : nullptr;
}

SK_CompList* SK_View::ReadTransfer(SK_Document* document, const std::vector<BYTE>& bytes)
{
    if (!document || bytes.size() > kMaxTransferBytes || !IsCurrentRecord(bytes))
        return nullptr;
    try {
        std::vector<BYTE> copy(bytes);
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        SK_CompItem item(document, new SK_CompList);
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_pDocument = document;
        item.Serialize(ar);
        ar.Close();
        // The item deletes its own list object; the components go on in a new one.
        return item.GetComponents()->Duplicate();
    } catch (const std::exception&) {
        return nullptr;
    }
}

BOOL SK_View::CanPaste()
{
    COleDataObject clipboard;
    return clipboard.AttachClipboard() && clipboard.IsDataAvailable(SK_Document::GetClipboardFormat()) ? TRUE : FALSE;
}
