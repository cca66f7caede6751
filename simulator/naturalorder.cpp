#include "simulator/naturalorder.h"

#include "simulator/blockdisplayorder.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// 0: digits only, 1: starts with digits, 2: any other name.
int NameKind(const std::string& name)
{
    const auto digits = std::find_if(name.begin(), name.end(),
                                     [](unsigned char c) { return !std::isdigit(c); }) - name.begin();
    if (digits == 0)
        return 2;
    return static_cast<std::size_t>(digits) == name.size() ? 0 : 1;
}

} // namespace

bool StreamNameLess(const CString& a, const CString& b)
{
    const int kindA = NameKind(a.str());
    const int kindB = NameKind(b.str());
    if (kindA != kindB)
        return kindA < kindB;
    // Within a kind, the leading number then the rest (plain order for names without one).
    return NaturalOrderLess()(a, b);
}
