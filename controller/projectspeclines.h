// The lines of the project edit dialog: one line per property of the project's specification
// files, under four headings, in a fixed layout. The simulation section (a blank line, its
// heading and properties 5 to 7) is there only while the project has a simulator; taking it
// out or putting it in moves the later lines by five places.
#pragma once

#include "imports/dialogs/zov_dlgs.h"
#include "platform/cstring.h"

#include <string>
#include <vector>

class CStrList;

struct ProjectSpecLine
{
    int number = 0;     // the property number; 0 for blank lines and headings
    std::string text;   // kept whole, however long
};

using ProjectSpecLines = std::vector<ProjectSpecLine>;

// The layout filled from the project information: line 0 carries property 1 with the project
// name, or the "Project Description" value where the information has that slot; a property
// whose slot is missing shows an empty text. Slot names are matched without regard to case.
ProjectSpecLines BuildProjectSpecLines(const char* projectName, const CStrList* names, const CStrList* values,
                                       int withSimulator);
bool HasSimulationSection(const ProjectSpecLines& lines);
// Puts the section (with empty texts) after line 5 / takes it out; nothing when it is already
// there / not there.
void InsertSimulationSection(ProjectSpecLines& lines);
void RemoveSimulationSection(ProjectSpecLines& lines);
// The first line carrying the property number; null when none does.
ProjectSpecLine* FindSpecLine(ProjectSpecLines& lines, int number);
// The lines as the dialog takes them; they point into lines, which must outlive them.
std::vector<ProjectPropertyRow> DialogRowsOf(ProjectSpecLines& lines);
