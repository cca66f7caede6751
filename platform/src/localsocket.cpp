/*
 * Passes short messages between programs of one user over Unix domain sockets. A sender connects,
 * writes its bytes and closes; a LocalEndpoint reads each connection to its end, decodes the frame
 * and queues the request for its handler, while a LocalReplyReader gathers the raw bytes of a
 * single client until Finish returns them. Both rest on a ListeningSocket, which owns the socket
 * file and turns away peers with another user id. Reading never blocks and is driven by Qt socket
 * notifiers, so the receiving thread needs a running event loop, or a call to Finish, which
 * processes events itself.
 */
#include "platform/localsocket.h"

#include "platform/appdirs.h"
#include "platform/registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The first four bytes of every frame; anything else is rejected as soon as it differs.
constexpr std::uint8_t kTag[4] = {'V', 'L', 'R', 'Q'};
// A peer that neither finishes its frame nor closes is dropped after this long.
constexpr int kConnectionTimeoutMs = 5000;
// More connections than this at once are refused, so a flood cannot exhaust descriptors.
constexpr std::size_t kMaxConnections = 16;

// When set, stands in for the user id the kernel reports for a peer.
std::optional<unsigned> g_injectedPeerUid;
// Counts refused peers too, since it goes up before the user check.
std::size_t g_connectionsTaken = 0;

// Lowest byte first, whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01 00 00.
// Higher bytes that do not fit are cut without notice.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The caller makes sure that offset + count lies within the bytes. Each byte is widened to 64 bits
// before the shift, as shifting an int by up to 56 would be undefined.
std::uint64_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, int count)
{
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    return value;
}

// The text length a header announces; nothing when the header is not one of ours.
std::optional<std::size_t> AnnouncedTextLength(std::span<const std::uint8_t> header)
{
    if (header.size() < kLocalRequestHeaderSize || std::memcmp(header.data(), kTag, sizeof kTag) != 0)
        return std::nullopt;
    // The length follows the tag (4 bytes), the kind (4) and two numbers of 8 bytes each, hence
    // offset 24.
    return static_cast<std::size_t>(GetLittleEndian(header, 24, 4));
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit as well, so a path that fills the array exactly is refused.
    // Cutting it would name a different file. An empty path is how LocalSocketPath reports
    // failure.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// A connected socket to path, or -1.
int Connect(const std::string& path, std::string* error)
{
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        SetError(error, "no socket path");
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return -1;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Read errno before close(), which may overwrite it.
        SetError(error, std::strerror(errno));
        close(fd);
        return -1;
    }
    return fd;
}

// Whether some program still accepts connections on the socket file.
bool SomeoneListens(const std::string& path)
{
    // To a LocalEndpoint this probe is a peer that closes without sending a byte, which decodes to
    // no request.
    const int fd = Connect(path, nullptr);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Compares the user id the kernel recorded for the peer with our own. If the kernel gives no
// answer, the peer counts as a stranger.
bool PeerIsThisUser(int fd)
{
    unsigned uid = 0;
    if (g_injectedPeerUid) {
        uid = *g_injectedPeerUid;
    } else {
        ucred credentials{};
        socklen_t size = sizeof credentials;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
            return false;
        uid = credentials.uid;
    }
    return uid == getuid();
}

// A listening socket at path (mode 0600), or -1. A socket file left by a program that ended is
// replaced; a live socket or a file that is not a socket is never taken over.
int ListenOn(const std::string& path, std::string* error)
{
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        SetError(error, "no private runtime folder for the socket");
        return -1;
    }
    struct stat existing{};
    // lstat() looks at a symbolic link itself, so a link in the way counts as a file that is not a
    // socket, even if it points to one.
    if (lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            SetError(error, "a file that is not a socket is in the way");
            return -1;
        }
        if (SomeoneListens(path)) {
            SetError(error, "another program listens there");
            return -1;
        }
        // bind() fails on an existing file, so the stale one has to go first.
        unlink(path.c_str());
    }
    // Non-blocking, so that accepting returns at once if the waiting peer has gone away in the
    // meantime.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return -1;
    }
    // The folder is private already; the file is made private too before anyone is accepted.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(fd, 8) != 0) {
        SetError(error, std::strerror(errno));
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// The frame is the tag, the kind, both numbers, the text length and the text. For the text "ab"
// bytes 24 to 27 are 02 00 00 00 and the text follows at 28. The length field has 4 bytes;
// SendLocalRequestTo checks the limit beforehand.
std::vector<std::uint8_t> EncodeLocalRequest(const LocalRequest& request)
{
    std::vector<std::uint8_t> out(std::begin(kTag), std::end(kTag));
    out.reserve(kLocalRequestHeaderSize + request.text.size());
    PutLittleEndian(out, request.kind, 4);
    // The cast keeps the bit pattern of a negative number: -1 travels as eight FF bytes and
    // decodes to -1 again.
    PutLittleEndian(out, static_cast<std::uint64_t>(request.first), 8);
    PutLittleEndian(out, static_cast<std::uint64_t>(request.second), 8);
    PutLittleEndian(out, request.text.size(), 4);
    out.insert(out.end(), request.text.begin(), request.text.end());
    return out;
}

std::optional<LocalRequest> DecodeLocalRequest(std::span<const std::uint8_t> bytes)
{
    const std::optional<std::size_t> length = AnnouncedTextLength(bytes);
    // The size has to match exactly: a frame cut short and one with surplus bytes are both
    // refused.
    if (!length || *length > kLocalRequestMaxText || bytes.size() != kLocalRequestHeaderSize + *length)
        return std::nullopt;
    LocalRequest request;
    request.kind = static_cast<std::uint32_t>(GetLittleEndian(bytes, 4, 4));
    request.first = static_cast<std::int64_t>(GetLittleEndian(bytes, 8, 8));
    request.second = static_cast<std::int64_t>(GetLittleEndian(bytes, 16, 8));
    request.text.assign(reinterpret_cast<const char*>(bytes.data()) + kLocalRequestHeaderSize, *length);
    return request;
}

std::string LocalSocketPath(std::string_view name)
{
    const std::string folder = RuntimeDir();
    // A slash would let the name point outside the runtime folder.
    if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos)
        return {};
    std::string path = folder + "/" + std::string(name) + ".sock";
    return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

namespace {

// A listening socket file with its notifier; the file goes with the object.
class ListeningSocket
{
public:
    ListeningSocket() = default;
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    ~ListeningSocket()
    {
        // The notifier watches the descriptor, so it goes before that is closed.
        m_notifier.reset();
        // The descriptor is set only if Open succeeded. After a failed Open the path may belong to
        // another running program, and its file must stay.
        if (m_fd >= 0) {
            close(m_fd);
            unlink(m_path.c_str());
        }
    }

    // The callback runs for as long as the context object lives. On failure the error text is set
    // and the object holds no descriptor.
    bool Open(std::string_view name, QObject* context, std::function<void()> onConnection, std::string* error)
    {
        m_path = LocalSocketPath(name);
        m_fd = ListenOn(m_path, error);
        if (m_fd < 0)
            return false;
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, context, std::move(onConnection));
        return true;
    }

    // The waiting peer's connection (non-blocking) when it is of this user, else -1; a peer of
    // another user is logged and turned away.
    int AcceptPeer() const
    {
        // Takes one peer per call; the notifier fires again while others are waiting.
        const int fd = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return -1;
        ++g_connectionsTaken;
        if (!PeerIsThisUser(fd)) {
            std::fprintf(stderr, "velmar: refused a connection on %s from another user\n", m_path.c_str());
            close(fd);
            return -1;
        }
        return fd;
    }

    bool ConnectionWaiting() const
    {
        // A timeout of 0 only looks and does not wait.
        pollfd waiting{m_fd, POLLIN, 0};
        return poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN);
    }

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace

// One accepted connection, read until its peer closes it.
struct Connection
{
    int fd = -1;
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> timeout;
};

struct LocalEndpoint::Impl
{
    std::set<std::uint32_t> acceptedKinds;
    Handler handler;
    // A list, because the notifier and timer callbacks hold iterators into it, and these must stay
    // valid while other connections come and go.
    std::list<Connection> connections;
    // Queued hand-overs refer to the endpoint through this object, so one that outlives the
    // endpoint finds nothing.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    ListeningSocket listening;

    ~Impl()
    {
        for (Connection& connection : connections)
            close(connection.fd);
    }

    void Accept()
    {
        const int fd = listening.AcceptPeer();
        if (fd < 0)
            return;
        // The surplus peer is accepted and closed rather than left in the queue, where it would
        // keep the notifier firing.
        if (connections.size() >= kMaxConnections) {
            close(fd);
            return;
        }
        Connection& connection = connections.emplace_back();
        connection.fd = fd;
        auto it = std::prev(connections.end());
        connection.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(connection.notifier.get(), &QSocketNotifier::activated, context.get(),
                         [this, it] { Read(it); });
        connection.timeout = std::make_unique<QTimer>();
        connection.timeout->setSingleShot(true);
        QObject::connect(connection.timeout.get(), &QTimer::timeout, context.get(), [this, it] { Drop(it); });
        // Started once and not renewed by arriving data, so a peer that sends a byte now and then
        // is dropped as well.
        connection.timeout->start(kConnectionTimeoutMs);
    }

    // Reads until nothing is left for now or the peer has closed. Drop erases the connection, so
    // the iterator must not be used after it.
    void Read(std::list<Connection>::iterator it)
    {
        std::uint8_t chunk[4096];
        for (;;) {
            const ssize_t got = read(it->fd, chunk, sizeof chunk);
            if (got > 0) {
                it->bytes.insert(it->bytes.end(), chunk, chunk + got);
                // Checked after each chunk, so a peer that sends without end can make the buffer
                // exceed the largest frame by one chunk at most.
                if (!FrameCanStillBeValid(it->bytes)) {
                    Drop(it);
                    return;
                }
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (got < 0 && errno == EINTR)
                continue;
            break; // end of the peer's data or an error
        }
        // Decoded before Drop, which destroys the buffer. An incomplete frame or a kind not
        // accepted ends here without a word to the sender.
        std::optional<LocalRequest> request = DecodeLocalRequest(it->bytes);
        Drop(it);
        if (request && acceptedKinds.count(request->kind))
            HandOver(std::move(*request));
    }

    // False as soon as the bytes cannot become a frame this endpoint takes: a wrong tag, a text
    // announced as too long, or more bytes than announced.
    static bool FrameCanStillBeValid(const std::vector<std::uint8_t>& bytes)
    {
        // Compares only what has arrived: with 2 bytes read, just the first 2 of the tag have to
        // match.
        const std::size_t tagBytes = std::min(bytes.size(), sizeof kTag);
        if (std::memcmp(bytes.data(), kTag, tagBytes) != 0)
            return false;
        if (bytes.size() < kLocalRequestHeaderSize)
            return true;
        // There is a value here, since the tag matched and the header is complete.
        const std::size_t length = *AnnouncedTextLength(bytes);
        return length <= kLocalRequestMaxText && bytes.size() <= kLocalRequestHeaderSize + length;
    }

    void Drop(std::list<Connection>::iterator it)
    {
        // Drop may run inside a signal of the notifier or timer, so both are deleted later.
        for (QObject* object : {static_cast<QObject*>(it->notifier.release()), static_cast<QObject*>(it->timeout.release())}) {
            // Until their deletion the objects could still fire, and their callbacks hold an
            // iterator that is about to become invalid.
            QObject::disconnect(object, nullptr, nullptr, nullptr);
            object->deleteLater();
        }
        close(it->fd);
        connections.erase(it);
    }

    void HandOver(LocalRequest request)
    {
        // The zero timer runs the handler from the event loop, after Read has finished with the
        // connection.
        QTimer::singleShot(0, context.get(), [this, request = std::move(request)] {
            if (handler)
                handler(request);
        });
    }
};

LocalEndpoint::LocalEndpoint(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

LocalEndpoint::~LocalEndpoint() = default;

const std::string& LocalEndpoint::Path() const
{
    return m_impl->listening.Path();
}

std::unique_ptr<LocalEndpoint> LocalEndpoint::Listen(std::string_view name, std::set<std::uint32_t> acceptedKinds,
                                                     Handler handler, std::string* error)
{
    auto impl = std::make_unique<Impl>();
    // The pointer stays good when the unique_ptr is moved into the endpoint: ownership changes,
    // the object does not move. Kinds and handler can be set after Open because no connection is
    // taken before events are processed.
    Impl* raw = impl.get();
    if (!impl->listening.Open(name, impl->context.get(), [raw] { raw->Accept(); }, error))
        return nullptr;
    impl->acceptedKinds = std::move(acceptedKinds);
    impl->handler = std::move(handler);
    return std::unique_ptr<LocalEndpoint>(new LocalEndpoint(std::move(impl)));
}

// ---- The reply reader ----

struct LocalReplyReader::Impl
{
    std::size_t keepBytes = 0;
    int clientFd = -1;
    bool ended = false;   // the client closed its end
    std::string kept;
    std::unique_ptr<QSocketNotifier> clientNotifier;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    ListeningSocket listening;

    ~Impl() { CloseClient(); }

    void Accept()
    {
        const int fd = listening.AcceptPeer();
        if (fd < 0)
            return;
        // One client only; a latecomer is turned away.
        if (clientFd >= 0 || ended) {
            close(fd);
            return;
        }
        clientFd = fd;
        clientNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(clientNotifier.get(), &QSocketNotifier::activated, context.get(), [this] { Read(); });
    }

    void Read()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t got = read(clientFd, chunk, sizeof chunk);
            if (got > 0) {
                // With keepBytes 10, 8 bytes kept and 5 read, room is 2 and the other 3 are thrown
                // away. Reading goes on past the limit so that the client does not stall on a full
                // socket. The min() keeps the unsigned subtraction from wrapping.
                const std::size_t room = keepBytes - std::min(keepBytes, kept.size());
                kept.append(chunk, std::min(room, static_cast<std::size_t>(got)));
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // A read error ends the reply just as a regular close does; what was kept until then
            // stays.
            ended = true;
            CloseClient();
            return;
        }
    }

    // May run inside the notifier's own signal, hence the later deletion. A second call does
    // nothing, as both members are cleared.
    void CloseClient()
    {
        if (clientNotifier) {
            QObject::disconnect(clientNotifier.get(), nullptr, nullptr, nullptr);
            clientNotifier.release()->deleteLater();
        }
        if (clientFd >= 0)
            close(clientFd);
        clientFd = -1;
    }

};

LocalReplyReader::LocalReplyReader(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

LocalReplyReader::~LocalReplyReader() = default;

const std::string& LocalReplyReader::Path() const
{
    return m_impl->listening.Path();
}

std::unique_ptr<LocalReplyReader> LocalReplyReader::Listen(std::string_view name, std::size_t keepBytes,
                                                           std::string* error)
{
    auto impl = std::make_unique<Impl>();
    impl->keepBytes = keepBytes;
    Impl* raw = impl.get();
    if (!impl->listening.Open(name, impl->context.get(), [raw] { raw->Accept(); }, error))
        return nullptr;
    return std::unique_ptr<LocalReplyReader>(new LocalReplyReader(std::move(impl)));
}

// Collects what the client still has to send, for at most about maxWaitMs, and returns the bytes
// kept, which may be incomplete when time runs out.
std::string LocalReplyReader::Finish(unsigned maxWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_impl->ended && clock.elapsed() < maxWaitMs) {
        // With no client connected or waiting there is nothing to wait for, so a client that never
        // came costs no time.
        if (m_impl->clientFd < 0 && !m_impl->listening.ConnectionWaiting())
            break;
        // Runs the program's other events too, so callers must be ready for their handlers to run
        // during Finish. The notifiers may accept, read or close the client here, which is why its
        // state is looked at afresh below.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (m_impl->clientFd >= 0)
            m_impl->Read();
        else if (m_impl->listening.ConnectionWaiting())
            m_impl->Accept();
    }
    m_impl->CloseClient();
    // Later clients are turned away from now on, and another Finish returns the same bytes at
    // once.
    m_impl->ended = true;
    return m_impl->kept;
}

// True means that the socket took all the bytes, not that the receiver accepted or understood
// them.
bool SendLocalBytesTo(const std::string& socketPath, std::span<const std::uint8_t> bytes, std::string* error)
{
    // The receiver may read the settings at once: those set here must be on disk first.
    FlushRegistry();
    const int fd = Connect(socketPath, error);
    if (fd < 0)
        return false;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take only part, so the loop goes on from there. MSG_NOSIGNAL turns a receiver
        // that has gone into an error instead of a SIGPIPE that would end the program.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetError(error, std::strerror(errno));
            close(fd);
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    // Marks the end of the data, which the receiver waits for before it decodes the frame.
    shutdown(fd, SHUT_WR);
    close(fd);
    return true;
}

bool SendLocalBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::string* error)
{
    // If the name yields no path, the empty string makes the connection fail with an error text.
    return SendLocalBytesTo(LocalSocketPath(name), bytes, error);
}

bool SendLocalRequestTo(const std::string& socketPath, const LocalRequest& request, std::string* error)
{
    // Refused before connecting, since the receiver would drop such a frame without telling the
    // sender.
    if (request.text.size() > kLocalRequestMaxText) {
        SetError(error, "the text is longer than a request may carry");
        return false;
    }
    return SendLocalBytesTo(socketPath, EncodeLocalRequest(request), error);
}

bool SendLocalRequest(std::string_view name, const LocalRequest& request, std::string* error)
{
    return SendLocalRequestTo(LocalSocketPath(name), request, error);
}

// Applies to the whole process until called again; an empty optional restores the kernel's answer.
void SetLocalPeerUidForTests(std::optional<unsigned> uid)
{
    g_injectedPeerUid = uid;
}

std::size_t LocalConnectionsTakenForTests()
{
    return g_connectionsTaken;
}

} // namespace platform
