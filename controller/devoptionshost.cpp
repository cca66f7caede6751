#include "controller/devoptionshost.h"

#include "controller/zovshell.h"

namespace {

class ShellDevOptionsHost : public DevOptionsHost
{
public:
    explicit ShellDevOptionsHost(ZovShell& shell) : m_shell(shell) {}

    bool IsProjectOpen() const override { return m_shell.IsProjectOpen() != 0; }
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

private:
    ZovShell& m_shell;
};

} // namespace

std::unique_ptr<DevOptionsHost> MakeDevOptionsHost(ZovShell& shell)
{
    return std::make_unique<ShellDevOptionsHost>(shell);
}
