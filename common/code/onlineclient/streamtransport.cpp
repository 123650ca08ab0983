/*
 * Implements the session's transport table over a single non-blocking TCP socket kept in g_stream.
 * Open creates the socket, Connect starts the connection, Poll must be called until Status turns
 * from 1 to 2, and only then do Readable, Receive and Send act. A lost connection sets status to 0
 * but leaves the socket to be closed by the next Open, Close or Release.
 */
#include "common/code/onlineclient/streamtransport.h"

#include "host/net/sockets.h"

namespace {

struct STREAM {
    OS_SOCKET socket = OS_INVALID_SOCKET;
    int32_t status = 0;  // 0 none, 1 connecting, 2 connected
};

STREAM g_stream;

STREAM* Of(void* self) { return static_cast<STREAM*>(self); }

void Drop(STREAM* s)
{
    if (s->socket != OS_INVALID_SOCKET) Os_NetCloseSocket(s->socket);
    s->socket = OS_INVALID_SOCKET;
    s->status = 0;
}

int32_t Open(void* self)
{
    STREAM* s = Of(self);
    Drop(s);
    s->socket = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    if (s->socket == OS_INVALID_SOCKET) return 0;
    uint32_t on = 1;
    if (Os_NetIoctl(s->socket, OS_FIONBIO, &on) != 0) {
        Drop(s);
        return 0;
    }
    const uint32_t noDelay = 1;
    // Small messages leave at once instead of waiting to be merged with later ones. The result is
    // ignored because the stream works without the option.
    Os_NetSetSockOpt(s->socket, OS_IPPROTO_TCP, OS_TCP_NODELAY, &noDelay, sizeof noDelay);
    return 1;
}

int32_t Connect(void* self, const ONLINE_ADDRESS* address, uint16_t port)
{
    STREAM* s = Of(self);
    if (s->socket == OS_INVALID_SOCKET) return 0;
    const OS_NET_ENDPOINT to = {address->ipv4, port, 0};
    if (Os_NetConnect(s->socket, &to) == 0) {
        s->status = 2;
        return 1;
    }
    const int32_t error = Os_NetGetLastError();
    // These errors mean the attempt is still under way, which is normal for a non-blocking socket;
    // any other one is a failure.
    if (error != OS_WSAEWOULDBLOCK && error != OS_WSAEINPROGRESS && error != OS_WSAEALREADY) return 0;
    s->status = 1;
    return 1;
}

// A connection under way is up once it has a peer; a pending error ends it.
void Poll(void* self)
{
    STREAM* s = Of(self);
    if (s->socket == OS_INVALID_SOCKET || s->status != 1) return;
    int32_t error = 0, length = sizeof error;
    if (Os_NetGetSockOpt(s->socket, OS_SOL_SOCKET, OS_SO_ERROR, &error, &length) == 0 && error != 0) {
        s->status = 0;
        return;
    }
    OS_NET_ENDPOINT peer;
    if (Os_NetGetPeerName(s->socket, &peer) == 0) s->status = 2;
}

int32_t Status(void* self) { return Of(self)->status; }

int32_t Readable(void* self)
{
    STREAM* s = Of(self);
    return s->status == 2 && Os_NetWaitReadable(s->socket, 0) == 1 ? 1 : 0;
}

// The far end's close, or a failed connection, leaves the stream with no connection.
int32_t Receive(void* self, uint8_t* buffer, int32_t capacity)
{
    STREAM* s = Of(self);
    if (s->status != 2) return 0;
    const int32_t got = Os_NetRecv(s->socket, buffer, capacity);
    if (got > 0) return got;
    // A return of 0 covers both no data yet and a lost connection; the caller tells them apart
    // through Status.
    if (got == 0 || Os_NetGetLastError() != OS_WSAEWOULDBLOCK) s->status = 0;
    return 0;
}

int32_t Send(void* self, const uint8_t* buffer, int32_t count)
{
    STREAM* s = Of(self);
    if (s->status != 2) return 0;
    const int32_t sent = Os_NetSend(s->socket, buffer, count);
    // May be less than count, in which case the caller has to send the remainder itself.
    if (sent > 0) return sent;
    if (Os_NetGetLastError() != OS_WSAEWOULDBLOCK) s->status = 0;
    return 0;
}

void Close(void* self)
{
    STREAM* s = Of(self);
    if (s->socket != OS_INVALID_SOCKET) Os_NetShutdown(s->socket, OS_SD_BOTH);
    Drop(s);
}

// Unlike Close, this skips the shutdown of both directions and just closes the socket.
void Release(void* self) { Drop(Of(self)); }

// Filled by position, so the order must match the fields of ONLINE_TRANSPORT. g_stream comes back
// to each function as self.
const ONLINE_TRANSPORT kTransport = {&g_stream, Open, Connect, Poll, Status, Readable, Receive, Send, Close, Release};

}  // namespace

const ONLINE_TRANSPORT* StreamTransport_Get() { return &kTransport; }
