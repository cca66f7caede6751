// The export of a card file into the input file of another estimating format.
//
// This stand-in converts nothing: it keeps the arguments of the last call (so the caller's
// argument order and form can be checked) and answers TQN_EXPORT_NOT_AVAILABLE, with a line on
// stderr, because no converter for the other formats ships with this program.
#pragma once

#include <string>
#include <vector>

constexpr int TQN_EXPORT_NOT_AVAILABLE = -1;

// Called as tqn_export("-w", formatSwitch, "-ed", cardFile, outputFile, option).
int tqn_export(const char* write, const char* format, const char* edit, const char* cardFile,
               const char* outputFile, const char* option);

// The six arguments of the last call, empty before the first.
const std::vector<std::string>& tqn_export_last_arguments();
