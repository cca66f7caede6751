/*
 * Keeps one flag, not a count: a single DwgTerm undoes repeated DwgInit calls.
 */
#include "imports/drawing_generation/dwggen.h"

namespace {
bool g_started = false;
}

int DwgInit(unsigned)
{
    g_started = true;
    return 1;
}

void DwgTerm()
{
    g_started = false;
}

int DwgIsInitialized()
{
    return g_started ? 1 : 0;
}
