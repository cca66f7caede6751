// Archives made by hand for tests: any entry names, bytes and recorded file types, as an archive
// from elsewhere may hold them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

struct HandMadeEntry
{
    std::string name;
    std::string bytes;
    mode_t type = S_IFREG;
};

// Writes the archive at path; stored uncompressed when store is set, so its bytes can be damaged
// on purpose.
inline void MakeHandMadeArchive(const std::string& path, const std::vector<HandMadeEntry>& entries, bool store = false)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << path;
    for (const HandMadeEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        ASSERT_GE(index, 0) << entry.name;
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(entry.type | 0644) << 16);
        if (store)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0) << path;
}
