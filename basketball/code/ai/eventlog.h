// The game event log: what happened in the game, by possession. Every module that notices an
// event worth remembering posts a GAME_EVENT (type, offence-relative place, both clocks, up to two
// roster players, a packed value) into the event store; each possession opens with a start
// marker carrying a TEAM_SITUATION snapshot (score, leads, lead changes, featured players), and
// the last five possessions stay addressable by number. Listeners hear every stored event at
// once. A few per-frame detectors post what no single module owns (an open teammate, the ball in
// the frontcourt, a loose ball), and each side keeps the notice of its last substitutions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/menus/eventstore.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    EVENT_LOG_WINDOW = 5,           // possessions kept addressable
    EVENT_LOG_LISTENER_DEPTH = 4,   // posts nested deeper inside listeners are stored, not told
    EVENT_LOG_NOTICE_WORDS = 5,
};

// One event: the second-area payload of a history record.
struct GAME_EVENT {
    float x;  // world x times the negated attack direction of the offence at posting
    float y;
    float z;  // world z times the attack direction: the offence always attacks towards +z
    float w;
    int32_t type;
    float gameTime;  // the event store's capped clock
    float realTime;  // its uncapped clock
    PLAYER_RECORD* player1;
    PLAYER_RECORD* player2;
    int32_t value;
    EVENT_NODE* record;  // the record that holds this event (written once it is stored)
};
static_assert(sizeof(GAME_EVENT) == 44);
static_assert(offsetof(GAME_EVENT, type) == 16);
static_assert(offsetof(GAME_EVENT, gameTime) == 20);
static_assert(offsetof(GAME_EVENT, player1) == 28);
static_assert(offsetof(GAME_EVENT, value) == 36);
static_assert(offsetof(GAME_EVENT, record) == 40);

// One side's block of the snapshot.
struct TEAM_SITUATION_SIDE {
    int16_t points;
    int8_t largestLead;
    int8_t pad;
    float trailingSince;  // -1 when not behind
    float lostLeadAt;
    float bigLeadSince;   // -1 when the lead is under 10
    float lastBigLead;    // -1 until a lead of 10 or more
    PLAYER_RECORD* featured;
};
static_assert(sizeof(TEAM_SITUATION_SIDE) == 24);

// The snapshot written into a possession's start marker.
struct TEAM_SITUATION {
    TEAM_AI_RECORD* offence;
    int8_t direction;
    int8_t pad5[3];
    TEAM_SITUATION_SIDE home;
    TEAM_SITUATION_SIDE away;
    int32_t pad56;
    int8_t pad60;
    int8_t period;
    int8_t pad62[2];
    float gameClock;
    uint8_t run;
    uint8_t leadChanges;
    int8_t marginAtChange;
    uint8_t ties;
    int32_t lastLeader;  // 1 home, 2 away, 0 nobody has led
    int32_t featuredFlag;
};
static_assert(sizeof(TEAM_SITUATION) == 80);
static_assert(offsetof(TEAM_SITUATION, home) == 8);
static_assert(offsetof(TEAM_SITUATION, away) == 32);
static_assert(offsetof(TEAM_SITUATION, period) == 61);
static_assert(offsetof(TEAM_SITUATION, gameClock) == 64);
static_assert(offsetof(TEAM_SITUATION, run) == 68);
static_assert(offsetof(TEAM_SITUATION, ties) == 71);
static_assert(offsetof(TEAM_SITUATION, lastLeader) == 72);
static_assert(offsetof(TEAM_SITUATION, featuredFlag) == 76);

typedef void (*EVENT_LOG_LISTENER_FN)(int32_t possession, GAME_EVENT* event);
// Owned by the registrant (static storage); the log only links it.
struct EVENT_LOG_LISTENER {
    EVENT_LOG_LISTENER_FN callback;
    EVENT_LOG_LISTENER* next;
};

struct EVENT_LOG_SLOT {
    EVENT_NODE* start;  // the possession's start marker, null when none
    float startTime;        // game time at its start
};

struct GAME_EVENT_LOG {
    int32_t possession;  // -1 before the first possession
    EVENT_LOG_SLOT window[EVENT_LOG_WINDOW];  // slot = possession mod 5
    EVENT_LOG_LISTENER* listeners;
};
static_assert(sizeof(GAME_EVENT_LOG) == 48);

// ---- Posting (nothing while the possession number is -1, except the prepared path) ----
// Types 1-105, 109 and 110 are stored as events; any other type is dropped.
void EventLog_Post(int32_t type, const VECTOR4* position, PLAYER_RECORD* player1, PLAYER_RECORD* player2, int32_t value);
void EventLog_PostForPlayers(int32_t type, COURT_ACTOR* actor1, COURT_ACTOR* actor2, int32_t value);
void EventLog_PostForActorsAt(int32_t type, const VECTOR4* position, COURT_ACTOR* actor1, COURT_ACTOR* actor2, int32_t value);
void EventLog_PostAtBall(int32_t type, PLAYER_RECORD* player1, PLAYER_RECORD* player2, int32_t value);
void EventLog_PrepareEvent(int32_t type, PLAYER_RECORD* player1, int32_t value, PLAYER_RECORD* player2,
                           const VECTOR4* position, GAME_EVENT* out);
void EventLog_PrepareForActors(int32_t type, COURT_ACTOR* actor1, int32_t value, COURT_ACTOR* actor2,
                               const VECTOR4* position, GAME_EVENT* out);
void EventLog_PrepareAtBall(int32_t type, PLAYER_RECORD* player1, int32_t value, PLAYER_RECORD* player2, GAME_EVENT* out);
void EventLog_PrepareForPlayers(int32_t type, COURT_ACTOR* actor1, int32_t value, COURT_ACTOR* actor2, GAME_EVENT* out);
// Appends a request the caller built (payloads sized by the store for the type); a stored
// second-area event is linked back and told to the listeners.
void EventLog_PostPrepared(const EVENT_RECORD* request);
void EventLog_StartPossession();
void EventLog_AddListener(EVENT_LOG_LISTENER* node);

// ---- State ----
int32_t EventLog_GetPossession();
float EventLog_GetGameTime();
int32_t EventLog_IsInWindow(int32_t possession);
int32_t EventLog_GetStartRecord(int32_t possession, EVENT_NODE** out);
TEAM_SITUATION* EventLog_GetPossessionStart(int32_t possession);
GAME_EVENT* EventLog_FindFirstInPossession(int32_t possession, int32_t type);
EVENT_NODE* GameEvent_IsPossessionStart(EVENT_NODE* record);
int32_t GameEvent_IsOrdinaryType(int32_t type);
PLAYER_RECORD* GameEvent_GetPlayer(const GAME_EVENT* event);
// The stored event of a record (null without one, or for the marker and the first-area types).
GAME_EVENT* GameEvent_OfRecord(EVENT_NODE* record);
// 1 when the pointer is an event the store holds now: a reference read from stored data (a
// director script's constant) is checked before it is followed.
int32_t GameEvent_IsHeld(const GAME_EVENT* event);
const GAME_EVENT_LOG* EventLog_Get();

// ---- Substitution notices (the home team game record selects home, anything else away) ----
void EventLog_SetSubstitutions(const TEAM_RECORD* side, PLAYER_RECORD* const players[EVENT_LOG_NOTICE_WORDS]);
void EventLog_GetSubstitutions(const TEAM_RECORD* side, PLAYER_RECORD* out[EVENT_LOG_NOTICE_WORDS]);
void EventLog_ClearSubstitutions(const TEAM_RECORD* side);
int32_t EventLog_HasNoSubstitutions(const TEAM_RECORD* side);
PLAYER_RECORD* EventLog_GetTeamFirstPlayer(const TEAM_RECORD* team);
PLAYER_RECORD* EventLog_GetTeamNextPlayer(const TEAM_RECORD* team, PLAYER_RECORD* player);

// ---- Lifecycle ----
void EventLog_Reset();
void EventLog_Init();
void EventLog_AdvanceClock(float dt);
void EventLog_Update(float dt);
void EventLog_Shutdown();
void EventLog_OnRecordEvicted(EVENT_NODE* record);

// The game clocks at which the rim and backboard hits were last posted (kept by their posters).
struct EVENT_LOG_HIT_CLOCKS {
    float rim;
    float backboard;
};
EVENT_LOG_HIT_CLOCKS* EventLog_GetHitClocks();
