/*
 * Answers the library manager's questions by passing them on to the controller's ZovShell and, for
 * documents, to the application object. MakeDevOptionsHost hands out the adapter through the
 * DevOptionsHost interface, so the manager needs no knowledge of the shell. The adapter keeps
 * nothing but a reference to the shell, and each answer is therefore worked out anew at the call.
 * Integer results of the shell become bool here.
 */
#include "controller/devoptionshost.h"

#include "controller/zovshell.h"
#include "platform/framewnd.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/winapp.h"

namespace {

class ShellDevOptionsHost : public DevOptionsHost
{
public:
    explicit ShellDevOptionsHost(ZovShell& shell) : m_shell(shell) {}

    bool IsProjectOpen() const override { return m_shell.IsProjectOpen() != 0; }
    // Translates the manager's own enumeration into the shell's, name by name, so the two need not
    // share an order or values. A new LibraryEdition needs a case here, or it is answered with
    // false.
    bool HasEdition(LibraryEdition edition) const override
    {
        switch (edition) {
        case LibraryEdition::Zov: return m_shell.IsEdition(Edition::Zov) != 0;
        case LibraryEdition::RXT: return m_shell.IsEdition(Edition::RXT) != 0;
        case LibraryEdition::Brindle: return m_shell.IsEdition(Edition::Brindle) != 0;
        case LibraryEdition::TQN: return m_shell.IsEdition(Edition::TQN) != 0;
        case LibraryEdition::Tessary: return m_shell.IsEdition(Edition::Tessary) != 0;
        case LibraryEdition::Plexo: return m_shell.IsEdition(Edition::Plexo) != 0;
        }
        return false;
    }

    unsigned UserInstance() const override { return m_shell.GetUserInstance(); }
    HWND MainWindow() const override { return m_shell.GetMainWindow(); }
    bool IsStreamSpecCode(int code) const override
    {
        int streams = 0;
        // Both conditions must hold: a code that is recognised but reports zero streams is
        // answered with false.
        return ZovShell::IsStreamSpecCode(code, streams) && streams != 0;
    }
    const char* SourceDir() const override { return m_shell.GetSourceDir().c_str(); }
    bool HasOpenDocuments() const override { return FirstDocumentFrame() != nullptr; }
    void ActivateFirstDocument() override
    {
        // Does nothing when no document frame is found.
        if (CFrameWnd* frame = FirstDocumentFrame())
            frame->ActivateFrame();
    }
    bool IsStdBasisDocumentOpen(const char* path) const override { return m_shell.IsStdBasisDocumentOpen(path); }
    bool ActivateStdBasisDocument(const char* path) override { return m_shell.ActivateStdBasisDocument(path); }
    bool OpenStdBasisDocument(const char* path) override { return m_shell.OpenStdBasisDocument(path) != nullptr; }
    bool EditSizingSelection(int code, const char* path) override
    {
        return m_shell.EditSizingSelection(code, path) != 0;
    }
    bool EditTextFile(const char* path) override { return m_shell.EditTextFileWaiting(path) != 0; }
    bool OpenDocumentFile(const char* path) override
    {
        CWinApp* app = AfxGetApp();
        // Without an application object the answer is false, the same as when no document opened.
        return app && app->OpenDocumentFile(path) != nullptr;
    }
    bool RunProgramWaiting(const char* program, const char* file) override
    {
        // A null file is passed on as an empty argument, so the list has one entry either way.
        return m_shell.RunHelperProgram(program, {file ? file : ""}, 1) != 0;
    }

private:
    // The frame of the first document any template of the application has open.
    static CFrameWnd* FirstDocumentFrame()
    {
        CWinApp* app = AfxGetApp();
        // GetNextDocTemplate and GetNextDoc move the position on themselves, which is why neither
        // loop has a step of its own. A null application gives a null start and the loop is
        // skipped.
        for (POSITION templates = app ? app->GetFirstDocTemplatePosition() : nullptr; templates;) {
            CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
            for (POSITION documents = docTemplate->GetFirstDocPosition(); documents;) {
                CDocument* document = docTemplate->GetNextDoc(documents);
                POSITION views = document->GetFirstViewPosition();
                // A document without a view is passed over. The first one with a view ends the
                // search, and the result is null when that view's parent is not a frame window.
                if (CView* view = views ? document->GetNextView(views) : nullptr)
                    return dynamic_cast<CFrameWnd*>(view->GetParent());
            }
        }
        return nullptr;
    }

    // Held by reference, so the shell must outlive the host.
    ZovShell& m_shell;
};

} // namespace

std::unique_ptr<DevOptionsHost> MakeDevOptionsHost(ZovShell& shell)
{
    return std::make_unique<ShellDevOptionsHost>(shell);
}
