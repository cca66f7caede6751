// Finding, adding and writing piping-line entries.
#include "exchange/pidlineentries.h"

#include "exchange/pidproject.h"
#include "imports/project_model/projectobject.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* kPipingLineNumberSlot = "CpPipingLineNumber";

CString LineEntryName(int lineNumber)
{
    return CString("VPID" + std::to_string(lineNumber));
}

} // namespace

// The mode matters only for an entry added here; one that is found comes back unchanged. The index
// answers first, since an entry with this line number may have a name other than "VPID%d".
CvlBulkEntry* PidLineEntries::FindOrAdd(int mode, int lineNumber, const CvlProjectObject& component)
{
    if (lineNumber <= 0)
        return nullptr;
    CvlInstallationBulkSet set(kPidPipingLineSet, component, 1);
    if (!set.IsValid())
        return nullptr;
    const CString found = m_index.Find(set, component, lineNumber);
    if (!found.IsEmpty())
        return set.InstantiateEntry(found);
    const CString name = LineEntryName(lineNumber);
    // The name may already belong to an entry with another line number; adding it again would mix
    // two lines, so the call gives up.
    if (m_index.HasName(set, component, name) || !set.AddEntry(name))
        return nullptr;
    // Keeps the index in step with the set, so a later row for the same line finds this entry.
    m_index.Added(component, lineNumber, name);
    std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(name));
    if (!entry || !entry->IsValid())
        return nullptr;
    entry->SetValue(kPipingLineNumberSlot, std::to_string(lineNumber).c_str(), 0);
    if (mode == kPidConnectionMode || mode == kPidStreamMode)
        entry->SetValue("CpPipingVolumetricModel", "C", 0);
    entry->Commit();
    // Ownership passes to the caller only here; on the earlier returns the pointer deletes the
    // entry.
    return entry.release();
}

int PidLineEntries::WriteSlots(int mode, int lineNumber, const CvlProjectObject& component, const CStrList& names,
                               const CStrList& values)
{
    if (lineNumber <= 0)
        return 0;
    std::unique_ptr<CvlBulkEntry> entry(FindOrAdd(mode, lineNumber, component));
    if (!entry)
        return 0;
    entry->UnLoadAllSlots(names, values);
    entry->Commit();
    const int renumbered = names.Find(kPipingLineNumberSlot);
    if (renumbered >= 0 && std::atoi(values.GetAt(renumbered)) != lineNumber)
        Forget(component);
    return CommitComponentBulkSet(kPidPipingBulkSet, component, 1);
}

CvlBulkEntry* FindOrAddPidLineEntry(int mode, int lineNumber, const CvlProjectObject& component)
{
    // The temporary index is gone after the call, so the component's entries are read anew each
    // time. A pass over many rows should keep its own PidLineEntries.
    return PidLineEntries().FindOrAdd(mode, lineNumber, component);
}

int WritePidLineSlots(int mode, int lineNumber, const CvlProjectObject& component, const CStrList& names,
                      const CStrList& values)
{
    return PidLineEntries().WriteSlots(mode, lineNumber, component, names, values);
}

int CommitComponentBulkSet(int classId, const CvlProjectObject& component, int create)
{
    CvlInstallationBulkSet set(classId, component, create);
    // A set that does not open is not committed and counts as a failure.
    return set.IsValid() && set.Commit() ? 1 : 0;
}
