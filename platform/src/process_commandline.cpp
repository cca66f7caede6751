// Splitting a command-line text into arguments, the way programs of the older platform read it.
#include "platform/process.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Answers text.size() when only blanks remain, which is how SplitCommandLine knows that the text
// is used up.
std::size_t skipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// The program name: quotes group, backslashes are literal (they separate folders there).
std::size_t readProgram(std::string_view text, std::size_t i, std::string& program)
{
    bool quoted = false;
    // A blank ends the name only outside quotes, so "C:\My Tools\x.exe" in quotes stays one name;
    // an unclosed quote takes the rest of the text.
    for (; i < text.size() && (quoted || !isBlank(text[i])); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else
            program += text[i];
    }
    return i;
}

std::size_t readArgument(std::string_view text, std::size_t i, std::string& argument)
{
    bool quoted = false;
    while (i < text.size() && (quoted || !isBlank(text[i]))) {
        const char c = text[i];
        if (c == '\\') {
            std::size_t end = i;
            while (end < text.size() && text[end] == '\\')
                ++end;
            const std::size_t count = end - i;
            // Backslashes are special only in front of a quote, where each pair gives one. Three
            // and a quote give one backslash and a literal quote; two and a quote give one
            // backslash, and the quote is left for the next pass to open or close quoting.
            if (end < text.size() && text[end] == '"') {
                argument.append(count / 2, '\\');
                if (count % 2 == 1) {
                    argument += '"';
                    ++end;
                }
            } else {
                argument.append(count, '\\');
            }
            i = end;
        } else if (c == '"') {
            // Inside quotes a doubled quote is a literal one and quoting goes on: "a""b" gives
            // a"b.
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                argument += '"';
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        } else {
            argument += c;
            ++i;
        }
    }
    return i;
}

} // namespace

namespace platform {

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::size_t i = skipBlanks(commandLine, 0);
    if (i == commandLine.size())
        return arguments;
    arguments.emplace_back();
    i = readProgram(commandLine, i, arguments.back());
    while ((i = skipBlanks(commandLine, i)) < commandLine.size()) {
        // Added before it is read, so that a bare "" still counts as an empty argument.
        arguments.emplace_back();
        i = readArgument(commandLine, i, arguments.back());
    }
    return arguments;
}

} // namespace platform
