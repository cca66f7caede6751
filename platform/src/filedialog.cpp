// CFileDialog and CFolderPickerDialog: a file or folder chosen in Qt's file dialog by a user, or
// through the fields by a script; either way the choice is checked by the same rules.
#include "platform/src/commdlg_qt.h"

#include "platform/msgbox.h"
#include "platform/src/controls_qt.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <QtWidgets/QFileDialog>

#include <cstring>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CCommonDialog, CObject)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFolderPickerDialog, CCommonDialog)

namespace fs = std::filesystem;

namespace {

// Splits at each bar and takes the parts in pairs: "Text|*.txt;*.log|All|*.*||" gives Text with
// two patterns and All with one. An empty name ends the list, and a last name without patterns is
// left out.
std::vector<CFileDialog::Filter> ParseFilters(LPCTSTR filter)
{
    std::vector<CFileDialog::Filter> filters;
    if (!filter)
        return filters;
    std::vector<CString> parts;
    CString rest = filter;
    while (!rest.IsEmpty()) {
        const int bar = rest.Find('|');
        parts.push_back(bar < 0 ? rest : rest.Left(bar));
        // Without a bar the rest becomes empty, which ends the loop.
        rest = bar < 0 ? CString() : rest.Mid(bar + 1);
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].IsEmpty())
            break;
        CFileDialog::Filter f;
        f.name = parts[i];
        CString patterns = parts[i + 1];
        while (!patterns.IsEmpty()) {
            const int semicolon = patterns.Find(';');
            CString pattern = semicolon < 0 ? patterns : patterns.Left(semicolon);
            pattern.Trim();
            if (!pattern.IsEmpty())
                f.patterns.push_back(pattern);
            patterns = semicolon < 0 ? CString() : patterns.Mid(semicolon + 1);
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

// A filter as Qt shows it: the name, with the patterns in parentheses unless the name ends so.
QString QtFilter(const CFileDialog::Filter& filter)
{
    QStringList patterns;
    for (const CString& pattern : filter.patterns)
        patterns << platform::ToQt(pattern.c_str());
    const QString joined = patterns.join(u' ');
    const QString name = platform::ToQt(filter.name.c_str());
    // The name may list its patterns with semicolons, but Qt's form here has spaces: "Text
    // (*.txt;*.log)" becomes "Text (*.txt *.log)". Without this test the patterns would be shown
    // twice.
    if (name.endsWith(QStringLiteral("(") + joined + u')') || name.endsWith(QStringLiteral("(") + patterns.join(u';') + u')'))
        return name.left(name.lastIndexOf(u'(')) + u'(' + joined + u')';
    return name + QStringLiteral(" (") + joined + u')';
}

bool Exists(const fs::path& path)
{
    // With the error_code form, a path that cannot be examined counts as missing instead of
    // throwing out of the dialog.
    std::error_code error;
    return fs::exists(path, error);
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// Writes the chosen paths into the program's buffer: one path, or the folder and the names.
void FillFileBuffer(const std::vector<CString>& paths, bool multiple, LPTSTR buffer, DWORD capacity)
{
    if (!buffer || capacity == 0)
        return;
    std::string packed;
    // One path is written as "path\0\0". Several, such as /d/a.txt and /d/b.txt, become
    // "/d\0a.txt\0b.txt\0\0", with the folder taken from the first path.
    if (!multiple || paths.size() == 1) {
        packed = paths.empty() ? std::string() : paths.front().str();
        packed.push_back('\0');
    } else {
        packed = fs::path(paths.front().str()).parent_path().string();
        packed.push_back('\0');
        for (const CString& path : paths) {
            packed += fs::path(path.str()).filename().string();
            packed.push_back('\0');
        }
    }
    packed.push_back('\0');
    // A list too long is cut to the buffer, and its last two bytes become zeros, so a reader of
    // either one string or a list still finds an end. With a capacity of 8, "/d/abcdef.txt" leaves
    // "/d/abc" and two zeros.
    if (packed.size() > capacity) {
        packed.resize(capacity);
        packed[capacity - 1] = '\0';
        if (capacity > 1)
            packed[capacity - 2] = '\0';
    }
    std::memcpy(buffer, packed.data(), packed.size());
}

// Qt's file dialog with the program's checks before it closes.
class FileDialogWidget : public QFileDialog
{
public:
    FileDialogWidget(CFileDialog& owner, QWidget* parent) : QFileDialog(parent), m_owner(owner) {}

    // Closing depends on Choose: if it refuses, the base accept() is not called and the dialog
    // stays open for another try.
    void accept() override
    {
        std::vector<CString> names;
        for (const QString& file : selectedFiles())
            names.push_back(platform::FromQt(file));
        // Filter numbers count from 1 in m_ofn. A filter that is not found gives -1 + 1 = 0, which
        // is raised to 1 below.
        const int filter = static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
        if (m_owner.Choose(names, static_cast<DWORD>(std::max(1, filter)), platform::FromQt(directory().absolutePath())))
            QFileDialog::accept();
    }

private:
    CFileDialog& m_owner;
};

INT_PTR ShowFileDialog(CFileDialog& dialog, CWnd* parent)
{
    // Qt needs its application object before any widget is built.
    platform::EnsureGuiApplication();
    FileDialogWidget box(dialog, platform::WidgetFromHandle(platform::CommonDialogOwner(parent)));
    box.setWindowTitle(platform::ToQt(dialog.Title().c_str()));
    // The checks sit in the accept() override, so the dialog must be Qt's own widget and not one
    // drawn by the desktop.
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    // Choose asks about overwriting itself, and only with OFN_OVERWRITEPROMPT; Qt's question would
    // come on top of that.
    box.setOption(QFileDialog::DontConfirmOverwrite, true);
    box.setAcceptMode(dialog.IsOpenDialog() ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    const bool multiple = (dialog.m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    // AnyFile lets a name through that does not exist yet, leaving it to Choose and the flags
    // whether that is allowed.
    box.setFileMode(multiple && dialog.IsOpenDialog() ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    QStringList filters;
    for (const CFileDialog::Filter& filter : dialog.Filters())
        filters << QtFilter(filter);
    if (!filters.isEmpty()) {
        box.setNameFilters(filters);
        // nFilterIndex counts from 1, and the clamp turns 0 or a number past the end into a valid
        // one. The list is known not to be empty here, as the clamp requires.
        const int index = std::clamp(static_cast<int>(dialog.m_ofn.nFilterIndex), 1, static_cast<int>(filters.size()));
        box.selectNameFilter(filters[index - 1]);
    }
    box.setDirectory(platform::ToQt(dialog.StartFolder().c_str()));
    // The folder is already set, so only the last part of the initial name is passed on.
    if (!dialog.InitialFileName().IsEmpty())
        box.selectFile(platform::ToQt(fs::path(dialog.InitialFileName().str()).filename().string().c_str()));
    return box.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt ? lpszDefExt : ""),
      m_strFileName(lpszFileName ? lpszFileName : ""), m_filters(ParseFilters(lpszFilter))
{
    m_ofn.Flags = dwFlags;
    // The extension is kept without its dot because Choose puts one in: ".txt" is stored as "txt".
    if (m_strDefExt.GetLength() > 0 && m_strDefExt[0] == '.')
        m_strDefExt = m_strDefExt.Mid(1);
}

CFileDialog::~CFileDialog() = default;

CString CFileDialog::Title() const
{
    // Read when the dialog runs and not in the constructor, so the program can still fill in m_ofn
    // between the two.
    if (m_ofn.lpstrTitle && *m_ofn.lpstrTitle)
        return m_ofn.lpstrTitle;
    return m_bOpenFileDialog ? "Open" : "Save As";
}

// The folder set in m_ofn comes first, then the folder of the initial file name if it exists, and
// last the current folder.
CString CFileDialog::StartFolder() const
{
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        return m_ofn.lpstrInitialDir;
    const fs::path given(m_strFileName.str());
    if (given.has_parent_path() && IsFolder(given.parent_path()))
        return given.parent_path().string();
    std::error_code error;
    return fs::current_path(error).string();
}

// Both the Qt dialog and the field driver end here. False means that the choice is refused;
// m_chosen and m_ofn are written only after every name has passed, so a refusal in the middle of a
// list changes neither.
bool CFileDialog::Choose(const std::vector<CString>& names, DWORD filterIndex, const CString& folder)
{
    if (names.empty())
        return false;
    const bool multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    const CString caption = Title();
    const HWND owner = platform::CommonDialogOwner(m_pParentWnd);
    if (names.size() > 1 && !multiple) {
        MessageBox(owner, "Choose one file only.", caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::vector<CString> paths;
    for (const CString& name : names) {
        fs::path path(name.str());
        if (path.is_relative())
            path = fs::path(folder.str()) / path;
        // Done before the existence tests, so they look at the final name: with "txt" as default,
        // "report" is tested as "report.txt", while "report.old" stays as it is.
        if (!path.has_extension() && !m_strDefExt.IsEmpty())
            path += "." + m_strDefExt.str();
        const CString shown = path.string();
        const bool exists = Exists(path);
        // Either flag asks for an existing folder, in save dialogs too; the file itself is tested
        // only when opening.
        if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(path.parent_path())) {
            MessageBox(owner, (shown + "\nPath does not exist.\nCheck the path and try again.").c_str(), caption.c_str(),
                       MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
            MessageBox(owner, (shown + "\nFile not found.\nCheck the file name and try again.").c_str(), caption.c_str(),
                       MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // The question comes last in the condition, so it appears only when the other tests hold.
        // With OFN_FILEMUSTEXIST a missing file has already been refused above and no question is
        // asked.
        if (m_bOpenFileDialog && (m_ofn.Flags & OFN_CREATEPROMPT) && !exists &&
            MessageBox(owner, (shown + " does not exist.\nDo you want to create it?").c_str(), caption.c_str(),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists &&
            MessageBox(owner, (shown + " already exists.\nDo you want to replace it?").c_str(), caption.c_str(),
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
        paths.push_back(shown);
    }
    m_chosen = std::move(paths);
    m_ofn.nFilterIndex = filterIndex;
    // Reports the result in the caller's own buffer as well, for programs that read m_ofn instead
    // of calling GetPathName.
    FillFileBuffer(m_chosen, multiple, m_ofn.lpstrFile, m_ofn.nMaxFile);
    return true;
}

INT_PTR CFileDialog::DoModal()
{
    // Forgets an earlier run, so that after a cancel GetPathName does not answer the old file.
    m_chosen.clear();
    using platform::FieldDialogDriver;
    const auto folder = FieldDialogDriver::MakeField(stc1, "Static", StartFolder());
    const auto name = FieldDialogDriver::MakeField(edt1, "Edit", m_strFileName);
    auto types = FieldDialogDriver::MakeField(cmb1, "ComboBox", CString());
    for (const Filter& filter : m_filters)
        types.items.push_back(filter.name);
    if (!types.items.empty()) {
        // From the count starting at 1 to a list position starting at 0: an nFilterIndex of 2
        // selects item 1, and 0 selects the first item.
        types.selection = std::clamp(static_cast<int>(m_ofn.nFilterIndex), 1, static_cast<int>(types.items.size())) - 1;
        types.text = types.items[static_cast<std::size_t>(types.selection)];
    }
    platform::FieldDialogDriver driver(Title(), {folder, name, types}, [this](platform::FieldDialogDriver& d) {
        // Back to counting from 1. A negative selection, meaning none, is first raised to 0 and so
        // gives filter 1.
        return Choose(platform::SplitFileNames(d.Text(edt1)), static_cast<DWORD>(std::max(0, d.Selection(cmb1)) + 1),
                      d.Text(stc1));
    });
    // The two ways to choose are handed over together: the driver with its named fields, and a
    // function that shows the Qt dialog. Both store their result through Choose.
    const INT_PTR result = platform::RunCommonDialog(*this, GetRuntimeClass()->m_lpszClassName, driver,
                                                     [this] { return ShowFileDialog(*this, m_pParentWnd); });
    // IDOK is passed on only if Choose has stored a path, so after IDOK the getters have a file to
    // answer for.
    return result == IDOK && !m_chosen.empty() ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_chosen.empty() ? CString() : m_chosen.front();
}

CString CFileDialog::GetFileName() const
{
    return fs::path(GetPathName().str()).filename().string();
}

CString CFileDialog::GetFileExt() const
{
    const std::string extension = fs::path(GetPathName().str()).extension().string();
    // extension() includes the dot, which is dropped here: "a.txt" gives "txt".
    return extension.empty() ? CString() : CString(extension.substr(1));
}

CString CFileDialog::GetFileTitle() const
{
    // Takes off the last extension only: "a.tar.gz" gives "a.tar".
    return fs::path(GetPathName().str()).stem().string();
}

CString CFileDialog::GetFolderPath() const
{
    return fs::path(GetPathName().str()).parent_path().string();
}

POSITION CFileDialog::GetStartPosition() const
{
    // A POSITION here is no real pointer but an index counted from 1, so that null is free to mean
    // the end.
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos);
    // Null or a position past the list, for example one kept from a longer earlier choice, gives
    // an empty path and ends the walk.
    if (index == 0 || index > m_chosen.size()) {
        pos = nullptr;
        return CString();
    }
    // Moves on before answering: with two paths, pos goes from 1 to 2 and then to null, while the
    // calls return items 0 and 1.
    pos = index < m_chosen.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_chosen[index - 1];
}

// ---- CFolderPickerDialog ----

namespace {

class FolderDialogWidget : public QFileDialog
{
public:
    FolderDialogWidget(CFolderPickerDialog& owner, QWidget* parent) : QFileDialog(parent), m_owner(owner) {}
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // As with files, a refused folder leaves the dialog open.
        if (!chosen.isEmpty() && m_owner.Choose(platform::FromQt(chosen.front())))
            QFileDialog::accept();
    }

private:
    CFolderPickerDialog& m_owner;
};

} // namespace

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_strFolder(lpszFolder ? lpszFolder : "")
{
}

bool CFolderPickerDialog::Choose(const CString& folder)
{
    const fs::path path(folder.str());
    // An empty name is refused as well as a path that is missing or is not a folder.
    if (folder.IsEmpty() || !IsFolder(path)) {
        MessageBox(platform::CommonDialogOwner(m_pParentWnd), (folder + "\nPath does not exist.\nCheck the path and try again.").c_str(),
                   m_strTitle.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Stores one plain absolute form: "/a/b/../c/" becomes "/a/c/", and the step below takes off
    // the last slash. The length test keeps the root "/" whole.
    m_strFolder = fs::absolute(path).lexically_normal().string();
    if (m_strFolder.GetLength() > 1 && m_strFolder.Right(1) == "/")
        m_strFolder = m_strFolder.Left(m_strFolder.GetLength() - 1);
    return true;
}

INT_PTR CFolderPickerDialog::DoModal()
{
    // m_strFolder is both the starting folder and the result; Choose replaces it only on success,
    // so a cancelled dialog leaves it as it was.
    platform::FieldDialogDriver driver(m_strTitle, {platform::FieldDialogDriver::MakeField(edt1, "Edit", m_strFolder)},
                                       [this](platform::FieldDialogDriver& d) { return Choose(d.Text(edt1)); });
    return platform::RunCommonDialog(*this, GetRuntimeClass()->m_lpszClassName, driver, [this]() -> INT_PTR {
        platform::EnsureGuiApplication();
        FolderDialogWidget box(*this, platform::WidgetFromHandle(platform::CommonDialogOwner(m_pParentWnd)));
        box.setWindowTitle(platform::ToQt(m_strTitle.c_str()));
        box.setOption(QFileDialog::DontUseNativeDialog, true);
        box.setOption(QFileDialog::ShowDirsOnly, true);
        box.setFileMode(QFileDialog::Directory);
        if (!m_strFolder.IsEmpty())
            box.setDirectory(platform::ToQt(m_strFolder.c_str()));
        return box.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
}
