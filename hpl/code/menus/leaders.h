// League-leader qualification: a statistic's leader category (0..16), the least games and counts a
// player needs in it from his team's games and average game length, whether he qualifies, and
// the value a qualified column sorts by (unqualified players behind everyone, either way).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    LEADER_CATEGORIES = 17,
    LEADER_NOT_QUALIFIED = INT32_MIN,
    LEADER_RULE_COUNT = 0,
    LEADER_RULE_GAMES_OR_COUNT = 1,
    LEADER_RULE_GAMES_AND_COUNT = 2,
};

struct LEADER_MINIMUM {
    int32_t games;      // least games of the player
    int32_t count;      // least value of the base statistic
    int32_t baseStat;   // the statistic the count is taken of
    int32_t rule;
    int32_t textDisplay;  // 1: a one-decimal text, 0: a number
};

// The category of a statistic id (ids of 117 and above stand for id - 117).
int32_t Leaders_GetCategory(int32_t stat);
// A category's least games and counts for a team of `teamGames` games whose games last `lengthRatio`
// times 48 minutes on average; `stat` is the column's own statistic.
LEADER_MINIMUM Leaders_GetMinimum(int32_t category, int32_t stat, int32_t teamGames, float lengthRatio);
// The team the player's statistics count for: the loaded game's side holding him, else the
// league team whose roster holds him; null when none does.
const TEAM_RECORD* Leaders_GetPlayerTeam(const PLAYER_RECORD* player);
int32_t Stats_QualifiesForLeaders(const PLAYER_RECORD* player, int32_t stat, int32_t split);
// The player's value of a qualified column: LEADER_NOT_QUALIFIED unless he qualifies.
float Leaders_GetQualifiedValue(const PLAYER_RECORD* player, int32_t stat, int32_t split);
// -1, 0 or 1: a before b by their qualified values, highest first or (ascending) lowest first;
// unqualified players and missing rows go last in both orders.
int32_t Leaders_Compare(const PLAYER_RECORD* a, const PLAYER_RECORD* b, int32_t stat, int32_t split, int32_t ascending);
