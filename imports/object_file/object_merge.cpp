#include "imports/object_file/object_merge.h"

namespace objfile {
namespace {

bool SameRecord(const Record* a, const Record* b)
{
    return (!a && !b) || (a && b && *a == *b);
}

// The record as this process read it: kept aside when it was changed or removed, none when this
// process made it, else as it is now.
const Record* AsRead(const RecordSet& ours, const RecordsAsRead& asRead, std::string_view name)
{
    auto changed = asRead.find(name);
    if (changed != asRead.end())
        return changed->second ? &*changed->second : nullptr;
    const Record* now = ours.Find(name);
    return now && now->IsNewSinceRead() ? nullptr : now;
}

// Decides which side's version of one record the merge keeps (null: the record is gone);
// false when both sides changed it differently.
bool Choose(const Record* read, const Record* mine, const Record* disk, const Record** kept)
{
    const bool mineChanged = !SameRecord(read, mine);
    const bool diskChanged = !SameRecord(read, disk);
    if (mineChanged && diskChanged && !SameRecord(mine, disk))
        return false;
    *kept = mineChanged ? mine : disk;
    return true;
}

} // namespace

bool MergeRecordChanges(const RecordSet& ours, const RecordsAsRead& asRead, const RecordSet& theirs,
                        RecordSet* merged, std::string* conflict)
{
    RecordSet result;
    auto take = [&](const std::string& name, const Record* mine, const Record* disk) {
        const Record* kept = nullptr;
        if (!Choose(AsRead(ours, asRead, name), mine, disk, &kept)) {
            *conflict = name;
            return false;
        }
        if (kept)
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
