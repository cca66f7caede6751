#include "controller/loadrollback.h"

#include "imports/object_file/object_file.h"

namespace {

// Either disk form of an object file of the current folder.
bool OnDisk(const std::string& file)
{
    return ffile_exists((file + ".tjq").c_str()) || ffile_exists((file + ".d01").c_str());
}

} // namespace

std::string LoadRollback::CopyName(const std::string& file) { return "SLBK_" + file; }

LoadRollback::LoadRollback(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        const bool existed = OnDisk(file);
        // The copy takes a loaded file as loaded, with what it has not written yet.
        if (existed && !_vl_ld_36(file.c_str(), CopyName(file).c_str()))
            m_taken = false;
        m_kept.push_back({file, existed});
    }
}

LoadRollback::~LoadRollback()
{
    for (const Kept& kept : m_kept)
        if (kept.existed)
            _vl_ld_26(CopyName(kept.file).c_str());
}

int LoadRollback::Restore() const
{
    bool restored = m_taken;
    for (const Kept& kept : m_kept)
        restored = (kept.existed ? _vl_ld_36(CopyName(kept.file).c_str(), kept.file.c_str())
                                 : _vl_ld_26(kept.file.c_str())) != 0 &&
                   restored;
    return restored ? 1 : 0;
}
