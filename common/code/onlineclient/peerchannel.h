// Acknowledged datagram channels between consoles (the session lobbies and the post-game lobby):
// an 8-byte header before each payload, a sequence number and an acknowledgement asked for where
// the sender wants delivery, and a copy of each such datagram kept in a block pool and sent again
// until it is acknowledged or the resend limit is reached.
#pragma once

#include <cstdint>

enum : uint32_t {
    PEER_CHANNEL_COUNT = 10,
    PEER_PENDING_COUNT = 32,
    PEER_HEADER_SIZE = 8,
    PEER_DATAGRAM_MAX = 1200,
    PEER_OPTION_ACKNOWLEDGED = 1u << 1,
    PEER_OPTION_NO_LENGTH = 1u << 2,
    PEER_CONTROL_WANTS_ACK = 0x4000,
    PEER_CONTROL_IS_ACK = 0x8000,
    PEER_STATE_ACTIVE = 1,
    PEER_STATE_FAILED = 2,
};

// A console's link address: its first word is the console address, the rest travels along.
struct ONLINE_PEER_ADDRESS {
    uint32_t console;  // IPv4, host order
    uint8_t rest[36];
};
static_assert(sizeof(ONLINE_PEER_ADDRESS) == 40, "the address record's layout");

typedef void (*PEER_HANDLER)(const uint8_t* payload, uint32_t length, uint32_t fromAddress, uint16_t fromPort, uint32_t value);

// The three pools (12 x 128, 8 x 384 and 8 x 1,200 bytes) cleared and every block marked free.
void PeerPool_Init();
uint32_t PeerPool_FreeBlocks();

// 0 when ten channels are open or the port cannot be bound.
int32_t PeerChannel_Open(int32_t* channel, const ONLINE_PEER_ADDRESS* address, uint16_t port, uint32_t value,
                         PEER_HANDLER handler);
void PeerChannel_Close(int32_t channel);
// The transport's answer (bytes sent, 0 or less when none). PEER_OPTION_ACKNOWLEDGED numbers it,
// asks for an acknowledgement and keeps a copy to send again; PEER_OPTION_NO_LENGTH writes a
// length field of 0.
int32_t PeerChannel_Send(int32_t channel, const void* bytes, uint32_t length, const ONLINE_PEER_ADDRESS* to,
                         uint16_t port, uint32_t options);
int32_t PeerChannel_SendTwo(int32_t channel, const void* first, uint32_t firstLength, const void* second,
                            uint32_t secondLength, const ONLINE_PEER_ADDRESS* to, uint16_t port, uint32_t options);
void PeerChannel_SetResend(int32_t channel, uint32_t limit, float interval);
int32_t PeerChannel_GetState(int32_t channel);
uint16_t PeerChannel_GetPort(int32_t channel);
uint32_t PeerChannel_PendingCount(int32_t channel);
// Every open channel's step: datagrams received and acknowledged, copies sent again or dropped.
void PeerChannel_UpdateAll();
