// The report viewer's window: a monospace text window with find and printing to PDF, read-only
// or an editor that saves. The companion program "VLEDIT32" runs it (tools/report_viewer).
#pragma once

#include <string>

namespace platform {

struct TextViewerOptions
{
    std::string product;    // shown in the title after the title text
    std::string title;      // the window's title; the file's name when empty
    std::string file;       // empty: an empty editor
    bool readOnly = false;
    bool landscape = false; // pages printed in landscape
};

// Runs the window until it is closed and answers the program's exit code: 0, or 1 when the
// file cannot be read (told to the user first).
int RunTextViewer(int argc, char** argv, const TextViewerOptions& options);

} // namespace platform
