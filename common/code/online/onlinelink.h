// The link of a session console: its network address and the round-trip time measured to it.
// The address's first word is the console's identity in every session lookup, so two instances
// on one machine (both 127.0.0.1) stay apart: the identity is the console's own number, the IPv4
// address and port follow it.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

struct ONLINE_NET_ADDRESS {
    uint32_t identity;  // 0: no address
    uint32_t ipv4;      // host order
    uint16_t port;      // the console's base port (the session ports are offsets of it)
    uint16_t reserved;
    uint8_t spare[28];
};
static_assert(sizeof(ONLINE_NET_ADDRESS) == 40, "the address record consoles carry");

// The owner's callback when a probe finishes: (owner, state, the two results).
typedef void (*ONLINELINK_CALLBACK)(void* owner, int32_t state, const float* results);

enum ONLINELINK_STATE : int32_t {
    ONLINELINK_IDLE = 0,
    ONLINELINK_WAITING = 1,  // a restart is pending
    ONLINELINK_PROBING = 2,
    ONLINELINK_DONE = 3,  // results valid
};

struct ONLINELINK {
    ONLINE_NET_ADDRESS address;
    ONLINELINK_CALLBACK callback;
    float results[2];  // round-trip milliseconds, and a second figure
    void* owner;
    const void* serviceSession;
    int32_t probeFlag;
    int32_t probeHandle;  // -1 none
    int32_t restartPending;
    int32_t hasAddress;
    int32_t active;
    int32_t state;
};

// The local machine's address (an identity of 0 until the client sets it).
const ONLINE_NET_ADDRESS* OnlineLink_GetLocalAddress();
void OnlineLink_SetLocalAddress(const ONLINE_NET_ADDRESS* address);

void OnlineLink_Init(ONLINELINK* link);
void OnlineLink_SetAddress(ONLINELINK* link, const ONLINE_NET_ADDRESS* address, int32_t activate);
// Stops this link and takes the other's address (activated) when it has one.
void OnlineLink_Assign(ONLINELINK* link, const ONLINELINK* other);
void OnlineLink_Activate(ONLINELINK* link);
void OnlineLink_Start(ONLINELINK* link, const void* serviceSession, void* owner, ONLINELINK_CALLBACK callback, int32_t probeFlag);
void OnlineLink_Update(ONLINELINK* link);
void OnlineLink_Stop(ONLINELINK* link);
float OnlineLink_GetSecondResult(const ONLINELINK* link);
// Equal identities (the first word); an address of identity 0 matches nothing.
int32_t OnlineLink_SameAddress(const ONLINE_NET_ADDRESS* a, const ONLINE_NET_ADDRESS* b);
int32_t OnlineLink_IsLocal(const ONLINE_NET_ADDRESS* address);

// The address on the wire: identity, IPv4 and port (10 bytes).
uint32_t OnlineLink_WriteAddress(ONLINE_MSG_WRITER* writer, const ONLINE_NET_ADDRESS* address);
uint32_t OnlineLink_ReadAddress(ONLINE_MSG_READER* reader, ONLINE_NET_ADDRESS* address);
