// Records of project components and areas in object files: the card text of a component (its
// engine input lines, kept in one slot or in numbered chunks), the free test of an area's
// display name, and unique record names made from display names.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <optional>
#include <string>
#include <string_view>

// Reads the card text of the record into text: the slot "cards" (followed by the additional
// cards of "__$$__ALL_NB_CARDS_" on a line of their own when there are any), or else the chunks
// "cards-1", "cards-2" ... whose first line gives their count. Every chunk up to that count that
// the record holds is read, in number order; a missing one reads as empty. A record without card
// text gives an empty text. The file is loaded for reading for the call when it is not loaded.
// Answers 1; 0 (text emptied) when the file cannot be loaded or has no such record.
int projfile_read_long_text(const char* file, const char* record, CString& text);
// The same for a file the caller keeps loaded: the file is not looked for among the loaded ones,
// a look that resolves its name against the current folder, which a caller reading one record
// after another of the same file would pay for each.
int projfile_read_loaded_long_text(const char* file, const char* record, CString& text);
// The same text for a reader that only looks at it: a view of the slot "cards" itself when that
// is the whole text (valid until the record changes), else of the text put together in scratch.
// Answers 1; 0 (an empty view) when the file is not loaded or has no such record.
int projfile_view_loaded_long_text(const char* file, const char* record, std::string& scratch,
                                   std::string_view& text);

// The slots that hold a record's card text in one piece, as a reader that visits every slot of
// the record once meets them: the first "cards" and the first "__$$__ALL_NB_CARDS_".
struct ProjfileCardSlots
{
    std::optional<std::string_view> cards;
    std::optional<std::string_view> additional;
};
// Keeps the visited slot when it is one of those the card text is made of.
void projfile_note_card_slot(ProjfileCardSlots& seen, std::string_view name, std::string_view value);
// The card text of a record the file holds, from the slots a visit of it met: as
// projfile_view_loaded_long_text gives it, without looking the record up again unless the text
// is chunked.
void projfile_view_card_slots(const char* file, const char* record, const ProjfileCardSlots& seen,
                              std::string& scratch, std::string_view& text);

// Removes the card-text slots ("cards", every chunk "cards-N") and "__CLASS_ID__" from a loaded
// slot list: from the pair when values is given, else from the names alone. 0 without names.
int projfile_delete_long_text(CStrList* names, CStrList* values);

// 1 when no other area of the loaded file bears the display name, 0 when one does. The area
// whose name changes (areaKey; null or empty for a new area) does not count against itself, nor
// do the entries of flowsheet sections ("__AREA__" and the section's name), which are no areas.
int projfile_area_name_free(const char* file, const char* areaKey, const char* displayName);

// The longest display name that is used whole as a record name.
constexpr int kUniqueNameKeptLength = 14;

// Makes a record name for the display name that no record of the open attribute file bears: the
// name itself, else its first 14 characters, the marker "#n#" with the smallest free n, and the
// rest of the name (a marker already in the name is replaced, not repeated). Then writes the
// file back and closes it, and answers 1. A display name shorter than 14 characters is left to
// the caller: recordName and the file stay as they were, and the answer is 0.
int projfile_make_unique_name(const char* file, const char* displayName, CString& recordName);
// The same name found in a file the caller keeps loaded, which is neither written nor closed: a
// caller that makes many records in one go writes the file once at its end.
int projfile_find_unique_name(const char* file, const char* displayName, CString& recordName);
