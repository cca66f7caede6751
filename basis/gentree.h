// The records behind the nodes of a basis tree: one class per kind of node, told apart by run-time
// class. A record holds the node's numbers and lists the node's children from the standard-basis
// sets. Records live on the heap; a tree item owns the record in its item data from the moment
// it is attached (ReleaseItemRecords frees them).
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/treectrl.h"

class CStrList;
class CvlCache;

class CGenTree : public CObject
{
    DECLARE_DYNAMIC(CGenTree)
public:
    CGenTree(int number, int parentNumber, const char* name);

    // The description when the tree document made the record, the label when a command did.
    CString name;
    int number;
    int parentNumber;
    // The number of the record's "Item N" entry.
    int entryNumber = 1;

    int GetNumber() const { return number; }
    int GetParentNumber() const { return parentNumber; }
    int GetEntryNumber() const { return entryNumber; }
    void SetEntryNumber(int value) { entryNumber = value; }

    // Appends the node's children (entry numbers, for contractors positions, and their node
    // kinds) to the lists, in set order, read through the build's cache. A node of a section
    // other than the current one, and every kind without children, lists nothing.
    virtual void LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const;
};

// Children listed by the contractors whose parent number is this contractor's number.
class CContractor : public CGenTree
{
    DECLARE_DYNAMIC(CContractor)
public:
    using CGenTree::CGenTree;
    void LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const override;
};

// Number: the line number. Children: its main substations, then the units directly under it.
class CPDTransmissionLine : public CGenTree
{
    DECLARE_DYNAMIC(CPDTransmissionLine)
public:
    using CGenTree::CGenTree;
    void LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const override;
};

// Number: its "PdParentId" (10 x line + main); parent number: the line. Children: its units.
class CPDMainSubstation : public CGenTree
{
    DECLARE_DYNAMIC(CPDMainSubstation)
public:
    using CGenTree::CGenTree;
    void LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const override;
};

// Number: 10 x "PdId" + "PdSubordinateId"; parent number: its "PdParentId". Children: its
// subordinate units (power distribution) or the panel boards it feeds (panel boards).
class CPDUnitSubstation : public CGenTree
{
    DECLARE_DYNAMIC(CPDUnitSubstation)
public:
    using CGenTree::CGenTree;
    void LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const override;
};

// Number: "PcId". Children: its control, PLC and SPC centers.
class CPCOpsCenter : public CGenTree
{
    DECLARE_DYNAMIC(CPCOpsCenter)
public:
    using CGenTree::CGenTree;
    void LoadChildren(CvlCache& cache, CStrList& numbers, CStrList& tags) const override;
};

// Number: "PcId"; parent number: "PcParentId".
class CPCCtlCenter : public CGenTree
{
    DECLARE_DYNAMIC(CPCCtlCenter)
public:
    using CGenTree::CGenTree;
};

class CPCPLCCenter : public CGenTree
{
    DECLARE_DYNAMIC(CPCPLCCenter)
public:
    using CGenTree::CGenTree;
};

class CPCSPCCenter : public CGenTree
{
    DECLARE_DYNAMIC(CPCSPCCenter)
public:
    using CGenTree::CGenTree;
};

// Number: "PbPanelboardReferenceNumber"; parent number: "PbUnitSubstationIdentifier".
class CPBLightingPanelBoard : public CGenTree
{
    DECLARE_DYNAMIC(CPBLightingPanelBoard)
public:
    using CGenTree::CGenTree;
};

// Number: the conset number; entryName: the name of its scope-set entry.
class CConset : public CGenTree
{
    DECLARE_DYNAMIC(CConset)
public:
    using CGenTree::CGenTree;
    CString entryName;
    void SetEntryName(const char* value) { entryName = value ? value : ""; }
};

// A link to a workforce, an area or a power-distribution or process-control entry: the class
// of the object shown and its name (a workforce's number, an area's object name, an entry's
// slot name). Workforce links keep the workforce number as their parent number.
class CGenLink : public CGenTree
{
    DECLARE_DYNAMIC(CGenLink)
public:
    CGenLink(int number, int parentNumber, const char* label, int linkClass, const char* linkName);
    int linkClass;
    CString linkName;
    int GetLinkClass() const { return linkClass; }
};

// The record of a tree item (null for the root and items without one).
CGenTree* RecordOf(const CTreeCtrl& tree, HTREEITEM item);
// Frees the records of item and of every item below it, children first, and clears their item
// data; items without a record are passed over.
void ReleaseItemRecords(CTreeCtrl& tree, HTREEITEM item);
