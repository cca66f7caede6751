// Message boxes of the plain-function modules: the block file's memory warning and the
// temporary list file's error texts.
#pragma once

enum class PlainMessageIcon { None, Warning, Error };

// Shows text in a message box with an OK button, owned by the window that has the focus.
void ShowPlainMessage(const char* text, const char* caption, PlainMessageIcon icon, bool beep = false);
// printf-formatted text in a message box with the application's caption.
void ShowPrintfMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
