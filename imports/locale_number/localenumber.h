// Numbers written with US separators, shown with the user's ones.
#pragma once

#include "platform/cstring.h"

// Each ',' becomes the user's group separator and each '.' the user's decimal separator.
CString VlInterUtil_TranslateUSVersionToLocalizedNumber(const CString& usNumber);
