// Fuzz target: opening arbitrary bytes as a diagram document. The first byte answers the one
// question an older 16-bit file asks (odd: yes); the rest is the file. A document that reads
// is written back, so what a read builds must also be writable.
#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"

#include "platform/carchive.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/saved_document.h"

#include <cstdint>
#include <vector>

namespace {

bool Read(SK_Document& document, std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &document;
        document.Serialize(ar);
        return true;
    } catch (const CException&) {
        document.DeleteContents();
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::FixedAnswers answers((data[0] & 1) ? IDYES : IDNO);
    platform::ScopedDialogResponder installed(answers);
    std::vector<BYTE> bytes(data + 1, data + size);
    SK_Document document;
    document.OnNewDocument();
    document.DeleteContents();
    if (Read(document, bytes) && document.GetRoot())
        fuzz::SavedDocumentBytes(document);
    return 0;
}
