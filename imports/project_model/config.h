// Configuration objects of a scenario: the plain configurations of the specification files
// ("STD", "DESIGN", "INV" ...), stream tables, item sets with their entries "Item N",
// configuration items named by the caller, the item cache the basis trees read through, and the
// flat text specification files. configcodes.h says which code lives where.
#pragma once

#include "imports/base_object/object.h"
#include "imports/list/strlist.h"

#include <memory>
#include <string>
#include <vector>

class CvlProject;
class CvlProjectObject;
class CvlFlatFile;

namespace projmodel {
// The object file a configuration call names: a file with a folder as given; a bare file (or none:
// the code's own file) in the working folder of the named project (and scenario, else the current
// one), else in the current folder.
std::string ConfigFilePath(int code, const char* file, const char* project, const char* scenario);
} // namespace projmodel

class CvlProjectConfig : public CvlObject
{
public:
    // The configuration of a code in an open project; name, when given, names its object.
    CvlProjectConfig(const CvlProject* project, int code, const char* name = nullptr, int create = 0);
    CvlProjectConfig(unsigned userInstance, int code, const char* file, const char* name = nullptr,
                     const char* project = nullptr, const char* scenario = nullptr, int create = 0,
                     const char* defaultFile = nullptr);
    ~CvlProjectConfig() override;

    int Code() const { return ClassId(); }
    // Makes the locked values editable (2229, during project creation) or not.
    int SetIsEditable(int editable);
    int IsEditable() const;
    // 0 while the values are locked (SetIsEditable(0) was the last word), else 1.
    int ValuesMayChange() const;
    // The configuration's groups (contracts scope: one per conset), appended.
    int GetGroupList(CStrList& groups) const;
    int AddGroup(const char* group);
    int DeleteGroup(const char* group);
    // The text specification of a file-based code; null when it has none. Owned by the object.
    CvlFlatFile* GetFFSpecsObj();
    // 0 when both codes of accounts name the same file with the same entries.
    int CompareCOA(const CvlProjectConfig& other);
    // Nonzero when this specification's code of accounts is that one (or it names none).
    int IsCompatibleWithCOA(const CvlProjectConfig& codeOfAccounts);

private:
    void Open(int create);
    std::unique_ptr<CvlFlatFile> m_flatFile;
};

class CvlProjectStreamsConfig : public CvlProjectConfig
{
public:
    CvlProjectStreamsConfig(const CvlProject* project, int code, int create = 0)
        : CvlProjectConfig(project, code, nullptr, create) {}
    CvlProjectStreamsConfig(unsigned userInstance, const char* file, int code, int create = 0,
                            const char* defaultFile = nullptr)
        : CvlProjectConfig(userInstance, code, file, nullptr, nullptr, nullptr, create, defaultFile) {}
};

class CvlProjectConfigItem : public CvlObject
{
public:
    // The item of a class named name in its file (the class's file by default).
    CvlProjectConfigItem(unsigned userInstance, int classId, const char* file, const char* reserved, const char* name,
                         const char* project = nullptr, const char* scenario = nullptr, int create = 0,
                         const char* defaultFile = nullptr);

    // The item's name (for workforce items, the workforce number).
    const CString& SlotName() const { return ObjectName(); }
    int Delete();
    // Units information of a slot's value: whether it has a unit, the quantity it measures
    // ("LENGTH", ...) and the unit's code (empty and 0 for a unit the model does not know), and
    // the slot that holds its conversion factor ("<slot> Factor" when the item has one, else
    // empty). 0 when the item has no such slot.
    int GetUOMSlotInfo(const char* slot, int& hasUnits, CString& type, CString& factorSlot, int& unitCode) const;

    CvlObject* InstantiateRelative(const CvlObjectInfoNode& node) const override;
};

class CvlProjectConfigItemSet : public CvlObject
{
public:
    CvlProjectConfigItemSet(unsigned userInstance, int setClass, const char* file, const char* reserved1 = nullptr,
                            const char* reserved2 = nullptr, const char* project = nullptr,
                            const char* scenario = nullptr, int create = 0, const char* defaultFile = nullptr);

    int EntryClass() const;
    // The number of entries / their names in order (appended).
    int GetEntries() const;
    int GetEntries(CStrList& names) const;
    // An entry (the caller deletes it); null when absent.
    CvlProjectConfigItem* InstantiateEntry(const char* name) const;
    // Adds an entry (with no name: "Item N" after the last entry's number). Adding a scope entry
    // (set 2303) also keeps the contracts scope current: its "Last Conset Number", its group and
    // the conset item of class 2373.
    int AddEntry(const char* name = nullptr);
    int DeleteEntry(const char* name);
    int SetEntryName(const char* oldName, const char* newName);
    // Renames an entry to "Item N".
    int SetEntryNumber(const char* name, int number);
    // The number in an entry name "Item N" (from its fifth character); 0 when there is none.
    static int EntryNumberOf(const char* name);

private:
    void KeepContractsScopeCurrent(int consetNumber);
};

// Items of a set read once and kept while the cache lives.
class CvlItemCache
{
public:
    CvlItemCache(unsigned userInstance, int setClass, const std::string& file);

    int Set() const { return m_setClass; }
    int Length() const { return static_cast<int>(m_names.size()); }
    // The entry at a position (from 0) or by name; owned by the cache, null when absent.
    CvlProjectConfigItem* Item(int position);
    CvlProjectConfigItem* Item(const char* name);
    // The entry name at a position; empty when there is none.
    CString GetTextAt(int position) const;

private:
    unsigned m_userInstance;
    int m_setClass;
    std::string m_file;
    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<CvlProjectConfigItem>> m_items;
};

class CvlCache
{
public:
    CvlCache(unsigned userInstance, const char* path, const char* project, const char* scenario);

    // The cache of a set; owned by this cache.
    CvlItemCache* ItemCache(int setClass);

private:
    unsigned m_userInstance;
    std::string m_path;
    std::vector<std::unique_ptr<CvlItemCache>> m_caches;
};

// A text specification file: one entry a line ("symbol<TAB>description", optionally followed
// by "<TAB>N", the entry's item number where it is not the previous one plus one), with the
// header lines "TABLE <name>", "VERSION <n>" and "COA <file>"; lines starting with "*" are
// comments.
class CvlFlatFile
{
public:
    explicit CvlFlatFile(std::string path);

    int IsValid() const { return m_valid ? 1 : 0; }
    const std::string& Path() const { return m_path; }
    const CString& TableName() const { return m_table; }
    // The format version of the "VERSION" line; 0 for a file without one.
    int GetVersion() const { return m_version; }
    int GetEntries() const { return static_cast<int>(m_entries.size()); }
    int HasCOAFile() const { return m_coa.IsEmpty() ? 0 : 1; }
    const CString& COAName() const { return m_coa; }
    // Whether the code of accounts this file names is the one whose table name is given: the
    // name may be the library file's ("NAME.COA") or the table's own.
    bool RefersToAccounts(const CString& accountsTable) const;
    int GetValue(const char* slot, CString& value) const;
    // The entries as items "Item N" with "GpCustomPipeSymbol" and "GpCustomPipeDescription",
    // by their item number.
    int GetEntry(int number, CString& symbol, CString& description) const;
    // The item number of the entry at a position (from 0); 0 when there is none.
    int EntryNumber(int position) const;
    // Appends an entry with an item number no entry has; written to the file by Write.
    int AddEntry(int number, const char* symbol, const char* description);
    // Replaces the header line "TABLE <name>" / "COA <file>" (added after the header lines when
    // missing); written to the file by Write.
    int SetTableName(const char* name);
    int SetCOAName(const char* name);
    // Replaces the header line "VERSION <n>" (added after the header lines when missing);
    // written to the file by Write.
    int SetVersion(int version);
    // Writes the file with the entries added and the header changed since it was read; nonzero
    // when written (or when nothing changed).
    int Write();

private:
    struct Entry
    {
        int number = 0;
        std::string symbol;
        std::string description;
    };
    const Entry* Find(int number) const;
    int SetHeaderLine(const char* keyword, const std::string& value);

    std::string m_path;
    std::string m_text;
    std::string m_added;
    bool m_headerChanged = false;
    bool m_valid = false;
    CString m_table;
    CString m_coa;
    int m_version = 0;
    std::vector<Entry> m_entries;
};

// The custom pipe items "Item N" of a flat file, in memory.
class CvlProjectConfigItemSetInMemory
{
public:
    explicit CvlProjectConfigItemSetInMemory(const CvlFlatFile& file);
    int GetEntries() const { return static_cast<int>(m_items.size()); }
    // The item names "Item N" in file order, appended.
    int GetEntries(CStrList& names) const;
    const CvlObject* Entry(int position) const;
    // The item of a name, or null.
    const CvlObject* Entry(const char* name) const;

private:
    std::vector<std::unique_ptr<CvlObject>> m_items;
};

// A decoded specification card text: its units-of-measure cards are the lines that begin with
// "UOM". GetUOMCards answers them as one new text (freed with CvlStringLib::Free), or null.
class CvlTextSpecsFile
{
public:
    explicit CvlTextSpecsFile(const char* path);
    char* GetUOMCards() const;

private:
    std::string m_path;
};

class CvlStringLib
{
public:
    static void Free(char* text);
};

// Links a new area to the first conset (its conset item, class 2373 "1", kind 2000200).
int LinkAreaToFirstConset(const CvlProjectObject& area);

// Installs a specification file or records a value under a code for the scenario: a file is
// copied into the scenario folder under the code's project name, and every call is recorded in
// the record "#vl#Project Configuration" of "projinfo". With count, the number of entries of a
// custom pipe specification is given (-1 beyond 999). Nonzero when done.
int vlSetProjectConfig(const char* project, const char* scenario, const char* value, int code, int* count = nullptr);
