// The automation server's record of the interactive program instance.
#pragma once

#include "platform/cstring.h"

// Notes that the program runs (interactive 1: with its own main window) so that an automation
// client attaches to it instead of starting a hidden session. The product code comes from the
// registry service and is kept as the automation product code.
void CoServerAttachApp(int interactive);
// Whether an interactive instance announced itself, and its product code.
int CoServerIsAttached();
const CString& CoServerProductCode();
