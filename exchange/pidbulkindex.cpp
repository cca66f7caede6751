// Reading a component's bulk entries once into an index by number.
#include "exchange/pidbulkindex.h"

#include "exchange/pidproject.h"
#include "imports/project_model/projectobject.h"

#include <memory>

PidBulkIndex::Entries& PidBulkIndex::Read(const CvlInstallationBulkSet& set, const CvlProjectObject& component)
{
    // try_emplace both looks up and inserts, so a component already read is answered without
    // touching the set. The returned reference survives later insertions, as an unordered_map
    // keeps its elements in place, but not a Forget of the same component.
    auto [at, added] = m_components.try_emplace(component.ObjectName().str());
    if (!added)
        return at->second;
    CStrList names;
    set.GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        const CString& name = names.GetAt(i);
        at->second.names.insert(name.str());
        // A blank name counts for HasName but is not opened, so it gets no number here.
        if (IsBlankText(name))
            continue;
        std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(name));
        // emplace leaves an existing number alone: if entries A and B both hold 12, in that order,
        // Find for 12 gives A.
        if (entry && entry->IsValid())
            at->second.byNumber.emplace(SlotInteger(*entry, m_numberSlot), name);
    }
    return at->second;
}

CString PidBulkIndex::Find(const CvlInstallationBulkSet& set, const CvlProjectObject& component, int number)
{
    const Entries& entries = Read(set, component);
    const auto found = entries.byNumber.find(number);
    return found == entries.byNumber.end() ? CString() : found->second;
}

bool PidBulkIndex::HasName(const CvlInstallationBulkSet& set, const CvlProjectObject& component, const CString& name)
{
    return Read(set, component).names.count(name.str()) > 0;
}

void PidBulkIndex::Added(const CvlProjectObject& component, int number, const CString& name)
{
    auto at = m_components.find(component.ObjectName().str());
    // Nothing to update before the first reading, which will take the entry from the set itself.
    if (at == m_components.end())
        return;
    at->second.names.insert(name.str());
    at->second.byNumber.emplace(number, name);
}

void PidBulkIndex::Forget(const CvlProjectObject& component)
{
    m_components.erase(component.ObjectName().str());
}
