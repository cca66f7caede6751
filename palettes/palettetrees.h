// The palette windows: the projects palette and its template variant (CImportPalette), the
// library manager (CDevOptions) and the equipment palette host (VELMARPalette). They are made
// by the controller record and shown on the palettes bar's tabs.
#pragma once

#include "platform/cstring.h"
#include "platform/treectrl.h"

class ZovShell;

class CImportPalette : public CTreeCtrl
{
    DECLARE_DYNAMIC(CImportPalette)
public:
    explicit CImportPalette(ZovShell* shell);
    ~CImportPalette() override;

    // The template variant lists the project templates instead of the stored projects.
    void SetTemplateMode(BOOL templateMode) { m_templateMode = templateMode; }
    BOOL IsTemplateMode() const { return m_templateMode; }
    // Rebuilds the tree: the stored projects of the current archive location (the templates in the
    // user templates folder), each with its scenarios; 1 when built, 0 while "AutoReloadImport"
    // under "Settings" is 0.
    int InitImportTree(int reload);

    // The project the palette's project-properties command names while it runs (location
    // folder, project, scenario); the project and scenario are empty at all other times.
    struct ChosenProject
    {
        CString location;
        CString project;
        CString scenario;
    };
    static void SetChosenProject(const char* location, const char* project, const char* scenario);
    static const ChosenProject& GetChosenProject();

private:
    ZovShell* m_shell;
    BOOL m_templateMode = FALSE;
};

class CDevOptions : public CTreeCtrl
{
    DECLARE_DYNAMIC(CDevOptions)
public:
    explicit CDevOptions(ZovShell* shell);
    ~CDevOptions() override;

    // The library manager of the program run, null while none exists.
    static CDevOptions* GetCurrent();
    // Releases the lock of the library file open for editing; nothing when none is.
    void ReleaseCurrentLibrary();
    BOOL IsLibraryOpen() const { return m_libraryOpen; }
    // The library file opened from the palette, without extension; empty when none.
    const CString& GetCurrentFilePath() const { return m_currentFile; }
    void SetCurrentFilePath(const char* path);
    // Releases the library of that name (".tjq" added when it has none) when it is the one open
    // for editing; 1 when it was.
    int ReleaseLibraryByName(const char* name);
    // Copies a specification file (an object file when the path has no extension) into the
    // library of its code for the units (1 metric) and simulator type, under a name the user
    // gives, never over a library file; the given name comes back in name. 1 when copied, 0 after
    // telling the user why not (or when the name was not given). The tree shows the new file
    // once it lists library files.
    static int ExportToLibrary(CDevOptions* tree, int code, const char* path, int metric, int simulatorType,
                               CString* name);

private:
    ZovShell* m_shell;
    BOOL m_libraryOpen = FALSE;
    CString m_currentFile;
};

class VELMARPalette : public CWnd
{
    DECLARE_DYNAMIC(VELMARPalette)
};
