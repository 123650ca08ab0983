/*
 * Keeps one stream open to a debug server and runs request-and-reply transactions over it,
 * reconnecting when the link breaks. A request goes from DebugClient_Transact to TransactOnce,
 * which sends it and reads one whole reply, so the stream rests at a message boundary between
 * transactions or is closed. The transaction lock covers the stream; a separate lock covers the
 * list of callbacks run after each new connection. Connect, Disconnect and Transact do nothing
 * until Run has made both locks. The same source also sets up the debug heap, shared by name
 * through the library's object table.
 */
#include "net/debugclient.h"

#include <new>

#include "core/heapmutex.h"
#include "core/sysheap.h"
#include "host/os/os.h"

namespace {

enum : uint32_t {
    DEBUG_HEAP_REGION_SIZE = 0x10000u,  // first region of the debug heap; it grows by this much
    DRAIN_CHUNK = 1024,
};

const char kUnexpected[] = "Unexpected result from ZQDEBUGSERVER";
const char kUnreachable[] = "ZQDEBUGSERVER is not reachable";
const char kMidMessage[] = "ZQDEBUGSERVER closed the link mid-message";
const char kBadLength[] = "ZQDEBUGSERVER sent a reply of bad length";
const char kBadRequest[] = "bad request for ZQDEBUGSERVER";
const char kNotSetUp[] = "ZQDEBUGSERVER link is not set up";

// Outcome of one pass of a transaction.
enum PASS : int32_t {
    PASS_BROKEN = -1,  // the request or the reply's header did not get through: reconnect
    PASS_FAILED = 0,   // an answer came, but not the expected one (or it was cut short)
    PASS_DONE = 1,
};

ZQDEBUGCLIENT g_client;

// Copies at most capacity - 1 characters and ends the text with a zero whenever there is room for
// one. With capacity 4, "bad request" becomes "bad". A null buffer means the caller wants no
// message.
void CopyText(char* text, uint32_t capacity, const char* message) {
    if (text == nullptr || capacity == 0) {
        return;
    }
    uint32_t i = 0;
    for (; i + 1 < capacity && message[i] != 0; ++i) {
        text[i] = message[i];
    }
    text[i] = 0;
}

struct DEADLINE {
    uint32_t start;
    uint32_t limit;
};

// Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps: start
// 0xFFFFFFF0 and a counter of 0x10 give 0x20, or 32 ms. Comparing against start + limit instead
// would go wrong near the wrap.
int32_t DeadlinePassed(void* user) {
    const DEADLINE* d = static_cast<const DEADLINE*>(user);
    return Os_GetMillisecondCounter() - d->start >= d->limit ? 1 : 0;
}

// Receives exactly `length` bytes within the client's wait. A stream left connected after a
// failure is out of step with the server, so it is closed.
bool ReceiveExactly(ZQDEBUGCLIENT* client, void* buffer, uint32_t length) {
    // Each call starts a fresh deadline, so the wait applies to one piece of a reply (header, body
    // or drained chunk) and not to the whole transaction.
    DEADLINE d = {Os_GetMillisecondCounter(), client->replyWaitMs};
    if (Stream_ReceiveAll(&client->stream, buffer, length, DeadlinePassed, &d) == NET_OK) {
        return true;
    }
    if (Stream_IsConnected(&client->stream)) {
        Stream_Disconnect(&client->stream);
    }
    return false;
}

// Reads and drops the declared rest of a reply.
bool Drain(ZQDEBUGCLIENT* client, uint32_t remainder) {
    uint8_t scratch[DRAIN_CHUNK];
    while (remainder > 0) {
        const uint32_t n = remainder < DRAIN_CHUNK ? remainder : static_cast<uint32_t>(DRAIN_CHUNK);
        if (!ReceiveExactly(client, scratch, n)) {
            return false;
        }
        remainder -= n;
    }
    return true;
}

// Sends the request and reads the whole reply once, without reconnecting.
PASS TransactOnce(ZQDEBUGCLIENT* client, const void* request, uint32_t requestLength,
                  const void* extra, uint32_t expectedReplyId, void* reply, uint32_t replyCapacity,
                  DEBUG_MESSAGE_HEADER* replyHeader, char* text, uint32_t textCapacity) {
    if (request == nullptr || requestLength < DEBUG_HEADER_SIZE) {
        CopyText(text, textCapacity, kBadRequest);
        return PASS_FAILED;
    }
    const DEBUG_MESSAGE_HEADER out = DebugMessage_ReadHeader(static_cast<const uint8_t*>(request));
    // The length in the request's own header sets how much is sent. The request buffer may hold
    // just the start of the message, with extra supplying the rest: a length of 100 after an
    // 8-byte header makes 108, so a 12-byte request takes 96 bytes from extra. The sum is 64-bit
    // so that a length near the 32-bit limit cannot wrap to a small total and pass the check.
    const uint64_t total = static_cast<uint64_t>(out.length) + DEBUG_HEADER_SIZE;
    if (total < requestLength || (extra == nullptr && total != requestLength)) {
        CopyText(text, textCapacity, kBadRequest);
        return PASS_FAILED;
    }
    if (!Stream_IsConnected(&client->stream)) {
        return PASS_BROKEN;
    }
    if (Stream_SendAll(&client->stream, request, requestLength, nullptr, nullptr) != NET_OK) {
        return PASS_BROKEN;
    }
    // The cast loses nothing: requestLength is at least the header size, so the difference is no
    // larger than the 32-bit length in the header.
    const uint32_t extraLength = static_cast<uint32_t>(total - requestLength);
    if (extra != nullptr && extraLength > 0 &&
        Stream_SendAll(&client->stream, extra, extraLength, nullptr, nullptr) != NET_OK) {
        return PASS_BROKEN;
    }
    uint8_t wire[DEBUG_HEADER_SIZE];
    if (!ReceiveExactly(client, wire, DEBUG_HEADER_SIZE)) {
        return PASS_BROKEN;
    }
    const DEBUG_MESSAGE_HEADER in = DebugMessage_ReadHeader(wire);
    // Handed over before the reply is judged, so the caller also sees the id and length of an
    // error or unexpected reply.
    if (replyHeader != nullptr) {
        *replyHeader = in;
    }
    if (in.length > DEBUGCLIENT_MAX_PAYLOAD) {
        // Nothing after this header can be trusted to end where it says.
        Stream_Disconnect(&client->stream);
        CopyText(text, textCapacity, kBadLength);
        return PASS_FAILED;
    }
    // Tested before the expected id, so an error reply never counts as success. Its payload is the
    // message text: 100 bytes into a 64-byte buffer leaves 63 plus the ending zero, and the other
    // 37 are drained.
    if (in.id == DEBUG_MSG_ERROR) {
        uint32_t n = 0;
        if (text != nullptr && textCapacity > 0) {
            text[0] = 0;
            n = in.length < textCapacity - 1 ? in.length : textCapacity - 1;
            if (!ReceiveExactly(client, text, n)) {
                CopyText(text, textCapacity, kMidMessage);
                return PASS_FAILED;
            }
            text[n] = 0;
        }
        if (!Drain(client, in.length - n)) {
            CopyText(text, textCapacity, kMidMessage);
        }
        return PASS_FAILED;
    }
    if (in.id == expectedReplyId) {
        uint32_t n = 0;
        if (reply != nullptr) {
            // A reply longer than the buffer still succeeds: the first replyCapacity bytes are
            // kept and the rest dropped. Callers who need to know about the cut compare the length
            // in replyHeader with their capacity.
            n = in.length < replyCapacity ? in.length : replyCapacity;
            if (!ReceiveExactly(client, reply, n)) {
                CopyText(text, textCapacity, kMidMessage);
                return PASS_FAILED;
            }
        }
        if (!Drain(client, in.length - n)) {
            CopyText(text, textCapacity, kMidMessage);
            return PASS_FAILED;
        }
        // The server speaks only when asked: bytes beyond the reply mean its length was wrong,
        // and the stream is no longer at a message boundary.
        uint32_t waiting = 0;
        if (Stream_BytesAvailable(&client->stream, &waiting) == NET_OK && waiting > 0) {
            Stream_Disconnect(&client->stream);
            CopyText(text, textCapacity, kBadLength);
            return PASS_FAILED;
        }
        return PASS_DONE;
    }
    // The payload is still drained, which keeps the link usable for the next transaction even
    // though this one failed.
    CopyText(text, textCapacity, kUnexpected);
    if (!Drain(client, in.length)) {
        CopyText(text, textCapacity, kMidMessage);
    }
    return PASS_FAILED;
}

}  // namespace

// The callback a running walk visits next. A callback whose transaction finds the link
// down connects again, which walks the list again inside the first walk.
struct DEBUGCLIENT_WALK {
    // Set before each call and moved on by DebugClient_RemoveReconnectCallback, so it never points
    // at a removed callback.
    ZQDEBUGCLIENT::RECONNECT_CALLBACK* next;
    // The walk that was running when this one began. Walks live on the stack of
    // RunReconnectCallbacks and are chained from client->walks.
    DEBUGCLIENT_WALK* outer;
};

namespace {

// Runs the reconnect callbacks in list order without holding the lock during a call; a
// callback may add or remove callbacks, itself included.
void RunReconnectCallbacks(ZQDEBUGCLIENT* client) {
    ZQDEBUGCLIENT::RECONNECT_CALLBACK* head = &client->callbacks;
    Lock_Enter(&client->callbackLock);
    DEBUGCLIENT_WALK walk = {nullptr, client->walks};
    client->walks = &walk;
    ZQDEBUGCLIENT::RECONNECT_CALLBACK* current = head->next;
    while (current != head) {
        // Saved before the call because the callback may unlist or destroy itself; afterwards only
        // walk.next is read. A callback added while the last one runs is not visited in this walk,
        // since walk.next is already the list head.
        walk.next = current->next;
        Lock_Leave(&client->callbackLock);
        current->OnReconnect();
        Lock_Enter(&client->callbackLock);
        current = walk.next;
    }
    client->walks = walk.outer;
    Lock_Leave(&client->callbackLock);
}

// Uses the heap already registered under the key if there is one; otherwise builds one on the
// parent heap. It is registered last, so a lookup finds it with its settings made and its first
// region added. If the region cannot be had, the heap is still registered, without it; if the heap
// object itself cannot be had, nothing is registered and the result is null.
ZQHEAPINTERFACE* Debug_CreateHeap() {
    ZQHEAPINTERFACE* shared = static_cast<ZQHEAPINTERFACE*>(Lib_FindNamedObject(DEBUG_HEAP_KEY));
    if (shared != nullptr) {
        return shared;
    }
    ZQHEAPINTERFACE* system = DebugHeap_GetParentHeap();
    void* memory = system->Alloc(sizeof(ZQHEAP2_THREADSAFE), 16, HEAP_MODE_DEFAULT, nullptr, 0);
    if (memory == nullptr) {
        return nullptr;
    }
    ZQHEAP2_THREADSAFE* heap = new (memory) ZQHEAP2_THREADSAFE;
    Heap2ThreadSafe_Init(heap, 0, system, 0, u"Debug");
    Heap2_SetDebugLevel(&heap->embeddedHeap, DebugHeap_GetCheckLevel());
    heap->embeddedHeap.SetBreakOnFailure(DebugHeap_GetOption());
    heap->embeddedHeap.growthSize = DEBUG_HEAP_REGION_SIZE;
    // A heap with no region reports no free space; the name cache sizes itself from that.
    void* region = system->Alloc(DEBUG_HEAP_REGION_SIZE, 16, HEAP_MODE_DEFAULT, nullptr, 0);
    if (region != nullptr) {
        heap->AddRegion(region, DEBUG_HEAP_REGION_SIZE, nullptr, 0);
    }
    Lib_SetNamedObject(heap, DEBUG_HEAP_KEY);
    return heap;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Wire helpers

void DebugMessage_WriteHeader(uint8_t* out, uint32_t id, uint32_t length) {
    out[0] = static_cast<uint8_t>(id);
    out[1] = static_cast<uint8_t>(id >> 8);
    out[2] = static_cast<uint8_t>(id >> 16);
    out[3] = static_cast<uint8_t>(id >> 24);
    DebugMessage_PutWord(out + 4, length);
}

DEBUG_MESSAGE_HEADER DebugMessage_ReadHeader(const uint8_t* in) {
    DEBUG_MESSAGE_HEADER h;
    h.id = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
    h.length = DebugMessage_GetWord(in + 4);
    return h;
}

// High byte first, whatever the machine's own order; used for the header's length and the words of
// the hello.
void DebugMessage_PutWord(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

uint32_t DebugMessage_GetWord(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) << 24 | static_cast<uint32_t>(in[1]) << 16 |
           static_cast<uint32_t>(in[2]) << 8 | static_cast<uint32_t>(in[3]);
}

// ---------------------------------------------------------------------------------------------
// Client

ZQDEBUGCLIENT::RECONNECT_CALLBACK::RECONNECT_CALLBACK() : previous(this), next(this), owner(nullptr) {}

void ZQDEBUGCLIENT::RECONNECT_CALLBACK::OnReconnect() {}

ZQDEBUGCLIENT::RECONNECT_CALLBACK::~RECONNECT_CALLBACK() {
    if (owner != nullptr) {
        DebugClient_RemoveReconnectCallback(owner, this);
    }
}

// The locks are not made here but in Run; until then ready stays 0.
ZQDEBUGCLIENT::ZQDEBUGCLIENT()
    : callbackLock(), callbacks(), transactionLock(), stream(), connected{0, 0, 0},
      server{0, 0, 0}, toolHash(0), ready(0), replyWaitMs(DEBUGCLIENT_REPLY_WAIT_MS),
      walks(nullptr) {
    Stream_Init(&stream);
    Lib_RegisterInitFunction(this, 0);
}

void ZQDEBUGCLIENT::Run() {
    // Guards the locks against a second setup if Run is called again. The server address below is
    // set back to the local default each time.
    if (!ready) {
        Lock_Init(&callbackLock);
        Lock_Init(&transactionLock);
        ready = 1;
    }
    server = NetAddress_Parse("127.0.0.1");
    // Must follow the parse, which overwrites the whole address, port included.
    server.port = DEBUG_SERVER_PORT;
}

ZQDEBUGCLIENT::~ZQDEBUGCLIENT() {
    if (ready) {
        // Has to come before the locks are destroyed, as it takes the transaction lock to say
        // goodbye.
        DebugClient_Disconnect(this);
        // Callbacks still listed outlive the client: they forget it.
        for (RECONNECT_CALLBACK* c = callbacks.next; c != &callbacks;) {
            RECONNECT_CALLBACK* next = c->next;
            c->previous = c;
            c->next = c;
            // With no owner, the callback's destructor will not try to remove itself from a client
            // that is gone.
            c->owner = nullptr;
            c = next;
        }
        callbacks.previous = &callbacks;
        callbacks.next = &callbacks;
        Lock_Destroy(&callbackLock);
        Lock_Destroy(&transactionLock);
        ready = 0;
    }
}

ZQDEBUGCLIENT* DebugClient_Get() {
    return &g_client;
}

int32_t DebugClient_IsConnected(ZQDEBUGCLIENT* client) {
    return Stream_IsConnected(&client->stream);
}

// Only stores the address. A live link stays with the old server, and Transact goes on using it,
// until DebugClient_Connect sees that the two differ and switches.
void DebugClient_SetServer(ZQDEBUGCLIENT* client, uint32_t address, uint16_t port) {
    client->server.address = address;
    client->server.port = port;
}

void DebugClient_SetServerFromText(ZQDEBUGCLIENT* client, const char* text) {
    client->server = NetAddress_Parse(text);
}

// Returns 1 when the link is up, running the reconnect callbacks only if it had to be made anew.
// DebugClient_Transact calls this while holding the transaction lock, and this calls
// DebugClient_Disconnect the same way, so the lock must allow re-entry by its own thread.
int32_t DebugClient_Connect(ZQDEBUGCLIENT* client) {
    if (!client->ready) {
        return 0;
    }
    Lock_Enter(&client->transactionLock);
    if (Stream_IsConnected(&client->stream)) {
        if (client->connected.address == client->server.address &&
            client->connected.port == client->server.port) {
            Lock_Leave(&client->transactionLock);
            return 1;
        }
        DebugClient_Disconnect(client);
    }
    if (!Net_GetLayer()->initialised) {
        Net_Init();
        if (!Net_GetLayer()->initialised) {
            Lock_Leave(&client->transactionLock);
            return 0;
        }
    }
    // A stream left over from an earlier link is closed and initialised again before it is reused.
    if (Stream_GetState(&client->stream) != NET_STREAM_CLOSED || client->stream.socket != -1) {
        Stream_Close(&client->stream);
        Stream_Init(&client->stream);
    }
    // Remembers which server this link is for; later calls compare it with client->server, which
    // may change meanwhile.
    client->connected = client->server;
    client->toolHash = Hash_Narrow("zqtool");
    if (Stream_Connect(&client->stream, 1, client->connected.address, client->connected.port) != NET_OK) {
        Lock_Leave(&client->transactionLock);
        return 0;
    }
    Stream_SetDelay(&client->stream, 0);
    // Each receive returns within the reply wait, so a silent server cannot hold us.
    Stream_SetReceiveTimeout(&client->stream, client->replyWaitMs);
    uint8_t hello[DEBUG_HEADER_SIZE + 8];
    DebugMessage_WriteHeader(hello, DEBUG_MSG_HELLO, 8);
    DebugMessage_PutWord(hello + 8, DEBUG_HELLO_WORD);
    DebugMessage_PutWord(hello + 12, client->toolHash);
    char text[64];
    // The hello is sent once: a link that fails it is not retried from inside the connect.
    if (TransactOnce(client, hello, sizeof(hello), nullptr, DEBUG_MSG_HELLO_REPLY, nullptr, 0,
                     nullptr, text, sizeof(text)) != PASS_DONE) {
        DebugClient_Disconnect(client);
        if (Stream_GetState(&client->stream) != NET_STREAM_CLOSED) {
            Stream_Close(&client->stream);
        }
        Lock_Leave(&client->transactionLock);
        return 0;
    }
    // Released before the callbacks run, and the link is already up, so they can run transactions
    // of their own. When the connect came from DebugClient_Transact, that caller's hold on the
    // lock remains throughout.
    Lock_Leave(&client->transactionLock);
    RunReconnectCallbacks(client);
    return 1;
}

void DebugClient_Disconnect(ZQDEBUGCLIENT* client) {
    if (!client->ready) {
        return;
    }
    Lock_Enter(&client->transactionLock);
    if (Stream_IsConnected(&client->stream)) {
        uint8_t goodbye[DEBUG_HEADER_SIZE];
        DebugMessage_WriteHeader(goodbye, DEBUG_MSG_GOODBYE, 0);
        char text[64];
        // Calls TransactOnce directly, since DebugClient_Transact would reconnect a broken link
        // just to say goodbye. The result is ignored because the stream is closed either way.
        TransactOnce(client, goodbye, sizeof(goodbye), nullptr, DEBUG_MSG_GOODBYE, nullptr, 0,
                     nullptr, text, sizeof(text));
        // Our disconnect closes the socket whatever the shutdown reports, so no second try is
        // ever needed.
        if (Stream_GetState(&client->stream) != NET_STREAM_CLOSED) {
            Stream_Disconnect(&client->stream);
        }
    }
    Lock_Leave(&client->transactionLock);
}

// Returns 1 only if the expected reply arrived whole. A failed connect or a broken pass uses up
// one attempt; any answer from the server, even a wrong one, ends the loop. As a broken pass can
// come after the request was sent, the server may receive the same request twice. The lock is held
// through the waits, so other threads' transactions queue behind this one.
int32_t DebugClient_Transact(ZQDEBUGCLIENT* client, const void* request, uint32_t requestLength,
                             const void* extra, uint32_t expectedReplyId, void* reply,
                             uint32_t replyCapacity, DEBUG_MESSAGE_HEADER* replyHeader, char* text,
                             uint32_t textCapacity) {
    if (!client->ready) {
        CopyText(text, textCapacity, kNotSetUp);
        return 0;
    }
    Lock_Enter(&client->transactionLock);
    for (uint32_t attempt = 0; attempt < DEBUGCLIENT_CONNECT_ATTEMPTS; ++attempt) {
        if (!Stream_IsConnected(&client->stream)) {
            // The first attempt connects at once; later ones wait a second to give the server time
            // to come back.
            if (attempt > 0) {
                Thread_Sleep(1000);
            }
            if (!DebugClient_Connect(client)) {
                continue;
            }
        }
        const PASS pass = TransactOnce(client, request, requestLength, extra, expectedReplyId,
                                       reply, replyCapacity, replyHeader, text, textCapacity);
        if (pass != PASS_BROKEN) {
            Lock_Leave(&client->transactionLock);
            return pass == PASS_DONE ? 1 : 0;
        }
        // A send can fail with the stream still marked connected. Dropping it makes the next
        // attempt reconnect instead of writing after a half-sent message.
        if (Stream_IsConnected(&client->stream)) {
            Stream_Disconnect(&client->stream);
        }
    }
    CopyText(text, textCapacity, kUnreachable);
    Lock_Leave(&client->transactionLock);
    return 0;
}

void DebugClient_AddReconnectCallback(ZQDEBUGCLIENT* client, ZQDEBUGCLIENT::RECONNECT_CALLBACK* callback) {
    // A callback sits in one list at a time. Adding it again moves it to the end, even with the
    // same client.
    if (callback->owner != nullptr) {
        DebugClient_RemoveReconnectCallback(callback->owner, callback);
    }
    // Before Run there is no lock yet, and no other thread: modules register at start-up.
    if (client->ready) {
        Lock_Enter(&client->callbackLock);
    }
    // In the circular list head->previous is the tail, so callbacks run in the order they were
    // added.
    ZQDEBUGCLIENT::RECONNECT_CALLBACK* head = &client->callbacks;
    callback->previous = head->previous;
    callback->next = head;
    head->previous->next = callback;
    head->previous = callback;
    callback->owner = client;
    if (client->ready) {
        Lock_Leave(&client->callbackLock);
    }
}

void DebugClient_RemoveReconnectCallback(ZQDEBUGCLIENT* client, ZQDEBUGCLIENT::RECONNECT_CALLBACK* callback) {
    if (client->ready) {
        Lock_Enter(&client->callbackLock);
    }
    // Removing a callback that is unlisted, or listed with another client, does nothing.
    if (callback->owner == client) {
        // Must come before the unlinking, which points callback->next back at itself. If A,
        // running, removes B from the list A, B, C, the walk's next moves from B to C. Outer walks
        // are corrected too, since they may be waiting on the same callback.
        for (DEBUGCLIENT_WALK* w = client->walks; w != nullptr; w = w->outer) {
            if (w->next == callback) {
                w->next = callback->next;
            }
        }
        callback->previous->next = callback->next;
        callback->next->previous = callback->previous;
        callback->previous = callback;
        callback->next = callback;
        callback->owner = nullptr;
    }
    if (client->ready) {
        Lock_Leave(&client->callbackLock);
    }
}

// ---------------------------------------------------------------------------------------------
// Debug heap

ZQHEAPINTERFACE* Debug_GetHeap() {
    // Created on the first call and kept from then on, a null result included.
    static ZQHEAPINTERFACE* const heap = Debug_CreateHeap();
    return heap;
}

uint32_t Debug_GetNameCacheLimit() {
    return DEBUG_NAME_CACHE_LIMIT;
}
