// The debug link: a client of the development tool's debug server on this machine. One stream
// connection to 127.0.0.1 port 54321, introduced by a hello, carrying request/reply
// transactions; modules may ask to be told whenever the link is made again. Also the debug heap
// that the diagnostic services allocate from.
//
// Wire format of every message: a 32-bit id in little-endian order, a 32-bit payload length in
// big-endian order, then the payload, whose integers are big-endian.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/lib.h"
#include "core/thread.h"
#include "net/netstream.h"

class ZQHEAPINTERFACE;
struct DEBUGCLIENT_WALK;

enum : uint32_t {
    DEBUG_MSG_HELLO = 0xEE2A5B2Du,        // payload: DEBUG_HELLO_WORD, NAME_HASH("zqtool")
    DEBUG_MSG_HELLO_REPLY = 0xFA881A49u,
    DEBUG_MSG_GOODBYE = 0x4D3056B1u,      // no payload; the reply carries the same id
    DEBUG_MSG_NAME_LOOKUP = 0xDB970C2Cu,  // payload: hash, capacity in UTF-16 characters
    DEBUG_MSG_ERROR = 0x557DC026u,        // server -> client: the error text, 8-bit
    DEBUG_HELLO_WORD = 0x805E80BDu,
    DEBUG_HEADER_SIZE = 8,
    DEBUG_SERVER_PORT = 54321,
    DEBUG_HEAP_KEY = 0xCE603ED2u,         // the debug heap among the boot block's named objects
    DEBUG_NAME_CACHE_LIMIT = 4096,
    // Bounds of a transaction: connects it makes before giving up, the longest wait for the
    // bytes of a reply, and the largest payload a reply may declare.
    DEBUGCLIENT_CONNECT_ATTEMPTS = 3,
    DEBUGCLIENT_REPLY_WAIT_MS = 2000,
    DEBUGCLIENT_MAX_PAYLOAD = 0x1000000u,
};

// A message header in host order.
struct DEBUG_MESSAGE_HEADER {
    uint32_t id;
    uint32_t length;  // payload bytes
};
static_assert(sizeof(DEBUG_MESSAGE_HEADER) == 8);

// Writes and reads the wire form of a header, and big-endian payload words.
void DebugMessage_WriteHeader(uint8_t* out, uint32_t id, uint32_t length);
DEBUG_MESSAGE_HEADER DebugMessage_ReadHeader(const uint8_t* in);
void DebugMessage_PutWord(uint8_t* out, uint32_t value);
uint32_t DebugMessage_GetWord(const uint8_t* in);

class ZQDEBUGCLIENT : public ZQLIBRARY::INIT_FUNCTION {
public:
    // Told after each new connection. Links to itself while in no list.
    class RECONNECT_CALLBACK {
    public:
        RECONNECT_CALLBACK();
        virtual void OnReconnect();
        virtual ~RECONNECT_CALLBACK();  // unlinks it from its client

        RECONNECT_CALLBACK(const RECONNECT_CALLBACK&) = delete;
        RECONNECT_CALLBACK& operator=(const RECONNECT_CALLBACK&) = delete;

        RECONNECT_CALLBACK* previous;
        RECONNECT_CALLBACK* next;
        ZQDEBUGCLIENT* owner;  // the client whose list holds it, or null
    };

    // Registers itself in the engine's init registry with key 0.
    ZQDEBUGCLIENT();
    // Makes the locks and sets the server address "127.0.0.1" with the debug server's port.
    void Run() override;
    // Says goodbye, closes the stream and destroys the locks.
    ~ZQDEBUGCLIENT() override;

    THREAD_LOCK callbackLock;
    RECONNECT_CALLBACK callbacks;  // head of the reconnect callback list
    THREAD_LOCK transactionLock;
    NET_STREAM stream;
    NET_ADDRESS connected;  // endpoint of the current connection
    NET_ADDRESS server;     // endpoint to connect to
    NAME_HASH toolHash;     // NAME_HASH("zqtool"), computed at each connect
    uint32_t ready;         // 1 once Run has made the locks
    uint32_t replyWaitMs;   // DEBUGCLIENT_REPLY_WAIT_MS unless changed
    DEBUGCLIENT_WALK* walks;  // innermost running walk of the callbacks; walks nest
};

// The engine's one client.
ZQDEBUGCLIENT* DebugClient_Get();

int32_t DebugClient_IsConnected(ZQDEBUGCLIENT* client);
// 1 when the link is up: already connected to the server, or connected now with the hello
// acknowledged (the reconnect callbacks have then run).
int32_t DebugClient_Connect(ZQDEBUGCLIENT* client);
// Says goodbye and closes the stream; nothing is sent when not connected.
void DebugClient_Disconnect(ZQDEBUGCLIENT* client);
// Where to connect; takes effect at the next connect.
void DebugClient_SetServer(ZQDEBUGCLIENT* client, uint32_t address, uint16_t port);
// The same from the text "a.b.c.d:port" (NetAddress_Parse's rules).
void DebugClient_SetServerFromText(ZQDEBUGCLIENT* client, const char* text);

// One request and its reply. `request` holds the whole header and at least the start of the
// payload; `extra` (may be null) the rest of it. With the expected reply id, the first
// min(payload, replyCapacity) bytes go to `reply` (may be null), `replyHeader` (may be null)
// gets the id and the payload length the server declared, and the result is 1. Otherwise 0,
// with the server's error text or the reason in `text`. The link is made when it is down, at
// most DEBUGCLIENT_CONNECT_ATTEMPTS times; every reply is read to its end, so the next
// transaction starts at a message boundary, or the link is closed.
int32_t DebugClient_Transact(ZQDEBUGCLIENT* client, const void* request, uint32_t requestLength,
                             const void* extra, uint32_t expectedReplyId, void* reply,
                             uint32_t replyCapacity, DEBUG_MESSAGE_HEADER* replyHeader, char* text,
                             uint32_t textCapacity);

void DebugClient_AddReconnectCallback(ZQDEBUGCLIENT* client, ZQDEBUGCLIENT::RECONNECT_CALLBACK* callback);
void DebugClient_RemoveReconnectCallback(ZQDEBUGCLIENT* client, ZQDEBUGCLIENT::RECONNECT_CALLBACK* callback);

// The debug heap: a thread-safe general heap over the system heap, shared between modules as
// the boot block's named object DEBUG_HEAP_KEY; made on first use.
ZQHEAPINTERFACE* Debug_GetHeap();
// The byte limit of the hash-name cache kept in the debug heap.
uint32_t Debug_GetNameCacheLimit();
