#include "imports/object_file/object_store.h"

#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_text_format.h"
#include "platform/filelock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace objfile {
namespace {

// Writes of object files in one folder take turns under kFolderLockFileName; the file lock adds
// the ".lock" to the name it is given.
std::string FolderLockName(const std::string& folder) { return folder + "/.objectfiles"; }

// A failure leaves the reason in *error and the system's error number in *code (when given).
// Without flushToDisk the file replaces the old one all the same, but may not survive a power loss.
// Replaces the file at path by what produce hands to the writer, in one step; produce answers
// false when it cannot give the whole content.
template <typename Produce>
StoreStatus WriteWhole(const std::string& path, Produce&& produce, platform::FileVersion* written, std::string* error,
                       int* code, bool flushToDisk)
{
    platform::AtomicFileWriter writer;
    if (!flushToDisk)
        writer.SkipDiskFlush();
    // The writer's failures leave their reason in errno.
    const auto failed = [&] {
        if (code)
            *code = errno;
        return StoreStatus::WriteFailed;
    };
    if (!writer.Open(path, error))
        return failed();
    bool writeFailed = false;
    const bool produced = produce([&](std::string_view piece) {
        writeFailed = writeFailed || !writer.Write(piece);
        return !writeFailed;
    });
    if (!produced && !writeFailed) {
        if (error)
            *error = "cannot write " + path;
        return StoreStatus::WriteFailed;
    }
    // A failed write is told by the commit, with its reason, and leaves the file as it was.
    // The status is taken first: noting the name may change errno.
    const StoreStatus status = writer.Commit(error, written) ? StoreStatus::Ok : failed();
    if (status == StoreStatus::Ok)
        NoteFileWrittenHere(path);
    else
        ForgetFolderListing(std::filesystem::path(path).parent_path().string());
    return status;
}

StoreStatus WriteRecords(const std::string& path, const RecordSet& records, platform::FileVersion* written = nullptr,
                         std::string* error = nullptr, int* code = nullptr, bool flushToDisk = true)
{
    return WriteWhole(
        path, [&](const auto& write) { return FormatObjectFile(records, write); }, written, error, code, flushToDisk);
}

// The bytes of the file at source, when it is still the version the caller knows of, written to
// target: a copy that does not format the same records again.
StoreStatus WriteCopyOfDiskFile(const std::string& source, const platform::FileVersion& known, const std::string& target,
                                platform::FileVersion* written)
{
    platform::FileVersion read;
    platform::MappedFile bytes;
    // Checked after mapping: a file replaced or changed meanwhile shows a different version.
    if (!bytes.Open(source, read) || !known.IsCurrentAt(source))
        return StoreStatus::NotFound;
    return WriteWhole(
        target, [&](const auto& write) { return write(bytes.Bytes()); }, written, nullptr, nullptr, true);
}

std::string ConflictText(const std::vector<std::string>& records)
{
    std::string names;
    for (const std::string& record : records)
        names += (names.empty() ? "" : ", ") + ("\"" + record + "\"");
    if (records.size() == 1)
        return "record " + names + " had been changed by another program since it was read here; that version is kept "
                                   "and the change made here is undone";
    return "records " + names + " had been changed by another program since they were read here; those versions are "
                                "kept and the changes made here are undone";
}

// How many let-go files keep their content: an operation lets go of the project file and a few
// files it reads beside it, then loads the project file again.
constexpr std::size_t kLetGoFilesKept = 4;

// Keeps the first reason given.
void Explain(std::string* why, const std::string& text)
{
    if (why && why->empty())
        *why = text;
}

} // namespace

StoreStatus ReadObjectFile(const std::string& path, RecordSet* records, platform::FileVersion* version)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error)
        return StoreStatus::NotFound;
    if (size > kMaxObjectFileBytes)
        return StoreStatus::Corrupt;
    platform::FileVersion read;
    platform::MappedFile bytes;
    if (!bytes.Open(path, read))
        return StoreStatus::NotFound;
    if (!ParseObjectFile(bytes.Bytes(), records))
        return StoreStatus::Corrupt;
    if (version)
        *version = std::move(read);
    return StoreStatus::Ok;
}

// ---- LoadedFile ------------------------------------------------------------------------------

// A record this process made needs nothing kept: the file held none when it was read. Marking
// it new instead spares a project made in one go an entry per record. A changed record keeps
// only its fingerprint as read, not a copy of its slots.
void LoadedFile::NoteChange(const Record& record)
{
    m_dirty = true;
    if (record.IsNewSinceRead())
        return;
    // The last changed record is only known while some record is noted (its name may be empty).
    const bool lastChanged = !m_changedRecords.empty() && m_lastChangedRecord == record.Name();
    if (lastChanged || m_changedRecords.find(record.Name()) != m_changedRecords.end())
        return;
    m_changedRecords.emplace(record.Name(), RecordFingerprint(record));
    m_lastChangedRecord.assign(record.Name());
}

void LoadedFile::MarkMade(Record& record, bool made)
{
    record.MarkNewSinceRead(made);
    m_dirty = true;
}

Record* LoadedFile::ChangeRecord(std::string_view recordName)
{
    Record* record = m_records.Find(recordName);
    if (record)
        NoteChange(*record);
    return record;
}

Record& LoadedFile::EnsureRecord(std::string_view recordName)
{
    if (Record* record = ChangeRecord(recordName))
        return *record;
    // One removed since the file was read and made again is marked too: the record kept as read
    // counts first.
    Record& record = m_records.AddMissing(recordName);
    MarkMade(record, true);
    return record;
}

void LoadedFile::AddRecordIfMissing(std::string_view recordName)
{
    if (!m_records.Find(recordName))
        MarkMade(m_records.AddMissing(recordName), true);
}

bool LoadedFile::PutSlot(std::string_view recordName, std::string_view slotName, std::string_view kind,
                         std::string_view value, bool always)
{
    Record* record = m_records.Find(recordName);
    if (!record)
        return false;
    const std::optional<std::size_t> position = record->FindPosition(slotName);
    if (position && !always) {
        const Slot held = record->SlotAt(*position);
        if (held.kind == (kind.empty() ? std::string_view("c") : kind) && held.value == value)
            return true;
    }
    NoteChange(*record);
    record->SetSlotAt(position, slotName, kind, value);
    return true;
}

void LoadedFile::RemoveRecord(std::string_view recordName)
{
    const Record* record = m_records.Find(recordName);
    if (!record)
        return;
    NoteChange(*record);
    m_records.Remove(recordName);
}

void LoadedFile::PutRecord(Record record)
{
    const Record* existing = m_records.Find(record.Name());
    const bool made = !existing || existing->IsNewSinceRead();
    if (existing)
        NoteChange(*existing);
    MarkMade(m_records.Replace(std::move(record)), made);
}

void LoadedFile::Settle(platform::FileVersion version)
{
    m_version = std::move(version);
    m_changedRecords.clear();
    m_lastChangedRecord.clear();
    // Content put in place whole (merged, read anew, copied from another file) may carry marks.
    m_records.ClearNewSinceRead();
    m_dirty = false;
    ++m_settles;
}

// ---- ObjectStore -----------------------------------------------------------------------------

ObjectStore& ObjectStore::Instance()
{
    static ObjectStore store;
    return store;
}

LoadedFile* ObjectStore::Remember(const char* spelling, LoadedFile& file)
{
    std::vector<LoadedFile*>& files = m_spellings[spelling];
    if (std::find(files.begin(), files.end(), &file) == files.end()) {
        files.push_back(&file);
        file.m_spellings.emplace_back(spelling);
        if (m_lastSpelling == spelling)
            m_lastFound = nullptr;   // the spelling may lead to two files now
    }
    return &file;
}

void ObjectStore::Erase(Files::iterator it)
{
    LoadedFile* file = &it->second;
    if (m_lastFound == file)
        m_lastFound = nullptr;
    for (const std::string& spelling : file->m_spellings) {
        auto known = m_spellings.find(spelling);
        if (known == m_spellings.end())
            continue;
        std::erase(known->second, file);
        if (known->second.empty())
            m_spellings.erase(known);
    }
    m_files.erase(it);
}

LoadedFile* ObjectStore::Find(const char* name)
{
    if (!name)
        return nullptr;
    // Resolving a name costs far more than a slot: a spelling seen before for exactly one loaded
    // file leads to it at once. A bare name that two loaded files of different folders answer
    // to is resolved every time, against the current folder.
    if (m_lastFound && std::strcmp(m_lastSpelling.c_str(), name) == 0)
        return m_lastFound;
    if (auto known = m_spellings.find(std::string_view(name)); known != m_spellings.end() && known->second.size() == 1) {
        m_lastSpelling.assign(name);
        m_lastFound = known->second.front();
        return m_lastFound;
    }
    return FindExactly(name);
}

LoadedFile* ObjectStore::FindExactly(const char* name)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return nullptr;
    auto it = m_files.find(resolved->key);
    return it == m_files.end() ? nullptr : Remember(name, it->second);
}

LoadedFile* ObjectStore::FindByFullPath(const char* name)
{
    // A full path names the same file whatever the current folder: a spelling that reached a
    // loaded file before reaches it again.
    if (!name || name[0] != '/')
        return nullptr;
    if (m_lastFound && std::strcmp(m_lastSpelling.c_str(), name) == 0)
        return m_lastFound;
    auto known = m_spellings.find(std::string_view(name));
    return known != m_spellings.end() && known->second.size() == 1 ? known->second.front() : nullptr;
}

StoreStatus ObjectStore::Load(const char* name, bool forUpdate)
{
    // Objects load the file they are kept in each time one is made: a file loaded already
    // takes one more hold without its name being resolved again.
    if (LoadedFile* loaded = FindByFullPath(name)) {
        ++loaded->m_holds;
        loaded->m_heldForUpdate = loaded->m_heldForUpdate || forUpdate;
        return StoreStatus::Ok;
    }
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return StoreStatus::BadName;
    auto it = m_files.find(resolved->key);
    if (it == m_files.end()) {
        std::optional<std::string> path = FindObjectFileOnDisk(*resolved);
        if (!path)
            return StoreStatus::NotFound;
        RecordSet records;
        platform::FileVersion version;
        if (!TakeLetGo(resolved->key, *path, &records, &version))
            if (StoreStatus status = ReadObjectFile(*path, &records, &version); status != StoreStatus::Ok)
                return status;
        it = m_files.try_emplace(resolved->key, *resolved, *path, std::move(records), std::move(version)).first;
    }
    LoadedFile& file = *Remember(name, it->second);
    ++file.m_holds;
    file.m_heldForUpdate = file.m_heldForUpdate || forUpdate;
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::Create(const char* name) { return MakeNewFile(name, true); }

StoreStatus ObjectStore::CreateUnwritten(const char* name) { return MakeNewFile(name, false); }

StoreStatus ObjectStore::MakeNewFile(const char* name, bool writeNow)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return StoreStatus::BadName;
    if (m_files.count(resolved->key))
        return StoreStatus::InUse;
    const std::optional<std::string> existing = FindObjectFileOnDisk(*resolved);
    std::string path = existing.value_or(NewObjectFilePath(*resolved));
    platform::FileVersion version;
    if (writeNow) {
        platform::ScopedFileLock lock(FolderLockName(resolved->folder));
        if (!lock.Held())
            return StoreStatus::WriteFailed;
        if (StoreStatus status = WriteRecords(path, RecordSet(), &version); status != StoreStatus::Ok)
            return status;
    } else if (existing) {
        // The version on disk now is what the write-back may replace without merging; without
        // one, a file found there at the write-back was made by another program.
        platform::MappedFile bytes;
        bytes.Open(*existing, version);
    }
    LoadedFile& file =
        m_files.try_emplace(resolved->key, *resolved, std::move(path), RecordSet(), std::move(version)).first->second;
    Remember(name, file);
    file.m_holds = 1;
    file.m_heldForUpdate = true;
    // A file not on disk yet is written by a release without write-back too.
    file.m_dirty = !writeNow;
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::Release(const char* name, bool writeBack)
{
    Files::iterator it;
    if (LoadedFile* loaded = FindByFullPath(name)) {
        it = m_files.find(loaded->m_name.key);
    } else {
        std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
        if (!resolved)
            return StoreStatus::BadName;
        it = m_files.find(resolved->key);
    }
    if (it == m_files.end())
        return StoreStatus::NotOpen;
    LoadedFile& file = it->second;
    const bool lastHold = file.m_holds <= 1;
    const bool wantsWrite = writeBack || (lastHold && file.m_heldForUpdate && file.m_dirty);
    // An unchanged file whose disk copy is still the one it was read from would be written with
    // the very bytes it holds: that write, with its flush to disk, is left out. The disk is only
    // looked at when a write is wanted, so releasing a read hold costs no file system call.
    const bool diskHoldsIt = wantsWrite && !file.m_dirty && file.m_version.IsCurrentAt(file.m_diskPath);
    if (wantsWrite && !diskHoldsIt) {
        // A failed write keeps the hold, so the changes stay loaded for a retry.
        if (StoreStatus status = WriteBack(file); status != StoreStatus::Ok)
            return status;
    }
    if (lastHold) {
        KeepLetGo(file);
        Erase(it);
    } else {
        --file.m_holds;
    }
    return StoreStatus::Ok;
}

void ObjectStore::KeepLetGo(LoadedFile& file)
{
    DropLetGo(file.m_name.key);
    // Changes dropped unwritten leave content the disk does not hold.
    if (file.m_dirty || !file.m_version.IsKnown())
        return;
    if (m_letGo.size() >= kLetGoFilesKept)
        m_letGo.erase(m_letGo.begin());
    m_letGo.push_back({file.m_name.key, file.m_diskPath, std::move(file.m_records), std::move(file.m_version)});
}

bool ObjectStore::TakeLetGo(const std::string& key, const std::string& diskPath, RecordSet* records,
                            platform::FileVersion* version)
{
    const auto kept = std::find_if(m_letGo.begin(), m_letGo.end(), [&](const LetGoFile& file) { return file.key == key; });
    if (kept == m_letGo.end())
        return false;
    const bool current = kept->diskPath == diskPath && kept->version.IsCurrentAt(diskPath);
    if (current) {
        *records = std::move(kept->records);
        *version = std::move(kept->version);
    }
    m_letGo.erase(kept);
    return current;
}

void ObjectStore::DropLetGo(const std::string& key)
{
    std::erase_if(m_letGo, [&](const LetGoFile& file) { return file.key == key; });
}

const ObjectStore::LetGoFile* ObjectStore::CurrentLetGo(const std::string& key, const std::string& diskPath) const
{
    const auto kept = std::find_if(m_letGo.begin(), m_letGo.end(), [&](const LetGoFile& file) { return file.key == key; });
    return kept != m_letGo.end() && kept->diskPath == diskPath && kept->version.IsCurrentAt(diskPath) ? &*kept
                                                                                                      : nullptr;
}

// A record both programs changed, differently, takes the other program's version, which is on
// disk already: keeping this change pending would make every later write conflict again. The
// caller tells the user which records lost their change here.
void ObjectStore::TakeTheirs(LoadedFile& file, const RecordSet& theirs, const std::string& record)
{
    if (const Record* disk = theirs.Find(record))
        file.MarkMade(file.m_records.Replace(*disk), false);
    else
        file.m_records.Remove(record);
    file.m_changedRecords.erase(record);
    if (file.m_lastChangedRecord == record)
        file.m_lastChangedRecord.clear();
}

StoreStatus ObjectStore::ContentToWrite(LoadedFile& file, std::optional<RecordSet>* merged, std::string* why)
{
    if (file.m_version.IsCurrentAt(file.m_diskPath))
        return StoreStatus::Ok;
    // Another process replaced the file since it was read (or it was never read here).
    RecordSet theirs;
    StoreStatus status = ReadObjectFile(file.m_diskPath, &theirs);
    if (status == StoreStatus::NotFound)
        return StoreStatus::Ok;   // deleted meanwhile: written anew as loaded
    if (status != StoreStatus::Ok) {
        Explain(why, file.m_diskPath + ": changed by another program and now cannot be read");
        return status;
    }
    RecordSet result;
    std::vector<std::string> conflicts;
    for (std::string conflict; !MergeRecordChanges(file.m_records, file.m_changedRecords, theirs, &result, &conflict);) {
        if (!conflicts.empty() && conflicts.back() == conflict)
            break;   // cannot happen: taking their version ends the conflict
        TakeTheirs(file, theirs, conflict);
        conflicts.push_back(conflict);
    }
    if (!conflicts.empty()) {
        // Nothing is written this time; the next write merges what is left.
        Explain(why, file.m_diskPath + ": " + ConflictText(conflicts));
        return StoreStatus::Conflict;
    }
    *merged = std::move(result);
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::WriteBack(LoadedFile& file)
{
    std::string why;
    int code = 0;
    const StoreStatus status = WriteBackExplained(file, &why, &code);
    if (status != StoreStatus::Ok) {
        m_writeFailure = why.empty() ? file.m_diskPath + ": cannot be written" : why;
        m_writeFailureCode = code;
    }
    return status;
}

StoreStatus ObjectStore::WriteBackExplained(LoadedFile& file, std::string* why, int* code)
{
    platform::ScopedFileLock lock(FolderLockName(file.m_name.folder));
    if (!lock.Held()) {
        Explain(why, file.m_diskPath + ": " + lock.Error());
        return StoreStatus::WriteFailed;
    }
    std::optional<RecordSet> merged;
    if (StoreStatus status = ContentToWrite(file, &merged, why); status != StoreStatus::Ok)
        return status;
    platform::FileVersion written;
    if (StoreStatus status =
            WriteRecords(file.m_diskPath, merged ? *merged : file.m_records, &written, why, code, !file.m_scratch);
        status != StoreStatus::Ok)
        return status;
    if (merged)
        file.m_records = std::move(*merged);
    file.Settle(std::move(written));
    return StoreStatus::Ok;
}

bool ObjectStore::CommitAll()
{
    std::string firstFailure;
    int firstCode = 0;
    for (auto& [key, file] : m_files) {
        if (file.m_dirty && WriteBack(file) != StoreStatus::Ok && firstFailure.empty()) {
            firstFailure = m_writeFailure;
            firstCode = m_writeFailureCode;
        }
    }
    m_writeFailure = firstFailure;
    m_writeFailureCode = firstCode;
    return firstFailure.empty();
}

bool ObjectStore::ReloadAll()
{
    bool allRead = true;
    for (auto& [key, file] : m_files) {
        if (file.m_dirty)
            continue;   // never drop changes that were not written
        // Content that matches the disk file's version as it is now would only be read again.
        if (file.m_version.IsCurrentAt(file.m_diskPath))
            continue;
        RecordSet records;
        platform::FileVersion version;
        if (ReadObjectFile(file.m_diskPath, &records, &version) == StoreStatus::Ok) {
            file.m_records = std::move(records);
            file.Settle(std::move(version));
        } else {
            allRead = false;
        }
    }
    return allRead;
}

bool ObjectStore::Delete(const char* name)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return false;
    if (auto it = m_files.find(resolved->key); it != m_files.end())
        Erase(it);
    DropLetGo(resolved->key);
    platform::ScopedFileLock lock(FolderLockName(resolved->folder));
    bool allRemoved = true;
    for (const std::string& part : ObjectFileDiskParts(*resolved)) {
        std::error_code error;
        if (!std::filesystem::remove(part, error))
            allRemoved = false;
    }
    ForgetFolderListing(resolved->folder);
    return allRemoved;
}

bool ObjectStore::Forget(const char* name)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return false;
    // The next load reads the disk, whatever was kept.
    DropLetGo(resolved->key);
    auto it = m_files.find(resolved->key);
    if (it == m_files.end())
        return false;
    Erase(it);
    return true;
}

std::optional<LoadedFileCheckpoint> ObjectStore::Checkpoint(const char* name)
{
    const LoadedFile* file = Find(name);
    if (!file)
        return std::nullopt;
    return LoadedFileCheckpoint{file->m_name.key,        file->m_records, file->m_changedRecords,
                                file->m_lastChangedRecord, file->m_dirty,   file->m_settles};
}

bool ObjectStore::Restore(const LoadedFileCheckpoint& checkpoint)
{
    auto it = m_files.find(checkpoint.key);
    if (it == m_files.end())
        return false;
    LoadedFile& file = it->second;
    if (file.m_settles != checkpoint.settles) {
        platform::FileVersion written;
        if (!WriteWholeFile(file.m_name, &file, checkpoint.records, &written))
            return false;
        file.m_records = checkpoint.records;
        file.Settle(std::move(written));
        return true;
    }
    file.m_records = checkpoint.records;
    file.m_changedRecords = checkpoint.changedRecords;
    file.m_lastChangedRecord = checkpoint.lastChangedRecord;
    file.m_dirty = checkpoint.dirty;
    return true;
}

bool ObjectStore::HasUnwrittenChanges() const
{
    return std::any_of(m_files.begin(), m_files.end(), [](const auto& entry) { return entry.second.m_dirty; });
}

bool ObjectStore::ReleaseFolder(const std::string& folder)
{
    const std::filesystem::path wanted = std::filesystem::path(folder).lexically_normal();
    bool allWritten = true;
    for (auto it = m_files.begin(); it != m_files.end();) {
        LoadedFile& file = it->second;
        if (std::filesystem::path(file.m_diskPath).parent_path().lexically_normal() != wanted) {
            ++it;
            continue;
        }
        if (file.m_heldForUpdate && file.m_dirty && WriteBack(file) != StoreStatus::Ok) {
            allWritten = false;
            ++it;
            continue;
        }
        auto next = std::next(it);
        Erase(it);
        it = next;
    }
    return allWritten;
}

std::optional<RecordSet> ObjectStore::Content(const ObjectFileName& name, StoreStatus* status)
{
    StoreStatus result = StoreStatus::Ok;
    std::optional<RecordSet> content;
    if (auto it = m_files.find(name.key); it != m_files.end()) {
        content = it->second.m_records;
    } else if (std::optional<std::string> path = FindObjectFileOnDisk(name)) {
        RecordSet records;
        result = ReadObjectFile(*path, &records);
        if (result == StoreStatus::Ok)
            content = std::move(records);
    } else {
        result = StoreStatus::NotFound;
    }
    if (status)
        *status = result;
    return content;
}

bool ObjectStore::Copy(const char* source, const char* target)
{
    std::optional<ObjectFileName> from = ResolveObjectFileName(source);
    std::optional<ObjectFileName> to = ResolveObjectFileName(target);
    if (!from || !to)
        return false;
    // A source whose disk file holds exactly its content (unchanged since it was written or read)
    // is copied byte for byte: a backup taken right after a file was written does not format
    // the same records again. A loaded target takes the records too, so it goes the long way.
    if (!m_files.contains(to->key))
        if (const std::optional<DiskCopy> disk = CurrentDiskCopy(*from)) {
            platform::ScopedFileLock lock(FolderLockName(to->folder));
            const std::string path = FindObjectFileOnDisk(*to).value_or(NewObjectFilePath(*to));
            platform::FileVersion written;
            if (!lock.Held())
                return false;
            if (const StoreStatus status = WriteCopyOfDiskFile(disk->path, disk->version, path, &written);
                status != StoreStatus::NotFound)
                return status == StoreStatus::Ok;
        }
    std::optional<RecordSet> content = Content(*from);
    return content && WriteContent(target, std::move(*content));
}

std::optional<ObjectStore::DiskCopy> ObjectStore::CurrentDiskCopy(const ObjectFileName& name) const
{
    if (const auto it = m_files.find(name.key); it != m_files.end()) {
        const LoadedFile& file = it->second;
        if (file.m_dirty || !file.m_version.IsCurrentAt(file.m_diskPath))
            return std::nullopt;
        return DiskCopy{file.m_diskPath, file.m_version};
    }
    if (const std::optional<std::string> path = FindObjectFileOnDisk(name))
        if (const LetGoFile* kept = CurrentLetGo(name.key, *path))
            return DiskCopy{kept->diskPath, kept->version};
    return std::nullopt;
}

bool ObjectStore::WriteContent(const char* name, RecordSet records)
{
    std::optional<ObjectFileName> to = ResolveObjectFileName(name);
    if (!to)
        return false;
    auto loaded = m_files.find(to->key);
    platform::FileVersion written;
    if (!WriteWholeFile(*to, loaded != m_files.end() ? &loaded->second : nullptr, records, &written))
        return false;
    if (loaded != m_files.end()) {
        loaded->second.m_records = std::move(records);
        loaded->second.Settle(std::move(written));
    }
    return true;
}

bool ObjectStore::WriteWholeFile(const ObjectFileName& name, const LoadedFile* loaded, const RecordSet& records,
                                 platform::FileVersion* written)
{
    const std::string path = loaded ? loaded->m_diskPath : FindObjectFileOnDisk(name).value_or(NewObjectFilePath(name));
    platform::ScopedFileLock lock(FolderLockName(name.folder));
    return lock.Held() && WriteRecords(path, records, written) == StoreStatus::Ok;
}

} // namespace objfile
