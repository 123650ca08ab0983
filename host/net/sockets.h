// Stream and datagram sockets for the engine, shaped as the WinSock calls the engine's network
// layer was written against: WinSock constants on the way in, WinSock error codes on the way out
// (kept per thread, read with Os_NetGetLastError). Addresses are IPv4 numbers and ports in host
// byte order; the byte-order changes happen here.
#pragma once

#include <cstdint>

// A socket handle; OS_INVALID_SOCKET when none.
typedef int32_t OS_SOCKET;

enum : int32_t {
    OS_INVALID_SOCKET = -1,
    OS_SOCKET_ERROR = -1,  // result of a failed call that returns a count or a status
};

// Version words: low byte major, high byte minor (2.2 = 0x0202).
enum : uint16_t {
    OS_NET_VERSION_2_2 = 0x0202,
    OS_NET_VERSION_HIGHEST = 0x0202,  // the highest version the layer grants
};

// WinSock constants, as the callers pass them.
enum : int32_t {
    OS_AF_INET = 2,
    OS_SOCK_STREAM = 1,
    OS_SOCK_DGRAM = 2,
    OS_IPPROTO_TCP = 6,
    OS_IPPROTO_UDP = 17,
    OS_SOL_SOCKET = 0xFFFF,
    OS_SO_REUSEADDR = 0x0004,
    OS_SO_KEEPALIVE = 0x0008,
    OS_SO_BROADCAST = 0x0020,
    OS_SO_SNDBUF = 0x1001,
    OS_SO_RCVBUF = 0x1002,
    OS_SO_SNDTIMEO = 0x1005,  // 32-bit milliseconds, 0 = never
    OS_SO_RCVTIMEO = 0x1006,  // 32-bit milliseconds, 0 = never
    OS_SO_ERROR = 0x1007,     // read only: the pending error as a WinSock code
    OS_TCP_NODELAY = 0x0001,
    OS_SD_RECEIVE = 0,
    OS_SD_SEND = 1,
    OS_SD_BOTH = 2,
};

enum : uint32_t {
    OS_FIONREAD = 0x4004667Fu,  // bytes waiting to be received
    OS_FIONBIO = 0x8004667Eu,   // non-zero: calls fail with WSAEWOULDBLOCK instead of waiting
};

// WinSock error codes.
enum OS_NET_ERROR : int32_t {
    OS_NET_OK = 0,
    OS_WSAEINTR = 10004,
    OS_WSAEBADF = 10009,
    OS_WSAEACCES = 10013,
    OS_WSAEFAULT = 10014,
    OS_WSAEINVAL = 10022,
    OS_WSAEMFILE = 10024,
    OS_WSAEWOULDBLOCK = 10035,
    OS_WSAEINPROGRESS = 10036,
    OS_WSAEALREADY = 10037,
    OS_WSAENOTSOCK = 10038,
    OS_WSAEDESTADDRREQ = 10039,
    OS_WSAEMSGSIZE = 10040,
    OS_WSAEPROTOTYPE = 10041,
    OS_WSAENOPROTOOPT = 10042,
    OS_WSAEPROTONOSUPPORT = 10043,
    OS_WSAESOCKTNOSUPPORT = 10044,
    OS_WSAEOPNOTSUPP = 10045,
    OS_WSAEPFNOSUPPORT = 10046,
    OS_WSAEAFNOSUPPORT = 10047,
    OS_WSAEADDRINUSE = 10048,
    OS_WSAEADDRNOTAVAIL = 10049,
    OS_WSAENETDOWN = 10050,
    OS_WSAENETUNREACH = 10051,
    OS_WSAENETRESET = 10052,
    OS_WSAECONNABORTED = 10053,
    OS_WSAECONNRESET = 10054,
    OS_WSAENOBUFS = 10055,
    OS_WSAEISCONN = 10056,
    OS_WSAENOTCONN = 10057,
    OS_WSAESHUTDOWN = 10058,
    OS_WSAETOOMANYREFS = 10059,
    OS_WSAETIMEDOUT = 10060,
    OS_WSAECONNREFUSED = 10061,
    OS_WSAELOOP = 10062,
    OS_WSAENAMETOOLONG = 10063,
    OS_WSAEHOSTDOWN = 10064,
    OS_WSAEHOSTUNREACH = 10065,
    OS_WSAENOTEMPTY = 10066,
    OS_WSAEPROCLIM = 10067,
    OS_WSAEUSERS = 10068,
    OS_WSAEDQUOT = 10069,
    OS_WSAESTALE = 10070,
    OS_WSAEREMOTE = 10071,
    OS_WSASYSNOTREADY = 10091,
    OS_WSAVERNOTSUPPORTED = 10092,
    OS_WSANOTINITIALISED = 10093,
    OS_WSAEDISCON = 10101,
    OS_WSAENOMORE = 10102,
    OS_WSAECANCELLED = 10103,
    OS_WSAEINVALIDPROCTABLE = 10104,
    OS_WSAEINVALIDPROVIDER = 10105,
    OS_WSAEPROVIDERFAILEDINIT = 10106,
    OS_WSASYSCALLFAILURE = 10107,
    OS_WSASERVICE_NOT_FOUND = 10108,
    OS_WSATYPE_NOT_FOUND = 10109,
    OS_WSA_E_NO_MORE = 10110,
    OS_WSA_E_CANCELLED = 10111,
    OS_WSAEREFUSED = 10112,
    OS_WSAHOST_NOT_FOUND = 11001,
};

// An IPv4 endpoint in host byte order (a.b.c.d = a << 24 | b << 16 | c << 8 | d).
struct OS_NET_ENDPOINT {
    uint32_t address;
    uint16_t port;
    uint16_t pad;
};
static_assert(sizeof(OS_NET_ENDPOINT) == 8);

enum : uint32_t { OS_NET_MAX_HOST_ADDRESSES = 8 };

struct OS_NET_HOST_ENTRY {
    char name[256];             // the host's official name
    uint32_t addressLength;     // 4: IPv4 only
    uint32_t addressCount;
    uint32_t addresses[OS_NET_MAX_HOST_ADDRESSES];  // host byte order
};

// ---------------------------------------------------------------------------------------------
// Start and stop. The layer counts its starts; while the count is 0 every socket call fails
// with OS_WSANOTINITIALISED.

// 0 when started, with the version granted: the requested one, lowered to 2.2 when higher.
// OS_WSAVERNOTSUPPORTED (count unchanged) below 1.0.
int32_t Os_NetStartup(uint16_t requestedVersion, uint16_t* outGrantedVersion);
// 0, or OS_WSANOTINITIALISED when there was no start to undo.
int32_t Os_NetCleanup();
int32_t Os_NetGetStartCount();
// Tests: make the next starts fail with `error` (0 = succeed), or grant `version` (0 = normal).
void Os_NetTestSetStartup(int32_t error, uint16_t version);

// The WinSock code of the calling thread's last failure (0 after none is recorded).
int32_t Os_NetGetLastError();
void Os_NetSetLastError(int32_t code);

// ---------------------------------------------------------------------------------------------
// Sockets. Calls return 0 (or a count, or a socket) on success and OS_SOCKET_ERROR (or
// OS_INVALID_SOCKET) on failure, with the code in Os_NetGetLastError. Sends never raise a signal
// when the peer has gone; they fail instead.

OS_SOCKET Os_NetSocket(int32_t family, int32_t type, int32_t protocol);
int32_t Os_NetCloseSocket(OS_SOCKET socket);
// A port the system picks (0) is this socket's alone; a named port may be bound while
// connections of an earlier listener on it linger, but not while another socket listens there.
int32_t Os_NetBind(OS_SOCKET socket, const OS_NET_ENDPOINT* endpoint);
int32_t Os_NetConnect(OS_SOCKET socket, const OS_NET_ENDPOINT* endpoint);
int32_t Os_NetListen(OS_SOCKET socket, int32_t backlog);
// Waits for a connection; the peer's endpoint in `outPeer` (may be null).
OS_SOCKET Os_NetAccept(OS_SOCKET socket, OS_NET_ENDPOINT* outPeer);
int32_t Os_NetGetSockName(OS_SOCKET socket, OS_NET_ENDPOINT* outEndpoint);
int32_t Os_NetGetPeerName(OS_SOCKET socket, OS_NET_ENDPOINT* outEndpoint);
// `how`: OS_SD_RECEIVE, OS_SD_SEND or OS_SD_BOTH.
int32_t Os_NetShutdown(OS_SOCKET socket, int32_t how);

// Byte counts; a receive of 0 bytes means the peer closed its side.
int32_t Os_NetSend(OS_SOCKET socket, const void* data, int32_t length);
int32_t Os_NetSendTo(OS_SOCKET socket, const void* data, int32_t length, const OS_NET_ENDPOINT* to);
int32_t Os_NetRecv(OS_SOCKET socket, void* buffer, int32_t capacity);
int32_t Os_NetRecvFrom(OS_SOCKET socket, void* buffer, int32_t capacity, OS_NET_ENDPOINT* outFrom);

// OS_FIONREAD fills *value; OS_FIONBIO reads it.
int32_t Os_NetIoctl(OS_SOCKET socket, uint32_t command, uint32_t* value);
// Options of the table above; values are 32-bit words. Any other option fails with
// OS_WSAENOPROTOOPT and touches nothing.
int32_t Os_NetSetSockOpt(OS_SOCKET socket, int32_t level, int32_t option, const void* value,
                         int32_t length);
int32_t Os_NetGetSockOpt(OS_SOCKET socket, int32_t level, int32_t option, void* value,
                         int32_t* length);

// 1 when the socket has data (or a connection, or an end) to read within `timeoutMs`
// milliseconds (OS_NET_WAIT_FOREVER waits), 0 on time-out, OS_SOCKET_ERROR on failure.
enum : uint32_t { OS_NET_WAIT_FOREVER = 0xFFFFFFFFu };
int32_t Os_NetWaitReadable(OS_SOCKET socket, uint32_t timeoutMs);

// ---------------------------------------------------------------------------------------------
// Host names

int32_t Os_NetGetHostName(char* out, uint32_t outSize);
// IPv4 addresses of a host name; OS_SOCKET_ERROR with OS_WSAHOST_NOT_FOUND when it has none.
int32_t Os_NetLookupHost(const char* name, OS_NET_HOST_ENTRY* out);

// ---------------------------------------------------------------------------------------------
// Error translation between the platform's error numbers and WinSock codes.

// OS_WSASYSCALLFAILURE for a number that has no counterpart.
int32_t Os_NetErrorFromPlatform(int32_t platformError);
// 0 for a code that has no counterpart.
int32_t Os_NetErrorToPlatform(int32_t winsockError);
