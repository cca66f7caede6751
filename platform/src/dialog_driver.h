// The driver that works a dialog of this platform by control ids, as a user works it.
#pragma once

#include "platform/dialogservice.h"

#include <memory>

class CDialog;

namespace platform {

std::unique_ptr<DialogDriver> MakeDialogDriver(CDialog& dialog);

} // namespace platform
