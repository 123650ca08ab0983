/*
 * Keeps each user slot's goal states and its balance of goal points, both stored in the franchise
 * state. A season starts with a reset that marks hopeless goals, then a calendar event judges
 * wins, streaks, mood and rookie minutes day by day, and the final and award checks close what is
 * left. Nearly all verdicts go through Goals_Set, which pays points when a goal turns achieved;
 * the reset and reachability code writes states directly and pays nothing. Teams without a valid
 * user slot are ignored, and a nonzero franchise variant keeps Goals_Set from changing anything.
 */
#include "hpl/code/gamemodes/goals.h"

#include <cmath>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/gamemodes/season.h"

namespace {

// The three rookie goals must stay consecutive (30, 31, 32), because goal minus GOAL_ROOKIE_20
// indexes the minute table.
enum : int32_t {
    GOAL_ROOKIE_20 = 30,
    GOAL_ROOKIE_30 = 32,
    GOAL_LOCKER_ROOM = 29,
    GOAL_BEST_COACH = 18,
    GOAL_BEST_EXECUTIVE = 19,
    GOAL_TEXT_BASE = 0x4F2C7B01,  // + 2 x goal
    SEASON_FIELD_GAMES = 0,
    SEASON_FIELD_MINUTES = 2,
    TEAM_COUNTER_MINUTES = 18,
};

// Indexed by goal number, so the order is fixed: entries 20 to 22 (5, 10, 20) pay for the streaks,
// entry 29 (30) for the locker room.
constexpr int8_t kPoints[GOAL_COUNT] = {15, 10, 15, 35, 5, 10, 15, 15, 35, 15, 10, 10, 10, 5, 15, 15, 10,
                                        15, 15, 15, 5, 10, 20, 5, 5, 10, 10, 10, 10, 30, 10, 15, 20};
static_assert(sizeof(kPoints) == GOAL_COUNT);

// Filled on demand by Goals_Get; the pointers handed out stay valid because the table is static.
FRANCHISE_GOAL g_table[GOAL_COUNT];

// Gives -1 for a null team, a team no user runs or a slot outside the array, so callers need only
// test for a negative slot.
int32_t SlotOf(const TEAM_RECORD* team)
{
    if (team == nullptr || !GameMode_IsUserTeam(team)) return -1;
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    return slot >= 0 && slot < FRANCHISE_SLOTS ? slot : -1;
}

bool Online() { return GameSettings_GetFranchiseVariant() != 0; }

// Does no range check: slot and goal must be validated before the call.
int32_t& State(int32_t slot, int32_t goal) { return Franchise_GetState()->goals[slot][goal]; }

int32_t LastSeasonWins(const TEAM_RECORD* team) { return team->seasonBytes[16]; }

void CheckTeam(TEAM_RECORD* team, bool seasonOver, MENU_CONTROLLER* menu)
{
    const int32_t slot = SlotOf(team);
    if (slot < 0) return;
    // `possible` is the highest win total still reachable: 82 games with 33 losses leave 49.
    const int32_t g = Season_GetGameCount();
    const int32_t w = team->seasonCounters[0], l = team->seasonCounters[1];
    const int32_t last = LastSeasonWins(team), possible = g - l;
    if (team->kind != TEAM_KIND_CREATED) {
        static constexpr int32_t kMore[6] = {1, 5, 10, 15, 20, 25};
        for (int32_t k = 0; k < 6; ++k) {
            const int32_t goal = 23 + k;
            // With 40 wins last season the +10 goal needs 50, so it is achieved at the 50th win
            // and fails at the 33rd loss of an 82-game season. The out-of-reach test keeps the
            // verdict given at the season's start from turning into a failure.
            if (w - last >= kMore[k])
                Goals_Set(goal, GOAL_ACHIEVED, team, menu);
            else if (possible < last + kMore[k] && State(slot, goal) != GOAL_OUT_OF_REACH)
                Goals_Set(goal, GOAL_FAILED, team, menu);
        }
    }
    const int32_t streak = GameMode_GetWinStreak(team, 0);
    static constexpr int32_t kStreak[3] = {5, 10, 25};
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t goal = 20 + k;
        if (streak >= kStreak[k])
            Goals_Set(goal, GOAL_ACHIEVED, team, menu);
        else if (possible - w + streak < kStreak[k] && State(slot, goal) != GOAL_ACHIEVED)
            Goals_Set(goal, GOAL_FAILED, team, menu);
    }
    const int32_t played = w + l;
    // Mood and minutes can still change during the season, so until it is over these goals only
    // move between open and on track; the last check turns that into failed or achieved.
    const int32_t closing = seasonOver ? GOAL_FAILED : GOAL_OPEN, passing = seasonOver ? GOAL_ACHIEVED : GOAL_ON_TRACK;
    // Chemistry must be above 70, and one player with morale of 69 or less is enough to spoil the
    // goal.
    bool unhappy = Franchise_GetTeamChemistry(team) <= 70.0f;
    for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        unhappy |= team->players[i] != nullptr && Morale_Get(team->players[i]) <= 69;
    if (unhappy)
        Goals_Set(GOAL_LOCKER_ROOM, closing, team, menu);
    else if (State(slot, GOAL_LOCKER_ROOM) != GOAL_FAILED && State(slot, GOAL_LOCKER_ROOM) != GOAL_OUT_OF_REACH)
        Goals_Set(GOAL_LOCKER_ROOM, passing, team, menu);
    // Before the first game 48 minutes stand in, which avoids dividing by zero and leaves the
    // thresholds unscaled.
    const float m = played > 0 ? static_cast<float>(team->seasonCounters[TEAM_COUNTER_MINUTES]) / static_cast<float>(played) : 48.0f;
    for (int32_t goal = GOAL_ROOKIE_20; goal <= GOAL_ROOKIE_30; ++goal) {
        bool met = false;
        const int32_t t = Goals_MinuteThreshold(goal, m);
        for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) {
            const PLAYER_RECORD* p = team->players[i];
            // Only players whose five-bit field at bit 10 of word336 equals 1 count for the rookie
            // goals.
            if (p == nullptr || ((p->word336 >> 10) & 0x1Fu) != 1u) continue;
            const int32_t games = static_cast<int32_t>(RosterPlayer_GetCurrentSeasonStat(p, SEASON_FIELD_GAMES));
            if (games <= 0) continue;
            // Whole-number division drops the fraction: 1639 minutes in 82 games give 19, which
            // misses a threshold of 20. The skip above keeps the divisor positive.
            const int32_t perGame = static_cast<int32_t>(RosterPlayer_GetCurrentSeasonStat(p, SEASON_FIELD_MINUTES)) / games;
            // At the end of an 82-game season a player needs at least 51 games; during the season,
            // or with another schedule length, there is no minimum.
            const bool counts = !seasonOver || g != 82 || games > 50;
            if (perGame >= t && counts) met = true;
        }
        Goals_Set(goal, met ? passing : closing, team, menu);
    }
}

}  // namespace

// Writes the entry anew on each call, and returns null for a goal out of range. Text ids go up by
// two per goal from an odd base, so they are all odd.
const FRANCHISE_GOAL* Goals_Get(int32_t goal)
{
    if (goal < 0 || goal >= GOAL_COUNT) return nullptr;
    g_table[goal] = FRANCHISE_GOAL{kPoints[goal], static_cast<uint32_t>(GOAL_TEXT_BASE + 2 * goal)};
    return &g_table[goal];
}

void Goals_Set(int32_t goal, int32_t state, const TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    const int32_t slot = SlotOf(team);
    if (Online() || slot < 0 || goal < 0 || goal >= GOAL_COUNT) return;
    int32_t& stored = State(slot, goal);
    // Pays only on the change into achieved, so the daily check can report the same success again
    // without adding points twice.
    if (stored != GOAL_ACHIEVED && state == GOAL_ACHIEVED) {
        uint16_t& points = Franchise_GetState()->goalPoints[slot];
        points = static_cast<uint16_t>(points + kPoints[goal]);
        if (menu != nullptr) {
            TEXT_HANDLE format = Goals_Get(goal)->textId | 1u, out, name = RosterTeam_GetNameText1(team);
            // Uses a full 48 minutes, so the message names the nominal 20, 25 or 30 even when the
            // check used a scaled threshold; for other goals the value is 0.
            int32_t threshold = Goals_MinuteThreshold(goal, 48.0f);
            TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&threshold)}};
            TextHandle_MakeFormatted(&out, &format, args);
            Popup_ShowMessage(menu, out, 0);
            TextHandle_Release(&out);
            TextHandle_Release(&name);
        }
    }
    stored = state;
}

int32_t Goals_GetState(int32_t goal, const TEAM_RECORD* team)
{
    const int32_t slot = SlotOf(team);
    return slot >= 0 && goal >= 0 && goal < GOAL_COUNT ? State(slot, goal) : GOAL_OPEN;
}

int32_t Goals_GetPoints(int32_t goal) { return goal >= 0 && goal < GOAL_COUNT ? kPoints[goal] : 0; }

// Worth of the goal by its present state; spending points does not lower it, unlike the slot's
// balance.
int32_t Goals_GetEarnedPoints(int32_t goal, const TEAM_RECORD* team)
{
    return Goals_GetState(goal, team) == GOAL_ACHIEVED && SlotOf(team) >= 0 ? Goals_GetPoints(goal) : 0;
}

int32_t Goals_GetSlotPoints(int32_t slot)
{
    return slot >= 0 && slot < FRANCHISE_SLOTS ? Franchise_GetState()->goalPoints[slot] : 0;
}

void Goals_SpendPoints(int32_t slot, int32_t amount)
{
    if (slot < 0 || slot >= FRANCHISE_SLOTS) return;
    uint16_t& points = Franchise_GetState()->goalPoints[slot];
    // Spending more than the balance empties it without reporting a failure: 50 from 30 leaves 0.
    points = static_cast<uint16_t>(amount >= points ? 0 : points - amount);
}

void Goals_ResetSlot(int32_t slot, int32_t clearPoints)
{
    if (slot < 0 || slot >= FRANCHISE_SLOTS) return;
    // Open has to be written explicitly, since a zero state means achieved.
    for (int32_t goal = 0; goal < GOAL_COUNT; ++goal) State(slot, goal) = GOAL_OPEN;
    if (clearPoints) Franchise_GetState()->goalPoints[slot] = 0;
}

void Goals_ResetAll(int32_t clearPoints)
{
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) Goals_ResetSlot(slot, clearPoints);
}

void Goals_CheckReachability()
{
    const int32_t g = Season_GetGameCount();
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr) continue;
        // The most wins a team could add: after 60 wins in an 82-game season it is 22, so only the
        // +25 goal is out of reach. States are never set back to open here, so the reset must come
        // first.
        const int32_t left = g - LastSeasonWins(team);
        static constexpr int32_t kMore[6] = {1, 5, 10, 15, 20, 25};
        for (int32_t k = 0; k < 6; ++k)
            if (left < kMore[k]) State(slot, 23 + k) = GOAL_OUT_OF_REACH;
    }
}

void Goals_BeginSeason()
{
    if (Online()) return;
    // Must run before the out-of-reach marks below, which it would erase; the 0 lets slots keep
    // points earned in earlier seasons.
    Goals_ResetAll(0);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr) continue;
        if (team->kind == TEAM_KIND_CREATED)
            for (int32_t goal = 23; goal <= 28; ++goal) State(slot, goal) = GOAL_OUT_OF_REACH;
        if (!Franchise_IsChemistryOptionOn()) State(slot, GOAL_LOCKER_ROOM) = GOAL_OUT_OF_REACH;
    }
    Goals_CheckReachability();
}

int32_t Goals_DailyCheck(PACKED_DATE date, int32_t once, void* menu)
{
    // Outside the regular season it returns before queuing another event, so the daily chain ends
    // by itself.
    if (GameMode_GetPhase() != LEAGUE_PHASE_REGULAR_SEASON) return 1;
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr) continue;
        // Judged per team by its own wins and losses, so one team can be closed while another
        // still has games to play.
        const bool over = team->seasonCounters[0] + team->seasonCounters[1] >= Season_GetGameCount();
        CheckTeam(team, over, static_cast<MENU_CONTROLLER*>(menu));
    }
    if (!once) Calendar_AddEvent(CALENDAR_EVENT_GOALS_DAILY, 0, Date_WithEndOfDayTime(Date_NextDay(date)), 0);
    return 1;
}

// Treats the season as over whatever the game count, so goals on track become achieved or failed.
void Goals_FinalCheck(MENU_CONTROLLER* menu)
{
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
        if (TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot)) CheckTeam(team, true, menu);
}

void Goals_CheckAwardCounts(MENU_CONTROLLER* menu)
{
    if (Online()) return;
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr) continue;
        int32_t n = 0;
        for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
            n += team->players[i] != nullptr && RosterPlayer_GetCurrentSeasonStat(team->players[i], 30) != 0.0f ? 1 : 0;
        // Goals 4, 5 and 6 need one, two and three players with a nonzero field 30: two such
        // players achieve 4 and 5 and fail 6.
        for (int32_t k = 0; k < 3; ++k) Goals_Set(4 + k, n >= k + 1 ? GOAL_ACHIEVED : GOAL_FAILED, team, menu);
    }
}

void Goals_CheckAwards(MENU_CONTROLLER* menu)
{
    if (Online()) return;
    // Award flag by goal, for the goals the award flags decide.
    static constexpr int32_t kFlagGoal[][2] = {{27, 16}, {26, 15}, {23, 9},  {24, 10}, {25, 11}, {28, 12},
                                               {29, 13}, {18, 8},  {21, 14}, {19, 7},  {22, 17}};
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr) continue;
        // Each pair holds a season stat field and the goal it decides, together covering goals 7
        // to 17 once each; one player with a nonzero value is enough.
        for (const auto& fg : kFlagGoal) {
            bool held = false;
            for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
                held |= team->players[i] != nullptr && RosterPlayer_GetCurrentSeasonStat(team->players[i], fg[0]) != 0.0f;
            Goals_Set(fg[1], held ? GOAL_ACHIEVED : GOAL_FAILED, team, menu);
        }
    }
    // The staff goals: the team whose head coach or general manager has the league's best score.
    TEAM_RECORD* coachTeam = nullptr;
    // If a pick leaves its pointer null, no team matches and every user team fails that staff
    // goal.
    TEAM_RECORD* executiveTeam = nullptr;
    Awards_PickStaffWinner(nullptr, &coachTeam, AWARD_COACH);
    Awards_PickStaffWinner(nullptr, &executiveTeam, AWARD_EXECUTIVE);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr) continue;
        Goals_Set(GOAL_BEST_COACH, team == coachTeam ? GOAL_ACHIEVED : GOAL_FAILED, team, menu);
        Goals_Set(GOAL_BEST_EXECUTIVE, team == executiveTeam ? GOAL_ACHIEVED : GOAL_FAILED, team, menu);
    }
}

int32_t Goals_MinuteThreshold(int32_t goal, float minutesPerGame)
{
    static constexpr int32_t kMinutes[3] = {20, 25, 30};
    if (goal < GOAL_ROOKIE_20 || goal > GOAL_ROOKIE_30) return 0;
    const int32_t m = static_cast<int32_t>(std::trunc(minutesPerGame));
    // Scales the threshold to the game length and rounds down: the 25-minute goal asks for 12 when
    // games last 24 minutes (12.5 cut to 12).
    return static_cast<int32_t>(std::trunc(static_cast<float>(m) / 48.0f * static_cast<float>(kMinutes[goal - GOAL_ROOKIE_20])));
}
