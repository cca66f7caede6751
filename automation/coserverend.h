// The end of a program an automation start began. It is asked for from several places (the last
// client leaving, the session bus closing) that may meet: the bus may close while the first
// ending still waits in a box, and a second ending from inside the first would destroy the main
// window under the code that is closing it.
#pragma once

#include <functional>

// Runs end at most once: an ending asked for again while it runs, or after it, does nothing.
// While the main window is hidden the boxes and dialogs the ending raises (a store that fails
// on closing the project) are answered with their defaults and noted on standard error, as during
// a client's call: nobody could answer them, and the program would never end.
void CoServerEndProgram(const std::function<void()>& end);
