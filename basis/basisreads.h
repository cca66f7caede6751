// Reading the entries of the standard-basis sets as the basis trees do: numeric slots hold reals
// and are truncated toward zero, entries are named "Item N".
#pragma once

#include "platform/cstring.h"

class CStrList;
class CvlCache;
class CvlItemCache;
class CvlValueObject;

// The entries of a set read through the build's cache; an empty set when the cache has no file.
CvlItemCache& BasisSetItems(CvlCache& cache, int setClass);
// The slot's number truncated toward zero; 0 when the entry or the slot is missing, or the
// number is not a whole number's size (a damaged file).
int BasisNumber(const CvlValueObject* entry, const char* slot);
// The slot's text; empty when the entry or the slot is missing.
CString BasisText(const CvlValueObject* entry, const char* slot);
// "Item N".
CString BasisEntryName(int number);
// The number of the set's last entry; 0 for an empty set.
int LastEntryNumber(const CvlItemCache& cache);
// The number of the entry at a position (from 0), read from its name; 0 when there is none.
int EntryNumberAt(const CvlItemCache& cache, int position);
// Appends a node to the parallel node lists: its number in decimal and its kind.
void AppendBasisNode(CStrList& numbers, CStrList& tags, int number, const char* tag);
// Whether a unit-set entry is the first of its unit substation's three (its column 1): only
// that entry stands for the unit, whatever became of the other two.
bool IsFirstUnitEntry(const CvlValueObject* entry);
