#include "platform/ziparchive.h"

#include <zip.h>

#include <cstdio>
#include <utility>
#include <sys/stat.h>

namespace platform {

namespace {

#ifdef ZIP_LENGTH_TO_END
constexpr zip_int64_t kWholeFile = ZIP_LENGTH_TO_END;
#else
constexpr zip_int64_t kWholeFile = 0;
#endif

// Every entry is marked as a regular file readable by all, so that readers can tell it from a
// link.
constexpr zip_uint32_t kRegularFileAttributes = (S_IFREG | 0644u) << 16;

// Entries are deflated at zlib's usual level, not libzip's default of the strongest one: on a
// project's object files the strongest level takes about twice as long for archives about one
// per cent smaller, and saving a project packs its scenario each time.
constexpr zip_uint32_t kDeflateLevel = 6;

CString ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    CString text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipReadArchive::ZipReadArchive(const std::string& path)
{
    int code = 0;
    m_archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_archive)
        m_error = CString("the archive ") + path.c_str() + " cannot be read: " + ErrorText(code);
}

ZipReadArchive::ZipReadArchive(std::shared_ptr<const std::string> bytes, const std::string& path, Check check)
    : m_bytes(std::move(bytes))
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_bytes->data(), m_bytes->size(), 0, &error);
    const int flags = check == Check::Consistency ? ZIP_RDONLY | ZIP_CHECKCONS : ZIP_RDONLY;
    m_archive = source ? zip_open_from_source(source, flags, &error) : nullptr;
    if (!m_archive) {
        if (source)
            zip_source_free(source);
        m_error = CString("the archive ") + path.c_str() + " cannot be read: " + zip_error_strerror(&error);
    }
    zip_error_fini(&error);
}

ZipReadArchive::~ZipReadArchive()
{
    if (m_archive)
        zip_discard(m_archive);
}

std::int64_t ZipReadArchive::EntryCount() const
{
    return m_archive ? zip_get_num_entries(m_archive, 0) : 0;
}

std::optional<ZipEntryRecord> ZipReadArchive::Record(std::uint64_t index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!m_archive || zip_stat_index(m_archive, index, 0, &stat) != 0 || !stat.name)
        return std::nullopt;
    ZipEntryRecord record;
    record.name = stat.name;
    if (stat.valid & ZIP_STAT_SIZE)
        record.size = stat.size;
    if (stat.valid & ZIP_STAT_COMP_SIZE)
        record.compressedSize = stat.comp_size;
    if (stat.valid & ZIP_STAT_MTIME)
        record.modified = stat.mtime;
    return record;
}

std::optional<std::uint64_t> ZipReadArchive::Locate(const std::string& name) const
{
    const zip_int64_t index = m_archive ? zip_name_locate(m_archive, name.c_str(), 0) : -1;
    if (index < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(index);
}

unsigned ZipReadArchive::RecordedFileType(std::uint64_t index) const
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (!m_archive || zip_file_get_external_attributes(m_archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return 0;
    return static_cast<unsigned>(attributes >> 16) & S_IFMT;
}

CString ZipReadArchive::LastErrorText() const
{
    return m_archive ? CString(zip_error_strerror(zip_get_error(m_archive))) : m_error;
}

ZipEntryReader::ZipEntryReader(const ZipReadArchive& archive, std::uint64_t index)
    : m_file(archive.m_archive ? zip_fopen_index(archive.m_archive, index, 0) : nullptr)
{
}

ZipEntryReader::~ZipEntryReader()
{
    Close();
}

std::int64_t ZipEntryReader::Read(void* buffer, std::uint64_t length)
{
    return m_file ? zip_fread(m_file, buffer, length) : -1;
}

CString ZipEntryReader::ErrorText() const
{
    return m_file ? CString(zip_error_strerror(zip_file_get_error(m_file))) : CString();
}

bool ZipEntryReader::Close()
{
    if (!m_file)
        return true;
    const bool closed = zip_fclose(m_file) == 0;
    m_file = nullptr;
    return closed;
}

namespace {

// Adds the files to the archive, in order; empty on success, else the reason. packedIn holds, for
// each file, the open archive its bytes are copied from, or null.
CString AddFiles(zip_t* archive, const std::vector<ZipFileToAdd>& files, const std::vector<zip_t*>& packedIn)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ZipFileToAdd& file = files[i];
        // Start 0 and length -1 copy the entry's compressed bytes as they are.
        zip_source_t* source = nullptr;
        if (packedIn[i])
            source = zip_source_zip(archive, packedIn[i], file.packedIndex, 0, 0, -1);
        else if (file.inMemory)
            source = zip_source_buffer(archive, file.inMemory->data(), file.inMemory->size(), 0);
        else
            source = zip_source_file(archive, file.diskPath.c_str(), 0, kWholeFile);
        const zip_int64_t index =
            source ? zip_file_add(archive, file.entryName.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            const CString reason = CString("cannot add ") + file.diskPath.c_str() + ": " +
                                   zip_error_strerror(zip_get_error(archive));
            if (source)
                zip_source_free(source);
            return reason;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
        if (packedIn[i] || file.inMemory)
            zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), file.modified, 0);
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         kRegularFileAttributes);
    }
    return CString();
}

// The bytes libzip wrote into the memory source.
bool ReadSource(zip_source_t* source, std::string& bytes)
{
    if (zip_source_open(source) != 0)
        return false;
    bool read = zip_source_seek(source, 0, SEEK_END) == 0;
    const zip_int64_t size = read ? zip_source_tell(source) : -1;
    read = size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size));
        read = zip_source_read(source, bytes.data(), static_cast<zip_uint64_t>(size)) == size;
    }
    zip_source_close(source);
    return read;
}

} // namespace

// libzip writes the archive into memory: the caller writes it to disk whole, as every file of the
// program is written, and keeps it without reading it back.
CString BuildZipArchive(const std::vector<ZipFileToAdd>& files, std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = nullptr;
    if (memory) {
        archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
        if (archive)
            zip_source_keep(memory);   // it outlives the archive, which lets go of it on close
    }
    CString reason;
    std::vector<zip_t*> packedIn;
    for (const ZipFileToAdd& file : files)
        packedIn.push_back(file.packedIn ? file.packedIn->m_archive : nullptr);
    if (!archive) {
        reason = CString("cannot build an archive: ") + zip_error_strerror(&error);
    } else if (reason = AddFiles(archive, files, packedIn); !reason.IsEmpty()) {
        zip_discard(archive);
    } else if (zip_close(archive) != 0) {
        reason = CString("cannot build an archive: ") + zip_error_strerror(zip_get_error(archive));
        zip_discard(archive);
    } else if (!ReadSource(memory, bytes)) {
        reason = "cannot read the archive built";
    }
    if (memory)
        zip_source_free(memory);
    zip_error_fini(&error);
    return reason;
}

} // namespace platform
