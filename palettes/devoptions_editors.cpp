// The library manager's editors that work beside the program: the text specification files
// brought to the current format first, and the specification windows, which keep their file's
// lock until they close.
#include "palettes/devoptions.h"

#include "imports/grid_spec/gridspec_docs.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/specwnd.h"

#include <string>

BOOL CDevOptions::EditFlatSpecificationFile(const CDevOptionsNode& node, const CString& copy)
{
    // The editor saves what it shows: an older file is brought to the current format first, on
    // the working copy, so the library changes only with the edit.
    CvlFlatFile flatFile(copy.str());
    CvlZOVLib::DoFlatFileUpdate(&flatFile, flatFile.GetVersion());
    return EditTextLibraryFile(node, copy);
}

void CDevOptions::KeepLockWhileWindowOpen(const CDevOptionsNode& node, const CString& file, CvlObjectUI& editor)
{
    CvlSpecWindow* window = editor.SpecWindow();
    if (!window)
        return;
    // The window is the library's document under its title, so a second Modify finds it.
    const std::string title = GetGridSpecTitle(node).str();
    const bool registered =
        !title.empty() && OpenGXGridSpecDocWindow(title.c_str(), [window] { window->DestroyWindow(); });
    if (registered)
        SetGXGridSpecDocActivation(title.c_str(), [window] { window->Activate(); });
    const std::string released = file.str();
    window->SetClosed([registered, title, released] {
        if (registered)
            ForgetGXGridSpecDoc(title.c_str());
        if (CDevOptions* tree = CDevOptions::GetCurrent())
            tree->ReleaseLibraryByName(released.c_str());
    });
}
