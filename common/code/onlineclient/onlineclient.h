// The online client's session: one stream connection to the online service, its state machine
// stepped once a frame, the secure channel (a Blowfish-protected seed, then a byte-stream cipher
// each way), 12-byte message headers, the send ring and the receive buffer, keep-alives and
// time-outs, the routing of each received message to its service's handler, and the service
// clock set at login. One instance; every buffer fixed.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"
#include "core/calendar.h"

enum : uint32_t {
    ONLINE_HEADER_SIZE = 12,
    ONLINE_BUFFER_SIZE = 102400,  // the receive buffer and the send ring
    ONLINE_SERVICE_COUNT = 28,    // service ids 0..27
    ONLINE_SERVICE_PORT = 1001,
    ONLINE_PASS_PHRASE_LENGTH = 32,
    ONLINE_STATUS_DATA_MAX = 32,
};

enum ONLINE_SESSION_STATE : int32_t {
    ONLINE_SESSION_IDLE = 0,
    ONLINE_SESSION_CONNECTING = 1,
    ONLINE_SESSION_AWAITING_SEED = 2,
    ONLINE_SESSION_LOGGING_IN = 3,
    ONLINE_SESSION_SIGNED_IN = 4,
    ONLINE_SESSION_ENDING = 5,
    ONLINE_SESSION_CLOSING = 6,
    ONLINE_SESSION_AWAITING_CLOSE = 7,
    ONLINE_SESSION_CLOSED = 8,
};

enum : uint8_t {
    ONLINE_SERVICE_KEEP_ALIVE = 10,
    ONLINE_KEEP_ALIVE_PING = 1,
    ONLINE_KEEP_ALIVE_STATUS_FLAGS = 4,
    ONLINE_KEEP_ALIVE_STATUS_DATA = 5,
};

typedef void (*ONLINE_CALLBACK)(int32_t code, void* data);

// A received message as its service's handler sees it.
struct ONLINE_MESSAGE {
    uint32_t payloadLength;
    const uint8_t* payload;
    uint16_t clientId;
    uint8_t service;
    uint8_t type;
    uint8_t sequence;
    uint8_t flag;
    uint8_t channel;
    uint8_t checksum;
};
typedef void (*ONLINE_SERVICE_HANDLER)(const ONLINE_MESSAGE* message);

struct ONLINE_ADDRESS {
    uint32_t ipv4;  // host order: 127.0.0.1 is 0x7F000001
    uint16_t port;
};

// The stream connection the session drives; the transport layer gives the real one.
struct ONLINE_TRANSPORT {
    void* self;
    int32_t (*open)(void* self);
    int32_t (*connect)(void* self, const ONLINE_ADDRESS* address, uint16_t port);
    void (*poll)(void* self);
    int32_t (*status)(void* self);  // 0 no connection, 1 connecting, 2 connected
    int32_t (*readable)(void* self);
    int32_t (*receive)(void* self, uint8_t* buffer, int32_t capacity);
    int32_t (*send)(void* self, const uint8_t* buffer, int32_t count);
    void (*close)(void* self);
    void (*release)(void* self);
};

// Why messages were refused on receipt (each one dropped, or the session ended).
struct ONLINE_RECEIVE_COUNTS {
    uint32_t badChecksum;
    uint32_t unknownService;
    uint32_t badLength;  // a length field below 12 or past the buffer: the session ends
};

void OnlineClient_SetTransport(const ONLINE_TRANSPORT* transport);
// The handshake's key: the low byte of each of the 32 characters.
void OnlineClient_SetPassPhrase(const char16_t* phrase);

// Port 1001 unless the service address says otherwise (OnlineClient_SetServerPort after this).
int32_t OnlineClient_Configure(uint16_t clientId, uint32_t serverAddress);
void OnlineClient_SetServerPort(uint16_t port);
int32_t OnlineClient_Connect(ONLINE_CALLBACK handshakeCallback);
int32_t OnlineClient_UpdateSession();
int32_t OnlineClient_RequestDisconnect();
int32_t OnlineClient_ResetSession();
int32_t OnlineClient_GetSessionState();
int32_t OnlineClient_IsSessionConnected();
int32_t OnlineClient_SendMessage(uint8_t service, uint8_t type, uint8_t channel, uint8_t flag, const void* data,
                                 uint32_t length, const void* data2, uint32_t length2);
int32_t OnlineClient_Send(uint8_t service, uint8_t type, uint8_t channel, uint8_t flag, const void* data, uint32_t length);
void OnlineClient_RegisterService(uint32_t service, ONLINE_SERVICE_HANDLER handler);
void OnlineClient_SetDisconnectCallback(ONLINE_CALLBACK callback);
void OnlineClient_LoginResult(int32_t success, const ONLINE_DATE* date, const ONLINE_TIME* time);
int32_t OnlineClient_Ping(ONLINE_CALLBACK callback);
uint32_t OnlineClient_SetStatusFlags(uint32_t mask, int32_t on);
uint32_t OnlineClient_GetStatusFlags();
void OnlineClient_SetStatusData(uint32_t length, const void* bytes);
uint16_t OnlineClient_GetClientId();
uint32_t OnlineClient_GetServerAddress();
uint16_t OnlineClient_GetServerPort();
uint8_t OnlineClient_GetLastSequence();
uint64_t OnlineClient_MakeTransactionId();
uint64_t OnlineClient_SendStamp();
uint8_t OnlineClient_Checksum(const uint8_t* start, const void* data, uint32_t length);
int32_t OnlineClient_IsResultCodeInClass();
int32_t OnlineClient_GetResultCode();
void OnlineClient_SetResultCode(int32_t code);
ONLINE_RECEIVE_COUNTS OnlineClient_GetReceiveCounts();

void OnlineClock_Get(ONLINE_DATE* date, ONLINE_TIME* time);
uint32_t OnlineClock_GetSecondsOnline();
void OnlineClock_ToTime(TIME_MS* out, const ONLINE_DATE* date, const ONLINE_TIME* time);
void OnlineClock_FromTime(ONLINE_DATE* date, ONLINE_TIME* time, TIME_MS value);
void OnlineClock_ToLocal(ONLINE_DATE* date, ONLINE_TIME* time);
void OnlineClock_ToServer(ONLINE_DATE* date, ONLINE_TIME* time);
// One second of the service clock (the day, month and year roll as the calendar says).
void OnlineClock_AddSecond(ONLINE_DATE* date, ONLINE_TIME* time);
