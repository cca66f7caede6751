// The splash screen and the shell helper. Both are a component of the product that is not
// installed on this system: start-up runs without a splash screen and its closing timer, and
// the shell is not told about the program.
#pragma once

#include "platform/cstring.h"
#include "platform/wnd.h"

// The product title, filled when the splash screen is asked for.
const CString& SplashProductTitle();
void SetSplashProductTitle(const CString& title);
// Whether a splash screen is up.
bool IsSplashUp();
void SplashStatus(const char* text);
void CloseSplash(HWND window, UINT message, UINT_PTR timerId, DWORD time);
void RegisterWithShellHelper();
void RegisterRecentProject(const char* projectName);
