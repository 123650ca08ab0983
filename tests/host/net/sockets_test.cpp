/*
 * Checks a socket layer that offers WinSock-style calls, version numbers and error codes on top of
 * the platform's own sockets. Tests without a fixture cover error translation and the counted
 * start and cleanup; the NetHost fixture starts the layer around each remaining test. Its helpers
 * open a listener on a system-picked loopback port and build a connected pair, so client and
 * server run in one thread. Most failures are checked in two steps: the call returns a failure
 * value, then Os_NetGetLastError gives the reason, which must be read before another call. The
 * forced startup results are shared by the whole process, so tests that set them also clear them.
 */
#include "host/net/sockets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

const uint32_t kLoopback = 0x7F000001u;
// Bound on waits for something already on its way: reached only when it hangs.
const uint32_t kHangMs = 10000;

// Starts the layer for one test and undoes it afterwards.
class NetHost : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any forced result first, so that startup here behaves normally whatever ran
        // before.
        Os_NetTestSetStartup(0, 0);
        uint16_t granted = 0;
        ASSERT_EQ(Os_NetStartup(OS_NET_VERSION_2_2, &granted), 0);
    }
    void TearDown() override {
        Os_NetCleanup();
        Os_NetTestSetStartup(0, 0);
    }

    // A listener on the loopback address at a port the system picks.
    OS_SOCKET Listen(OS_NET_ENDPOINT* outEndpoint) {
        // The checks are EXPECT because the helper returns a value. The caller owns the returned
        // socket and has to close it.
        OS_SOCKET s = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
        EXPECT_NE(s, OS_INVALID_SOCKET);
        OS_NET_ENDPOINT any = {kLoopback, 0, 0};
        EXPECT_EQ(Os_NetBind(s, &any), 0);
        EXPECT_EQ(Os_NetListen(s, 5), 0);
        // Binding to port 0 leaves the choice to the system, so the real port is known only by
        // asking for the socket's name afterwards.
        EXPECT_EQ(Os_NetGetSockName(s, outEndpoint), 0);
        return s;
    }

    // A connected pair over the loopback address.
    void Pair(OS_SOCKET* client, OS_SOCKET* server) {
        OS_NET_ENDPOINT at;
        OS_SOCKET listener = Listen(&at);
        *client = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
        // Connecting before accepting works in one thread, because the system completes the
        // connection into the listener's queue and accept then picks it up.
        ASSERT_EQ(Os_NetConnect(*client, &at), 0);
        OS_NET_ENDPOINT peer;
        *server = Os_NetAccept(listener, &peer);
        ASSERT_NE(*server, OS_INVALID_SOCKET);
        EXPECT_EQ(peer.address, kLoopback);
        OS_NET_ENDPOINT local;
        ASSERT_EQ(Os_NetGetSockName(*client, &local), 0);
        EXPECT_EQ(peer.port, local.port) << "accept reports the connecting socket's endpoint";
        // The accepted socket is independent of the listener, so the pair stays connected.
        Os_NetCloseSocket(listener);
    }
};

TEST(NetHostErrors, PlatformNumbersTranslateBothWays) {
    struct CASE {
        int32_t platform;
        int32_t winsock;
    };
    const CASE cases[] = {
        {ECONNREFUSED, OS_WSAECONNREFUSED}, {ECONNRESET, OS_WSAECONNRESET},
        {ENOTCONN, OS_WSAENOTCONN},         {EWOULDBLOCK, OS_WSAEWOULDBLOCK},
        {EINPROGRESS, OS_WSAEINPROGRESS},   {EADDRINUSE, OS_WSAEADDRINUSE},
        {ETIMEDOUT, OS_WSAETIMEDOUT},       {EINVAL, OS_WSAEINVAL},
        {ENOTSOCK, OS_WSAENOTSOCK},         {EHOSTUNREACH, OS_WSAEHOSTUNREACH},
    };
    // These pairs map one to one, so each is checked in both directions.
    for (const CASE& c : cases) {
        EXPECT_EQ(Os_NetErrorFromPlatform(c.platform), c.winsock) << c.platform;
        EXPECT_EQ(Os_NetErrorToPlatform(c.winsock), c.platform) << c.winsock;
    }
    // Checked in one direction only. EPIPE has no WinSock code of the same name and arrives as the
    // shutdown error.
    EXPECT_EQ(Os_NetErrorFromPlatform(EPIPE), OS_WSAESHUTDOWN) << "a write to a shut side";
    EXPECT_EQ(Os_NetErrorFromPlatform(0), 0);
    // A platform error without a counterpart becomes a general failure, while a WinSock code
    // without one becomes 0 in the other direction.
    EXPECT_EQ(Os_NetErrorFromPlatform(ENOENT), OS_WSASYSCALLFAILURE);
    EXPECT_EQ(Os_NetErrorToPlatform(OS_WSAEREFUSED), 0);
}

// The low byte of a version is the major number and the high byte the minor, so 0x0302 is 2.3, not
// 3.2. Requests above 2.2 are lowered to it, and 0x0200, which is 0.2, is refused.
TEST(NetHostStartup, GrantsUpToTwoPointTwoAndCountsStarts) {
    Os_NetTestSetStartup(0, 0);
    struct CASE {
        uint16_t requested;
        int32_t result;
        uint16_t granted;
    };
    const CASE cases[] = {
        {0x0202, 0, 0x0202},  // 2.2
        {0x0003, 0, 0x0202},  // 3.0 is lowered
        {0x0302, 0, 0x0202},  // 2.3 is lowered
        {0x0101, 0, 0x0101},  // 1.1 is granted as asked
        {0x0200, OS_WSAVERNOTSUPPORTED, 0},
    };
    const int32_t before = Os_NetGetStartCount();
    for (const CASE& c : cases) {
        uint16_t granted = 0;
        EXPECT_EQ(Os_NetStartup(c.requested, &granted), c.result) << c.requested;
        // A refused start is not counted, so only a successful one is paired with a cleanup. The
        // comparison after the loop would show any imbalance.
        if (c.result == 0) {
            EXPECT_EQ(granted, c.granted) << c.requested;
            EXPECT_EQ(Os_NetCleanup(), 0);
        }
    }
    EXPECT_EQ(Os_NetGetStartCount(), before);
}

TEST(NetHostStartup, CallsBeforeAStartFailNotInitialised) {
    Os_NetTestSetStartup(0, 0);
    // A precondition for the rest: if an earlier test left a start open, the calls below would
    // succeed.
    ASSERT_EQ(Os_NetGetStartCount(), 0);
    // Cleanup returns its error directly, while opening a socket returns an invalid handle and
    // leaves the reason in the last error.
    EXPECT_EQ(Os_NetCleanup(), OS_WSANOTINITIALISED);
    EXPECT_EQ(Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP), OS_INVALID_SOCKET);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSANOTINITIALISED);
}

// The first argument forces an error from startup and the second forces the granted version. Both
// are set back to 0 at the end, so later tests see normal behaviour.
TEST(NetHostStartup, TestSwitchForcesFailureOrVersion) {
    Os_NetTestSetStartup(OS_WSASYSNOTREADY, 0);
    uint16_t granted = 0;
    EXPECT_EQ(Os_NetStartup(OS_NET_VERSION_2_2, &granted), OS_WSASYSNOTREADY);
    EXPECT_EQ(Os_NetGetStartCount(), 0);
    Os_NetTestSetStartup(0, 0x0101);
    EXPECT_EQ(Os_NetStartup(OS_NET_VERSION_2_2, &granted), 0);
    EXPECT_EQ(granted, 0x0101);
    EXPECT_EQ(Os_NetCleanup(), 0);
    Os_NetTestSetStartup(0, 0);
}

TEST_F(NetHost, RejectsUnknownFamiliesTypesAndProtocols) {
    EXPECT_EQ(Os_NetSocket(23, OS_SOCK_STREAM, 0), OS_INVALID_SOCKET);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAEAFNOSUPPORT);
    EXPECT_EQ(Os_NetSocket(OS_AF_INET, 3, 0), OS_INVALID_SOCKET);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAESOCKTNOSUPPORT);
    // The family, type and protocol are each known, but a stream socket cannot carry UDP, so the
    // combination is refused.
    EXPECT_EQ(Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_UDP), OS_INVALID_SOCKET);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAEPROTONOSUPPORT);
}

TEST_F(NetHost, StreamCarriesBytesAndReportsWhatIsWaiting) {
    OS_SOCKET client = OS_INVALID_SOCKET;
    OS_SOCKET server = OS_INVALID_SOCKET;
    Pair(&client, &server);
    const char text[] = "hello, loopback";
    // sizeof counts the terminating zero, so 16 bytes travel and the received text can be compared
    // as a string.
    ASSERT_EQ(Os_NetSend(client, text, sizeof(text)), static_cast<int32_t>(sizeof(text)));
    ASSERT_EQ(Os_NetWaitReadable(server, kHangMs), 1);
    uint32_t waiting = 0;
    ASSERT_EQ(Os_NetIoctl(server, OS_FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, sizeof(text));
    char got[64] = {};
    EXPECT_EQ(Os_NetRecv(server, got, sizeof(got)), static_cast<int32_t>(sizeof(text)));
    EXPECT_STREQ(got, text);
    // A timeout of 0 only looks and does not wait.
    EXPECT_EQ(Os_NetWaitReadable(server, 0), 0) << "nothing more is waiting";
    Os_NetCloseSocket(client);
    Os_NetCloseSocket(server);
}

// On POSIX systems writing to a closed connection can raise SIGPIPE, which ends the process by
// default. Reaching the checks after the loop shows that the layer reports an error instead.
TEST_F(NetHost, PeerCloseReadsAsZeroAndSendingFailsWithoutASignal) {
    OS_SOCKET client = OS_INVALID_SOCKET;
    OS_SOCKET server = OS_INVALID_SOCKET;
    Pair(&client, &server);
    ASSERT_EQ(Os_NetCloseSocket(server), 0);
    char byte = 0;
    EXPECT_EQ(Os_NetRecv(client, &byte, 1), 0) << "an orderly close reads as 0 bytes";
    // The first send may still be taken by the local stack; a later one fails.
    int32_t result = 0;
    // Stops at the first failure, and the limit of 50 keeps the test from running forever if none
    // comes.
    for (int i = 0; i < 50 && result != OS_SOCKET_ERROR; ++i) {
        result = Os_NetSend(client, "x", 1);
    }
    ASSERT_EQ(result, OS_SOCKET_ERROR);
    const int32_t e = Os_NetGetLastError();
    // Which of the two appears depends on whether the reset or the closed sending side is noticed
    // first, so both are accepted.
    EXPECT_TRUE(e == OS_WSAECONNRESET || e == OS_WSAESHUTDOWN) << e;
    Os_NetCloseSocket(client);
}

TEST_F(NetHost, ListenerRebindsItsPortAfterClosingFirstButNotWhileListening) {
    OS_SOCKET client = OS_INVALID_SOCKET;
    OS_SOCKET server = OS_INVALID_SOCKET;
    OS_NET_ENDPOINT at;
    OS_SOCKET listener = Listen(&at);
    client = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    ASSERT_EQ(Os_NetConnect(client, &at), 0);
    // Accept also works without a place for the peer's endpoint.
    server = Os_NetAccept(listener, nullptr);
    ASSERT_NE(server, OS_INVALID_SOCKET);
    OS_SOCKET rival = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    EXPECT_EQ(Os_NetBind(rival, &at), OS_SOCKET_ERROR) << "the port is still being listened on";
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAEADDRINUSE);
    Os_NetCloseSocket(rival);
    // The server side closes first, so its end of the connection lingers.
    Os_NetCloseSocket(server);
    Os_NetCloseSocket(listener);
    char byte;
    // Waits for the server's close to arrive before the client closes, which fixes the order in
    // which the two sides end.
    EXPECT_EQ(Os_NetRecv(client, &byte, 1), 0);
    Os_NetCloseSocket(client);
    OS_SOCKET again = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    // The side that closes first keeps the port in TCP's TIME_WAIT state. A plain bind could be
    // refused then, and a restarted server could not get its port back.
    EXPECT_EQ(Os_NetBind(again, &at), 0);
    EXPECT_EQ(Os_NetListen(again, 5), 0);
    Os_NetCloseSocket(again);
}

TEST_F(NetHost, ConnectToAClosedPortIsRefused) {
    // Bound but not listening: no one takes the port while the connect is tried.
    OS_SOCKET bound = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    OS_NET_ENDPOINT at = {kLoopback, 0, 0};
    ASSERT_EQ(Os_NetBind(bound, &at), 0);
    // Replaces port 0 in the same variable with the port that was picked, which the connect below
    // needs.
    ASSERT_EQ(Os_NetGetSockName(bound, &at), 0);
    OS_SOCKET s = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    EXPECT_EQ(Os_NetConnect(s, &at), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAECONNREFUSED);
    Os_NetCloseSocket(s);
    Os_NetCloseSocket(bound);
}

// Tests in other processes pick ports the same way; a shared port would hand their
// connections to our listener.
TEST_F(NetHost, PortTheSystemPicksIsNotSharedBeforeListening) {
    OS_SOCKET first = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    OS_NET_ENDPOINT at = {kLoopback, 0, 0};
    ASSERT_EQ(Os_NetBind(first, &at), 0);
    ASSERT_EQ(Os_NetGetSockName(first, &at), 0);
    OS_SOCKET second = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    EXPECT_EQ(Os_NetBind(second, &at), OS_SOCKET_ERROR) << "named port, while the first holds it";
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAEADDRINUSE);
    Os_NetCloseSocket(second);
    // The rival's failed bind must leave the first socket able to listen.
    EXPECT_EQ(Os_NetListen(first, 5), 0);
    Os_NetCloseSocket(first);
}

TEST_F(NetHost, ReceiveTimeoutIsInMillisecondsAndReportsATimeout) {
    OS_SOCKET client = OS_INVALID_SOCKET;
    OS_SOCKET server = OS_INVALID_SOCKET;
    Pair(&client, &server);
    const uint32_t ms = 50;
    ASSERT_EQ(Os_NetSetSockOpt(client, OS_SOL_SOCKET, OS_SO_RCVTIMEO, &ms, sizeof(ms)), 0);
    uint32_t back = 0;
    int32_t length = sizeof(back);
    ASSERT_EQ(Os_NetGetSockOpt(client, OS_SOL_SOCKET, OS_SO_RCVTIMEO, &back, &length), 0);
    // The value read back may have been rounded up, so 50 may return as anything from 50 to 69 but
    // never as less than was asked for.
    EXPECT_GE(back, ms);  // the platform keeps it in its own clock steps
    EXPECT_LT(back, ms + 20);
    char byte = 0;
    EXPECT_EQ(Os_NetRecv(client, &byte, 1), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAETIMEDOUT);
    // Non-blocking mode reports would-block instead.
    uint32_t on = 1;
    // The 50 ms timeout is still set, but in non-blocking mode the receive returns at once with a
    // different error.
    ASSERT_EQ(Os_NetIoctl(client, OS_FIONBIO, &on), 0);
    EXPECT_EQ(Os_NetRecv(client, &byte, 1), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAEWOULDBLOCK);
    Os_NetCloseSocket(client);
    Os_NetCloseSocket(server);
}

TEST_F(NetHost, OptionsTranslateAndUnknownOnesAreRefused) {
    OS_SOCKET s = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    const uint32_t on = 1;
    ASSERT_EQ(Os_NetSetSockOpt(s, OS_IPPROTO_TCP, OS_TCP_NODELAY, &on, sizeof(on)), 0);
    uint32_t back = 0;
    // Tells the getter how much room there is in back.
    int32_t length = sizeof(back);
    ASSERT_EQ(Os_NetGetSockOpt(s, OS_IPPROTO_TCP, OS_TCP_NODELAY, &back, &length), 0);
    EXPECT_EQ(back, 1u);
    ASSERT_EQ(Os_NetSetSockOpt(s, OS_SOL_SOCKET, OS_SO_REUSEADDR, &on, sizeof(on)), 0);
    // Option 8 of the TCP level has no WinSock meaning here; it must not reach the platform,
    // whose option 8 is something else.
    EXPECT_EQ(Os_NetSetSockOpt(s, OS_IPPROTO_TCP, 8, &on, sizeof(on)), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAENOPROTOOPT);
    // The option is valid, but 2 bytes are too few for its 4-byte value, so the error concerns the
    // buffer and not the option.
    EXPECT_EQ(Os_NetSetSockOpt(s, OS_IPPROTO_TCP, OS_TCP_NODELAY, &on, 2), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAEFAULT);
    Os_NetCloseSocket(s);
}

TEST_F(NetHost, DatagramsTravelWithTheirSender) {
    OS_SOCKET a = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    OS_SOCKET b = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    OS_NET_ENDPOINT any = {kLoopback, 0, 0};
    ASSERT_EQ(Os_NetBind(a, &any), 0);
    // The same endpoint serves for both binds, since its port is still 0 and each socket therefore
    // gets a port of its own.
    ASSERT_EQ(Os_NetBind(b, &any), 0);
    OS_NET_ENDPOINT atA;
    OS_NET_ENDPOINT atB;
    ASSERT_EQ(Os_NetGetSockName(a, &atA), 0);
    ASSERT_EQ(Os_NetGetSockName(b, &atB), 0);
    ASSERT_EQ(Os_NetSendTo(a, "ping", 4, &atB), 4);
    ASSERT_EQ(Os_NetWaitReadable(b, kHangMs), 1);
    char got[8] = {};
    OS_NET_ENDPOINT from;
    EXPECT_EQ(Os_NetRecvFrom(b, got, sizeof(got), &from), 4);
    EXPECT_EQ(std::memcmp(got, "ping", 4), 0);
    EXPECT_EQ(from.address, kLoopback);
    // The sender's port is the one the system gave to a, so a reply could be sent straight to this
    // endpoint.
    EXPECT_EQ(from.port, atA.port);
    Os_NetCloseSocket(a);
    Os_NetCloseSocket(b);
}

TEST_F(NetHost, ClosedSocketIsNotASocket) {
    OS_SOCKET s = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    ASSERT_EQ(Os_NetCloseSocket(s), 0);
    uint32_t waiting = 0;
    // Uses the old handle after the close, which must be reported as no socket. The invalid handle
    // below gives the same error.
    EXPECT_EQ(Os_NetIoctl(s, OS_FIONREAD, &waiting), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAENOTSOCK);
    EXPECT_EQ(Os_NetCloseSocket(OS_INVALID_SOCKET), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAENOTSOCK);
}

TEST_F(NetHost, LocalhostResolvesToTheLoopbackAddress) {
    OS_NET_HOST_ENTRY entry;
    ASSERT_EQ(Os_NetLookupHost("localhost", &entry), 0);
    EXPECT_EQ(entry.addressLength, 4u);
    bool found = false;
    // A name may resolve to several addresses in no fixed order, so a match at any position
    // counts.
    for (uint32_t i = 0; i < entry.addressCount; ++i) {
        found = found || entry.addresses[i] == kLoopback;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(Os_NetLookupHost("", &entry), OS_SOCKET_ERROR);
    EXPECT_EQ(Os_NetGetLastError(), OS_WSAHOST_NOT_FOUND);
    char name[256];
    EXPECT_EQ(Os_NetGetHostName(name, sizeof(name)), 0);
    EXPECT_GT(std::strlen(name), 0u);
}

}  // namespace
