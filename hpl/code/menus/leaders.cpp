/*
 * Works out whether a player has enough games, or enough of a statistic, to rank among the league
 * leaders, and orders two players by the result. The player's team is found first, its games and
 * minutes give the minimum for the statistic's category, and the player's own numbers are tested
 * against that. A player who fails gets a sentinel value, which the comparison puts last in either
 * direction. No result is cached, so a sort repeats the whole test for both players at every
 * comparison.
 */
#include "hpl/code/menus/leaders.h"

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/seasonstats.h"
#include "core/maths.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"

namespace {

constexpr int32_t kStatGames = 46;
constexpr int32_t kStatMinutes = 48;
// Stat 213, for example, is read as 213 - 117 = 96 and so falls into category 1.
constexpr int32_t kAliasBase = 117;

// The count is capped at the slots of the array, so a larger playerCount cannot lead the search
// past its end.
bool Holds(const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    if (team == nullptr) return false;
    const int32_t slots = TEAM_PLAYER_SLOTS;
    const int32_t n = team->playerCount < slots ? team->playerCount : slots;
    for (int32_t k = 0; k < n; ++k)
        if (team->players[k] == player) return true;
    return false;
}

// The games before the playoffs while the playoffs show the regular season's lines.
int32_t GamesSplit(int32_t split)
{
    const bool playoffsShowRegular = GameMode_GetPhase() == LEAGUE_PHASE_PLAYOFFS && SeasonStats_GetSplit() == SEASON_SPLIT_REGULAR;
    return playoffsShowRegular ? static_cast<int32_t>(SPLIT_PREVIOUS_SEASON) : split;
}

}  // namespace

int32_t Leaders_GetCategory(int32_t stat)
{
    if (stat >= kAliasBase) stat -= kAliasBase;
    static constexpr struct {
        int32_t stat, category;
    } kMap[] = {{96, 1}, {97, 2},   {91, 3},   {83, 4},   {81, 5},   {82, 6},   {89, 7},   {87, 8},
                {86, 9}, {103, 10}, {106, 11}, {109, 12}, {111, 13}, {112, 14}, {115, 15}, {76, 16}};
    for (const auto& m : kMap)
        if (m.stat == stat) return m.category;
    return 0;
}

// The divisions are integer and truncate, so the order of the terms matters. With g = 82: (82 - 7)
// / 27 = 2, (82 + 2) / 7 = 12 and games = 70; category 1 then asks for 328 - 86 / 3 = 300 and
// category 5 for 1394 + 1 + 80 / 14 = 1400.
LEADER_MINIMUM Leaders_GetMinimum(int32_t category, int32_t stat, int32_t g, float r)
{
    if (stat >= kAliasBase) stat -= kAliasBase;
    const int32_t games = g - (g + (g - 7) / 27) / 7;
    const int32_t playedGames = Math_FloatToInt(0.6f * static_cast<float>(g));
    // Shorter games lower the minutes in proportion: 82 games at r = 0.5 need 15 * 82 * 0.5 = 615.
    const int32_t playedMinutes = Math_FloatToInt(15.0f * static_cast<float>(g) * r);
    switch (category) {
    case 1:
    case 11:
    case 12: return {games, 4 * g - (g + g / 20) / 3, 3, LEADER_RULE_COUNT, 0};
    case 2: return {games, g - (g - 1) / 3, 7, LEADER_RULE_COUNT, 0};
    case 3:
    case 4: return {games, 10 * g - g / 4, stat, LEADER_RULE_GAMES_OR_COUNT, 1};
    case 5: return {games, 17 * g + 1 + (g - g / 57 - 1) / 14, stat, LEADER_RULE_GAMES_OR_COUNT, 1};
    case 6: return {games, 5 * g - (g + (g - 8) / 23) / 8, stat, LEADER_RULE_GAMES_OR_COUNT, 1};
    case 7:
        return {games, Math_FloatToInt(r * static_cast<float>(25 * g - (g + g / 5) / 2)), stat, LEADER_RULE_GAMES_OR_COUNT, 1};
    case 8: return {games, g + 1 + (g + (g - 5) / 19) / 5, stat, LEADER_RULE_GAMES_OR_COUNT, 1};
    case 10:
    case 13:
    case 14:
    case 15:
    case 16: return {playedGames, playedMinutes, kStatMinutes, LEADER_RULE_GAMES_AND_COUNT, 1};
    default: return {games, (g + (g - 2) / 25) / 2 + g + 1, 1, LEADER_RULE_COUNT, 0};  // 0 and 9
    }
}

const TEAM_RECORD* Leaders_GetPlayerTeam(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    if (Game_IsLoaded()) {
        for (const TEAM_RECORD* side : {Game_GetHomeTeam(), Game_GetAwayTeam()})
            if (Holds(side, player)) return side;
    }
    return Holds(player->team, player) ? player->team : nullptr;
}

int32_t Stats_QualifiesForLeaders(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    const TEAM_RECORD* team = Leaders_GetPlayerTeam(player);
    if (team == nullptr) return 0;
    const int32_t gamesSplit = GamesSplit(split);
    const int32_t g = Math_FloatToInt(StatStore_GetTeamStat(team, kStatGames, gamesSplit));
    // Without team games there is nothing to measure against, and the next line would divide by
    // zero.
    if (g <= 0) return 0;
    const float r = StatStore_GetTeamStat(team, kStatMinutes, gamesSplit) / static_cast<float>(g) / 48.0f;
    const LEADER_MINIMUM m = Leaders_GetMinimum(Leaders_GetCategory(stat), stat, g, r);
    // Games are read from the same split as the team's games, while the count below stays in the
    // split the caller asked for.
    const int32_t played = Math_FloatToInt(StatStore_GetPlayerStat(player, kStatGames, gamesSplit));
    const bool count = Math_FloatToInt(StatStore_GetPlayerStat(player, m.baseStat, split)) >= m.count;
    switch (m.rule) {
    case LEADER_RULE_GAMES_OR_COUNT: return played >= m.games || count ? 1 : 0;
    case LEADER_RULE_GAMES_AND_COUNT: return played >= m.games && count ? 1 : 0;
    default: return count ? 1 : 0;
    }
}

float Leaders_GetQualifiedValue(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (!Stats_QualifiesForLeaders(player, stat, split)) return static_cast<float>(LEADER_NOT_QUALIFIED);
    return StatStore_GetPlayerStat(player, stat >= kAliasBase ? stat - kAliasBase : stat, split);
}

int32_t Leaders_Compare(const PLAYER_RECORD* a, const PLAYER_RECORD* b, int32_t stat, int32_t split, int32_t ascending)
{
    if (a == nullptr || b == nullptr) return a == b ? 0 : a == nullptr ? 1 : -1;
    const float va = Leaders_GetQualifiedValue(a, stat, split), vb = Leaders_GetQualifiedValue(b, stat, split);
    const float none = static_cast<float>(LEADER_NOT_QUALIFIED);
    // The sentinel is a power of two and therefore exact as a float, so == finds it reliably.
    // Testing it before the direction is looked at keeps unqualified players last in both orders.
    if ((va == none) != (vb == none)) return va == none ? 1 : -1;
    if (va == vb) return 0;
    return (ascending != 0) == (va < vb) ? -1 : 1;
}
