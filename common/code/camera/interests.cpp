/*
 * Keeps a fixed pool of weighted candidate statistics in one file-wide state and picks the
 * strongest on request. Register fills or refreshes a record, Raise, Lower and Decay move its
 * weight, and the ChooseBest calls filter the pool and copy the winner into the chosen interest.
 * Choosing also marks the type as used and retires the matching records, so the same type does not
 * win again until the used flags are cleared. Block flags narrow a single search: they are set
 * beforehand and dropped by that search.
 */
#include "common/code/camera/interests.h"
#include "common/code/shell/gamequeries.h"

#include "common/code/camera/cameracurve.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/rosterlist.h"

namespace {

// A type is known by its row position in kTypes, so moving a row renumbers the types after it. Row
// 0 is NONE and the last row is 72.
struct STAT_OVERLAY_TYPE {
    const char* name;
    int32_t group;
};

// type name, group
constexpr STAT_OVERLAY_TYPE kTypes[STAT_OVERLAY_TYPES] = {
    {"NONE", 0},
    {"FRONT_COURT_POINTS", 1}, {"BENCH_POINTS", 1}, {"PAINT_POINTS", 1}, {"TURNOVERS", 1},
    {"POINTS_OFF_TURNOVERS", 1}, {"OFFENSIVE_REBOUNDS", 1}, {"SECOND_CHANCE_POINTS", 1},
    {"FAST_BREAK_POINTS", 1}, {"ASSISTS_AND_TURNOVERS", 1}, {"BLOCKS", 1}, {"FT_PERCENT_COMPARISON", 1},
    {"FGS_THIS_QUARTER", 1}, {"THREE_POINT_SHOTS", 1}, {"SCORING_DROUGHT", 1}, {"SCORING_RUN", 1},
    {"SHOT_SELECTION_COMPARISON", 1}, {"PLAYER_STATS_PTS_FG_REB", 1}, {"PLAYER_STATS_PTS_FG_FT", 1},
    {"PLAYER_STATS_PTS", 1}, {"PLAYER_STATS_PTS_ASSISTS_TURNOVERS", 1}, {"PLAYER_STATS_STEALS_BLOCKS", 1},
    {"NO_SHOW_PTS_FG", 1}, {"NO_SHOW_PTS_FG_FT", 1}, {"NO_SHOW_PTS_FG_R", 1},
    {"NO_SHOW_PTS_ASSISTS_TURNOVERS", 1}, {"GUARDS_COMPARED", 1}, {"PLAYERS_COMPARED", 1},
    {"TWO_PLAYER_STATS", 1}, {"COACH_BIO_REGULAR", 1}, {"COACH_BIO_PLAYOFF", 1},
    {"PREVIOUS_SEASON_TEAM_RECORD", 1}, {"KEY_ADDITIONS", 1}, {"TEAM_FOUL_TROUBLE", 1},
    {"BOTH_TEAMS_FEELING_IT", 1}, {"BOTH_TEAMS_COLD", 1}, {"TWO_PLAYER_STATS_ASSISTS", 1},
    {"TWO_PLAYER_STATS_REBOUNDS", 1}, {"BACK_COURT_POINTS", 1}, {"TEAM_FIELD_GOAL_PERCENTAGE", 1},
    {"PLAYER_STATS_PTS_REB_AST", 1},
    {"BEST_RECENT_PLAY", 2}, {"HIGHLIGHT_AND_ONE", 2}, {"HIGHLIGHT_POWER_DUNK", 2}, {"HIGHLIGHT_ALLEY_OOP", 2},
    {"HIGHLIGHT_BLOCK", 2}, {"HIGHLIGHT_BUZZER_BEATER", 2},
    {"QUARTER_BREAK_SCORING", 3}, {"PLAYER_REBOUNDING", 3}, {"PLAYER_SCORING", 3}, {"PLAYER_STEALS", 3},
    {"PLAYER_BLOCKS", 3}, {"PLAYER_ASSISTS", 3}, {"PLAYER_THREES", 3}, {"PLAYER_STRUGGLING", 3},
    {"PLAYER_POST_THREAT", 3}, {"PLAYER_SIXTH_MAN", 3}, {"PLAYER_ALL_AROUND", 3}, {"PLAYER_SLASHER", 3},
    {"TEAM_REBOUNDING", 3}, {"TEAM_SCORING", 3}, {"TEAM_STEALS", 3}, {"TEAM_BLOCKS", 3}, {"TEAM_ASSISTS", 3},
    {"TEAM_THREES", 3}, {"TEAM_DEFENSE", 3}, {"TEAM_SECOND_CHANCE", 3}, {"TEAM_FAST_BREAK", 3},
    {"TEAM_TURNOVERS", 3}, {"TEAM_SCORING_RUN", 3}, {"BENCH_SCORING", 3}, {"COLD_SHOOTING", 3},
    {"POINTS_IN_PAINT", 3},
};
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == STAT_OVERLAY_TYPES);

constexpr const char* kGroupNames[INTEREST_GROUPS] = {"INVALID", "REALTIME", "HIGHLIGHT", "MONTAGE"};

// Holds its own copy of the subject, so it stays valid after the winning record is retired or its
// slot is refilled. All zero and null means nothing is chosen.
struct CHOSEN_INTEREST {
    int32_t type;
    PLAYER_RECORD* player;
    PLAYER_RECORD* secondPlayer;
    TEAM_RECORD* team;
    TEAM_RECORD* otherTeam;
};

// The used and present flags belong to a type, not to a record, so they can outlast the records
// that set them.
struct INTEREST_STATE {
    INTEREST records[INTEREST_SLOTS];
    int32_t used[STAT_OVERLAY_TYPES];
    int32_t present[STAT_OVERLAY_TYPES];
    int32_t groupBlocked[INTEREST_GROUPS];
    int32_t typeBlocked[STAT_OVERLAY_TYPES];
    CHOSEN_INTEREST chosen;
};

INTEREST_STATE g_interests{};

bool ValidType(int32_t type) { return type >= 0 && type < STAT_OVERLAY_TYPES; }

// Any team other than the home team is answered with the home team; null stays null, so an
// interest without a team gets no opponent either.
TEAM_RECORD* OpponentOf(TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    TEAM_RECORD* home = GameQuery_GetHomeTeam();
    return team == home ? GameQuery_GetAwayTeam() : home;
}

// A null filter matches everything.
template <typename T> bool Matches(T* filter, T* value) { return filter == nullptr || filter == value; }

// The range check has to come before the flag lookups, because the type indexes used, typeBlocked
// and kTypes.
bool Qualifies(const INTEREST& r)
{
    if (!r.active || !ValidType(r.type) || g_interests.used[r.type]) return false;
    return !g_interests.typeBlocked[r.type] && !g_interests.groupBlocked[kTypes[r.type].group];
}

// Null filters match everything, so a call with a type alone retires all records of that type.
// Records are switched off in place, which leaves their slots free for Register.
void RemoveMatching(int32_t type, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team)
{
    for (INTEREST& r : g_interests.records) {
        if (!r.active || r.type != type) continue;
        const bool same = Matches(player, r.player) && Matches(secondPlayer, r.secondPlayer) && Matches(team, r.team);
        // A team filter also takes out records about a player of that team, even when the record
        // names no team or the player filter names someone else.
        const bool teamsPlayer = team != nullptr && r.player != nullptr && Game_GetTeamOfPlayer(r.player) == team;
        if (same || teamsPlayer) r.active = 0;
    }
    if (ValidType(type)) g_interests.present[type] = 0;
}

// The type is stored in the chosen interest as given, while the used and present arrays are
// touched just for types within range.
void SetChosen(int32_t type, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team,
               TEAM_RECORD* otherTeam)
{
    g_interests.chosen = CHOSEN_INTEREST{type, player, secondPlayer, team, otherTeam};
    if (ValidType(type)) g_interests.used[type] = 1;
    RemoveMatching(type, player, secondPlayer, team);
}

enum CHOICE_SCOPE { CHOICE_ANY, CHOICE_PLAYERS_ONLY, CHOICE_TEAMS_ONLY };

// The scope looks at what a record is about, the filters at whom. A players-only search refuses a
// record with a team or opponent set, even if no team filter was passed.
int32_t ChooseBest(CHOICE_SCOPE scope, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team,
                   TEAM_RECORD* otherTeam)
{
    const INTEREST* best = nullptr;
    for (const INTEREST& r : g_interests.records) {
        if (!Qualifies(r)) continue;
        if (scope == CHOICE_PLAYERS_ONLY && (r.team != nullptr || r.opponent != nullptr)) continue;
        if (scope == CHOICE_TEAMS_ONLY && (r.player != nullptr || r.secondPlayer != nullptr)) continue;
        if (!Matches(player, r.player) || !Matches(secondPlayer, r.secondPlayer) || !Matches(team, r.team) ||
            !Matches(otherTeam, r.opponent))
            continue;
        // On equal weights Rand_Bool decides whether the later record takes over, so ties do not
        // simply go to the lowest slot.
        if (best == nullptr || r.weight > best->weight || (r.weight == best->weight && Rand_Bool())) best = &r;
    }
    // The blocks are lifted after the loop, since Qualifies reads them, and before the early
    // return, so a failed search uses them up as well.
    Interest_BlockAllGroups(0);
    Interest_BlockAllTypes(0);
    if (best == nullptr) return 0;
    // The copy keeps the winner's values apart from the pool, where SetChosen is about to switch
    // that record off.
    const INTEREST found = *best;
    SetChosen(found.type, found.player, found.secondPlayer, found.team, found.opponent);
    return 1;
}

// Type 0 means every type here. The weight changes by the signed amount with no clamp to the
// record's floor. Rates and times can only grow, even when the weight is being lowered: weight 12
// with first rate 2, adjusted by -5 with rate 3, becomes weight 7 with rate 3.
void Adjust(int32_t type, PLAYER_RECORD* player, float amount, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team,
            float firstRate, float secondRate, float switchTime, float endTime)
{
    for (INTEREST& r : g_interests.records) {
        if (!r.active || (type != 0 && r.type != type)) continue;
        if (!Matches(player, r.player) || !Matches(secondPlayer, r.secondPlayer) || !Matches(team, r.team)) continue;
        r.weight += amount;
        if (r.firstRate < firstRate) r.firstRate = firstRate;
        if (r.secondRate < secondRate) r.secondRate = secondRate;
        if (r.switchTime < switchTime) r.switchTime = switchTime;
        if (r.endTime < endTime) r.endTime = endTime;
    }
}

}  // namespace

const char* Interest_GetTypeName(int32_t type) { return ValidType(type) ? kTypes[type].name : nullptr; }

const char* Interest_GetGroupName(int32_t group)
{
    return group >= 0 && group < INTEREST_GROUPS ? kGroupNames[group] : nullptr;
}

int32_t Interest_GetTypeGroup(int32_t type) { return ValidType(type) ? kTypes[type].group : 0; }

// Without types the used flags survive, so types already chosen stay shut out while the pool
// itself starts empty.
void Interest_Clear(int32_t types)
{
    for (INTEREST& r : g_interests.records) r = INTEREST{};
    Interest_BlockAllGroups(0);
    Interest_BlockAllTypes(0);
    Interest_ClearChosen();
    if (!types) return;
    for (int32_t t = 0; t < STAT_OVERLAY_TYPES; ++t) {
        g_interests.used[t] = 0;
        g_interests.present[t] = 0;
    }
}

void Interest_ClearChosen() { g_interests.chosen = CHOSEN_INTEREST{}; }

void Interest_Register(int32_t type, PLAYER_RECORD* player, float weight, PLAYER_RECORD* secondPlayer,
                       TEAM_RECORD* team, float firstRate, float secondRate, float switchTime, float endTime,
                       float floor)
{
    if (!ValidType(type)) return;
    for (INTEREST& r : g_interests.records) {
        // Subjects are compared exactly here, so null is a value of its own and not a wildcard as
        // it is in Matches.
        if (r.active && r.type == type && r.player == player && r.secondPlayer == secondPlayer && r.team == team) {
            // Registering the same subject again never lowers its weight, but it replaces the
            // decay settings and restarts the clock. Weight 8 registered again at 5 stays 8.
            if (weight > r.weight) r.weight = weight;
            r.firstRate = firstRate;
            r.secondRate = secondRate;
            r.switchTime = switchTime;
            r.endTime = endTime;
            r.floor = floor;
            r.elapsed = 0.0f;
            return;
        }
    }
    INTEREST* slot = nullptr;
    for (INTEREST& r : g_interests.records) {
        if (!r.active) {
            slot = &r;
            break;
        }
    }
    // With every slot taken, the lightest record gives way, the first one on a tie, even if the
    // newcomer weighs less than it did.
    if (slot == nullptr) {
        slot = &g_interests.records[0];
        for (INTEREST& r : g_interests.records) {
            if (r.weight < slot->weight) slot = &r;
        }
    }
    *slot = INTEREST{1, type, team, OpponentOf(team), player, secondPlayer, weight, 0.0f,
                     firstRate, secondRate, switchTime, endTime, floor};
    g_interests.present[type] = 1;
}

void Interest_Remove(int32_t type, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team)
{
    RemoveMatching(type, player, secondPlayer, team);
}

void Interest_Raise(int32_t type, PLAYER_RECORD* player, float amount, PLAYER_RECORD* secondPlayer,
                    TEAM_RECORD* team, float firstRate, float secondRate, float switchTime, float endTime)
{
    Adjust(type, player, amount, secondPlayer, team, firstRate, secondRate, switchTime, endTime);
}

// The amount is negated before it is added, so callers pass a positive number to lower a weight.
void Interest_Lower(int32_t type, PLAYER_RECORD* player, float amount, PLAYER_RECORD* secondPlayer,
                    TEAM_RECORD* team, float firstRate, float secondRate, float switchTime, float endTime)
{
    Adjust(type, player, -amount, secondPlayer, team, firstRate, secondRate, switchTime, endTime);
}

void Interest_Decay(float dt)
{
    if (GameQuery_IsPaused()) return;
    for (INTEREST& r : g_interests.records) {
        // A record at its floor or past its end time is skipped whole, so its clock stands still
        // too. If Raise lifts it off the floor, decay resumes from the stored elapsed time.
        if (!r.active || !(r.endTime > r.elapsed) || !(r.floor < r.weight)) continue;
        r.elapsed += dt;
        // The clock has already advanced, so the step that reaches the switch time runs wholly at
        // the second rate. Weight 10 at rate 4 for 0.5 s falls to 8, or to 9 if that is the floor.
        const float rate = r.switchTime > r.elapsed ? r.firstRate : r.secondRate;
        const float w = r.weight - dt * rate;
        r.weight = w > r.floor ? w : r.floor;
    }
}

// Takes the given subject without asking Qualifies, so a used or blocked type can still be chosen
// this way. The block flags stay as they are.
void Interest_Choose(int32_t type, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team,
                     TEAM_RECORD* otherTeam)
{
    SetChosen(type, player, secondPlayer, team, otherTeam);
}

int32_t Interest_ChooseBest(PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team,
                            TEAM_RECORD* otherTeam)
{
    return ChooseBest(CHOICE_ANY, player, secondPlayer, team, otherTeam);
}

int32_t Interest_ChooseBestForPlayers(PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer)
{
    return ChooseBest(CHOICE_PLAYERS_ONLY, player, secondPlayer, nullptr, nullptr);
}

int32_t Interest_ChooseBestForTeams(TEAM_RECORD* team, TEAM_RECORD* otherTeam)
{
    return ChooseBest(CHOICE_TEAMS_ONLY, nullptr, nullptr, team, otherTeam);
}

int32_t Interest_GetChosenType() { return g_interests.chosen.type; }
PLAYER_RECORD* Interest_GetChosenPlayer() { return g_interests.chosen.player; }
PLAYER_RECORD* Interest_GetChosenSecondPlayer() { return g_interests.chosen.secondPlayer; }
TEAM_RECORD* Interest_GetChosenTeam() { return g_interests.chosen.team; }
TEAM_RECORD* Interest_GetChosenOtherTeam() { return g_interests.chosen.otherTeam; }
// With nothing chosen the type is 0, which gives group 0, the invalid one.
int32_t Interest_GetChosenGroup() { return Interest_GetTypeGroup(g_interests.chosen.type); }

int32_t Interest_IsTypeUsed(int32_t type) { return ValidType(type) ? g_interests.used[type] : 0; }
int32_t Interest_IsTypePresent(int32_t type) { return ValidType(type) ? g_interests.present[type] : 0; }

// Counts records and not types: two records of one type about different players count twice. The
// current block flags apply, so the count matches what an unfiltered ChooseBest could pick from.
int32_t Interest_CountAvailable(int32_t group)
{
    int32_t n = 0;
    for (const INTEREST& r : g_interests.records) {
        if (Qualifies(r) && kTypes[r.type].group == group) ++n;
    }
    return n;
}

// The pointer leads into the live pool, so a later Register or Decay can change what it shows.
// Inactive records are handed out too, so check active first.
const INTEREST* Interest_Get(int32_t index)
{
    return index >= 0 && index < INTEREST_SLOTS ? &g_interests.records[index] : nullptr;
}

void Interest_BlockGroup(int32_t group, int32_t blocked)
{
    if (group >= 0 && group < INTEREST_GROUPS) g_interests.groupBlocked[group] = blocked ? 1 : 0;
}

void Interest_BlockAllGroups(int32_t blocked)
{
    for (int32_t& b : g_interests.groupBlocked) b = blocked ? 1 : 0;
}

void Interest_BlockType(int32_t type, int32_t blocked)
{
    if (ValidType(type)) g_interests.typeBlocked[type] = blocked ? 1 : 0;
}

void Interest_BlockAllTypes(int32_t blocked)
{
    for (int32_t& b : g_interests.typeBlocked) b = blocked ? 1 : 0;
}

void StatOverlay_ShowChosen(int32_t a, int32_t b, int32_t c)
{
    const CHOSEN_INTEREST& ch = g_interests.chosen;
    // The overlay's package is built for the chosen subject by the script's rule, mode and clip
    // count and becomes a reel; nothing plays it yet.
    HighlightReel_BuildPackageFor(ch.team, ch.player, ch.secondPlayer, a, b, c);
    HighlightReel_CreatePackageReel(nullptr);
}
