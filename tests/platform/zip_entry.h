// What a test reads of an archive the program wrote: one entry's bytes, through the program's own
// zip layer.
#pragma once

#include "platform/ziparchive.h"

#include <cstdint>
#include <optional>
#include <string>

// The bytes of the entry of that name; nothing when the archive, the entry or its bytes cannot be
// read.
inline std::optional<std::string> ZipEntryBytes(const std::string& archivePath, const std::string& name)
{
    const platform::ZipReadArchive archive(archivePath);
    const std::optional<std::uint64_t> index = archive.Locate(name);
    if (!index)
        return std::nullopt;
    platform::ZipEntryReader entry(archive, *index);
    if (!entry.IsOpen())
        return std::nullopt;
    std::string bytes;
    char block[64 * 1024];
    for (std::int64_t read; (read = entry.Read(block, sizeof block)) != 0;) {
        if (read < 0)
            return std::nullopt;
        bytes.append(block, static_cast<std::size_t>(read));
    }
    if (!entry.Close())
        return std::nullopt;
    return bytes;
}
