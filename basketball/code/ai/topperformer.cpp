/*
 * Scores players from their game stats and finds the best by walking a first/next chain, with one
 * search shared by the home, away and overall questions. The score also depends on the current
 * margin, so the same stats can rank differently once the lead changes. The opponent lookups take
 * a side's best player and find the man in his position on the other team.
 */
#include "basketball/code/ai/topperformer.h"

#include <cfloat>
#include <cstdint>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/statstore.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"

namespace {

// The makes-to-attempts share a bonus needs, by attempts over the first threshold (the last entry
// for all beyond).
constexpr double kBonusShares[10] = {0.85, 0.80, 0.75, 0.75, 0.65, 0.65, 0.65, 0.65, 0.65, 0.62};
constexpr uint32_t kSideBits = 0x18;
// Bounds the walk, so a chain that loops back on itself still ends.
constexpr int32_t kGuard = 64;

double Stat(const PLAYER_RECORD* player, int32_t n) { return StatStore_GetPlayerStat(player, n, 0); }

// The share needed falls as attempts grow. With least at 8, ten attempts read entry 2, so 8 makes
// (0.8 against 0.75) earn the bonus and 7 do not; from 17 attempts on 0.62 is enough.
double ShootingBonus(const PLAYER_RECORD* player, int32_t makes, int32_t attempts, double least, double bonus)
{
    const double tries = Stat(player, attempts);
    // Keeps the index below from going negative and, as least is above zero, the division from
    // having a zero divisor.
    if (!(tries >= least)) return 0.0;
    int32_t i = static_cast<int32_t>(tries - least);
    if (i > 9) i = 9;
    return Stat(player, makes) / tries >= kBonusShares[i] ? bonus : 0.0;
}

template <typename FIRST, typename NEXT>
PLAYER_RECORD* Best(FIRST first, NEXT next)
{
    PLAYER_RECORD* best = nullptr;
    float score = -FLT_MAX;
    int32_t guard = 0;
    for (PLAYER_RECORD* p = first(); p != nullptr && guard < kGuard; p = next(p), ++guard) {
        const float s = Player_GetPerformanceScoreOrMin(p);
        // A score of -FLT_MAX cannot pass this test, so a chain of players without game records
        // gives null.
        if (s > score) {  // the first of equal scores keeps it
            score = s;
            best = p;
        }
    }
    return best;
}

PLAYER_RECORD* OpponentOf(const PLAYER_RECORD* top, TEAM_AI_RECORD* other)
{
    // Positions run from 0 to 4 and player ids from 1 to 5, hence the added one.
    if (top == nullptr || top->position > 4) return nullptr;
    COURT_ACTOR* actor = TeamAI_FindPlayerById(other, top->position + 1);
    return actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
}

}  // namespace

float Stats_GetPerformanceScore(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0.0f;
    double score = Stat(player, 29) + Stat(player, 7) + Stat(player, 30) + 1.5 * Stat(player, 16) + 2.0 * Stat(player, 13) +
                   2.0 * Stat(player, 14);
    if (Stat(player, 16) >= 12.0) score += 3.0;
    score += ShootingBonus(player, 5, 6, 8.0, 15.0);
    score += ShootingBonus(player, 7, 8, 5.0, 10.0);
    const int32_t margin = Game_GetScoreMargin(TeamAI_GetHomeRecord());
    const bool home = (player->word32 & kSideBits) == 0;
    // With the home side up by 3, a home player's 20 becomes 45 and an away player's stays 20.
    if ((margin > 0) == home) score *= 2.25;  // the leading side; the away side in a tie
    return static_cast<float>(score);
}

float Player_GetPerformanceScoreOrMin(const PLAYER_RECORD* player)
{
    return player != nullptr && player->gameRecord != nullptr ? Stats_GetPerformanceScore(player) : -FLT_MAX;
}

PLAYER_RECORD* Stats_GetHomeTopPerformer() { return Best(Game_GetHomeFirstPlayer, Game_GetHomeNextPlayer); }
PLAYER_RECORD* Stats_GetAwayTopPerformer() { return Best(Game_GetAwayFirstPlayer, Game_GetAwayNextPlayer); }

PLAYER_RECORD* Stats_GetTopPerformer()
{
    auto first = []() -> PLAYER_RECORD* {
        GAME_PLAYER* p = GameData_GetPlayers();
        return p != nullptr ? &p->copy : nullptr;
    };
    auto next = [](PLAYER_RECORD* p) -> PLAYER_RECORD* {
        // The cast relies on copy lying at the very start of GAME_PLAYER; a field put before it
        // would break the walk.
        GAME_PLAYER* n = GameData_GetNextPlayer(reinterpret_cast<const GAME_PLAYER*>(p));
        return n != nullptr ? &n->copy : nullptr;
    };
    return Best(first, next);
}

PLAYER_RECORD* Stats_GetHomeTopPerformerOpponent() { return OpponentOf(Stats_GetHomeTopPerformer(), TeamAI_GetAwayRecord()); }
PLAYER_RECORD* Stats_GetAwayTopPerformerOpponent() { return OpponentOf(Stats_GetAwayTopPerformer(), TeamAI_GetHomeRecord()); }
