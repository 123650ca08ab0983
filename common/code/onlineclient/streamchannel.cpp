/*
 * Carries length-prefixed messages over non-blocking TCP sockets, using fixed tables of channels
 * and listeners. A channel is opened first, then gets its socket from StreamChannel_Connect or
 * StreamListener_Accept. StreamChannel_Send only queues into the channel's ring;
 * StreamChannel_UpdateAll does the work, finishing connections, receiving, calling handlers,
 * sending and freeing closed slots, so it must run regularly. A closed channel usually keeps its
 * slot until the next update, and after that its index may belong to another channel.
 */
#include "common/code/onlineclient/streamchannel.h"

#include <cstring>

#include "host/net/sockets.h"

namespace {

struct CHANNEL {
    OS_SOCKET socket;
    uint32_t state;
    uint32_t address;  // -1 none
    uint16_t port;     // 0xFFFF none
    STREAM_HANDLER handler;
    uint32_t value;
    // closed means the socket is gone and the slot awaits freeing; closeRequested means queued
    // bytes are still to be sent before closing.
    uint32_t closed, closeRequested, inUse, connecting;
    uint32_t received;
    uint8_t buffer[STREAM_RECEIVE_SIZE];
    uint32_t inHandler;
    ONLINE_PEER_ADDRESS peer;
    uint8_t ring[STREAM_RING_SIZE];
    // Offsets into ring: read is the next byte to send, write the next free one. While read is -1,
    // write is 0.
    int32_t write, read;  // read -1: empty
};

struct LISTENER {
    OS_SOCKET socket;
    uint32_t inUse;
};

CHANNEL g_channels[STREAM_CHANNEL_COUNT];
LISTENER g_listeners[STREAM_LISTENER_COUNT];
// These must equal the number of slots in use, as the open functions rely on them to know that a
// free slot exists.
uint32_t g_open = 0, g_listening = 0;

// Null for an index out of range or a slot not in use, which lets the public functions take stale
// indexes.
CHANNEL* Of(int32_t channel)
{
    if (channel < 0 || channel >= static_cast<int32_t>(STREAM_CHANNEL_COUNT) || !g_channels[channel].inUse) return nullptr;
    return &g_channels[channel];
}

void Reset(CHANNEL* c)
{
    std::memset(c, 0, sizeof *c);
    c->socket = OS_INVALID_SOCKET;
    c->address = 0xFFFFFFFFu;
    c->port = 0xFFFF;
    c->read = -1;
}

void Free(CHANNEL* c)
{
    if (c->socket != OS_INVALID_SOCKET) Os_NetCloseSocket(c->socket);
    Reset(c);
    --g_open;
}

// read equal to write means a full ring, since an empty one has read -1. With read 100 and write
// 300, 20,280 bytes are free; with read 300 and write 100, 200 are.
uint32_t FreeSpace(const CHANNEL* c)
{
    if (c->read < 0) return STREAM_RING_SIZE;
    if (c->read == c->write) return 0;
    return static_cast<uint32_t>(c->read > c->write ? c->read - c->write : c->read - c->write + static_cast<int32_t>(STREAM_RING_SIZE));
}

// The caller must have checked FreeSpace, as nothing here stops write from overrunning unsent
// bytes.
void Put(CHANNEL* c, const uint8_t* bytes, uint32_t length)
{
    if (c->read < 0) c->read = 0;
    for (uint32_t i = 0; i < length; ++i) {
        c->ring[c->write] = bytes[i];
        c->write = (c->write + 1) % static_cast<int32_t>(STREAM_RING_SIZE);
    }
}

bool Empty(const CHANNEL* c) { return c->read < 0; }

// Ends the connection but keeps the slot, its address and its handler. Step frees the slot once it
// sees closed, unless the caller clears that flag.
void CloseNow(CHANNEL* c)
{
    if (c->socket != OS_INVALID_SOCKET) {
        Os_NetShutdown(c->socket, OS_SD_BOTH);
        Os_NetCloseSocket(c->socket);
    }
    c->socket = OS_INVALID_SOCKET;
    c->state = STREAM_STATE_IDLE;
    c->closed = 1;
}

void Poll(CHANNEL* c)
{
    if (c->socket == OS_INVALID_SOCKET) {
        c->state = STREAM_STATE_IDLE;
        return;
    }
    if (c->connecting) {
        int32_t error = 0, length = sizeof error;
        OS_NET_ENDPOINT peer;
        // The socket's pending error is checked first: a failed attempt closes the channel, and
        // the same Step then frees it. Having a peer name is the sign that the connection is up.
        if (Os_NetGetSockOpt(c->socket, OS_SOL_SOCKET, OS_SO_ERROR, &error, &length) == 0 && error != 0) {
            CloseNow(c);
        } else if (Os_NetGetPeerName(c->socket, &peer) == 0) {
            c->connecting = 0;
            c->state = STREAM_STATE_CONNECTED;
        }
    }
}

void Step(CHANNEL* c)
{
    Poll(c);
    const bool connected = c->state == STREAM_STATE_CONNECTED;
    // A requested close waits for the ring to drain, unless the connection is already lost and the
    // bytes can no longer go out.
    if (c->closeRequested && (Empty(c) || !connected)) CloseNow(c);
    if (c->closed && c->state != STREAM_STATE_CONNECTED) {
        Free(c);
        return;
    }
    // inHandler keeps an update made from inside the handler from delivering the same message
    // again, as it is still at the front of the buffer.
    if (connected && !c->inHandler) {
        // Reads no more than fits. A full buffer holds at least one whole message, because longer
        // prefixes are refused below, so delivery always makes room again.
        if (c->received < STREAM_RECEIVE_SIZE && Os_NetWaitReadable(c->socket, 0) == 1) {
            const int32_t got = Os_NetRecv(c->socket, c->buffer + c->received, static_cast<int32_t>(STREAM_RECEIVE_SIZE - c->received));
            if (got > 0) {
                c->received += static_cast<uint32_t>(got);
            } else if (got == 0 || Os_NetGetLastError() != OS_WSAEWOULDBLOCK) {
                CloseNow(c);  // the far end went away
                return;
            }
        }
        if (c->received > 3) {
            // The prefix is little-endian. The top byte is cast before the shift so that it cannot
            // run into the sign bit of an int.
            const uint32_t length = c->buffer[0] | c->buffer[1] << 8 | c->buffer[2] << 16 | static_cast<uint32_t>(c->buffer[3]) << 24;
            // A prefix no buffer can hold can never be delivered: the connection is closed.
            if (length > STREAM_RECEIVE_SIZE - 4) {
                CloseNow(c);
                return;
            }
            // With 20 bytes received and a prefix of 6, the handler gets 6 bytes and 10 stay for
            // the next step. A partial message waits for more data.
            if (c->received >= length + 4) {
                c->inHandler = 1;
                // The message points into the receive buffer and is overwritten after the handler
                // returns.
                if (c->handler != nullptr) c->handler(c->buffer + 4, length, c->address, c->port, c->value);
                c->inHandler = 0;
                // The handler may have freed this channel. Its received count is then 0 and the
                // subtraction below would wrap.
                if (!c->inUse) return;
                std::memmove(c->buffer, c->buffer + length + 4, c->received - length - 4);
                c->received -= length + 4;
            }
        }
    }
    if (c->state == STREAM_STATE_CONNECTED && !Empty(c)) {
        // Sends just the unbroken run up to the ring's end. With read 20,000 and write 100, this
        // step offers 480 bytes and a later one the other 100.
        const int32_t end = c->write > c->read ? c->write : static_cast<int32_t>(STREAM_RING_SIZE);
        const int32_t sent = Os_NetSend(c->socket, c->ring + c->read, end - c->read);
        if (sent > 0) {
            c->read = (c->read + sent) % static_cast<int32_t>(STREAM_RING_SIZE);
            // Everything is sent: back to the empty form, with write at 0 as Put expects.
            if (c->read == c->write) {
                c->read = -1;
                c->write = 0;
            }
        } else if (Os_NetGetLastError() != OS_WSAEWOULDBLOCK) {
            CloseNow(c);
        }
    }
}

}  // namespace

void StreamChannel_InitAll()
{
    for (CHANNEL& c : g_channels) {
        // Before the first call the zeroed table holds 0 as each socket, and the inUse test keeps
        // those from being closed.
        if (c.socket != OS_INVALID_SOCKET && c.inUse) Os_NetCloseSocket(c.socket);
        Reset(&c);
    }
    for (LISTENER& l : g_listeners) {
        if (l.inUse && l.socket != OS_INVALID_SOCKET) Os_NetCloseSocket(l.socket);
        l = {OS_INVALID_SOCKET, 0};
    }
    g_open = g_listening = 0;
}

// The value is handed back to the handler with each message. The new channel has no socket yet and
// stays in use until closed.
int32_t StreamChannel_Open(int32_t* channel, uint32_t value, STREAM_HANDLER handler)
{
    if (g_open >= STREAM_CHANNEL_COUNT) return 0;
    int32_t index = 0;
    while (g_channels[index].inUse) ++index;
    CHANNEL& c = g_channels[index];
    Reset(&c);
    c.inUse = 1;
    c.handler = handler;
    c.value = value;
    ++g_open;
    if (channel != nullptr) *channel = index;
    return 1;
}

// 1 means connected or under way, so callers must still ask StreamChannel_IsConnected. After a 0
// the channel stays open and may try again.
int32_t StreamChannel_Connect(int32_t channel, const ONLINE_PEER_ADDRESS* address, uint16_t port)
{
    CHANNEL* c = Of(channel);
    if (c == nullptr || address == nullptr || c->socket != OS_INVALID_SOCKET) return 0;
    c->socket = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    uint32_t on = 1;
    if (c->socket == OS_INVALID_SOCKET || Os_NetIoctl(c->socket, OS_FIONBIO, &on) != 0) {
        CloseNow(c);
        // Clearing closed keeps Step from freeing the slot, which the caller still owns.
        c->closed = 0;
        return 0;
    }
    const OS_NET_ENDPOINT to = {address->console, port, 0};
    if (Os_NetConnect(c->socket, &to) == 0) {
        c->state = STREAM_STATE_CONNECTED;
    } else {
        const int32_t error = Os_NetGetLastError();
        if (error != OS_WSAEWOULDBLOCK && error != OS_WSAEINPROGRESS) {
            CloseNow(c);
            c->closed = 0;
            return 0;
        }
        c->connecting = 1;
    }
    c->port = port;
    c->address = address->console;
    c->peer = *address;
    return 1;
}

int32_t StreamChannel_Send(int32_t channel, const void* bytes, uint32_t length)
{
    CHANNEL* c = Of(channel);
    if (c == nullptr || c->state != STREAM_STATE_CONNECTED || (bytes == nullptr && length > 0)) return 0;
    // The 64-bit sum cannot wrap for a huge length. In an empty ring the longest message that
    // passes is 20,475 bytes.
    if (static_cast<uint64_t>(length) + 4 >= FreeSpace(c)) return 0;
    const uint8_t prefix[4] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 24)};
    Put(c, prefix, 4);
    Put(c, static_cast<const uint8_t*>(bytes), length);
    return 1;
}

// Without a socket the slot is freed at once. Otherwise an update frees it, after sending whatever
// the ring still holds.
int32_t StreamChannel_Close(int32_t channel)
{
    CHANNEL* c = Of(channel);
    if (c == nullptr) return 1;
    if (c->socket == OS_INVALID_SOCKET) {
        Free(c);
    } else if (Empty(c)) {
        CloseNow(c);
    } else {
        c->closeRequested = 1;
    }
    return 1;
}

uint32_t StreamChannel_GetFreeSpace(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    return c != nullptr ? FreeSpace(c) : 0;
}

uint32_t StreamChannel_GetAddress(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    return c != nullptr ? c->address : 0xFFFFFFFFu;
}

uint16_t StreamChannel_GetPort(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    return c != nullptr ? c->port : 0xFFFF;
}

int32_t StreamChannel_IsConnected(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    return c != nullptr && c->state == STREAM_STATE_CONNECTED ? 1 : 0;
}

int32_t StreamChannel_IsIdle(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    return c == nullptr || c->state == STREAM_STATE_IDLE ? 1 : 0;
}

int32_t StreamChannel_IsConnecting(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    // The socket test matters because CloseNow leaves connecting set.
    return c != nullptr && c->connecting && c->socket != OS_INVALID_SOCKET ? 1 : 0;
}

int32_t StreamChannel_IsInUse(int32_t channel) { return Of(channel) != nullptr ? 1 : 0; }

void StreamChannel_UpdateAll()
{
    for (CHANNEL& c : g_channels)
        if (c.inUse) Step(&c);
}

int32_t StreamListener_Open(int32_t* listener, uint16_t port)
{
    if (g_listening >= STREAM_LISTENER_COUNT) return 0;
    int32_t index = 0;
    while (g_listeners[index].inUse) ++index;
    const OS_SOCKET socket = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    const OS_NET_ENDPOINT here = {0, port, 0};
    uint32_t on = 1;
    // The listener is non-blocking too, with a backlog of 4 waiting connections.
    if (socket == OS_INVALID_SOCKET || Os_NetBind(socket, &here) != 0 || Os_NetListen(socket, 4) != 0 ||
        Os_NetIoctl(socket, OS_FIONBIO, &on) != 0) {
        if (socket != OS_INVALID_SOCKET) Os_NetCloseSocket(socket);
        return 0;
    }
    g_listeners[index] = {socket, 1};
    ++g_listening;
    if (listener != nullptr) *listener = index;
    return 1;
}

void StreamListener_Close(int32_t listener)
{
    if (listener < 0 || listener >= static_cast<int32_t>(STREAM_LISTENER_COUNT) || !g_listeners[listener].inUse) return;
    Os_NetCloseSocket(g_listeners[listener].socket);
    g_listeners[listener] = {OS_INVALID_SOCKET, 0};
    --g_listening;
}

uint16_t StreamListener_GetPort(int32_t listener)
{
    if (listener < 0 || listener >= static_cast<int32_t>(STREAM_LISTENER_COUNT) || !g_listeners[listener].inUse) return 0;
    OS_NET_ENDPOINT bound{};
    // Asks the socket itself, so a listener opened on port 0 reports the port it was really given.
    Os_NetGetSockName(g_listeners[listener].socket, &bound);
    return bound.port;
}

int32_t StreamListener_Accept(int32_t listener, int32_t channel, ONLINE_PEER_ADDRESS* address)
{
    CHANNEL* c = Of(channel);
    if (c == nullptr || c->socket != OS_INVALID_SOCKET || listener < 0 || listener >= static_cast<int32_t>(STREAM_LISTENER_COUNT) ||
        !g_listeners[listener].inUse)
        return 0;
    if (Os_NetWaitReadable(g_listeners[listener].socket, 0) != 1) return 0;
    OS_NET_ENDPOINT peer{};
    const OS_SOCKET socket = Os_NetAccept(g_listeners[listener].socket, &peer);
    if (socket == OS_INVALID_SOCKET) return 0;
    uint32_t on = 1;
    Os_NetIoctl(socket, OS_FIONBIO, &on);
    // The accepted socket is connected from the start, so the channel skips the connecting stage
    // that Poll handles.
    c->socket = socket;
    c->state = STREAM_STATE_CONNECTED;
    c->address = peer.address;
    c->port = peer.port;
    std::memset(&c->peer, 0, sizeof c->peer);
    c->peer.console = peer.address;
    if (address != nullptr) *address = c->peer;
    return 1;
}
