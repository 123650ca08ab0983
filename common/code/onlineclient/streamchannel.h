// Framed stream channels between consoles (the game session's console connections) and the
// listeners that accept them: each message travels behind a u32 length prefix, through a send
// ring of 20,480 bytes and a receive buffer of 10,290, one message delivered a step.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/peerchannel.h"

enum : uint32_t {
    STREAM_CHANNEL_COUNT = 20,
    STREAM_LISTENER_COUNT = 5,
    STREAM_RING_SIZE = 20480,
    STREAM_RECEIVE_SIZE = 10290,
    STREAM_STATE_IDLE = 0,
    STREAM_STATE_CONNECTED = 2,
};

typedef void (*STREAM_HANDLER)(const uint8_t* message, uint32_t length, uint32_t fromAddress, uint16_t fromPort, uint32_t value);

void StreamChannel_InitAll();
int32_t StreamChannel_Open(int32_t* channel, uint32_t value, STREAM_HANDLER handler);
int32_t StreamChannel_Connect(int32_t channel, const ONLINE_PEER_ADDRESS* address, uint16_t port);
// 1 when queued: a connected channel with room for the prefix and the bytes (room must exceed them).
int32_t StreamChannel_Send(int32_t channel, const void* bytes, uint32_t length);
int32_t StreamChannel_Close(int32_t channel);
uint32_t StreamChannel_GetFreeSpace(int32_t channel);
uint32_t StreamChannel_GetAddress(int32_t channel);
uint16_t StreamChannel_GetPort(int32_t channel);
int32_t StreamChannel_IsConnected(int32_t channel);
int32_t StreamChannel_IsIdle(int32_t channel);
// 1 while a connection asked for is not yet made (the channel is idle meanwhile).
int32_t StreamChannel_IsConnecting(int32_t channel);
int32_t StreamChannel_IsInUse(int32_t channel);
void StreamChannel_UpdateAll();

// A listener on a port (0: one the system picks); at most five.
int32_t StreamListener_Open(int32_t* listener, uint16_t port);
void StreamListener_Close(int32_t listener);
uint16_t StreamListener_GetPort(int32_t listener);
// 1 when a connection waited: it becomes the (opened, unconnected) channel's, with its address.
int32_t StreamListener_Accept(int32_t listener, int32_t channel, ONLINE_PEER_ADDRESS* address);
