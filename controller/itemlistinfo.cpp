/*
 * Grades each error message by its opening word and keeps the worst grade met so far beside the
 * messages.
 */
#include "controller/itemlistinfo.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

struct SeverityWord
{
    const char* word;
    int severity;
};

// A message's severity is told by how it begins; "Warn" covers "Warning" as well.
constexpr SeverityWord kSeverityWords[] = {
    {"Fatal", CZOVCompErrInfo::kFatal},
    {"Error", CZOVCompErrInfo::kError},
    {"Warn", CZOVCompErrInfo::kWarning},
    {"Info", CZOVCompErrInfo::kInformation},
};

// Compares only the opening letters: "Errors found" counts as an error, while " Error" with a
// leading blank gives kNone.
int SeverityOf(const CString& text)
{
    for (const SeverityWord& entry : kSeverityWords)
        if (strncasecmp(text.c_str(), entry.word, std::strlen(entry.word)) == 0)
            return entry.severity;
    return CZOVCompErrInfo::kNone;
}

} // namespace

void CZOVCompErrInfo::RemoveAll()
{
    m_messages.clear();
    m_severity = kNone;
}

void CZOVCompErrInfo::AddMessage(const CString& text)
{
    if (text.IsEmpty())
        return;
    m_messages.push_back(text);
    // Worse levels have smaller numbers, so a warning (2) after an error (1) leaves 1.
    m_severity = std::min(m_severity, SeverityOf(text));
}
