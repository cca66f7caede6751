// Card texts: the fixed-column input lines the model writes for an area or a component when it
// is committed, stored in its record in the short layout (one "cards" slot) or, from 6,000
// characters on, the chunked layout ("cards-1", "cards-2" ...: the chunk count on the first line,
// 6,000 characters a chunk, the last holding the rest). README.md gives the card columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace projmodel {

inline constexpr std::size_t kCardChunkSize = 6000;
inline constexpr int kCardWidth = 80;

// Writes the card text into the record of a loaded file in the layout its length asks for,
// removing the slots of the other layout; false when the record cannot be written.
bool WriteCardText(const char* file, const char* record, const std::string& text);
// Reads a record's card text as the program's long-text reader does (at most about 60,000
// characters of a chunked text; the extra cards appended after the short layout).
std::string ReadCardText(const char* file, const char* record);
// Whether a card text holds a missing-value mark; with skipRLines the first line, and a second
// one, that begin with "R" are not looked at.
bool CardTextComplete(std::string_view cards, bool skipRLines);

// Views of texts that outlive the card text's building.
struct CardValue
{
    std::string_view slot;
    std::string_view value;    // empty: not given
    std::string_view unit;
    bool required = false;
};

// The card text of one object: two "R" cards (project and scenario; class and model), a "Q"
// card with the object key, and a card per value. A required value not given is written "?";
// a "?" inside any text is written ".", so "?" always means a missing value.
std::string BuildCardText(const std::string& project, const std::string& scenario, int classId,
                          const std::string& model, const std::string& objectKey, const std::vector<CardValue>& values);

} // namespace projmodel
