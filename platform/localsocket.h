// Requests between programs of this user over local sockets. A program listens on a socket
// named after one of its endpoints in the user's private runtime folder; another program (a
// second instance, a companion program, a test) sends it one small framed request per
// connection. The listener takes requests only from processes of the same user, only of the
// kinds it names, and only when the whole frame is well-formed; anything else is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One request: what it asks for, two numbers and a text. It never carries an address.
struct LocalRequest
{
    std::uint32_t kind = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::string text;
};

// The longest text a request may carry; a longer one is refused by the sender and the listener.
constexpr std::size_t kLocalRequestMaxText = 64 * 1024;

// The frame on the wire (little-endian): the tag "VLRQ", kind (4 bytes), first and second
// (8 bytes each), the text's length (4 bytes), then the text.
constexpr std::size_t kLocalRequestHeaderSize = 28;
std::vector<std::uint8_t> EncodeLocalRequest(const LocalRequest& request);
// The request the bytes hold when they are exactly one well-formed frame; nothing otherwise.
std::optional<LocalRequest> DecodeLocalRequest(std::span<const std::uint8_t> bytes);

// The socket file of an endpoint: "<runtime folder>/<name>.sock"; empty without a private
// runtime folder or when the path is too long for a socket address.
std::string LocalSocketPath(std::string_view name);

// A listening endpoint, served on the program's event loop. Each accepted request is handed
// to the handler later on the event loop, after its connection was closed, so a handler may
// open dialogs without holding the sender.
class LocalEndpoint
{
public:
    using Handler = std::function<void(const LocalRequest& request)>;

    // Listens on the endpoint's socket (mode 0600). A socket file left by a program that ended
    // is replaced; a socket some program still listens on, or a file that is not a socket, is
    // never taken over: the answer is null then (reason in *error when given).
    static std::unique_ptr<LocalEndpoint> Listen(std::string_view name, std::set<std::uint32_t> acceptedKinds,
                                                 Handler handler, std::string* error = nullptr);

    LocalEndpoint(const LocalEndpoint&) = delete;
    LocalEndpoint& operator=(const LocalEndpoint&) = delete;
    // Stops listening and removes the socket file.
    ~LocalEndpoint();

    const std::string& Path() const;

    struct Impl;

private:
    explicit LocalEndpoint(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// The listening end of a one-way reply from a companion program: it takes the first client of
// this user, reads on the event loop while the program runs (so the program never waits on a
// full buffer), keeps the first keepBytes bytes and reads the rest away.
class LocalReplyReader
{
public:
    static std::unique_ptr<LocalReplyReader> Listen(std::string_view name, std::size_t keepBytes,
                                                    std::string* error = nullptr);

    LocalReplyReader(const LocalReplyReader&) = delete;
    LocalReplyReader& operator=(const LocalReplyReader&) = delete;
    // Stops listening and removes the socket file.
    ~LocalReplyReader();

    const std::string& Path() const;
    // Runs the event loop until the client ended its reply, or no client is connected or
    // waiting, or maxWaitMs passed; answers the bytes kept.
    std::string Finish(unsigned maxWaitMs);

    struct Impl;

private:
    explicit LocalReplyReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Sends one request to the endpoint of that name and closes the connection; false when the
// text is too long, no program listens there or the frame could not be written.
bool SendLocalRequest(std::string_view name, const LocalRequest& request, std::string* error = nullptr);
// The same to a socket file given by path.
bool SendLocalRequestTo(const std::string& socketPath, const LocalRequest& request, std::string* error = nullptr);
// Sends raw bytes as they are (a reply to a LocalReplyReader, tests of bad frames).
bool SendLocalBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool SendLocalBytesTo(const std::string& socketPath, std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// Tests: makes every listener take its peers to be of the given user id (null: the real one).
void SetLocalPeerUidForTests(std::optional<unsigned> uid);
// Tests: how many connections the listeners of this process have taken so far, their own user's
// and others' alike, so that a test can wait until a peer was judged before it changes the user.
std::size_t LocalConnectionsTakenForTests();

} // namespace platform
