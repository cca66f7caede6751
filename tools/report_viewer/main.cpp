// The report viewer: shows a text report, read-only with "-R", or edits a new text without a file.
#include "tools/report_viewer/options.h"

#include <cstdio>

int main(int argc, char** argv)
{
    platform::TextViewerOptions options;
    std::string error;
    if (!report_viewer::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), options, &error)) {
        std::fprintf(stderr, "VLEDIT32: %s\nusage: VLEDIT32 [-A:product] [-R] [-L] [-Ttitle] [file]\n", error.c_str());
        return 2;
    }
    return platform::RunTextViewer(argc, argv, options);
}
