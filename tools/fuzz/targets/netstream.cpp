// The stream socket's receive path: the server's end of a TCP connection on the loopback address
// hands over the input's payload in two parts, the second after the client's first receive, then
// ends its side; on UDP the payload comes as one datagram. The client takes it with the receive
// calls in the order and sizes the input's plan names (single receives, receives sized by the
// bytes available, whole-length receives). Every call stays inside its buffer, returns no more
// than it was given room for, and what arrives is the payload, in order. The server's end is
// taken on the same thread right after the connect, so nothing waits on another thread.
#include <cstring>

#include "host/net/sockets.h"
#include "net/netstream.h"
#include "tools/fuzz/fuzz.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001u;
constexpr uint32_t kPlanBytes = 8;
constexpr uint32_t kGuard = 16;
constexpr uint32_t kDatagramMost = 1400;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const char text[] = "stream payload: a few words that travel over the loopback address";
    for (const uint8_t plan : {0x00, 0x15, 0x2A, 0x3F}) {
        FUZZ_INPUT in(kPlanBytes, plan);
        for (uint32_t i = 0; i < kPlanBytes; ++i) in[i] = static_cast<uint8_t>(plan + 37 * i);
        for (uint32_t k = 0; k < 1u + plan / 16; ++k) in.insert(in.end(), text, text + sizeof text - 1);
        out->push_back(in);
    }
}

struct SERVER {
    OS_SOCKET listener = OS_INVALID_SOCKET;
    OS_SOCKET datagrams = OS_INVALID_SOCKET;
    OS_NET_ENDPOINT tcp = {kLoopback, 0, 0};
    OS_NET_ENDPOINT udp = {kLoopback, 0, 0};
};

SERVER* Server()
{
    static SERVER* server = [] {
        FUZZ_CHECK(Net_Init() == 1 || Net_GetLayer()->initialised, "no network layer");
        SERVER* s = new SERVER;
        s->listener = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
        FUZZ_CHECK(s->listener != OS_INVALID_SOCKET && Os_NetBind(s->listener, &s->tcp) == 0 &&
                       Os_NetGetSockName(s->listener, &s->tcp) == 0 && Os_NetListen(s->listener, 4) == 0,
                   "no listener");
        s->datagrams = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
        FUZZ_CHECK(s->datagrams != OS_INVALID_SOCKET && Os_NetBind(s->datagrams, &s->udp) == 0 &&
                       Os_NetGetSockName(s->datagrams, &s->udp) == 0,
                   "no datagram socket");
        return s;
    }();
    return server;
}

void SendAll(OS_SOCKET s, const uint8_t* data, uint32_t size)
{
    for (uint32_t at = 0; at < size;) {
        const int32_t n = Os_NetSend(s, data + at, static_cast<int32_t>(size - at));
        if (n <= 0) return;
        at += static_cast<uint32_t>(n);
    }
}

int32_t StopAfterMany(void* user)
{
    return ++*static_cast<int32_t*>(user) > 64 ? 1 : 0;
}

void CheckGuards(const std::vector<uint8_t>& buffer, uint32_t capacity)
{
    for (uint32_t i = 0; i < kGuard; ++i) {
        FUZZ_CHECK(buffer[i] == 0xA5, "a receive wrote before its buffer");
        FUZZ_CHECK(buffer[kGuard + capacity + i] == 0xA5, "a receive wrote past its buffer of %u bytes", capacity);
    }
}

void ReceiveStream(const uint8_t* plan, const uint8_t* payload, uint32_t size)
{
    NET_STREAM s;
    Stream_Init(&s);
    if (Stream_Connect(&s, 1, kLoopback, Server()->tcp.port) != NET_OK) return;
    Stream_SetReceiveTimeout(&s, 300);
    // The system finished the handshake: the server's end is there to take (the payload is small
    // enough for the system's buffers, so the sends do not wait for the receives).
    OS_SOCKET peer = Os_NetWaitReadable(Server()->listener, 1000) == 1 ? Os_NetAccept(Server()->listener, nullptr)
                                                                        : OS_INVALID_SOCKET;
    if (peer == OS_INVALID_SOCKET) {
        Stream_Close(&s);
        return;
    }
    // Whole-length receives ask for no more than has been sent: they would wait out the time-out.
    uint32_t sent = size / 2;
    SendAll(peer, payload, sent);
    uint32_t at = 0;
    for (uint32_t step = 0; step < 4 * kPlanBytes && Stream_IsConnected(&s); ++step) {
        if (step == 1 || sent == 0) {
            SendAll(peer, payload + sent, size - sent);
            sent = size;
            Os_NetShutdown(peer, OS_SD_SEND);
        }
        const uint8_t p = plan[step % kPlanBytes];
        uint32_t capacity = (static_cast<uint32_t>(p >> 2) + 1u) * 7u;
        std::vector<uint8_t> buffer(capacity + 2 * kGuard, 0xA5);
        uint8_t* into = buffer.data() + kGuard;
        uint32_t got = 0;
        int32_t r = NET_OK;
        switch (p & 3) {
            case 0: r = Stream_Receive(&s, into, capacity, &got); break;
            case 1: {
                uint32_t available = 0;
                Stream_BytesAvailable(&s, &available);
                FUZZ_CHECK(available <= size - at, "more bytes available than were left to send");
                r = Stream_Receive(&s, into, available < capacity ? available : capacity, &got);
                break;
            }
            case 2: {
                int32_t calls = 0;
                if (capacity > sent - at) capacity = sent - at;
                r = Stream_ReceiveAll(&s, into, capacity, StopAfterMany, &calls);
                got = r == NET_OK ? capacity : 0;
                break;
            }
            default: r = Stream_Receive(&s, into, 0, &got); break;
        }
        CheckGuards(buffer, (static_cast<uint32_t>(p >> 2) + 1u) * 7u);
        FUZZ_CHECK(got <= capacity, "a receive of %u bytes reported %u", capacity, got);
        if (r != NET_OK) break;
        FUZZ_CHECK(at + got <= size && std::memcmp(into, payload + at, got) == 0, "the bytes differ from the sent ones");
        at += got;
    }
    Stream_Close(&s);
    Os_NetCloseSocket(peer);
}

void ReceiveDatagram(const uint8_t* plan, const uint8_t* payload, uint32_t size)
{
    NET_STREAM s;
    Stream_Init(&s);
    if (Stream_Connect(&s, 0, kLoopback, Server()->udp.port) != NET_OK) return;
    Stream_SetReceiveTimeout(&s, 300);
    // The server's socket answers the client's own address with the payload as one datagram.
    uint32_t sent = 0;
    Stream_Send(&s, "?", 1, &sent);
    OS_NET_ENDPOINT from = {0, 0, 0};
    uint8_t ask[4];
    if (Os_NetWaitReadable(Server()->datagrams, 300) == 1 && Os_NetRecvFrom(Server()->datagrams, ask, 4, &from) == 1) {
        const int32_t n = static_cast<int32_t>(size < kDatagramMost ? size : kDatagramMost);
        Os_NetSendTo(Server()->datagrams, payload, n, &from);
        const uint32_t capacity = static_cast<uint32_t>(plan[0]) * 6u;
        std::vector<uint8_t> buffer(capacity + 2 * kGuard, 0xA5);
        uint32_t got = 0;
        NET_ADDRESS source = {0, 0, 0};
        if (Stream_ReceiveFrom(&s, buffer.data() + kGuard, capacity, &got, &source) == NET_OK) {
            FUZZ_CHECK(got <= capacity && got <= static_cast<uint32_t>(n), "a datagram receive reported %u bytes", got);
            FUZZ_CHECK(std::memcmp(buffer.data() + kGuard, payload, got) == 0, "the datagram's bytes differ");
            FUZZ_CHECK(source.address == kLoopback, "the datagram came from elsewhere");
        }
        CheckGuards(buffer, capacity);
    }
    Stream_Close(&s);
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < kPlanBytes) return;
    const uint8_t* payload = data + kPlanBytes;
    const uint32_t bytes = size - kPlanBytes;
    ReceiveStream(data, payload, bytes);
    ReceiveDatagram(data, payload, bytes);
}

const FUZZ_TARGET kTarget = {"netstream", Seeds, Run, 8192};

}  // namespace

FUZZ_REGISTER(kTarget)
