// The post-game lobby: the consoles of a finished online game mark themselves ready, vote and
// start a rematch in a new game session. Its messages are datagrams between the consoles' lobby
// peers, first byte the type; the session monitor keeps the per-console ready values aligned
// with the session's consoles.
#pragma once

#include <cstdint>

#include "common/code/online/onlinematch.h"

class ONLINESESSION;
class OBSERVER;

enum : int32_t {
    POSTGAME_CONSOLES = 10,
    POSTGAME_ROUNDS = 2,
    POSTGAME_PORT_BELOW_BASE = 50,  // the lobby's peer port: the console's base port less this
};

enum : uint8_t {
    POSTGAME_MSG_READY = 0,
    POSTGAME_MSG_SESSION = 1,
    POSTGAME_MSG_VOTE = 2,
};

struct POSTGAME_LOBBY_STATE {
    int32_t open;
    int32_t ready[POSTGAME_CONSOLES];
    int32_t readyCount;
    int32_t peer;  // -1 none
    ONLINESESSION* session;
    ONLINE_MATCH_CRITERIA criteria;
    int32_t wasHost;
    float timer;
    int32_t received;
    uint8_t sessionData[64];
    uint32_t sessionPort;
    int32_t round;
    uint8_t votes[POSTGAME_ROUNDS][POSTGAME_CONSOLES];
};

const POSTGAME_LOBBY_STATE* PostGameLobby_GetState();
void PostGameLobby_Open();
void PostGameLobby_Close();
// A received message; hostile input: cut short, unknown or from no console of the session, it
// changes nothing.
void PostGameLobby_OnMessage(const uint8_t* bytes, uint32_t length);
void PostGameLobby_SendToOthers(const void* bytes, uint32_t length);
void PostGameLobby_SetReady(int32_t value);
int32_t PostGameLobby_GetLocalReady();
int32_t PostGameLobby_GetReadyCount();
// The users of all the session's consoles.
int32_t PostGameLobby_CountUsers();
void PostGameLobby_ClearLocalReady();
void PostGameLobby_SendSession(ONLINESESSION* session);
// 1 unless the wait was closed from outside.
int32_t PostGameLobby_Vote();
int32_t PostGameLobby_VotesPending();
int32_t PostGameLobby_Rematch();
// "face_sad", "face_neutral", "face_happy" or "roster" (0 to 3; none otherwise).
const char* PostGameLobby_FaceName(int32_t i);
OBSERVER* PostGameLobby_GetMonitor();
