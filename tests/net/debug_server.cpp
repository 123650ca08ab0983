/*
 * Runs a loopback server on a thread of its own that speaks the debug message protocol and, when
 * told to, breaks it in one chosen way. Start binds two sockets to one port and launches Serve,
 * which accepts a connection and passes its messages to HandleOne until that returns false or
 * `stop` is set. HandleOne reads through ReadExactly, updates the atomic counters, and answers
 * through Reply or SendAll. The test thread steers it through the atomic mode and the name table
 * under namesLock. `errorText` and `padding` have no lock, so set them before sending the request
 * that uses them.
 */
#include "debug_server.h"

#include <chrono>
#include <vector>

#include "net/debugclient.h"

namespace {

const uint32_t kLoopback = 0x7F000001u;
// The thread looks at `stop` between waits of this length, so an idle server notices Stop after
// about 20 ms.
const uint32_t kPollMs = 20;
const auto kReadLimit = std::chrono::seconds(5);

// High byte first, with no terminator: u"BALL" gives the 8 bytes 00 42 00 41 00 4C 00 4C. A caller
// that wants a terminator adds two zero bytes.
std::string BigEndianText(const std::u16string& text) {
    std::string s;
    for (char16_t c : text) {
        s.push_back(static_cast<char>(static_cast<uint16_t>(c) >> 8));
        s.push_back(static_cast<char>(static_cast<uint16_t>(c) & 0xFF));
    }
    return s;
}

}  // namespace

TEST_DEBUG_SERVER::TEST_DEBUG_SERVER()
    : mode(MODE_NORMAL), connections(0), hellos(0), goodbyes(0), lookups(0), lastToolHash(0),
      lastHelloWord(0), lastCapacity(0), errorText("no such name"), padding(0),
      listener(OS_INVALID_SOCKET), holder(OS_INVALID_SOCKET), port(0), stop(false) {}

// Stop has to come first: destroying a std::thread that is still joinable ends the process.
TEST_DEBUG_SERVER::~TEST_DEBUG_SERVER() {
    Stop();
    Release();
}

// A valid holder also means that one Os_NetStartup is still to be undone, so closing it and the
// cleanup go together, and a second call does nothing.
void TEST_DEBUG_SERVER::Release() {
    if (holder != OS_INVALID_SOCKET) {
        Os_NetCloseSocket(holder);
        holder = OS_INVALID_SOCKET;
        Os_NetCleanup();
    }
}

void TEST_DEBUG_SERVER::SetName(uint32_t hash, const std::u16string& name) {
    std::lock_guard<std::mutex> hold(namesLock);
    names[hash] = name;
}

// May be called again on a running server. The names and counters carry over from the run before.
bool TEST_DEBUG_SERVER::Start(uint16_t fixedPort) {
    Stop();
    Release();
    uint16_t granted = 0;
    if (Os_NetStartup(OS_NET_VERSION_2_2, &granted) != 0) {
        return false;
    }
    // The holder takes the port first; made shareable afterwards, it lets the listener bind
    // the same port, and it keeps the port when the listener closes.
    holder = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    listener = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    OS_NET_ENDPOINT at = {kLoopback, fixedPort, 0};
    const uint32_t on = 1;
    // The order matters: with `fixedPort` 0 the first bind lets the system choose,
    // Os_NetGetSockName puts the chosen port into `at`, and the listener then binds that same
    // port.
    if (holder == OS_INVALID_SOCKET || listener == OS_INVALID_SOCKET ||
        Os_NetBind(holder, &at) != 0 || Os_NetGetSockName(holder, &at) != 0 ||
        Os_NetSetSockOpt(holder, OS_SOL_SOCKET, OS_SO_REUSEADDR, &on, sizeof(on)) != 0 ||
        Os_NetBind(listener, &at) != 0 || Os_NetListen(listener, 5) != 0) {
        if (listener != OS_INVALID_SOCKET) {
            Os_NetCloseSocket(listener);
        }
        listener = OS_INVALID_SOCKET;
        // Release does nothing without a holder, so the startup is undone here in that case;
        // otherwise Release does it. Both ways there is one cleanup for the one startup.
        if (holder == OS_INVALID_SOCKET) {
            Os_NetCleanup();
        }
        Release();
        return false;
    }
    port = at.port;
    // Cleared before the thread exists; a value left by an earlier Stop would end Serve at once.
    stop.store(false);
    thread = std::thread([this] { Serve(); });
    return true;
}

void TEST_DEBUG_SERVER::Stop() {
    if (!thread.joinable()) {
        return;
    }
    stop.store(true);
    // Serve closes its connection before it returns, and the listener is closed only after the
    // join, when the thread no longer uses it.
    thread.join();
    Os_NetCloseSocket(listener);
    listener = OS_INVALID_SOCKET;
}

void TEST_DEBUG_SERVER::Serve() {
    while (!stop.load()) {
        if (Os_NetWaitReadable(listener, kPollMs) != 1) {
            continue;
        }
        OS_SOCKET s = Os_NetAccept(listener, nullptr);
        if (s == OS_INVALID_SOCKET) {
            continue;
        }
        ++connections;
        // One connection at a time, as the client makes them.
        while (!stop.load()) {
            // An idle connection may stay open for any length of time. The limit in ReadExactly
            // starts to run only once something is readable.
            const int32_t ready = Os_NetWaitReadable(s, kPollMs);
            if (ready == 0) {
                continue;
            }
            if (ready < 0 || !HandleOne(s)) {
                break;
            }
        }
        Os_NetCloseSocket(s);
    }
}

// Collects a stream that may arrive in pieces, such as an 8-byte header as 3 and then 5 bytes. The
// time limit covers the whole call, not each piece.
bool TEST_DEBUG_SERVER::ReadExactly(OS_SOCKET s, void* buffer, uint32_t length) {
    uint8_t* p = static_cast<uint8_t*>(buffer);
    const auto until = std::chrono::steady_clock::now() + kReadLimit;
    while (length > 0) {
        if (stop.load() || std::chrono::steady_clock::now() > until) {
            return false;
        }
        const int32_t ready = Os_NetWaitReadable(s, kPollMs);
        if (ready == 0) {
            continue;
        }
        const int32_t n = ready < 0 ? -1 : Os_NetRecv(s, p, static_cast<int32_t>(length));
        if (n <= 0) {
            return false;
        }
        p += n;
        length -= static_cast<uint32_t>(n);
    }
    return true;
}

bool TEST_DEBUG_SERVER::SendAll(OS_SOCKET s, const void* data, uint32_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (length > 0) {
        const int32_t n = Os_NetSend(s, p, static_cast<int32_t>(length));
        if (n <= 0) {
            return false;
        }
        p += n;
        length -= static_cast<uint32_t>(n);
    }
    return true;
}

// The declared length counts the payload without the header: "go away" is announced as 7 bytes.
bool TEST_DEBUG_SERVER::Reply(OS_SOCKET s, uint32_t id, const std::string& payload) {
    std::string message(DEBUG_HEADER_SIZE, '\0');
    DebugMessage_WriteHeader(reinterpret_cast<uint8_t*>(&message[0]), id,
                             static_cast<uint32_t>(payload.size()));
    message += payload;
    return SendAll(s, message.data(), static_cast<uint32_t>(message.size()));
}

bool TEST_DEBUG_SERVER::HandleOne(OS_SOCKET s) {
    uint8_t wire[DEBUG_HEADER_SIZE];
    if (!ReadExactly(s, wire, sizeof(wire))) {
        return false;
    }
    const DEBUG_MESSAGE_HEADER header = DebugMessage_ReadHeader(wire);
    // Checked before the allocation below, so a bad length cannot ask for gigabytes; 65536 itself
    // still passes.
    if (header.length > 0x10000u) {
        return false;
    }
    std::vector<uint8_t> payload(header.length);
    if (header.length > 0 && !ReadExactly(s, payload.data(), header.length)) {
        return false;
    }
    // Read once, so a message is handled under one mode even if the test changes it meanwhile.
    const MODE m = static_cast<MODE>(mode.load());
    switch (header.id) {
        case DEBUG_MSG_HELLO:
            ++hellos;
            if (payload.size() >= 8) {
                lastHelloWord.store(DebugMessage_GetWord(payload.data()));
                lastToolHash.store(DebugMessage_GetWord(payload.data() + 4));
            }
            if (m == MODE_REFUSE_HELLO) {
                // The connection stays open after a refusal if the reply was sent; dropping it is
                // left to the client.
                return Reply(s, DEBUG_MSG_ERROR, "go away");
            }
            return Reply(s, DEBUG_MSG_HELLO_REPLY, "");
        case DEBUG_MSG_GOODBYE:
            ++goodbyes;
            Reply(s, DEBUG_MSG_GOODBYE, "");
            return false;
        case DEBUG_MSG_NAME_LOOKUP: {
            ++lookups;
            if (payload.size() < 8) {
                return Reply(s, DEBUG_MSG_ERROR, "bad lookup");
            }
            const uint32_t hash = DebugMessage_GetWord(payload.data());
            lastCapacity.store(DebugMessage_GetWord(payload.data() + 4));
            std::u16string name;
            bool known = false;
            {
                // Copies the name out, so the lock is not held while sending.
                std::lock_guard<std::mutex> hold(namesLock);
                auto it = names.find(hash);
                if (it != names.end()) {
                    name = it->second;
                    known = true;
                }
            }
            // These modes act before `known` is looked at, so they apply to unknown hashes too.
            switch (m) {
                case MODE_WRONG_ID:
                    return Reply(s, 0x12345678u, "what?");
                case MODE_ERROR_REPLY:
                    return Reply(s, DEBUG_MSG_ERROR, errorText);
                case MODE_HUGE_LENGTH: {
                    uint8_t h[DEBUG_HEADER_SIZE];
                    DebugMessage_WriteHeader(h, DEBUG_MSG_NAME_LOOKUP, 0x7FFFFFFFu);
                    // The explicit length is needed because the text starts with a zero byte; the
                    // 4 bytes are two characters.
                    return SendAll(s, h, sizeof(h)) && SendAll(s, "\0A\0B", 4);
                }
                case MODE_CLOSE_MID_MESSAGE: {
                    uint8_t h[DEBUG_HEADER_SIZE];
                    DebugMessage_WriteHeader(h, DEBUG_MSG_NAME_LOOKUP, 400);
                    SendAll(s, h, sizeof(h));
                    SendAll(s, "\0A\0B\0C", 6);
                    return false;
                }
                case MODE_SHORT_LENGTH: {
                    // One send, so the surplus arrives with the reply.
                    std::string message(DEBUG_HEADER_SIZE, '\0');
                    // For "BALL" this declares 2 bytes and sends 8, which leaves a surplus of 6.
                    DebugMessage_WriteHeader(reinterpret_cast<uint8_t*>(&message[0]),
                                             DEBUG_MSG_NAME_LOOKUP, 2);
                    message += BigEndianText(name);
                    return SendAll(s, message.data(), static_cast<uint32_t>(message.size()));
                }
                case MODE_CLOSE_ON_REQUEST:
                    return false;
                case MODE_SILENT:
                    // Keeps the connection open without an answer, so the client's own time limit
                    // has to end the wait.
                    return true;
                case MODE_LONG_REPLY:
                    return Reply(s, DEBUG_MSG_NAME_LOOKUP,
                                 BigEndianText(name) + std::string(padding, 'z'));
                default:
                    break;
            }
            if (!known) {
                return Reply(s, DEBUG_MSG_ERROR, errorText);
            }
            // Real servers send the terminator as part of the text.
            return Reply(s, DEBUG_MSG_NAME_LOOKUP, BigEndianText(name) + std::string(2, '\0'));
        }
        default:
            return Reply(s, DEBUG_MSG_ERROR, "unknown message");
    }
}
