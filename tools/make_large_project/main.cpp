// Stores a generated large project for the current user:
// velmar_make_large_project <project> <components>.
#include "tools/make_large_project/largeproject.h"

#include "imports/registry/vlregistry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const int components = argc == 3 ? std::atoi(argv[2]) : 0;
    if (components <= 0) {
        std::fprintf(stderr, "usage: velmar_make_large_project <project> <components>\n");
        return 2;
    }
    // The user's settings and the edition as the program's start makes them, so that the project
    // is stored where the program looks for it.
    VlInitializeHKCU();
    VlRegInitializeProduct("Plexo", 0);
    if (!largeproject::StoreProject(argv[1], components)) {
        std::fprintf(stderr, "velmar_make_large_project: cannot store %s\n", argv[1]);
        return 1;
    }
    return 0;
}
