// Block files: the scrambled fixed-record form in which the program keeps card files and
// "custom.dat". Every line of text becomes one 320-character record of printable characters,
// shifted with a key stream and permuted in groups of ten; random filler, a time stamp block and
// the key block come first. The layout, the key text and the arithmetic are written down in
// imports/block_file/README.md; every reader and writer of block files uses exactly this module.
//
// One block file at a time: the open file, its key block, permutation, key-stream counters and
// the list of loaded lines are module-wide. User-interface thread only. Every operation answers
// -1 on failure and shows no message, except when memory runs out.
#pragma once

#include <cstddef>

constexpr int BLKF_RECORD_SIZE = 320;
constexpr long BLKF_FILLER_SIZE = 32000;
constexpr long BLKF_STAMP_OFFSET = 32000;
constexpr long BLKF_KEY_OFFSET = 32320;
constexpr int BLKF_KEY_SIZE = 8000;
constexpr long BLKF_RECORDS_OFFSET = 40320;

// Closes any open block file and starts a new one at path with new filler, time stamp, key
// block and permutation. The file appears under its name when it is closed.
int blkf_create(const char* path);
// Closes any open block file and opens path for reading its records. -1 when the file cannot be
// opened, is shorter than the records' offset, or its key block is damaged.
int blkf_open(const char* path);
// Closes the open block file (a written one is saved under its name now), releases the key
// block and resets the key stream. -1 only when a written file could not be saved.
int blkf_close();

// Writes one scrambled record of exactly 320 characters at the current position. -1 when no
// file is open for writing, the record is not 320 characters long, or the write fails.
int blkf_write_text(const char* record);
// Reads the next raw record into buffer (at least 321 bytes) and terminates it. -1 at the end
// of the records (a trailing part shorter than a record is ignored) or when no file is open.
int blkf_read_record(char* buffer);

// Scrambles line into a 320-character record with the next key row of the open file. size is
// the buffer's size and must be at least 321. Answers 320, or -1 when no block file is open or
// the buffer is too small.
int blkf_encode_record_s(const char* line, char* record, std::size_t size);
int blkf_encode_record(const char* line, char* record);
// Restores the line of a 320-character record with the next key row into line (at least 321
// bytes), without trailing blanks and control characters; answers line. Without an open block
// file line comes back empty.
char* blkf_decode_record(const char* record, char* line);

// Text file source to block file target: lines longer than 329 characters are cut into pieces
// of 329, and each piece keeps its first 320 characters.
int blkf_encode_file(const char* source, const char* target);
// Block file source to text file target, one line per record, each ended by "\n".
int blkf_decode_file(const char* source, const char* target);
// Appends the lines of the block file at path to the module's line list.
int blkf_load_lines(const char* path);
// Writes result with the lines of first followed by those of second.
int blkf_merge_files(const char* first, const char* second, const char* result);

// Beeps and tells the user that memory ran out.
void blkf_out_of_memory();
