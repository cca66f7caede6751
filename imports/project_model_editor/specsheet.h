// A component's spec sheet: its values in the specifications dialog, open beside the program's
// other work (modeless), with Save, Evaluate and Close. The sheet names its component to the
// host by source, area and object name (the component triple) in the registered messages it
// sends the host:
// - Save writes the changed values, commits the component, sends "Postprocess SSM Document" and
//   closes; a save that fails says so and leaves the sheet open with what was typed.
// - Evaluate first saves what was typed (so the evaluation prices what the sheet shows), sends
//   "Evaluate SSM Document", then shows the values again as the evaluation left them.
// - Close, and a close asked for by the host, ask first whether to save what was typed and not
//   saved; nothing typed goes without that question.
// The messages are sent, not posted: the triple lives in the sheet only during the call.
#pragma once

#include "imports/project_model_editor/objectformwnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CvlObject;

class CvlSpecSheetWindow : public CvlObjectFormWindow
{
    DECLARE_DYNAMIC(CvlSpecSheetWindow)
public:
    enum { IDD = 3131 };
    static constexpr int IDC_EVALUATE = 1006;
    static constexpr const char* kPostprocessMessage = "Postprocess SSM Document";
    static constexpr const char* kEvaluateMessage = "Evaluate SSM Document";
    // Where the host notes its main window's rectangle before a sheet opens; the sheet opens
    // centred on it.
    static constexpr const char* kPlacementKey = "Settings\\WindowStates\\Spreadsheet";

    // How the sheet names its component to the host.
    struct Item
    {
        std::string source;
        std::string area;
    };
    // What the host asks when it closes a sheet: the user may keep it open, must let it go (the
    // project closes), or the component itself has gone (nothing left to save into).
    enum CloseRequest { kMayKeepOpen, kMustClose, kComponentGone };

    // Opens a sheet on the component, which it takes over with what the component was opened in
    // (the project, kept while the sheet lives); the reports go to owner (the program's main
    // window when null). closed runs once when the sheet's window has gone. Null (the object
    // gone) when the object is not valid or the window cannot be made.
    static CvlSpecSheetWindow* Open(std::unique_ptr<CvlObject> object, std::shared_ptr<const CvlObject> parent,
                                    HWND owner, Item item, std::function<void()> closed = {});
    // The sheets open now, oldest first; the one of a component (object name), or null.
    static std::vector<CvlSpecSheetWindow*> OpenSheets();
    static CvlSpecSheetWindow* Find(const char* component);

    CString Component() const;
    const Item& ItemNames() const { return m_item; }
    // The host closes the sheet: unsaved typing is offered for saving first (Yes, No and, when
    // the host may be refused, Cancel), except when the component has gone. 1 when the sheet has
    // gone, 0 when it stays open (Cancel, or a save that failed while the host may be refused).
    int CloseAsking(CloseRequest request);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;       // Save
    void OnCancel() override;   // Close
    void PostNcDestroy() override;

private:
    CvlSpecSheetWindow(std::unique_ptr<CvlObject> object, std::shared_ptr<const CvlObject> parent, CvlSlotForm form,
                       HWND owner, Item item, std::function<void()> closed);
    static void RegisterSheetTemplate();
    void PlaceOverHost();
    void Evaluate();
    // 1 when written and committed; otherwise the user was told why and the sheet stays.
    int SaveTelling();
    void Report(const char* message) const;

    HWND m_owner;
    Item m_item;
    std::function<void()> m_closed;
};
