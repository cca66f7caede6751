/*
 * Runs the stream dialog over a valid project and turns its change log into the caller's three
 * lists, where the entries added in one pass belong together.
 */
#include "imports/stream_update/streamupdate.h"

#include "imports/project_model/project.h"
#include "imports/stream_update/streamupdatedlg.h"
#include "platform/wnd.h"

int strexp_main_update_streams(const CvlProject& project, const CvlSimCase* /*simCase*/, const char* /*projectInfoFile*/,
                               HWND owner, CStrList& names, std::vector<int>& classes, CStrList& actions)
{
    if (!project.IsValid())
        return 0;
    CStreamUpdateDialog dialog(project, platform::msgmap::WindowFromHandle(owner));
    dialog.DoModal();
    // Copied however the dialog was closed, since each logged edit or deletion has already been
    // carried out.
    for (const CStreamUpdateDialog::Change& change : dialog.Changes()) {
        names.AddTail(change.stream.name);
        classes.push_back(change.stream.classId);
        actions.AddTail(change.action);
    }
    return 1;
}
