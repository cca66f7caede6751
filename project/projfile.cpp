#include "project/projfile.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kCardsSlot = "cards";
constexpr const char* kAdditionalCardsSlot = "__$$__ALL_NB_CARDS_";
constexpr const char* kClassIdSlot = "__CLASS_ID__";
constexpr const char* kAreaDisplayNamesRecord = "Area display names";
constexpr int kChunkCountLineSize = 40;

// A slot read of the attribute-file calls that found the slot: 0, or a status above 100.
bool SlotRead(int status)
{
    return status == OBJF_OK || status > 100;
}

// The number of a chunk slot name "cards-N" written as "%s-%d" would write it (N > 0), else 0.
long ChunkNumber(std::string_view name)
{
    const std::string_view prefix = "cards-";
    if (name.substr(0, prefix.size()) != prefix)
        return 0;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.front() == '0')
        return 0;
    long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// The numbers of the record's chunk slots from 2 up to the count, in order. Taken from the
// slots the record holds, so a damaged count cannot make the reader run on.
std::vector<long> LaterChunkNumbers(const char* file, const char* record, long count)
{
    std::vector<long> numbers;
    const std::unique_ptr<CStrList> names(lo_load_list2(file, record));
    for (int i = 0; names && i < names->GetCount(); ++i) {
        const long number = ChunkNumber(names->GetAt(i).str());
        if (number >= 2 && number <= count)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The chunked card text: the first chunk's first line is the number of chunks; the text is what
// follows that line, then every further chunk up to that number that the record holds. The whole
// text is read: a long card text is never cut.
CString ChunkedText(const char* file, const char* record)
{
    CString chunk;
    _vl_ld_10(file, record, "cards-1", chunk);
    CString countLine;
    _vl_af3_25(chunk, countLine, kChunkCountLineSize);
    const long count = std::strtol(countLine, nullptr, 10);
    const int lineEnd = chunk.Find('\n');
    CString text = lineEnd < 0 ? CString() : chunk.Mid(lineEnd + 1);
    for (const long number : LaterChunkNumbers(file, record, count)) {
        CString slot;
        slot.Format("%s-%ld", kCardsSlot, number);
        _vl_ld_10(file, record, slot, chunk);
        text += chunk;
    }
    return text;
}

// Removes one slot: from the pair when there are values, else the name alone.
void RemoveSlot(CStrList* names, CStrList* values, const char* slot)
{
    if (values)
        list2_delete_slot(names, values, slot);
    else
        list2_delete_item(names, slot);
}

// A marker "#n#" (n > 0) at the start of the rest of a display name, and what follows it.
std::string_view RestWithoutMarker(std::string_view rest)
{
    if (rest.size() <= 3 || rest.front() != '#')
        return rest;
    const std::size_t closing = rest.find('#', 1);
    if (closing == std::string_view::npos || closing == 1)
        return rest;
    const std::string_view digits = rest.substr(1, closing - 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return rest;
    if (std::strtol(std::string(digits).c_str(), nullptr, 10) <= 0)
        return rest;
    return rest.substr(closing + 1);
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
    const int answer = projfile_read_loaded_long_text(file, record, text);
    if (loadedHere)
        _vl_af3_5(file);
    return answer;
}

int projfile_read_loaded_long_text(const char* file, const char* record, CString& text)
{
    std::string scratch;
    std::string_view view;
    const int answer = projfile_view_loaded_long_text(file, record, scratch, view);
    if (view.data() == scratch.data())
        text.str() = std::move(scratch);
    else
        text.str().assign(view);
    return answer;
}

int projfile_view_loaded_long_text(const char* file, const char* record, std::string& scratch,
                                   std::string_view& text)
{
    text = {};
    scratch.clear();
    if (!file || !*file || !record || !*record)
        return 0;
    // The cards are the longest slot of a component: a list row that only tests them reads them
    // where they are instead of copying them, a large allocation per row.
    ProjfileCardSlots seen;
    std::string_view found;
    const int status = lo_view_slot(file, record, kCardsSlot, found);
    if (status != OBJF_NO_SLOT && !SlotRead(status))
        return 0;   // no such record
    if (status != OBJF_NO_SLOT) {
        seen.cards = found;
        if (SlotRead(lo_view_slot(file, record, kAdditionalCardsSlot, found)))
            seen.additional = found;
    }
    projfile_view_card_slots(file, record, seen, scratch, text);
    return 1;
}

void projfile_note_card_slot(ProjfileCardSlots& seen, std::string_view name, std::string_view value)
{
    if (!seen.cards && name == kCardsSlot)
        seen.cards = value;
    else if (!seen.additional && name == kAdditionalCardsSlot)
        seen.additional = value;
}

void projfile_view_card_slots(const char* file, const char* record, const ProjfileCardSlots& seen,
                              std::string& scratch, std::string_view& text)
{
    scratch.clear();
    if (!seen.cards) {
        scratch = ChunkedText(file, record).str();
        text = scratch;
        return;
    }
    if (!seen.additional) {
        text = *seen.cards;
        return;
    }
    // The additional cards on a line of their own.
    scratch.assign(*seen.cards);
    if (!scratch.empty() && scratch.back() != '\n')
        scratch += '\n';
    scratch += *seen.additional;
    text = scratch;
}

int projfile_delete_long_text(CStrList* names, CStrList* values)
{
    if (!names)
        return 0;
    RemoveSlot(names, values, kCardsSlot);
    RemoveSlot(names, values, kClassIdSlot);
    for (int i = names->GetCount() - 1; i >= 0; --i) {
        if (ChunkNumber(names->GetAt(i).str()) == 0)
            continue;
        names->RemoveAt(i);
        if (values)
            values->RemoveAt(i);
    }
    return 1;
}

namespace {
constexpr const char* kSectionKeyPrefix = "__AREA__";
constexpr int kSectionKeyPrefixLength = 8;
} // namespace

int projfile_area_name_free(const char* file, const char* areaKey, const char* displayName)
{
    if (!_vl_af3_32(file, kAreaDisplayNamesRecord))
        return 1;
    CStrList* loadedKeys = nullptr;
    CStrList* loadedNames = nullptr;
    lo_load_list2_all(file, kAreaDisplayNamesRecord, &loadedKeys, &loadedNames);
    const std::unique_ptr<CStrList> keys(loadedKeys);
    const std::unique_ptr<CStrList> names(loadedNames);
    for (int i = 0; keys && names && i < keys->GetCount() && i < names->GetCount(); ++i) {
        const CString& key = keys->GetAt(i);
        // The entries of flowsheet sections name the area a section is to be shown in; they are
        // no areas themselves.
        if ((areaKey && *areaKey && key == areaKey) || key.Left(kSectionKeyPrefixLength) == kSectionKeyPrefix)
            continue;
        if (names->GetAt(i) == (displayName ? displayName : ""))
            return 0;
    }
    return 1;
}

int projfile_make_unique_name(const char* file, const char* displayName, CString& recordName)
{
    if (!projfile_find_unique_name(file, displayName, recordName))
        return 0;
    _vl_af3_4(file);
    return 1;
}

int projfile_find_unique_name(const char* file, const char* displayName, CString& recordName)
{
    const std::string_view name = displayName ? std::string_view(displayName) : std::string_view();
    if (name.size() < static_cast<std::size_t>(kUniqueNameKeptLength))
        return 0;
    const std::string_view kept = name.substr(0, kUniqueNameKeptLength);
    const std::string_view rest = RestWithoutMarker(name.substr(kUniqueNameKeptLength));
    // Each candidate is a different name and the file holds finitely many records, so the
    // search ends by itself, after at most one more candidate than there are records.
    // Put together by appending: a paste of thousands of copies makes a candidate for each.
    std::string candidate(name);
    for (int n = 1; _vl_af3_32(file, candidate.c_str()) && n < INT_MAX; ++n)
        candidate.assign(kept).append(1, '#').append(std::to_string(n)).append(1, '#').append(rest);
    recordName = candidate.c_str();
    return 1;
}
