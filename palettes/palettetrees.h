// The palette windows: the projects palette and its template variant (CImportPalette,
// ImportPalette.h), the library manager (CDevOptions) and the equipment palette host
// (VELMARPalette, equippalette.h). They are made by the controller record and shown on the
// palettes bar's tabs.
#pragma once

#include "palettes/ImportPalette.h"
#include "palettes/equippalette.h"
#include "platform/cstring.h"
#include "platform/treectrl.h"

class ZovShell;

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

