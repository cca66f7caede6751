// Fuzz target: arbitrary bytes dropped on a diagram view. The first byte is the key state, the
// next two (little-endian) the length of the Object Descriptor that follows; the rest is the
// payload offered in the framework's private format. The drop goes the way a user's drag goes:
// enter, over, drop; what was pasted is undone again.
#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include "platform/clipboard.h"
#include "platform/dragdrop.h"
#include "platform/olesrvdoc.h"
#include "platform/winapp.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kHeaderBytes = 3;

void Offer(COleDataSource& source, UINT format, const uint8_t* data, std::size_t size)
{
    source.CacheData(format, data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderBytes)
        return 0;
    platform::EnsureGuiApplication();
    const DWORD keys = data[0] & (MK_CONTROL | MK_SHIFT | MK_ALT);
    const std::size_t descriptorBytes = std::min<std::size_t>(data[1] | data[2] << 8, size - kHeaderBytes);
    const uint8_t* descriptor = data + kHeaderBytes;
    const uint8_t* payload = descriptor + descriptorBytes;
    const std::size_t payloadBytes = size - kHeaderBytes - descriptorBytes;

    SK_Document document;
    document.OnNewDocument();
    SK_View view;
    document.AddView(&view);
    if (!view.Create(nullptr, "drop", WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0))
        return 0;
    view.OnInitialUpdate();

    COleDataSource source;
    Offer(source, SK_View::GetObjectDescriptorFormat(), descriptor, descriptorBytes);
    Offer(source, SK_Document::GetClipboardFormat(), payload, payloadBytes);
    COleDataObject dropped;
    dropped.AttachDataSource(source);
    const CPoint at(60, 40);
    if (view.OnDragEnter(&dropped, keys, at) != DROPEFFECT_NONE) {
        const DROPEFFECT effect = view.OnDragOver(&dropped, keys, at);
        if (effect != DROPEFFECT_NONE && view.OnDrop(&dropped, effect, at))
            document.GetGlobal()->Undo(document.GetRoot(), 1);
    }
    view.OnDragLeave();
    view.GetSelection()->Clear();
    view.DestroyWindow();
    document.GetGlobal()->ClearHistory(nullptr);
    return 0;
}
