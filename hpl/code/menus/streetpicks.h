// The street mode's player pool and picks: the pool pages a street game picks from, the two sides'
// picks with the pads that control them, the pick, undo and completion rules of each street type,
// and the accessors the game start, the arena and the gameplay read while a street game runs.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    STREET_SIDES = 2,
    STREET_PLACES = 5,
    STREET_POOL_CAPACITY = 126,
    STREET_TYPES = 6,
    STREET_FIXED_POOL = 85,
    STREET_OPPONENTS = 5,
};

// Street types (the game settings' sub-type of a street game).
enum : int32_t {
    STREET_TYPE_PICKUP = 0,
    STREET_TYPE_GAME_OF_21 = 1,
    STREET_TYPE_ONE_ON_ONE = 2,
    STREET_TYPE_3 = 3,
    STREET_TYPE_4 = 4,
    STREET_TYPE_5 = 5,
};

struct STREET_PICKS {
    PLAYER_RECORD* picks[STREET_SIDES][STREET_PLACES];
    int32_t pads[STREET_SIDES][STREET_PLACES];  // -1: the computer
    int32_t counts[STREET_SIDES];
    int32_t turn;   // turn-based types: 1 when side 0 picks next
    int32_t total;  // two times the players per side
    int32_t page;
    int32_t keepPicked;
};
static_assert(sizeof(STREET_PICKS) == 104);

struct STREET_POOL {
    PLAYER_RECORD* players[STREET_POOL_CAPACITY];
    int32_t count;
};

extern const uint16_t STREET_FIXED_POOL_IDS[STREET_FIXED_POOL];
extern const uint16_t STREET_OPPONENT_IDS[STREET_OPPONENTS];

STREET_PICKS* StreetPicks_Get();
STREET_POOL* StreetPool_Get();

// Types 1, 3, 4 and 5: the user picks his own side and the computer completes the rest.
int32_t StreetType_IsSingleSide(int32_t type);
// The street type of the game settings; a stored value outside 0 to 5 reads as pick-up.
int32_t Street_GetType();
// The players per side of the game settings, clamped to 1 to 5.
int32_t Street_GetPlayersPerSide();
// In a loaded street game of a single-side type, asks for content set 0.
void Street_RequestContent();

// The pool: adding fails when full, for an excluded player, a player listed already or a pick of
// either side (1 when added); removing closes the gap.
int32_t StreetPool_Add(PLAYER_RECORD* player);
void StreetPool_Remove(PLAYER_RECORD* player);
// Pages of the game settings' pool kind, at least 1.
int32_t StreetPool_GetPageCount();
// The team the current page lists; null on the pages of fixed, top and flagged lists.
TEAM_RECORD* StreetPool_GetPageTeam();
// Empties the pool, adds the players of the current page and sorts by the street type's key.
void StreetPool_Build();
// The sort key of a player for the street type (higher first).
float StreetPool_SortKey(const PLAYER_RECORD* player, int32_t type);
// A random pool player, taken out of the pool; null when the pool is empty.
PLAYER_RECORD* StreetPool_TakeRandom();

// The selection screen's steps: the start (enter), the pick of a row, undo of the last pick, and
// the rules on the picks.
void StreetPicks_Begin();
void StreetPicks_Clear();
int32_t StreetPicks_IsComplete();
int32_t StreetPicks_CanProceed();
// 1 when the player was picked.
int32_t StreetPicks_Pick(PLAYER_RECORD* player);
// 1 when a pick was undone (0 when none had been made).
int32_t StreetPicks_Undo();
// Steps the page by +1 or -1 round the page count; 1 when it changed.
int32_t StreetPicks_StepPage(int32_t by);
// Proceed's completion of a single-side type: fills the computer's places and the pads, sets the
// game-of-21 players or the picks needed, then the players per side. `pad` is the screen's pad.
void StreetPicks_CompleteSingleSide(int32_t pad);

// Accessors of the running street game; places outside 0 to 4 read none (-1 for pads).
int32_t StreetPicks_GetCount(int32_t side);
PLAYER_RECORD* StreetPicks_GetPlayer(int32_t side, int32_t place);
void StreetPicks_SetPlayer(int32_t side, int32_t place, PLAYER_RECORD* player);
int32_t StreetPicks_GetPad(int32_t side, int32_t place);
void StreetPicks_SetPad(int32_t side, int32_t place, int32_t pad);
// The pad of the first place holding the player, side 1 before side 0; -1 when he is no pick.
int32_t StreetPicks_FindPad(const PLAYER_RECORD* player);
void StreetPicks_SetPadOfPlayer(const PLAYER_RECORD* player, int32_t pad);
// Replaces every occurrence of a player on both sides (the game's copies take the roster's place).
void StreetPicks_ReplacePlayer(PLAYER_RECORD* replacement, const PLAYER_RECORD* old);
// In a loaded street game of type 4, the bit of every pad controlling a pick; else 0.
uint32_t StreetPicks_UsedPadMask();

// Fills the court's street game slots.
void StreetPicks_InstallQueries();
