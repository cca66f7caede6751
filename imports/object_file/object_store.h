// The process-wide store of loaded object files. Both call families (loaded files and attribute
// files) work on it, so a file loaded by one is seen, changed and released by the other.
//
// Each load adds a hold and each release drops one. A write-back writes at once. When the last
// hold goes without a write-back, a file that was held for update keeps its changes (they are
// written then); a file only ever held for reading drops them. The store is used from one
// thread, as the callers are.
#pragma once

#include "imports/object_file/object_file_name.h"
#include "imports/object_file/object_records.h"

#include <map>
#include <optional>
#include <string>

namespace objfile {

class LoadedFile
{
public:
    LoadedFile(ObjectFileName name, std::string diskPath, RecordSet records)
        : m_name(std::move(name)), m_diskPath(std::move(diskPath)), m_records(std::move(records)) {}

    const ObjectFileName& Name() const { return m_name; }
    const std::string& DiskPath() const { return m_diskPath; }
    const RecordSet& Records() const { return m_records; }
    // Access for a change: the file counts as changed from now on.
    RecordSet& Change() { m_dirty = true; return m_records; }
    bool IsDirty() const { return m_dirty; }

    // The record the attribute-file calls chose last; used when a call names no record.
    const std::string& SelectedRecord() const { return m_selectedRecord; }
    void Select(const std::string& record) { m_selectedRecord = record; }

private:
    friend class ObjectStore;

    ObjectFileName m_name;
    std::string m_diskPath;
    RecordSet m_records;
    int m_holds = 0;
    bool m_heldForUpdate = false;
    bool m_dirty = false;
    std::string m_selectedRecord;
};

// Results of the store's operations; the attribute-file calls answer them as their status.
enum class StoreStatus
{
    Ok = 0,
    NotOpen = 1,
    NoRecord = 2,
    NoSlot = 3,
    Corrupt = 4,
    WriteFailed = 5,
    BadName = 6,
    InUse = 7,
    TooLong = 8,
    NotFound = 9,
};

class ObjectStore
{
public:
    static ObjectStore& Instance();

    StoreStatus Load(const char* name, bool forUpdate);
    // A new, empty object file, written to disk at once and held for update.
    StoreStatus Create(const char* name);
    StoreStatus Release(const char* name, bool writeBack);
    StoreStatus WriteBack(LoadedFile& file);

    LoadedFile* Find(const char* name);

    // Writes every changed file; re-reads every unchanged one from disk. False when any failed.
    bool CommitAll();
    bool ReloadAll();

    // Removes the file from disk (all its parts) and from the store.
    bool Delete(const char* name);
    // Drops the loaded copy without writing it.
    bool Forget(const char* name);
    // Writes the source's content (as loaded, else as on disk) to the target, and into the
    // target's loaded copy when it is loaded.
    bool Copy(const char* source, const char* target);

    // The file's content as loaded, else as read from disk.
    std::optional<RecordSet> Content(const ObjectFileName& name, StoreStatus* status = nullptr);

private:
    StoreStatus WriteRecords(const std::string& path, const RecordSet& records);

    std::map<std::string, LoadedFile> m_files;   // by ObjectFileName::key
};

// Reads and parses one object file from disk.
StoreStatus ReadObjectFile(const std::string& path, RecordSet* records);

} // namespace objfile
