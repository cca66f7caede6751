#include "project/projfile.h"

#include "imports/object_file/object_file.h"

#include <cstdlib>

namespace {

constexpr const char* kCardsSlot = "cards";
constexpr const char* kAdditionalCardsSlot = "__$$__ALL_NB_CARDS_";
constexpr int kChunkCountLineSize = 40;

// A slot read of the attribute-file calls that found the slot: 0, or a status above 100.
bool SlotRead(int status)
{
    return status == OBJF_OK || status > 100;
}

// The card text in the slot, with the additional cards after it on a line of their own.
CString SingleSlotText(const char* file, const char* record, const CString& cards)
{
    CString text = cards;
    CString additional;
    if (SlotRead(_vl_af3_9(file, record, kAdditionalCardsSlot, additional))) {
        if (!text.IsEmpty() && text[text.GetLength() - 1] != '\n')
            text += '\n';
        text += additional;
    }
    return text;
}

// The chunked card text: the first chunk's first line is the number of chunks; the text is what
// follows that line, then every further chunk in order. Reading ends at the first missing chunk
// however large the stated count, so a damaged count cannot run on. The whole text is read: a
// long card text is never cut.
CString ChunkedText(const char* file, const char* record)
{
    CString chunk;
    if (!_vl_ld_10(file, record, "cards-1", chunk))
        return CString();
    CString countLine;
    _vl_af3_25(chunk, countLine, kChunkCountLineSize);
    const long count = std::strtol(countLine, nullptr, 10);
    const int lineEnd = chunk.Find('\n');
    CString text = lineEnd < 0 ? CString() : chunk.Mid(lineEnd + 1);
    for (long number = 2; number <= count; ++number) {
        CString slot;
        slot.Format("%s-%ld", kCardsSlot, number);
        if (!_vl_ld_10(file, record, slot, chunk))
            break;
        text += chunk;
    }
    return text;
}

} // namespace

int projfile_read_long_text(const char* file, const char* record, CString& text)
{
    text.Empty();
    if (!file || !*file || !record || !*record)
        return 0;
    const bool loadedHere = !_vl_ld_57(file);
    if (loadedHere && _vl_af3_3(file) != OBJF_OK)
        return 0;
    CString cards;
    const int status = _vl_af3_9(file, record, kCardsSlot, cards);
    int answer = 1;
    if (SlotRead(status))
        text = SingleSlotText(file, record, cards);
    else if (status == OBJF_NO_SLOT)
        text = ChunkedText(file, record);
    else
        answer = 0;   // no such record
    if (loadedHere)
        _vl_af3_5(file);
    return answer;
}
