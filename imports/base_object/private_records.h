// Names of what the model keeps beside the records the program reads: for a record R, the
// private record "#vl#R" in the same object file holds R's class, model, relations, links,
// facets and numbers. The program never enumerates records, so it never meets them. Meta slot
// names start with "#vl#" and fields inside a name are separated by a TAB, which no name the
// program gives contains. See README.md for the full layout.
#pragma once

#include <string>
#include <string_view>

namespace baseobj {

inline constexpr std::string_view kPrivatePrefix = "#vl#";

inline std::string PrivateRecord(std::string_view record) { return std::string(kPrivatePrefix) + std::string(record); }
inline bool IsPrivateName(std::string_view name) { return name.substr(0, kPrivatePrefix.size()) == kPrivatePrefix; }

// Meta slots of a private record.
inline constexpr const char* kClassSlot = "#vl#class";
inline constexpr const char* kModelSlot = "#vl#model";
inline constexpr const char* kOrderSlot = "#vl#created";   // creation sequence in the file

// "#vl#rel<TAB>relation<TAB>target": value "class\nfile" (file empty: the owner's file).
inline std::string RelationSlot(int relation, std::string_view target)
{
    return "#vl#rel\t" + std::to_string(relation) + '\t' + std::string(target);
}
inline std::string RelationPrefix(int relation) { return "#vl#rel\t" + std::to_string(relation) + '\t'; }

// "#vl#link<TAB>kind<TAB>target": value "class\nfile\nnumber".
inline std::string LinkSlot(int kind, std::string_view target)
{
    return "#vl#link\t" + std::to_string(kind) + '\t' + std::string(target);
}
inline std::string LinkPrefix(int kind) { return "#vl#link\t" + std::to_string(kind) + '\t'; }
inline std::string LastLinkNumberSlot(int kind) { return "#vl#lastlink\t" + std::to_string(kind); }

// "#vl#facet<TAB>slot<TAB>facet": value "kind\nvalue".
inline std::string FacetSlot(std::string_view slot, std::string_view facet)
{
    return "#vl#facet\t" + std::string(slot) + '\t' + std::string(facet);
}
inline std::string FacetPrefix(std::string_view slot) { return "#vl#facet\t" + std::string(slot) + '\t'; }

} // namespace baseobj
