// The team defence: each team's defence record (matchups with their ages, help pairings, the set
// it plays), the table of the 24 defence sets with their hooks, the shared per-frame defence state
// of the team on defence, and the per-frame team-defence update that drives matchups, help,
// double teams, steals, fouls and the set's own update in a fixed order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/guardspot.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct TEXT_HANDLE;

enum : int32_t {
    DEFENSE_SET_COUNT = 24,
    DEFENSE_POSITIONS = 5,
};

// Set indexes the code names.
enum : int32_t {
    DEFSET_NONE = 0,
    DEFSET_MAN = 1,
    DEFSET_ZONE_23 = 2,
    DEFSET_ZONE_32 = 4,
    DEFSET_ZONE_131 = 6,
    DEFSET_BOX_AND_ONE = 8,
    DEFSET_HALF_PRESS = 12,
    DEFSET_THREE_QUARTER_PRESS = 13,
    DEFSET_FULL_PRESS = 14,
    DEFSET_HALF_TRAP = 15,
    DEFSET_THREE_QUARTER_TRAP = 16,
    DEFSET_FULL_TRAP = 17,
    DEFSET_TRANSITION = 21,
    DEFSET_PRACTICE = 22,
    DEFSET_STREET = 23,
};

// Set flags.
enum : uint32_t {
    DEFSET_FLAG_NEEDS_FIVE = 0x01,
    DEFSET_FLAG_ANNOUNCED = 0x02,
    DEFSET_FLAG_ZONE = 0x04,
    DEFSET_FLAG_TRAP = 0x08,
    DEFSET_FLAG_PRESS = 0x10,
    DEFSET_FLAG_TRANSITION = 0x40,
    DEFSET_FLAG_BOX_AND_ONE = 0x80,
};

// Spot flag bits (GUARD_TARGET.flags as the defence writes it).
enum : uint32_t {
    DEFSPOT_BEATEN = 0x01,
    DEFSPOT_ENGAGED = 0x04,
    DEFSPOT_BACKED_OFF = 0x08,
    DEFSPOT_IN_PATH = 0x10,
};

struct HELP_PAIRING {
    COURT_ACTOR* target;
    int32_t kind;  // 1 or 2: the double-team behaviour that sent him
};

// One per team, zeroed at gameplay init; TEAM_AI_RECORD.defenceSet points to its own.
struct TEAM_DEFENSE {
    HELP_PAIRING help[DEFENSE_POSITIONS];          // 0-9
    COURT_ACTOR* positionMatchup[DEFENSE_POSITIONS];  // 10-14
    COURT_ACTOR* matchup[DEFENSE_POSITIONS];          // 15-19
    float matchupAge[DEFENSE_POSITIONS];              // 20-24
    COURT_ACTOR* helpDefender;                        // 25
    int32_t baseSet;                                  // 26
    int32_t currentSet;                               // 27
    int32_t backcourtCrossings;                       // 28
    int32_t sprintCrossings;                          // 29
    int32_t sprintSeen;                               // 30
    int32_t inBackcourt;                              // 31
    float setTime;                                    // 32
    COURT_ACTOR* fouler;                              // 33
    int32_t fouling;                                  // 34
};
static_assert(sizeof(TEAM_DEFENSE) == 35 * 4);
static_assert(offsetof(TEAM_DEFENSE, positionMatchup) == 40);
static_assert(offsetof(TEAM_DEFENSE, matchup) == 60);
static_assert(offsetof(TEAM_DEFENSE, helpDefender) == 100);
static_assert(offsetof(TEAM_DEFENSE, setTime) == 128);
static_assert(offsetof(TEAM_DEFENSE, fouling) == 136);

typedef void (*DEFSET_ENTER_FN)(TEAM_AI_RECORD* team, int32_t extent);
typedef void (*DEFSET_TEAM_FN)(TEAM_AI_RECORD* team);
typedef void (*DEFSET_SPOT_FN)(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
typedef void* (*DEFSET_QUERY_FN)(COURT_ACTOR* defender, COURT_ACTOR* attacker, void* out);

// A constant record of ten words.
struct DEFENSE_SET {
    const char16_t* name;
    int32_t nameTextId;
    int32_t menuTextId;
    DEFSET_ENTER_FN enter;
    DEFSET_TEAM_FN update;
    DEFSET_TEAM_FN exit;
    DEFSET_SPOT_FN spot;
    DEFSET_QUERY_FN query;
    int32_t extent;  // 1 half court, 2 three-quarter court, 3 full court, 0 otherwise
    uint32_t flags;  // DEFSET_FLAG_*
};
static_assert(sizeof(DEFENSE_SET) == 40);

struct DEFENDER_STATE {
    VECTOR4 spot;
    VECTOR4 helpSpot;
    COURT_ACTOR* ballFocus;
    int32_t zoneSide;
    float helpWeight;
    float guardTime;
    float switchBackTimer;
    float swapTime;
    int32_t tight;
    int32_t sideChoice;
    int32_t zoneFollow;
    int32_t helpActive;
    int32_t helpSpotValid;
    int32_t helpBehind;
    int32_t farFromHolder;
};

struct ATTACKER_STATE {
    int32_t inRange;
    int32_t nearBasket;
    int32_t farOut;
    int32_t deep;
    int32_t rightSide;
};

// The shared record of the team currently defending.
struct DEFENSE_STATE {
    DEFENDER_STATE defenders[DEFENSE_POSITIONS];
    ATTACKER_STATE attackers[DEFENSE_POSITIONS];
    int32_t setExtent;
    uint32_t setFlags;
    COURT_ACTOR* doubler;
    COURT_ACTOR* doubleTarget;
    float nextPostDouble;
    float nextStarDouble;
    int32_t doubleRequest;
    int32_t stealState;
    float nextStealCheck;
    float nextReach[DEFENSE_POSITIONS];
    float pressureTime[DEFENSE_POSITIONS];
    int32_t hold;
};

// The set table (24 rows) and a row by index: indexes outside 0-23 read the "None" row.
const DEFENSE_SET* DefenseSet_Get(int32_t set);
const char16_t* DefenseSet_GetName(int32_t set);
// The set's name as a text handle (its name text id); `out` holds nothing yet.
TEXT_HANDLE* DefenseSet_GetNameText(TEXT_HANDLE* out, int32_t set);
int32_t DefenseSet_GetMenuTextId(int32_t set);
int32_t DefenseSet_IsAnnounced(int32_t set);
int32_t DefenseSet_NeedsFive(int32_t set);
int32_t DefenseSet_IsZone(int32_t set);
int32_t DefenseSet_IsPress(int32_t set);
int32_t DefenseSet_GetExtent(int32_t set);
// A set index as it arrives from a call table, a menu or stored data, held to the table:
// outside 0-23 it is man to man.
int32_t DefenseSet_Sanitize(int32_t set);

// ---- Records ----
TEAM_DEFENSE* Defense_GetRecord(const TEAM_AI_RECORD* team);
DEFENSE_STATE* Defense_GetState();
// The player's DEFENDER_STATE and ATTACKER_STATE by his position id (null outside 1-5).
DEFENDER_STATE* Defense_GetDefenderState(const COURT_ACTOR* player);
ATTACKER_STATE* Defense_GetAttackerState(const COURT_ACTOR* player);
// The player's position id 1-5 (0 for anyone else).
int32_t Defense_GetPositionId(const COURT_ACTOR* player);
// The first on-court player of the player's opponents (null without a side or opponents).
COURT_ACTOR* Defense_FirstOpponent(const COURT_ACTOR* player);

// ---- Matchups ----
COURT_ACTOR* Defense_GetMatchup(COURT_ACTOR* player);
float Defense_GetMatchupAge(COURT_ACTOR* player);
void Defense_SetMatchup(COURT_ACTOR* player, COURT_ACTOR* opponent);
COURT_ACTOR* Defense_GetPositionMatchup(COURT_ACTOR* player);
COURT_ACTOR* Defense_FindMatchedPlayer(COURT_ACTOR* player);
void Defense_AssignPositionMatchups(TEAM_AI_RECORD* team);
void Defense_RestoreMatchups(TEAM_AI_RECORD* team);
void Defense_ClearPlayState(TEAM_AI_RECORD* team);
void Defense_SetHelpPairing(int32_t kind, COURT_ACTOR* defender, COURT_ACTOR* target);
void Defense_ClearHelpPairing(int32_t kind, COURT_ACTOR* defender);
HELP_PAIRING Defense_GetHelpPairing(COURT_ACTOR* defender);
COURT_ACTOR* Defense_GetHelpTarget(COURT_ACTOR* defender);
// How firmly a defender holds his man: 1 while he has a matchup, 0 without one.
float Defense_GetMatchupWeight(COURT_ACTOR* defender);
// A defender's assignment as the guarding behaviours read it: the man he is assigned (his current
// matchup: a help or a double team on anyone else is a visit he comes back from), the kind of the
// help pairing that sent him (0 none) and the lock word (1 while a user holds him locked on).
struct DEFENCE_PLAYER_RECORD {
    COURT_ACTOR* assigned;
    int32_t helpMode;
    int32_t lock;
};
// Null for a player without a position id on a side.
DEFENCE_PLAYER_RECORD* Defense_GetPlayerRecord(COURT_ACTOR* player);
// The side's help is held off: while it fouls on purpose (every defender plays the foul, not the
// drive) and with one player a side (there is no one to help).
int32_t Defense_IsHelpSuspended(TEAM_AI_RECORD* side);

// ---- Sets ----
int32_t Defense_SetSet(TEAM_AI_RECORD* team, int32_t set, int32_t argument, int32_t quiet);
int32_t Defense_GetSet(TEAM_AI_RECORD* team);
void Defense_ChooseSet(TEAM_AI_RECORD* team, int32_t set);
void Defense_SetDefaultSet(TEAM_AI_RECORD* team);
void Defense_StartPossession(TEAM_AI_RECORD* team);
void Defense_ClearSet(TEAM_AI_RECORD* team);
void Defense_ResetState();
void Defense_ComputeSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
// The standard spot: the defender's own floor position, flags 0.
void Defense_StandardSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
void* Defense_QueryOpponentSet(COURT_ACTOR* defender, COURT_ACTOR* attacker, void* out);
int32_t Defense_IsTrapSet();
int32_t Defense_IsBoxAndOne();
int32_t Defense_IsMatchupSet();
int32_t Defense_IsNotTransition();
int32_t Defense_GetExtent();

// The side choice of the player's DEFENDER_STATE while his team defends (0 otherwise).
int32_t Defense_GetSideChoice(const COURT_ACTOR* player);
// The side is the team on defence.
int32_t TeamAI_IsDefending(const TEAM_AI_RECORD* side);

// ---- Per frame ----
void Defense_Init();
// Every record back to zero: the game's actors are going away.
void Defense_Shutdown();
void Defense_UpdateTeam(TEAM_AI_RECORD* team);
void Defense_SetHoldPositions(int32_t flag);
int32_t Defense_IsFouling(TEAM_AI_RECORD* team);
COURT_ACTOR* Defense_GetFouler(TEAM_AI_RECORD* team);
void Defense_StopFouling(TEAM_AI_RECORD* team);
void Defense_StartFouling(TEAM_AI_RECORD* team, COURT_ACTOR* fouler);
float Defense_GetSprintCrossingRatio(TEAM_AI_RECORD* team);
// The team's press-end time: the largest float while it plays a press, else when it left one.
float Defense_GetPressEndTime(TEAM_AI_RECORD* team);

// ---- The coach's matchups ----
struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TEAM_MATCHUP {
    PLAYER_RECORD* defender;
    PLAYER_RECORD* opponent;
    int32_t courtSlot;
};
// The coach's matchup order of the team: each opposing position id's defender on court, 1 when
// the coach set one (the defence checks the order), else 0.
int32_t Coach_FillMatchupSlots(TEAM_AI_RECORD* team, COURT_ACTOR** slots);
// The coach's order of a side: the defender (roster player) of each opposing position id 1-5;
// null for none.
void Coach_SetMatchupOrder(int32_t side, PLAYER_RECORD* const* order);
void Coach_ClearMatchupOrders();
// A team's court players' matchups in court-slot order (his position id), each with the man he is
// assigned (the man he guards when none); the count written. 0 for a team that does not play.
int32_t TeamDefense_GetMatchups(TEAM_MATCHUP* out, TEAM_RECORD* team, TEAM_RECORD* other);
// The side's two defenders exchange their assigned men; they take them at the next dead ball.
void TeamDefense_SwapMatchups(PLAYER_RECORD** courtPlayers, int32_t side, PLAYER_RECORD* a, PLAYER_RECORD* b);
// 1 while the defender traps the handler with a teammate or runs to double him.
int32_t TeamDefense_IsInDoubleTeam(PLAYER_RECORD* defender);
