// What the add, edit, delete and link commands of the basis trees share: the message when the
// standard basis refused a change (the tree then stays as it was), an item's level in its tree
// and the writing of an entry's values.
#pragma once

#include "platform/cstring.h"
#include "platform/treectrl.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CvlProjectConfigItem;
class CvlProjectConfigItemSet;

// A unit substation has three entries and at most nine sub-units; a contractor sits at most ten
// levels below the prime contractor's parent.
constexpr int kEntriesOfUnit = 3;
constexpr int kMostSubUnits = 9;
constexpr int kDeepestContractorLevel = 10;
// The first entry of a set ("Item 1"), and conset 1, which every new basis item joins.
constexpr int kFirstEntry = 1;
constexpr int kFirstConset = 1;
// The slot that names the conset an entry belongs to.
constexpr const char* kConsetSlot = "CsContractorSetNumber";
constexpr const char* kContractorsTooDeep = "System handles only heirarchy of 10 for sub contractors";
constexpr const char* kHasChildren = "You Cannot Delete an Entry Which Has Children";

// The tree changes only after the standard basis did; when it did not, this says so.
constexpr const char* kBasisNotChanged = "The project basis could not be changed.";
void TellBasisNotChanged();

// The item's level: 1 for the root's children, one more for each further ancestor; 0 for the
// root.
int ItemLevel(const CTreeCtrl& tree, HTREEITEM item);

// Values of an entry by slot, as text.
using BasisValues = std::vector<std::pair<const char*, CString>>;
CString BasisDecimal(int number);

// Adds the entry "Item number" to the set with the values, commits the entry and the set; false
// (and the set as it was) when any of it fails.
bool AddBasisEntry(CvlProjectConfigItemSet& set, int number, const BasisValues& values);
// Writes the values into the entry and commits it.
bool WriteBasisValues(CvlProjectConfigItem& entry, const BasisValues& values);
// Deletes the entry "Item number" and commits the set; false (and the set as it was) when the
// entry is missing or the set refused.
bool DeleteBasisEntry(CvlProjectConfigItemSet& set, int number);

// Shows the item editor of the entry "Item number" (editorClass names its class to the editor)
// and commits the editor and the set whatever the user answered; true when the user confirmed,
// with the description slot then read back.
bool EditBasisEntry(CvlProjectConfigItemSet& set, int editorClass, int number, const char* descriptionSlot,
                    CString& description);

// The consets (and, for process-control entries, the unit substations) let go of a deleted entry,
// so that a later entry of the same name does not find itself linked.
void ForgetLinksTo(const std::string& path, int kind, int entryClass, const CString& entryName);

// Calls visit for the second and third entries of the unit substation whose first entry is named,
// as long as the entries that follow it in the set are its columns 2 and 3.
void ForEachLaterUnitColumn(CvlProjectConfigItemSet& units, const CString& firstEntry,
                            const std::function<void(CvlProjectConfigItem&)>& visit);
