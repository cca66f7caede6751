// Only one attribute file of a project is open at a time: while an operation reads another one
// ("proc", "zovproc", "map", an import's numbered file ...), the project's own file is let go,
// and it is taken again for update when the operation is done. Inside a commit batch (one
// operation on many items) the file stays: letting it go would write and read it once an item.
#pragma once

#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"

#include <string>

class ProjectFileAside
{
public:
    explicit ProjectFileAside(std::string projectFile = "proj")
        : m_file(std::move(projectFile)),
          m_released(!baseobj::CommitBatch::Active() && _vl_ld_57(m_file.c_str()) && _vl_ld_33(m_file.c_str()))
    {
    }
    ~ProjectFileAside()
    {
        if (m_released)
            _vl_ld_32(m_file.c_str());
    }
    ProjectFileAside(const ProjectFileAside&) = delete;
    ProjectFileAside& operator=(const ProjectFileAside&) = delete;

private:
    std::string m_file;
    bool m_released;
};
