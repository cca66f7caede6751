// One operation that changes many items of the open project (a drop of many components, a
// mapping run) opens the project once, keeps the project file loaded for update and the project
// information (which every opening of the project reads) loaded for reading, and lets the
// commits wait until it ends: each file is read once and written once, not once an item. The
// project file is as long as the project, so writing it once an item grows with the square of
// its size.
#pragma once

#include "controller/loadedfilehold.h"
#include "controller/zovshell.h"
#include "imports/base_object/filehold.h"
#include "imports/object_file/folder_listing.h"
#include "imports/project_model/project.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <string>

class ProjectFileBatch
{
public:
    explicit ProjectFileBatch(const ZovShell& shell)
        : m_project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()),
          m_information(InFolder(projectfiles::kProjectInfoFile), false),
          m_projectFile(InFolder(projectfiles::kProjectFile), true)
    {
    }
    ProjectFileBatch(const ProjectFileBatch&) = delete;
    ProjectFileBatch& operator=(const ProjectFileBatch&) = delete;

    CvlProject& Project() { return m_project; }

private:
    std::string InFolder(const char* file) const
    {
        return m_project.IsValid() ? platform::PathJoin(m_project.Path().str(), file) : std::string();
    }

    // Names looked up on disk (a file that is not there, too) are read once for the operation.
    const objfile::FolderListingScope m_listing;
    CvlProject m_project;
    const LoadedFileHold m_information;
    const LoadedFileHold m_projectFile;
    // Declared last, so it ends first: the noted files are written while still held.
    const baseobj::CommitBatch m_batch;
};
