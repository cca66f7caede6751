#include "imports/base_object/filehold.h"

#include "imports/object_file/object_file.h"

#include <set>
#include <utility>

namespace baseobj {
namespace {

int g_batchDepth = 0;

std::set<std::string>& NotedFiles()
{
    static std::set<std::string> files;
    return files;
}

// Whether any part of the object file is on disk: a create must never empty an existing file,
// not even one that could not be read.
bool ExistsOnDisk(const std::string& file)
{
    return ffile_exists((file + ".tjq").c_str()) || ffile_exists((file + ".d01").c_str());
}

} // namespace

FileHold& FileHold::operator=(const FileHold& other)
{
    if (this != &other) {
        ReleaseAll();
        m_file = other.m_file;
    }
    return *this;
}

bool FileHold::Load()
{
    if (m_readHold || m_updateHold)
        return true;   // a hold keeps the file loaded
    m_readHold = _vl_ld_31(m_file.c_str()) != 0;
    return m_readHold;
}

bool FileHold::HoldForUpdate()
{
    if (m_updateHold)
        return true;
    m_updateHold = _vl_ld_32(m_file.c_str()) != 0;
    return m_updateHold;
}

bool FileHold::LoadOrCreate()
{
    if (HoldForUpdate())
        return true;
    if (m_file.empty() || ExistsOnDisk(m_file))
        return false;
    m_updateHold = _vl_af3_11(m_file.c_str()) == OBJF_OK;
    return m_updateHold;
}

bool FileHold::Commit()
{
    if (!HoldForUpdate())
        return false;
    if (CommitBatch::Active()) {
        CommitBatch::Note(m_file);
        return true;
    }
    return WriteLoadedFile(m_file);
}

void FileHold::ReleaseAll()
{
    // The update hold goes last: when it is the file's last hold, the store writes the changes.
    if (m_readHold)
        _vl_ld_33(m_file.c_str());
    if (m_updateHold)
        _vl_ld_33(m_file.c_str());
    m_readHold = false;
    m_updateHold = false;
}

bool WriteLoadedFile(const std::string& file)
{
    if (!_vl_ld_57(file.c_str()))
        return false;
    // A second hold keeps the file loaded while the write-back releases it.
    if (!_vl_ld_32(file.c_str()))
        return false;
    return _vl_ld_34(file.c_str()) != 0;
}

bool WriteBackAndRelease(const std::string& file)
{
    if (!CommitBatch::Active())
        return _vl_ld_34(file.c_str()) != 0;
    CommitBatch::Note(file);
    return _vl_ld_33(file.c_str()) != 0;
}

CommitBatch::CommitBatch() { ++g_batchDepth; }

CommitBatch::~CommitBatch()
{
    if (--g_batchDepth == 0)
        Flush();
}

bool CommitBatch::Active() { return g_batchDepth > 0; }

void CommitBatch::Note(const std::string& file) { NotedFiles().insert(file); }

bool CommitBatch::Flush()
{
    bool allWritten = true;
    // Taken out before writing: the batch is left with nothing noted.
    const std::set<std::string> files = std::exchange(NotedFiles(), {});
    for (const std::string& file : files)
        if (_vl_ld_57(file.c_str()) && !WriteLoadedFile(file))
            allWritten = false;
    return allWritten;
}

RecordLists LoadRecordLists(const char* file, const char* record)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(file, record, &names, &values);
    return {std::unique_ptr<CStrList>(names), std::unique_ptr<CStrList>(values)};
}

} // namespace baseobj
