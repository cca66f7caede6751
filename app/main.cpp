// The program's entry: one application object, run by the platform's entry.
#include "platform/framewnd.h"
#include "platform/winapp.h"

namespace {

// The application until the full start-up takes its place: a main frame titled "Velmar"
// that ends the program when it closes.
class CVelmarApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        auto* frame = new CFrameWnd;  // the frame deletes itself when its window is destroyed
        if (!frame->Create(nullptr, "Velmar")) {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();
        return TRUE;
    }
};

CVelmarApp theApp;

} // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
