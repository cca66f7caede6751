// The two column fixes an older standard-basis card text gets before it is used again: the
// 38th column of the first card and the 10th of the first "W1" card are blanked.
#pragma once

#include <string>

// Blanks byte 37 when it lies inside the first card, and column 10 of the first card that
// begins with "W1" and is longer than 9 characters. A text shorter than 38 bytes is left as it
// is, and a line break is never overwritten. 1 when the text changed.
int PatchStandardBasisCards(std::string& text);
