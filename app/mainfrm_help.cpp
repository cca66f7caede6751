// The Help menu's operations that the frame runs itself: the help contents, "What's New?",
// the documentation request and the training commands.
#include "app/mainfrm.h"

#include "app/zovtest.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <string>

namespace {

constexpr const char* kDocumentationViewer = "vlhelp";

CString HelpProductCode()
{
    char product[256] = {};
    VlRegGetProductName(product, sizeof product);
    return CString(product);
}

// The topic of "What's New?" for the product code (exact comparisons).
DWORD WhatsNewTopic(const CString& product)
{
    if (product == "Plexo")
        return 601;
    if (product == "RXT")
        return 602;
    if (product == "Zov")
        return 600;
    return 0;
}

void ReportMissingProgram(CWnd& frame, const std::string& program)
{
    CString text;
    text.Format("The program \"%s\" is not installed.", program.c_str());
    frame.MessageBox(text.c_str(), "Error", MB_OK | MB_ICONWARNING);
}

} // namespace

void CMainFrame::ShowHelp(DWORD data, UINT command)
{
    if (auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp()))
        app->WinHelp(data, command);
}

void CMainFrame::ShowWhatsNew()
{
    constexpr UINT kShowTopicCommand = 100;
    ShowHelp(WhatsNewTopic(HelpProductCode()), kShowTopicCommand);
}

void CMainFrame::RequestDocumentation()
{
    const std::string request = platform::PathJoin(vlreg::InstallFolder("WorkingDir"), "ZOV_HELP.TMP");
    // The second line is left empty: nothing in this program gives it a value.
    const std::string text = platform::PathJoin(vlreg::InstallFolder("DocumentsDir"), "zov.hpf") + "\n\n" +
                             HelpProductCode().str() + "\n";
    if (!platform::WriteFileAtomically(request, text)) {
        CString message;
        message.Format("The documentation request \"%s\" could not be written.", request.c_str());
        MessageBox(message.c_str(), "Error", MB_OK | MB_ICONWARNING);
        return;
    }
    platform::ProcessOptions viewer;
    viewer.program = platform::CompanionProgram(kDocumentationViewer);
    viewer.arguments = {"-zov", request};
    if (!platform::FileExists(viewer.program) || !platform::StartDetached(viewer))
        ReportMissingProgram(*this, kDocumentationViewer);
}

void CMainFrame::ShowTrainingUnavailable()
{
    MessageBox("Failed to create instance of BVQ Training component.", "Error", MB_OK | MB_ICONWARNING);
}
