/*
 * Compares and rewrites sheet file names, and checks and groups the number texts of cells. The
 * file name functions share one rule: a point starts an extension only when it comes after the
 * last slash or backslash. FormatNumberText lets IsNumberText check the text first and then cuts
 * it into prefix, integer digits and fraction; the cutting relies on that check and looks for
 * nothing but the first digit and the point.
 */
#include "evaluation/vlstext.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr std::size_t kMaxNumberText = 255;
constexpr std::size_t kMaxNumberSide = 127;

bool IsDigitOrPoint(char c)
{
    // The cast is needed because isdigit is undefined for the negative values a plain char can
    // hold.
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The part after the last folder separator, without its extension.
std::string FileTitle(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Where the extension's point is, or npos when the file name has none.
std::size_t ExtensionPoint(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // A point before the last separator belongs to a folder: "a.b/sheet" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}

} // namespace

BOOL HasFileExtension(const CString& path, const CString& ext)
{
    const std::string& text = path.str();
    if (text.size() <= 4 || ext.str().size() != 3)
        return FALSE;
    const std::size_t dot = ExtensionPoint(text);
    return dot != std::string::npos && Lower(text.substr(dot + 1)) == Lower(ext.str());
}

BOOL ChangeFileExtension(CString& path, const CString& ext)
{
    if (path.str().empty() || ext.str().size() != 3)
        return FALSE;
    std::string text = path.str();
    const std::size_t dot = ExtensionPoint(text);
    if (dot != std::string::npos)
        text.erase(dot);
    path = CString(text + "." + ext.str());
    return TRUE;
}

BOOL IsSameFileTitle(const CString& path1, const CString& path2)
{
    return Lower(FileTitle(path1.str())) == Lower(FileTitle(path2.str()));
}

BOOL IsNumberText(const CString& text)
{
    // A blank after a digit or point sets ended, and then only more blanks may follow: "- 5"
    // passes, "1 2" does not.
    bool sign = false, point = false, started = false, ended = false;
    for (char c : text.str()) {
        if (c == ' ') {
            ended = started;
        } else if (ended) {
            return FALSE;
        } else if (c == '+' || c == '-') {
            if (sign || started)
                return FALSE;
            sign = true;
        } else if (c == '.') {
            if (point)
                return FALSE;
            point = started = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            started = true;
        } else {
            return FALSE;
        }
    }
    return TRUE;
}

void TrimTrailingBlanks(CString& text)
{
    std::string& value = text.str();
    // For an all-blank text the search gives npos, and adding 1 wraps it to 0, so the whole text
    // is erased.
    value.erase(value.find_last_not_of(' ') + 1);
}

BOOL FormatNumberText(const CString& text, CString& output)
{
    output = CString();
    if (!IsNumberText(text))
        return FALSE;
    CString trimmed = text;
    TrimTrailingBlanks(trimmed);
    const std::string& value = trimmed.str();
    // The prefix before this position holds leading blanks and the sign. Without a digit or point,
    // start is the text's length and the other two parts are empty.
    const std::size_t start = std::find_if(value.begin(), value.end(), IsDigitOrPoint) - value.begin();
    const std::size_t point = std::min(value.find('.', start), value.size());
    const std::string prefix = value.substr(0, start);
    const std::string digits = value.substr(start, point - start);
    const std::string fraction = value.substr(point);
    // The prefix counts towards the integer side's limit.
    if (value.size() > kMaxNumberText || prefix.size() + digits.size() > kMaxNumberSide ||
        fraction.size() > kMaxNumberSide)
        return FALSE;
    std::string grouped = prefix;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromEnd = digits.size() - i;
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one before
        // the 2 and the 5. The test on i keeps "123" from starting with a comma.
        if (i > 0 && fromEnd % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    output = CString(grouped + fraction);
    return TRUE;
}
