// The area components are pasted into, with what every paste into it reads: the area's source
// and numbered project file, the clipboard open for reading, the open project and the area's
// object. A paste keeps one for itself; a copy-drop pastes once a component and keeps one for
// the whole drop, so these are worked out once, not once a component. The area's object reads
// and writes the project file directly, so one kept across pastes sees what the others changed.
#pragma once

#include "controller/loadedfilehold.h"
#include "imports/list/strlist.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/cstring.h"

#include <memory>
#include <optional>
#include <string>

// The clipboard object file open for reading for the life of this object.
class ClipboardReader
{
public:
    ClipboardReader();
    ~ClipboardReader();
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    bool IsOpen() const { return m_open; }
    const char* File() const { return m_file.c_str(); }
    bool Has(const char* record) const;
    // The names of a list record whose value is the units.
    CStrList EntriesOf(const char* record, const CString& units) const;

private:
    std::string m_file;
    bool m_open = false;
};

class PasteTarget
{
public:
    // openProject: the project the caller holds open for the pastes; null opens it on first use.
    PasteTarget(const CString& source, const CString& area, CvlProject* openProject);
    PasteTarget(const PasteTarget&) = delete;
    PasteTarget& operator=(const PasteTarget&) = delete;

    const CString& Source() const { return m_source; }
    const CString& Area() const { return m_area; }
    // The project file of the area's source (an imported source's numbered file).
    const CString& NumberedFile() const { return m_numberedFile; }

    // Opened on first use; closed again before the clipboard's area specifications are pasted,
    // which read it themselves.
    const ClipboardReader& Clipboard();
    void CloseClipboard() { m_clipboard.reset(); }

    // The project, opened with these names when the caller gave none.
    CvlProject& Project(unsigned userInstance, const char* projectName, const char* scenario);
    const std::string& ProjectFile() const { return m_projectFile; }
    // Keeps the project file loaded for reading while the target lives (loaded here only when
    // it was not): finding whether a file is loaded resolves its name anew each time.
    void KeepProjectFileReadable();
    // The area's object in the project (its class read from the project file); null when the
    // project or the area is not valid. Made on the first call after Project.
    const CvlProjectObject* AreaObject();
    // Whether the project has a bulk file, looked for on the first call only: pastes make none
    // (a bulk set is only copied from that file into it), so a project without one keeps having
    // none while they last. False before the area's object is made.
    bool HasBulkFile();

private:
    CString m_source;
    CString m_area;
    CString m_numberedFile;
    CvlProject* m_project;
    std::unique_ptr<CvlProject> m_opened;
    std::string m_projectFile;
    std::optional<LoadedFileHold> m_readableProjectFile;
    std::optional<ClipboardReader> m_clipboard;
    std::unique_ptr<CvlProjectObject> m_areaObject;
    std::optional<bool> m_hasBulkFile;
};
