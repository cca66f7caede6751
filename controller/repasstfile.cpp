/*
 * Reads the pairs of output sheet and template from the reporting assistant's object file and acts
 * on them. The queries and the template run take a ReadHold, load the entry record into two owned
 * lists and walk them by a common index; the hold lets go of the file on whichever return is
 * taken. The template run also checks where a sheet lies, makes a missing one from the empty
 * sheet, and stops at the first entry it can fill. Edit instead loads the file for update and ends
 * that load before the editor opens.
 */
#include "controller/repasstfile.h"

#include "controller/zovshell_lifecycle.h"
#include "controller/repasstdlg.h"
#include "controller/reportassistant.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr int kDescriptionLength = 256;
constexpr std::size_t kTemplatePiece = 512;

// Loads the object file for reading for the life of the object.
class ReadHold
{
public:
    // An empty name counts as not loaded, and the destructor releases only what was loaded here.
    explicit ReadHold(const CString& file) : m_file(file), m_loaded(!file.IsEmpty() && _vl_ld_31(file.c_str())) {}
    ~ReadHold()
    {
        if (m_loaded)
            _vl_ld_33(m_file.c_str());
    }
    // A copy would release the same load a second time.
    ReadHold(const ReadHold&) = delete;
    ReadHold& operator=(const ReadHold&) = delete;
    explicit operator bool() const { return m_loaded; }

private:
    CString m_file;
    bool m_loaded;
};

struct Entries
{
    std::unique_ptr<CStrList> names;
    std::unique_ptr<CStrList> values;
};

// Takes ownership of the two lists. Both pointers are null when the record is missing or can't be
// loaded, which is why callers test names before using either.
Entries LoadEntries(const CString& file, const CString& record)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    if (!_vl_ld_27(file.c_str(), record.c_str()) || !lo_load_list2_all(file.c_str(), record.c_str(), &names, &values))
        return {};
    return {std::unique_ptr<CStrList>(names), std::unique_ptr<CStrList>(values)};
}

bool Exists(const CString& path)
{
    return platform::FileExists(platform::NativePath(path.str()));
}

// Whether any piece of the template (read as the reader reads it, 512 bytes at a time) holds
// the description marker.
bool AsksForDescription(const CString& templatePath)
{
    std::ifstream in(platform::NativePath(templatePath.str()), std::ios::binary);
    std::string piece;
    char c = 0;
    while (in.get(c)) {
        piece += c;
        // A piece ends after a newline or at 511 characters, the room a 512-byte buffer leaves
        // beside its terminator. A marker cut by that limit is not found: one starting at offset
        // 508 of a long line has only three of its seven characters in the piece.
        if (c == '\n' || piece.size() == kTemplatePiece - 1) {
            if (piece.find("_DESCR_") != std::string::npos)
                return true;
            piece.clear();
        }
    }
    // The last piece may lack a newline and is checked here; a file that can't be opened yields no
    // piece and so false.
    return piece.find("_DESCR_") != std::string::npos;
}

void RefuseOutside(const CString& path)
{
    CString message;
    message.Format("The reporting assistant sheet %s is neither in the project's folder nor in the user data "
                   "folder, so it is not written.",
                   path.c_str());
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// weakly_canonical resolves the part of the path that exists and tidies the rest, so a sheet still
// to be made can be judged too. IsInside refuses the empty string returned on error.
std::string Canonical(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? std::string() : canonical.string();
}

bool IsInside(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    // The closing slash keeps a sibling with the same beginning out: "/a/job2/x.vls" does not
    // start with "/a/job/". The folder itself is not inside either.
    const std::string root = folder.back() == '/' ? folder : folder + "/";
    return path.compare(0, root.size(), root) == 0;
}

} // namespace

bool IsReportingAssistantWritable(const CString& path)
{
    // The current folder is read at the time of the call, so the same path can get another answer
    // after a change of folder.
    const std::string target = Canonical(platform::NativePath(path.str()));
    return IsInside(target, Canonical(platform::CurrentFolder())) ||
           IsInside(target, Canonical(platform::NativePath(vlreg::InstallFolder("UserDataDir"))));
}

ReportingAssistantFile::ReportingAssistantFile(const char* fileName) : m_fileName(fileName ? fileName : "") {}

// The result is empty alike for a file that can't be loaded, a missing record and a record without
// entries.
CString ReportingAssistantFile::GetLastEntryName()
{
    ReadHold hold(m_fileName);
    if (!hold)
        return CString();
    const Entries entries = LoadEntries(m_fileName, m_entryRecord);
    return entries.names && !entries.names->IsEmpty() ? entries.names->GetAt(entries.names->GetCount() - 1) : CString();
}

int ReportingAssistantFile::HasEntries()
{
    ReadHold hold(m_fileName);
    if (!hold)
        return 0;
    const Entries entries = LoadEntries(m_fileName, m_entryRecord);
    return entries.names && !entries.names->IsEmpty() ? 1 : 0;
}

int ReportingAssistantFile::GetFirstExistingSheet(CStrList& sheets)
{
    ReadHold hold(m_fileName);
    if (!hold)
        return 0;
    const Entries entries = LoadEntries(m_fileName, m_entryRecord);
    for (int i = 0; entries.names && i < entries.names->GetCount(); ++i) {
        const CString& name = entries.names->GetAt(i);
        if (name.IsEmpty())
            continue;
        if (Exists(name)) {
            sheets.AddTail(name);
            break;
        }
        CString message;
        message.Format("The reporting assistant file %s doesn't exist. Please update the file location using the menu "
                       "Tools>>Options>>Reporting Assistant.",
                       name.c_str());
        AfxMessageBox(message.c_str(), MB_OK);
    }
    // This is 1 even when no sheet was found, so the caller has to look at the list itself.
    return 1;
}

int ReportingAssistantFile::RunTemplateAssistant(HWND)
{
    if (m_fileName.IsEmpty())
        return 0;
    // The hold lasts until the function returns, so the file stays loaded while the sheet is being
    // filled.
    ReadHold hold(m_fileName);
    if (!hold)
        return 0;
    const Entries entries = LoadEntries(m_fileName, m_entryRecord);
    const CString emptySheet = platform::PathJoin(vlreg::InstallFolder("TemplatesDir"), "Empty.vls").c_str();
    for (int i = 0; entries.names && i < entries.names->GetCount() && i < entries.values->GetCount(); ++i) {
        const CString& sheet = entries.names->GetAt(i);
        const CString& templatePath = entries.values->GetAt(i);
        if (sheet.IsEmpty() || templatePath.IsEmpty())
            continue;
        // Sheets are made and filled only where the program may write.
        if (!IsReportingAssistantWritable(sheet)) {
            RefuseOutside(sheet);
            if (Exists(sheet))
                return 0;   // read as it is, never written
            continue;
        }
        // TRUE makes CopyFile fail rather than replace a file that has appeared since the test. An
        // entry whose sheet can't be made is passed over for the next one.
        if (!Exists(sheet) &&
            !(Exists(emptySheet) && CopyFile(emptySheet.c_str(), platform::NativePath(sheet.str()).c_str(), TRUE)))
            continue;
        CString description;
        if (AsksForDescription(templatePath))
            dlgbridge_get_value("Reporting Assistant", "Please Enter the Description for this entry", kDescriptionLength,
                                description);
        // The description is still empty here when the template has no marker. One filled sheet
        // ends the run.
        pcut_DoTemplateReportAssistant(sheet.c_str(), templatePath.c_str(), description.c_str());
        return 0;
    }
    return 0;
}

int ReportingAssistantFile::Edit(HWND owner)
{
    const char* file = m_fileName.c_str();
    if (!_vl_ld_32(file)) {
        // A project without the file gets it, with both records.
        if (_vl_af3_11(file) != OBJF_OK)
            return 0;
        _vl_ld_20(file, m_entryRecord.c_str(), "");
        _vl_ld_20(file, m_templateRecord.c_str(), "");
    }
    Entries entries = LoadEntries(m_fileName, m_entryRecord);
    std::unique_ptr<CStrList> templates(lo_load_list2(file, m_templateRecord.c_str()));
    // Without stored templates the editor offers those the entries use, one per entry, repeats
    // included.
    if (!templates || templates->IsEmpty()) {
        templates = std::make_unique<CStrList>();
        for (int i = 0; entries.values && i < entries.values->GetCount(); ++i)
            templates->AddTail(entries.values->GetAt(i));
    }
    // Ends this load before the editor opens, since its OnOK loads the file for update itself. It
    // also has to precede the test below, whose early return would otherwise leave the file
    // loaded.
    _vl_ld_34(file);
    if (!entries.names)
        return 0;
    // The folder is put back after the dialog, because a plain file name such as "CMN_INFO" and
    // the check for writable sheets both depend on it.
    const std::string folder = platform::CurrentFolder();
    zov_dlgs_edit_repasst(owner, entries.names.get(), entries.values.get(), templates.get(), file);
    platform::SetCurrentFolder(folder);
    return 0;
}

int IsReportingAssistantFileValid(const char* fileName)
{
    const CString last = ReportingAssistantFile(fileName).GetLastEntryName();
    // Only the file name is compared, without regard to case: a last entry ending in "EQUIP.VLS"
    // gives 0 whatever its folder, one ending in "mysheet.vls" gives 1.
    const CString name(platform::FileNameOf(platform::NativePath(last.str())).c_str());
    if (name.IsEmpty())
        return 0;
    for (const char* standard : {"equip.vls", "projsum.vls", "cashflow.vls", "execsum.vls"})
        if (name.CompareNoCase(standard) == 0)
            return 0;
    return 1;
}

int HasReportingAssistantInfo(const char* fileName)
{
    return ReportingAssistantFile(fileName).HasEntries();
}
