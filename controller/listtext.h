// List texts: entries separated by "\n", as the mapping records keep lists of components and
// targets.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <vector>

// The entries of a list text, empty ones left out.
inline std::vector<CString> ListEntries(const CString& text)
{
    CStrList entries;
    entries.AddTextList(text.c_str(), '\n');
    std::vector<CString> lines;
    for (int i = 0; i < entries.GetCount(); ++i)
        if (!entries.GetAt(i).IsEmpty())
            lines.push_back(entries.GetAt(i));
    return lines;
}

// The entries joined by "\n", without one after the last.
inline CString JoinEntries(const std::vector<CString>& entries)
{
    CString text;
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += (i ? "\n" : "") + entries[i];
    return text;
}
