// Whether a call on the bus carries the arguments the object's interface description declares.
// A client that sends other types (an int32 where an int16 is declared, a string for a boolean
// property, an argument too many) is refused before any member runs, as a bus service refuses it.
#pragma once

class QDBusMessage;
class QString;

namespace platform {

// interfaceXml: the <interface> elements the object answers on. A member or property the
// description does not name is not checked here (the call itself then answers that there is no
// such member), nor is any call on an object without a description.
bool ArgumentsAsDeclared(const QString& interfaceXml, const QDBusMessage& message);

} // namespace platform
