// What saving a diagram document writes, for the targets that read one.
#pragma once

#include "diagram/SKDOC.h"

#include "platform/carchive.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace fuzz {

// What saving the document writes; empty when the save fails.
inline std::vector<BYTE> SavedDocumentBytes(SK_Document& document)
{
    CMemFile file(4096);
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &document;
        document.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return {};
    }
    const ULONGLONG length = file.GetLength();
    std::unique_ptr<BYTE, decltype(&std::free)> buffer(file.Detach(), &std::free);
    return buffer ? std::vector<BYTE>(buffer.get(), buffer.get() + length) : std::vector<BYTE>{};
}

} // namespace fuzz
