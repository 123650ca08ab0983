/*
 * Wraps WinSock sockets in streams that carry their own state, endpoints and last error. A stream
 * is initialised once, then connected, bound or filled by an accept, used for transfers and
 * closed, after which it can be connected again. The repeating transfers are loops over the single
 * ones and rely on these closing the stream when the connection is lost. Failures go through a few
 * helpers that store the reason in the stream and return a result code. WinSock must be started
 * before a socket is made, and streams have no lock, so threads sharing one must take turns.
 */
#include "net/netstream.h"

#include "host/net/sockets.h"

namespace {

const char kNoText[] = "";
const char kUnknownName[] = "zq unknown";
const char kAlreadyConnected[] = "stream is already connected";
const char kNotConnected[] = "stream is not connected";

// The texts start out non-null, so the error can be printed before anything has failed. The local
// host address stays zero until Net_Init has resolved it.
NET_LAYER g_layer = {0, {0, kNoText, 0, kUnknownName}, {0, 0, 0}};

struct WINSOCK_NAME {
    uint32_t index;  // code - 10000
    const char* name;
};

const WINSOCK_NAME kWinSockNames[] = {
    {4, "WSAEINTR"},
    {9, "WSAEBADF"},
    {13, "WSAEACCES"},
    {14, "WSAEFAULT"},
    {22, "WSAEINVAL"},
    {24, "WSAEMFILE"},
    {35, "WSAEWOULDBLOCK"},
    {36, "WSAEINPROGRESS"},
    {37, "WSAEALREADY"},
    {38, "WSAENOTSOCK"},
    {39, "WSAEDESTADDRREQ"},
    {40, "WSAEMSGSIZE"},
    {41, "WSAEPROTOTYPE"},
    {42, "WSAENOPROTOOPT"},
    {43, "WSAEPROTONOSUPPORT"},
    {44, "WSAESOCKTNOSUPPORT"},
    {45, "WSAEOPNOTSUPP"},
    {46, "WSAEPFNOSUPPORT"},
    {47, "WSAEAFNOSUPPORT"},
    {48, "WSAEADDRINUSE"},
    {49, "WSAEADDRNOTAVAIL"},
    {50, "WSAENETDOWN"},
    {51, "WSAENETUNREACH"},
    {52, "WSAENETRESET"},
    {53, "WSAECONNABORTED"},
    {54, "WSAECONNRESET"},
    {55, "WSAENOBUFS"},
    {56, "WSAEISCONN"},
    {57, "WSAENOTCONN"},
    {58, "WSAESHUTDOWN"},
    {59, "WSAETOOMANYREFS"},
    {60, "WSAETIMEDOUT"},
    {61, "WSAECONNREFUSED"},
    {62, "WSAELOOP"},
    {63, "WSAENAMETOOLONG"},
    {64, "WSAEHOSTDOWN"},
    {65, "WSAEHOSTUNREACH"},
    {66, "WSAENOTEMPTY"},
    {67, "WSAEPROCLIM"},
    {68, "WSAEUSERS"},
    {69, "WSAEDQUOT"},
    {70, "WSAESTALE"},
    {71, "WSAEREMOTE"},
    {91, "WSASYSNOTREADY"},
    {92, "WSAVERNOTSUPPORTED"},
    {93, "WSANOTINITIALISED"},
    {101, "WSAEDISCON"},
    {102, "WSAENOMORE"},
    {103, "WSAECANCELLED"},
    {104, "WSAEINVALIDPROCTABLE"},
    {105, "WSAEINVALIDPROVIDER"},
    {106, "WSAEPROVIDERFAILEDINIT"},
    {107, "WSASYSCALLFAILURE"},
    {108, "WSASERVICE_NOT_FOUND"},
    {109, "WSATYPE_NOT_FOUND"},
    {110, "WSA_E_NO_MORE"},
    {111, "WSA_E_CANCELLED"},
    {112, "WSAEREFUSED"},
};

// Keeps the pointer, not a copy, so the text must outlive the error; the callers here pass
// literals or static arrays. The code is the hash of the wording, so rewording a message also
// changes the code that Stream_GetErrorCode returns.
void SetError(NET_ERROR* error, const char* text) {
    error->text = text;
    error->code = Hash_Narrow(text);
}

// A failure of a WinSock call: the text and the call's error code with its name.
void SetWinSockError(NET_ERROR* error, const char* text) {
    // The last error belongs to the thread and later socket calls can replace it, so this has to
    // run before any cleanup such as closing the socket.
    SetError(error, text);
    error->winsockCode = Os_NetGetLastError();
    error->winsockName = Net_GetWinSockErrorName(error->winsockCode);
}

// Returns the given result so that a caller can store the reason and leave in one statement. The
// WinSock code and name keep their values from an earlier failure, because this kind of failure
// has none of its own.
int32_t Fail(NET_STREAM* stream, int32_t result, const char* text) {
    SetError(&stream->error, text);
    return result;
}

int32_t FailWinSock(NET_STREAM* stream, int32_t result, const char* text) {
    SetWinSockError(&stream->error, text);
    return result;
}

// Resets the socket and the state together, which the checks before connecting depend on. The
// endpoints, their text and the error are kept, so they can still be read after the close.
void CloseSocket(NET_STREAM* stream) {
    if (stream->socket != OS_INVALID_SOCKET) {
        Os_NetCloseSocket(stream->socket);
    }
    stream->socket = OS_INVALID_SOCKET;
    stream->state = NET_STREAM_CLOSED;
}

bool Open(const NET_STREAM* stream) {
    return stream->state == NET_STREAM_CONNECTED && stream->socket != OS_INVALID_SOCKET;
}

bool IsBlank(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

template <typename CHAR>
NET_ADDRESS ParseAddress(const CHAR* text) {
    NET_ADDRESS out = {0, 0, 0};
    if (text == nullptr) {
        return out;
    }
    const CHAR* p = text;
    auto skip = [&p]() {
        while (IsBlank(static_cast<uint32_t>(*p))) {
            ++p;
        }
    };
    auto number = [&p]() {
        uint32_t value = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10u + static_cast<uint32_t>(*p - '0');
            ++p;
        }
        return value;
    };
    uint32_t parts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        skip();
        parts[i] = number();
        skip();
        if (i < 3) {
            if (*p != '.') {
                break;
            }
            ++p;
        }
    }
    out.address = ((parts[0] * 256u | parts[1]) * 256u | parts[2]) * 256u | parts[3];
    skip();
    if (*p == ':') {
        ++p;
        skip();
        out.port = static_cast<uint16_t>(number());
    }
    return out;
}

// Writes "a.b.c.d:port" and cuts it off where the buffer ends. Each write needs length + 1 <
// capacity, which keeps one cell for the terminator; once that fails it fails for the rest too, so
// a short buffer holds a clean prefix. The result counts the characters written without the
// terminator, not the length the full text would have had.
template <typename CHAR>
int32_t FormatAddress(const NET_ADDRESS* address, CHAR* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    const uint32_t values[5] = {address->address >> 24, (address->address >> 16) & 0xFFu,
                                (address->address >> 8) & 0xFFu, address->address & 0xFFu,
                                address->port};
    uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
        if (i > 0 && length + 1 < capacity) {
            buffer[length++] = static_cast<CHAR>(i == 4 ? ':' : '.');
        }
        // Ten digits are enough for the largest 32-bit value, 4294967295. They are produced lowest
        // first, so 80 is stored as '0', '8' and copied out backwards; the do loop makes a zero
        // print as "0".
        char digits[10];
        int count = 0;
        uint32_t v = values[i];
        do {
            digits[count++] = static_cast<char>('0' + v % 10u);
            v /= 10u;
        } while (v != 0);
        while (count > 0 && length + 1 < capacity) {
            buffer[length++] = static_cast<CHAR>(digits[--count]);
        }
    }
    buffer[length] = 0;
    return static_cast<int32_t>(length);
}

void FormatEndpoint(NET_STREAM* stream, const NET_ADDRESS* address) {
    NetAddress_Format(address, stream->endpointText, NET_ENDPOINT_TEXT_SIZE);
}

NET_ADDRESS FromEndpoint(const OS_NET_ENDPOINT& e) {
    NET_ADDRESS a = {e.address, e.port, 0};
    return a;
}

// These errors leave the connection unusable: the stream is closed before the failure is
// reported, so repeating callers stop and reconnecting callers start afresh.
bool Unusable(int32_t code) {
    switch (code) {
        case OS_WSAEINVAL:
        case OS_WSAENOTSOCK:
        case OS_WSAECONNRESET:
        case OS_WSAENOTCONN:
        case OS_WSAESHUTDOWN:
        case OS_WSANOTINITIALISED:
            return true;
        // Other errors, such as WSAEWOULDBLOCK or WSAETIMEDOUT, leave the stream open, so the
        // transfer can be tried again.
        default:
            return false;
    }
}

int32_t FailTransfer(NET_STREAM* stream) {
    // Fetched first because Stream_Disconnect makes socket calls of its own and may write its own
    // failure into the stream. The fields are filled in after it, so that the caller sees the
    // error of the transfer and not that of the close.
    const int32_t code = Os_NetGetLastError();
    if (Unusable(code)) {
        Stream_Disconnect(stream);
    }
    stream->error.winsockCode = code;
    stream->error.winsockName = Net_GetWinSockErrorName(code);
    SetError(&stream->error, "unknown error");
    return NET_WINSOCK_FAILED;
}

// Needs only a socket and does not look at the state. The option value is passed as four bytes,
// which suits the flags and the millisecond timeout set through here.
int32_t SetOption(NET_STREAM* stream, int32_t level, int32_t option, uint32_t value) {
    if (stream->socket == OS_INVALID_SOCKET) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    if (Os_NetSetSockOpt(stream->socket, level, option, &value, sizeof(value)) != 0) {
        return FailWinSock(stream, NET_WINSOCK_FAILED, "unknown error");
    }
    return NET_OK;
}

// Shared loop of the repeating calls; `step` moves at most `count` bytes at `offset`.
template <typename STEP>
int32_t Repeat(NET_STREAM* stream, uint32_t length, uint32_t chunk, NET_ABORT_CALLBACK abort,
               void* user, STEP step) {
    int32_t result = NET_OK;
    uint32_t done = 0;
    // A step that fails but leaves the stream open is simply tried again, so without an abort
    // callback the loop runs until all bytes have moved or the stream closes. A length of 0 gives
    // NET_OK without looking at the stream.
    while (done < length) {
        if (!Open(stream)) {
            // When a step closed the stream, its result already tells why and is kept. Only a
            // stream that was closed before the first step, or between steps after a success, is
            // reported as not connected.
            if (result == NET_OK) {
                result = Fail(stream, NET_WRONG_STATE, kNotConnected);
            }
            break;
        }
        uint32_t count = length - done;
        if (count > chunk) {
            count = chunk;
        }
        uint32_t moved = 0;
        result = step(done, count, &moved);
        done += moved;
        // Not asked once the last byte has moved, so a finished transfer cannot be reported as
        // aborted. An abort leaves the stream open with part of the data moved, and the stream's
        // error is not updated.
        if (done < length && abort != nullptr && abort(user) != 0) {
            return NET_ABORTED;
        }
    }
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The layer

NET_LAYER* Net_GetLayer() {
    return &g_layer;
}

// Accepts the full code, its negative or the bare offset: 10054, -10054 and 54 all give
// "WSAECONNRESET". The negation is done in unsigned arithmetic, so the smallest negative number
// does not overflow. Codes that are not in the table, 0 among them, give the unknown name.
const char* Net_GetWinSockErrorName(int32_t code) {
    uint32_t index = code < 0 ? 0u - static_cast<uint32_t>(code) : static_cast<uint32_t>(code);
    if (index > 9999) {
        index -= 10000;
    }
    for (const WINSOCK_NAME& n : kWinSockNames) {
        if (n.index == index) {
            return n.name;
        }
    }
    return kUnknownName;
}

// Returns 1 only when this call started WinSock; an earlier start gives 0 just as a failure does,
// so a caller that needs the difference has to look at the layer's flag. It is a flag and not a
// count: one Net_Shutdown ends it, however often this was called. WinSock counts its own startups,
// so the separate start made by Net_Start is not disturbed.
int32_t Net_Init() {
    if (g_layer.initialised) {
        return 0;
    }
    uint16_t granted = 0;
    const int32_t result = Os_NetStartup(OS_NET_VERSION_2_2, &granted);
    if (result != 0) {
        SetError(&g_layer.error, "WSAStartup failed");
        // WSAStartup returns its error directly, and the last error cannot be relied on when it
        // fails, so the returned value is stored.
        g_layer.error.winsockCode = result;
        g_layer.error.winsockName = Net_GetWinSockErrorName(result);
        return 0;
    }
    if ((granted & 0xFFu) != 2 || (granted >> 8) != 2) {
        SetError(&g_layer.error, "unable to initialize WinSock");
        Os_NetCleanup();
        return 0;
    }
    g_layer.initialised = 1;
    OS_NET_HOST_ENTRY entry;
    // Two lookups: "localhost" gives a host name, and that name gives the address that is kept.
    // Failure of either is no error; the layer counts as started and the stored address stays as
    // it was.
    if (Os_NetLookupHost("localhost", &entry) == 0) {
        OS_NET_HOST_ENTRY named;
        if (Os_NetLookupHost(entry.name, &named) == 0 && named.addressLength == 4 &&
            named.addressCount > 0) {
            g_layer.localHost.address = named.addresses[0];
            g_layer.localHost.port = 0;
        }
    }
    return 1;
}

int32_t Net_Shutdown() {
    if (!g_layer.initialised) {
        return 0;
    }
    Os_NetCleanup();
    g_layer.initialised = 0;
    return 1;
}

// Either pointer may be null. Only the error's text and hash are set; its WinSock fields are left
// alone.
void Net_GetUnsupportedAddress(NET_ERROR* error, NET_ADDRESS* outAddress) {
    if (error != nullptr) {
        SetError(error, "not supported on WIN32");
    }
    if (outAddress != nullptr) {
        *outAddress = NET_ADDRESS{0, 0, 0};
    }
}

// ---------------------------------------------------------------------------------------------
// Addresses

NET_ADDRESS NetAddress_Parse(const char* text) {
    return ParseAddress(text);
}

NET_ADDRESS NetAddress_ParseWide(const char16_t* text) {
    return ParseAddress(text);
}

void NetAddress_ParseInto(NET_ADDRESS* out, const char* text) {
    *out = ParseAddress(text);
}

void NetAddress_ParseWideInto(NET_ADDRESS* out, const char16_t* text) {
    *out = ParseAddress(text);
}

int32_t NetAddress_Format(const NET_ADDRESS* address, char* buffer, uint32_t capacity) {
    return FormatAddress(address, buffer, capacity);
}

int32_t NetAddress_FormatWide(const NET_ADDRESS* address, char16_t* buffer, uint32_t capacity) {
    return FormatAddress(address, buffer, capacity);
}

// ---------------------------------------------------------------------------------------------
// Streams

void Stream_Init(NET_STREAM* stream) {
    // Overwrites whatever is there without closing it, so this is for a new stream; on an open one
    // the socket handle would be lost.
    stream->socket = OS_INVALID_SOCKET;
    stream->remote = NET_ADDRESS{0, 0, 0};
    stream->local = NET_ADDRESS{0, 0, 0};
    for (char& c : stream->endpointText) {
        c = 0;
    }
    stream->pad = 0;
    stream->state = NET_STREAM_CLOSED;
    stream->error = NET_ERROR{0, kNoText, 0, kUnknownName};
}

namespace {

// Binds a new socket to `port` on every interface and records the local end; on failure the
// socket is closed and the stream holds the error.
int32_t BindLocal(NET_STREAM* stream, uint16_t port) {
    // Address 0 stands for every interface. With port 0 the system picks a free port, which is why
    // the real local end is read back from the socket afterwards.
    const OS_NET_ENDPOINT at = {0, port, 0};
    if (Os_NetBind(stream->socket, &at) != 0) {
        // The error is recorded before the socket is closed, since closing may replace the
        // thread's last error.
        FailWinSock(stream, NET_BIND_FAILED, "bind failed");
        CloseSocket(stream);
        return NET_BIND_FAILED;
    }
    OS_NET_ENDPOINT local;
    if (Os_NetGetSockName(stream->socket, &local) != 0) {
        FailWinSock(stream, NET_GET_NAME_FAILED, "get name failed");
        CloseSocket(stream);
        return NET_GET_NAME_FAILED;
    }
    stream->local = FromEndpoint(local);
    FormatEndpoint(stream, &stream->local);
    return NET_OK;
}

}  // namespace

// Works only on a closed stream, so a live socket is never overwritten. The state stays closed
// until the connection stands, and each failure after the socket was made also closes it, so the
// caller can simply call again.
int32_t Stream_Connect(NET_STREAM* stream, int32_t tcp, uint32_t address, uint16_t port) {
    if (stream->state != NET_STREAM_CLOSED || stream->socket != OS_INVALID_SOCKET) {
        return Fail(stream, NET_WRONG_STATE, kAlreadyConnected);
    }
    stream->socket = tcp ? Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP)
                         : Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    if (stream->socket == OS_INVALID_SOCKET) {
        return FailWinSock(stream, NET_CREATE_FAILED, "create failed");
    }
    const int32_t bound = BindLocal(stream, 0);
    if (bound != NET_OK) return bound;
    const OS_NET_ENDPOINT remote = {address, port, 0};
    if (Os_NetConnect(stream->socket, &remote) != 0) {
        FailWinSock(stream, NET_CONNECT_FAILED, "connect failed");
        CloseSocket(stream);
        return NET_CONNECT_FAILED;
    }
    stream->remote = NET_ADDRESS{address, port, 0};
    // Replaces the local text that BindLocal wrote, so a connected stream shows its peer.
    FormatEndpoint(stream, &stream->remote);
    // The TCP-level option 8 set here on the original platform has no counterpart: left out.
    stream->state = NET_STREAM_CONNECTED;
    return NET_OK;
}

int32_t Stream_Bind(NET_STREAM* stream, uint16_t port) {
    if (stream->state != NET_STREAM_CLOSED || stream->socket != OS_INVALID_SOCKET) {
        return Fail(stream, NET_WRONG_STATE, kAlreadyConnected);
    }
    stream->socket = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    if (stream->socket == OS_INVALID_SOCKET) {
        return FailWinSock(stream, NET_CREATE_FAILED, "create failed");
    }
    const int32_t bound = BindLocal(stream, port);
    if (bound != NET_OK) return bound;
    // Connected here means only bound: there is no peer yet, but Stream_Accept requires this state
    // of its listener. Sending on such a stream fails with WSAENOTCONN, which also closes it.
    stream->state = NET_STREAM_CONNECTED;
    return NET_OK;
}

// Failures are recorded in the listener, and the client is not touched until a connection has been
// accepted. The client must be initialised and closed beforehand.
int32_t Stream_Accept(NET_STREAM* listener, NET_STREAM* client) {
    if (!Open(listener)) {
        return Fail(listener, NET_WRONG_STATE, kNotConnected);
    }
    if (client->state != NET_STREAM_CLOSED || client->socket != OS_INVALID_SOCKET) {
        return Fail(listener, NET_WRONG_STATE, kAlreadyConnected);
    }
    // Runs on every accept; on a socket that already listens the call succeeds and changes
    // nothing. A failure here closes the listener, whereas a failed accept below leaves it open
    // for another try.
    if (Os_NetListen(listener->socket, NET_LISTEN_BACKLOG) != 0) {
        FailWinSock(listener, NET_LISTEN_FAILED, "listen failed");
        CloseSocket(listener);
        return NET_LISTEN_FAILED;
    }
    OS_NET_ENDPOINT peer;
    const OS_SOCKET s = Os_NetAccept(listener->socket, &peer);
    if (s == OS_INVALID_SOCKET) {
        return FailWinSock(listener, NET_ACCEPT_FAILED, "accept failed");
    }
    client->socket = s;
    client->remote = FromEndpoint(peer);
    OS_NET_ENDPOINT local;
    if (Os_NetGetSockName(s, &local) == 0) {
        client->local = FromEndpoint(local);
    }
    FormatEndpoint(client, &client->remote);
    client->state = NET_STREAM_CONNECTED;
    // Turns TCP_NODELAY on, so small messages go out at once. The result is ignored, because the
    // connection works without the option.
    Stream_SetDelay(client, 0);
    // As after connecting, the TCP-level option 8 is left out here.
    return NET_OK;
}

int32_t Stream_Disconnect(NET_STREAM* stream) {
    if (stream->state == NET_STREAM_CLOSED || stream->socket == OS_INVALID_SOCKET) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    int32_t result = NET_OK;
    if (Os_NetShutdown(stream->socket, OS_SD_BOTH) != 0) {
        // A socket that is connected no more (a listener, a reset peer) has nothing to shut:
        // that is a clean disconnect, as WinSock reports it.
        if (Os_NetGetLastError() != OS_WSAENOTCONN) {
            result = FailWinSock(stream, NET_SHUTDOWN_FAILED, "shutdown failed");
        }
    } else {
        const int32_t code = Os_NetGetLastError();
        if (code != 0 && code != OS_WSAENOTCONN) {
            result = FailWinSock(stream, NET_WINSOCK_FAILED, "unknown error");
        }
    }
    // Reached whatever the shutdown reported, so past the state check the stream is always closed,
    // even when the result is a failure.
    CloseSocket(stream);
    return result;
}

// Ends traffic in both directions but on success keeps the socket and the connected state, so
// Stream_Close is still needed. If the shutdown fails, the socket is closed here, and the three
// codes that mean pending or no longer connected count as success.
int32_t Stream_Shutdown(NET_STREAM* stream) {
    if (stream->socket == OS_INVALID_SOCKET) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    if (Os_NetShutdown(stream->socket, OS_SD_BOTH) != 0) {
        const int32_t code = Os_NetGetLastError();
        CloseSocket(stream);
        if (code == OS_WSAEWOULDBLOCK || code == OS_WSAEINPROGRESS || code == OS_WSAENOTCONN) {
            return NET_OK;
        }
        // Closing may have changed the last error, so the saved code is put back for FailWinSock
        // to read.
        Os_NetSetLastError(code);
        return FailWinSock(stream, NET_WINSOCK_FAILED, "unknown error");
    }
    return NET_OK;
}

// Can be called repeatedly: a stream without a socket gives NET_OK, where Stream_Disconnect would
// report a wrong state.
int32_t Stream_Close(NET_STREAM* stream) {
    if (stream->socket == OS_INVALID_SOCKET) {
        return NET_OK;
    }
    return Stream_Disconnect(stream);
}

// One send, which may take fewer bytes than asked; outSent tells how many. It is zeroed before any
// check, so a failed call adds nothing to the total kept by Repeat.
int32_t Stream_Send(NET_STREAM* stream, const void* data, uint32_t length, uint32_t* outSent) {
    if (outSent != nullptr) {
        *outSent = 0;
    }
    if (!Open(stream)) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    // The socket call takes a signed count, so larger lengths are cut to the largest positive
    // value and the rest is left to the caller.
    const int32_t count = length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(length);
    const int32_t n = Os_NetSend(stream->socket, data, count);
    if (n < 0) {
        return FailTransfer(stream);
    }
    if (outSent != nullptr) {
        *outSent = static_cast<uint32_t>(n);
    }
    return NET_OK;
}

int32_t Stream_SendTo(NET_STREAM* stream, const void* data, uint32_t length, uint32_t address,
                      uint16_t port, uint32_t* outSent) {
    if (outSent != nullptr) {
        *outSent = 0;
    }
    if (!Open(stream)) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    const OS_NET_ENDPOINT to = {address, port, 0};
    const int32_t count = length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(length);
    const int32_t n = Os_NetSendTo(stream->socket, data, count, &to);
    if (n < 0) {
        return FailTransfer(stream);
    }
    if (outSent != nullptr) {
        *outSent = static_cast<uint32_t>(n);
    }
    return NET_OK;
}

int32_t Stream_Receive(NET_STREAM* stream, void* buffer, uint32_t capacity, uint32_t* outReceived) {
    if (outReceived != nullptr) {
        *outReceived = 0;
    }
    if (!Open(stream)) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    if (capacity == 0) {
        return NET_OK;  // a 0-byte read says nothing about the peer
    }
    const int32_t count = capacity > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(capacity);
    const int32_t n = Os_NetRecv(stream->socket, buffer, count);
    if (n < 0) {
        return FailTransfer(stream);
    }
    if (n == 0) {
        // Zero bytes mean that the peer closed its side in an orderly way. The stream is closed
        // first because that may record an error of its own; then the WinSock fields are cleared,
        // since Fail would leave an old code beside the new text.
        Stream_Disconnect(stream);
        stream->error.winsockCode = 0;
        stream->error.winsockName = kUnknownName;
        return Fail(stream, NET_DISCONNECTED, "remote machine disconnected");
    }
    if (outReceived != nullptr) {
        *outReceived = static_cast<uint32_t>(n);
    }
    return NET_OK;
}

int32_t Stream_ReceiveFrom(NET_STREAM* stream, void* buffer, uint32_t capacity,
                           uint32_t* outReceived, NET_ADDRESS* outFrom) {
    if (outReceived != nullptr) {
        *outReceived = 0;
    }
    if (!Open(stream)) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    OS_NET_ENDPOINT from = {0, 0, 0};
    const int32_t count = capacity > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(capacity);
    const int32_t n = Os_NetRecvFrom(stream->socket, buffer, count, &from);
    if (n < 0) {
        return FailTransfer(stream);
    }
    if (outReceived != nullptr) {
        *outReceived = static_cast<uint32_t>(n);
    }
    // Written only on success; after a failure the caller's address keeps its old value.
    if (outFrom != nullptr) {
        *outFrom = FromEndpoint(from);
    }
    return NET_OK;
}

// Does not wait. A count of 0 with NET_OK means only that nothing is queued; a peer that has
// closed shows up at the next receive, not here.
int32_t Stream_BytesAvailable(NET_STREAM* stream, uint32_t* outCount) {
    if (outCount != nullptr) {
        *outCount = 0;
    }
    if (!Open(stream)) {
        return Fail(stream, NET_WRONG_STATE, kNotConnected);
    }
    uint32_t count = 0;
    if (Os_NetIoctl(stream->socket, OS_FIONREAD, &count) != 0) {
        return FailTransfer(stream);
    }
    if (outCount != nullptr) {
        *outCount = count;
    }
    return NET_OK;
}

int32_t Stream_SetDelay(NET_STREAM* stream, int32_t delay) {
    // The option is the reverse of the argument: a delay of 0 sets TCP_NODELAY to 1.
    return SetOption(stream, OS_IPPROTO_TCP, OS_TCP_NODELAY, delay ? 0u : 1u);
}

int32_t Stream_SetBroadcast(NET_STREAM* stream, int32_t on) {
    return SetOption(stream, OS_SOL_SOCKET, OS_SO_BROADCAST, on ? 1u : 0u);
}

int32_t Stream_SetReceiveTimeout(NET_STREAM* stream, uint32_t milliseconds) {
    // A value of 0 waits without limit. When the time runs out, the receive fails but the stream
    // stays open, so Stream_ReceiveAll gets to ask its abort callback even while the peer is
    // silent.
    return SetOption(stream, OS_SOL_SOCKET, OS_SO_RCVTIMEO, milliseconds);
}

// Sends in pieces of at most NET_SEND_CHUNK bytes, which also sets how often the abort callback is
// asked during a long send.
int32_t Stream_SendAll(NET_STREAM* stream, const void* data, uint32_t length,
                       NET_ABORT_CALLBACK abort, void* user) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return Repeat(stream, length, NET_SEND_CHUNK, abort, user,
                  [&](uint32_t offset, uint32_t count, uint32_t* moved) {
                      return Stream_Send(stream, bytes + offset, count, moved);
                  });
}

// On a datagram socket each piece is a datagram of its own, so data longer than NET_SEND_CHUNK
// arrives as several.
int32_t Stream_SendToAll(NET_STREAM* stream, const void* data, uint32_t length, uint32_t address,
                         uint16_t port, NET_ABORT_CALLBACK abort, void* user) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return Repeat(stream, length, NET_SEND_CHUNK, abort, user,
                  [&](uint32_t offset, uint32_t count, uint32_t* moved) {
                      return Stream_SendTo(stream, bytes + offset, count, address, port, moved);
                  });
}

// Succeeds only when exactly length bytes have arrived. A failed or aborted call does not tell how
// many bytes it stored, so the caller cannot resume in the middle of a message.
int32_t Stream_ReceiveAll(NET_STREAM* stream, void* buffer, uint32_t length,
                          NET_ABORT_CALLBACK abort, void* user) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    return Repeat(stream, length, 0x7FFFFFFFu, abort, user,
                  [&](uint32_t offset, uint32_t count, uint32_t* moved) {
                      return Stream_Receive(stream, bytes + offset, count, moved);
                  });
}

// Each piece received overwrites outFrom, so it ends up naming the sender of the last one; pieces
// from different senders are not kept apart.
int32_t Stream_ReceiveFromAll(NET_STREAM* stream, void* buffer, uint32_t length,
                              NET_ADDRESS* outFrom, NET_ABORT_CALLBACK abort, void* user) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    return Repeat(stream, length, 0x7FFFFFFFu, abort, user,
                  [&](uint32_t offset, uint32_t count, uint32_t* moved) {
                      return Stream_ReceiveFrom(stream, bytes + offset, count, moved, outFrom);
                  });
}

int32_t Stream_GetState(const NET_STREAM* stream) {
    return stream->state;
}

int32_t Stream_IsConnected(const NET_STREAM* stream) {
    return Open(stream) ? 1 : 0;
}

NAME_HASH Stream_GetErrorCode(const NET_STREAM* stream) {
    return stream->error.code;
}

const char* Stream_GetErrorText(const NET_STREAM* stream) {
    return stream->error.text != nullptr ? stream->error.text : kNoText;
}

// Belongs to the last failure that set it, and may be older than the current error text.
int32_t Stream_GetWinSockError(const NET_STREAM* stream) {
    return stream->error.winsockCode;
}

const char* Stream_GetWinSockErrorName(const NET_STREAM* stream) {
    return stream->error.winsockName != nullptr ? stream->error.winsockName : kUnknownName;
}

NET_ADDRESS Stream_GetRemote(const NET_STREAM* stream) {
    return stream->remote;
}

NET_ADDRESS Stream_GetLocal(const NET_STREAM* stream) {
    return stream->local;
}

// The peer after connecting or accepting, the local end after binding. The text lives in the
// stream, survives a close and is overwritten when the stream is next bound or connected.
const char* Stream_GetEndpointText(const NET_STREAM* stream) {
    return stream->endpointText;
}
