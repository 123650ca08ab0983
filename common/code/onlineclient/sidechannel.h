// The side channel: datagrams to the online service beside the stream connection (to the
// service's address, its port + 1), and the service's datagrams back to the handler.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    SIDE_CHANNEL_SERVICE = 6,
    SIDE_CHANNEL_RECEIVE_MAX = 1300,
    SIDE_CHANNEL_TEXT_UNITS = 64,
};

struct SIDE_CHANNEL_MESSAGE {
    uint32_t value;
    ONLINE_ID id;
    char16_t text[SIDE_CHANNEL_TEXT_UNITS];
    uint32_t length;  // 1..1,299, or 0: no payload
    uint8_t payload[SIDE_CHANNEL_RECEIVE_MAX - 1];
};

int32_t SideChannel_Open(ONLINE_CALLBACK handler);
void SideChannel_Close();
int32_t SideChannel_IsOpen();
// The datagrams waiting, each to the handler as (0, message).
void SideChannel_Receive();
// To the service: the signed-in user's id, the kind and its value, `count` ids and the bytes.
int32_t SideChannel_Send(uint32_t kindValue, uint8_t kind, uint32_t count, const ONLINE_ID* ids, uint32_t length,
                         const void* bytes);
