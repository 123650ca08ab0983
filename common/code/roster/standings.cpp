/*
 * Works out standings from the win and loss counters in the team records, and staff effects from
 * the staff records a team points to. Position, games behind and seed all compare teams by wins
 * minus losses, walking the teams that the game mode and season queries supply. The head coach
 * getters share two helpers that fall back to a default when the team has no coach. At a season's
 * end Team_SaveSeasonRecord must run before Team_ClearSeasonRecord, which zeroes the counters it
 * copies. Apart from the buffer of the formatted team number, no state is kept here.
 */
#include "common/code/roster/standings.h"

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/teamrec.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/seasonqueries.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

// The two last-season bytes lie just past the 16 that Team_ClearSeasonRecord zeroes, so they
// survive the clearing. Raising STANDINGS_SEASON_BYTES would wipe them.
enum : int32_t {
    COUNTER_WINS = 0,
    COUNTER_LOSSES = 1,
    LAST_WINS_BYTE = 16,   // 506
    LAST_LOSSES_BYTE = 17, // 507
    NUMBER_CHARS = 32,
    SEED_LEADER_CAP = 4,
};

struct STANDINGS_STATE {
    char16_t number[NUMBER_CHARS];
};

STANDINGS_STATE g_standings = {};

// The measure all rankings here use; it is negative for a losing record. 30 wins and 20 losses
// give 10. Half the distance between two teams' values is the games between them.
int32_t Difference(const TEAM_RECORD* team)
{
    return int32_t(team->seasonCounters[COUNTER_WINS]) - int32_t(team->seasonCounters[COUNTER_LOSSES]);
}

// The offset counts from the start of the staff record, so 56 is bytes56[0] and 61 is bytes56[5].
int32_t CoachByte(const TEAM_RECORD* team, int32_t offset)
{
    const STAFF_RECORD* coach = RosterTeam_GetHeadCoach(team);
    return coach != nullptr ? coach->bytes56[offset - 56] : int32_t(COACH_DEFAULT_VALUE);
}

// Offsets 36, 40, 44 and 48 select floats36[0] to [3]; only multiples of 4 from 36 on make sense.
float CoachFactor(const TEAM_RECORD* team, int32_t offset)
{
    const STAFF_RECORD* coach = RosterTeam_GetHeadCoach(team);
    return coach != nullptr ? coach->floats36[(offset - 36) / 4] : COACH_DEFAULT_FACTOR;
}

// A missing staff member teaches nothing.
int32_t TrainingLevel(const TEAM_RECORD* team, int32_t role, int32_t byte)
{
    const STAFF_RECORD* staff = RosterTeam_FindStaff(team, uint32_t(role), 0);
    return staff != nullptr ? staff->bytes28[byte] : 0;
}

// The head coach's level counts twice and the trainer's once, scaled by the room left below 99.
// Levels 3 and 2 with rating 79 and factor 0.375 give 8 * 0.4 * 0.375 = 1.2, so 1. At 99 the bonus
// is 0, and above 99 it cannot be positive.
int32_t TrainingBonus(const TEAM_RECORD* team, int32_t rating, int32_t byte, float factor)
{
    int32_t h = TrainingLevel(team, STAFF_ROLE_HEAD_COACH, byte);
    int32_t a = TrainingLevel(team, STAFF_ROLE_TRAINER, byte);
    float x = float(2 * h + a) * (float(99 - rating) * 0.02f) * factor;
    // The cast cuts toward zero, so half is added away from zero first: 1.6 gives 2 and -1.6 gives
    // -2.
    return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f);
}

}  // namespace

int32_t Team_ClearSeasonRecord(TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    for (int32_t i = 0; i < STANDINGS_SEASON_COUNTERS; ++i) team->seasonCounters[i] = 0;
    for (int32_t i = 0; i < STANDINGS_SEASON_BYTES; ++i) team->seasonBytes[i] = 0;
    return 0;
}

// Wins and losses shrink to one byte each, which holds at most 255.
void Team_SaveSeasonRecord(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    team->seasonBytes[LAST_WINS_BYTE] = static_cast<uint8_t>(team->seasonCounters[COUNTER_WINS]);
    team->seasonBytes[LAST_LOSSES_BYTE] = static_cast<uint8_t>(team->seasonCounters[COUNTER_LOSSES]);
    // Counter k (at 452 + 2k) goes 52 bytes further, to last-season counter k - 2 (at 508 + 2(k - 2)):
    // counters 2, 3 and 5..17; 4 and 18 stay.
    for (int32_t k = 2; k <= 17; ++k) {
        // lastSeasonCounters[2] is the place counter 4 would take, so it keeps its earlier value.
        if (k == 4) continue;
        team->lastSeasonCounters[k - 2] = team->seasonCounters[k];
    }
}

int32_t Team_GetWins(const TEAM_RECORD* team)
{
    return team != nullptr ? team->seasonCounters[COUNTER_WINS] : 0;
}

int32_t Team_GetLosses(const TEAM_RECORD* team)
{
    return team != nullptr ? team->seasonCounters[COUNTER_LOSSES] : 0;
}

int32_t Team_GetLastSeasonWins(const TEAM_RECORD* team) { return team != nullptr ? team->seasonBytes[LAST_WINS_BYTE] : 0; }
int32_t Team_GetLastSeasonLosses(const TEAM_RECORD* team) { return team != nullptr ? team->seasonBytes[LAST_LOSSES_BYTE] : 0; }

// The largest lead any group member has over the team, in games. A leader at 40-20 against 35-25
// gives 20 / 2 - 10 / 2 = 5. Starting from 0 keeps a leader at 0 and never negative.
float Team_GetGamesBehind(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0.0f;
    int32_t group = GameMode_GetTeamGroup(team);
    float own = float(Difference(team)) / 2.0f;
    float behind = 0.0f;
    int32_t members = SeasonQuery_CountTeamsInGroup(group);
    for (int32_t i = 0; i < members; ++i) {
        const TEAM_RECORD* other = SeasonQuery_NthTeamInGroup(group, i);
        if (other == nullptr) continue;
        float b = float(Difference(other)) / 2.0f - own;
        if (b > behind) behind = b;
    }
    return behind;
}

// The position is one more than the number of teams strictly better, so equal teams share it. With
// differences 10, 8, 8 and 3 the two middle teams are both 2 with the tie set, and the last is 4.
// No team gives 1 and no tie; either output may be null.
void Team_GetGroupPosition(const TEAM_RECORD* team, int32_t* position, int32_t* tie)
{
    int32_t pos = 1;
    int32_t tied = 0;
    if (team != nullptr) {
        int32_t group = GameMode_GetTeamGroup(team);
        int32_t d = Difference(team);
        int32_t members = SeasonQuery_CountTeamsInGroup(group);
        for (int32_t i = 0; i < members; ++i) {
            const TEAM_RECORD* other = SeasonQuery_NthTeamInGroup(group, i);
            if (other == nullptr || other == team) continue;
            if (Difference(other) > d) ++pos;
            else if (Difference(other) == d) tied = 1;
        }
    }
    if (position != nullptr) *position = pos;
    if (tie != nullptr) *tie = tied;
}

// Starts at 1 and adds every team of the conference with a better difference. For a team that does
// not lead its own group, leaders of up to two other groups are added even when their difference
// is no better. With 10 against 15 (own leader), 12 and 11, plus another group's leader at 5, the
// seed is 5 instead of 4.
void Team_GetConferenceSeed(const TEAM_RECORD* team, int32_t* seed, int32_t* tie)
{
    int32_t s = 1;
    int32_t tied = 0;
    if (team != nullptr) {
        const int32_t group = GameMode_GetTeamGroup(team);
        const int32_t groupClass = SeasonQuery_TeamGroupClass(team);
        const int32_t d = Difference(team);
        int32_t position = 1;
        Team_GetGroupPosition(team, &position, nullptr);
        // Teams level at the top of a group all have position 1, so each of them counts as a
        // leader.
        const bool leads = position == 1;
        bool countLeaders = true;
        bool counted = false;
        int32_t firstGroup = 0;
        int32_t teams = GameMode_GetLeagueTeamCount();
        for (int32_t i = 0; i < teams; ++i) {
            const TEAM_RECORD* other = GameMode_GetTeam(i);
            if (other == nullptr || other == team || SeasonQuery_TeamGroupClass(other) != groupClass) continue;
            const int32_t od = Difference(other);
            if (od > d) {
                ++s;
                continue;
            }
            if (countLeaders && !leads) {
                int32_t otherGroup = GameMode_GetTeamGroup(other);
                int32_t otherPosition = 0;
                Team_GetGroupPosition(other, &otherPosition, nullptr);
                // A group can have several level leaders. Remembering the first group keeps it
                // from being counted twice, and countLeaders ends the search after the second.
                if (otherGroup != group && (!counted || otherGroup != firstGroup) && otherPosition == 1) {
                    ++s;  // a group leader ranks ahead
                    if (!counted) {
                        counted = true;
                        firstGroup = otherGroup;
                    } else {
                        countLeaders = false;
                    }
                    // A leader placed ahead by this rule is not a tie, even when its difference is
                    // equal.
                    continue;
                }
            }
            if (od == d) tied = 1;
        }
        // A group leader is never seeded below 4: with five better teams, 6 becomes 4. The tie
        // flag is left as found.
        if (leads && s > SEED_LEADER_CAP) s = SEED_LEADER_CAP;
    }
    if (seed != nullptr) *seed = s;
    if (tie != nullptr) *tie = tied;
}

// For no team both getters give 0, so the result is the full game count.
int32_t Team_GetGamesRemaining(const TEAM_RECORD* team)
{
    return SeasonQuery_GameCount() - Team_GetLosses(team) - Team_GetWins(team);
}

int32_t Team_GetAverageAge(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    // The count comes from the record, so it is held to the size of the player array.
    int32_t count = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
    int32_t sum = 0;
    int32_t listed = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (team->players[i] == nullptr) continue;
        sum += RosterRating_GetAge(team->players[i]);
        ++listed;
    }
    // Empty slots are left out of the divisor, and the division drops the fraction: ages 20, 25
    // and 26 give 23.
    return listed > 0 ? sum / listed : 0;
}

int32_t Position_GetGroup(int32_t group)
{
    if (group >= 0 && group <= 2) return 1;
    if (group >= 3 && group <= 5) return 0;
    if (group >= 6 && group <= 8) return 2;
    return -1;
}

const char16_t* Record_FormatNumber3(const TEAM_RECORD* team)
{
    uint32_t number = team != nullptr ? team->teamNumber : 0;
    char16_t digits[8];
    int32_t n = 0;
    // Digits come out last first, and the loop runs once even for 0. Zeros are then added up to
    // three and the whole is copied backwards: 7 becomes 007, 1234 stays 1234, and no team gives
    // 000.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (n < 3) digits[n++] = u'0';
    int32_t at = 0;
    while (n > 0) g_standings.number[at++] = digits[--n];
    g_standings.number[at] = 0;
    return g_standings.number;
}

STAFF_RECORD* RosterTeam_GetHeadCoach(const TEAM_RECORD* team)
{
    return RosterTeam_FindStaff(team, STAFF_ROLE_HEAD_COACH, 0);
}

// Finds the n-th match from 0, in table order. A taken member is never offered; one whose team id
// is 0xFFFF is offered with any other status, and one who still has a team id only with the free
// status. Null when fewer match or n is negative.
STAFF_RECORD* Staff_FindFreeByRole(int32_t n, int32_t role)
{
    int32_t count = Roster_GetRecord68Count();
    int32_t seen = 0;
    for (int32_t i = 0; i < count; ++i) {
        STAFF_RECORD* staff = Roster_GetRecord68(i);
        if (staff->role != role || staff->word12 == STAFF_STATUS_TAKEN) continue;
        if (staff->teamId != 0xFFFFu && staff->word12 != STAFF_STATUS_FREE) continue;
        if (seen == n) return staff;
        ++seen;
    }
    return nullptr;
}

int32_t Staff_GetFirstLevel(const STAFF_RECORD* staff)
{
    return staff != nullptr ? staff->bytes28[0] : 0;
}

// Uses level byte 0 of both staff members; Staff_GetTrainingBonus2 uses byte 1 and the larger
// factor 0.5.
int32_t Staff_GetTrainingBonus(const TEAM_RECORD* team, int32_t rating)
{
    return TrainingBonus(team, rating, 0, 0.375f);
}

int32_t Staff_GetTrainingBonus2(const TEAM_RECORD* team, int32_t rating)
{
    return TrainingBonus(team, rating, 1, 0.5f);
}

int32_t RosterTeam_GetCoachValue56(const TEAM_RECORD* team) { return CoachByte(team, 56); }
int32_t RosterTeam_GetCoachValue57(const TEAM_RECORD* team) { return CoachByte(team, 57); }
int32_t RosterTeam_GetCoachValue58(const TEAM_RECORD* team) { return CoachByte(team, 58); }
int32_t RosterTeam_GetCoachValue59(const TEAM_RECORD* team) { return CoachByte(team, 59); }
int32_t RosterTeam_GetCoachValue60(const TEAM_RECORD* team) { return CoachByte(team, 60); }
int32_t RosterTeam_GetCoachValue61(const TEAM_RECORD* team) { return CoachByte(team, 61); }
float RosterTeam_GetCoachFactor36(const TEAM_RECORD* team) { return CoachFactor(team, 36); }
float RosterTeam_GetCoachFactor40(const TEAM_RECORD* team) { return CoachFactor(team, 40); }
float RosterTeam_GetCoachFactor44(const TEAM_RECORD* team) { return CoachFactor(team, 44); }
float RosterTeam_GetCoachFactor48(const TEAM_RECORD* team) { return CoachFactor(team, 48); }

uint32_t RosterTeam_GetHeadStaffValue(const TEAM_RECORD* team)
{
    const STAFF_RECORD* coach = RosterTeam_GetHeadCoach(team);
    return coach != nullptr ? coach->word64 : uint32_t(COACH_DEFAULT_STAFF_VALUE);
}

// Without a head coach the value is dropped, and RosterTeam_GetHeadStaffValue goes on giving the
// default.
void RosterTeam_SetHeadStaffValue(TEAM_RECORD* team, uint32_t value)
{
    STAFF_RECORD* coach = RosterTeam_GetHeadCoach(team);
    if (coach != nullptr) coach->word64 = value;
}
