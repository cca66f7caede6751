// Rewrites the empty diagrams: velmar_make_block_template <data folder> writes
// <data folder>/template/EMPTY.BLK, EMPTY.PFD and EMPTY.PPD.
#include "tools/make_templates/blocktemplate.h"

#include <cstdio>
#include <filesystem>

// Exits with 2 for a wrong argument count, 1 when a diagram cannot be written and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmar_make_block_template <data folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]) / "template";
    std::string error;
    // The chain stops at the first failure, so error names that file; diagrams written before it
    // stay on disk and the later ones are not attempted.
    if (!templategen::WriteEmptyBlockDiagram((folder / "EMPTY.BLK").string(), &error) ||
        !templategen::WriteEmptyProcessFlowDiagram((folder / "EMPTY.PFD").string(), &error) ||
        !templategen::WriteEmptyPlotPlan((folder / "EMPTY.PPD").string(), &error)) {
        std::fprintf(stderr, "velmar_make_block_template: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
