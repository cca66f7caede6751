#include "imports/object_file/object_merge.h"

#include "platform/fnv1a.h"

#include <functional>

namespace objfile {
namespace {

// Each field's length goes in before its bytes, so that moving bytes from one field to the next
// changes the hash. A fingerprint is only ever compared within this process, so the standard
// library's hash, which takes the bytes a word at a time, serves for the bytes: a record's first
// change fingerprints all of it, and card texts run to kilobytes.
void HashField(std::uint64_t& hash, std::string_view field)
{
    hash = platform::Fnv1aMix(hash, field.size());
    hash = platform::Fnv1aMix(hash, std::hash<std::string_view>{}(field));
}

bool SameRecord(const Record* a, const Record* b)
{
    return (!a && !b) || (a && b && *a == *b);
}

// Whether the record now (none: gone) differs from the record as this process read it: that one
// is fingerprinted when this process changed or removed it, none when this process made it, else
// as it is in ours.
bool ChangedSinceRead(const RecordSet& ours, const RecordsAsRead& asRead, std::string_view name, const Record* now)
{
    auto changed = asRead.find(name);
    if (changed != asRead.end()) {
        const std::optional<RecordFingerprint>& read = changed->second;
        return read ? !now || !read->Matches(*now) : now != nullptr;
    }
    const Record* mine = ours.Find(name);
    return !SameRecord(mine && mine->IsNewSinceRead() ? nullptr : mine, now);
}

} // namespace

RecordFingerprint::RecordFingerprint(const Record& record) : m_slots(record.SlotCount()), m_hash(platform::kFnv1aOffset)
{
    for (const Slot slot : record.Slots())
        for (std::string_view field : {slot.name, slot.kind, slot.value}) {
            HashField(m_hash, field);
            m_fieldBytes += field.size();
        }
}

bool MergeRecordChanges(const RecordSet& ours, const RecordsAsRead& asRead, const RecordSet& theirs,
                        RecordSet* merged, std::string* conflict)
{
    RecordSet result;
    // Decides which side's version of one record the merge keeps (none: the record is gone);
    // false when both sides changed it differently.
    auto take = [&](const std::string& name, const Record* mine, const Record* disk) {
        const bool mineChanged = ChangedSinceRead(ours, asRead, name, mine);
        const bool diskChanged = ChangedSinceRead(ours, asRead, name, disk);
        if (mineChanged && diskChanged && !SameRecord(mine, disk)) {
            *conflict = name;
            return false;
        }
        if (const Record* kept = mineChanged ? mine : disk)
            result.Add(*kept);
        return true;
    };
    for (const Record& disk : theirs.Records())
        if (!take(disk.Name(), ours.Find(disk.Name()), &disk))
            return false;
    for (const Record& mine : ours.Records())
        if (!theirs.Find(mine.Name()) && !take(mine.Name(), &mine, nullptr))
            return false;
    *merged = std::move(result);
    return true;
}

} // namespace objfile
