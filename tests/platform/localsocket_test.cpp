// Requests between programs over local sockets: the frame, the private socket, peers of other
// users, bad frames, and stale or live socket files.
#include "platform/localsocket.h"

#include "qt_test_env.h"
#include "xdg_sandbox.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::LocalRequest;

// The handler made in Listen keeps a pointer to the fixture and adds to received. The endpoints
// are locals of the tests, so they are gone before the fixture and its list are.
class LocalSocketTest : public ::testing::Test
{
protected:
    void SetUp() override { velmar_test::EnsureGui(); }
    // The pretended user id is shared by the whole process. Clearing it here keeps it from
    // reaching the next test, even when a test stops halfway at an ASSERT.
    void TearDown() override { platform::SetLocalPeerUidForTests(std::nullopt); }

    // Kinds outside the given set are dropped by the endpoint, so a test that relies on the
    // default has to send kind 7.
    std::unique_ptr<platform::LocalEndpoint> Listen(std::set<std::uint32_t> kinds = {7})
    {
        return platform::LocalEndpoint::Listen("endpoint", std::move(kinds),
                                               [this](const LocalRequest& r) { received.push_back(r); });
    }
    // Lets the listener read what was sent and hand it over.
    void Settle() { velmar_test::RunEventsFor(60); }

    XdgSandbox sandbox;
    std::vector<LocalRequest> received;
};

TEST_F(LocalSocketTest, FramesRoundTripAndRefuseAnythingButOneWholeFrame)
{
    // The length 14 is given because the text holds a zero byte: 4 + 1 + 9 characters. Built from
    // the bare literal, the string would end after "text". The -5 checks the sign, and 1LL << 40
    // checks that more than 32 bits survive.
    const LocalRequest request{1230, -5, 1LL << 40, std::string("text\0with zero", 14)};
    const std::vector<std::uint8_t> frame = platform::EncodeLocalRequest(request);
    // The text follows the header with nothing added, neither a closing zero nor padding.
    ASSERT_EQ(frame.size(), platform::kLocalRequestHeaderSize + 14);
    const auto decoded = platform::DecodeLocalRequest(frame);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->kind, 1230u);
    EXPECT_EQ(decoded->first, -5);
    EXPECT_EQ(decoded->second, 1LL << 40);
    EXPECT_EQ(decoded->text, request.text);

    // The four bad frames differ from a good one in one way each: a byte missing at the end, a
    // byte too many, a wrong first byte, and a text one character over the limit.
    std::vector<std::uint8_t> truncated(frame.begin(), frame.end() - 1);
    std::vector<std::uint8_t> trailing = frame;
    trailing.push_back(0);
    std::vector<std::uint8_t> wrongTag = frame;
    wrongTag[0] = 'X';
    std::vector<std::uint8_t> tooLong = platform::EncodeLocalRequest({1, 0, 0, std::string(platform::kLocalRequestMaxText + 1, 'a')});
    for (const auto* bad : {&truncated, &trailing, &wrongTag, &tooLong})
        EXPECT_FALSE(platform::DecodeLocalRequest(*bad));
    // The limit itself is still allowed: kLocalRequestMaxText characters decode, one more does
    // not.
    const auto longest = platform::EncodeLocalRequest({1, 0, 0, std::string(platform::kLocalRequestMaxText, 'a')});
    EXPECT_TRUE(platform::DecodeLocalRequest(longest));
}

TEST_F(LocalSocketTest, ASentRequestArrivesOnThePrivateSocket)
{
    auto endpoint = Listen();
    ASSERT_TRUE(endpoint);
    struct stat info{};
    // lstat looks at the entry itself, so a symbolic link to a socket would not pass for one.
    ASSERT_EQ(lstat(endpoint->Path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask removes the file type bits. What is left must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(platform::SendLocalRequest("endpoint", {7, 1, 2, "/IA\"Plexo\""}));
    EXPECT_TRUE(received.empty()) << "handed over on the event loop, not inside the sender's call";
    Settle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, "/IA\"Plexo\"");
    EXPECT_EQ(received[0].second, 2);

    EXPECT_FALSE(platform::SendLocalRequest("endpoint", {7, 0, 0, std::string(platform::kLocalRequestMaxText + 1, 'a')}))
        << "the sender refuses an oversized text";
    EXPECT_FALSE(platform::SendLocalRequest("nobody-listens", {7, 0, 0, ""}));
}

TEST_F(LocalSocketTest, BadFramesAndUnknownKindsAreDroppedAndTheListenerGoesOn)
{
    auto endpoint = Listen({7});
    ASSERT_TRUE(endpoint);
    const std::vector<std::uint8_t> good = platform::EncodeLocalRequest({7, 0, 0, "ok"});
    // One byte short of the announced length, so the listener never gets a whole frame from this
    // client.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    // A header announcing a text of 64 KiB + 1, with a few of its bytes after it.
    std::vector<std::uint8_t> oversized = platform::EncodeLocalRequest({7, 0, 0, "x"});
    const std::uint32_t announced = platform::kLocalRequestMaxText + 1;
    // Only the length at byte 24 is changed; the text behind it is still the single "x". The
    // listener therefore has to refuse by the announced length, not by what arrives.
    std::memcpy(&oversized[24], &announced, 4);
    std::vector<std::uint8_t> garbage(100, 0xAB);
    std::vector<std::uint8_t> unknownKind = platform::EncodeLocalRequest({8, 0, 0, "ok"});
    // A true result says that the bytes were sent, not that they were accepted. The listener
    // judges the frame later, while Settle runs the event loop.
    for (const auto* bad : {&truncated, &oversized, &garbage, &unknownKind})
        EXPECT_TRUE(platform::SendLocalBytesTo(endpoint->Path(), *bad));
    Settle();
    EXPECT_TRUE(received.empty());

    // A good frame to the same endpoint shows that the four bad ones did not stop it. The count of
    // exactly 1 also shows that none of them was handed over late.
    EXPECT_TRUE(platform::SendLocalBytesTo(endpoint->Path(), good));
    Settle();
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(LocalSocketTest, APeerOfAnotherUserIsRefused)
{
    auto endpoint = Listen();
    ASSERT_TRUE(endpoint);
    // The override makes the listener see a user id other than its own, so the refusal can be
    // tested without a second account.
    platform::SetLocalPeerUidForTests(getuid() + 1);
    // The sender's result is left unchecked, since the empty list after Settle is what proves the
    // refusal.
    platform::SendLocalRequest("endpoint", {7, 0, 0, "from someone else"});
    Settle();
    EXPECT_TRUE(received.empty());
    // Set to the own id instead of being cleared, so the accepted request passes through the same
    // override as the refused one.
    platform::SetLocalPeerUidForTests(getuid());
    platform::SendLocalRequest("endpoint", {7, 0, 0, "mine"});
    Settle();
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(LocalSocketTest, AStaleSocketIsReplacedButALiveOneOrAnotherFileIsNot)
{
    auto first = Listen();
    ASSERT_TRUE(first);
    std::string error;
    EXPECT_FALSE(platform::LocalEndpoint::Listen("endpoint", {7}, {}, &error)) << "a live socket is never taken";

    // A socket file whose program ended without removing it.
    const std::string path = first->Path();
    // An endpoint removes its socket file when it ends, so the stale file has to be made by hand.
    // bind creates the file, and close leaves it behind with nobody listening.
    first.reset();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(std::filesystem::exists(path));
    auto replacing = Listen();
    ASSERT_TRUE(replacing);
    platform::SendLocalRequest("endpoint", {7, 0, 0, "after the crash"});
    Settle();
    EXPECT_EQ(received.size(), 1u);
    replacing.reset();
    EXPECT_FALSE(std::filesystem::exists(path)) << "the socket file goes with its endpoint";

    // The temporary stream is closed at the end of this statement, so an ordinary file stands at
    // the path before Listen tries it. Listen must fail and leave the file there.
    std::ofstream(path) << "not a socket";
    EXPECT_FALSE(Listen());
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace

namespace {

TEST_F(LocalSocketTest, AReplyKeepsItsFirstBytesFromTheFirstClientOfThisUser)
{
    auto reader = platform::LocalReplyReader::Listen("reply", 2047);
    ASSERT_TRUE(reader);
    // The client of the other user comes first on purpose: it must neither add bytes nor use up
    // the place of the one client whose reply is kept.
    platform::SetLocalPeerUidForTests(getuid() + 1);
    const std::string intruder = "Injected\n";
    platform::SendLocalBytes("reply", {reinterpret_cast<const std::uint8_t*>(intruder.data()), intruder.size()});
    Settle();
    platform::SetLocalPeerUidForTests(std::nullopt);

    // Ten KiB: the writer is never held up, and only the first 2047 bytes are kept.
    std::string reply;
    // The piece is 14 bytes long, so the loop ends at 732 pieces, 10248 bytes. The first 2047
    // bytes are 146 whole pieces and 3 bytes more, so the cut falls inside a word.
    while (reply.size() < 10 * 1024)
        reply += "Vessels\nPumps\n";
    ASSERT_TRUE(platform::SendLocalBytes("reply", {reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()}));
    const std::string later = "Second client\n";
    platform::SendLocalBytes("reply", {reinterpret_cast<const std::uint8_t*>(later.data()), later.size()});
    // The expected text comes from the first reply alone, so bytes of the other user or of the
    // later client would make the comparison fail.
    EXPECT_EQ(reader->Finish(5000), reply.substr(0, 2047));
}

TEST_F(LocalSocketTest, AReplyNobodySentEndsAtOnce)
{
    auto reader = platform::LocalReplyReader::Listen("reply", 2047);
    ASSERT_TRUE(reader);
    // A steady clock is not moved by changes to the system time. The bound of two seconds lies
    // well below the 5000 given to Finish, so waiting out that limit would fail the test.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(reader->Finish(5000), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

} // namespace
