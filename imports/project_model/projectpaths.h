// Where a project's scenarios lie: the working folder ProjectsDir/project/scenario (the
// unpacked copy the program works in) and the archive folder location/project/scenario (the
// stored copy). Names of projects and scenarios are checked before any path is built from them.
#pragma once

#include "platform/cstring.h"

#include <string>

namespace projmodel {

// A project or scenario name that may become one folder: not empty, at most 255 characters,
// no "/" or "\", not "." or "..", no control character.
bool IsSafeName(const char* name);

// The install folders the model uses; empty when the registry service cannot give them. The
// first time the archive folder is asked for, it gets the installation's sample projects.
std::string ProjectsDir();
std::string ArchiveDir();

// ProjectsDir/project/scenario for valid names (the folder need not exist yet); empty for an
// invalid name.
std::string WorkingFolder(const char* project, const char* scenario);
// location/project/scenario, the location being the current one or else "ProjectArchiveDir".
std::string ArchiveFolder(const char* project, const char* scenario, const char* location = nullptr);

// Whether the path lies in the program's installed data (the data folder, "SourceDir" and
// "TemplateProjectsDir"), which the program reads and never writes.
bool IsInstalledData(const std::string& path);
// Whether the program may write a stored scenario's folder: outside the installed data, the
// folder writable (while it does not exist yet, the nearest folder above it that does) and none
// of its files marked read-only.
bool IsStoredFolderWritable(const std::string& archiveFolder);
// The user's own folder for stored projects, where a project of the installed data is copied to
// be worked on: "UserTemplatesDir" for templates, else "ProjectArchiveDir".
std::string UserArchiveDir(bool templates);

// The current archive location (empty until set).
const std::string& CurrentLocation();
void SetCurrentLocation(const char* location);
// The project and scenario of the running session, set by the cache.
const std::string& CurrentProject();
const std::string& CurrentScenario();
void SetCurrentProjectScenario(const char* project, const char* scenario);

} // namespace projmodel

// The working folder of a scenario (ProjectsDir/project/scenario); with an empty scenario the
// projects folder itself, under which the project's own folder lies. 0 (and an empty text) for
// an invalid project or scenario name; a valid name's path is given before the folder exists.
int vlGetProjectDir(const char* project, const char* scenario, CString& folder);
