/*
 * Reads set entries for the basis trees so that callers can skip most null checks. A set without a
 * cache becomes one shared empty set, and a missing entry reads as 0 or as empty text. The number
 * in an entry's name is kept apart from its position, since the two can differ.
 */
#include "basis/basisreads.h"

#include "imports/list/strlist.h"
#include "imports/project_model/config.h"

#include <climits>

namespace {

constexpr const char* kColumnSlot = "PdUnitSubstationColumnNumber";
constexpr int kFirstColumn = 1;

} // namespace

CvlItemCache& BasisSetItems(CvlCache& cache, int setClass)
{
    if (CvlItemCache* items = cache.ItemCache(setClass))
        return *items;
    static CvlItemCache none(0, 0, std::string());
    return none;
}

int BasisNumber(const CvlValueObject* entry, const char* slot)
{
    double value = 0;
    // The test is negated so that NaN, which fails both comparisons, also gives 0. The limits lie
    // one beyond int because truncation follows: 2147483647.5 still fits.
    if (entry)
        entry->GetValue(slot, value);
    // A damaged file may hold any real; converting one outside int's range is undefined.
    if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0))
        return 0;
    return static_cast<int>(value);
}

CString BasisText(const CvlValueObject* entry, const char* slot)
{
    CString value;
    if (entry)
        entry->GetValue(slot, value);
    return value;
}

CString BasisEntryName(int number)
{
    CString name;
    name.Format("Item %d", number);
    return name;
}

int EntryNumberAt(const CvlItemCache& cache, int position)
{
    return CvlProjectConfigItemSet::EntryNumberOf(cache.GetTextAt(position).c_str());
}

int LastEntryNumber(const CvlItemCache& cache)
{
    // Entries named Item 1 and Item 4 give 4, not their count of 2.
    return cache.Length() > 0 ? EntryNumberAt(cache, cache.Length() - 1) : 0;
}

bool IsFirstUnitEntry(const CvlValueObject* entry)
{
    return entry && BasisNumber(entry, kColumnSlot) == kFirstColumn;
}

void AppendBasisNode(CStrList& numbers, CStrList& tags, int number, const char* tag)
{
    CString text;
    text.Format("%d", number);
    numbers.AddTail(text);
    tags.AddTail(tag);
}
