// The area objects a drop's moves relate components to. The target is the same for every
// component of a drop and the source mostly is, so each is made (its class read from the project
// file) when its name changes, not once a component. Area objects read and write the file
// directly, so one kept across components sees what the others changed.
#pragma once

#include "controller/loadedfilehold.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "platform/cstring.h"

#include <memory>
#include <optional>
#include <string>

class RelinkAreas
{
public:
    explicit RelinkAreas(CvlProject& project) : m_project(project), m_file(project.ProjectFile()) {}
    RelinkAreas(const RelinkAreas&) = delete;
    RelinkAreas& operator=(const RelinkAreas&) = delete;

    const std::string& ProjectFile() const { return m_file; }
    // Keeps the project file loaded for update until the drop ends (loaded here only when it
    // was not): finding whether a file is loaded works its name out anew each time.
    void KeepProjectFileLoaded()
    {
        if (!m_fileHold)
            m_fileHold.emplace(m_file, true);
    }
    CvlProjectObject& Source(const CString& name) { return m_source.Of(name, *this); }
    CvlProjectObject& Target(const CString& name) { return m_target.Of(name, *this); }

private:
    struct Kept
    {
        CvlProjectObject& Of(const CString& wanted, RelinkAreas& areas)
        {
            if (!object || name != wanted) {
                object = std::make_unique<CvlProjectObject>(
                    wanted.c_str(), CvlZOVLib::GetClassId(areas.m_file.c_str(), wanted.c_str()), &areas.m_project);
                name = wanted;
            }
            return *object;
        }
        CString name;
        std::unique_ptr<CvlProjectObject> object;
    };

    CvlProject& m_project;
    const std::string m_file;
    // Declared before the areas, so it lets go of the file after them.
    std::optional<LoadedFileHold> m_fileHold;
    Kept m_source;
    Kept m_target;
};
