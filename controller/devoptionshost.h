// What the library manager asks of the controller it was made for: whether a project is open,
// which editions the product includes, and the editors and documents of the controller that
// library files are edited in. The controller supplies it (devoptionshost.cpp); without one the
// manager acts as with no project open, no edition flag set and no document open.
#pragma once

#include "platform/wintypes.h"

#include <memory>

enum class LibraryEdition
{
    Zov,
    RXT,
    Brindle,
    TQN,
    Tessary,
    Plexo,
};

class DevOptionsHost
{
public:
    virtual ~DevOptionsHost() = default;

    virtual bool IsProjectOpen() const = 0;
    virtual bool HasEdition(LibraryEdition edition) const = 0;

    virtual unsigned UserInstance() const { return 0; }
    virtual HWND MainWindow() const { return nullptr; }
    virtual bool IsStreamSpecCode(int) const { return false; }
    // The folder of the installed data ("SourceDir" of the controller).
    virtual const char* SourceDir() const { return ""; }
    // Whether the application has a document open; brings the first one forward.
    virtual bool HasOpenDocuments() const { return false; }
    virtual void ActivateFirstDocument() {}
    // The standard-basis document on a working copy (path without extension).
    virtual bool IsStdBasisDocumentOpen(const char*) const { return false; }
    virtual bool ActivateStdBasisDocument(const char*) { return false; }
    virtual bool OpenStdBasisDocument(const char*) { return false; }
    // Edits the file as the global sizing selection of the code; true when saved.
    virtual bool EditSizingSelection(int, const char*) { return false; }
    // Opens the text file in our text editor and waits for it; false (the user told) when it
    // could not start.
    virtual bool EditTextFile(const char*) { return false; }
    // Opens the document file with the application's template for it; false when none opened.
    virtual bool OpenDocumentFile(const char*) { return false; }
    // Runs the program on the file and waits for its end; false (the user told) when it could
    // not start or did not end.
    virtual bool RunProgramWaiting(const char*, const char*) { return false; }
};

class ZovShell;

// The controller record's answers, for the palette it makes.
std::unique_ptr<DevOptionsHost> MakeDevOptionsHost(ZovShell& shell);
