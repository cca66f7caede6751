// CArchive: buffering, values, strings and counts. The object records are in
// carchive_objects.cpp.
#include "platform/carchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

// Moves bytes between a CFile and one buffer, and builds the archive's counts, strings and text
// lines on top of that. When loading, the bytes from m_readNext to m_readEnd are fetched but not
// yet used, and the file's position corresponds to m_readEnd. When storing, the bytes from the
// buffer's start to m_writeNext still wait to reach the file. SyncFile settles either difference,
// so it has to run before other code uses the file or the archive lets go of it.
IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR archiveName)
    : m_cause(cause), m_strFileName(archiveName)
{
}

CString CArchiveException::GetMessageText() const
{
    // Handed over together with the cause, so the order of the texts has to follow the numbering
    // of the causes.
    static const char* const texts[] = {
        "No error occurred.",
        "An unexpected error occurred while reading or writing the archive.",
        "An attempt was made to write to an archive opened for loading.",
        "An unexpected end of file was reached while reading the archive.",
        "An attempt was made to read from an archive opened for storing.",
        "The archive holds an invalid object or class index.",
        "The archive holds an object of an unexpected or unknown class.",
        "The archive holds an object of an unsupported version.",
        "The archive nests objects more deeply than it can read or write.",
    };
    return CauseMessage(texts, m_cause, m_strFileName);
}

// ---------------------------------------------------------------------------------------------
// The buffer

void CArchive::Throw(int cause) const
{
    throw CArchiveException(cause, m_strFileName);
}

void CArchive::RequireLoading() const
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
}

CFile* CArchive::RequireFile() const
{
    // Close and Abort both clear m_file, so buffer or file work attempted after them ends here.
    if (!m_file)
        Throw(CArchiveException::genericException);
    return m_file;
}

// Replaces the whole window, so it may be called only when no unread bytes are left. At the end of
// the file both pointers come out equal, which is how the callers recognise it.
void CArchive::FillBuffer()
{
    const UINT got = RequireFile()->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_readNext = m_buffer.data();
    m_readEnd = m_readNext + got;
}

void CArchive::WriteOutBuffer()
{
    const auto waiting = static_cast<UINT>(m_writeNext - m_buffer.data());
    if (waiting == 0)
        return;
    // Reset before the write: if Write throws, a later Close or the destructor finds nothing
    // waiting and does not send the same bytes again.
    m_writeNext = m_buffer.data();
    RequireFile()->Write(m_buffer.data(), waiting);
}

void CArchive::SyncFile()
{
    if (IsStoring()) {
        WriteOutBuffer();
        return;
    }
    // The file is ahead of the reader by the read-ahead. With 65536 bytes fetched and 100 used,
    // the file moves back 65436, to the first unused byte.
    const auto unread = static_cast<LONGLONG>(m_readEnd - m_readNext);
    m_readNext = m_readEnd = m_buffer.data();
    if (unread)
        RequireFile()->Seek(-unread, CFile::current);
}

CFile* CArchive::GetFile()
{
    // Synchronised first, so the caller finds the file where the archive's own reading or writing
    // has got to.
    if (m_file)
        SyncFile();
    return m_file;
}

void CArchive::Flush()
{
    RequireFile();
    SyncFile();
}

void CArchive::Close()
{
    if (!m_file)
        return;
    SyncFile();
    // Cleared only after SyncFile succeeded; a second Close then returns at once.
    m_file = nullptr;
}

// Drops what is buffered without writing it or moving the file back. With m_file null, the
// destructor does nothing either.
void CArchive::Abort()
{
    if (IsLoading())
        m_readNext = m_readEnd = m_buffer.data();
    else
        m_writeNext = m_buffer.data();
    m_file = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Raw bytes

UINT CArchive::Read(void* buffer, UINT count)
{
    RequireLoading();
    RequireFile();
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_readNext == m_readEnd) {
            const UINT wanted = count - done;
            // Reached only with an empty window, so the bytes stay in order. Asking for 100000
            // with 1000 unread and a buffer of 65536 copies the 1000, then reads the other 99000
            // directly.
            if (wanted >= m_buffer.size())   // large reads go straight to the file
                return done + m_file->Read(out + done, wanted);
            FillBuffer();
            // Still empty after a refill means the end of the file; the caller gets the short
            // count, which ReadExact turns into endOfFile.
            if (m_readNext == m_readEnd)
                break;
        }
        const std::size_t n = std::min<std::size_t>(count - done, static_cast<std::size_t>(m_readEnd - m_readNext));
        std::memcpy(out + done, m_readNext, n);
        m_readNext += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExact(void* buffer, std::size_t count)
{
    if (Read(buffer, static_cast<UINT>(count)) != count)
        Throw(CArchiveException::endOfFile);
}

std::optional<CArchiveFields> CArchive::ReadPresentFixedAcrossBuffer(UINT count)
{
    BYTE present = 0;
    *this >> present;
    // Any nonzero byte means present. For zero, only that one byte is consumed.
    if (present == 0)
        return std::nullopt;
    return ReadFixed(count);
}

void CArchiveFields::ThrowPastEnd() { throw CArchiveException(CArchiveException::genericException); }

// The result points into the buffer, so the fields must be decoded before the next refill
// overwrites them.
const BYTE* CArchive::ReadFixedAcrossBuffer(UINT count)
{
    RequireLoading();
    RequireFile();
    if (count > kMaxFixedRead || count > m_buffer.size())
        Throw(CArchiveException::genericException);
    // The unread bytes move to the buffer's start and the file fills the rest: the buffer's
    // end stays the file's position, so dropping the read-ahead still moves the file back right.
    const auto unread = static_cast<std::size_t>(m_readEnd - m_readNext);
    // memmove, because the old and new places can overlap when more than half the buffer is
    // unread.
    std::memmove(m_buffer.data(), m_readNext, unread);
    std::size_t filled = unread;
    // One Read may deliver less than asked for; only a result of zero counts as the end of the
    // file.
    while (filled < count) {
        const UINT got = m_file->Read(m_buffer.data() + filled, static_cast<UINT>(m_buffer.size() - filled));
        if (got == 0)
            break;
        filled += got;
    }
    m_readNext = m_buffer.data();
    m_readEnd = m_readNext + filled;
    if (filled < count) {
        m_readNext = m_readEnd;   // as reading field by field would have: every byte used up
        Throw(CArchiveException::endOfFile);
    }
    m_readNext += count;
    return m_buffer.data();
}

// Consumes nothing. It lets a caller check a stored length before allocating memory for it.
void CArchive::RequireAvailable(ULONGLONG count)
{
    RequireLoading();
    const auto buffered = static_cast<ULONGLONG>(m_readEnd - m_readNext);
    if (count <= buffered)
        return;
    CFile* file = RequireFile();
    const ULONGLONG length = file->GetLength();
    const ULONGLONG position = file->GetPosition();
    // A position beyond the end would wrap the unsigned difference to a huge number, hence the
    // zero.
    const ULONGLONG left = length > position ? length - position : 0;
    if (count - buffered > left)
        Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count)
{
    RequireStoring();
    RequireFile();
    const auto* in = static_cast<const BYTE*>(buffer);
    if (count >= m_buffer.size()) {   // large writes go straight to the file
        // Earlier bytes must reach the file before the direct write, or the order would be
        // reversed.
        WriteOutBuffer();
        m_file->Write(in, count);
        return;
    }
    // The count is below the buffer's size here, so after emptying the buffer it fits.
    if (count > static_cast<std::size_t>(m_writeEnd - m_writeNext))
        WriteOutBuffer();
    std::memcpy(m_writeNext, in, count);
    m_writeNext += count;
}

// ---------------------------------------------------------------------------------------------
// Counts

void CArchive::WriteCount(DWORD_PTR count)
{
    // 0xFFFF is the escape to the next wider form, so it cannot stand for itself: 65534 takes one
    // WORD, while 65535 and 70000 take the escape and a DWORD.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (count < 0xFFFFFFFFu) {
        *this << static_cast<DWORD>(count);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFFu) << static_cast<ULONGLONG>(count);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD shortCount = 0;
    *this >> shortCount;
    // Widens in the same steps as WriteCount, but does not insist on the shortest form: 0xFFFF
    // followed by a DWORD of 5 gives 5.
    if (shortCount != 0xFFFF)
        return shortCount;
    DWORD count = 0;
    *this >> count;
    if (count != 0xFFFFFFFFu)
        return count;
    ULONGLONG longCount = 0;
    *this >> longCount;
    return static_cast<DWORD_PTR>(longCount);
}

// ---------------------------------------------------------------------------------------------
// Strings

CArchive& CArchive::operator<<(const CString& text)
{
    const auto length = static_cast<ULONGLONG>(text.str().size());
    // The length counts bytes. 254 fits the single byte; 300 becomes 0xFF and the WORD 0x012C. The
    // WORD form stops at 0xFFFD because 0xFFFE is the UTF-16 marker, so 65534 already needs the
    // DWORD.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF);
        if (length < 0xFFFFFFFFu)
            *this << static_cast<DWORD>(length);
        else
            *this << static_cast<DWORD>(0xFFFFFFFFu) << length;
    }
    if (length <= static_cast<ULONGLONG>(m_writeEnd - m_writeNext)) {   // the usual short text
        std::memcpy(m_writeNext, text.c_str(), static_cast<std::size_t>(length));
        m_writeNext += length;
        return *this;
    }
    Write(text.c_str(), static_cast<UINT>(length));
    return *this;
}

// The length prefix of a stored string; utf16 is set when the UTF-16 marker (0xFF 0xFFFE)
// preceded it, in which case the length counts 16-bit characters.
ULONGLONG CArchive::ReadStringLength(bool& utf16)
{
    utf16 = false;
    for (;;) {
        BYTE byteLength = 0;
        *this >> byteLength;
        if (byteLength < 0xFF)
            return byteLength;
        WORD wordLength = 0;
        *this >> wordLength;
        if (wordLength == 0xFFFE) {
            if (utf16)   // the marker only once
                Throw(CArchiveException::genericException);
            utf16 = true;
            // After the marker the prefix starts over with its byte form: 0xFF, 0xFFFE, 5 means
            // five 16-bit characters, ten bytes.
            continue;
        }
        if (wordLength < 0xFFFF)
            return wordLength;
        DWORD dwordLength = 0;
        *this >> dwordLength;
        if (dwordLength < 0xFFFFFFFFu)
            return dwordLength;
        ULONGLONG longLength = 0;
        *this >> longLength;
        return longLength;
    }
}

namespace {

// The caller has already replaced lone surrogates, so each range needs only its own byte pattern.
// U+20AC, for example, becomes E2 82 AC.
void AppendUtf8(std::string& out, DWORD codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Little-endian UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::vector<BYTE>& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const auto unit = [&](std::size_t k) { return static_cast<DWORD>(bytes[2 * k] | (bytes[2 * k + 1] << 8)); };
        DWORD c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra increment then skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            // Only this unit is replaced; the one after it is decoded on its own.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

CArchive& CArchive::operator>>(CString& text)
{
    bool utf16 = false;
    const ULONGLONG length = ReadStringLength(utf16);
    const ULONGLONG bytes = utf16 ? length * 2 : length;
    // Doubling a huge length can wrap, but this test on the undoubled length comes before bytes is
    // used. What passes is at most 2147483646 bytes, which fits a UINT.
    if (length > static_cast<ULONGLONG>(std::numeric_limits<int>::max()) / 2)
        Throw(CArchiveException::endOfFile);
    if (!utf16 && bytes <= static_cast<ULONGLONG>(m_readEnd - m_readNext)) {   // the usual short text
        text.str().assign(reinterpret_cast<const char*>(m_readNext), static_cast<std::size_t>(bytes));
        m_readNext += bytes;
        return *this;
    }
    // Comes before the allocations, so a damaged length raises endOfFile instead of reserving up
    // to 2 GB. The caller's text is still unchanged then.
    RequireAvailable(bytes);
    if (utf16) {
        std::vector<BYTE> raw(static_cast<std::size_t>(bytes));
        ReadExact(raw.data(), raw.size());
        text = CString(Utf16ToUtf8(raw));
        return *this;
    }
    std::string value(static_cast<std::size_t>(bytes), '\0');
    ReadExact(value.data(), value.size());
    text = CString(std::move(value));
    return *this;
}

// Writes neither length, terminator nor newline; text meant for ReadString must bring its own
// '\n'. Null writes nothing.
void CArchive::WriteString(LPCTSTR text)
{
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

BOOL CArchive::ReadString(CString& text)
{
    RequireLoading();
    RequireFile();
    std::string line;
    bool readAny = false;
    for (;;) {
        if (m_readNext == m_readEnd) {
            FillBuffer();
            if (m_readNext == m_readEnd)
                break;
        }
        // Tells an empty line (TRUE) from the end of the data (FALSE); text comes out empty in
        // both cases.
        readAny = true;
        const auto available = static_cast<std::size_t>(m_readEnd - m_readNext);
        const auto* newline = static_cast<const BYTE*>(std::memchr(m_readNext, '\n', available));
        const std::size_t take = newline ? static_cast<std::size_t>(newline - m_readNext) : available;
        line.append(reinterpret_cast<const char*>(m_readNext), take);
        m_readNext += take;
        if (newline) {
            // The newline is used up but not stored, so the next call starts on the following
            // line.
            ++m_readNext;
            break;
        }
    }
    // Tested on the assembled line, so a "\r\n" split between two buffer fills is still
    // recognised. A last line without '\n' loses its '\r' too.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    text = CString(std::move(line));
    return readAny ? TRUE : FALSE;
}
