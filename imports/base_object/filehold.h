// One object's hold on one object file. An object loads the file it reads (a read hold) and,
// before its first change, holds it for update, so the object-file store keeps and writes its
// changes even when the object is the last to let the file go. Every hold taken is released
// when the hold ends; a hold never releases what another caller loaded.
#pragma once

#include "imports/list/strlist.h"

#include <memory>
#include <string>

namespace baseobj {

// A record's slot names and values as the object-file store loads them (null lists when the
// record is missing); the caller owns both.
struct RecordLists
{
    std::unique_ptr<CStrList> names;
    std::unique_ptr<CStrList> values;
};
RecordLists LoadRecordLists(const char* file, const char* record);

class FileHold
{
public:
    FileHold() = default;
    explicit FileHold(std::string file) : m_file(std::move(file)) {}
    ~FileHold() { ReleaseAll(); }
    FileHold(const FileHold& other) : m_file(other.m_file) {}
    FileHold& operator=(const FileHold& other);

    const std::string& File() const { return m_file; }
    const char* c_str() const { return m_file.c_str(); }

    // Makes sure the file is loaded, taking a read hold when this object has none yet.
    bool Load();
    // Makes sure this object holds the file for update (loading it when needed).
    bool HoldForUpdate();
    // Creates the file empty when no file of that name exists on disk or in the store, then
    // holds it for update.
    bool LoadOrCreate();
    // Writes the file to disk now, or when the current commit batch ends (CommitBatch).
    bool Commit();
    void ReleaseAll();

private:
    std::string m_file;
    bool m_readHold = false;
    bool m_updateHold = false;
};

// While a batch lives, commits only note their file; the batch writes each noted file once when
// the last batch ends. Creating many objects in one go (an import, a merge) thereby writes each
// file once instead of once per object.
class CommitBatch
{
public:
    CommitBatch();
    ~CommitBatch();
    CommitBatch(const CommitBatch&) = delete;
    CommitBatch& operator=(const CommitBatch&) = delete;

    static bool Active();
    // Notes a file to be written when the batch ends.
    static void Note(const std::string& file);
    // Writes the noted files now; answers whether all were written.
    static bool Flush();
};

// Writes a loaded file to disk without changing who holds it; false when it is not loaded or
// could not be written.
bool WriteLoadedFile(const std::string& file);

// Writes the file back and releases one hold of it, as _vl_ld_34 does; while a commit batch
// lives, releases the hold and leaves the write to the batch (or to the store, when the hold was
// the file's last one).
bool WriteBackAndRelease(const std::string& file);

} // namespace baseobj
