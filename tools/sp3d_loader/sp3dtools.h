// Our 3D-model loader and its configuration tool, as functions over an argument vector, so the
// two programs are thin and the tests call the same code. README.md describes both.
#pragma once

#include <string>
#include <vector>

namespace sp3d {

// The exit codes of both programs.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;

// The configuration tool: the first argument is "<mode>=<project folder>" (mode "CFGNEW",
// "CFGGLO", "CFGLOC" or "CFG"), each further one "<setting>=<value>". The mode's files missing
// in the project folder are copied from defaultsFolder, then the settings are written into the
// local configuration. On refusal nothing is written and *message says why.
int RunConfigTool(const std::vector<std::string>& arguments, const std::string& defaultsFolder, std::string* message);

// The loader: "CFG=<project folder>" and the product name. Reads the listed sheets and adds
// their components and piping lines to the project of that folder, all or nothing; *message
// says what was loaded or why nothing was.
int RunLoader(const std::vector<std::string>& arguments, std::string* message);

} // namespace sp3d
