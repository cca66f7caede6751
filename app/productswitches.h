// Product switches of the command line: /I<letter>"value" or -I<letter>"value".
#pragma once

#include "platform/cstring.h"

#include <string>
#include <vector>

namespace productswitch {

// Finds the next switch at or after position. "/I" is searched first and "-I" only when the
// text holds no "/I" from there. The value is the text between the double quotes after the
// letter; without an opening quote it is empty (position stays after the letter), without a
// closing quote it is empty (position moves past the opening quote). Answers 1 and moves the
// position past the switch when one was found; letter 0 and an empty value otherwise.
int Next(const CString& text, int& position, char& letter, CString& value);

// Where the values of the switches go. A null location means the parser does not know switch F.
struct Targets
{
    CString* productCode;
    CString* fileToDelete;
    CString* location;
    CString* project;
    CString* scenario;
    CString* view;
    CString* simulatorFile;
    CString* simulatorOption;
    int* clearRecent;
};

// Stores one switch; a later switch of the same letter overwrites an earlier one, letters other
// than A, D, F, M, P, S, V and X are skipped.
void Apply(const Targets& targets, char letter, const CString& value);

// Switch P: "project\scenario" (also "project/scenario"). A separator after the first
// character splits; a value without one is the whole project; a value that begins with a
// separator changes nothing. The scenario becomes "BaseCase" when a project is set without one.
void SplitProjectScenario(const CString& value, CString& project, CString& scenario);

// Switch F: "location\project\scenario" (also with '/'), split at the last two separators.
// Parts without a separator are left as they were.
void SplitLocationProjectScenario(const CString& value, CString& location, CString& project, CString& scenario);

// The command-line text of the program's arguments for the switch parser. A shell removes the
// quotes the switches need, so an argument that is one switch with an unquoted value gets its
// value quoted again; other arguments are joined as they are.
CString TextFromArguments(const std::vector<CString>& arguments);

} // namespace productswitch
