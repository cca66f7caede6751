// The reason the last of the model's simulator-load steps failed, kept for
// CvlAppTasks::SimulatorTaskFault by the files that make up those steps.
#pragma once

#include <string>

namespace projmodel {
std::string& SimulatorTaskFaultText();
} // namespace projmodel
