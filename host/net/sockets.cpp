// BSD sockets behind the WinSock-shaped calls of host/net/sockets.h.
#include "host/net/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Runs WinSock-style calls on the platform's sockets, translating endpoints, options and error
// numbers in both directions. The socket calls first check that a startup is in force, then
// validate their arguments, make the platform call and leave a result in the thread's last error:
// zero after success, a WinSock code after failure. Os_NetStartup and Os_NetCleanup keep a
// process-wide count shared by all threads and return their codes directly. A socket is the plain
// file descriptor, so no table of sockets is kept here.
struct NET_HOST_STATE {
    // Startups not yet matched by a cleanup; socket calls work only while this is above zero.
    std::atomic<int32_t> starts;
    // Set by Os_NetTestSetStartup; nonzero makes each startup fail with this code.
    std::atomic<int32_t> forcedError;
    // Nonzero replaces the version that startup would have granted.
    std::atomic<uint32_t> forcedVersion;
};

NET_HOST_STATE g_net = {{0}, {0}, {0}};
// One per thread, as in WinSock, so a failure on one thread does not disturb the code another is
// about to read.
thread_local int32_t t_lastError = 0;

struct ERROR_PAIR {
    int32_t platform;
    int32_t winsock;
};

// Platform number -> WinSock code. Where two numbers share a code the first row is the one the
// reverse direction gives.
const ERROR_PAIR kErrors[] = {
    {EINTR, OS_WSAEINTR},
    {EBADF, OS_WSAEBADF},
    {EACCES, OS_WSAEACCES},
    {EFAULT, OS_WSAEFAULT},
    {EINVAL, OS_WSAEINVAL},
    {EMFILE, OS_WSAEMFILE},
    {ENFILE, OS_WSAEMFILE},
    {EWOULDBLOCK, OS_WSAEWOULDBLOCK},
    {EAGAIN, OS_WSAEWOULDBLOCK},
    {EINPROGRESS, OS_WSAEINPROGRESS},
    {EALREADY, OS_WSAEALREADY},
    {ENOTSOCK, OS_WSAENOTSOCK},
    {EDESTADDRREQ, OS_WSAEDESTADDRREQ},
    {EMSGSIZE, OS_WSAEMSGSIZE},
    {EPROTOTYPE, OS_WSAEPROTOTYPE},
    {ENOPROTOOPT, OS_WSAENOPROTOOPT},
    {EPROTONOSUPPORT, OS_WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, OS_WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, OS_WSAEOPNOTSUPP},
    {EPFNOSUPPORT, OS_WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, OS_WSAEAFNOSUPPORT},
    {EADDRINUSE, OS_WSAEADDRINUSE},
    {EADDRNOTAVAIL, OS_WSAEADDRNOTAVAIL},
    {ENETDOWN, OS_WSAENETDOWN},
    {ENETUNREACH, OS_WSAENETUNREACH},
    {ENETRESET, OS_WSAENETRESET},
    {ECONNABORTED, OS_WSAECONNABORTED},
    {ECONNRESET, OS_WSAECONNRESET},
    {ENOBUFS, OS_WSAENOBUFS},
    {ENOMEM, OS_WSAENOBUFS},
    {EISCONN, OS_WSAEISCONN},
    {ENOTCONN, OS_WSAENOTCONN},
    {ESHUTDOWN, OS_WSAESHUTDOWN},
    // Writing after our own shutdown, or to a peer that has gone: WinSock reports the shutdown.
    {EPIPE, OS_WSAESHUTDOWN},
    {ETOOMANYREFS, OS_WSAETOOMANYREFS},
    {ETIMEDOUT, OS_WSAETIMEDOUT},
    {ECONNREFUSED, OS_WSAECONNREFUSED},
    {ELOOP, OS_WSAELOOP},
    {ENAMETOOLONG, OS_WSAENAMETOOLONG},
    {EHOSTDOWN, OS_WSAEHOSTDOWN},
    {EHOSTUNREACH, OS_WSAEHOSTUNREACH},
    {ENOTEMPTY, OS_WSAENOTEMPTY},
    {EUSERS, OS_WSAEUSERS},
    {EDQUOT, OS_WSAEDQUOT},
    {ESTALE, OS_WSAESTALE},
    {EREMOTE, OS_WSAEREMOTE},
    {ECANCELED, OS_WSAECANCELLED},
};

// Stores the code and returns the error result, so callers can fail in a single return statement.
int32_t Fail(int32_t code) {
    t_lastError = code;
    return OS_SOCKET_ERROR;
}

// Records the WinSock form of errno. A blocking socket whose time-out ran out reports EAGAIN
// here; WinSock reports a time-out.
int32_t FailFromErrno(int fd, bool timedCall) {
    // Copied first because the fcntl call below may change errno.
    int e = errno;
    if (timedCall && (e == EAGAIN || e == EWOULDBLOCK)) {
        int flags = fcntl(fd, F_GETFL);
        // Only a blocking socket can have run into its time-out. A non-blocking one with nothing
        // to do keeps EAGAIN, which the table turns into OS_WSAEWOULDBLOCK. When fcntl itself
        // fails, the table is used too.
        if (flags >= 0 && (flags & O_NONBLOCK) == 0) {
            return Fail(OS_WSAETIMEDOUT);
        }
    }
    return Fail(Os_NetErrorFromPlatform(e));
}

// Guards the socket calls. It sets the last error itself, so a caller only has to return its own
// failure value.
bool Started() {
    if (g_net.starts.load() > 0) {
        return true;
    }
    t_lastError = OS_WSANOTINITIALISED;
    return false;
}

sockaddr_in ToSockaddr(const OS_NET_ENDPOINT* endpoint) {
    sockaddr_in out;
    std::memset(&out, 0, sizeof(out));
    out.sin_family = AF_INET;
    out.sin_addr.s_addr = htonl(endpoint->address);
    out.sin_port = htons(endpoint->port);
    return out;
}

void FromSockaddr(const sockaddr_in& in, OS_NET_ENDPOINT* out) {
    out->address = ntohl(in.sin_addr.s_addr);
    out->port = ntohs(in.sin_port);
    // Cleared so the caller's struct keeps no leftover value in its spare field.
    out->pad = 0;
}

// Success for calls that return 0. Calls that return a socket or a count clear the last error
// themselves.
int32_t Done() {
    t_lastError = 0;
    return 0;
}

// A WinSock option in platform terms; `millis` marks the time-outs, a 32-bit millisecond word
// in WinSock and a timeval here.
struct OPTION_MAP {
    int32_t level;
    int32_t option;
    int platformLevel;
    int platformOption;
    bool millis;
};

const OPTION_MAP kOptions[] = {
    {OS_SOL_SOCKET, OS_SO_REUSEADDR, SOL_SOCKET, SO_REUSEADDR, false},
    {OS_SOL_SOCKET, OS_SO_KEEPALIVE, SOL_SOCKET, SO_KEEPALIVE, false},
    {OS_SOL_SOCKET, OS_SO_BROADCAST, SOL_SOCKET, SO_BROADCAST, false},
    {OS_SOL_SOCKET, OS_SO_SNDBUF, SOL_SOCKET, SO_SNDBUF, false},
    {OS_SOL_SOCKET, OS_SO_RCVBUF, SOL_SOCKET, SO_RCVBUF, false},
    {OS_SOL_SOCKET, OS_SO_SNDTIMEO, SOL_SOCKET, SO_SNDTIMEO, true},
    {OS_SOL_SOCKET, OS_SO_RCVTIMEO, SOL_SOCKET, SO_RCVTIMEO, true},
    {OS_SOL_SOCKET, OS_SO_ERROR, SOL_SOCKET, SO_ERROR, false},
    {OS_IPPROTO_TCP, OS_TCP_NODELAY, IPPROTO_TCP, TCP_NODELAY, false},
};

// Matches level and option together, since option numbers mean something only within their level.
// Null means the option is not supported here, and both callers answer OS_WSAENOPROTOOPT.
const OPTION_MAP* FindOption(int32_t level, int32_t option) {
    for (const OPTION_MAP& m : kOptions) {
        if (m.level == level && m.option == option) {
            return &m;
        }
    }
    return nullptr;
}

// Also false when the descriptor is bad; the bind or listen that follows then reports the error.
bool IsStream(int fd) {
    int type = 0;
    socklen_t typeLength = sizeof(type);
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 && type == SOCK_STREAM;
}

// The result is ignored on purpose of the callers' flow: whether the address can be used is
// decided by the bind or listen that follows.
void AllowRebind(int fd) {
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
}

}  // namespace

// Takes the first matching row. Zero stays zero, which reading OS_SO_ERROR relies on when no error
// is pending, and a number outside the table becomes OS_WSASYSCALLFAILURE.
int32_t Os_NetErrorFromPlatform(int32_t platformError) {
    if (platformError == 0) {
        return 0;
    }
    for (const ERROR_PAIR& p : kErrors) {
        if (p.platform == platformError) {
            return p.winsock;
        }
    }
    return OS_WSASYSCALLFAILURE;
}

// Not an exact inverse: ENOMEM becomes OS_WSAENOBUFS, which comes back as ENOBUFS. A code outside
// the table gives 0, the same as no error.
int32_t Os_NetErrorToPlatform(int32_t winsockError) {
    for (const ERROR_PAIR& p : kErrors) {
        if (p.winsock == winsockError) {
            return p.platform;
        }
    }
    return 0;
}

int32_t Os_NetStartup(uint16_t requestedVersion, uint16_t* outGrantedVersion) {
    // Checked before anything else, so a forced failure neither writes the granted version nor
    // adds to the count.
    const int32_t forced = g_net.forcedError.load();
    if (forced != 0) {
        return forced;
    }
    // The major version is in the low byte and the minor in the high one: 0x0102 asks for version
    // 2.1.
    const uint32_t major = requestedVersion & 0xFFu;
    const uint32_t minor = requestedVersion >> 8;
    if (major < 1) {
        return OS_WSAVERNOTSUPPORTED;
    }
    uint16_t granted = requestedVersion;
    // A request above 2.2 is not refused but lowered to the highest version; one at or below it is
    // granted as asked.
    if (major > 2 || (major == 2 && minor > 2)) {
        granted = OS_NET_VERSION_HIGHEST;
    }
    const uint32_t forcedVersion = g_net.forcedVersion.load();
    // Applied after the version check, so a forced version cannot rescue a request whose major is
    // 0. The startup still succeeds and is counted.
    if (forcedVersion != 0) {
        granted = static_cast<uint16_t>(forcedVersion);
    }
    if (outGrantedVersion != nullptr) {
        *outGrantedVersion = granted;
    }
    g_net.starts.fetch_add(1);
    return 0;
}

// Takes back one startup; sockets work until the count reaches zero.
int32_t Os_NetCleanup() {
    int32_t count = g_net.starts.load();
    while (count > 0) {
        // A failed exchange reloads count, and the loop tests it again. A plain decrement after a
        // separate test could let two threads take the count from 1 to -1.
        if (g_net.starts.compare_exchange_weak(count, count - 1)) {
            return 0;
        }
    }
    return OS_WSANOTINITIALISED;
}

int32_t Os_NetGetStartCount() {
    return g_net.starts.load();
}

// Zero for either value turns that override off, so passing two zeros restores normal startup.
void Os_NetTestSetStartup(int32_t error, uint16_t version) {
    g_net.forcedError.store(error);
    g_net.forcedVersion.store(version);
}

// Reading does not clear the code; the next socket call on this thread may replace it.
int32_t Os_NetGetLastError() {
    return t_lastError;
}

void Os_NetSetLastError(int32_t code) {
    t_lastError = code;
}

OS_SOCKET Os_NetSocket(int32_t family, int32_t type, int32_t protocol) {
    if (!Started()) {
        return OS_INVALID_SOCKET;
    }
    if (family != OS_AF_INET) {
        return Fail(OS_WSAEAFNOSUPPORT);
    }
    int platformType;
    int platformProtocol;
    if (type == OS_SOCK_STREAM) {
        platformType = SOCK_STREAM;
        // Protocol 0 means the default for the type; any other value must agree with the type, so
        // a stream socket asked to use UDP is refused.
        if (protocol != 0 && protocol != OS_IPPROTO_TCP) {
            return Fail(OS_WSAEPROTONOSUPPORT);
        }
        platformProtocol = IPPROTO_TCP;
    } else if (type == OS_SOCK_DGRAM) {
        platformType = SOCK_DGRAM;
        if (protocol != 0 && protocol != OS_IPPROTO_UDP) {
            return Fail(OS_WSAEPROTONOSUPPORT);
        }
        platformProtocol = IPPROTO_UDP;
    } else {
        return Fail(OS_WSAESOCKTNOSUPPORT);
    }
    // SOCK_CLOEXEC keeps the descriptor from passing to a program started by exec, which would
    // otherwise hold the connection open.
    int fd = socket(AF_INET, platformType | SOCK_CLOEXEC, platformProtocol);
    if (fd < 0) {
        // There is no descriptor to look at; with timedCall false the -1 is never used.
        return FailFromErrno(-1, false);
    }
    t_lastError = 0;
    return fd;
}

int32_t Os_NetCloseSocket(OS_SOCKET s) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (s < 0) {
        return Fail(OS_WSAENOTSOCK);
    }
    // Called once, without a retry on EINTR: Linux has released the descriptor by then, and a
    // second close could hit a number already given to another thread.
    if (close(s) != 0) {
        // The table alone would turn EBADF into OS_WSAEBADF. Where a socket was expected, WinSock
        // callers look for OS_WSAENOTSOCK, so the calls below make the same exception.
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    return Done();
}

int32_t Os_NetBind(OS_SOCKET s, const OS_NET_ENDPOINT* endpoint) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (endpoint == nullptr) {
        return Fail(OS_WSAEFAULT);
    }
    // A WinSock listener may bind a named port whose old connections still linger in
    // TIME_WAIT; here that takes SO_REUSEADDR, which still refuses a port another socket listens
    // on. Not for port 0: with it the system may hand out a port that another socket, bound but
    // not yet listening, also holds, and then connections reach the wrong listener.
    if (endpoint->port != 0 && IsStream(s)) {
        AllowRebind(s);
    }
    sockaddr_in a = ToSockaddr(endpoint);
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    return Done();
}

int32_t Os_NetConnect(OS_SOCKET s, const OS_NET_ENDPOINT* endpoint) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (endpoint == nullptr) {
        return Fail(OS_WSAEFAULT);
    }
    sockaddr_in a = ToSockaddr(endpoint);
    int r;
    do {
        r = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    return Done();
}

int32_t Os_NetListen(OS_SOCKET s, int32_t backlog) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    // The connections it accepts leave their TIME_WAIT rebindable, as for a named port.
    if (IsStream(s)) {
        AllowRebind(s);
    }
    if (listen(s, backlog) != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    return Done();
}

OS_SOCKET Os_NetAccept(OS_SOCKET s, OS_NET_ENDPOINT* outPeer) {
    if (!Started()) {
        return OS_INVALID_SOCKET;
    }
    sockaddr_in a;
    socklen_t length = sizeof(a);
    int fd;
    do {
        // The flag has to be given again because an accepted socket does not take close-on-exec
        // from its listener. A signal that arrives while waiting only restarts the wait.
        fd = accept4(s, reinterpret_cast<sockaddr*>(&a), &length, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    // The peer's address is optional; a null pointer skips it.
    if (outPeer != nullptr) {
        FromSockaddr(a, outPeer);
    }
    t_lastError = 0;
    return fd;
}

// After a bind to port 0, this is how a caller learns which port the system chose.
int32_t Os_NetGetSockName(OS_SOCKET s, OS_NET_ENDPOINT* outEndpoint) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    sockaddr_in a;
    socklen_t length = sizeof(a);
    if (getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    if (outEndpoint != nullptr) {
        FromSockaddr(a, outEndpoint);
    }
    return Done();
}

// On a socket with no peer the platform reports ENOTCONN, which becomes OS_WSAENOTCONN, and
// outEndpoint is left as it was.
int32_t Os_NetGetPeerName(OS_SOCKET s, OS_NET_ENDPOINT* outEndpoint) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    sockaddr_in a;
    socklen_t length = sizeof(a);
    if (getpeername(s, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    if (outEndpoint != nullptr) {
        FromSockaddr(a, outEndpoint);
    }
    return Done();
}

// Ends one or both directions of traffic but does not release the descriptor; that still takes
// Os_NetCloseSocket.
int32_t Os_NetShutdown(OS_SOCKET s, int32_t how) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    int platformHow;
    switch (how) {
        case OS_SD_RECEIVE: platformHow = SHUT_RD; break;
        case OS_SD_SEND: platformHow = SHUT_WR; break;
        case OS_SD_BOTH: platformHow = SHUT_RDWR; break;
        default: return Fail(OS_WSAEINVAL);
    }
    if (shutdown(s, platformHow) != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    return Done();
}

// Returns the number of bytes the system accepted, which can be less than length on a stream, so
// the caller must send the rest. A null data pointer is accepted only with length 0.
int32_t Os_NetSend(OS_SOCKET s, const void* data, int32_t length) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (length < 0 || (data == nullptr && length > 0)) {
        return Fail(OS_WSAEFAULT);
    }
    ssize_t n;
    do {
        // Without MSG_NOSIGNAL, writing to a closed connection raises SIGPIPE, which by default
        // ends the process. With it the call fails with EPIPE, reported as OS_WSAESHUTDOWN.
        n = send(s, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        // The true marks a call that can run into the send time-out, so EAGAIN on a blocking
        // socket is reported as OS_WSAETIMEDOUT.
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, true);
    }
    t_lastError = 0;
    return static_cast<int32_t>(n);
}

int32_t Os_NetSendTo(OS_SOCKET s, const void* data, int32_t length, const OS_NET_ENDPOINT* to) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    // Unlike Os_NetSend this also needs a destination, and a missing one gives the same
    // OS_WSAEFAULT as bad data.
    if (to == nullptr || length < 0 || (data == nullptr && length > 0)) {
        return Fail(OS_WSAEFAULT);
    }
    sockaddr_in a = ToSockaddr(to);
    ssize_t n;
    do {
        n = sendto(s, data, static_cast<size_t>(length), MSG_NOSIGNAL,
                   reinterpret_cast<sockaddr*>(&a), sizeof(a));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, true);
    }
    t_lastError = 0;
    return static_cast<int32_t>(n);
}

// On a stream, 0 for a nonzero capacity means the peer has finished sending; it is not an error.
// The count fits the return type because it cannot exceed capacity.
int32_t Os_NetRecv(OS_SOCKET s, void* buffer, int32_t capacity) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (capacity < 0 || (buffer == nullptr && capacity > 0)) {
        return Fail(OS_WSAEFAULT);
    }
    ssize_t n;
    do {
        n = recv(s, buffer, static_cast<size_t>(capacity), 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, true);
    }
    t_lastError = 0;
    return static_cast<int32_t>(n);
}

int32_t Os_NetRecvFrom(OS_SOCKET s, void* buffer, int32_t capacity, OS_NET_ENDPOINT* outFrom) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (capacity < 0 || (buffer == nullptr && capacity > 0)) {
        return Fail(OS_WSAEFAULT);
    }
    sockaddr_in a;
    // A connected stream may deliver data without filling in an address. Zeroing first makes
    // outFrom read as address 0 and port 0 then, not as stack leftovers.
    std::memset(&a, 0, sizeof(a));
    socklen_t length = sizeof(a);
    ssize_t n;
    do {
        n = recvfrom(s, buffer, static_cast<size_t>(capacity), 0, reinterpret_cast<sockaddr*>(&a),
                     &length);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, true);
    }
    if (outFrom != nullptr) {
        FromSockaddr(a, outFrom);
    }
    t_lastError = 0;
    return static_cast<int32_t>(n);
}

// Uses value in both directions: OS_FIONREAD writes the number of waiting bytes to it, OS_FIONBIO
// reads the wanted mode from it.
int32_t Os_NetIoctl(OS_SOCKET s, uint32_t command, uint32_t* value) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (value == nullptr) {
        return Fail(OS_WSAEFAULT);
    }
    if (command == OS_FIONREAD) {
        int count = 0;
        if (ioctl(s, FIONREAD, &count) != 0) {
            return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
        }
        *value = static_cast<uint32_t>(count < 0 ? 0 : count);
        return Done();
    }
    if (command == OS_FIONBIO) {
        // The current flags are read first so that only O_NONBLOCK changes. FailFromErrno later
        // looks at this same flag to tell a time-out from a call that would block.
        int flags = fcntl(s, F_GETFL);
        if (flags < 0) {
            return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
        }
        flags = *value != 0 ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
        if (fcntl(s, F_SETFL, flags) != 0) {
            return FailFromErrno(s, false);
        }
        return Done();
    }
    return Fail(OS_WSAEINVAL);
}

int32_t Os_NetSetSockOpt(OS_SOCKET s, int32_t level, int32_t option, const void* value,
                         int32_t length) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    const OPTION_MAP* m = FindOption(level, option);
    // OS_SO_ERROR is in the table for reading only, so setting it is refused like an unknown
    // option.
    if (m == nullptr || option == OS_SO_ERROR) {
        return Fail(OS_WSAENOPROTOOPT);
    }
    // Options travel as one 32-bit word; bytes beyond the first four are ignored.
    if (value == nullptr || length < static_cast<int32_t>(sizeof(uint32_t))) {
        return Fail(OS_WSAEFAULT);
    }
    uint32_t word;
    // Copied bytewise because the caller's pointer need not be aligned for a 32-bit read.
    std::memcpy(&word, value, sizeof(word));
    int r;
    if (m->millis) {
        timeval tv;
        // 1500 ms becomes 1 second and 500000 microseconds. Zero gives a zero timeval, which means
        // no time-out on the platform as in WinSock.
        tv.tv_sec = static_cast<time_t>(word / 1000u);
        tv.tv_usec = static_cast<suseconds_t>((word % 1000u) * 1000u);
        r = setsockopt(s, m->platformLevel, m->platformOption, &tv, sizeof(tv));
    } else {
        int v = static_cast<int>(word);
        r = setsockopt(s, m->platformLevel, m->platformOption, &v, sizeof(v));
    }
    if (r != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    return Done();
}

// Needs room for four bytes, and on success writes one 32-bit word and sets length to 4. On
// failure neither value nor length is written.
int32_t Os_NetGetSockOpt(OS_SOCKET s, int32_t level, int32_t option, void* value,
                         int32_t* length) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    const OPTION_MAP* m = FindOption(level, option);
    if (m == nullptr) {
        return Fail(OS_WSAENOPROTOOPT);
    }
    if (value == nullptr || length == nullptr || *length < static_cast<int32_t>(sizeof(uint32_t))) {
        return Fail(OS_WSAEFAULT);
    }
    uint32_t word = 0;
    int r;
    if (m->millis) {
        timeval tv = {};
        socklen_t l = sizeof(tv);
        r = getsockopt(s, m->platformLevel, m->platformOption, &tv, &l);
        // The reverse of the conversion in Os_NetSetSockOpt: 1 second and 500000 microseconds read
        // back as 1500. Fractions of a millisecond are cut off.
        word = static_cast<uint32_t>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
    } else {
        int v = 0;
        socklen_t l = sizeof(v);
        r = getsockopt(s, m->platformLevel, m->platformOption, &v, &l);
        word = static_cast<uint32_t>(v);
        if (option == OS_SO_ERROR && level == OS_SOL_SOCKET) {
            // The pending error is a platform number, so it is translated: ECONNREFUSED is handed
            // out as OS_WSAECONNREFUSED. Reading it also clears it on the socket.
            word = static_cast<uint32_t>(Os_NetErrorFromPlatform(v));
        } else if (option != OS_SO_SNDBUF && option != OS_SO_RCVBUF) {
            word = v != 0 ? 1u : 0u;  // flags read back as 0 or 1, as WinSock gives them
        }
    }
    if (r != 0) {
        return errno == EBADF ? Fail(OS_WSAENOTSOCK) : FailFromErrno(s, false);
    }
    std::memcpy(value, &word, sizeof(word));
    *length = sizeof(word);
    return Done();
}

// Returns 1 when a read would not block, 0 when the time ran out and OS_SOCKET_ERROR on failure. A
// hang-up or socket error also counts as 1, so the receive that follows gets to report it.
int32_t Os_NetWaitReadable(OS_SOCKET s, uint32_t timeoutMs) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    pollfd p;
    p.fd = s;
    p.events = POLLIN;
    p.revents = 0;
    // Poll takes a signed int, where a negative value means no limit. A wait of 3000000000 ms is
    // therefore cut to 2147483647 so it does not turn negative.
    const int timeout = timeoutMs == OS_NET_WAIT_FOREVER
                            ? -1
                            : static_cast<int>(timeoutMs > 0x7FFFFFFFu ? 0x7FFFFFFFu : timeoutMs);
    int r;
    do {
        r = poll(&p, 1, timeout);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        return FailFromErrno(s, false);
    }
    // Poll itself succeeds on a descriptor that is not open and only marks it in revents, so this
    // needs its own test.
    if (r > 0 && (p.revents & POLLNVAL) != 0) {
        return Fail(OS_WSAENOTSOCK);
    }
    t_lastError = 0;
    return r > 0 ? 1 : 0;
}

int32_t Os_NetGetHostName(char* out, uint32_t outSize) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (out == nullptr || outSize == 0) {
        return Fail(OS_WSAEFAULT);
    }
    if (gethostname(out, outSize) != 0) {
        return Fail(OS_WSAEFAULT);
    }
    // A name cut to fit may come back without its closing zero, so one is forced into the last
    // byte.
    out[outSize - 1] = 0;
    return Done();
}

// Resolves a name to its distinct IPv4 addresses in host byte order, in the resolver's order. Any
// resolver failure is reported as OS_WSAHOST_NOT_FOUND.
int32_t Os_NetLookupHost(const char* name, OS_NET_HOST_ENTRY* out) {
    if (!Started()) {
        return OS_SOCKET_ERROR;
    }
    if (name == nullptr || out == nullptr) {
        return Fail(OS_WSAEFAULT);
    }
    // Starts addressCount at 0 and leaves the name's last byte zero, which the strncpy below
    // counts on for a long name.
    std::memset(out, 0, sizeof(*out));
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    // Without a socket type the resolver would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || list == nullptr) {
        return Fail(OS_WSAHOST_NOT_FOUND);
    }
    // With AI_CANONNAME the official name is on the first entry only. It points into the list, so
    // it must be copied before freeaddrinfo.
    const char* official = list->ai_canonname != nullptr ? list->ai_canonname : name;
    std::strncpy(out->name, official, sizeof(out->name) - 1);
    out->addressLength = 4;
    // Stops quietly once OS_NET_MAX_HOST_ADDRESSES are stored; further addresses are left out
    // without an error.
    for (addrinfo* a = list; a != nullptr && out->addressCount < OS_NET_MAX_HOST_ADDRESSES;
         a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) {
            continue;
        }
        const uint32_t address =
            ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
        bool seen = false;
        for (uint32_t i = 0; i < out->addressCount; ++i) {
            seen = seen || out->addresses[i] == address;
        }
        // Only the first occurrence is stored, so repeats do not use up the limited slots.
        if (!seen) {
            out->addresses[out->addressCount++] = address;
        }
    }
    freeaddrinfo(list);
    // A list without a single usable IPv4 entry counts as a failed lookup, although out already
    // holds the name.
    if (out->addressCount == 0) {
        return Fail(OS_WSAHOST_NOT_FOUND);
    }
    return Done();
}
