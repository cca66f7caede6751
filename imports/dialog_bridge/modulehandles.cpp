/*
 * Keeps one process-wide pair of handles in a function-local static, made at its first use; each
 * getter gives null until its setter has run.
 */
#include "imports/dialog_bridge/modulehandles.h"

namespace {

struct ProcessHandles
{
    HWND mainWindow = nullptr;
    HANDLE instance = nullptr;
};

ProcessHandles& Handles()
{
    static ProcessHandles handles;
    return handles;
}

} // namespace

void sysutil_set_main_window(HWND window) { Handles().mainWindow = window; }
HWND sysutil_get_main_window() { return Handles().mainWindow; }
void sysutil_set_instance(HANDLE instance) { Handles().instance = instance; }
HANDLE sysutil_get_instance() { return Handles().instance; }
