// The report viewer's command line: "-A:<product>", "-R" (read-only), "-L" (print in landscape),
// "-T<title>" and the file, in any order; a quoted "-A:" value comes without its quotes.
#pragma once

#include "platform/textviewer.h"

#include <string>
#include <vector>

namespace report_viewer {

// The options of the arguments after the program's name; an unknown switch or a second file
// is refused with its reason in *error.
bool ParseArguments(const std::vector<std::string>& arguments, platform::TextViewerOptions& options,
                    std::string* error = nullptr);

} // namespace report_viewer
