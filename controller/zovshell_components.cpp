// The controller record's component slot readers: a component's status, slot texts and slot
// numbers, read from its record in the object file the object tree names for it.
#include "controller/zovshell.h"
#include "controller/treeops.h"

#include "controller/componentrecord.h"
#include "imports/base_object/private_records.h"

#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "project/projfile.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr const char* kStatusComplete = "OK";
constexpr const char* kStatusIncomplete = "?";
constexpr char kUnfilledField = '?';
constexpr const char* kValueUnitSeparator = "  ";

// Where the card test starts: past a leading line that begins with "R" and a second such line
// after it, when they are to be skipped and end with a line break.
std::size_t CardTestStart(std::string_view cards, int skipRLines)
{
    if (!skipRLines || cards.empty() || cards[0] != 'R')
        return 0;
    const std::size_t firstEnd = cards.find('\n');
    if (firstEnd == std::string_view::npos)
        return 0;
    const std::size_t second = firstEnd + 1;
    if (second >= cards.size() || cards[second] != 'R')
        return second;
    const std::size_t secondEnd = cards.find('\n', second);
    return secondEnd == std::string_view::npos ? second : secondEnd + 1;
}

bool CardsComplete(std::string_view cards, int skipRLines)
{
    return cards.find(kUnfilledField, CardTestStart(cards, skipRLines)) == std::string_view::npos;
}

// Leading "R" lines are skipped as the evaluation's card test skips them, so an item is marked
// incomplete exactly when evaluating it would find it so.
const char* StatusOfCards(std::string_view cards)
{
    return CardsComplete(cards, 1) ? kStatusComplete : kStatusIncomplete;
}

} // namespace

int ZovShell::TreeOps::IsComponentCardComplete(const char* file, const char* record, int skipRLines)
{
    CString cards;
    if (!projfile_read_long_text(file, record, cards))
        return 0;
    return CardsComplete(cards.str(), skipRLines) ? 1 : 0;
}

int ReadComponentStatus(const ComponentRecord& component, CString& status)
{
    // The record keeps its file loaded: the cards are read from it without looking the file up
    // again, nor copied.
    std::string scratch;
    std::string_view cards;
    if (!component.IsReadable() || !projfile_view_loaded_long_text(component.File(), component.Record(), scratch, cards))
        return 0;
    status = StatusOfCards(cards);
    return 1;
}

void ReadComponentStatusFromSlots(const ComponentRecord& component, const ProjfileCardSlots& seen, CString& status)
{
    std::string scratch;
    std::string_view cards;
    projfile_view_card_slots(component.File(), component.Record(), seen, scratch, cards);
    status = StatusOfCards(cards);
}

int ReadComponentSlotText(const ComponentRecord& component, const char* slot, CString& text)
{
    if (!component.IsReadable())
        return 0;
    CString value;
    if (!_vl_ld_10(component.File(), component.Record(), slot, value))
        _vl_ld_10(component.File(), baseobj::PrivateRecord(component.Record()).c_str(), slot, value);
    text = SlotValueWithUnit(std::move(value));
    return 1;
}

CString SlotValueWithUnit(CString value)
{
    CString first;
    CString unit;
    _vl_af3_24(value, first);
    if (_vl_af3_24(value, unit))
        first += kValueUnitSeparator + unit;
    return first;
}

int ReadComponentSlotNumber(const ComponentRecord& component, const char* slot, double& number)
{
    if (!component.IsReadable())
        return 0;
    // The model keeps an item's numbers ("__vl__REFERENCE_NUMBER") in the record's private
    // record beside it.
    return _vl_ld_9(component.File(), component.Record(), slot, number) ||
           _vl_ld_9(component.File(), baseobj::PrivateRecord(component.Record()).c_str(), slot, number);
}

// "OK", or "?" while the component's card text still holds an unfilled field ("?"); 0 also
// when the object file holds no record of the component.
int ZovShell::GetComponentStatus(DWORD_PTR id, CString& status) const
{
    return ReadComponentStatus(ComponentRecord(m_objTree, id), status);
}

int ZovShell::TreeOps::GetComponentSlotText(const ZovShell& shell, DWORD_PTR id, const char* slot, CString& text)
{
    return ReadComponentSlotText(ComponentRecord(shell.m_objTree, id), slot, text);
}

int ZovShell::TreeOps::GetComponentSlotNumber(const ZovShell& shell, DWORD_PTR id, const char* slot, double& number)
{
    return ReadComponentSlotNumber(ComponentRecord(shell.m_objTree, id), slot, number);
}
