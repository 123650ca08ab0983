/*
 * Books a workout for a user slot without the user's choice. Workouts_ScheduleAuto finds a type
 * with uses left, seats the team's own players and randomly ordered prospects in one invitation
 * array, and books it with the slot's team made active. The small functions above it supply the
 * sizes, use limits and band test it works by.
 */
#include "hpl/code/menus/workoutscreens.h"

#include "common/code/roster/rosterlist.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"

namespace {

// Both tables are indexed by the type itself; entry 0 pads them so that types 1 to 4 need no
// shift.
constexpr int32_t kPlayers[WORKOUT_TYPES + 1] = {0, 1, 2, 4, 10};
constexpr int32_t kUses[WORKOUT_TYPES + 1] = {0, 7, 2, 2, 1};

// A prospect may have had at most one workout with the slot to be asked again before the last pass.
constexpr int32_t kWorkoutsBeforeLastPass = 1;

}  // namespace

int32_t Workouts_GetPlayerCount(int32_t type) { return type >= 1 && type <= WORKOUT_TYPES ? kPlayers[type] : 0; }
int32_t Workouts_GetUsesPerSeason(int32_t type) { return type >= 1 && type <= WORKOUT_TYPES ? kUses[type] : 0; }
// Rounds up: sizes 1, 2, 4 and 10 give first groups of 1, 1, 2 and 5.
int32_t Workouts_GetFirstGroupSize(int32_t type) { return (Workouts_GetPlayerCount(type) + 1) / 2; }

int32_t Workouts_TierFitsBand(int32_t tier, int32_t band)
{
    if (tier == band) return 1;
    return tier >= 0 && tier <= 1 && band >= 0 && band <= 1 ? 1 : 0;
}

int32_t Workouts_ScheduleAuto(int32_t slot, PACKED_DATE date, int32_t band)
{
    TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
    if (team == nullptr || slot < 0 || slot >= FRANCHISE_SLOTS) return 0;
    const WORKOUT_PLAN* plan = Workout_GetPlan(slot);
    int32_t type = 0;
    // planned counts from 0 while types count from 1. With type 4 planned once and type 3 not at
    // all, 1 < 1 fails, 0 < 2 holds and type 3 is taken.
    for (int32_t t = WORKOUT_TYPES; t >= 1 && type == 0; --t)
        if (plan != nullptr && plan->planned[t - 1] < Workouts_GetUsesPerSeason(t)) type = t;
    if (type == 0) return 0;
    const int32_t required = Workouts_GetPlayerCount(type);
    const int32_t first = Workouts_GetFirstGroupSize(type);
    PLAYER_RECORD* invited[WORKOUT_INVITES] = {};
    // The team's own players make the second group of the group workouts.
    const int32_t prospects = type == WORKOUT_TYPES ? required : first;
    if (type != WORKOUT_TYPES) {
        PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
        // The second group begins at index 5 whatever its size: a type 3 workout has prospects at
        // 0 and 1 and own players at 5 and 6.
        for (int32_t k = 0; k < required - first && p != nullptr; ++k, p = RosterTeam_GetNextPlayer(team, p)) invited[5 + k] = p;
    }
    int32_t order[PROSPECT_COUNT];
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) order[i] = i;
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
        const int32_t j = static_cast<int32_t>(Franchise_Random64() % PROSPECT_COUNT);
        const int32_t x = order[i];
        order[i] = order[j];
        order[j] = x;
    }
    bool taken[PROSPECT_COUNT] = {};
    int32_t found = 0;
    // Three passes at most: with too few prospects the workout takes those there are.
    for (int32_t pass = 0; pass < WORKOUT_PASSES && found < prospects; ++pass)
        for (int32_t n = 0; n < PROSPECT_COUNT && found < prospects; ++n) {
            const int32_t i = order[n];
            const PROSPECT_ENTRY* e = ProspectList_GetEntry(i);
            if (taken[i] || e == nullptr || e->player == nullptr || e->draftedBy >= 0) continue;
            // Pass 0 asks for both the band and the workout limit, pass 1 drops the band, and pass
            // 2 drops the limit too. taken keeps a prospect from being invited twice across the
            // passes.
            if (pass < 1 && !Workouts_TierFitsBand(e->tier, band)) continue;
            if (pass < 2 && e->workouts[slot] > kWorkoutsBeforeLastPass) continue;
            taken[i] = true;
            // Group 0 fills slots 0..4 and, for the ten-player type, group 1 slots 5..9.
            invited[found < first ? found : 5 + (found - first)] = e->player;
            ++found;
        }
    if (found == 0) return 0;
    TEAM_RECORD* active = Franchise_GetActiveTeam();
    // Workout_Schedule is given no team, so the slot's team is made active around the call and the
    // former one put back.
    Franchise_SetActiveTeam(team);
    Workout_Schedule(date, invited, type);
    Franchise_SetActiveTeam(active);
    return 1;
}
