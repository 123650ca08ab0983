// The online-game state (eight words that mark an online game as running and carry a few of its
// values, read all over the game) and the online player select: which console took which player
// of the two teams' slots, kept aligned with the consoles of the current game session by a
// session monitor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/online/onlinelink.h"

class ONLINESESSION;
class ONLINECONSOLE;
class ONLINEUSER;
struct TEXT_HANDLE;

// ---- The online-game state ----
struct ONLINE_GAME_STATE {
    int32_t side;       // 0: the first side record of the game-event hooks
    int32_t mode;       // the game-event hooks act when it is 1
    int32_t starIndex;  // 0 to 4: the highest-rated of the home team's first five
    int32_t active;     // an online game runs
    int32_t finished;
    int32_t pending;  // read and then cleared by the game-event hooks
    int32_t hold;
    float readyTime;  // seconds
};
static_assert(sizeof(ONLINE_GAME_STATE) == 32, "eight words");

enum : int32_t { ONLINE_GAME_READY_SECONDS = 120 };

const ONLINE_GAME_STATE* OnlineGame_GetState();
int32_t OnlineGame_GetSide();
void OnlineGame_SetSide(int32_t value);
int32_t OnlineGame_GetMode();
void OnlineGame_SetMode(int32_t value);
int32_t OnlineGame_GetStarIndex();
void OnlineGame_SetStarIndex(int32_t value);
int32_t OnlineGame_IsActive();
int32_t OnlineGame_IsFinished();
int32_t OnlineGame_GetPending();
void OnlineGame_SetPending(int32_t value);
int32_t OnlineGame_GetHold();
void OnlineGame_SetHold(int32_t value);
// The ready time while an online game runs, else 120 s.
float OnlineMatch_GetReadyTime();
void OnlineMatch_SetReadyTime(float seconds);
// The game's start: words 0 to 6 cleared, the ready time kept, then the active flag set.
void OnlineGame_Begin();
// The game's leave: not active, finished.
void OnlineGame_MarkFinished();
// All eight words cleared.
void OnlineGame_Clear();

// ---- The player select ----
enum : int32_t {
    PLAYERSELECT_TEAMS = 2,
    PLAYERSELECT_SLOTS = 5,
    PLAYERSELECT_ENTRIES = PLAYERSELECT_TEAMS * PLAYERSELECT_SLOTS,
    PLAYERSELECT_MAX_TAKEN = 5,  // a team's players that consoles may take
};

struct PLAYERSELECT_ENTRY {
    int32_t team;
    int32_t alternate;
    int32_t slot;
    void* player;  // the team's on-court player of the slot (none in the alternate table)
    int32_t taken;
    ONLINE_NET_ADDRESS taker;  // its first word is the key consoles are compared by
};
static_assert(sizeof(PLAYERSELECT_ENTRY) == 60, "a slot entry");

// A console's choice as it travels.
struct PLAYERSELECT_CHOICE {
    uint8_t team;
    uint8_t slot;
    uint8_t alternate;
    uint8_t unused0;
    ONLINE_NET_ADDRESS console;
    uint8_t selected;  // 1 takes the entry, 0 gives it back
    uint8_t unused1[3];
};
static_assert(sizeof(PLAYERSELECT_CHOICE) == 48, "a choice record");

struct PLAYERSELECT_STATE {
    PLAYERSELECT_ENTRY slots[PLAYERSELECT_ENTRIES];
    PLAYERSELECT_ENTRY alternates[PLAYERSELECT_ENTRIES];
    PLAYERSELECT_ENTRY* choices[10];  // by console index in the game session
    int32_t started;
    int32_t spare;
};

// The on-court player of a team's slot (team 0 home), filled by the league at start.
typedef void* (*PLAYERSELECT_PLAYER_SOURCE)(int32_t team, int32_t slot);
void PlayerSelect_SetPlayerSource(PLAYERSELECT_PLAYER_SOURCE source);

// The host console of the current game session (none without one); the monitor is attached.
ONLINECONSOLE* PlayerSelect_Begin();
void PlayerSelect_End();
int32_t PlayerSelect_IsRunning();
void PlayerSelect_InitSlots();
void PlayerSelect_ApplyChoice(const PLAYERSELECT_CHOICE* choice);
// The local console takes (selected 1) or gives back an entry: applied here first.
void PlayerSelect_SendChoice(int32_t team, int32_t slot, int32_t alternate, int32_t selected);
int32_t PlayerSelect_IsTaken(int32_t team, int32_t slot, int32_t alternate);
void* PlayerSelect_GetPlayer(int32_t team, int32_t slot);
// None when the entry is free; an entry whose console has left the active session is freed.
ONLINEUSER* PlayerSelect_GetTakerUser(int32_t team, int32_t slot, int32_t alternate);
void PlayerSelect_GetTakerName(TEXT_HANDLE* out, int32_t team, int32_t slot, int32_t alternate);
int32_t PlayerSelect_IsLocalCursorOn(int32_t team, int32_t slot, int32_t alternate);
int32_t PlayerSelect_CountTaken(int32_t team);
struct ONLINE_MSG_WRITER;
struct ONLINE_MSG_READER;
uint32_t PlayerSelect_WriteChoices(ONLINE_MSG_WRITER* writer);
void PlayerSelect_ReadChoices(ONLINE_MSG_READER* reader);
const PLAYERSELECT_STATE* PlayerSelect_GetState();

class OBSERVER;
OBSERVER* PlayerSelect_GetMonitor();
