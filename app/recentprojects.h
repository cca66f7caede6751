// Entries of the recent-project list: "<location>/<project> - <scenario>".
#pragma once

#include "platform/cstring.h"

// The list keeps this many entries, shown at most this many characters wide.
constexpr int kRecentProjects = 6;
constexpr int kRecentDisplayLength = 30;

CString FormatRecentProjectEntry(const char* location, const char* project, const char* scenario);

class CRecentFileList;

// Offers a document path to the list: only a project document (a path containing ".YQW", in this
// case) enters it, as the entry of the open project, which goes first; the other entries keep
// their own text and order. Answers whether the entry was added.
bool AddRecentProjectEntry(CRecentFileList& list, const char* documentPath, const char* location,
                           const char* project, const char* scenario);
