// An object file kept loaded for the life of this object when it was not loaded before: loaded
// for reading (released without writing) or for update (written back at the end). A file that a
// caller had loaded is left as it is, with its unsaved changes.
#pragma once

#include "imports/object_file/object_file.h"

#include <string>

class LoadedFileHold
{
public:
    LoadedFileHold(std::string file, bool forUpdate) : m_file(std::move(file)), m_forUpdate(forUpdate)
    {
        if (!_vl_ld_57(m_file.c_str()))
            m_loaded = (m_forUpdate ? _vl_ld_32(m_file.c_str()) : _vl_ld_31(m_file.c_str())) != 0;
    }
    ~LoadedFileHold()
    {
        if (m_loaded)
            m_forUpdate ? _vl_ld_34(m_file.c_str()) : _vl_ld_33(m_file.c_str());
    }
    LoadedFileHold(const LoadedFileHold&) = delete;
    LoadedFileHold& operator=(const LoadedFileHold&) = delete;

    // Whether the file can be read now (loaded here or by the caller).
    bool Readable() const { return m_loaded || _vl_ld_57(m_file.c_str()); }

private:
    std::string m_file;
    bool m_forUpdate;
    bool m_loaded = false;
};
