// Help > VELMAR Online: the maker's web page, opened in the desktop's browser.
#pragma once

// The installation setting holding the page's address (the installed settings give a default).
inline constexpr const char* kVelmarOnlineSetting = "VELMAR Online Address";

// Opens the page the installation setting names with the desktop's opener. A box says so when
// no address is set, or when the opener cannot start or could not show the page.
void OpenVelmarOnline();
