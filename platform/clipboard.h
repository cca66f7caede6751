// The system clipboard: formats registered by name, and the reading side of a transfer
// (COleDataObject). The writing side is COleDataSource (platform/olesrvdoc.h).
//
// Every format travels as a MIME type: a registered name as a private type made from the name,
// CF_TEXT as plain text and CF_DIB as a PNG picture.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_DIB = 8;   // a picture; carried as PNG bytes

// The id of the private clipboard format of that name: the same name always answers the same id
// within the program (ids from 0xC000 on); 0 for a null or empty name.
UINT RegisterClipboardFormat(LPCTSTR name);

// The MIME type that carries a format: "application/x-<name>" for a registered name (letters
// and digits kept, lower-cased, anything else as '-'); empty for an unknown format.
CString ClipboardFormatMimeType(UINT format);

class COleDataSource;
struct HGLOBAL__;
namespace platform {
class DataObjectAccess;
// The most a drop hands over under one format as a global block: anything larger is refused
// before a byte of it is copied.
inline constexpr std::size_t kMaxDropBytes = std::size_t(16) << 20;
}

// What the clipboard (or a drag) offered when it was attached: a snapshot of its formats and bytes (shared,
// not copied). The bytes are copied out only when asked for, and only up to the limit the caller names.
class COleDataObject : public CObject
{
public:
    COleDataObject() = default;
    ~COleDataObject() override = default;

    // Takes the clipboard's current content; FALSE when the clipboard cannot be reached.
    BOOL AttachClipboard();
    // Takes what the data source offers, as a transfer within the program would.
    void AttachDataSource(const COleDataSource& source);
    void Release() { m_impl.reset(); }
    BOOL IsAttached() const { return m_impl ? TRUE : FALSE; }

    BOOL IsDataAvailable(UINT format) const;
    // The bytes offered under the format; none when it is not offered or holds more than
    // maxBytes (refused before anything is copied).
    std::optional<std::vector<BYTE>> GetGlobalData(UINT format, std::size_t maxBytes) const;
    // The bytes offered under the format in a new global block the caller frees (GlobalFree);
    // null when the format is not offered or holds more than platform::kMaxDropBytes.
    HGLOBAL__* GetGlobalData(UINT format) const;
    // Whether the data came from a drag or a data source of this very process. Data from the
    // clipboard or from a drag that began in another program never does.
    BOOL IsFromThisProcess() const;

private:
    friend class platform::DataObjectAccess;
    struct Impl;
    std::shared_ptr<const Impl> m_impl;
};
