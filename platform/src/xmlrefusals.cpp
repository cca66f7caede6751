/*
 * Holds the two checks that need no parser of their own: keeping the first error a parser reports,
 * and finding a document type declaration by stepping through the raw prolog.
 */
#include "platform/src/xmlrefusals.h"

#include <algorithm>

namespace platform::xmlrefusals {

namespace {

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

void FirstError::Note(ErrorPointer error)
{
    // A filled reason marks the slot as taken, so follow-on errors never replace the first.
    if (!error || !reason.empty() || error->level < XML_ERR_ERROR)
        return;
    reason = Trimmed(error->message ? error->message : kMalformed);
    line = error->line;
}

int DeclarationLine(std::string_view text)
{
    std::size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || text[at] != '<' || at + 1 >= text.size())
            return 0;
        std::string_view end;
        if (text.compare(at, 4, "<!--") == 0)
            end = "-->";
        else if (text[at + 1] == '?')
            end = "?>";
        else if (text.compare(at, 9, "<!DOCTYPE") == 0)
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        else
            return 0;
        // Skips a whole comment or instruction, so a "<!DOCTYPE" inside one does not count. An
        // unclosed one gives 0 and is left to the parser.
        at = text.find(end, at + 2);
        if (at == std::string_view::npos)
            return 0;
        at += end.size();
    }
}

} // namespace platform::xmlrefusals
