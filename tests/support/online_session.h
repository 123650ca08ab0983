// A real game session for the checks of the screens and overlays that follow one: this console
// (the session's current game session, not hosting until asked), users added to it and then to
// further consoles, consoles that join with one user, and the client's name entries.
#pragma once

#include <cstdint>

#include "common/code/online/onlinenames.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/onlinegame.h"

namespace test_online {

constexpr uint32_t kLocalIdentity = 1;

inline ONLINE_NET_ADDRESS Address(uint32_t identity) { return {identity, 0x7F000001u, 1100, 0, {}}; }

inline ONLINESESSION* Session() { return OnlineSession_GetCurrentGame(); }

inline void Close()
{
    PlayerSelect_End();
    OnlineSession_ResetAll();
    // A select begun with no session holds nothing.
    PlayerSelect_Begin();
    PlayerSelect_End();
    OnlineGame_Clear();
    OnlineNames_Clear();
    OnlineClient_SetValueClasses(nullptr, 0);
    OnlineLink_SetLocalAddress(nullptr);
    OnlineSession_SetLocalDescriptor(nullptr);
}

inline ONLINESESSION* Open()
{
    Close();
    const ONLINE_NET_ADDRESS local = Address(kLocalIdentity);
    OnlineLink_SetLocalAddress(&local);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 0x7E57u);
    OnlineSession_SetCurrentGame(s);
    s->AddLocalConsole(0);
    return s;
}

// This console hosts (1) or nobody does (0).
inline void SetHost(int32_t host) { Session()->hostIndex = host ? Session()->localIndex : -1; }

inline CONSOLE_DESCRIPTOR Descriptor(uint32_t identity, const char16_t* name, float rating)
{
    CONSOLE_DESCRIPTOR d = {};
    d.address = Address(identity);
    ConsoleDescriptor_SetId(&d, 0x5000u + identity);
    if (name != nullptr) {
        for (int32_t i = 0; name[i] != 0 && i < ONLINEUSER_NAME_CHARS; ++i) d.pads[0].name[i] = name[i];
        d.pads[0].rating = rating;
        d.userMask = 1;
    }
    return d;
}

// A console joins with one user (none for a null name): its watchers hear CONSOLE_ADDED.
inline ONLINECONSOLE* JoinConsole(const char16_t* name, float rating)
{
    ONLINESESSION* s = Session();
    const CONSOLE_DESCRIPTOR d = Descriptor(100u + static_cast<uint32_t>(s->consoleCount), name, rating);
    const CONSOLE_DESCRIPTOR_REF ref = {d.address, &d};
    return s->AddConsole(&ref, 0);
}

// The next user in session order: on this console while it has room, then on consoles that join.
inline ONLINEUSER* AddUser(const char16_t* name, float rating)
{
    ONLINESESSION* s = Session();
    ONLINECONSOLE* c = &s->consoles[s->consoleCount - 1];
    if (c->userCount >= ONLINECONSOLE_USERS_MAX) {
        c = JoinConsole(name, rating);
        return c != nullptr ? c->GetUser(0) : nullptr;
    }
    const int32_t pad = c->userCount;
    c->descriptor.pads[pad].rating = rating;
    const ONLINEUSER_FIELDS fields = {0, pad, name, 0x9000u + static_cast<ONLINE_ID>(OnlineSession_GetUserCount(s))};
    return ONLINECONSOLE_AddUser(c, &fields);
}

// The client's name entry of user n in session order.
inline void SetNameEntry(int32_t n, const char16_t* name, uint32_t flag)
{
    if (const ONLINEUSER* u = OnlineSession_GetUserAt(Session(), n)) OnlineNames_Set(u->userId, name, flag);
}

}  // namespace test_online
