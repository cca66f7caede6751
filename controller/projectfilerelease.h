// The project object file is released while a generator writes the project, and loaded for
// update again after; nothing is done to it when it was not held.
#pragma once

#include "imports/object_file/object_file.h"
#include "project/projectfiles.h"

class ProjectFileRelease
{
public:
    ProjectFileRelease() : m_held(_vl_ld_57(projectfiles::kProjectFile) != 0)
    {
        if (m_held)
            _vl_ld_33(projectfiles::kProjectFile);
    }
    ~ProjectFileRelease()
    {
        if (m_held)
            _vl_ld_32(projectfiles::kProjectFile);
    }
    ProjectFileRelease(const ProjectFileRelease&) = delete;
    ProjectFileRelease& operator=(const ProjectFileRelease&) = delete;

private:
    bool m_held;
};
