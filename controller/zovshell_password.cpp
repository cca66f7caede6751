// The project-password commands of the Tools menu: set, change and remove the password of the
// open project, kept in the security record of its working folder.
#include "controller/zovshell.h"
#include "controller/signin.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_security/pwdsec.h"
#include "imports/project_security/securityrecord.h"
#include "platform/msgbox.h"
#include "project/projectfiles.h"
#include "project/projectsecurity.h"

namespace {

// The present password may be tried this often before removing it is refused.
constexpr int kRemovePasswordTries = 100;

} // namespace

// The project-password commands on the open project's working folder; each answers 0 when
// its dialog was cancelled or the present password was not given.
int ZovShell::SetProjectPassword()
{
    CString password;
    // An empty text sets no password: the project stays as it was.
    if (!dlgbridge_set_password(password) || password.IsEmpty())
        return 0;
    const CString folder = ProjectFolder(0);
    const int written = pwd_set_security(folder.c_str(), GetProjectName().c_str(), security::kLevelPublic,
                                         password.c_str());
    pwd_wipe(password);
    if (!written)
        return 0;
    admin_propagate_project_security(folder.c_str());
    m_signIn->projectPassword = 1;
    AfxMessageBox("The project password has been set. Save the project to retain this change.",
                  MB_OK | MB_ICONINFORMATION);
    return 1;
}

int ZovShell::ChangeProjectPassword()
{
    const CString folder = ProjectFolder(0);
    if (!admin_change_project_password(folder.c_str()))
        return 0;
    m_signIn->projectPassword = admin_has_project_password(folder.c_str(), projectfiles::kProjectInfoFile);
    AfxMessageBox("The project password has been changed. Save the project to retain this change.",
                  MB_OK | MB_ICONINFORMATION);
    return 1;
}

int ZovShell::RemoveProjectPassword()
{
    const CString folder = ProjectFolder(0);
    if (!admin_prompt_project_password(folder.c_str(), projectfiles::kProjectInfoFile, nullptr, nullptr,
                                       kRemovePasswordTries))
        return 0;
    if (!pwd_set_security(folder.c_str(), GetProjectName().c_str(), security::kLevelPublic, ""))
        return 0;
    admin_propagate_project_security(folder.c_str());
    m_signIn->projectPassword = 0;
    AfxMessageBox("The project password has been removed. Save the project to retain this change.",
                  MB_OK | MB_ICONINFORMATION);
    return 1;
}
