#include "tools/report_viewer/options.h"

namespace report_viewer {

namespace {

std::string Unquoted(std::string text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

bool Refuse(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool ParseArguments(const std::vector<std::string>& arguments, platform::TextViewerOptions& options, std::string* error)
{
    for (const std::string& argument : arguments) {
        if (argument.rfind("-A:", 0) == 0 || argument.rfind("-a:", 0) == 0)
            options.product = Unquoted(argument.substr(3));
        else if (argument == "-R" || argument == "-r")
            options.readOnly = true;
        else if (argument == "-L" || argument == "-l")
            options.landscape = true;
        else if (argument.rfind("-T", 0) == 0 || argument.rfind("-t", 0) == 0)
            options.title = Unquoted(argument.substr(2));
        else if (!argument.empty() && argument.front() == '-')
            return Refuse(error, "unknown switch " + argument);
        else if (!options.file.empty())
            return Refuse(error, "more than one file: " + argument);
        else
            options.file = argument;
    }
    return true;
}

} // namespace report_viewer
