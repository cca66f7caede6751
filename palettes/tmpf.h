// Temporary list files: a titled list of texts handed to a companion program.
// Layout (little-endian, no alignment): a 128-byte zero-terminated title, a 16-bit count, then
// items, each a 32-bit length that counts the text and its terminating zero followed by exactly
// that many bytes. A list-pair file holds, after the header, the name and then the value of each
// pair, from the last pair to the first.
//
// The title and count of the header being written or last read, and the length of the last item
// size read, are module-wide. Failures are shown in message boxes and answered by the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TmpFile;

constexpr std::size_t TMPF_TITLE_SIZE = 128;
constexpr std::uint16_t TMPF_MARKER = 0x2312;

// Starts a file at path for writing (it replaces any file of that name when closed); none after
// the message "Can't create temporary file ..." when it cannot be created.
TmpFile* tmpf_create(const char* path);
// Opens path for reading; none after the message "Can't open temporary file ...".
TmpFile* tmpf_open(const char* path);
// Closes a file of this module; a written file gets its name now. 0 when a written file could
// not be saved, else 1.
int tmpf_close(TmpFile* file);
void tmpf_remove(const char* path);

// Title (cut to 127 characters) and count for the next header write.
void tmpf_set_header(const char* title, std::uint16_t count);
int tmpf_write_header(TmpFile* file);
int tmpf_write_item(TmpFile* file, const char* text);
int tmpf_write_size(TmpFile* file, std::uint32_t length);
int tmpf_write_bytes(TmpFile* file, const void* bytes, std::uint32_t length);
int tmpf_write_marker(TmpFile* file);

// Reads the header into the module state; 1 on success. A short title leaves the title all
// zeros, a short count leaves it 0, and both answer 0.
int tmpf_read_header(TmpFile* file);
const char* tmpf_header_title();
std::uint16_t tmpf_header_count();
// Reads the length of the next item into the module state; 1 on success.
int tmpf_read_size(TmpFile* file);
std::uint32_t tmpf_item_size();
// Reads the item of the last length read into buffer, which holds capacity bytes; 0 when the
// item is larger than the buffer or the file ends first.
int tmpf_read_bytes(TmpFile* file, char* buffer, std::size_t capacity);
int tmpf_check_marker(TmpFile* file);

// Writes names and values as a list-pair file; values missing at an index are written as the
// empty text. 1 when every pair was written, 0 otherwise (the message has been shown).
int sysutil_write_list_pair_file(const char* path, const char* title, const std::vector<std::string>& names,
                                 const std::vector<std::string>& values);
