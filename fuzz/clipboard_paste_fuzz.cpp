// Fuzz target: arbitrary bytes offered as the diagram framework's clipboard payload, read as a
// paste reads them. What a read builds is written back through an item, as a copy would.
#include "diagram/COMPLIST.h"
#include "diagram/SKDOC.h"
#include "diagram/SKITEM.h"
#include "diagram/SKVIEW.h"

#include "platform/carchive.h"
#include "platform/cfile.h"

#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SK_Document document;
    document.OnNewDocument();
    const std::vector<BYTE> bytes(data, data + size);
    SK_CompList* read = SK_View::ReadTransfer(&document, bytes);
    if (!read)
        return 0;
    {
        SK_CompItem item(&document, read->Duplicate());
        CMemFile file(4096);
        CArchive ar(&file, CArchive::store);
        item.Serialize(ar);
        ar.Close();
    }
    read->DeleteAll();
    delete read;
    return 0;
}
