// The clipboard object file held open while one operation changes it: made when missing, written
// back once at the end, so another instance never reads a half-made clipboard, and forgotten
// unwritten when the operation gives up or another instance changed it at the same time.
#pragma once

#include "controller/loadedfilehold.h"
#include "platform/cstring.h"

#include <map>
#include <string>

class ClipboardSession
{
public:
    ClipboardSession();
    ~ClipboardSession();
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    bool IsOpen() const { return m_open; }
    const char* File() const { return m_file.c_str(); }
    // Makes the record empty (removed first when present).
    void RenewRecord(const char* record);
    // A text entry (kind "c") of a list record, made when missing.
    void WriteEntry(const char* record, const char* name, const char* value);
    // Makes the named record the only selected one, copied under these units; an empty name
    // leaves none selected.
    void SelectOnly(const CString& name, const CString& units);
    // Writes the file back; false (the user told, nothing written) on any failure.
    bool Save();
    // Keeps an object file that copies are read from loaded until the session ends (loaded
    // here only when it was not): a drop copies thousands of components from one file, and
    // finding whether a file is loaded resolves its name anew each time.
    void KeepSourceLoaded(const std::string& source) { m_sources.try_emplace(source, source, false); }

private:
    std::string m_file;
    bool m_open = false;
    std::map<std::string, LoadedFileHold> m_sources;
};

// Whichever project object file an operation reads (an imported source's numbered file) is taken
// instead of the project's own for the life of this object, which is then taken again.
class ProjectFileSwitch
{
public:
    ProjectFileSwitch(const std::string& projectFile, const std::string& wanted);
    ~ProjectFileSwitch();
    ProjectFileSwitch(const ProjectFileSwitch&) = delete;
    ProjectFileSwitch& operator=(const ProjectFileSwitch&) = delete;

private:
    std::string m_projectFile;
    std::string m_wanted;
    bool m_released = false;
    bool m_loaded = false;
};
