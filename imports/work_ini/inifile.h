// A small INI file: [section] lines and key=value entries, names compared without regard to
// case. Lines the reader does not understand (comments, blank lines) are kept as they are, so
// writing an entry changes only that entry's line.
#pragma once

#include <optional>
#include <string>
#include <vector>

class IniFile
{
public:
    // Longest file and line the reader accepts; anything larger is refused as damaged.
    static constexpr std::size_t kMaxFileSize = 1 << 20;
    static constexpr std::size_t kMaxLineLength = 4096;

    // A missing file loads as empty; false (reason in *error, "it holds binary data" ...) when
    // the file is damaged or unreadable, leaving the object empty.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Writes the file atomically (temporary file, then rename).
    bool Save(const std::string& path) const;
    bool Parse(const std::string& text, std::string* error = nullptr);
    std::string Text() const;

    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // False, changing nothing, when the entry could not be read back as written: a name or value
    // that holds a line break or begins or ends with a blank, a key that holds '=' or begins with
    // ';' or '#', an entry that reads as a section line, or a line longer than the reader accepts.
    bool Set(const std::string& section, const std::string& key, const std::string& value);

private:
    // Index of the line of [section], or of the key's entry line inside it; -1 when absent.
    int FindSection(const std::string& section) const;
    int FindKey(int sectionLine, const std::string& key) const;
    int SectionEnd(int sectionLine) const;

    std::vector<std::string> m_lines;
};
