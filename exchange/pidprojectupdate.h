// The project update from an accepted P&ID mapping (mode 1): every mapped component's piping
// lines are rebuilt from the stored queries (lengths, diameters, valves and fittings, further
// line attributes) and then its instrument loops.
#pragma once

#include "platform/cstring.h"

class CvlProjectObject;

// 1 when every step ran; 0 when the update could not start, a query could not be read or a line
// row named no component, in which case no set was emptied.
int PidUpdateProjectFromMapping();
int ClearPipingLineSet(const CvlProjectObject* component);
int ClearInstrumentLoopSet(const CvlProjectObject* component);
// Gives the mapped lines of each component their numbers there (queries 64, 66, 65, 67).
void PidRenumberMappedLines();

constexpr const char* kPidNothingMapped =
    "Cannot Update Project: Map at least one PID Pipeline to One Plexo Equipment or Line.";
// "1 piping line", "2 piping lines": the count with the word that fits it.
CString PidCounted(int count, const char* one, const char* many);
constexpr const char* kPidPipingLine = "piping line";
constexpr const char* kPidPipingLines = "piping lines";

// "%s": the piping lines counted, then the equipment items: what the update wrote.
constexpr const char* kPidLinesWritten = "Update Project wrote %s on %s.";
constexpr const char* kPidNothingWritten =
    "Update Project changed nothing: none of the mapped equipment items was found in the project.";
constexpr const char* kPidUpdateSkippedHeading = "Not everything could be written:";
// "%s": the lines, each as "<component> line <n>".
constexpr const char* kPidTooManyValveKinds =
    "Only eight kinds of valves and fittings are kept for a line; the others were left out on: %s.";
