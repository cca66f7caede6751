// "SP3DIconf": the 3D-model loader's configuration tool (README.md).
#include "tools/sp3d_loader/sp3dtools.h"

#include "imports/registry/installpath.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    char defaults[512] = {};
    if (!ZOVRegGetInstallDir("LoaderDir", defaults, sizeof defaults)) {
        std::fprintf(stderr, "SP3DIconf: the install folder \"LoaderDir\" is not set.\n");
        return sp3d::kExitRefused;
    }
    std::string message;
    const int code = sp3d::RunConfigTool(arguments, defaults, &message);
    if (!message.empty())
        std::fprintf(stderr, "SP3DIconf: %s\n", message.c_str());
    return code;
}
