// The splash screen shown while the program starts, and the shell helper that tells the desktop
// about the program and about each opened project so that it can offer them for reopening.
#pragma once

#include "platform/cstring.h"
#include "platform/wnd.h"

// How long the splash screen stays up at most.
constexpr UINT kSplashCloseAfterMs = 20000;

// The product title, filled when the splash screen is asked for.
const CString& SplashProductTitle();
void SetSplashProductTitle(const CString& title);
// The years the splash screen shows: the last is 2020, the first 1995 for "Zov" and "RXT", 2001
// for "Plexo" and 1999 for any other product code (any case).
int SplashFirstYear(const char* productCode);
constexpr int kSplashLastYear = 2020;
// Whether a splash screen is up.
bool IsSplashUp();
// A status line on the splash screen, when one is up and the text is not null.
void SplashStatus(const char* text);
CString SplashStatusText();
// Closes the splash screen; without one nothing happens. Also the closing timer's procedure.
void CloseSplash(HWND window, UINT message, UINT_PTR timerId, DWORD time);
// The product's version text from the dialog library; empty when it cannot be read.
void GetVersionText(CString& text);

// The program file the desktop starts to reopen a project.
CString ProgramPath();
// The command the desktop runs to reopen a project: the program, then -IF and the project's
// path in double quotation marks (the desktop puts the path where %f stands).
CString ReopenCommand();
// Both do nothing in the automated user mode. RegisterRecentProject also ignores a null name and
// adds the project to the desktop's list of recently used files.
void RegisterWithShellHelper();
void RegisterRecentProject(const char* projectName);
