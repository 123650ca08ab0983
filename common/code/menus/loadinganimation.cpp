/*
 * Keeps one shared record of the tip-off's two teams and picks a featured player for each at
 * random. LoadingScreen_TrackTeams drives it: it compares the current teams with the recorded
 * ones, picks again for a side that changed and requests the artwork once the tip-off is possible.
 * The getters only read the record, so they show the picks of the last tracking call.
 */
#include "common/code/menus/loadinganimation.h"

#include <cstdio>
#include <cstring>

#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "zqresource/resource.h"

namespace {

LOADING_ANIMATION_STATE g_anim;

constexpr NAME_HASH kStandeesKey = 0x43A1B06Bu;
constexpr NAME_HASH kMoviesKey = 0xCB62BD7Fu;
constexpr NAME_HASH kTextureType = 0x5C369069u;
constexpr NAME_HASH kMovieType = 0xC591E664u;
constexpr int32_t kMaxCandidates = 10;

bool Has(NAME_HASH package, const char* name, NAME_HASH type)
{
    return Resource_Find(Resource_GetGlobal(), nullptr, package, Hash_Narrow(name), type) != nullptr;
}

// Side 0 is home here, while LoadingAnimation_PickFeatured takes a home flag of 1, hence the swaps
// between the two.
uint32_t ChosenBit(int32_t side) { return side == 0 ? LOADANIM_HOME_CHOSEN : LOADANIM_AWAY_CHOSEN; }

}  // namespace

LOADING_ANIMATION_STATE* LoadingAnimation_GetState() { return &g_anim; }

// Also forgets the recorded teams, so the next tracking call picks anew for each side that has a
// team.
void LoadingAnimation_Clear() { g_anim = LOADING_ANIMATION_STATE{}; }

// A player is a candidate when both his portrait and his movie are in their packages; one of the
// first ten candidates in roster order is picked. Without a candidate the side is not chosen and
// the team's first player stands in.
PLAYER_RECORD* LoadingAnimation_PickFeatured(TEAM_RECORD* team, int32_t home)
{
    if (team == nullptr) {
        g_anim.flags &= ~ChosenBit(home ? 0 : 1);
        return nullptr;
    }
    PLAYER_RECORD* candidates[kMaxCandidates];
    int32_t count = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && count < kMaxCandidates;
         p = RosterTeam_GetNextPlayer(team, p)) {
        char portrait[32];
        char movie[32];
        // Player 23 at home needs the texture home_0023 and the movie loading_23; only the
        // portrait's number is padded.
        std::snprintf(portrait, sizeof portrait, "%s_%04d", home ? "home" : "away", static_cast<int32_t>(p->playerId));
        std::snprintf(movie, sizeof movie, "loading_%d", static_cast<int32_t>(p->playerId));
        if (Has(kStandeesKey, portrait, kTextureType) && Has(kMoviesKey, movie, kMovieType)) candidates[count++] = p;
    }
    if (count == 0) {
        g_anim.flags &= ~ChosenBit(home ? 0 : 1);
        return RosterTeam_GetFirstPlayer(team);
    }
    // The count is at least 1 here, so the modulo is defined; with 3 candidates a draw of 7 gives
    // index 1.
    return candidates[Rand_Next64(Main_CommonRandom()) % static_cast<uint64_t>(count)];
}

void LoadingScreen_TrackTeams()
{
    TEAM_RECORD* teams[2] = {GameSettings_GetHomeTeam(), GameSettings_GetAwayTeam()};
    for (int32_t side = 0; side < 2; ++side) {
        // An unchanged team keeps its pick; without this the random choice could change on each
        // call.
        if (teams[side] == g_anim.team[side]) continue;
        // Set before the pick, which only ever clears the bit when it finds no candidate.
        g_anim.flags |= ChosenBit(side);
        g_anim.team[side] = teams[side];
        g_anim.featured[side] = LoadingAnimation_PickFeatured(teams[side], side == 0 ? 1 : 0);
        g_anim.portrait[side] = nullptr;
        g_anim.logo[side] = nullptr;
        g_anim.movie[side] = 0;
    }
    if (LoadingScreen_TipOffPossible()) LoadingAnimation_Request();
}

int32_t LoadingScreen_TipOffPossible()
{
    const uint32_t both = LOADANIM_HOME_CHOSEN | LOADANIM_AWAY_CHOSEN;
    return (g_anim.flags & both) == both && GameSettings_GetGameType() == 0 && GameSettings_GetRecord()->loadingScreenSwitch != 0
               ? 1
               : 0;
}

int32_t LoadingScreen_FeaturedReady() { return LoadingScreen_TipOffPossible(); }

PLAYER_RECORD* LoadingScreen_GetHomeFeatured() { return GameSettings_GetGameType() == 0 ? g_anim.featured[0] : nullptr; }

PLAYER_RECORD* LoadingScreen_GetAwayFeatured() { return GameSettings_GetGameType() == 0 ? g_anim.featured[1] : nullptr; }

PLAYER_RECORD* LoadingScreen_GetFeatured(int32_t side)
{
    if (side == 0) return LoadingScreen_GetHomeFeatured();
    return side == 1 ? LoadingScreen_GetAwayFeatured() : nullptr;
}
