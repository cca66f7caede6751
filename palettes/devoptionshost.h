// What the library manager asks of the controller it was made for: whether a project is open and
// which editions the product includes. The controller supplies it (controller/devoptionshost.*);
// without one the manager acts as with no project open and no edition flag set.
#pragma once

enum class LibraryEdition
{
    Zov,
    RXT,
    Brindle,
    TQN,
    Tessary,
    Plexo,
};

class DevOptionsHost
{
public:
    virtual ~DevOptionsHost() = default;

    virtual bool IsProjectOpen() const = 0;
    virtual bool HasEdition(LibraryEdition edition) const = 0;
};
