// The display-name map of the open project: the names under which areas, components and streams
// are shown, kept beside the project's object files. No display names are kept yet: each call
// succeeds and remembers nothing (see README.md).
#pragma once

#include "platform/cstring.h"

class DisplayMapper
{
public:
    // Writes the map of the open project into its folder. 1.
    static int Store();
    // Opens the map of the project folder, creating it when missing. 1.
    static int OpenCreate(const char* folder);
    // Forgets the map of the closed project. 1.
    static int Clean();
    // The display name kept for an item's name: 0, the name untouched, since none is kept.
    static int GetNodeData(const char* name, CString& displayName);
};
