// Texts of result sheets: file names of sheets and their archives, and the number texts of
// sheet cells, which are shown with their digits grouped.
#pragma once

#include "platform/cstring.h"

// The path is longer than four characters and ends in "." and the three-letter ext, any case.
BOOL HasFileExtension(const CString& path, const CString& ext);
// Replaces the path's extension (or adds one) with the three-letter ext; FALSE for an empty path
// or an ext that is not three characters.
BOOL ChangeFileExtension(CString& path, const CString& ext);
// The base names (no folder, no extension) are equal, ignoring case.
BOOL IsSameFileTitle(const CString& path1, const CString& path2);

// Blanks, one sign and digits with at most one point, with blanks only before the first digit or
// point and after the last; an empty or all-blank text counts as a number.
BOOL IsNumberText(const CString& text);
void TrimTrailingBlanks(CString& text);
// A number text with its trailing blanks removed and a comma between each group of three digits
// of its integer part; FALSE (and an empty output) for any other text, and for numbers longer
// than 255 characters or with more than 127 characters on either side of the point, which are
// shown as they are.
BOOL FormatNumberText(const CString& text, CString& output);
