// The specification window: a configuration's values in the specifications dialog, open beside
// the program's other work (modeless, or as a pane inside a host window). Save writes the changed
// values, commits the object and reports "Postprocess STM Document" (the code) to the owner; a
// save that fails says so and leaves the window open with what was typed; closing reports "Close STM Document" (the library file, empty for a project's table). The
// reports are posted, so the owner's follow-up runs after the window has finished.
#pragma once

#include "imports/project_model_editor/objectformwnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CvlObject;

class CvlSpecWindow : public CvlObjectFormWindow
{
    DECLARE_DYNAMIC(CvlSpecWindow)
public:
    // The registered names of the two reports.
    static constexpr const char* kPostprocessMessage = "Postprocess STM Document";
    static constexpr const char* kCloseMessage = "Close STM Document";

    // Opens a window on the object, which it takes over; null (the object gone) when the object
    // is not valid or the window cannot be made. With a host the window is a child pane of it.
    static CvlSpecWindow* Open(std::unique_ptr<CvlObject> object, HWND owner, const std::string& libraryFile,
                               CWnd* host = nullptr);
    // The windows open now, oldest first.
    static std::vector<CvlSpecWindow*> OpenWindows();

    int Code() const;
    const std::string& LibraryFile() const { return m_libraryFile; }
    // Save, as the window's own button: written and closed, or told why not and left open.
    void SaveAndClose() { OnOK(); }
    // Runs once when the window has gone, after its close report.
    void SetClosed(std::function<void()> closed) { m_closed = std::move(closed); }
    // Brings the window forward, restored when it was minimized.
    void Activate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;       // Save
    void OnCancel() override;   // Close
    void PostNcDestroy() override;

private:
    CvlSpecWindow(std::unique_ptr<CvlObject> object, HWND owner, std::string libraryFile, CvlSlotForm form);
    void Report(const char* message, LPARAM value) const;

    HWND m_owner;
    std::string m_libraryFile;
    std::function<void()> m_closed;
};
