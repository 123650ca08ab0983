// Replies of the debug link: a server on the loopback address takes the client's hello and
// answers with the whole input, byte for byte, as everything it will ever say on that
// connection, then stops sending. The client's transactions (its hello, two name lookups and a
// goodbye) must end, keep to their buffers and leave the link in step or closed.
#include <atomic>
#include <cstring>
#include <thread>

#include "host/net/sockets.h"
#include "net/debugclient.h"
#include "tools/fuzz/fuzz.h"

namespace {

// Runs a real client against a server thread in the same process, with the input as the server's
// side of the conversation. Run starts the thread, sends two name lookups through a client that is
// kept between runs, disconnects, then raises the done flag and joins. The listening socket is
// also kept, so its port stays valid for that client. Serve reads one message before it answers,
// and the waits on both sides are bounded so that a bad reply cannot hang the run.
constexpr uint32_t kLoopback = 0x7F000001u;

FUZZ_INPUT Message(uint32_t id, const std::vector<uint8_t>& payload)
{
    FUZZ_INPUT m(DEBUG_HEADER_SIZE);
    DebugMessage_WriteHeader(m.data(), id, static_cast<uint32_t>(payload.size()));
    m.insert(m.end(), payload.begin(), payload.end());
    return m;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const FUZZ_INPUT hello = Message(DEBUG_MSG_HELLO_REPLY, {});
    // The text is sent as two bytes per character, high byte first, and ends with a zero pair.
    const FUZZ_INPUT name = Message(DEBUG_MSG_NAME_LOOKUP, {0, 'B', 0, 'A', 0, 'L', 0, 'L', 0, 0});
    const FUZZ_INPUT error = Message(DEBUG_MSG_ERROR, {'n', 'o', ' ', 's', 'u', 'c', 'h'});
    const FUZZ_INPUT bye = Message(DEBUG_MSG_GOODBYE, {});
    // The first list answers the hello, both lookups and the goodbye in order. The others put an
    // error in place of a lookup or the hello, or stop early so that the client meets the end of
    // the stream.
    for (const std::vector<FUZZ_INPUT>& replies :
         {std::vector<FUZZ_INPUT>{hello, name, name, bye}, {hello, error, name, bye},
          {Message(DEBUG_MSG_ERROR, {'g', 'o'}), hello, name, bye}, {hello, name}}) {
        FUZZ_INPUT in;
        for (const FUZZ_INPUT& m : replies) in.insert(in.end(), m.begin(), m.end());
        out->push_back(in);
    }
}

struct SERVER {
    OS_SOCKET listener = OS_INVALID_SOCKET;
    uint16_t port = 0;
};

// Both the client's setup and the server thread call this. Initialisation of a local static is
// thread-safe, so they share one listener, which stays open for the life of the process.
SERVER* Server()
{
    static SERVER* server = [] {
        SERVER* s = new SERVER;
        uint16_t granted = 0;
        FUZZ_CHECK(Os_NetStartup(OS_NET_VERSION_2_2, &granted) == 0, "no sockets");
        s->listener = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
        // Binding to port 0 lets the system pick a free one; Os_NetGetSockName then puts the
        // chosen port into at.
        OS_NET_ENDPOINT at = {kLoopback, 0, 0};
        FUZZ_CHECK(s->listener != OS_INVALID_SOCKET && Os_NetBind(s->listener, &at) == 0 &&
                       Os_NetGetSockName(s->listener, &at) == 0 && Os_NetListen(s->listener, 4) == 0,
                   "no listener");
        s->port = at.port;
        return s;
    }();
    return server;
}

// Reads one whole message (bounded); false when the client has gone.
bool ReadMessage(OS_SOCKET s, uint32_t* id)
{
    uint8_t header[DEBUG_HEADER_SIZE];
    // need starts as the header alone and grows once the length is known: a message with 8 payload
    // bytes raises it to DEBUG_HEADER_SIZE + 8.
    uint32_t need = DEBUG_HEADER_SIZE, have = 0;
    std::vector<uint8_t> payload;
    // Turns that read something count too, so a peer that trickles single bytes also runs out
    // after 200.
    for (int spins = 0; spins < 200 && have < need; ++spins) {
        if (Os_NetWaitReadable(s, 10) != 1) continue;
        uint8_t* to = have < DEBUG_HEADER_SIZE ? header + have : payload.data() + (have - DEBUG_HEADER_SIZE);
        const int32_t n = Os_NetRecv(s, to, static_cast<int32_t>(have < DEBUG_HEADER_SIZE ? DEBUG_HEADER_SIZE - have : need - have));
        if (n <= 0) return false;
        have += static_cast<uint32_t>(n);
        if (have == DEBUG_HEADER_SIZE) {
            const DEBUG_MESSAGE_HEADER h = DebugMessage_ReadHeader(header);
            *id = h.id;
            // Tested before the resize, so a corrupt length cannot ask for more than 64 KB.
            if (h.length > 0x10000u) return false;
            payload.resize(h.length);
            need = DEBUG_HEADER_SIZE + h.length;
        }
    }
    return have == need;
}

// Takes connections one after another until done is set. A client that reconnects gets the input
// again from its first byte.
void Serve(const uint8_t* data, uint32_t size, std::atomic<bool>* done)
{
    SERVER* server = Server();
    while (!done->load()) {
        // The short wait lets the loop notice done when nobody connects.
        if (Os_NetWaitReadable(server->listener, 5) != 1) continue;
        OS_SOCKET s = Os_NetAccept(server->listener, nullptr);
        if (s == OS_INVALID_SOCKET) continue;
        uint32_t id = 0;
        if (ReadMessage(s, &id)) {
            // A send may take fewer bytes than offered, so it is repeated from where it stopped.
            for (uint32_t at = 0; at < size;) {
                const int32_t n = Os_NetSend(s, data + at, static_cast<int32_t>(size - at));
                if (n <= 0) break;
                at += static_cast<uint32_t>(n);
            }
            // Nothing more will come: the client sees the end of the stream, not a wait.
            Os_NetShutdown(s, OS_SD_SEND);
            // Keeps reading the client's later requests without answering them; closing with
            // unread data could reset the connection and lose replies still on their way.
            while (!done->load() && ReadMessage(s, &id)) {
            }
        }
        Os_NetCloseSocket(s);
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    std::atomic<bool> done{false};
    // The thread holds pointers to the input and to done, so it must be joined before Run returns.
    std::thread server(Serve, data, size, &done);
    {
        static ZQDEBUGCLIENT& client = *[] {
            ZQDEBUGCLIENT* c = new ZQDEBUGCLIENT;
            c->Run();
            DebugClient_SetServer(c, kLoopback, Server()->port);
            c->replyWaitMs = 500;
            return c;
        }();
        for (uint32_t capacity : {64u, 3u}) {
            uint8_t request[DEBUG_HEADER_SIZE + 8];
            DebugMessage_WriteHeader(request, DEBUG_MSG_NAME_LOOKUP, 8);
            DebugMessage_PutWord(request + 8, 0xB0A11u);
            DebugMessage_PutWord(request + 12, capacity);
            uint8_t reply[72];
            std::memset(reply, 0xEE, sizeof reply);
            char text[40];
            std::memset(text, 'G', sizeof text);
            DEBUG_MESSAGE_HEADER header = {0, 0};
            const uint32_t replyCapacity = capacity * 2, textCapacity = capacity == 3 ? 5 : 32;
            const int32_t r = DebugClient_Transact(&client, request, sizeof request, nullptr, DEBUG_MSG_NAME_LOOKUP,
                                                   reply, replyCapacity, &header, text, textCapacity);
            for (uint32_t i = replyCapacity; i < sizeof reply; ++i)
                FUZZ_CHECK(reply[i] == 0xEE, "the reply was written past its capacity");
            // The text was filled with 'G', so the bytes behind the capacity show an overrun: 8 of
            // them for a capacity of 32, 35 for a capacity of 5.
            for (uint32_t i = textCapacity; i < sizeof text; ++i)
                FUZZ_CHECK(text[i] == 'G', "the reason was written past its capacity");
            // A reason is required only after a failure, and its terminator must lie within the
            // capacity.
            if (!r) FUZZ_CHECK(std::memchr(text, 0, textCapacity) != nullptr, "the reason is not terminated");
        }
        // The client outlives this run, so its connection is closed here; the next run then
        // connects anew and meets its own input.
        DebugClient_Disconnect(&client);
    }
    // Set before the join, since Serve's outer loop ends on nothing else.
    done.store(true);
    server.join();
}

const FUZZ_TARGET kTarget = {"debuglink", Seeds, Run, 4096};

}  // namespace

FUZZ_REGISTER(kTarget)
