// Stream sockets: starting and stopping the network layer, IPv4 endpoints with their text
// form, and a stream record over one socket (TCP, or UDP for the datagram calls) with blocking
// connect, send, receive, listen and accept. Failures leave a result code, a text and the
// WinSock error with its name on the record.
#pragma once

#include <cstdint>

#include "core/hash.h"

// An IPv4 endpoint: a.b.c.d = a << 24 | b << 16 | c << 8 | d, and a port.
struct NET_ADDRESS {
    uint32_t address;
    uint16_t port;
    uint16_t pad;
};
static_assert(sizeof(NET_ADDRESS) == 8);

// The last failure of the layer or of a stream.
struct NET_ERROR {
    NAME_HASH code;                // NAME_HASH of the text; 0 when none
    const char* text;              // "" when none
    int32_t winsockCode;           // the last WinSock failure, 0 when none
    const char* winsockName;       // its name ("zq unknown" for none)
};

struct NET_LAYER {
    uint32_t initialised;
    NET_ERROR error;
    NET_ADDRESS localHost;  // port 0
};

enum : uint32_t { NET_ENDPOINT_TEXT_SIZE = 22 };  // "255.255.255.255:65535" and its end

struct NET_STREAM {
    int32_t socket;  // -1 when none
    NET_ADDRESS remote;
    NET_ADDRESS local;
    char endpointText[NET_ENDPOINT_TEXT_SIZE];  // the endpoint formatted last
    uint16_t pad;
    int32_t state;  // NET_STREAM_CLOSED or NET_STREAM_CONNECTED
    NET_ERROR error;
};

enum : int32_t {
    NET_STREAM_CLOSED = 0,
    NET_STREAM_CONNECTED = 2,  // connected, or bound and ready to accept
};

// Results of the stream calls.
enum : int32_t {
    NET_OK = 0,
    NET_ABORTED = 2,           // the caller's abort callback stopped a repeated transfer
    NET_WINSOCK_FAILED = 3,    // "unknown error"
    NET_WRONG_STATE = 4,       // "stream is already connected" / "stream is not connected"
    NET_CREATE_FAILED = 5,
    NET_BIND_FAILED = 6,
    NET_CONNECT_FAILED = 7,
    NET_LISTEN_FAILED = 8,
    NET_ACCEPT_FAILED = 9,
    NET_GET_NAME_FAILED = 10,
    NET_SHUTDOWN_FAILED = 11,
    NET_DISCONNECTED = 12,     // "remote machine disconnected"
};

enum : uint32_t {
    NET_SEND_CHUNK = 0x400000u,  // the most one send of the repeating calls hands over
    NET_LISTEN_BACKLOG = 5,
};

// Non-zero stops a repeated transfer after a partial step.
typedef int32_t (*NET_ABORT_CALLBACK)(void* user);

// ---------------------------------------------------------------------------------------------
// The layer

NET_LAYER* Net_GetLayer();
// 1 when this call started the layer; 0 when it failed or the layer was already started.
int32_t Net_Init();
// 1 when it stopped the layer, 0 when it was not started.
int32_t Net_Shutdown();
// Not available on this platform: sets "not supported on WIN32" and gives the zero address.
void Net_GetUnsupportedAddress(NET_ERROR* error, NET_ADDRESS* outAddress);
// The WinSock name of an error code ("WSAECONNREFUSED"), "zq unknown" when it has none.
const char* Net_GetWinSockErrorName(int32_t code);

// ---------------------------------------------------------------------------------------------
// Addresses. Parsing skips blanks, tabs, CR and LF before each part; missing parts read 0;
// parts are not range-checked; the port keeps its low 16 bits.

NET_ADDRESS NetAddress_Parse(const char* text);
NET_ADDRESS NetAddress_ParseWide(const char16_t* text);
void NetAddress_ParseInto(NET_ADDRESS* out, const char* text);
void NetAddress_ParseWideInto(NET_ADDRESS* out, const char16_t* text);
// "a.b.c.d:port", cut to fit `capacity` (which counts the terminator). Returns the length.
int32_t NetAddress_Format(const NET_ADDRESS* address, char* buffer, uint32_t capacity);
int32_t NetAddress_FormatWide(const NET_ADDRESS* address, char16_t* buffer, uint32_t capacity);

// ---------------------------------------------------------------------------------------------
// Streams

void Stream_Init(NET_STREAM* stream);
// `tcp` 0 makes a UDP stream whose default peer is the address.
int32_t Stream_Connect(NET_STREAM* stream, int32_t tcp, uint32_t address, uint16_t port);
// A TCP stream bound to 0.0.0.0 and the port (0: the system picks), ready to accept.
int32_t Stream_Bind(NET_STREAM* stream, uint16_t port);
// Waits for a connection on the listener and hands it to the closed `client`.
int32_t Stream_Accept(NET_STREAM* listener, NET_STREAM* client);
int32_t Stream_Disconnect(NET_STREAM* stream);
int32_t Stream_Shutdown(NET_STREAM* stream);
int32_t Stream_Close(NET_STREAM* stream);

int32_t Stream_Send(NET_STREAM* stream, const void* data, uint32_t length, uint32_t* outSent);
int32_t Stream_SendTo(NET_STREAM* stream, const void* data, uint32_t length, uint32_t address,
                      uint16_t port, uint32_t* outSent);
int32_t Stream_Receive(NET_STREAM* stream, void* buffer, uint32_t capacity, uint32_t* outReceived);
int32_t Stream_ReceiveFrom(NET_STREAM* stream, void* buffer, uint32_t capacity,
                           uint32_t* outReceived, NET_ADDRESS* outFrom);
int32_t Stream_BytesAvailable(NET_STREAM* stream, uint32_t* outCount);
int32_t Stream_SetDelay(NET_STREAM* stream, int32_t delay);
int32_t Stream_SetBroadcast(NET_STREAM* stream, int32_t on);
// A receive time-out in milliseconds (0 = wait forever); a receive that runs out fails with
// WSAETIMEDOUT and leaves the stream connected.
int32_t Stream_SetReceiveTimeout(NET_STREAM* stream, uint32_t milliseconds);

// Repeat the single call until `length` bytes have moved or the stream is no longer connected;
// after each partial step the abort callback (may be null) is asked. On a stream that is not
// connected they fail with NET_WRONG_STATE (0 bytes move without a call).
int32_t Stream_SendAll(NET_STREAM* stream, const void* data, uint32_t length,
                       NET_ABORT_CALLBACK abort, void* user);
int32_t Stream_SendToAll(NET_STREAM* stream, const void* data, uint32_t length, uint32_t address,
                         uint16_t port, NET_ABORT_CALLBACK abort, void* user);
int32_t Stream_ReceiveAll(NET_STREAM* stream, void* buffer, uint32_t length,
                          NET_ABORT_CALLBACK abort, void* user);
int32_t Stream_ReceiveFromAll(NET_STREAM* stream, void* buffer, uint32_t length,
                              NET_ADDRESS* outFrom, NET_ABORT_CALLBACK abort, void* user);

int32_t Stream_GetState(const NET_STREAM* stream);
int32_t Stream_IsConnected(const NET_STREAM* stream);
NAME_HASH Stream_GetErrorCode(const NET_STREAM* stream);
const char* Stream_GetErrorText(const NET_STREAM* stream);
int32_t Stream_GetWinSockError(const NET_STREAM* stream);
const char* Stream_GetWinSockErrorName(const NET_STREAM* stream);
NET_ADDRESS Stream_GetRemote(const NET_STREAM* stream);
NET_ADDRESS Stream_GetLocal(const NET_STREAM* stream);
const char* Stream_GetEndpointText(const NET_STREAM* stream);
