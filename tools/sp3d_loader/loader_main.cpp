// "SP3DI": the 3D-model loader (README.md).
#include "tools/sp3d_loader/sp3dtools.h"

#include <cstdio>
#include <string>
#include <vector>

// Passes the command line to RunLoader, then reports its message and exit code.
int main(int argc, char** argv)
{
    // Drops argv[0], the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string message;
    const int code = sp3d::RunLoader(arguments, &message);
    // Any code other than kExitDone sends the message to stderr.
    std::fprintf(code == sp3d::kExitDone ? stdout : stderr, "SP3DI: %s\n", message.c_str());
    return code;
}
