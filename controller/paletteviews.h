// The palettes as the controller record uses them: the projects, libraries, components and
// templates palettes of the palettes bar, the project last chosen in an import palette and the
// library manager's current file. The palettes supply them through this interface (with the
// record's trees, workspaceviews.h), so the record makes and asks them without naming a palette
// class.
#pragma once

#include "platform/cstring.h"

class CImportPalette;
class CWnd;
class ZovMainWindow;

enum class PaletteTab
{
    Projects = 1,
    Libraries = 2,
    Components = 3,
    Templates = 4,
};

class PaletteViews
{
public:
    virtual ~PaletteViews() = default;

    // Puts the palettes the frame's palettes bar lacks on their tabs: the projects and libraries
    // palettes once per program run, the components and templates palettes for the record. A
    // palette's window is made when its tab is first shown or PaletteWindow asks for it. 1 when
    // all four are there; 0 at the first that could not be put on its tab.
    virtual int MakePalettes(ZovMainWindow& frame) = 0;
    // Brings the tab the user last left forward (the projects tab when none was stored); without
    // components the components tab is disabled and the projects tab stands in for it.
    virtual void SelectPaletteTab(ZovMainWindow& frame, bool withoutComponents) = 0;
    // The palette's window, made now when it is not yet; null without the palette or when its
    // window cannot be made.
    virtual CWnd* PaletteWindow(PaletteTab tab) const = 0;
    // Takes the palettes off the frame and its bar (either may be gone) and deletes them.
    virtual void RemovePalettes(ZovMainWindow* frame) = 0;

    // Builds the import palette's tree anew from the stored projects or templates.
    virtual void InitImportTree(CImportPalette* palette) = 0;
    // The folder, project and scenario last chosen in an import palette; empty texts when none
    // was.
    virtual void GetChosenProject(CString& location, CString& project, CString& scenario) const = 0;

    // The library manager of the program run: whether it is made, the library file it has
    // current (empty without one), and giving up the lock of a library whose window closed.
    virtual bool HasLibraryManager() const = 0;
    virtual CString LibraryFilePath() const = 0;
    virtual void ReleaseLibraryByName(const char* libraryFile) = 0;
    // Copies the specification file into the library of its code for the units (1 metric) and
    // simulator type, under a name the user gives (it comes back in exportedName); 1 when copied.
    virtual int ExportToLibrary(int code, const char* path, int metric, int simulatorType, CString* exportedName) = 0;
};
