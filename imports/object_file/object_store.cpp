#include "imports/object_file/object_store.h"

#include "imports/object_file/object_text_format.h"
#include "platform/atomicfile.h"

#include <filesystem>
#include <system_error>

namespace objfile {

StoreStatus ReadObjectFile(const std::string& path, RecordSet* records)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error)
        return StoreStatus::NotFound;
    if (size > kMaxObjectFileBytes)
        return StoreStatus::Corrupt;
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return StoreStatus::NotFound;
    return ParseObjectFile(*bytes, records) ? StoreStatus::Ok : StoreStatus::Corrupt;
}

ObjectStore& ObjectStore::Instance()
{
    static ObjectStore store;
    return store;
}

LoadedFile* ObjectStore::Find(const char* name)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return nullptr;
    auto it = m_files.find(resolved->key);
    return it == m_files.end() ? nullptr : &it->second;
}

StoreStatus ObjectStore::Load(const char* name, bool forUpdate)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return StoreStatus::BadName;
    auto it = m_files.find(resolved->key);
    if (it == m_files.end()) {
        std::optional<std::string> path = FindObjectFileOnDisk(*resolved);
        if (!path)
            return StoreStatus::NotFound;
        RecordSet records;
        if (StoreStatus status = ReadObjectFile(*path, &records); status != StoreStatus::Ok)
            return status;
        it = m_files.try_emplace(resolved->key, *resolved, *path, std::move(records)).first;
    }
    ++it->second.m_holds;
    it->second.m_heldForUpdate = it->second.m_heldForUpdate || forUpdate;
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::Create(const char* name)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return StoreStatus::BadName;
    if (m_files.count(resolved->key))
        return StoreStatus::InUse;
    std::string path = FindObjectFileOnDisk(*resolved).value_or(NewObjectFilePath(*resolved));
    if (StoreStatus status = WriteRecords(path, RecordSet()); status != StoreStatus::Ok)
        return status;
    LoadedFile& file = m_files.try_emplace(resolved->key, *resolved, path, RecordSet()).first->second;
    file.m_holds = 1;
    file.m_heldForUpdate = true;
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::Release(const char* name, bool writeBack)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return StoreStatus::BadName;
    auto it = m_files.find(resolved->key);
    if (it == m_files.end())
        return StoreStatus::NotOpen;
    LoadedFile& file = it->second;
    StoreStatus status = StoreStatus::Ok;
    if (writeBack)
        status = WriteBack(file);
    if (--file.m_holds > 0)
        return status;
    if (!writeBack && file.m_heldForUpdate && file.m_dirty)
        status = WriteBack(file);
    m_files.erase(it);
    return status;
}

StoreStatus ObjectStore::WriteBack(LoadedFile& file)
{
    StoreStatus status = WriteRecords(file.m_diskPath, file.m_records);
    if (status == StoreStatus::Ok)
        file.m_dirty = false;
    return status;
}

StoreStatus ObjectStore::WriteRecords(const std::string& path, const RecordSet& records)
{
    return platform::WriteFileAtomically(path, FormatObjectFile(records)) ? StoreStatus::Ok
                                                                          : StoreStatus::WriteFailed;
}

bool ObjectStore::CommitAll()
{
    bool allWritten = true;
    for (auto& [key, file] : m_files)
        if (file.m_dirty && WriteBack(file) != StoreStatus::Ok)
            allWritten = false;
    return allWritten;
}

bool ObjectStore::ReloadAll()
{
    bool allRead = true;
    for (auto& [key, file] : m_files) {
        if (file.m_dirty)
            continue;   // never drop changes that were not written
        RecordSet records;
        if (ReadObjectFile(file.m_diskPath, &records) == StoreStatus::Ok)
            file.m_records = std::move(records);
        else
            allRead = false;
    }
    return allRead;
}

bool ObjectStore::Delete(const char* name)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    if (!resolved)
        return false;
    m_files.erase(resolved->key);
    bool allRemoved = true;
    for (const std::string& part : ObjectFileDiskParts(*resolved)) {
        std::error_code error;
        if (!std::filesystem::remove(part, error))
            allRemoved = false;
    }
    return allRemoved;
}

bool ObjectStore::Forget(const char* name)
{
    std::optional<ObjectFileName> resolved = ResolveObjectFileName(name);
    return resolved && m_files.erase(resolved->key) > 0;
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
    std::optional<RecordSet> content = Content(*from);
    if (!content)
        return false;
    std::string path = FindObjectFileOnDisk(*to).value_or(NewObjectFilePath(*to));
    if (auto it = m_files.find(to->key); it != m_files.end())
        path = it->second.m_diskPath;
    if (WriteRecords(path, *content) != StoreStatus::Ok)
        return false;
    if (auto it = m_files.find(to->key); it != m_files.end()) {
        it->second.m_records = std::move(*content);
        it->second.m_dirty = false;
    }
    return true;
}

} // namespace objfile
