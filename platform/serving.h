// A program that serves other programs runs without a main window until PostQuitMessage.
#pragma once

namespace platform {

void SetRunWithoutWindow(bool on);
bool RunsWithoutWindow();

} // namespace platform
