// The library manager's Import: a file from outside the libraries becomes a library file of the
// selected folder, under a name the user gives, once it has shown that it holds what the kind
// keeps. The project model makes the file (vlImportExternalLibrariesFile); this side chooses the
// source, its import kind, and checks it first.
#include "palettes/devoptions.h"

#include "imports/file_lock/filesafe.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/transfer.h"
#include "palettes/devoptionskinds.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <string>

namespace {

constexpr const char* kDevImportDialogTitle = "Select a File for Import";
constexpr const char* kDevImportCaption = "Message";
constexpr const char* kDevImportInvalidFile = "Invalid file selection.";
constexpr int kDevImportStandardBasis = 2205;
constexpr const char* kDevImportStandardBasisRecord = "Standard Basis Input File";

constexpr const char* kDevImportObjectFilter = "VELMAR Object files (*.tjq)|*.tjq|";
constexpr const char* kDevImportSpecsFilter = "VELMAR 2000 Specs file (specs)|*.*|";

constexpr const char* kDevImportBrindleNote =
    "Please note that after importing Brindle 14.0 projects, you will have to re-enter Wage Rates and "
    "Productivities.\nNew features have been added to give you more control over these values. (Please consult "
    "with the User Manual.)";

// The filters of the kinds whose files are no object files.
struct DevImportFilter
{
    int code;
    const char* filter;
};
constexpr DevImportFilter kDevImportFilters[] = {
    {2220, "Codes of Account files (*.COA;*.DAT)|*.COA;*.DAT|"},
    {kLibraryKindIndexing, "Indexing files (*.DAT)|*.DAT|"},
    {kLibraryKindEquipmentModels, "Equipment Model Library files (*.EML)|*.EML|"},
    {kLibraryKindUnitCosts, "Unit Costs Library files (*.LIB)|*.LIB|"},
};

// The record an object file must hold to be imported as a library of the kind.
struct DevImportProof
{
    int code;
    const char* record;
};
constexpr DevImportProof kDevImportProofs[] = {
    {kDevImportStandardBasis, kDevImportStandardBasisRecord},
    {2405, "Investment Analysis Parameters"},
    {kLibraryKindUnitsOfMeasure, "units of measure"},
    {kLibraryKindComponentMaps, "Simulation Models"},
    {2305, "Operating Unit Costs"},
    {1805, "_List_of_Raw_Materials_"},
    {1905, "_List_of_Products_"},
    {2005, "_List_of_Utility_Materials_"},
};

const char* DevImportProofRecord(int code)
{
    for (const DevImportProof& proof : kDevImportProofs)
        if (proof.code == code)
            return proof.record;
    return nullptr;
}

// The edition flags that decide how a standard basis is imported.
struct DevImportEditions
{
    bool plexo = false;
    bool zov = false;
    bool rxt = false;
    bool brindle = false;
    bool tessary = false;
};

// The standard basis's filter and import kind by the edition flags, first match first.
struct DevImportBasisChoice
{
    std::string filter;
    int kind;
};

DevImportBasisChoice DevImportBasisByEditions(const DevImportEditions& e)
{
    if (e.plexo && e.zov)
        return {std::string(kDevImportObjectFilter) + kDevImportSpecsFilter, VL_LIBRARY_IMPORT_OBJECT_FILE};
    if (e.plexo)
        return {kDevImportSpecsFilter, VL_LIBRARY_IMPORT_OLD_SPECS};
    if (e.zov)
        return {kDevImportObjectFilter, VL_LIBRARY_IMPORT_OBJECT_FILE};
    if (e.rxt)
        return {"VELMAR Project Manager files (*.rxt)|*.rxt|", VL_LIBRARY_IMPORT_RXT};
    if (e.brindle)
        return {"Brindle files (*.bdl)|*.bdl|", VL_LIBRARY_IMPORT_BRINDLE};
    if (e.tessary)
        return {kDevImportObjectFilter, VL_LIBRARY_IMPORT_TESSARY_OBJECT_FILE};
    // No edition imports a standard basis: the kind stays unset and the import is refused.
    return {kDevImportObjectFilter, VL_LIBRARY_IMPORT_PLAIN_FILE};
}

std::string DevImportFilterOf(int code, const DevImportEditions& editions)
{
    std::string filter = kDevImportObjectFilter;
    if (code == kDevImportStandardBasis)
        filter = DevImportBasisByEditions(editions).filter;
    for (const DevImportFilter& row : kDevImportFilters)
        if (row.code == code)
            filter = row.filter;
    return filter + "|";
}

// The chosen file's extension (or its name "SPECS") overrides the kind the editions gave.
int DevImportBasisKindOf(const std::string& path, int editionKind)
{
    const CString extension(platform::ExtensionOf(path).c_str());
    const CString name(platform::FileNameOf(path).c_str());
    if (extension.CompareNoCase(".BDL") == 0)
        return VL_LIBRARY_IMPORT_BRINDLE;
    if (extension.CompareNoCase(".RXT") == 0)
        return VL_LIBRARY_IMPORT_RXT;
    if (extension.CompareNoCase(".VL2") == 0 || name.CompareNoCase("SPECS") == 0)
        return VL_LIBRARY_IMPORT_OLD_SPECS;
    if (extension.CompareNoCase(".tjq") == 0)
        return VL_LIBRARY_IMPORT_OBJECT_FILE;
    return editionKind;
}

bool DevImportBasisAllowed(const DevImportEditions& e, int kind)
{
    return e.plexo || e.tessary || (e.zov && kind == VL_LIBRARY_IMPORT_OBJECT_FILE) ||
           ((e.rxt || e.brindle) && (kind == VL_LIBRARY_IMPORT_BRINDLE || kind == VL_LIBRARY_IMPORT_RXT));
}

void DevImportTell(const char* text)
{
    MessageBox(nullptr, text, kDevImportCaption, MB_OK);
}

// Whether the chosen file is named as an object file. The object-file layer opens <base>.tjq,
// so for a file of any other extension it would read a neighbour instead of the chosen file.
bool DevImportIsObjectFileName(const std::string& path)
{
    return CString(platform::ExtensionOf(path).c_str()).CompareNoCase(projectfiles::kObjectFileExtension) == 0;
}

// Whether the chosen object file holds the record; the import only reads the source, so it is
// let go without being written.
bool DevImportObjectFileProves(const std::string& path, const char* record)
{
    if (!DevImportIsObjectFileName(path))
        return false;
    const std::string base = platform::WithExtension(path, "");
    const bool opened = _vl_ld_31(base.c_str()) != 0;
    const bool proved = opened && _vl_ld_27(base.c_str(), record) != 0;
    if (opened)
        _vl_ld_33(base.c_str());
    return proved;
}

// A transfer or Brindle source of the standard basis read before the import; false after telling
// the user why it cannot be imported.
bool DevImportConvertBasisSource(int kind, const std::string& path)
{
    if (kind == VL_LIBRARY_IMPORT_BRINDLE)
        DevImportTell(kDevImportBrindleNote);
    CString units;
    if (GetUOMfromSrc(kind, path.c_str(), units))
        return true;
    // No reader of Brindle files ships with the program; any other source is not a sound
    // transfer file with a standard basis.
    if (kind == VL_LIBRARY_IMPORT_BRINDLE)
        DevImportTell("Importing Brindle files is not available yet.");
    else
        DevImportTell(kDevImportInvalidFile);
    return false;
}

// The checks of a standard-basis source; kind may become the older specs kind. False after
// telling the user why not.
bool DevImportCheckBasisSource(const DevImportEditions& editions, const std::string& path, int& kind)
{
    if (kind != VL_LIBRARY_IMPORT_OBJECT_FILE && kind != VL_LIBRARY_IMPORT_TESSARY_OBJECT_FILE)
        return DevImportConvertBasisSource(kind, path);
    const std::string base = platform::WithExtension(path, "");
    const bool opens = DevImportIsObjectFileName(path) && _vl_ld_31(base.c_str()) != 0;
    if (opens)
        _vl_ld_33(base.c_str());
    if (!opens && editions.plexo) {
        // Not an object file: with the edition that reads them, an older specs file.
        kind = VL_LIBRARY_IMPORT_OLD_SPECS;
        return DevImportConvertBasisSource(kind, path);
    }
    if (!DevImportObjectFileProves(path, kDevImportStandardBasisRecord)) {
        DevImportTell(kDevImportInvalidFile);
        return false;
    }
    return true;
}

} // namespace

void CDevOptions::OnImport()
{
    const HTREEITEM folderItem = GetSelectedItem();
    const CDevOptionsNode* folderNode = GetNode(folderItem);
    if (!folderNode || folderNode->level == kDevLevelFile || folderNode->level == kDevLevelGroup || IsProjectOpen() ||
        !IsLibraryImportOffered(folderNode->typeCode))
        return;
    const int code = folderNode->typeCode;
    const DevImportEditions editions{HasEdition(LibraryEdition::Plexo), HasEdition(LibraryEdition::Zov),
                                     HasEdition(LibraryEdition::RXT), HasEdition(LibraryEdition::Brindle),
                                     HasEdition(LibraryEdition::Tessary)};

    // The dialog starts in the current folder, which stays as it is for the rest of the program.
    const std::string filter = DevImportFilterOf(code, editions);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       filter.c_str(), this);
    dialog.m_ofn.lpstrTitle = kDevImportDialogTitle;
    dialog.m_ofn.nFilterIndex = 1;
    if (dialog.DoModal() != IDOK)
        return;
    const std::string chosen = dialog.GetPathName().str();
    if (!ffile_exists(chosen.c_str())) {
        DevImportTell("File not found.");
        return;
    }

    int kind = VL_LIBRARY_IMPORT_PLAIN_FILE;
    if (code == kDevImportStandardBasis) {
        kind = DevImportBasisKindOf(chosen, DevImportBasisByEditions(editions).kind);
        if (!DevImportBasisAllowed(editions, kind)) {
            DevImportTell("Cannot process the Standard Basis import for this product.");
            return;
        }
    } else if (FSGetFileType(GetLibraryExtension(folderNode->category)) == FS_FILE_TYPE_OBJECT_FILE) {
        kind = VL_LIBRARY_IMPORT_OBJECT_FILE;
    }

    const std::string folder = folderNode->indexFile.IsEmpty() ? folderNode->path.str()
                                                                : platform::FolderOf(folderNode->indexFile.str());
    CString title, name, description;
    title.Format("Import - %s", chosen.c_str());
    if (!AskLibraryName(title.c_str(), folder, folderNode->category, name, description))
        return;

    if (code == kDevImportStandardBasis) {
        if (!DevImportCheckBasisSource(editions, chosen, kind))
            return;
    } else if (const char* record = DevImportProofRecord(code)) {
        if (!DevImportObjectFileProves(chosen, record)) {
            DevImportTell(kDevImportInvalidFile);
            return;
        }
    }

    const std::string target = platform::PathJoin(folder, name.str());
    bool made = false;
    {
        CWaitCursor wait;
        made = vlImportExternalLibrariesFile(chosen.c_str(), target.c_str(), kind, code) != 0;
    }
    if (!made) {
        CString text;
        text.Format("Fail to import %s.", name.c_str());
        AfxMessageBox(text.c_str(), MB_OK);
        return;
    }
    if (const HTREEITEM item = InsertLibraryFileItem(folderItem, *folderNode, name.c_str(), description.c_str()))
        SelectAndModify(item);
}
