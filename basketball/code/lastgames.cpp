/*
 * Compares or adds a player's totals over windows of his last games, where window k covers the
 * newest k games together. The box-score count bounds the high and low searches, and a count of 0
 * makes them and the weighted sum answer -1.
 */
#include "basketball/code/lastgames.h"

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/boxscorehistory.h"

namespace {

constexpr int32_t kMostGames = 5;

float Window(const PLAYER_RECORD* player, int32_t stat, int32_t k)
{
    return StatStore_GetPlayerStat(player, stat, SPLIT_LAST_1 + k - 1);
}

template <typename BETTER> float Extreme(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag, float start, BETTER better)
{
    const int32_t n = DirStat_LastGamesCount(player);
    if (n < 1) return -1.0f;
    float kept = start;
    int32_t at = 0;
    for (int32_t k = 1; k <= n; ++k) {
        const float v = Window(player, stat, k);
        if (better(v, kept)) kept = v, at = k;
    }
    // The index stays 0 when no window beats the start value, as for a high whose totals are all
    // 0.
    return indexFlag ? static_cast<float>(at) : kept;
}

}  // namespace

int32_t DirStat_LastGamesCount(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const int32_t n = BoxScoreHistory_CountPlayerGames(player);
    return n < 0 ? 0 : n > kMostGames ? kMostGames : n;
}

float DirStat_LastGamesHigh(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag)
{
    return Extreme(player, stat, indexFlag, 0.0f, [](float v, float kept) { return kept < v; });
}

float DirStat_LastGamesLow(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag)
{
    return Extreme(player, stat, indexFlag, 3.4028235e38f, [](float v, float kept) { return kept > v; });
}

float DirStat_LastThreeGamesWeighted(const PLAYER_RECORD* player, int32_t stat)
{
    if (DirStat_LastGamesCount(player) < 1) return -1.0f;
    // Overlapping windows make the weights: games of 10, 8 and 6, newest first, give 10 + 18 + 24
    // = 52.
    return ((0.0f + Window(player, stat, 1)) + Window(player, stat, 2)) + Window(player, stat, 3);
}
