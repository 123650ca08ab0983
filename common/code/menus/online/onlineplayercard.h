// The online player card: the record of the one user the card shows (filled when the online
// services deliver the card), the card's two percentages and the table of sixteen tracked game
// statistics with their labels and formats.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

enum : int32_t {
    ONLINE_CARD_NAME_UNITS = 17,  // 16 characters and the end
    ONLINE_CARD_BOARDS = 7,
    ONLINE_CARD_FRIENDS = 16,
    ONLINE_CARD_TRACKED_STATS = 16,
};

// The tracked counters in their delivered order.
enum ONLINE_CARD_COUNTER : int32_t {
    ONLINE_CARD_GAMES,
    ONLINE_CARD_SECONDS_PLAYED,
    ONLINE_CARD_GAME_SECONDS,
    ONLINE_CARD_POINTS,
    ONLINE_CARD_POINTS_ALLOWED,
    ONLINE_CARD_FG_ATTEMPTS,
    ONLINE_CARD_FG_MADE,
    ONLINE_CARD_THREE_ATTEMPTS,
    ONLINE_CARD_THREE_MADE,
    ONLINE_CARD_REBOUNDS,
    ONLINE_CARD_ASSISTS,
    ONLINE_CARD_BLOCKS,
    ONLINE_CARD_STEALS,
    ONLINE_CARD_TURNOVERS,
    ONLINE_CARD_PAINT_POINTS,
    ONLINE_CARD_FAST_BREAK_POINTS,
    ONLINE_CARD_FURTHER,
    ONLINE_CARD_COUNTERS,
};

struct ONLINE_CARD_TIME {
    uint16_t year;  // 0: no game yet
    uint8_t month, day, hour, minute, second, reserved;
};

struct ONLINE_PLAYER_CARD {
    uint64_t userId;
    char16_t userName[ONLINE_CARD_NAME_UNITS];
    int32_t loaded;
    int32_t pendingRequest;  // -1 once a new user was handed over
    uint32_t teamBadgeIds[2];
    uint32_t historyBadgeId;
    int32_t rankingValue;
    int32_t boardRanks[ONLINE_CARD_BOARDS];  // boards 1 to 7; 0 unranked
    uint16_t rating;                         // tenths
    uint16_t wins, losses, countC, countD;
    int32_t figures[2][2];
    ONLINE_CARD_TIME lastGame;
    uint32_t counters[ONLINE_CARD_COUNTERS];
    uint32_t shownCounter;
    uint64_t friends[ONLINE_CARD_FRIENDS];
};

ONLINE_PLAYER_CARD* OnlinePlayerCard_GetRecord();
// Every field cleared (the name empty).
void OnlinePlayerCard_Reset(ONLINE_PLAYER_CARD* card);
void OnlinePlayerCard_Clear();
// Hands the user to the card: the name (cut to 16 characters) and id stored, the card not loaded,
// the pending request -1; answers 1.
int32_t OnlinePlayerCard_SetTarget(uint64_t userId, const char16_t* name);

// Whole percentages: wins over wins + losses, and counts C + D over wins + losses; 0 without
// wins or losses.
int32_t OnlinePlayerCard_WinPercent(const ONLINE_PLAYER_CARD* card);
int32_t OnlinePlayerCard_LossSharePercent(const ONLINE_PLAYER_CARD* card);
// The games shown: wins + losses, 0 until loaded; the rating in whole units, 0 until loaded.
int32_t OnlinePlayerCard_ShownGames(const ONLINE_PLAYER_CARD* card);
float OnlinePlayerCard_ShownRating(const ONLINE_PLAYER_CARD* card);

// Fills the tracked table from the record's counters, copies the further counter to the shown
// counter and marks the card loaded.
void OnlinePlayerCard_ComputeTrackedStats();
int32_t OnlinePlayerCard_TrackedStatCount();
float OnlinePlayerCard_TrackedStatValue(int32_t index);  // 0 outside the table
const char16_t* OnlinePlayerCard_TrackedStatLabel(int32_t index);  // empty outside the table
// The value in the entry's format (whole-number entries truncated first), in a shared buffer.
const char16_t* OnlinePlayerCard_TrackedStatText(int32_t index);

// ---- The overview screen ----
// Its texts (sample text tables: ONLINECARD_TEXT_FIRST + 2 * n).
enum : uint32_t { ONLINECARD_TEXT_FIRST = 0x4F1C4001u };
enum ONLINECARD_TEXT : uint32_t {
    ONLINECARD_GAMES,
    ONLINECARD_RATING,
    ONLINECARD_TIER,
    ONLINECARD_COUNT_C,
    ONLINECARD_LAST_GAME,
    ONLINECARD_NO_VALUE,
    ONLINECARD_UNRANKED,
    ONLINECARD_DATE,    // month, day, year
    ONLINECARD_HINT,
    ONLINECARD_TITLE,   // the user's name
    ONLINECARD_SIGNED_IN,
    ONLINECARD_TIER_NAME,  // six, tiers 0 to 5
    ONLINECARD_TEXTS = ONLINECARD_TIER_NAME + 6,
};
constexpr uint32_t OnlinePlayerCard_Text(uint32_t index) { return ONLINECARD_TEXT_FIRST + 2u * index; }

// The ranking tier of a ranking value: 0 (none) for a value of 0 or below, then one more tier at
// each step of the tier table (1, 500, 1,000, 3,000 and 5,000), and its name.
int32_t OnlineRank_GetTier(float value);
TEXT_HANDLE OnlineRank_GetTierText(float value);

// The user's card: his name over two one-row tables, "Stats" (games, rating, ranking tier, count
// C, last game) and "Rankings" (his rank on each of the seven boards), filled from the card record
// as it stands (zeros and the no-value text until the services deliver it).
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
extern const MENU_DEFINITION OnlinePlayerCard_OverviewMenu;
// When the quick-navigation bar is open its own-card bar opens; otherwise the overview is pushed.
void OnlinePlayerCard_Open(MENU_CONTROLLER* controller);
// The texts of the two tables' cells: column 0 to 4 of "Stats", 0 to 6 of "Rankings".
TEXT_HANDLE OnlinePlayerCard_StatsCell(uint32_t column);
TEXT_HANDLE OnlinePlayerCard_RankingCell(uint32_t board);
