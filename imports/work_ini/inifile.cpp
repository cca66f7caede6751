/*
 * Holds an INI file as its plain lines and interprets them afresh on each lookup, which is how
 * comments and unknown lines survive. Load reads the bytes and Parse splits them; Get and Set find
 * a section's heading, then the key between it and the next heading. Set edits the lines in memory
 * only, so a change reaches the disk with Save. When a section or key occurs twice, the first one
 * counts.
 */
#include "imports/work_ini/inifile.h"

#include "platform/atomicfile.h"
#include "platform/settingsdamage.h"
#include "platform/textrules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. tolower
// needs unsigned values, as a negative char is outside its range.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string> SectionName(const std::string& line)
{
    // Blanks are trimmed outside and inside the brackets: " [ Main ] " gives "Main", and "[]"
    // gives an empty name rather than nothing.
    const std::string t = platform::Trimmed(line, platform::kLineBlanksAndReturn);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return std::nullopt;
    return platform::Trimmed(t.substr(1, t.size() - 2), platform::kLineBlanksAndReturn);
}

// Splits at the first '=', so "path=a=b" has the key "path" and the value "a=b". The value is
// written only on a match.
bool IsEntryOf(const std::string& line, const std::string& key, std::string* value = nullptr)
{
    const std::string t = platform::Trimmed(line, platform::kLineBlanksAndReturn);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return false;
    const auto eq = t.find('=');
    if (eq == std::string::npos || !SameName(platform::Trimmed(t.substr(0, eq), platform::kLineBlanksAndReturn), key))
        return false;
    if (value)
        *value = platform::Trimmed(t.substr(eq + 1), platform::kLineBlanksAndReturn);
    return true;
}

// A line break inside an entry would turn it into two lines at the next Parse.
bool FitsOneLine(const std::string& line)
{
    return line.size() <= IniFile::kMaxLineLength && line.find_first_of("\r\n") == std::string::npos;
}

bool HasOuterBlanks(const std::string& text)
{
    return platform::Trimmed(text, platform::kLineBlanksAndReturn) != text;
}

// Whether Get finds the entry as written: the reader trims names and values, splits at the first
// '=', skips comments and takes a bracketed line for a section.
bool ReadsBackAsEntry(const std::string& key, const std::string& value, const std::string& entry)
{
    const bool comment = !key.empty() && (key.front() == ';' || key.front() == '#');
    return !HasOuterBlanks(key) && !HasOuterBlanks(value) && key.find('=') == std::string::npos && !comment &&
           !SectionName(entry);
}

std::string ReadProblem(int error)
{
    return std::string("it cannot be read (") + std::strerror(error) + ")";
}

} // namespace

bool IniFile::Load(const std::string& path, std::string* error)
{
    m_lines.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        if (error)
            *error = ReadProblem(errno);
        return false;
    }
    std::string bytes;
    const bool read = platform::ReadAtMost(fd, bytes, kMaxFileSize);
    // Saved before close, which may overwrite errno.
    const int readError = errno;
    ::close(fd);
    if (!read) {
        if (error)
            *error = ReadProblem(readError);
        return false;
    }
    return Parse(bytes, error);
}

bool IniFile::Parse(const std::string& text, std::string* error)
{
    m_lines.clear();
    // The size is tested here too, since Parse can be called with text that did not come through
    // Load.
    if (text.size() > kMaxFileSize || text.find('\0') != std::string::npos) {
        if (error)
            *error = text.size() > kMaxFileSize ? "it is larger than " + std::to_string(kMaxFileSize) + " bytes"
                                                : std::string("it holds binary data");
        return false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack its line feed. Text that ends in one gives no extra blank line,
        // because start then equals the size.
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Measured before the carriage returns are stripped, so they count towards the limit.
        if (end - start > kMaxLineLength) {
            // Drops the lines already taken, so a refused text leaves the object empty rather than
            // half filled.
            m_lines.clear();
            if (error)
                *error = "a line is longer than " + std::to_string(kMaxLineLength) + " characters";
            return false;
        }
        // Every carriage return ending a line goes, so the text written back reads the same.
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

// Each line gets a line feed, the last included, so a file with CR LF endings is written back with
// plain line feeds.
std::string IniFile::Text() const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\n";
    return text;
}

bool IniFile::Save(const std::string& path) const
{
    return platform::WriteFileAtomically(path, Text());
}

int IniFile::FindSection(const std::string& section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i]);
        if (name && SameName(*name, section))
            return static_cast<int>(i);
    }
    return -1;
}

// Answers the index one past the section's last line: the next heading, or the number of lines for
// the last section.
int IniFile::SectionEnd(int sectionLine) const
{
    int end = sectionLine + 1;
    while (end < static_cast<int>(m_lines.size()) && !SectionName(m_lines[end]))
        ++end;
    return end;
}

// Expects the index of a heading. Given -1 it would search the lines ahead of the first heading,
// so callers deal with a missing section beforehand.
int IniFile::FindKey(int sectionLine, const std::string& key) const
{
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (IsEntryOf(m_lines[i], key))
            return i;
    return -1;
}

std::optional<std::string> IniFile::Get(const std::string& section, const std::string& key) const
{
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return std::nullopt;
    const int keyLine = FindKey(sectionLine, key);
    std::string value;
    // The second IsEntryOf fetches the value of the line found. "key=" gives an empty text, which
    // differs from the nullopt of a missing key.
    if (keyLine < 0 || !IsEntryOf(m_lines[keyLine], key, &value))
        return std::nullopt;
    return value;
}

bool IniFile::Set(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string entry = key + "=" + value;
    const std::string heading = "[" + section + "]";
    // Every test comes before the first edit, so a refused entry leaves the lines untouched.
    if (!FitsOneLine(entry) || !FitsOneLine(heading) || HasOuterBlanks(section) || !ReadsBackAsEntry(key, value, entry))
        return false;
    int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        // A new section is set off by one blank line, unless the file is empty or already ends in
        // a blank one.
        if (!m_lines.empty() && !platform::Trimmed(m_lines.back(), platform::kLineBlanksAndReturn).empty())
            m_lines.emplace_back();
        m_lines.push_back(heading);
        m_lines.push_back(entry);
        return true;
    }
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and blanks around the
        // old '=' go.
        m_lines[keyLine] = entry;
        return true;
    }
    // After the section's last non-blank line, so a blank separator stays before the next one.
    int insertAt = SectionEnd(sectionLine);
    // With "[A]", "x=1", "" and "[B]" at 0 to 3, insertAt goes from 3 to 2 and the entry lands
    // above the blank line. The lower bound keeps it below the heading when the section holds only
    // blanks.
    while (insertAt > sectionLine + 1 && platform::Trimmed(m_lines[insertAt - 1], platform::kLineBlanksAndReturn).empty())
        --insertAt;
    m_lines.insert(m_lines.begin() + insertAt, entry);
    return true;
}
