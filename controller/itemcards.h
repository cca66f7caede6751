// Marks the evaluation of several items sets in the card text of one object: the structure
// opening that the model is to take out again ("REMOVE"), and the drawing attached to the object.
#pragma once

#include <string>

namespace itemcards {

inline constexpr char kPidAttached = '1';
inline constexpr char kVolumetricModelAttached = '2';

// Writes "REMOVE" into columns 64-69 of the object's key card: the first line, or, in cards that
// begin with "R" cards, the line that begins at the first "Q" card. A shorter line is filled with
// blanks first, so the mark never runs into the next card.
void MarkRemoved(std::string& cards);
// Sets column 21 of the first line to the mark, filling a shorter line with blanks first.
void MarkDrawing(std::string& cards, char mark);

} // namespace itemcards
