/*
 * Remembers the editor's start result, 0 until GRInit has run.
 */
#include "imports/property_page/grinit.h"

namespace {
int g_handle = 0;
}

int GRInit(int editorHandle)
{
    g_handle = editorHandle;
    return 1;
}

int GRInitHandle()
{
    return g_handle;
}
