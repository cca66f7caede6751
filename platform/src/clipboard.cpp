#include "platform/clipboard.h"

#include <map>
#include <string>

UINT RegisterClipboardFormat(LPCTSTR name)
{
    static std::map<std::string, UINT> formats;
    constexpr UINT kFirstRegisteredFormat = 0xC000;
    constexpr UINT kLastRegisteredFormat = 0xFFFF;
    if (!name || !*name)
        return 0;
    const auto found = formats.find(name);
    if (found != formats.end())
        return found->second;
    const UINT id = kFirstRegisteredFormat + static_cast<UINT>(formats.size());
    if (id > kLastRegisteredFormat)
        return 0;
    formats.emplace(name, id);
    return id;
}
