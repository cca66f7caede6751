// The spreadsheet bridge: the program's link to the desktop's spreadsheet program. The results
// workbook is written from the project's result sheets and handed to that program; see README.md.
#pragma once

struct XLAPPLICATION;
// A held link to the spreadsheet program; null when none is held.
using HXLAPP = XLAPPLICATION*;

// Makes sure the desktop has a program for workbooks and holds a link to it in *handle (made
// when *handle is null). Nonzero when the program can be reached; 0 (handle untouched) when the
// desktop has none or a held link no longer reaches it.
int xlBringExcelToTop(HXLAPP* handle);
// Writes the results workbook for the sheets of folder (with or without its trailing '/') to
// workbookPath with the extension ".xlsx", then opens it with the held program. The window name
// is accepted for the callers' form. Nonzero when the workbook was written and handed over.
int xlVLSReLoad(HXLAPP handle, const char* workbookPath, const char* windowName, const char* folder);
// Releases the link; nonzero when one was given.
int xlUnload(HXLAPP handle);
// Ends a synchronised session; the program holds none, so every session is already ended.
int xlSynUninitialize(int session);
