// Rewrites the P&ID database template and the sample P&ID database: velmar_make_pid_template
// <data folder>.
#include "tools/make_pid_template/pidgenerator.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmar_make_pid_template <data folder>\n");
        return 2;
    }
    std::string error;
    if (!pidgen::GeneratePidData(std::filesystem::absolute(argv[1]).string(), &error)) {
        std::fprintf(stderr, "velmar_make_pid_template: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
