// The stream-update library: the project's streams in a dialog, where the user edits or deletes
// them one by one; what was done comes back as parallel lists the caller applies to its views.
#pragma once

#include "imports/list/strlist.h"
#include "platform/wintypes.h"

#include <vector>

class CvlProject;
class CvlSimCase;

inline constexpr const char* kStreamModified = "MODIFY";
inline constexpr const char* kStreamDeleted = "DELETE";

// Shows the streams of the project (the simulation case's too when one is given) owned by owner.
// For every stream the user changed or deleted, in order, appends its name, its class and
// "MODIFY" or "DELETE" to the three lists. The project information file is accepted for the
// callers' form. Answers the dialog's result: 1 when closed, 0 when the project is not valid.
int strexp_main_update_streams(const CvlProject& project, const CvlSimCase* simCase, const char* projectInfoFile,
                               HWND owner, CStrList& names, std::vector<int>& classes, CStrList& actions);
