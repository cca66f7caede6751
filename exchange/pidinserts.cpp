// Stored query texts with their inserts turned into parameters.
#include "exchange/pidinserts.h"

#include <set>

namespace {

// The digit loop in BindPidInserts stops once the number passes this, so a long run of digits
// never gets beyond 999 and the int cannot overflow. "%12345" stops at 123.
constexpr int kMaxInsertNumber = 99;

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Where the quoted part that starts at "at" ends (after its closing quote); doubled quotes
// stay inside. npos for an unclosed one.
std::size_t EndOfQuoted(const std::string& text, std::size_t at)
{
    // A bracket closes with another character than it opens with; the other quotes close with
    // themselves.
    const char quote = text[at] == '[' ? ']' : text[at];
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] != quote)
            continue;
        // In "'it''s'" the quotes at 3 and 4 are a pair and are stepped over, so the one at 6
        // closes the part and 7 is returned.
        if (quote != ']' && i + 1 < text.size() && text[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::string::npos;
}

std::size_t EndOfComment(const std::string& text, std::size_t at)
{
    // The caller has already checked that a second character follows. The line break after a "--"
    // comment is left out of it and copied by the main loop.
    if (text[at + 1] == '-') {
        const std::size_t end = text.find('\n', at);
        return end == std::string::npos ? text.size() : end;
    }
    const std::size_t end = text.find("*/", at + 2);
    return end == std::string::npos ? text.size() : end + 2;
}

bool HoldsInsert(const std::string& part)
{
    for (std::size_t i = 0; i + 1 < part.size(); ++i)
        if (part[i] == '%' && IsDigit(part[i + 1]))
            return true;
    return false;
}

// The length of "!s!" or "!d!" after an insert number, 0 when there is none.
std::size_t FormatSuffix(const std::string& text, std::size_t at)
{
    if (at + 2 < text.size() && text[at] == '!' && (text[at + 1] == 's' || text[at + 1] == 'd') && text[at + 2] == '!')
        return 3;
    return 0;
}

} // namespace

// Copies the text piece by piece: "ID = %1!d!" becomes "ID = @p1". The result goes into "bound"
// only at the end, so a refused text leaves it as it was.
bool BindPidInserts(const CString& storedText, const PidInserts& values, PidBoundStatement& bound, CString& reason)
{
    const std::string& text = storedText.str();
    std::string sql;
    std::set<int> used;
    std::size_t at = 0;
    while (at < text.size()) {
        const char ch = text[at];
        // Quotes are tested before comments, so "--" inside a literal stays literal. A comment is
        // stepped over whole, so an apostrophe in it opens no quote.
        if (ch == '\'' || ch == '"' || ch == '[' || ch == '`') {
            const std::size_t end = EndOfQuoted(text, at);
            if (end == std::string::npos) {
                reason = "the text has an unclosed quote";
                return false;
            }
            if (HoldsInsert(text.substr(at, end - at))) {
                reason = "the text has an insert inside a quoted literal";
                return false;
            }
            std::string quoted = text.substr(at, end - at);
            // Each search resumes behind the percent sign that was kept, so "%%%%" becomes "%%"
            // and does not shrink to a single one.
            for (std::size_t percent = quoted.find("%%"); percent != std::string::npos;
                 percent = quoted.find("%%", percent + 1))
                quoted.erase(percent, 1);
            sql += quoted;
            at = end;
        } else if ((ch == '-' && at + 1 < text.size() && text[at + 1] == '-') ||
                   (ch == '/' && at + 1 < text.size() && text[at + 1] == '*')) {
            // Copied unchanged: an insert in a comment is neither replaced nor bound.
            const std::size_t end = EndOfComment(text, at);
            sql.append(text, at, end - at);
            at = end;
        } else if (ch == '%' && at + 1 < text.size() && text[at + 1] == '%') {
            sql += '%';
            at += 2;
        } else if (ch == '%' && at + 1 < text.size() && IsDigit(text[at + 1])) {
            std::size_t end = at + 1;
            int number = 0;
            while (end < text.size() && IsDigit(text[end]) && number <= kMaxInsertNumber)
                number = number * 10 + (text[end++] - '0');
            // Inserts count from 1, so "%0" is refused too.
            if (number < 1 || number > static_cast<int>(values.size())) {
                reason.Format("the text asks for insert %d, which is not given", number);
                return false;
            }
            end += FormatSuffix(text, end);
            sql += "@p" + std::to_string(number);
            used.insert(number);
            at = end;
        } else {
            sql += ch;
            ++at;
        }
    }
    bound.sql = CString(sql);
    bound.parameters.clear();
    // The set gives each number once and in ascending order: "%2 %1 %2" binds p1, then p2. A value
    // the text does not ask for is not bound.
    for (int number : used)
        bound.parameters.push_back({CString("p" + std::to_string(number)), values[static_cast<std::size_t>(number - 1)]});
    return true;
}
