// A game session between console processes of one machine over the loopback service: a console's
// own ports and address, and the joining of the game another console hosts. Header only: a test
// folder that uses it links common_online and is given HOOP_ONLINESERVICE.
#pragma once

#include <cstdint>

#include "common/code/online/onlinelink.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlinehost.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace loopback_game {

inline ONLINE_NET_ADDRESS Address(uint32_t identity, uint16_t base) { return {identity, 0x7F000001u, base, 0, {}}; }

// This console's sessions take their ports from `base`, and it is known by `identity`.
inline void UseBase(uint32_t identity, uint16_t base)
{
    const ONLINESESSION_PORTS ports = {base, 100, 0, 50};
    OnlineSession_SetPorts(&ports);
    const ONLINE_NET_ADDRESS local = Address(identity, base);
    OnlineLink_SetLocalAddress(&local);
}

// Finds the game that the console `hostIdentity` hosts from `hostBase` and joins it as the active
// game session of two consoles; null when the search finds no such game or the join fails.
inline ONLINESESSION* FindAndJoin(uint32_t hostIdentity, uint16_t hostBase)
{
    static bool searched = false;
    searched = false;
    if (OnlineHost_Search(0, 0, [](int32_t code, void* data) { searched = searched || code != 0 || data == nullptr; }) != 1) return nullptr;
    if (!loopback::RunFor(10.0f, [] { return searched; })) return nullptr;
    for (uint32_t i = 0; i < OnlineHost_GetResultCount(); ++i) {
        ONLINE_NET_ADDRESS host = {};
        uint16_t port = 0;
        if (!SessionTransport_GetHostAddress(OnlineHost_GetResult(i), &host, &port) || host.identity != hostIdentity || host.port != hostBase)
            continue;
        ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
        OnlineSession_SetActive(s);
        JOIN_RECORD join = {};
        join.found = OnlineHost_GetResult(i);
        join.capacity = 2;
        join.port = port;
        join.hostAddress = host;
        return s->Join(&join) ? s : nullptr;
    }
    return nullptr;
}

}  // namespace loopback_game
