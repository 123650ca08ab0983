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
