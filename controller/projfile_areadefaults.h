// The defaults of a new main area and the dialog that asks for it.
#pragma once

#include "platform/cstring.h"

// Fills the defaults of a new main area (type "GRADE"; 15 x 15 x 4.5 when the open project's
// files are metric, 50 x 50 x 15 otherwise, in the given length unit, else "M" or "FEET") and
// shows the area dialog. On confirmation the name, type and dimensions are the dialog's; answers
// what the dialog answers (nonzero when confirmed).
int projfile_main_area_defaults(CString& name, CString& type, CString& length, CString& width, CString& height,
                                const char* lengthUnit);
