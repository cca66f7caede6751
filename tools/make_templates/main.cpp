// Rewrites the project model's installed data: velmar_make_templates <data folder>. The model
// works in a scratch user folder of its own, so the user's settings and projects are untouched.
#include "tools/make_templates/generator.h"
#include "tools/make_templates/symbols.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmar_make_templates <data folder>\n");
        return 2;
    }
    std::string scratch = (std::filesystem::temp_directory_path() / "velmar-templates-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
    std::string error;
    const std::string data = std::filesystem::absolute(argv[1]).string();
    const bool written = templategen::GenerateModelData(data, &error) &&
                         templategen::WriteSymbolLibrary((std::filesystem::path(data) / "symbols").string(), &error);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (!written) {
        std::fprintf(stderr, "velmar_make_templates: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
