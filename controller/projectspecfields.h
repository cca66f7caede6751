// The numbering of the project properties fields: names to numbers and back, and numbers to the
// rows of the project properties dialog. Without a simulator input file format the simulation
// section (a blank row, its heading and fields 5 to 7) is absent and later rows move up by 5.
#pragma once

#include "imports/dialogs/zov_dlgs.h"
#include "platform/cstring.h"

// The number of the field of that name (without regard to case); 0 for none. Fields 5 to 7
// have their numbers only when simulator is nonzero.
int ProjectSpecFieldNumber(const char* name, int simulator);
// The name of field 1 to 13 or 16; the empty text for any other number.
void ProjectSpecFieldNumberAll(int number, CString& name);
// The dialog row of field 1 to 13; -1 for any other number.
int ProjectSpecFieldRow(int number, int simulator);
// The index of the first of the first count rows that carries the field number; -1 for none.
int FindItemIndex(const ProjectPropertyRow* rows, int count, int number);
