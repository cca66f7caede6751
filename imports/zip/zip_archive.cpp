#include "imports/zip/zip_archive.h"

#include <cstdio>
#include <utility>
#include <sys/stat.h>

namespace zipdetail {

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

ReadArchive::ReadArchive(const std::string& path)
{
    int code = 0;
    m_archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_archive)
        m_error = CString("the archive ") + path.c_str() + " cannot be read: " + ErrorText(code);
}

ReadArchive::ReadArchive(std::shared_ptr<const std::string> bytes, const std::string& path, Check check)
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

ReadArchive::~ReadArchive()
{
    if (m_archive)
        zip_discard(m_archive);
}

zip_int64_t ReadArchive::EntryCount() const
{
    return m_archive ? zip_get_num_entries(m_archive, 0) : 0;
}

namespace {

// Adds the files to the archive, in order; empty on success, else the reason.
CString AddFiles(zip_t* archive, const std::vector<FileToAdd>& files)
{
    for (const FileToAdd& file : files) {
        // Start 0 and length -1 copy the entry's compressed bytes as they are.
        zip_source_t* source = file.packedIn
                                   ? zip_source_zip(archive, file.packedIn, file.packedIndex, 0, 0, -1)
                                   : zip_source_file(archive, file.diskPath.c_str(), 0, kWholeFile);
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
        if (file.packedIn)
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
CString BuildArchive(const std::vector<FileToAdd>& files, std::string& bytes)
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
    if (!archive) {
        reason = CString("cannot build an archive: ") + zip_error_strerror(&error);
    } else if (reason = AddFiles(archive, files); !reason.IsEmpty()) {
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

} // namespace zipdetail
