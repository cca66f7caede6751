// The grid-spec library's open spreadsheet documents, known by name (a component's object name,
// or the name of a multiple-component spreadsheet's class).
#pragma once

#include <functional>

// Notes a document as open (the library's own opening; tests). 0 for an empty name or a name
// already open.
int OpenGXGridSpecDoc(const char* name);
// Notes a document shown in a window: closing the document by name (or all) runs close, which
// ends the window. 0 for an empty name or a name already open.
int OpenGXGridSpecDocWindow(const char* name, std::function<void()> close);
// Notes a document whose window may refuse to close: close gets the closing flag and answers 1
// when the window has gone, 0 when it stays open (the user kept unsaved changes). 0 for an empty
// name or a name already open.
int OpenGXGridSpecDocAsking(const char* name, std::function<int(int flag)> close);
// The window of the named document ended by itself: the document is no longer open.
void ForgetGXGridSpecDoc(const char* name);
// Closes every open document; nonzero when all were closed (also when none was open). The flag
// (1 when the user closes, 0 when components are being deleted or the project goes) is handed
// to the windows that may refuse; a refused document stays open.
int CloseAllOpenedGXGridSpecDocs(int flag);
// Closes the named document; nonzero when it was open and has closed.
int CloseGXGridSpecDoc(const char* name, int flag);
// Nonzero when a document of that name is open.
int IsGXGridSpecDocOpened(const char* name);
// Notes how the window of the named open document is brought forward; forgotten with the
// document. Nothing for a name that is not open.
void SetGXGridSpecDocActivation(const char* name, std::function<void()> activate);
// Brings the named document's window forward; nonzero when it is open and its window known.
int GXGridSpecActivateDocument(const char* name);
// Documents open by name and the library's report documents, which have no name.
int GetOpenDocumentsCount();
// A report document of the library was opened (+1) or closed (-1).
void NoteUnnamedDocument(int change);
