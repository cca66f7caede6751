/*
 * Orders display texts by splitting off a leading run of digits, comparing it as a number and then
 * comparing what follows byte by byte. StreamNameLess relies on it too, after sorting names by
 * kind.
 */
#include "simulator/blockdisplayorder.h"

#include <cctype>
#include <cstring>

namespace {

struct LeadingNumber
{
    bool present = false;
    std::string digits;   // without leading zeros
    const char* rest = "";
};

LeadingNumber SplitLeadingNumber(const char* text)
{
    LeadingNumber split;
    const char* end = text;
    while (std::isdigit(static_cast<unsigned char>(*end)))
        ++end;
    split.present = end != text;
    // Leading zeros are dropped but the last digit stays, so "007" gives "7" and "000" gives "0".
    const char* first = text;
    while (first + 1 < end && *first == '0')
        ++first;
    split.digits.assign(first, end);
    split.rest = end;
    return split;
}

// Compares two digit strings without leading zeros as numbers, however long they are.
int CompareNumbers(const std::string& left, const std::string& right)
{
    // Without leading zeros the longer string is the larger number: "9" comes before "10". Equal
    // lengths compare digit by digit, so nothing can overflow.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
}

} // namespace

bool NaturalOrderLess::operator()(const CString& left, const CString& right) const
{
    const LeadingNumber a = SplitLeadingNumber(left.c_str());
    const LeadingNumber b = SplitLeadingNumber(right.c_str());
    if (a.present != b.present)
        return a.present;
    if (a.present) {
        if (const int byNumber = CompareNumbers(a.digits, b.digits); byNumber != 0)
            return byNumber < 0;
        return std::strcmp(a.rest, b.rest) < 0;
    }
    return std::strcmp(left.c_str(), right.c_str()) < 0;
}
