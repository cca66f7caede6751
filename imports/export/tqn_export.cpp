#include "imports/export/tqn_export.h"

#include <cstdio>

namespace {

std::vector<std::string>& LastArguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

int tqn_export(const char* write, const char* format, const char* edit, const char* cardFile,
               const char* outputFile, const char* option)
{
    LastArguments().clear();
    for (const char* argument : {write, format, edit, cardFile, outputFile, option})
        LastArguments().emplace_back(argument ? argument : "");
    std::fprintf(stderr, "Export %s of \"%s\" is not available in this build.\n", format ? format : "",
                 cardFile ? cardFile : "");
    return TQN_EXPORT_NOT_AVAILABLE;
}

const std::vector<std::string>& tqn_export_last_arguments()
{
    return LastArguments();
}
