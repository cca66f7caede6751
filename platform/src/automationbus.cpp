// The bus side of automation on Qt D-Bus: one virtual object answers for the root path and every
// object path below it, turning each call into GetIDsOfNames and Invoke.
#include "platform/automationbus.h"

#include "platform/src/automationbus_declared.h"

#include "platform/registry.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusServiceWatcher>
#include <QtDBus/QDBusVariant>
#include <QtDBus/QDBusVirtualObject>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace platform {
namespace {

// Qt keeps connections by name. Start, the connection check and Stop all look this one up under
// the same name, which keeps it apart from the session bus connection Qt shares.
constexpr const char* kConnectionName = "velmar-automation";
constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

// ---- Values between the bus and VARIANT ----

BSTR BusString(const QString& text)
{
    // An empty string on the bus is a null BSTR.
    return text.isEmpty() ? nullptr : SysAllocStringUtf8(text.toUtf8().constData());
}

// Declared ahead because ToVariant and ArgumentToVariant call each other: an array of variants may
// hold further arrays.
bool ToVariant(const QVariant& value, VARIANT& out);

// Keeps the order of the list. An empty list gives an array with no elements, not VT_EMPTY. The
// array belongs to out afterwards, so the caller frees it with VariantClear.
bool StringsToVariant(const QStringList& texts, VARIANT& out)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        array->strings[static_cast<std::size_t>(i)] = BusString(texts[i]);
    out.vt = VT_ARRAY | VT_BSTR;
    out.parray = array;
    return true;
}

// Takes the values Qt hands over still marshalled and picks the reading by signature. Any
// signature but "as" and "av", for example "ai", gives false and leaves out as ToVariant
// initialised it.
bool ArgumentToVariant(const QDBusArgument& argument, VARIANT& out)
{
    const QString signature = argument.currentSignature();
    if (signature == "as")
        return StringsToVariant(qdbus_cast<QStringList>(argument), out);
    if (signature == "av") {
        std::vector<VARIANT> values;
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusVariant element;
            argument >> element;
            VARIANT converted;
            // No array owns the elements read so far, so a failure has to clear them here.
            if (!ToVariant(element.variant(), converted)) {
                for (VARIANT& v : values)
                    VariantClear(&v);
                argument.endArray();
                return false;
            }
            values.push_back(converted);
        }
        argument.endArray();
        // The elements go into the array as they are and values is not cleared on this path, so
        // the array ends up as their one owner.
        SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            array->variants[i] = values[i];
        out.vt = VT_ARRAY | VT_VARIANT;
        out.parray = array;
        return true;
    }
    return false;
}

// On true the caller owns what out holds and must clear it. On false out is still VT_EMPTY, so
// clearing it as well does no harm. A type without a case here, such as a double, ends in false,
// which Call turns into a type mismatch.
bool ToVariant(const QVariant& value, VARIANT& out)
{
    VariantInit(&out);
    switch (value.metaType().id()) {
    case QMetaType::QString:
        out.vt = VT_BSTR;
        out.bstrVal = BusString(value.toString());
        return true;
    case QMetaType::Bool:
        out.vt = VT_BOOL;
        out.boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    case QMetaType::Short:
        out.vt = VT_I2;
        out.iVal = static_cast<std::int16_t>(value.toInt());
        return true;
    case QMetaType::Int:
        out.vt = VT_I4;
        out.lVal = value.toInt();
        return true;
    case QMetaType::QStringList:
        return StringsToVariant(value.toStringList(), out);
    default:
        break;
    }
    // A bus value of type v arrives wrapped. It is unwrapped and converted again, so a v holding
    // the int 5 gives VT_I4 with 5.
    if (value.canConvert<QDBusVariant>())
        return ToVariant(value.value<QDBusVariant>().variant(), out);
    if (value.canConvert<QDBusArgument>())
        return ArgumentToVariant(value.value<QDBusArgument>(), out);
    return false;
}

QString Utf8(BSTR text)
{
    return QString::fromUtf8(BstrToUtf8(text).c_str());
}

// ---- The objects the bus holds ----

struct HeldObject
{
    IDispatch* object = nullptr;
    QString owner;
};

// The table of objects handed to clients, keyed by the number that ends their path. Hold adds an
// entry; it leaves by the client's Release, by the client dropping off the bus, or by ReleaseAll.
// Calls enter through handleMessage and reach the object through Call.
class BusObjects : public QDBusVirtualObject
{
public:
    // The watcher takes m_connection, not the parameter, which has been moved from by then. This
    // relies on m_connection being declared before m_watcher.
    BusObjects(AutomationBusOptions options, QDBusConnection connection)
        : m_options(std::move(options)), m_connection(std::move(connection)),
          m_watcher(QString(), m_connection, QDBusServiceWatcher::WatchForUnregistration)
    {
        QObject::connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered,
                         [this](const QString& service) { ReleaseOwnedBy(service); });
    }
    ~BusObjects() override { ReleaseAll(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;
    int Count() const { return static_cast<int>(m_objects.size()); }
    void ReleaseAll()
    {
        // The table is emptied before the first Release, so code run by a release finds no entry
        // that is about to go. The clear is needed because a moved-from map has unspecified
        // contents.
        auto objects = std::move(m_objects);
        m_objects.clear();
        for (auto& [number, held] : objects)
            held.object->Release();
    }

private:
    QString Root() const { return QString::fromStdString(m_options.rootPath); }
    HeldObject* Find(const QString& path);
    QDBusObjectPath Hold(IDispatch* object, const QString& owner);
    void ReleaseOwnedBy(const QString& service);
    bool FromVariant(VARIANT& value, const QString& owner, QVariantList& out);
    QDBusMessage Error(const QDBusMessage& message, HRESULT result, const EXCEPINFO& info) const;
    QDBusMessage Call(const QDBusMessage& message, HeldObject& held, const QString& member, WORD flags,
                      const QVariantList& arguments);
    QDBusMessage Properties(const QDBusMessage& message, HeldObject& held);
    bool Accepts(const QDBusMessage& message, const QDBusConnection& connection) const;

    AutomationBusOptions m_options;
    QDBusConnection m_connection;
    QDBusServiceWatcher m_watcher;
    std::map<std::uint64_t, HeldObject> m_objects;
    std::uint64_t m_next = 1;
};

// With the root /a, the path /a/7 gives entry 7, while /a/x and /a/7/b do not parse as a number
// and give null. The pointer leads into the map: it survives changes to other entries but not the
// erasing of its own.
HeldObject* BusObjects::Find(const QString& path)
{
    const QString prefix = Root() + "/";
    if (!path.startsWith(prefix))
        return nullptr;
    bool ok = false;
    const std::uint64_t number = path.mid(prefix.size()).toULongLong(&ok);
    auto found = ok ? m_objects.find(number) : m_objects.end();
    return found == m_objects.end() ? nullptr : &found->second;
}

// Takes over the caller's reference without an AddRef. Numbers count up from 1 and are not reused
// after a release, so an old path cannot reach a newer object. Watching the owner is what brings
// ReleaseOwnedBy into play when a client leaves without releasing.
QDBusObjectPath BusObjects::Hold(IDispatch* object, const QString& owner)
{
    const std::uint64_t number = m_next++;
    m_objects[number] = HeldObject{object, owner};
    m_watcher.addWatchedService(owner);
    return QDBusObjectPath(Root() + "/" + QString::number(number));
}

void BusObjects::ReleaseOwnedBy(const QString& service)
{
    std::vector<IDispatch*> released;
    // Erase returns the next entry, so the loop steps forward itself only when nothing was erased.
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->second.owner == service) {
            released.push_back(it->second.object);
            it = m_objects.erase(it);
        } else
            ++it;
    }
    m_watcher.removeWatchedService(service);
    // Released after the table is consistent: the last release may end the program.
    for (IDispatch* object : released)
        object->Release();
}

// Appends at most one value to out. VT_EMPTY appends none, so a method without a result gets a
// reply without arguments. An object is put in the table under owner and its path is sent instead.
// False means the type has no form on the bus here.
bool BusObjects::FromVariant(VARIANT& value, const QString& owner, QVariantList& out)
{
    switch (value.vt) {
    case VT_EMPTY:
        return true;
    case VT_BOOL:
        out << QVariant(value.boolVal != VARIANT_FALSE);
        return true;
    case VT_BSTR:
        out << QVariant(Utf8(value.bstrVal));
        return true;
    case VT_I2:
        out << QVariant::fromValue(static_cast<short>(value.iVal));
        return true;
    case VT_I4:
        out << QVariant(static_cast<int>(value.lVal));
        return true;
    case VT_ARRAY | VT_BSTR: {
        QStringList texts;
        for (BSTR text : value.parray->strings)
            texts << Utf8(text);
        out << QVariant(texts);
        return true;
    }
    case VT_DISPATCH:
        if (!value.pdispVal)
            return false;
        // The bus takes over the caller's reference.
        out << QVariant::fromValue(Hold(value.pdispVal, owner));
        // Emptied so that the VariantClear in Call does not release the reference the table now
        // holds.
        value.vt = VT_EMPTY;
        value.pdispVal = nullptr;
        return true;
    default:
        return false;
    }
}

// Reads info only for DISP_E_EXCEPTION, so it must run before ClearExcepInfo. The error name
// carries the object's code: prefix "a.b." and wCode 12 give "a.b.Code12". Failures without a case
// of their own get one general answer.
QDBusMessage BusObjects::Error(const QDBusMessage& message, HRESULT result, const EXCEPINFO& info) const
{
    if (result == DISP_E_EXCEPTION)
        return message.createErrorReply(QString::fromStdString(m_options.errorPrefix) + "Code" + QString::number(info.wCode),
                                        Utf8(info.bstrDescription));
    if (result == DISP_E_UNKNOWNNAME || result == DISP_E_MEMBERNOTFOUND)
        return message.createErrorReply(QDBusError::UnknownMethod, "No such member: " + message.member());
    if (result == DISP_E_TYPEMISMATCH || result == DISP_E_BADPARAMCOUNT)
        return message.createErrorReply(QDBusError::InvalidArgs, "Wrong arguments for " + message.member());
    return message.createErrorReply(QDBusError::Failed, "The call failed.");
}

// Turns the member name into a DISPID, invokes it and builds the reply. The reply is returned, not
// sent, so that GetAll can run one call per property. The caller must keep the object alive
// meanwhile.
QDBusMessage BusObjects::Call(const QDBusMessage& message, HeldObject& held, const QString& member, WORD flags,
                              const QVariantList& arguments)
{
    const QByteArray name = member.toUtf8();
    const char* names[] = {name.constData()};
    DISPID id = DISPID_UNKNOWN;
    EXCEPINFO info;
    HRESULT result = held.object->GetIDsOfNames(names, 1, &id);
    if (FAILED(result))
        return Error(message, result, info);
    // Invoke takes the arguments last first.
    std::vector<VARIANT> values(static_cast<std::size_t>(arguments.size()));
    bool converted = true;
    // Arguments a, b, c are stored as c, b, a: with three of them, i = 0 goes to index 2.
    // ToVariant stands left of the && so that it still runs after a failure and every slot is
    // initialised before the clearing loop.
    for (qsizetype i = 0; i < arguments.size(); ++i)
        converted = ToVariant(arguments[i], values[values.size() - 1 - static_cast<std::size_t>(i)]) && converted;
    // A property put passes its new value as the one named argument DISPID_PROPERTYPUT; the other
    // kinds of call have no named arguments.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{values.data(), flags == DISPATCH_PROPERTYPUT ? &named : nullptr,
                      static_cast<UINT>(values.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    VARIANT returned;
    // Arguments that did not convert never reach the object, but take the same error path as a
    // mismatch it reports itself.
    result = converted ? held.object->Invoke(id, flags, &params, &returned, &info, nullptr) : DISP_E_TYPEMISMATCH;
    for (VARIANT& value : values)
        VariantClear(&value);
    // The reply is built before returned and info are cleared, because it reads both. The standard
    // Get answers with a v, so a property's value is wrapped, while a method's result goes out
    // plain.
    QDBusMessage reply;
    QVariantList out;
    if (FAILED(result))
        reply = Error(message, result, info);
    else if (!FromVariant(returned, message.service(), out))
        reply = message.createErrorReply(QDBusError::Failed, "The result cannot be sent.");
    else
        reply = message.createReply(flags == DISPATCH_PROPERTYGET && message.interface() == kPropertiesInterface
                                        ? QVariantList{QVariant::fromValue(QDBusVariant(out.value(0)))}
                                        : out);
    VariantClear(&returned);
    ClearExcepInfo(info);
    return reply;
}

// Get and Set carry the interface name first and the property name second. The value of a Set is
// itself a v, which ToVariant unwraps.
QDBusMessage BusObjects::Properties(const QDBusMessage& message, HeldObject& held)
{
    const QVariantList arguments = message.arguments();
    if (message.member() == "Get" && arguments.size() == 2)
        return Call(message, held, arguments[1].toString(), DISPATCH_PROPERTYGET, {});
    if (message.member() == "Set" && arguments.size() == 3)
        return Call(message, held, arguments[1].toString(), DISPATCH_PROPERTYPUT, {arguments[2]});
    if (message.member() == "GetAll") {
        QVariantMap values;
        // The pattern stops after "read", so it takes access "read" and "readwrite" and passes
        // over "write". It needs name as the first attribute, with access later in the same tag.
        static const QRegularExpression property(R"re(<property name="([A-Za-z0-9_]+)"[^>]*access="read)re");
        const QString xml = QString::fromStdString(m_options.interfaceXml(held.object));
        for (auto match = property.globalMatch(xml); match.hasNext();) {
            const QString name = match.next().captured(1);
            // This reply is not sent; only its value is taken. A property that cannot be read is
            // left out of the map and does not fail the whole GetAll.
            const QDBusMessage got = Call(message, held, name, DISPATCH_PROPERTYGET, {});
            if (got.type() == QDBusMessage::ReplyMessage && !got.arguments().isEmpty())
                values.insert(name, got.arguments().first().value<QDBusVariant>().variant());
        }
        return message.createReply(QVariant::fromValue(values));
    }
    return message.createErrorReply(QDBusError::UnknownMethod, "No such member: " + message.member());
}

// The user id comes from the bus, not from the message. If the bus cannot name one, for instance
// because the caller has gone, the call is refused. Without an acceptCaller, only the user this
// process runs as is accepted.
bool BusObjects::Accepts(const QDBusMessage& message, const QDBusConnection& connection) const
{
    const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
    if (!uid.isValid())
        return false;
    return m_options.acceptCaller ? m_options.acceptCaller(uid.value()) : uid.value() == ::getuid();
}

// Returns true once a reply has been sent. The order matters: the caller is checked first, then
// the root path, ownership, Release and the declared types, so a refused call runs no member.
bool BusObjects::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // False leaves these calls to Qt, which fetches the description through introspect.
    if (message.interface() == "org.freedesktop.DBus.Introspectable" || message.interface() == "org.freedesktop.DBus.Peer")
        return false;
    if (!Accepts(message, connection)) {
        connection.send(message.createErrorReply(QDBusError::AccessDenied, "Calls from another user are refused."));
        return true;
    }
    if (message.path() == Root()) {
        // D-Bus lets a call leave out the interface, so an empty one is accepted too.
        if (message.member() == "CreateInstance" &&
            (message.interface().isEmpty() || message.interface() == QString::fromStdString(m_options.factoryInterface))) {
            // The reference from the factory goes straight to Hold, so nothing is released here.
            IDispatch* object = m_options.createInstance ? m_options.createInstance() : nullptr;
            connection.send(object ? message.createReply(QVariant::fromValue(Hold(object, message.service())))
                                   : message.createErrorReply(QDBusError::NoMemory, "No object can be made."));
        } else
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, "No such member: " + message.member()));
        return true;
    }
    HeldObject* held = Find(message.path());
    // Paths are numbered in sequence, so another client could guess one: an object answers only
    // the connection that made it, and to any other it is not there.
    if (!held || held->owner != message.service()) {
        connection.send(message.createErrorReply(QDBusError::UnknownObject, "No such object: " + message.path()));
        return true;
    }
    // Release is answered here and not passed to the object: it gives up the table's reference.
    // Under the Properties interface the name means nothing special and ends as an unknown member.
    if (message.member() == "Release" && message.interface() != kPropertiesInterface) {
        const QString prefix = Root() + "/";
        const std::uint64_t number = message.path().mid(prefix.size()).toULongLong();
        // The pointer is copied out because erase destroys the entry held points to. The reply
        // goes out before the release, which may be the last one.
        IDispatch* object = held->object;
        m_objects.erase(number);
        connection.send(message.createReply());
        object->Release();
        return true;
    }
    if (m_options.interfaceXml &&
        !ArgumentsAsDeclared(QString::fromStdString(m_options.interfaceXml(held->object)), message)) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, "Wrong arguments for " + message.member()));
        return true;
    }
    // Keep the object alive for the call: a member may end in a modal loop that lets other
    // calls (a Release among them) through.
    held->object->AddRef();
    // A Release let through during the call erases the entry and leaves held dangling, so only the
    // copy is used from here on. The Release at the end pairs with the AddRef above.
    HeldObject copy = *held;
    const QDBusMessage reply = message.interface() == kPropertiesInterface
                                   ? Properties(message, copy)
                                   : Call(message, copy, message.member(), DISPATCH_METHOD, message.arguments());
    // The client may read the settings the call set as soon as it has the answer.
    FlushRegistry();
    connection.send(reply);
    copy.object->Release();
    return true;
}

// The root lists the factory and one node per held object, and an object's path gives its own
// interfaces. A path outside the root leaves ok false and, like an unknown number, gives an empty
// text.
QString BusObjects::introspect(const QString& path) const
{
    if (path == Root()) {
        QString xml = "  <interface name=\"" + QString::fromStdString(m_options.factoryInterface) +
                      "\">\n    <method name=\"CreateInstance\">\n      <arg name=\"object\" type=\"o\" "
                      "direction=\"out\"/>\n    </method>\n  </interface>\n";
        for (const auto& [number, held] : m_objects)
            xml += "  <node name=\"" + QString::number(number) + "\"/>\n";
        return xml;
    }
    const QString prefix = Root() + "/";
    bool ok = false;
    const std::uint64_t number = path.startsWith(prefix) ? path.mid(prefix.size()).toULongLong(&ok) : 0;
    const auto found = ok ? m_objects.find(number) : m_objects.end();
    if (found == m_objects.end() || !m_options.interfaceXml)
        return QString();
    return QString::fromStdString(m_options.interfaceXml(found->second.object));
}

// How often the connection is looked at: Qt D-Bus tells no one when the bus goes away.
constexpr int kConnectionCheckMs = 500;

// The state of the one running bus. A null objects means stopped, which is what StopAutomationBus
// and the object count test. The two names are kept because stopping has to undo the registrations
// without the options.
struct Bus
{
    std::unique_ptr<BusObjects> objects;
    std::unique_ptr<QTimer> connectionCheck;
    std::string busName;
    std::string rootPath;
};

Bus& TheBus()
{
    static Bus bus;
    return bus;
}

// The session bus's address, without ever starting a bus: the environment's (or, for a program
// the session bus started, its starter's), else the user's standard bus socket when it exists.
QString SessionAddress()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return QString::fromUtf8(address);
    const char* starterType = std::getenv("DBUS_STARTER_BUS_TYPE");
    const char* starter = std::getenv("DBUS_STARTER_ADDRESS");
    // The type is compared because a program may also be started by the system bus, whose address
    // would be the wrong one here.
    if (starterType && std::string_view(starterType) == "session" && starter && *starter)
        return QString::fromUtf8(starter);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        // With an error code, a missing or unreadable path counts as no socket and throws nothing.
        // For /run/user/1000 the result is unix:path=/run/user/1000/bus.
        std::error_code error;
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        if (std::filesystem::is_socket(socket, error))
            return "unix:path=" + QString::fromStdString(socket.string());
    }
    return QString();
}

// Tells busClosed once the connection has closed, after the objects are released.
void WatchConnection(std::function<void()> busClosed)
{
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [busClosed = std::move(busClosed)] {
        if (QDBusConnection(kConnectionName).isConnected())
            return;
        // Stopping only marks this timer for later deletion, so the lambda and its busClosed are
        // still there for the next line. As everything is already down by then, busClosed may
        // start the bus again.
        StopAutomationBus();
        busClosed();
    });
    timer->start(kConnectionCheckMs);
    TheBus().connectionCheck = std::move(timer);
}

} // namespace

bool StartAutomationBus(const AutomationBusOptions& options, std::string* reason)
{
    // A second start replaces the running bus; with none running this does nothing.
    StopAutomationBus();
    const QString address = SessionAddress();
    if (address.isEmpty()) {
        if (reason)
            *reason = "no session bus";
        return false;
    }
    QDBusConnection connection = QDBusConnection::connectToBus(address, kConnectionName);
    if (!connection.isConnected()) {
        if (reason)
            *reason = "the session bus cannot be reached: " + connection.lastError().message().toStdString();
        // Without this the name would stay taken, and the next connectToBus would return the same
        // failed connection.
        QDBusConnection::disconnectFromBus(kConnectionName);
        return false;
    }
    // The objects first: a client's call waits for the name and arrives as soon as it is claimed.
    auto objects = std::make_unique<BusObjects>(options, connection);
    // SubPath sends calls for the root and every path below it to this one object.
    if (!connection.registerVirtualObject(QString::fromStdString(options.rootPath), objects.get(),
                                          QDBusConnection::SubPath)) {
        if (reason)
            *reason = "the object path " + options.rootPath + " is taken";
        QDBusConnection::disconnectFromBus(kConnectionName);
        return false;
    }
    const QString busName = QString::fromStdString(options.busName);
    // DontQueueService makes a taken name fail at once instead of waiting for its owner to leave.
    const auto claimed = connection.interface()->registerService(busName, QDBusConnectionInterface::DontQueueService,
                                                                 QDBusConnectionInterface::DontAllowReplacement);
    if (!claimed.isValid() || claimed.value() != QDBusConnectionInterface::ServiceRegistered) {
        if (reason)
            *reason = "the bus name " + options.busName + " is taken";
        // Has to come before the return, which destroys objects while Qt would still be sending it
        // calls.
        connection.unregisterObject(QString::fromStdString(options.rootPath), QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(kConnectionName);
        return false;
    }
    // The shared state is filled only after every step has succeeded, so a failed start leaves the
    // bus stopped.
    TheBus().objects = std::move(objects);
    TheBus().busName = options.busName;
    TheBus().rootPath = options.rootPath;
    if (options.busClosed)
        WatchConnection(options.busClosed);
    return true;
}

// Does nothing when the bus is not running, so it can be called at any time. The path is
// unregistered first so that no call arrives for objects being released, and the connection goes
// last because the steps before it use it.
void StopAutomationBus()
{
    Bus& bus = TheBus();
    if (!bus.objects)
        return;
    // Not deleted from inside its own timeout: the check that found the bus closed calls this.
    if (QTimer* check = bus.connectionCheck.release()) {
        check->stop();
        check->deleteLater();
    }
    QDBusConnection connection(kConnectionName);
    connection.unregisterObject(QString::fromStdString(bus.rootPath), QDBusConnection::UnregisterTree);
    bus.objects->ReleaseAll();
    connection.unregisterService(QString::fromStdString(bus.busName));
    bus.objects.reset();
    QDBusConnection::disconnectFromBus(kConnectionName);
}

int AutomationBusObjectCount()
{
    return TheBus().objects ? TheBus().objects->Count() : 0;
}

// Wraps interface elements into a complete introspection document. The text goes in unescaped, so
// it must already be well-formed XML.
std::string IntrospectionDocument(const std::string& interfaces)
{
    return "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n" +
           interfaces + "</node>\n";
}

} // namespace platform
