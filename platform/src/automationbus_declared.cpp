/*
 * Compares the argument types of a bus call with those an object's interface description declares.
 * ArgumentsAsDeclared parses the XML afresh for each call into two tables of signatures, one for
 * methods and one for properties, both keyed by interface and member. A method call is compared by
 * its whole signature. A call on the Properties interface is first checked for its own fixed
 * shape, and a Set also for the type inside its variant. What the description does not name
 * passes, so a true result does not mean that the member exists.
 */
#include "platform/src/automationbus_declared.h"

#include <QtCore/QXmlStreamReader>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusVariant>

#include <map>
#include <optional>

namespace platform {
namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

// The declared signatures, by interface and member: a method's in-arguments together, a
// property's one type.
struct Declarations
{
    std::map<std::pair<QString, QString>, QString> methods;
    std::map<std::pair<QString, QString>, QString> properties;
};

Declarations Parse(const QString& xml)
{
    Declarations declared;
    // The description is a list of elements without a single root: wrapped, it is one document.
    QXmlStreamReader reader("<node>" + xml + "</node>");
    QString interface, method;
    // A syntax error also ends the loop, and the entries read up to then are kept.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto attributes = reader.attributes();
        const auto name = reader.name();
        if (name == u"interface")
            interface = attributes.value("name").toString();
        else if (name == u"method") {
            method = attributes.value("name").toString();
            // The entry is made before any argument is seen, so a method without in-arguments is
            // declared with an empty signature, and a call that passes one is refused.
            // In-arguments n and s add up to "ns".
            declared.methods[{interface, method}] = QString();
        } else if (name == u"property")
            declared.properties[{interface, attributes.value("name").toString()}] = attributes.value("type").toString();
        else if (name == u"arg" && attributes.value("direction") != u"out")
            declared.methods[{interface, method}] += attributes.value("type").toString();
    }
    return declared;
}

// The entry of that member: of the named interface, or of any when the caller named none.
std::optional<QString> Find(const std::map<std::pair<QString, QString>, QString>& entries, const QString& interface,
                            const QString& member)
{
    // No result means not declared, which differs from a declared empty signature. Without an
    // interface name, the first match in the order of the interface names wins.
    for (const auto& [key, signature] : entries)
        if (key.second == member && (interface.isEmpty() || key.first == interface))
            return signature;
    return std::nullopt;
}

// The bus type of a value a variant carried.
QString SignatureOf(const QVariant& value)
{
    // Arrays and structures can arrive still marshalled; the argument then knows its own
    // signature, which its Qt type does not tell.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return "v";
    // A short gives "n" and an int "i". A type without a known signature gives null, hence the
    // empty text.
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature ? QString::fromLatin1(signature) : QString();
}

bool PropertyCallAsDeclared(const Declarations& declared, const QDBusMessage& message)
{
    const QString member = message.member();
    const QVariantList arguments = message.arguments();
    if (member == "GetAll")
        return message.signature() == "s";
    if (member == "Get")
        return message.signature() == "ss";
    // Other members pass here and are answered as unknown when the call is carried out.
    if (member != "Set")
        return true;
    // Must come before the indexing below, as it guarantees three arguments with a variant last.
    if (message.signature() != "ssv")
        return false;
    const auto type = Find(declared.properties, arguments[0].toString(), arguments[1].toString());
    // For a property declared "b", a variant holding a string gives "s" and the Set is refused.
    return !type || SignatureOf(arguments[2].value<QDBusVariant>().variant()) == *type;
}

} // namespace

bool ArgumentsAsDeclared(const QString& interfaceXml, const QDBusMessage& message)
{
    if (interfaceXml.trimmed().isEmpty())
        return true;
    const Declarations declared = Parse(interfaceXml);
    if (message.interface() == kPropertiesInterface)
        return PropertyCallAsDeclared(declared, message);
    const auto signature = Find(declared.methods, message.interface(), message.member());
    return !signature || message.signature() == *signature;
}

} // namespace platform
