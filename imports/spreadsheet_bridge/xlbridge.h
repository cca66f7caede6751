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
// Ends a synchronised session (xlSynRelease); nonzero when it was running.
int xlSynUninitialize(int session);

// ---- Synchronised sessions: a workbook the program hands to the desktop's spreadsheet program
// and keeps track of. The program sees no other program's windows, so a session knows only the
// workbooks it opened itself. ----
// Whether a window of the named workbook (file name, any letter case) is open outside the
// session; never, since other programs' windows cannot be seen.
int xlFindBookWindow(const char* workbook);
// Whether the session opened the named workbook (file name, any letter case).
int xlSynIsBookOpen(const char* workbook, int session);
// Starts a session; its number (nonzero), or 0 when the desktop has no program for workbooks.
int xlSynInitialize();
// Opens the workbook at path with the desktop's program in the session; nonzero when it was
// handed over. The flag (1: read again) is accepted for the callers' form.
int xlSynReload(int session, const char* path, int flag);
// Ends the session; nonzero when it was running.
int xlSynRelease(int session);
// Saves a workbook the session opened (file name, any letter case). The desktop's program saves
// what the user saves, so the workbook as the user last saved it is the file itself: nonzero
// when the session opened the workbook and its file is still there, and 0 otherwise.
int xlSynSave(int session, const char* workbook);
// The text of a cell ("B2") of the named sheet of the workbook file at path, as last saved, cut
// to size - 1 characters into buffer (emptied first). Nonzero when the cell was read (an empty
// cell reads as ""); 0 when the workbook or the sheet cannot be read or the cell is no cell.
int xlSynGetCellText(const char* path, const char* sheet, const char* cell, char* buffer, int size);
