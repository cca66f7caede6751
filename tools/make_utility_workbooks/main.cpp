// Rewrites the utility models' workbooks: velmar_make_utility_workbooks <data folder>.
#include "tools/make_utility_workbooks/utilityworkbooks.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    // Exit codes tell the cases apart: 2 for a wrong argument count, 1 for a failed write, 0 for
    // success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmar_make_utility_workbooks <data folder>\n");
        return 2;
    }
    // A relative argument is resolved against the current directory.
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]) / utilitygen::kReferenceSheetsFolder;
    std::string error;
    if (!utilitygen::WriteUtilityWorkbooks(folder.string(), &error)) {
        std::fprintf(stderr, "velmar_make_utility_workbooks: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
