/*
 * Picks the pair of starters the broadcast features, and remembers who is in the spotlight and who
 * has been shown before. The pair is worked out once from both sides' lineups and ratings and
 * afterwards read through two getters. The spotlight and its marks share one record: clearing the
 * situation drops the spotlighted player alone, while the reset empties the marks too.
 */
#include "basketball/code/director/featured.h"

#include <cstdlib>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/roster/ratingslots.h"

namespace {

struct FEATURED_MATCHUP {
    PLAYER_RECORD* home;
    PLAYER_RECORD* away;
};
FEATURED_MATCHUP g_featured;

// Both sides' twelve players can carry a mark.
constexpr int32_t kMarkCapacity = 24;
struct SPOTLIGHT {
    PLAYER_RECORD* player;
    const PLAYER_RECORD* marked[kMarkCapacity];
    int32_t markCount;
};
SPOTLIGHT g_spotlight;

constexpr int32_t kStarterSlots = 5;

PLAYER_RECORD* Starter(TEAM_AI_RECORD* side, int32_t slot)
{
    COURT_ACTOR* actor = side != nullptr ? TeamAI_FindPlayerById(side, slot) : nullptr;
    return actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
}

}  // namespace

void Presentation_PickFeaturedMatchup()
{
    g_featured = FEATURED_MATCHUP{};
    int32_t bestGap = 0;
    int32_t bestSum = 0;
    for (int32_t slot = 1; slot <= kStarterSlots; ++slot) {
        PLAYER_RECORD* home = Starter(TeamAI_GetHomeRecord(), slot);
        PLAYER_RECORD* away = Starter(TeamAI_GetAwayRecord(), slot);
        if (home == nullptr || away == nullptr) continue;
        const int32_t a = RosterRating_GetOverall(home);
        const int32_t b = RosterRating_GetOverall(away);
        const int32_t gap = std::abs(a - b);
        const int32_t sum = a + b;
        // The first whole pair is always taken; after that the smaller gap wins, then the larger
        // sum. Pairs rated 88-85 and 84-81 both have gap 3, so 173 beats 165; with gap and sum
        // both equal the lower slot stays.
        if (g_featured.home == nullptr || gap < bestGap || (gap == bestGap && sum > bestSum)) {
            g_featured = FEATURED_MATCHUP{home, away};
            bestGap = gap;
            bestSum = sum;
        }
    }
}

void Presentation_ClearFeaturedMatchup() { g_featured = FEATURED_MATCHUP{}; }

PLAYER_RECORD* Director_GetFeaturedHome() { return g_featured.home; }
PLAYER_RECORD* Director_GetFeaturedAway() { return g_featured.away; }

void Director_SetSpotlightPlayer(PLAYER_RECORD* player)
{
    g_spotlight.player = player;
    // The spotlight is already set at this point, so a player who has a mark, or who arrives when
    // the list is full, still gets it without a new entry.
    if (player == nullptr || Director_GetPlayerMark(player) || g_spotlight.markCount >= kMarkCapacity) return;
    g_spotlight.marked[g_spotlight.markCount++] = player;
}

PLAYER_RECORD* Director_GetSpotlightPlayer() { return g_spotlight.player; }

int32_t Director_GetPlayerMark(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    for (int32_t i = 0; i < g_spotlight.markCount; ++i)
        if (g_spotlight.marked[i] == player) return 1;
    return 0;
}

void Presentation_ClearSituation() { g_spotlight.player = nullptr; }

void Director_ResetSpotlight() { g_spotlight = SPOTLIGHT{}; }
