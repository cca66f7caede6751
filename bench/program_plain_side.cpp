#include "bench/program_plain_side.h"

#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include "bench/plain_project_work.h"
#include "tools/make_large_project/largeproject.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace plainside {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProjectArchiveExtension = ".vzp";
constexpr const char* kDataArchiveExtension = ".szp";
constexpr const char* kProjectFile = "proj";
// The project file's backup copy and the evaluation's design sheets: an open shows the project
// without reading either (it unpacks them, no more), so a baseline that parsed them would be
// larger than the work an open needs.
constexpr const char* kNotReadToShow[] = {"projbk", "REP_GEN"};
// The program packs at zlib's usual level; the library's default is its strongest.
constexpr zip_uint32_t kDeflateLevel = 6;

// The object files of a folder on disk: "<name>.tjq", and "<name>.d01" for the files of the
// process family.
bool IsObjectFile(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".tjq" || extension == ".d01";
}

bool IsReadToShow(const fs::path& path)
{
    const std::string name = path.stem().string();
    return std::none_of(std::begin(kNotReadToShow), std::end(kNotReadToShow),
                        [&name](const char* skipped) { return name == skipped; });
}

// The locks under which writers take turns in a folder: no project data, never archived.
bool IsLock(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".lock" || extension == ".lck";
}

std::vector<fs::path> Archives(const std::string& storedFolder)
{
    std::vector<fs::path> archives;
    for (const auto& entry : fs::directory_iterator(storedFolder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == kProjectArchiveExtension || extension == kDataArchiveExtension)
            archives.push_back(entry.path());
    }
    std::sort(archives.begin(), archives.end());
    return archives;
}

zip_t* OpenArchive(const fs::path& archive, int flags)
{
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), flags, &error);
    if (!zip)
        throw std::runtime_error("cannot open the archive " + archive.string());
    return zip;
}

void ExtractEntry(zip_t* zip, zip_uint64_t index, const fs::path& folder)
{
    zip_stat_t stat;
    if (zip_stat_index(zip, index, 0, &stat) != 0)
        throw std::runtime_error("cannot read an archive's entry");
    const std::string name = stat.name;
    const fs::path target = folder / name;
    if (!name.empty() && name.back() == '/') {
        fs::create_directories(target);
        return;
    }
    fs::create_directories(target.parent_path());
    std::string bytes(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    const zip_int64_t read = file ? zip_fread(file, bytes.data(), stat.size) : -1;
    if (file)
        zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size))
        throw std::runtime_error("cannot extract " + name);
    std::ofstream(target, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts the bytes into the archive under the name, in place of an entry of that name. The old
// entry goes and a new one comes: libzip keeps a replaced entry's method and ignores the level
// asked for it, deflating it at its strongest level instead.
void Replace(zip_t* zip, const std::string& name, const std::string& bytes)
{
    if (const zip_int64_t old = zip_name_locate(zip, name.c_str(), 0); old >= 0)
        zip_delete(zip, static_cast<zip_uint64_t>(old));
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, 0) : -1;
    if (index < 0) {
        zip_source_free(source);
        throw std::runtime_error("cannot write " + name + " into an archive");
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
}

} // namespace

void ReadListRows(const std::string& projectFile, int components)
{
    plainwork::ReadRows(projectFile, components, largeproject::kPerArea,
                        {"Display Name", "DIRECT COSTS", "CpUserTag", "CpStructureTag", "ZOV User Verified",
                         "CpScheduleDetails", "__vl__ORDER_NUMBER", "__vl__REFERENCE_NUMBER", "SUMMARY COSTS",
                         "CpQuotedCost", "CpNumberItems"});
}

void UnpackArchives(const std::string& storedFolder, const std::string& folder)
{
    for (const fs::path& archive : Archives(storedFolder)) {
        zip_t* zip = OpenArchive(archive, ZIP_RDONLY);
        const zip_int64_t entries = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < entries; ++i)
            ExtractEntry(zip, static_cast<zip_uint64_t>(i), folder);
        zip_discard(zip);
    }
}

void ReadObjectFilesToShow(const std::string& folder, int components)
{
    ReadListRows(platform::PathJoin(folder, kProjectFile), components);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !IsObjectFile(entry.path()) || entry.path().stem() == kProjectFile ||
            !IsReadToShow(entry.path()))
            continue;
        const std::string file = (entry.path().parent_path() / entry.path().stem()).string();
        if (_vl_ld_31(file.c_str()))
            _vl_ld_33(file.c_str());
    }
}

void OpenStoredProject(const std::string& storedFolder, const std::string& folder, int components)
{
    UnpackArchives(storedFolder, folder);
    ReadObjectFilesToShow(folder, components);
}

Files FilesUnder(const std::string& folder)
{
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !IsLock(entry.path()))
            files.emplace_back(fs::relative(entry.path(), folder).string(),
                               platform::ReadWholeFile(entry.path().string()).value_or(""));
    std::sort(files.begin(), files.end());
    return files;
}

Files ChangedFiles(const Files& before, const Files& after)
{
    const std::map<std::string, std::string> old(before.begin(), before.end());
    Files changed;
    for (const auto& [name, bytes] : after)
        if (const auto found = old.find(name); found == old.end() || found->second != bytes)
            changed.emplace_back(name, bytes);
    return changed;
}

void WriteFilesAtomically(const std::string& folder, const Files& files)
{
    for (const auto& [name, bytes] : files) {
        const fs::path target = fs::path(folder) / name;
        fs::create_directories(target.parent_path());
        if (!platform::WriteFileAtomically(target.string(), bytes))
            throw std::runtime_error("cannot write " + target.string());
    }
}

void WriteArchives(const std::string& storedFolder, const Files& changed)
{
    std::map<std::string, const std::string*> pending;
    for (const auto& [name, bytes] : changed)
        pending[name] = &bytes;
    const std::vector<fs::path> archives = Archives(storedFolder);
    if (archives.empty())
        throw std::runtime_error("no archive in " + storedFolder);
    // The project archive takes the files no other archive holds, so it is written last.
    std::vector<fs::path> order = archives;
    std::stable_partition(order.begin(), order.end(),
                          [](const fs::path& archive) { return archive.extension() != kProjectArchiveExtension; });
    for (const fs::path& archive : order) {
        zip_t* zip = OpenArchive(archive, 0);
        const bool takesTheRest = archive == order.back();
        for (auto it = pending.begin(); it != pending.end();) {
            if (takesTheRest || zip_name_locate(zip, it->first.c_str(), 0) >= 0) {
                Replace(zip, it->first, *it->second);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        if (zip_close(zip) != 0) {
            zip_discard(zip);
            throw std::runtime_error("cannot write the archive " + archive.string());
        }
    }
}

} // namespace plainside
