// The display-name map of the open project: the texts under which areas, components and streams
// are shown instead of their object names, kept in "displaynames.dat" in the project folder
// (README.md gives the format).
#pragma once

#include "platform/cstring.h"

class DisplayMapper
{
public:
    // The longest display text a caller's buffer takes (512 characters with its end).
    static constexpr int kMaxDisplayText = 511;

    // Writes the open map into the folder it was opened from. 1 when written; 0 when no map is
    // open or the file cannot be written (the old file then stays).
    static int Store();
    // Opens the map of a project folder: the file's pairs, or an empty map when there is no
    // file yet. 0, with no map open, when the file cannot be read or is damaged.
    static int OpenCreate(const char* folder);
    // Forgets the map of the closed project. 1.
    static int Clean();
    // Keeps the display text of an object name in the open map, replacing an earlier one (an
    // empty text takes the name out); a text longer than kMaxDisplayText is cut there. 0 when no
    // map is open or the name is empty.
    static int AddNode(const char* name, const char* displayText);
    // Takes the display texts of streams (the names "#vl#stream#<class>#<name>", the map's stream
    // list) out of the open map, before a simulator load brings its streams anew. 0 when no map
    // is open.
    static int RemoveStreamList();
    // 1 with the display text kept for the name; 0, the text untouched, when there is none.
    static int GetNodeData(const char* name, CString& displayName);
};
