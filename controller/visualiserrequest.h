// The process visualiser's request file "PROCV001.TMP": a kind number on the first line, for
// any kind but 4 a component's object name on the second, and, optionally, the object name of
// its area on the third. The file lies where any program may write: it is read as untrusted
// text, every line at most 254 bytes with no control characters. (Read in
// zovshell_requests.cpp.)
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace visualiser {

inline constexpr long kKindWithoutComponent = 4;
inline constexpr std::size_t kRequestLineLimit = 254;

struct Request
{
    long kind = 0;
    std::string component;
    std::string area;   // empty: not given
};

// Nothing for a missing kind or component, a line too long or holding a control character.
std::optional<Request> ParseRequest(std::istream& in);

} // namespace visualiser
