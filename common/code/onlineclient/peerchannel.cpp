/*
 * Carries datagrams over UDP sockets and repeats those that want an acknowledgement until one
 * arrives or the resend limit is reached. PeerChannel_SendTwo builds the header, keeps a copy of
 * an acknowledged packet in a block from pools shared by all channels, and sends it.
 * PeerChannel_UpdateAll drives the rest: Step empties the socket, answers and matches
 * acknowledgements, passes payloads to the handler, then resends what has timed out. PeerPool_Init
 * has to run before the first acknowledged send, because a block without the free mark is never
 * handed out.
 */
#include "common/code/onlineclient/peerchannel.h"

#include <cstring>

#include "core/ticks.h"
#include "host/net/sockets.h"

namespace {

// Fills the first 8 bytes of a free block. A kept packet cannot look free, because it starts with
// the header, whose bytes 6 and 7 are 0.
constexpr uint8_t kFree = 0x69;

struct POOL {
    uint32_t size;
    uint32_t count;
    uint8_t* blocks;
};

uint8_t g_pool1[12][128];
uint8_t g_pool2[8][384];
uint8_t g_pool3[8][1200];
// Ordered by rising block size, which TakeBlock relies on to find the smallest that fits.
POOL g_pools[3] = {{128, 12, &g_pool1[0][0]}, {384, 8, &g_pool2[0][0]}, {1200, 8, &g_pool3[0][0]}};

// An unacknowledged packet. The slot owns its block while the in-use bit is set, so the block is
// freed before the slot is reset.
struct PENDING {
    uint8_t* block;
    uint32_t length;
    uint32_t address;
    uint16_t port;
    ONLINE_PEER_ADDRESS record;
    float timer;
    // Sequence 5 after three resends reads 0x40030005.
    uint32_t control;  // bits 0-15 sequence, 16-29 resends, 30 in use
};

struct CHANNEL {
    PENDING pending[PEER_PENDING_COUNT];
    int64_t lastStep;
    uint32_t state;
    float interval;
    uint32_t limit;
    PEER_HANDLER handler;
    uint32_t value;
    // The number the next acknowledged packet gets, kept within 14 bits.
    uint16_t sequence;
    // The local port actually bound; acknowledgements carry it in header bytes 2 and 3.
    uint16_t port;
    uint32_t inUse;
    OS_SOCKET socket;
};

CHANNEL g_channels[PEER_CHANNEL_COUNT];
uint32_t g_open = 0;

constexpr uint32_t kInUse = 1u << 30;

// Null for an index out of range or a closed channel, which lets the public calls take any number.
CHANNEL* Of(int32_t channel)
{
    if (channel < 0 || channel >= static_cast<int32_t>(PEER_CHANNEL_COUNT) || !g_channels[channel].inUse) return nullptr;
    return &g_channels[channel];
}

bool IsFree(const uint8_t* block)
{
    for (int32_t i = 0; i < 8; ++i)
        if (block[i] != kFree) return false;
    return true;
}

void FreeBlock(uint8_t* block)
{
    if (block != nullptr) std::memset(block, kFree, 8);
}

// The block is not marked as taken here: it stays free until the caller copies a packet over the
// mark. A length of 130 skips the 128-byte pool and takes a 384-byte block.
uint8_t* TakeBlock(uint32_t length)
{
    for (POOL& pool : g_pools) {
        if (pool.size < length) continue;
        for (uint32_t i = 0; i < pool.count; ++i) {
            uint8_t* block = pool.blocks + i * pool.size;
            if (IsFree(block)) return block;
        }
        return nullptr;  // the smallest pool that fits is full
    }
    return nullptr;
}

int32_t SendRaw(CHANNEL* c, const uint8_t* packet, uint32_t length, uint32_t address, uint16_t port)
{
    const OS_NET_ENDPOINT to = {address, port, 0};
    return Os_NetSendTo(c->socket, packet, static_cast<int32_t>(length), &to);
}

// Without a free slot or block no copy is kept, and the datagram is still sent, but only once.
void KeepCopy(CHANNEL* c, const uint8_t* packet, uint32_t length, const ONLINE_PEER_ADDRESS* to, uint16_t port, uint16_t sequence)
{
    PENDING* slot = nullptr;
    for (PENDING& p : c->pending) {
        if ((p.control & kInUse) == 0) {
            slot = &p;
            break;
        }
    }
    if (slot == nullptr || length > PEER_DATAGRAM_MAX) return;
    uint8_t* block = TakeBlock(length);
    if (block == nullptr) return;
    std::memcpy(block, packet, length);
    slot->block = block;
    slot->length = length;
    slot->address = to->console;
    slot->port = port;
    slot->record = *to;
    slot->timer = c->interval;
    // The resend count starts at 0, as the sequence fills only the low 14 bits.
    slot->control = sequence | kInUse;
}

void Step(int32_t index, CHANNEL* c)
{
    // Time since this channel's previous step, used below to run down the resend timers.
    const int64_t now = Time_ReadTicks();
    const float dt = static_cast<float>(now - c->lastStep) * Time_SecondsPerTick();
    c->lastStep = now;
    uint8_t datagram[PEER_DATAGRAM_MAX];
    for (;;) {
        if (Os_NetWaitReadable(c->socket, 0) != 1) break;
        OS_NET_ENDPOINT from{};
        const int32_t got = Os_NetRecvFrom(c->socket, datagram, sizeof datagram, &from);
        if (got < 0) break;
        if (got < static_cast<int32_t>(PEER_HEADER_SIZE)) continue;  // no header: nothing to read
        const uint16_t length = static_cast<uint16_t>(datagram[0] | datagram[1] << 8);
        const uint16_t control = static_cast<uint16_t>(datagram[4] | datagram[5] << 8);
        if ((control & PEER_CONTROL_IS_ACK) != 0) {
            for (PENDING& p : c->pending) {
                // An acknowledgement that matches no copy is ignored, as happens when a resent
                // packet is acknowledged twice.
                if ((p.control & kInUse) != 0 && (p.control & 0x3FFFu) == (control & 0x3FFFu)) {
                    FreeBlock(p.block);
                    p = PENDING{};
                    break;
                }
            }
            continue;
        }
        if ((control & PEER_CONTROL_WANTS_ACK) != 0) {
            // Returns the same sequence with the wanting bit replaced by the acknowledging one:
            // control 0x4005 is answered with 0x8005. The length of 6 stands for an empty payload.
            const uint8_t ack[PEER_HEADER_SIZE] = {6, 0, static_cast<uint8_t>(c->port), static_cast<uint8_t>(c->port >> 8),
                                                   static_cast<uint8_t>(control), static_cast<uint8_t>(((control & 0x3FFFu) | PEER_CONTROL_IS_ACK) >> 8), 0, 0};
            // Sent for every arrival, repeats included, because the earlier acknowledgement may
            // have been lost. The handler below also gets the repeats.
            SendRaw(c, ack, sizeof ack, from.address, from.port);
        }
        // The payload is what arrived past the header, never more than the length field claims.
        uint32_t payload = static_cast<uint32_t>(got) - PEER_HEADER_SIZE;
        // The length field counts the payload plus 6. A field of 16 with 12 bytes arrived gives
        // 10, a field of 20 gives 12, and 0 means all that arrived.
        if (length != 0) payload = length < 6 ? 0 : (length - 6u < payload ? length - 6u : payload);
        if (c->handler != nullptr) c->handler(datagram + PEER_HEADER_SIZE, payload, from.address, from.port, c->value);
        // By then the channel record is reset and its socket closed, so neither may be used again.
        if (!g_channels[index].inUse) return;  // the handler closed it
    }
    for (PENDING& p : c->pending) {
        if ((p.control & kInUse) == 0) continue;
        p.timer -= dt;
        if (p.timer >= 0.0f) continue;
        const uint32_t resends = (p.control >> 16) & 0x3FFFu;
        // A copy sent to the broadcast address is dropped at its first timeout without a resend.
        // For others, running out of resends marks the whole channel failed.
        if (p.address == 0xFFFFFFFFu || resends >= c->limit) {
            if (resends >= c->limit) c->state = PEER_STATE_FAILED;
            FreeBlock(p.block);
            p = PENDING{};
            continue;
        }
        SendRaw(c, p.block, p.length, p.address, p.port);
        // Replaces only the resend count; the sequence and the in-use bit stay, so a late
        // acknowledgement still matches.
        p.control = (p.control & ~(0x3FFFu << 16)) | ((resends + 1) << 16);
        p.timer = c->interval;
    }
}

}  // namespace

void PeerPool_Init()
{
    for (POOL& pool : g_pools) {
        std::memset(pool.blocks, 0, pool.size * pool.count);
        for (uint32_t i = 0; i < pool.count; ++i) FreeBlock(pool.blocks + i * pool.size);
    }
}

uint32_t PeerPool_FreeBlocks()
{
    uint32_t count = 0;
    for (const POOL& pool : g_pools)
        for (uint32_t i = 0; i < pool.count; ++i) count += IsFree(pool.blocks + i * pool.size) ? 1 : 0;
    return count;
}

int32_t PeerChannel_Open(int32_t* channel, const ONLINE_PEER_ADDRESS*, uint16_t port, uint32_t value, PEER_HANDLER handler)
{
    if (g_open >= PEER_CHANNEL_COUNT) return 0;
    // Ends within the array because fewer than PEER_CHANNEL_COUNT channels are open here, which
    // needs g_open to agree with the inUse flags.
    int32_t index = 0;
    while (g_channels[index].inUse) ++index;
    const OS_SOCKET socket = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    if (socket == OS_INVALID_SOCKET) return 0;
    const OS_NET_ENDPOINT here = {0, port, 0};
    uint32_t on = 1;
    // Non-blocking mode keeps a receive from stalling the update.
    if (Os_NetBind(socket, &here) != 0 || Os_NetIoctl(socket, OS_FIONBIO, &on) != 0) {
        Os_NetCloseSocket(socket);
        return 0;
    }
    OS_NET_ENDPOINT bound{};
    // Read back because a requested port of 0 lets the system choose one.
    Os_NetGetSockName(socket, &bound);
    CHANNEL& c = g_channels[index];
    c = CHANNEL{};
    c.lastStep = Time_ReadTicks();
    c.state = PEER_STATE_ACTIVE;
    // By default a copy is resent every half second, 16 times, and the channel fails at the
    // timeout after that, about 8.5 seconds after the send.
    c.interval = 0.5f;
    c.limit = 16;
    c.handler = handler;
    c.value = value;
    c.sequence = 1;
    c.port = bound.port;
    c.inUse = 1;
    c.socket = socket;
    ++g_open;
    if (channel != nullptr) *channel = index;
    return 1;
}

void PeerChannel_Close(int32_t channel)
{
    CHANNEL* c = Of(channel);
    if (c == nullptr) return;
    // The pools are shared, so blocks not returned here would be lost to the other channels.
    for (PENDING& p : c->pending)
        if ((p.control & kInUse) != 0) FreeBlock(p.block);
    Os_NetCloseSocket(c->socket);
    *c = CHANNEL{};
    --g_open;
}

// Joins two pieces into one datagram, at most 1,192 bytes together. A null piece counts as empty
// whatever its length says.
int32_t PeerChannel_SendTwo(int32_t channel, const void* first, uint32_t firstLength, const void* second,
                            uint32_t secondLength, const ONLINE_PEER_ADDRESS* to, uint16_t port, uint32_t options)
{
    CHANNEL* c = Of(channel);
    if (c == nullptr || to == nullptr) return 0;
    if (first == nullptr) firstLength = 0;
    if (second == nullptr) secondLength = 0;
    const uint32_t length = firstLength + secondLength;
    if (length > PEER_DATAGRAM_MAX - PEER_HEADER_SIZE) return 0;
    uint8_t packet[PEER_DATAGRAM_MAX];
    const uint16_t lengthField = (options & PEER_OPTION_NO_LENGTH) != 0 ? 0 : static_cast<uint16_t>(length + 6);
    uint16_t control = 0;
    if ((options & PEER_OPTION_ACKNOWLEDGED) != 0) {
        control = static_cast<uint16_t>((c->sequence & 0x3FFFu) | PEER_CONTROL_WANTS_ACK);
        c->sequence = static_cast<uint16_t>((c->sequence + 1) & 0x3FFFu);
        // A failed channel becomes active again with the next acknowledged send.
        c->state = PEER_STATE_ACTIVE;
    }
    const uint8_t header[PEER_HEADER_SIZE] = {static_cast<uint8_t>(lengthField), static_cast<uint8_t>(lengthField >> 8),
                                              static_cast<uint8_t>(port), static_cast<uint8_t>(port >> 8),
                                              static_cast<uint8_t>(control), static_cast<uint8_t>(control >> 8), 0, 0};
    std::memcpy(packet, header, sizeof header);
    if (firstLength > 0) std::memcpy(packet + PEER_HEADER_SIZE, first, firstLength);
    if (secondLength > 0) std::memcpy(packet + PEER_HEADER_SIZE + firstLength, second, secondLength);
    // Kept before the send, so a datagram the transport refuses is still tried again later.
    if ((options & PEER_OPTION_ACKNOWLEDGED) != 0) KeepCopy(c, packet, length + PEER_HEADER_SIZE, to, port, control & 0x3FFFu);
    return SendRaw(c, packet, length + PEER_HEADER_SIZE, to->console, port);
}

int32_t PeerChannel_Send(int32_t channel, const void* bytes, uint32_t length, const ONLINE_PEER_ADDRESS* to,
                         uint16_t port, uint32_t options)
{
    return PeerChannel_SendTwo(channel, bytes, length, nullptr, 0, to, port, options);
}

// The limit applies at once to copies already waiting; the interval applies to each from its next
// resend.
void PeerChannel_SetResend(int32_t channel, uint32_t limit, float interval)
{
    if (CHANNEL* c = Of(channel)) {
        c->limit = limit;
        c->interval = interval;
    }
}

int32_t PeerChannel_GetState(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    return c != nullptr ? static_cast<int32_t>(c->state) : 0;
}

uint16_t PeerChannel_GetPort(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    return c != nullptr ? c->port : 0;
}

uint32_t PeerChannel_PendingCount(int32_t channel)
{
    const CHANNEL* c = Of(channel);
    uint32_t n = 0;
    if (c != nullptr)
        for (const PENDING& p : c->pending) n += (p.control & kInUse) != 0 ? 1 : 0;
    return n;
}

void PeerChannel_UpdateAll()
{
    // A failed channel is not stepped, so it neither receives nor resends until an acknowledged
    // send makes it active.
    for (int32_t i = 0; i < static_cast<int32_t>(PEER_CHANNEL_COUNT); ++i)
        if (g_channels[i].inUse && g_channels[i].state == PEER_STATE_ACTIVE) Step(i, &g_channels[i]);
}
