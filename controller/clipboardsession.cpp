/*
 * Keeps the clipboard's object file loaded while an operation edits it, and swaps project files
 * for the time of a read. The constructor prepares and loads the file, the record methods change
 * the loaded copy, and Save writes it. m_open tells whether there are changes still to be written
 * or dropped; callers test IsOpen before editing, as the record methods do not.
 */
#include "controller/clipboardsession.h"

#include "controller/clipboardfile.h"
#include "imports/object_file/object_file.h"
#include "platform/msgbox.h"

namespace {
constexpr const char* kTextKind = "c";
constexpr const char* kNotWritten = "The clipboard could not be written. Nothing was copied.";
} // namespace

ClipboardSession::ClipboardSession() : m_file(clipboardfile::File())
{
    m_open = clipboardfile::Prepare() && _vl_af3_2(m_file.c_str()) == OBJF_OK;
    // Scratch data: written in one step under the folder's lock, so another instance reads it
    // whole, but not flushed to disk, since nothing needs it after a restart.
    if (m_open)
        lo_mark_scratch(m_file.c_str());
    if (m_open && !_vl_af3_32(m_file.c_str(), clipboardfile::kCopiedItems))
        _vl_af3_12(m_file.c_str(), clipboardfile::kCopiedItems);
}

// A session that ends without Save drops its loaded copy, and the changes with it.
ClipboardSession::~ClipboardSession()
{
    if (m_open)
        ftClearFile(m_file.c_str());
}

void ClipboardSession::RenewRecord(const char* record)
{
    _vl_ld_25(m_file.c_str(), record);
    _vl_af3_12(m_file.c_str(), record);
}

void ClipboardSession::WriteEntry(const char* record, const char* name, const char* value)
{
    if (!_vl_af3_32(m_file.c_str(), record))
        _vl_af3_12(m_file.c_str(), record);
    _vl_af3_18(m_file.c_str(), record, name, kTextKind, value);
}

// The entry's name is the component's name and its value the units.
void ClipboardSession::SelectOnly(const CString& name, const CString& units)
{
    RenewRecord(clipboardfile::kSelectedComponents);
    if (!name.IsEmpty())
        WriteEntry(clipboardfile::kSelectedComponents, name.c_str(), units.c_str());
}

bool ClipboardSession::Save()
{
    // A session that never opened, or was saved before, gives false without a message.
    if (!m_open)
        return false;
    const int status = _vl_af3_4(m_file.c_str());
    if (status == OBJF_OK) {
        m_open = false;
        return true;
    }
    // The copy is dropped and the session closed before the message box, which dispatches messages
    // while it is up.
    ftClearFile(m_file.c_str());
    m_open = false;
    AfxMessageBox(status == OBJF_CONFLICT ? clipboardfile::kChangedElsewhere : kNotWritten, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

ProjectFileSwitch::ProjectFileSwitch(const std::string& projectFile, const std::string& wanted)
    : m_projectFile(projectFile), m_wanted(wanted)
{
    // With the same name in any letter case both flags stay false, so the destructor does nothing.
    if (CString(wanted.c_str()).CompareNoCase(projectFile.c_str()) == 0)
        return;
    // Set only when the project file was loaded and its release succeeded; otherwise the
    // destructor must not load it.
    m_released = _vl_ld_57(m_projectFile.c_str()) && _vl_ld_33(m_projectFile.c_str());
    m_loaded = _vl_ld_31(m_wanted.c_str()) != 0;
}

ProjectFileSwitch::~ProjectFileSwitch()
{
    // Undoes the constructor in reverse: the wanted file goes before the project's own is taken
    // again.
    if (m_loaded)
        _vl_ld_33(m_wanted.c_str());
    if (m_released)
        _vl_ld_32(m_projectFile.c_str());
}
