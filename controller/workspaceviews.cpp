#include "controller/workspaceviews.h"

namespace {

// Set once by the program (or a test program) before any record shows its trees.
WorkspaceViewsMaker g_maker = nullptr;

} // namespace

void SetWorkspaceViewsMaker(WorkspaceViewsMaker maker)
{
    g_maker = maker;
}

WorkspaceViewsMaker GetWorkspaceViewsMaker()
{
    return g_maker;
}
