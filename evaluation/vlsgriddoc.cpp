/*
 * Holds one result sheet, which lives in two sibling files: the sheet itself (vls) and an archive
 * of its grid (vlt). Opening prefers the archive; if that is missing or damaged, a reader on the
 * sheet file supplies the row and column counts and the values. The path name must be set before
 * the reader is opened, because the reader's path is derived from it. Saving writes only the
 * archive, and it happens whenever the frame asks whether it may close.
 */
#include "evaluation/vlsgriddoc.h"

#include "evaluation/vlsgridview.h"
#include "evaluation/vlstext.h"
#include "imports/spreadsheet_file/cpcell.h"
#include "platform/carchive.h"
#include "platform/cexception.h"
#include "platform/cfile.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

IMPLEMENT_DYNCREATE(CVlsGridDoc, CDocument)

BEGIN_MESSAGE_MAP(CVlsGridDoc, CDocument)
    ON_COMMAND(resources::ID_SET_STYLE, &CVlsGridDoc::OnSetStyle)
END_MESSAGE_MAP()

namespace {

// The file beside the path with the three-letter extension: an existing file whose extension
// differs only in case, else the extension in the case of the path's own ("PROJSUM.VLS" and
// "PROJSUM.VLT"). File names are case-sensitive here, while the sheets and their archives are
// named in either case. FALSE when the extension cannot be changed.
BOOL SiblingPath(CString& path, const char* ext)
{
    const std::string original = path.str();
    const std::size_t point = original.find_last_of('.');
    // The first letter of the extension decides for the whole of it; a path without an extension
    // gets lower case.
    const bool upper = point != std::string::npos && point + 1 < original.size() &&
                       std::isupper(static_cast<unsigned char>(original[point + 1]));
    std::string wanted(ext);
    for (char& c : wanted)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    if (!ChangeFileExtension(path, wanted.c_str()))
        return FALSE;
    if (platform::FileExists(path.str()))
        return TRUE;
    // The folder is searched only when the exact name does not exist. If it cannot be opened, or
    // nothing matches, the path keeps the wanted name and the answer is still TRUE, so callers
    // must check for the file themselves.
    std::error_code error;
    const std::filesystem::path wantedPath(path.str());
    for (const auto& entry : std::filesystem::directory_iterator(wantedPath.parent_path().empty() ? "." : wantedPath.parent_path(), error))
        if (CString(entry.path().filename().string()).CompareNoCase(wantedPath.filename().string().c_str()) == 0) {
            path = CString((wantedPath.parent_path() / entry.path().filename()).string());
            break;
        }
    return TRUE;
}

} // namespace

CVlsGridDoc::CVlsGridDoc() = default;
CVlsGridDoc::~CVlsGridDoc() = default;

// EQUIP and EQUIP1 to EQUIP9 count as equipment sheets; EQUIP0 and EQUIP10 do not.
BOOL CVlsGridDoc::IsEquipmentSheetPath(const CString& path)
{
    if (IsSameFileTitle(path, "EQUIP"))
        return TRUE;
    for (char digit = '1'; digit <= '9'; ++digit)
        if (IsSameFileTitle(path, CString(std::string("EQUIP") + digit)))
            return TRUE;
    return FALSE;
}

void CVlsGridDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A document without a grid stores a null object. It reads back as null, which LoadArchive
        // treats as a damaged archive.
        ar << static_cast<const CObject*>(m_pParam.get());
        return;
    }
    // ReadObject throws when the archive holds an object of another class, so the cast is reached
    // only with a grid parameter object or null. The document owns the result.
    m_pParam.reset(static_cast<CGXGridParam*>(ar.ReadObject(RUNTIME_CLASS(CGXGridParam))));
}

BOOL CVlsGridDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_pParam.reset();
    return TRUE;
}

BOOL CVlsGridDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    SetModifiedFlag(FALSE);
    const CString path(lpszPathName ? lpszPathName : "");
    // Set before anything is loaded, since OpenSheetReader takes its path from the document.
    SetPathName(path.c_str());
    if (!HasFileExtension(path, "vls") && !HasFileExtension(path, "vlt"))
        return FALSE;
    // Either file name opens the same pair: "CASHFLOW.VLT" leads to "CASHFLOW.VLS" and back. The
    // sheet file has to exist even when the archive alone could fill the grid.
    CString sheetPath = path, archivePath = path;
    if (!SiblingPath(sheetPath, "vls") || !SiblingPath(archivePath, "vlt"))
        return FALSE;
    if (!platform::FileExists(sheetPath.str()))
        return FALSE;
    switch (LoadArchive(archivePath)) {
    case ArchiveLoad::loaded:
        break;
    case ArchiveLoad::damaged:
    case ArchiveLoad::missing:
        // Without a usable archive the sheet file must be readable, or opening fails. After a
        // loaded archive no reader is opened here.
        if (!OpenSheetReader())
            return FALSE;
        break;
    }
    m_bEquipmentSheet = IsEquipmentSheetPath(sheetPath);
    return TRUE;
}

CVlsGridDoc::ArchiveLoad CVlsGridDoc::LoadArchive(const CString& archivePath)
{
    CFile file;
    // Any failure to open counts as missing, so the sheet opens from its own file without a
    // message.
    if (!file.Open(archivePath.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return ArchiveLoad::missing;
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        if (m_pParam)
            return ArchiveLoad::loaded;
        // The file is closed before it is renamed, here and in the handler below. There Abort is
        // used because it closes without throwing again.
        file.Close();
        SetDamagedArchiveAside(archivePath, "It holds no grid.");
    } catch (const CException& e) {
        file.Abort();
        m_pParam.reset();
        SetDamagedArchiveAside(archivePath, e.GetMessageText());
    }
    return ArchiveLoad::damaged;
}

void CVlsGridDoc::SetDamagedArchiveAside(const CString& archivePath, const CString& cause)
{
    // "PROJSUM.VLT" becomes "PROJSUM.VLT.damaged", replacing an earlier file of that name. This
    // frees the archive's name, so the next save does not overwrite the damaged one.
    const std::string aside = archivePath.str() + ".damaged";
    std::error_code error;
    std::filesystem::rename(archivePath.str(), aside, error);
    CString text = "The layout file " + archivePath + " is damaged (" + cause + ").\n";
    text += error ? CString("It could not be set aside; the sheet opens with the standard layout.")
                  : "It was kept as " + CString(aside) + "; the sheet opens with the standard layout.";
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL CVlsGridDoc::OpenSheetReader()
{
    CString path = GetPathName();
    if (!SiblingPath(path, "vls"))
        return FALSE;
    // The former reader goes first, so a failure further down leaves the document with none
    // instead of an outdated one.
    m_pReader.reset();
    auto reader = std::make_unique<CPcell>();
    if (!reader->sslib_open(path.c_str(), nullptr))
        return FALSE;
    // The reader's last row and column count from zero: a last row of 41 means 42 rows. A sheet of
    // exactly the maximum size still passes the check below.
    const int rowCount = reader->m_nLastRow + 1;
    const int colCount = reader->m_nLastCol + 1;
    if (rowCount > kMaxSheetRows || colCount > kMaxSheetColumns) {
        reader->sslib_close();
        char text[600];
        std::snprintf(text, sizeof text, "The sheet %s has more than %d rows or %d columns and cannot be shown.",
                      path.c_str(), kMaxSheetRows, kMaxSheetColumns);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The members take over the reader and its counts only after every check has passed.
    m_pReader = std::move(reader);
    m_nFirstRow = m_pReader->m_nFirstRow;
    m_nFirstCol = m_pReader->m_nFirstCol;
    m_nRowCount = rowCount;
    m_nColCount = colCount;
    return TRUE;
}

void CVlsGridDoc::CloseSheetReader()
{
    if (!m_pReader)
        return;
    m_pReader->sslib_close();
    m_pReader.reset();
}

void CVlsGridDoc::ReloadFromSheet()
{
    // The reader is closed and opened anew so that the values come from the file as it is now. The
    // flag is set only while the views update.
    CloseSheetReader();
    OpenSheetReader();
    m_bReloading = TRUE;
    UpdateAllViews(nullptr);
    m_bReloading = FALSE;
}

BOOL CVlsGridDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    // Whatever extension comes in, the archive's is used. CanCloseFrame passes the document's own
    // path, usually the sheet's, and saving under that name would overwrite the sheet with the
    // serialized grid.
    CString archivePath(lpszPathName ? lpszPathName : "");
    if (!SiblingPath(archivePath, "vlt"))
        return FALSE;
    if (!CDocument::OnSaveDocument(archivePath.c_str()))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CVlsGridDoc::OnCloseDocument()
{
    // The reader has to be closed first, because the base class may delete this document.
    CloseSheetReader();
    CDocument::OnCloseDocument();
}

BOOL CVlsGridDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    // The archive is written whether or not the document was modified. A failed save is only
    // reported; the base class still decides about closing, and after a successful save the
    // cleared modified flag leaves it nothing to ask.
    if (!OnSaveDocument(GetPathName().c_str()))
        AfxMessageBox("CanCloseFrame:  Could not save document.", MB_OK);
    return CDocument::CanCloseFrame(pFrame);
}

void CVlsGridDoc::OnSetStyle()
{
    // The command arrives at the document, but the view carries it out. It goes to the active view
    // of the active child frame, and nothing happens when that is not a result grid.
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* frame = main ? main->GetActiveFrame() : nullptr;
    if (auto* view = frame ? dynamic_cast<CVlsGridView*>(frame->GetActiveViewWnd()) : nullptr)
        view->OnSetStyle();
}
