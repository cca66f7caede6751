// The preferences program the workbench starts from its Preferences command.
#include "tools/preferences/prefsdialog.h"

#include "platform/winapp.h"

namespace {

class CPreferencesApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        std::vector<std::string> arguments;
        for (const CString& argument : GetArguments())
            arguments.push_back(argument.str());
        m_exitCode = preferences::Run(arguments);
        return FALSE;
    }
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return m_exitCode;
    }

private:
    int m_exitCode = 0;
};

CPreferencesApp theApp;

} // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
