// The process-wide store of loaded object files. Both call families (loaded files and attribute
// files) work on it, so a file loaded by one is seen, changed and released by the other.
//
// Each load adds a hold and each release drops one. A write-back writes at once. When the last
// hold goes without a write-back, a file that was held for update keeps its changes (they are
// written then); a file only ever held for reading drops them. A release whose write fails keeps
// its hold: the file stays loaded with its changes, and retrying saves them.
//
// The content of the last few files let go with nothing unwritten is kept with the version of the
// disk file it matches: a load of such a file while its disk file is still that version takes the
// kept content instead of reading and parsing the file again (operations let go of a project file
// and load it again many times in a row). Any change on disk makes the kept content useless.
//
// Writes of object files in one folder take turns under a lock shared by every process. A
// write-back of a file that another process replaced since it was read merges the two record by
// record, and fails without writing when both changed the same record. The store is used from
// one thread, as the callers are.
#pragma once

#include "imports/object_file/name_map.h"
#include "imports/object_file/object_file_name.h"
#include "imports/object_file/object_merge.h"
#include "imports/object_file/object_records.h"
#include "platform/atomicfile.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace objfile {

// The file beside a folder's object files that its writers take turns on; it stays after them.
inline constexpr const char* kFolderLockFileName = ".objectfiles.lock";

class LoadedFile
{
public:
    LoadedFile(ObjectFileName name, std::string diskPath, RecordSet records, platform::FileVersion version)
        : m_name(std::move(name)), m_diskPath(std::move(diskPath)), m_records(std::move(records)),
          m_version(std::move(version)) {}

    const ObjectFileName& Name() const { return m_name; }
    const std::string& DiskPath() const { return m_diskPath; }
    const RecordSet& Records() const { return m_records; }
    bool IsDirty() const { return m_dirty; }

    // Every change goes through these, so the file knows which records this process changed
    // since it was read and what they held then.
    Record* ChangeRecord(std::string_view recordName);   // null when there is no such record
    Record& EnsureRecord(std::string_view recordName);
    // Adds the named record, empty, when the file has none of that name; an existing one is left
    // as it is.
    void AddRecordIfMissing(std::string_view recordName);
    // Writes a slot of the named record; false (and nothing changed) without that record. A slot
    // given the kind and value it holds already leaves the file unchanged, unless always is set.
    // Each name is looked up once.
    bool PutSlot(std::string_view recordName, std::string_view slotName, std::string_view kind,
                 std::string_view value, bool always = false);
    void RemoveRecord(std::string_view recordName);
    // Puts the record in place of the one of the same name, or at the end (a caller done with
    // its record moves it in instead of having it copied).
    void PutRecord(Record record);

    // The record the attribute-file calls chose last; used when a call names no record.
    const std::string& SelectedRecord() const { return m_selectedRecord; }
    // Scratch data (see lo_mark_scratch): its write-backs are not flushed to disk.
    void MarkScratch() { m_scratch = true; }
    void Select(std::string_view record) { m_selectedRecord.assign(record); }

private:
    friend class ObjectStore;

    // Keeps the record as read before this process first changes it.
    void NoteChange(const Record& record);
    // Marks a record this process put in place as made since the file was read, or not.
    void MarkMade(Record& record, bool made);
    // The content now matches the disk at that version; no change is pending.
    void Settle(platform::FileVersion version);

    ObjectFileName m_name;
    std::string m_diskPath;
    RecordSet m_records;
    platform::FileVersion m_version;   // of the disk file the content came from or went to
    RecordsAsRead m_changedRecords;
    std::string m_lastChangedRecord;   // already in m_changedRecords
    int m_holds = 0;
    bool m_heldForUpdate = false;
    bool m_dirty = false;
    unsigned m_settles = 0;            // how often the content was written or read anew
    bool m_scratch = false;
    std::string m_selectedRecord;
    std::vector<std::string> m_spellings;   // the names callers reached it by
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
    Conflict = 10,
};

// What a loaded file held at one moment, its unwritten changes included (ObjectStore::Checkpoint).
struct LoadedFileCheckpoint
{
    std::string key;
    RecordSet records;
    RecordsAsRead changedRecords;
    std::string lastChangedRecord;
    bool dirty = false;
    unsigned settles = 0;
};

class ObjectStore
{
public:
    static ObjectStore& Instance();

    StoreStatus Load(const char* name, bool forUpdate);
    // A new, empty object file, written to disk at once and held for update.
    StoreStatus Create(const char* name);
    // The same, written to disk only by its first write-back (or the release of its last hold),
    // which replaces the file of that name on disk now, unless another program has changed or
    // made it meanwhile: the write-back then merges as for any file another program changed.
    StoreStatus CreateUnwritten(const char* name);
    StoreStatus Release(const char* name, bool writeBack);
    // Writes the file's changes, merged with another program's where they touch other records;
    // a failure is kept as WriteFailure.
    StoreStatus WriteBack(LoadedFile& file);

    // The loaded file the name leads to. A spelling that reached exactly one loaded file before
    // reaches it again without resolving the name anew.
    LoadedFile* Find(const char* name);
    // The loaded file the name leads to in the current folder now.
    LoadedFile* FindExactly(const char* name);

    // Writes every changed file; re-reads every unchanged one whose disk file another writer
    // replaced since it was read or written. False when any failed.
    bool CommitAll();
    bool ReloadAll();
    // Why the last write that failed failed, naming the file (for CommitAll the first file it
    // could not write); empty after a CommitAll that wrote everything.
    const std::string& WriteFailure() const { return m_writeFailure; }
    // The system's error number of that failure (ENOSPC, EFBIG ...); 0 when it was none (a
    // conflict, a lock) or nothing failed.
    int WriteFailureCode() const { return m_writeFailureCode; }

    // The loaded file's state now, to be put back by Restore when a change of many steps fails
    // part way; nothing when the file is not loaded.
    std::optional<LoadedFileCheckpoint> Checkpoint(const char* name);
    // Puts the loaded file back as it was at the checkpoint, unwritten changes and all; when it
    // was written (or read anew) since, that content is written to disk again. False when the
    // file is no longer loaded or the write failed.
    bool Restore(const LoadedFileCheckpoint& checkpoint);

    // Removes the file from disk (all its parts) and from the store.
    bool Delete(const char* name);
    // Drops the loaded copy without writing it.
    bool Forget(const char* name);
    // Lets go of every file loaded from the folder (not its subfolders), whatever its holds:
    // a file held for update with changes is written first. False when a write failed; that
    // file then stays loaded with its changes.
    bool ReleaseFolder(const std::string& folder);
    // Whether any loaded file holds changes not yet written.
    bool HasUnwrittenChanges() const;
    // Writes the source's content (as loaded, else as on disk) to the target, and into the
    // target's loaded copy when it is loaded.
    bool Copy(const char* source, const char* target);
    // Writes the records as the whole content of the named file, replacing it on disk in one
    // step, and into its loaded copy when it is loaded.
    bool WriteContent(const char* name, RecordSet records);

    // The file's content as loaded, else as read from disk.
    std::optional<RecordSet> Content(const ObjectFileName& name, StoreStatus* status = nullptr);

private:
    using Files = std::map<std::string, LoadedFile>;   // by ObjectFileName::key

    LoadedFile* Remember(const char* spelling, LoadedFile& file);
    // Create and CreateUnwritten: a new, empty file held for update, written now or not.
    StoreStatus MakeNewFile(const char* name, bool writeNow);
    // The loaded file a full path (starting with "/") reached before, or null.
    LoadedFile* FindByFullPath(const char* name);
    void Erase(Files::iterator it);
    // The content to write for a write-back: the loaded one, or that merged with the disk's.
    StoreStatus WriteBackExplained(LoadedFile& file, std::string* why, int* code);
    StoreStatus ContentToWrite(LoadedFile& file, std::optional<RecordSet>* merged, std::string* why);
    static void TakeTheirs(LoadedFile& file, const RecordSet& theirs, const std::string& record);

    // Content matching a disk file's version, kept when its last hold went.
    struct LetGoFile
    {
        std::string key;
        std::string diskPath;
        RecordSet records;
        platform::FileVersion version;
    };
    // Keeps the content of a file whose last hold goes, when nothing of it is unwritten.
    void KeepLetGo(LoadedFile& file);
    // The kept content of the file at that path when the disk still holds its version (taken out
    // of the kept ones); false when there is none.
    bool TakeLetGo(const std::string& key, const std::string& diskPath, RecordSet* records,
                   platform::FileVersion* version);
    void DropLetGo(const std::string& key);
    // The kept content of the file at that path while the disk still holds its version (left
    // kept); null when there is none.
    const LetGoFile* CurrentLetGo(const std::string& key, const std::string& diskPath) const;
    // The disk file holding exactly the content of the named file, loaded without changes or
    // let go, with the version it holds; none when the disk has another content or none kept.
    struct DiskCopy
    {
        const std::string& path;
        const platform::FileVersion& version;
    };
    std::optional<DiskCopy> CurrentDiskCopy(const ObjectFileName& name) const;
    // Replaces the file of that name on disk (the loaded one's file, when given) by the records,
    // noting the version written.
    bool WriteWholeFile(const ObjectFileName& name, const LoadedFile* loaded, const RecordSet& records,
                        platform::FileVersion* written);

    Files m_files;
    std::vector<LetGoFile> m_letGo;   // the last let go at the end
    std::string m_writeFailure;
    int m_writeFailureCode = 0;
    NameMap<std::vector<LoadedFile*>> m_spellings;
    // The spelling found last, when it leads to exactly one loaded file: callers name the same
    // file many times in a row.
    std::string m_lastSpelling;
    LoadedFile* m_lastFound = nullptr;
};

// Reads and parses one object file from disk, noting which version it read when asked.
StoreStatus ReadObjectFile(const std::string& path, RecordSet* records, platform::FileVersion* version = nullptr);

} // namespace objfile
