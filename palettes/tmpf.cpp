/*
 * Writes and reads binary list files through handles that the module owns from tmpf_create or
 * tmpf_open until tmpf_close. A handle either writes through a ReplacingFile or reads through
 * stdio, and the raw helpers fail on the wrong kind. Title, count and item size sit in one state
 * shared by all handles, so tmpf_set_header must come before tmpf_write_header and tmpf_read_size
 * before tmpf_read_bytes. Working on two files in turn overwrites these values.
 */
#include "palettes/tmpf.h"

#include "imports/dialog_bridge/plainmessage.h"
#include "palettes/replacingfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

struct TmpFile
{
    ReplacingFile writer;
    std::FILE* reader = nullptr;

    ~TmpFile()
    {
        if (reader)
            std::fclose(reader);
    }
};

namespace {

struct TmpfState
{
    char title[TMPF_TITLE_SIZE] = {};
    std::uint16_t count = 0;
    std::uint32_t itemSize = 0;
    // Held by pointer so that the handles given to callers stay valid when the vector grows or
    // closes gaps.
    std::vector<std::unique_ptr<TmpFile>> openFiles;
};

TmpfState& TempLists()
{
    static TmpfState state;
    return state;
}

bool WriteRaw(TmpFile* file, const void* bytes, std::size_t size)
{
    return file && file->writer.IsOpen() && file->writer.Write(bytes, size);
}

bool ReadRaw(TmpFile* file, void* bytes, std::size_t size)
{
    return file && file->reader && std::fread(bytes, 1, size, file->reader) == size;
}

template <typename Number>
bool WriteLittleEndian(TmpFile* file, Number value)
{
    unsigned char bytes[sizeof(Number)];
    // The lowest byte goes first whatever the byte order of the machine: 0x2312 is written as 12
    // 23.
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return WriteRaw(file, bytes, sizeof bytes);
}

template <typename Number>
bool ReadLittleEndian(TmpFile* file, Number& value)
{
    unsigned char bytes[sizeof(Number)];
    if (!ReadRaw(file, bytes, sizeof bytes))
        return false;
    // Reached only after a full read, so a short read leaves the caller's value untouched.
    value = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        value = static_cast<Number>(value | (static_cast<Number>(bytes[i]) << (8 * i)));
    return true;
}

TmpFile* Keep(std::unique_ptr<TmpFile> file)
{
    TempLists().openFiles.push_back(std::move(file));
    return TempLists().openFiles.back().get();
}

} // namespace

TmpFile* tmpf_create(const char* path)
{
    auto file = std::make_unique<TmpFile>();
    if (!path || !file->writer.Open(path)) {
        ShowPrintfMessage("Can't create temporary file \"%s\".", path ? path : "");
        return nullptr;
    }
    return Keep(std::move(file));
}

TmpFile* tmpf_open(const char* path)
{
    auto file = std::make_unique<TmpFile>();
    file->reader = path ? std::fopen(path, "rb") : nullptr;
    if (!file->reader) {
        ShowPrintfMessage("Can't open temporary file \"%s\".", path ? path : "");
        return nullptr;
    }
    return Keep(std::move(file));
}

int tmpf_close(TmpFile* file)
{
    auto& open = TempLists().openFiles;
    // The pointer is only compared, not followed, so null or a pointer that is not in the list
    // gives 0.
    const auto it = std::find_if(open.begin(), open.end(), [&](const auto& f) { return f.get() == file; });
    if (it == open.end())
        return 0;
    // A reading handle has no open writer and counts as saved. The commit must come before the
    // erase, which destroys the writer and would drop the new file.
    const bool saved = !(*it)->writer.IsOpen() || (*it)->writer.Commit();
    open.erase(it);
    return saved ? 1 : 0;
}

void tmpf_remove(const char* path)
{
    if (path)
        std::remove(path);
}

void tmpf_set_header(const char* title, std::uint16_t count)
{
    TmpfState& s = TempLists();
    // The header writes the whole title array, so clearing it keeps the tail of a longer earlier
    // title out of the file. It also supplies the final zero that strncpy leaves out for a title
    // of 127 characters or more.
    std::memset(s.title, 0, sizeof s.title);
    if (title)
        std::strncpy(s.title, title, sizeof s.title - 1);
    s.count = count;
}

int tmpf_write_header(TmpFile* file)
{
    const TmpfState& s = TempLists();
    if (!WriteRaw(file, s.title, sizeof s.title)) {
        ShowPrintfMessage("Write error.\n%s", s.title);
        return 0;
    }
    if (!WriteLittleEndian(file, s.count)) {
        ShowPrintfMessage("Write error.\n%d", s.count);
        return 0;
    }
    return 1;
}

int tmpf_write_item(TmpFile* file, const char* text)
{
    if (!text)
        text = "";
    // The terminating zero is counted: "abc" is stored as length 4 and four bytes, and a null text
    // as length 1 and a single zero.
    const std::size_t length = std::strlen(text) + 1;
    if (length > std::numeric_limits<std::uint32_t>::max() || !WriteLittleEndian(file, static_cast<std::uint32_t>(length))
        || !WriteRaw(file, text, length)) {
        ShowPrintfMessage("Cannot write data item.\n%d\n%s", static_cast<int>(length), text);
        return 0;
    }
    return 1;
}

int tmpf_write_size(TmpFile* file, std::uint32_t length)
{
    // A zero length succeeds without putting a length field in the file, so a reader finds no sign
    // of the empty item.
    if (length == 0)
        return 1;
    if (!WriteLittleEndian(file, length)) {
        ShowPrintfMessage("Cannot write data size.\n%d", static_cast<int>(length));
        return 0;
    }
    return 1;
}

int tmpf_write_bytes(TmpFile* file, const void* bytes, std::uint32_t length)
{
    if (length == 0)
        return 1;
    if (!bytes || !WriteRaw(file, bytes, length)) {
        ShowPrintfMessage("Cannot write data size.\n%d", static_cast<int>(length));
        return 0;
    }
    return 1;
}

int tmpf_write_marker(TmpFile* file)
{
    if (!WriteLittleEndian(file, TMPF_MARKER)) {
        ShowPrintfMessage("Write error.\njn");
        return 0;
    }
    return 1;
}

int tmpf_read_header(TmpFile* file)
{
    TmpfState& s = TempLists();
    if (!ReadRaw(file, s.title, sizeof s.title)) {
        std::memset(s.title, 0, sizeof s.title);
        return 0;
    }
    // The title comes from a file and may fill all 128 bytes without a zero; tmpf_header_title
    // hands it out as a C string.
    s.title[sizeof s.title - 1] = '\0';
    if (!ReadLittleEndian(file, s.count)) {
        s.count = 0;
        return 0;
    }
    return 1;
}

const char* tmpf_header_title()
{
    return TempLists().title;
}

std::uint16_t tmpf_header_count()
{
    return TempLists().count;
}

int tmpf_read_size(TmpFile* file)
{
    TmpfState& s = TempLists();
    if (!ReadLittleEndian(file, s.itemSize)) {
        ShowPrintfMessage("Cannot read data size.\n%d", static_cast<int>(s.itemSize));
        // Cleared after the message, so that a following tmpf_read_bytes does not use the length
        // of an earlier item.
        s.itemSize = 0;
        return 0;
    }
    return 1;
}

std::uint32_t tmpf_item_size()
{
    return TempLists().itemSize;
}

int tmpf_read_bytes(TmpFile* file, char* buffer, std::size_t capacity)
{
    const std::uint32_t size = TempLists().itemSize;
    if (!buffer || capacity == 0)
        return 0;
    std::size_t got = 0;
    // An item larger than the buffer is not read at all, which leaves the file position at its
    // start.
    if (size <= capacity && file && file->reader)
        got = std::fread(buffer, 1, size, file->reader);
    if (size > capacity || got != size) {
        // Ends what did arrive so that it can be shown: 4 bytes of an expected 10 put the zero at
        // index 4. On success no zero is added; a text item brings its own.
        buffer[std::min(got, capacity - 1)] = '\0';
        ShowPrintfMessage("Cannot read data item.\n%s", buffer);
        return 0;
    }
    return 1;
}

int tmpf_check_marker(TmpFile* file)
{
    std::uint16_t marker = 0;
    return ReadLittleEndian(file, marker) && marker == TMPF_MARKER ? 1 : 0;
}

int sysutil_write_list_pair_file(const char* path, const char* title, const std::vector<std::string>& names,
                                 const std::vector<std::string>& values)
{
    // The header holds a 16-bit count, so 65535 pairs are the limit; 65536 would be stored as 0.
    if (names.size() > std::numeric_limits<std::uint16_t>::max()) {
        ShowPrintfMessage("Write error.\n%d", static_cast<int>(names.size()));
        return 0;
    }
    tmpf_set_header(title, static_cast<std::uint16_t>(names.size()));
    TmpFile* file = tmpf_create(path);
    if (!file)
        return 0;
    if (!tmpf_write_header(file)) {
        tmpf_close(file);
        return 0;
    }
    bool allWritten = true;
    // The test runs before the decrement takes effect, so three names give i = 2, 1, 0 and an
    // empty list writes just the header.
    for (std::size_t i = names.size(); i-- > 0;) {
        // The write stands left of the && so that it still runs after an earlier item has failed.
        allWritten = tmpf_write_item(file, names[i].c_str()) && allWritten;
        allWritten = tmpf_write_item(file, i < values.size() ? values[i].c_str() : "") && allWritten;
    }
    return tmpf_close(file) && allWritten ? 1 : 0;
}
