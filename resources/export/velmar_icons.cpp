// Writes the program's icons as PNG files for its desktop entry, into the folder named by the
// only argument: velmar-plexo.png (the Plexo, TQN and Tessary editions), velmar-zov.png and
// velmar-rxt.png, 48 by 48 pixels. The run script installs them with the entry.
#include "platform/appidentity.h"
#include "platform/paths.h"
#include "resources/product_icons.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmar_icons <folder>\n");
        return 2;
    }
    constexpr int kSize = 48;
    struct Output
    {
        UINT icon;
        const char* file;
    };
    constexpr Output kOutputs[] = {{resources::IDI_PRODUCT_DEFAULT, "velmar-plexo.png"},
                                   {resources::IDI_PRODUCT_ZOV, "velmar-zov.png"},
                                   {resources::IDI_PRODUCT_RXT, "velmar-rxt.png"}};
    resources::RegisterProductIcons();
    for (const Output& output : kOutputs) {
        const std::string path = platform::PathJoin(argv[1], output.file);
        if (!platform::SaveIconAsPng(platform::LoadIconResource(output.icon), kSize, path.c_str())) {
            std::fprintf(stderr, "velmar_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
