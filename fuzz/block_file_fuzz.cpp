// Block-file reader: a key block and records of any bytes are opened, read and decoded without a
// crash. The input starts at the key block; the filler and time stamp before it, which the reader
// skips, are added here so seeds stay small.
#include "imports/block_file/blkf.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = ::memfd_create("block_file", 0);
    if (fd < 0)
        return 0;
    const std::string skipped(BLKF_KEY_OFFSET, ' ');
    bool written = ::write(fd, skipped.data(), skipped.size()) == static_cast<ssize_t>(skipped.size());
    for (size_t done = 0; written && done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        written = n > 0;
        done += written ? static_cast<size_t>(n) : 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (written && blkf_open(path.c_str()) == 0) {
        char record[BLKF_RECORD_SIZE + 1];
        char line[BLKF_RECORD_SIZE + 1];
        while (blkf_read_record(record) == 0)
            blkf_decode_record(record, line);
        blkf_close();
    }
    ::close(fd);
    return 0;
}
