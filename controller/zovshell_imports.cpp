// The project's imports: an import that no longer owns an area is removed with its numbered
// object files, and the last import takes the freed number so the numbers stay 1 to the count.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/areacache.h"

#include "controller/importlists.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/shared_value/zovlib_v.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "project/projfile_names.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kCopySuffix = ".vlnew";

using NumberedName = const CString& (*)(int, CString&);
constexpr NumberedName kNumberedFiles[] = {&projfile_proj_file_name, &projfile_rgen_file_name, &projfile_size_file_name};

std::string Folded(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The disk files of an object file in the current folder ("<name>.tjq", "<name>.d01" ...), as
// they are spelt there: a file's name and extension fold case.
std::vector<std::string> DiskFilesOf(const CString& name)
{
    const std::string folded = Folded(name.str()) + ".";
    std::vector<std::string> files;
    for (const std::string& file : platform::ListFolder(".", "*", platform::ListKind::Files)) {
        const std::string candidate = Folded(file);
        if (candidate.compare(0, folded.size(), folded) != 0)
            continue;
        const std::string extension = candidate.substr(folded.size());
        if (extension == "tjq" || (extension.size() == 3 && extension.compare(0, 2, "d0") == 0))
            files.push_back(file);
    }
    return files;
}

std::vector<CString> NumberedFiles(int number)
{
    std::vector<CString> files;
    for (NumberedName name : kNumberedFiles) {
        CString file;
        files.push_back(name(number, file));
    }
    return files;
}

// Gives the files of number "from" the names of number "to": every file copied under a temporary
// name first, then each put in place. The files of "from" stay; on failure every copy made is
// removed and failedFile names the file that could not be copied or put in place.
bool CopyNumberedFiles(int from, int to, std::string& failedFile)
{
    const std::vector<CString> sources = NumberedFiles(from);
    const std::vector<CString> targets = NumberedFiles(to);
    std::vector<std::pair<std::string, std::string>> copies;   // temporary, final
    const auto undo = [&copies](const std::string& failed, std::string& out) {
        for (const auto& [temporary, final] : copies) {
            DeleteFile(temporary.c_str());
            DeleteFile(final.c_str());
        }
        out = failed;
        return false;
    };
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (const std::string& file : DiskFilesOf(sources[i])) {
            const std::string final = targets[i].str() + file.substr(sources[i].str().size());
            const std::string temporary = final + kCopySuffix;
            copies.emplace_back(temporary, final);
            if (!CopyFile(file.c_str(), temporary.c_str(), FALSE))
                return undo(file, failedFile);
        }
    }
    for (const auto& [temporary, final] : copies)
        if (!MoveFileEx(temporary.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING))
            return undo(temporary, failedFile);
    return true;
}

void DeleteNumberedFiles(int number)
{
    for (const CString& file : NumberedFiles(number))
        _vl_ld_26(file.c_str());
}

} // namespace

void ZovShell::SimulatorOps::DeleteEmptyImports(ZovShell& shell)
{
    const CStrList imports = ImportNames();
    int deleted = 0;
    for (int i = 0; i < imports.GetCount(); ++i) {
        const CString& name = imports.GetAt(i);
        if (!shell.m_areaCache->HasSource(name))
            deleted += SimulatorOps::DeleteImport(shell, name.c_str());
    }
    if (deleted)
        AfxMessageBox("The system has deleted some empty imports.", MB_OK | MB_ICONINFORMATION);
}

int ZovShell::SimulatorOps::DeleteImport(ZovShell& shell, const char* name)
{
    CStrList& names = ImportNames();
    CStrList& numbers = ImportNumbers();
    const int count = names.GetCount();
    CString numberText;
    list2_get_slot_value(&names, &numbers, name, numberText);
    const int number = std::atoi(numberText.c_str());
    DeleteNumberedFiles(number);
    if (number != count)
        SimulatorOps::GiveLastImportNumber(count, number);
    CIdList ids;
    shell.GetSourceImpactIds(name, ids);
    TreeOps::QueueDeletedList(shell, &ids);
    shell.FlushTreeChanges();
    shell.ProjectInfo()->importsDescription.Remove(name ? name : "");
    list2_delete_slot(&names, &numbers, name);
    MappingOps::MarkFileInformationChanged(shell);
    return 1;
}

void ZovShell::SimulatorOps::GiveLastImportNumber(int last, int freed)
{
    CStrList& names = ImportNames();
    CStrList& numbers = ImportNumbers();
    int index = -1;
    for (int i = 0; i < numbers.GetCount() && index < 0; ++i)
        if (std::atoi(numbers.GetAt(i).c_str()) == last)
            index = i;
    if (index < 0)
        return;
    // The last import's files are moved only once all of them are in place under the freed
    // number, so no failure leaves it without its files.
    for (const CString& file : NumberedFiles(last))
        ftClearFile(file.c_str());
    std::string failed;
    if (!CopyNumberedFiles(last, freed, failed)) {
        CString text;
        text.Format("The import \"%s\" keeps its number %d: its file \"%s\" could not be copied to number %d.",
                    names.GetAt(index).c_str(), last, failed.c_str(), freed);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    DeleteNumberedFiles(last);
    numbers.SetAt(index, std::to_string(freed));
}
