/*
 * Searches a newline-separated list by taking entries off its front and putting them back at its
 * end, and cuts trailing blanks and control characters off a C string in place.
 */
#include "palettes/cutil.h"

#include <cstring>

namespace {

// The number of entries of a "\n"-separated list; the empty text has none.
int ListLength(const CString& list)
{
    if (list.IsEmpty())
        return 0;
    int count = 1;
    for (int pos = list.Find('\n'); pos >= 0; pos = list.Find('\n', pos + 1))
        ++count;
    return count;
}

CString ListPopFirst(CString& list)
{
    const int end = list.Find('\n');
    if (end < 0) {
        CString first = list;
        list.Empty();
        return first;
    }
    CString first = list.Left(end);
    list = list.Mid(end + 1);
    return first;
}

void ListAppend(CString& list, const CString& entry)
{
    if (!list.IsEmpty())
        list += '\n';
    list += entry;
}

// Bytes from 128 up count as graphic; the unsigned parameter keeps them from comparing as
// negative.
bool IsGraphicCharacter(unsigned char c)
{
    return c > ' ' && c != 127;
}

} // namespace

int cutil_find_option(CString& list, const char* name, CString& entry)
{
    CString suffix;
    suffix.Format("-%s", name ? name : "");
    const int count = ListLength(list);
    for (int i = 0; i < count; ++i) {
        CString candidate = ListPopFirst(list);
        const int at = candidate.Find(suffix);
        // For the name "A", "X-A" matches (1 + 2 = 3), but "X-A-A" is passed over: Find stops at
        // position 1, and 3 is not its length of 5.
        if (at >= 0 && at + suffix.GetLength() == candidate.GetLength()) {
            entry = candidate;
            return 1;
        }
        ListAppend(list, candidate);
    }
    return 0;
}

int cutil_trim_right(char* text, int length)
{
    if (!text)
        return -1;
    const int textLength = static_cast<int>(std::strlen(text));
    int last = (length <= 0 || length > textLength) ? textLength - 1 : length - 1;
    while (last >= 0 && !IsGraphicCharacter(static_cast<unsigned char>(text[last])))
        --last;
    // When nothing is kept, last is -1 and the terminator lands on text[0].
    text[last + 1] = '\0';
    return last;
}
