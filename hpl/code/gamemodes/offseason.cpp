/*
 * Carries a franchise from the end of one season to the start of the next. Year-end work counts
 * down contracts, adds service, clears out retired players and queues the events that open the new
 * season. Nine offseason steps then run in order, chosen by the game phase: a step returns 0 and
 * leaves the phase alone while it waits for the user, or does its work and moves the phase to the
 * next step's number. Between steps the calendar is simulated up to named events, whose handlers
 * do part of the work. Jersey, roster, lineup and retirement helpers share the packed bit fields
 * of the player record.
 */
#include "hpl/code/gamemodes/offseason.h"

#include "hpl/code/gamemodes/freeagency.h"

#include <cmath>

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/teamrec.h"
#include "common/code/roster/standings.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/development.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/predraftworkouts.h"
#include "hpl/code/menus/retirescreens.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/teamqueries.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/rewardcamps.h"
#include "common/code/menus/menucontroller.h"
#include "hpl/code/gamemodes/released.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/ratings/formulas.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/playerratings.h"
#include "core/maths.h"

namespace {

// The jersey number sits in bits 7 to 13 of word48, so it ranges from 0 to 127. The status is the
// low three bits of the player's flags.
enum : uint32_t {
    JERSEY_SHIFT = 7,
    JERSEY_MASK = 0x7Fu,
    STATUS_MASK = 7u,
    STATUS_RETIRED = 2u,
    NEWS_PLAIN = 0xE0E861BDu,
};

// The clean-up after retirements takes players out of the pool until this many records are free or
// the pool is empty.
constexpr int32_t kMinimumFreeRecords = 80;

// Indexed by years past the age threshold that Franchise_WillRetire picks from the rating; the
// first entry is for players at or below it.
constexpr float kRetireChance[7] = {0.0f, 0.10f, 0.25f, 0.45f, 0.75f, 0.85f, 1.0f};
// Indexed by season number and held at the last entry from season 4 on, so fewer players retire
// early in a franchise.
constexpr float kFirstSeasonsFactor[5] = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

// Jersey bases by position: point guard, shooting guard, small forward, power forward, centre.
constexpr int32_t kJerseyBases[5][7] = {
    {1, 1, 7, 7, 13, 13, 20}, {1, 1, 7, 7, 20, 20, 30}, {1, 7, 13, 20, 20, 30, 40},
    {0, 6, 12, 20, 30, 30, 40}, {0, 6, 12, 30, 40, 40, 50},
};

// The player himself is skipped, so the number he already wears does not count as taken. Without a
// team every number is free.
bool NumberTaken(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t number)
{
    if (team == nullptr) return false;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (p != player && PlayerRec_GetJerseyNumber(p) == number) return true;
    return false;
}

}  // namespace

// ---- Player evaluation ----

int32_t Franchise_MaxSalary(const PLAYER_RECORD* player)
{
    // A null player counts as having no service and so gets the first maximum.
    int32_t years = player != nullptr ? Player_GetYearsOfService(player) : 0;
    // One year comes off when the season number and the finance value differ. A player with 7
    // years is then judged on 6 and falls under the first maximum instead of the second.
    if (GameMode_GetSeasonNumber() != Franchise_GetFinanceValue(FINANCE_INFLATION_YEARS)) --years;
    if (years <= 6) return Franchise_GetFinanceValue(FINANCE_MAXIMUM_SALARY_1);
    if (years <= 9) return Franchise_GetFinanceValue(FINANCE_MAXIMUM_SALARY_2);
    return Franchise_GetFinanceValue(FINANCE_MAXIMUM_SALARY_3);
}

// Draws a random number on each call, so asking twice about one player can give two answers and
// raises his chance of retiring. Callers ask once and mark him at once.
int32_t Franchise_WillRetire(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const float rating = RosterPlayer_GetOverallRatingRaw(player);
    const int32_t age = RosterPlayer_GetAge(player);
    // Better players last longer: the threshold runs from 34 to 37 by rating. At age 38 with a
    // rating of 0.80 the threshold is 36, so k is 2 and the base chance 0.25.
    const int32_t k = Math_ClampInt(age - (rating >= 0.85f ? 37 : rating >= 0.78f ? 36 : rating >= 0.75f ? 35 : 34), 0, 6);
    float p = kRetireChance[k];
    // The two highest chances are not softened. In season 1 a chance of 0.25 becomes 0.175, while
    // 0.85 stays as it is.
    if (p < 0.85f) p *= kFirstSeasonsFactor[Math_ClampInt(GameMode_GetSeasonNumber(), 0, 4)];
    return Rand_GlobalNextFloat() < p ? 1 : 0;
}

// Counts the roster before the signing: 15 players still leave room for a sixteenth, 16 do not.
int32_t Franchise_RosterHasRoom(const TEAM_RECORD* team) { return Franchise_GetTeamPlayerCount(team) < 16 ? 1 : 0; }
// Also counts before the move: with 12 players one may go, which leaves 11.
int32_t Franchise_RosterCanRelease(const TEAM_RECORD* team) { return Franchise_GetTeamPlayerCount(team) > 11 ? 1 : 0; }
// Two players for each of the five positions; any other position number asks for none.
int32_t Franchise_MinAtPosition(int32_t position) { return position >= 0 && position < 5 ? 2 : 0; }

// ---- Rosters ----

void Franchise_ReleasePlayer(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t toPool)
{
    if (team == nullptr || player == nullptr) return;
    // He leaves the roster before his own team link is cleared and before the team's sum is taken
    // again at the end.
    RosterTeam_RemovePlayer(team, player);
    // Franchise marks of the old team: the role promise, the will-leave flag and the team slot bits.
    player->word32 &= ~(7u << 5);
    PlayerRec_SetTeam(player, nullptr);
    // The id of the team he left stays on the record after the team link is gone.
    player->word420 = team->teamId;
    // The pool check keeps one player from being listed twice. Retirement passes 0 here, so a
    // retired player does not become a free agent.
    if (toPool != 0 && !Roster_IsInPool(player)) Roster_AddPoolPlayer(player);
    // A team's exception slot must not go on pointing at a player who has left it. The index is
    // checked first because the team may not be one of the league's.
    const int32_t t = GameMode_GetTeamIndex(team);
    if (t >= 0 && t < FRANCHISE_TEAMS && Franchise_GetState()->exceptionPlayers[t] == player)
        Franchise_GetState()->exceptionPlayers[t] = nullptr;
    RosterTeam_SumFlaggedValue(team);
}

int32_t PlayerRec_GetJerseyNumber(const PLAYER_RECORD* player)
{
    // A null player reads as 0, which is also a valid jersey number.
    return player != nullptr ? static_cast<int32_t>((player->word48 >> JERSEY_SHIFT) & JERSEY_MASK) : 0;
}

void PlayerRec_SetJerseyNumber(PLAYER_RECORD* player, int32_t number)
{
    if (player == nullptr) return;
    // Rewrites the seven jersey bits and keeps the rest of word48. A number above 127 loses its
    // high bits: 130 would be stored as 2.
    player->word48 = static_cast<uint16_t>((player->word48 & ~(JERSEY_MASK << JERSEY_SHIFT)) |
                                           ((static_cast<uint32_t>(number) & JERSEY_MASK) << JERSEY_SHIFT));
}

// Tries each base of the player's position with each offset from 0 to 5, starting at a random
// pair, then falls back to the lowest free number. The choice is written to the player as well as
// returned.
int32_t Franchise_ChooseJerseyNumber(PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t keep)
{
    if (player == nullptr) return 0;
    const int32_t current = PlayerRec_GetJerseyNumber(player);
    // With keep set, a current number nobody else on the team wears stays, and no random numbers
    // are drawn.
    if (keep != 0 && !NumberTaken(team, player, current)) return current;
    const int32_t position = Math_ClampInt(player->position, 0, 4);
    // Bases that appear twice in a position's row are twice as likely to be the starting point.
    int32_t i = static_cast<int32_t>(Rand_GlobalNext64() % 6u);
    int32_t j = static_cast<int32_t>(Rand_GlobalNext64() % 7u);
    const int32_t firstI = i;
    int32_t number = -1;
    // Six offsets times seven bases make 42 tries, so every pair is visited once. For a shooting
    // guard with j at 4 and i at 3, the tries are 23, 24, 25, 20, 21, 22, and then the next base
    // follows.
    for (int32_t tries = 0; tries < 42 && number < 0; ++tries) {
        const int32_t candidate = kJerseyBases[position][j] + i;
        if (!NumberTaken(team, player, candidate)) number = candidate;
        i = (i + 1) % 6;
        // The base moves on when the offset has come round to where it started, not when it
        // reaches 0; otherwise some pairs would be missed.
        if (i == firstI) j = (j + 1) % 7;
    }
    // Reached with number still negative when all 42 pairs are taken; the scan covers every value
    // the field can hold.
    for (int32_t n = 0; number < 0 && n <= int32_t(JERSEY_MASK); ++n)
        if (!NumberTaken(team, player, n)) number = n;
    if (number < 0) number = 0;
    PlayerRec_SetJerseyNumber(player, number);
    return number;
}

void Franchise_TrimComputerRosters()
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) Franchise_TrimComputerRoster(GameMode_GetTeam(t));
}

void Franchise_TrimComputerRoster(TEAM_RECORD* team)
{
    // User teams are left alone here, so a user's roster may stay above the limit after this call.
    if (team == nullptr || GameMode_IsUserTeam(team)) return;
    {
        // The guard bounds the loop should a waiver fail to bring the count down.
        for (int32_t guard = 0; guard < int32_t(TEAM_PLAYER_SLOTS) && Franchise_GetTeamPlayerCount(team) > FRANCHISE_ROSTER_MAX;
             ++guard) {
            int32_t needs[5];
            Franchise_PositionNeeds(needs, team);
            int32_t crowded = 0;
            // On a tie the lower position number wins, because a later one must be strictly
            // greater.
            for (int32_t p = 1; p < 5; ++p)
                if (needs[p] > needs[crowded]) crowded = p;
            PLAYER_RECORD* weakest = nullptr;
            float lowest = 0.0f;
            // Finds the player of lowest value at the chosen position; among equals the first on
            // the roster goes.
            for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
                if (p->position != crowded) continue;
                const float v = Franchise_PlayerValue(p);
                if (weakest == nullptr || v < lowest) {
                    weakest = p;
                    lowest = v;
                }
            }
            // With nobody at the chosen position there is no one to waive, and the roster stays as
            // it is.
            if (weakest == nullptr) break;
            Franchise_WaivePlayer(team, weakest);
        }
    }
}

void Franchise_RebuildComputerLineups()
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        // Lineups, minutes and roles of user teams are kept as the users set them.
        if (team == nullptr || GameMode_IsUserTeam(team)) continue;
        Lineup_Reset(team, 1);
        Lineup_DistributeMinutes(team, 1, 0);
        Morale_AssignTeamRoles(team, 0);
    }
}

// ---- Retirement ----

int32_t Franchise_IsRetired(const PLAYER_RECORD* player)
{
    // Compares the whole three-bit status with 2 instead of testing one bit, so a status of 3 or 6
    // is not retired.
    return player != nullptr && (player->flags & STATUS_MASK) == STATUS_RETIRED ? 1 : 0;
}

void Franchise_SetRetired(PLAYER_RECORD* player)
{
    // Replaces the whole status, so whatever it said before is lost; the other flag bits stay.
    if (player != nullptr) player->flags = static_cast<uint16_t>((player->flags & ~STATUS_MASK) | STATUS_RETIRED);
}

namespace {

// Marks the player but leaves him on his roster or in the pool, so loops over either can call this
// while they walk. Taking him off is left to the clean-up. The team is null for pool players.
void RetireWithNews(PLAYER_RECORD* player, TEAM_RECORD* team)
{
    Franchise_SetRetired(player);
    News_PostHeadline10(player, team, NEWS_PLAIN);
}

}  // namespace

// Spreads the retirement decisions over several days, one group of players a day. The parameter
// packs the day index in its low byte, a random group offset in the next and the number of groups
// in the third, and each run queues the following day's event.
int32_t Franchise_RetirementEvent(PACKED_DATE date, int32_t parameter, void*)
{
    uint32_t d = static_cast<uint32_t>(parameter) & 0xFFu;
    uint32_t c = (static_cast<uint32_t>(parameter) >> 8) & 0xFFu;
    const uint32_t b = (static_cast<uint32_t>(parameter) >> 16) & 0xFFu;
    // A stored day count of 0 would divide by zero: the whole league is one group then.
    const uint32_t groups = b != 0 ? b : 1u;
    // The offset is drawn on the first day and then carried along. Changing it midway would ask
    // some groups twice and others not at all.
    if (d == 0) c = static_cast<uint32_t>(Franchise_Random64() % groups);
    // With 5 groups and offset 3, the first day queues 0x050301 for the next. The chain ends at
    // day index 4, which queues nothing.
    if (d + 1 < groups) {
        const int32_t next = static_cast<int32_t>((d + 1) | (c << 8) | (b << 16));
        Calendar_AddEvent(CALENDAR_EVENT_RETIREMENTS, next, Date_WithEndOfDayTime(Date_NextDay(Date_StripTime(date))), 0);
    }
    // With 5 groups and offset 3 the days take groups 3, 4, 0, 1 and 2, so each group has one
    // turn.
    const uint32_t g = (d + c) % groups;
    // Players already retired are left out, so nobody is announced twice. The group follows from
    // the player id and does not change if he moves between teams during these days.
    auto inGroup = [g, groups](const PLAYER_RECORD* p) {
        return p != nullptr && !Franchise_IsRetired(p) && p->playerId % groups == g;
    };
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (inGroup(p) && Franchise_WillRetire(p)) RetireWithNews(p, nullptr);
    }
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); team != nullptr && p != nullptr;
             p = RosterTeam_GetNextPlayer(team, p))
            if (inGroup(p) && Franchise_WillRetire(p)) RetireWithNews(p, team);
    }
    return 1;
}

// Takes the retired off rosters and out of the pool, then makes sure that enough player records
// are free for the next draft class.
void Franchise_RetirementCleanUp(MENU_CONTROLLER* menu)
{
    bool userTouched = false;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr;) {
            // The next player is read first, because releasing this one takes him off the list
            // being walked.
            PLAYER_RECORD* next = RosterTeam_GetNextPlayer(team, p);
            if (Franchise_IsRetired(p)) {
                Franchise_ReleasePlayer(team, p, 0);
                News_RemovePlayer(p);
                // Only noted here, so that the user sees one message after the loop however many
                // players left.
                userTouched = userTouched || GameMode_IsUserTeam(team);
            }
            p = next;
        }
    }
    if (userTouched) Franchise_ShowInfo(FRANCHISE_TEXT_PLAYERS_RETIRED | 1u, menu);
    // Pool players: the retired leave, and so does everyone without a contract.
    for (int32_t i = Roster_GetPoolCount() - 1; i >= 0; --i) {
        // The walk runs from the end, so removing an entry does not shift those still to be
        // visited.
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (p == nullptr) continue;
        // Bits 15 to 17 of word336 hold the contract years left, the same field that the season
        // end counts down.
        const bool unsigned_ = ((p->word336 >> 15) & 7u) == 0;
        if (!Franchise_IsRetired(p) && unsigned_) RetireWithNews(p, nullptr);
        if (Franchise_IsRetired(p)) {
            Roster_RemovePoolPlayerAt(i);
            News_RemovePlayer(p);
        }
    }
    // The next draft class needs free records: the weakest free agents make way.
    int32_t free = 0;
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
        free += Draft_IsFreeRecord(Roster_GetPlayer(i));
    }
    // Each pass retires the lowest-rated pool player. With 74 records free, six go; an empty pool
    // ends the loop even below the minimum.
    while (free < kMinimumFreeRecords && Roster_GetPoolCount() > 0) {
        int32_t weakest = -1;
        float lowest = 0.0f;
        for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) {
            const float r = RosterPlayer_GetOverallRatingRaw(Roster_GetPoolPlayer(i));
            if (weakest < 0 || r < lowest) {
                weakest = i;
                lowest = r;
            }
        }
        // The record is fetched before the removal, since afterwards the index no longer stands
        // for him.
        PLAYER_RECORD* p = Roster_GetPoolPlayer(weakest);
        RetireWithNews(p, nullptr);
        Roster_RemovePoolPlayerAt(weakest);
        News_RemovePlayer(p);
        // The removed player's record is counted as free without scanning all records again.
        ++free;
    }
}

// ---- Roll-over and the next season ----

namespace {

// Years of service take bits 10 to 14 of word336, directly below the contract years at bit 15.
constexpr int32_t kServiceShift = 10;
constexpr uint32_t kServiceMask = 0x1Fu;

// Steps on from p after fn has run, so fn must not take the player off his team.
template <typename FN> void ForEachLeaguePlayer(FN fn)
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) fn(p, team);
    }
}

void AddService(PLAYER_RECORD* p)
{
    // Service stops at 31. A count of 32 would not fit the five bits and would spill into the
    // contract years above them.
    const uint32_t years = ((p->word336 >> kServiceShift) & kServiceMask) + 1u;
    if (years <= kServiceMask) p->word336 = (p->word336 & ~(kServiceMask << kServiceShift)) | (years << kServiceShift);
}

// Five games a day at 19:00 and 19:30 from 11 to 31 October: 21 days, 105 rows. Ranks pair the
// standings order from both ends, turning each day so that everyone meets someone new.
struct PRESEASON_ROW {
    uint8_t day, hour, minute, home, away;
};
// Built at compile time. Row 7 is day index 1 and game 2: 12 October at 19:00, with home rank 7
// against the rank equally far from the bottom.
struct PRESEASON_TABLE {
    PRESEASON_ROW rows[PRESEASON_ROWS];
    constexpr PRESEASON_TABLE() : rows()
    {
        for (int32_t i = 0; i < PRESEASON_ROWS; ++i) {
            const int32_t day = i / 5, game = i % 5;
            const int32_t home = (day * 5 + game) % FRANCHISE_TEAMS;
            rows[i] = PRESEASON_ROW{static_cast<uint8_t>(11 + day), 19, static_cast<uint8_t>(game < 3 ? 0 : 30),
                                    static_cast<uint8_t>(home), static_cast<uint8_t>(FRANCHISE_TEAMS - 1 - home)};
        }
    }
};
constexpr PRESEASON_TABLE kPreseason;
// Ties the row count to the calendar: the last row must have day index 20, which is 31 October.
static_assert(kPreseason.rows[PRESEASON_ROWS - 1].day == 31);

}  // namespace

void Franchise_DevelopPlayers()
{
    PlayerDev_DevelopLeague();
}

// Development runs first, while the season number and the season's statistics are still those of
// the season just finished.
void Franchise_NewSeason()
{
    Franchise_DevelopPlayers();
    Franchise_SetSimStopRequest(1);
    GameMode_SetSeasonNumber(GameMode_GetSeasonNumber() + 1);
    Staff_ProgressSkills();
    SeasonStats_NewSeason();
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t)
        if (TEAM_RECORD* team = GameMode_GetTeam(t)) Team_ClearSeasonRecord(team);
    Team_ResetFiveValues();
    // Clearing must come before the set-up, or the new season's events would be wiped too. Any
    // event still waiting from the old season is dropped here.
    Calendar_Clear();
    FranchiseCalendar_Setup();
}

// Closes the year for every player: contracts lose a year, service gains one and yearly marks are
// cleared. It must run once per season, since a second run would count another year.
void Franchise_EndSeasonPlayers()
{
    Draft_OrderByStandings();
    FRANCHISE_STATE* s = Franchise_GetState();
    ForEachLeaguePlayer([s](PLAYER_RECORD* p, TEAM_RECORD* team) {
        const uint32_t years = (p->word336 >> 15) & 7u;
        // Stops at 0, as going lower would borrow from the higher bits of the word. A player at 0
        // here stays on his team for now.
        if (years > 0) p->word336 = (p->word336 & ~(7u << 15)) | ((years - 1u) << 15);
        RosterPlayer_ShiftContractYears(p);
        const int32_t t = GameMode_GetTeamIndex(team);
        if (t >= 0 && t < FRANCHISE_TEAMS && s->exceptionPlayers[t] == p) s->exceptionPlayers[t] = nullptr;
        AddService(p);
        p->word432 &= ~(1u << 3);
        // Both counters go up by one a year and stay at 31 once they get there.
        for (PLAYER_FIELD f : {PLAYER_FIELD_WORD408_0, PLAYER_FIELD_WORD408_5}) {
            const int32_t v = PlayerRec_GetField(p, f);
            if (v < 31) PlayerRec_SetField(p, f, v + 1);
        }
    });
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        // Team sums are taken after all contracts have moved on a year, so they rest on the new
        // year's figures.
        RosterTeam_SumFlaggedValue(GameMode_GetTeam(t));
        ReleasedList_AgeTeam(t);
    }
    // Pool players gain service and lose the same mark, but their contract years are not counted
    // down.
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (p == nullptr) continue;
        p->word432 &= ~(1u << 3);
        AddService(p);
    }
    Staff_SeasonEndYears();
    s->allStar = 0;
}

// The final season still gets its year-end work, then stops with a message before anyone is
// removed or new events are queued. The result is 0 on both paths.
int32_t Franchise_BeginNextSeason(MENU_CONTROLLER* menu)
{
    Franchise_EndSeasonPlayers();
    Retirements_Reset();
    if (GameMode_GetSeasonNumber() >= FRANCHISE_LAST_SEASON) {
        Franchise_ShowInfo(FRANCHISE_TEXT_LAST_SEASON | 1u, menu);
        return 0;
    }
    // The retirement screens list who goes before their records are freed or filled anew.
    Retirements_CapturePlayers();
    Franchise_RetirementCleanUp(menu);
    Staff_SeasonEndRetirements();
    // Placed after the staff retirements are decided and before the leaving staff's records are
    // made anew.
    Retirements_CaptureCoaches();
    Staff_RegenerateLeaving();
    Franchise_SetUpPreseason();
    BoxScoreHistory_Clear();
    return 0;
}

// No word of the options block holds a preseason switch: the franchise plays none.
int32_t Franchise_GetPreseasonOption() { return 0; }

// Queues the champion news and the season start on the last preseason date. With the preseason
// option off, the rows serve just to find that date and no games are changed.
void Franchise_SetUpPreseason()
{
    const int32_t year = Date_GetYear(GameMode_GetCurrentDate());
    const int32_t* order = Franchise_GetState()->standingsOrder;
    const bool preseason = Franchise_GetPreseasonOption() != 0;
    PACKED_DATE last = 0;
    for (const PRESEASON_ROW& row : kPreseason.rows) {
        // Months count from 0 here, so 9 is October.
        const PACKED_DATE date = Date_Make(year, 9, row.day, row.hour, row.minute);
        if (date == 0) continue;
        last = date;
        if (!preseason) continue;
        SCHEDULE_GAME* game = Schedule_FindGame(date);
        if (game == nullptr) break;
        // The table holds ranks; the standings order turns them into team indexes. An index out of
        // range leaves the game's teams as they were.
        const int32_t home = order[row.home], away = order[row.away];
        if (home >= 0 && home < FRANCHISE_TEAMS && away >= 0 && away < FRANCHISE_TEAMS) {
            game->home = static_cast<int16_t>(home);
            game->away = static_cast<int16_t>(away);
        }
        game->flags |= SCHEDULE_FLAG_DROPPED;
    }
    if (last == 0) return;
    Calendar_AddEvent(CALENDAR_EVENT_CHAMPION_NEWS, 0, last, 0);
    // Same day as the champion news but at its last minute, so the news at 19:30 comes first.
    Calendar_AddEvent(CALENDAR_EVENT_SEASON_START, 0, Date_WithLastMinute(last), 0);
}

// ---- The offseason steps ----

namespace {

// The event numbers must match the types the calendar uses, because the steps search for events by
// them.
enum : int32_t {
    EVENT_RESIGNING_START = 38,
    EVENT_RESIGNING_DAY = 39,
    EVENT_RESIGNING_END = 40,
    EVENT_DRAFT_START = 42,
    EVENT_WORKOUTS_END = 44,
    EVENT_TRAINING_CAMP = 49,
    EVENT_FREE_AGENCY_START = 51,
    EVENT_FREE_AGENCY_END = 52,
    PHASE_PRESEASON = 11,
    ROLES_UNDER_CONTRACT = 5,
};

// The row order matters: each step passes its own row index to AskHandOver as a plain number, and
// the phases 1 to 9 follow the rows. A new row in the middle means changing those indexes and the
// phase each later step advances to.
constexpr OFFSEASON_STEP kSteps[OFFSEASON_STEPS] = {
    {FRANCHISE_SETTING_STAFF, FRANCHISE_TEXT_STEP_NAMES + 0u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 0u, Offseason_Staff, 1, 0},
    {FRANCHISE_SETTING_CONTRACTS, FRANCHISE_TEXT_STEP_NAMES + 2u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 2u, Offseason_TeamOptions, 2, 0},
    {FRANCHISE_SETTING_CONTRACTS, FRANCHISE_TEXT_STEP_NAMES + 4u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 4u, Offseason_OpenFreeAgency, 3, 0},
    {FRANCHISE_SETTING_DRAFT, FRANCHISE_TEXT_STEP_NAMES + 6u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 6u, Offseason_DraftLottery, 4, 0},
    {FRANCHISE_SETTING_SCOUTING, FRANCHISE_TEXT_STEP_NAMES + 8u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 8u, Offseason_PreDraft, 5, 0},
    {FRANCHISE_SETTING_DRAFT, FRANCHISE_TEXT_STEP_NAMES + 10u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 10u, Offseason_Draft, 6, 0},
    {FRANCHISE_SETTING_CONTRACTS, FRANCHISE_TEXT_STEP_NAMES + 12u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 12u, Offseason_RookieContracts, 7, 0},
    {FRANCHISE_SETTING_CONTRACTS, FRANCHISE_TEXT_STEP_NAMES + 14u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 14u, Offseason_FreeAgency, 8, 0},
    {FRANCHISE_SETTING_TRAINING, FRANCHISE_TEXT_STEP_NAMES + 16u, FRANCHISE_TEXT_STEP_DESCRIPTIONS + 16u, Offseason_TrainingCamp, 9, 0},
};

int32_t ActiveSlot() { return Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam()); }

// The step's question to the user: 1 when the computer runs it for everyone who did not keep it,
// 0 when the user keeps it (the step's own screen), -1 without anyone to ask (headless runs).
int32_t AskHandOver(int32_t step, MENU_CONTROLLER* menu, int32_t forced)
{
    // A forced run asks nobody. The later -1 also covers an active user whose setting already
    // gives the step to the computer, so callers that test for 0 carry on in both cases.
    if (forced != 0) return 1;
    if (Franchise_GetSetting(kSteps[step].setting, ActiveSlot()) != 0) return -1;
    if (menu == nullptr) return -1;
    return Franchise_AskConfirm(FRANCHISE_TEXT_STEP_ASK_COMPUTER | 1u, menu);
}

// The computer acts for a team: every computer team, and user teams whose slot hands the step
// over or whose user did.
bool ComputerActs(const TEAM_RECORD* team, int32_t setting, int32_t handed)
{
    // A user team is judged by its own slot's setting, not the active user's, unless the step was
    // handed over for everyone.
    if (!GameMode_IsUserTeam(team)) return true;
    if (handed > 0) return true;
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    return slot < 0 || Franchise_GetSetting(setting, slot) != 0 || handed < 0;
}

// Simulates the calendar up to the first event of the type (nothing when there is none); 0 when a
// handler stopped on the way and needs the user.
int32_t SimulateToEvent(int32_t type, MENU_CONTROLLER* menu)
{
    // Goes round again after a stop request, up to 64 times, so handlers that interrupt the
    // simulation do not end the step.
    for (int32_t guard = 0; guard < 64; ++guard) {
        const PACKED_DATE at = Calendar_FindEventDate(type, 0);
        // No such event counts as reached. A step entered a second time, after its event has run,
        // therefore passes straight on.
        if (at == 0) return 1;
        Season_SimulateToDateNoAsk(at, menu, 1);
        // The first event of the type having gone or changed date shows that the one aimed at was
        // handled.
        if (Calendar_FindEventDate(type, 0) != at) return 1;
        // Stopped without a stop request: a handler waits for the user (or the user cancelled).
        if (Franchise_GetSimStopRequest() == 0) return 0;
    }
    return 0;
}

// Returns 1 so that a step can set the next phase and report success in one statement.
int32_t Advance(int32_t phase)
{
    GameMode_SetPhase(phase);
    return 1;
}

}  // namespace

const OFFSEASON_STEP* Offseason_GetStep(int32_t step)
{
    return step >= 0 && step < OFFSEASON_STEPS ? &kSteps[step] : nullptr;
}

int32_t Offseason_GetDueStep()
{
    // The phase alone decides which step is due; -1 means that the current phase belongs to none
    // of them.
    for (int32_t i = 0; i < OFFSEASON_STEPS; ++i)
        if (kSteps[i].phase == GameMode_GetPhase()) return i;
    return -1;
}

int32_t Offseason_IsStepPast(int32_t step)
{
    // In phase 4 the steps with index 0 to 2 are past, while index 3, whose phase is 4, is the one
    // due.
    return step >= 0 && step < OFFSEASON_STEPS && kSteps[step].phase < GameMode_GetPhase() ? 1 : 0;
}

int32_t Offseason_Staff(MENU_CONTROLLER* menu, int32_t forced)
{
    const int32_t handed = AskHandOver(0, menu, forced);
    if (handed == 0) return 0;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const bool computer = ComputerActs(team, FRANCHISE_SETTING_STAFF, handed);
        // Counts members whose contract still stands at 0 years after their turn, and serves as
        // the index of the next one to look at. A member who re-signs drops out of the search, so
        // the index stays put for him.
        int32_t kept = 0;
        for (int32_t guard = 0; guard < int32_t(TEAM_STAFF_SLOTS); ++guard) {
            STAFF_RECORD* m = Staff_HasExpiring(team, kept);
            if (m == nullptr) break;
            if (computer && Staff_GetState(m) != STAFF_STATE_LET_GO) Staff_ReSign(m);
            if (Staff_GetContractYears(m) == 0) ++kept;
        }
    }
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || !GameMode_IsUserTeam(team)) continue;
        // The computer hires what the league offers; a role nobody free can fill does not hold the
        // season up. A user who keeps the step fills every role first.
        if (ComputerActs(team, FRANCHISE_SETTING_STAFF, handed)) {
            Staff_FillVacancies(team, nullptr);
            continue;
        }
        for (int32_t role = 0; role < ROLES_UNDER_CONTRACT; ++role) {
            const STAFF_RECORD* holder = RosterTeam_FindStaff(team, static_cast<uint32_t>(role), 0);
            if (holder != nullptr && Staff_GetContractYears(holder) > 0) continue;
            Franchise_SetActiveTeam(team);
            Franchise_ShowInfo(FRANCHISE_TEXT_STAFF_MISSING | 1u, menu);
            return 0;
        }
    }
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        for (STAFF_RECORD* m; (m = Staff_HasExpiring(team, 0)) != nullptr && Staff_GetState(m) != STAFF_STATE_LET_GO;)
            Staff_Release(m);
        // Computer teams hire after the releases above, since those open the roles to fill.
        if (!GameMode_IsUserTeam(team)) Staff_FillVacancies(team, nullptr);
    }
    return Advance(2);
}

int32_t Offseason_TeamOptions(MENU_CONTROLLER* menu, int32_t forced)
{
    const int32_t handed = AskHandOver(1, menu, forced);
    if (handed == 0) return 0;
    // The marks for team and player options are all set before the decisions are made from them,
    // so the deciding call must stay last.
    Contract_MarkComputerOptions();
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team != nullptr && GameMode_IsUserTeam(team) && ComputerActs(team, FRANCHISE_SETTING_CONTRACTS, handed))
            Contract_MarkTeamOptions(team);
    }
    Contract_MarkPlayerOptions();
    Contract_DecideTeamOptions(menu);
    return Advance(3);
}

int32_t Offseason_OpenFreeAgency(MENU_CONTROLLER* menu, int32_t forced)
{
    // Queued re-signing days mean that the period is already under way, as when the user comes
    // back to a step he kept. The simulation to its start is then skipped.
    if (Calendar_CountEvents(EVENT_RESIGNING_DAY) == 0 && !SimulateToEvent(EVENT_RESIGNING_START, menu)) return 0;
    const int32_t handed = AskHandOver(2, menu, forced);
    if (handed == 0) return 0;
    Franchise_GetState()->resigningPeriod = 0;
    FreeAgency_ReleaseUnsigned(handed != 0 ? 1 : 0);
    if (!SimulateToEvent(EVENT_RESIGNING_END, menu)) return 0;
    return Advance(4);
}

int32_t Offseason_DraftLottery(MENU_CONTROLLER* menu, int32_t forced)
{
    const int32_t handed = AskHandOver(3, menu, forced);
    // A class not drawn yet, or drawn when no record was free, is drawn now, before the mock
    // draft: the season's retirements have freed records since.
    if (!ProspectList_IsReady() || ProspectList_CountAvailable(5) == 0) {
        Franchise_GetState()->prospectCount = PROSPECT_COUNT;
        Draft_GenerateClass();
    }
    // The user draws it on the lottery screens, which move the phase on when he leaves them.
    if (handed == 0) {
        // The menu is not null here, because AskHandOver returns 0 only after asking through one.
        // The phase stays at 4 until the screens move it.
        Menu_Push(menu, &FranchiseMenu_DraftLottery_Odds);
        return 0;
    }
    Draft_RunLottery();
    Draft_MockDraft();
    return Advance(5);
}

int32_t Offseason_PreDraft(MENU_CONTROLLER* menu, int32_t forced)
{
    // The calendar moves to the draft start before the question is put, so a user who keeps the
    // step has already reached that date.
    if (!SimulateToEvent(EVENT_DRAFT_START, menu)) return 0;
    if (AskHandOver(4, menu, forced) == 0) {
        // The user plans his workouts on the week's screen.
        if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_PredraftWorkouts);
        return 0;
    }
    if (!SimulateToEvent(EVENT_WORKOUTS_END, menu)) return 0;
    return Advance(6);
}

int32_t Offseason_Draft(MENU_CONTROLLER* menu, int32_t forced)
{
    // The user's draft runs live on the draft screens; its finish moves the phase on.
    if (AskHandOver(5, menu, forced) == 0) {
        Draft_Start(menu, 0.0f);
        return 0;
    }
    Draft_RunAll();
    return Advance(7);
}

int32_t Offseason_RookieContracts(MENU_CONTROLLER* menu, int32_t forced)
{
    // Signs nobody itself: once handed over, it just moves the phase from 7 to 8.
    if (AskHandOver(6, menu, forced) == 0) return 0;
    return Advance(8);
}

int32_t Offseason_FreeAgency(MENU_CONTROLLER* menu, int32_t forced)
{
    if (!SimulateToEvent(EVENT_FREE_AGENCY_START, menu)) return 0;
    const int32_t handed = AskHandOver(7, menu, forced);
    if (handed == 0) return 0;
    FRANCHISE_STATE* s = Franchise_GetState();
    // A yes or a forced run sets the flag to 1. When nobody was asked, the active user's contract
    // setting decides.
    s->freeAgency = handed > 0 ? 1 : Franchise_GetSetting(FRANCHISE_SETTING_CONTRACTS, ActiveSlot());
    const int32_t done = SimulateToEvent(EVENT_FREE_AGENCY_END, menu);
    // Cleared before the result is looked at, so a simulation that stopped halfway does not leave
    // the flag set.
    s->freeAgency = 0;
    if (!done) return 0;
    return Advance(9);
}

int32_t Offseason_TrainingCamp(MENU_CONTROLLER* menu, int32_t forced)
{
    // The user who keeps the camps spends his points on the camp screen first.
    if (AskHandOver(8, menu, forced) == 0) {
        Menu_Push(menu, &FranchiseMenu_RewardCamp);
        return 0;
    }
    RewardCamp_RunForComputer(menu);
    // Set before simulating, because the events ahead are expected to move the phase on from 10.
    GameMode_SetPhase(10);
    SimulateToEvent(EVENT_TRAINING_CAMP, menu);
    if (Franchise_GetPreseasonOption() == 0) SimulateToEvent(CALENDAR_EVENT_SEASON_START, menu);
    // The phase reached decides success here, not the results of the two simulations.
    const int32_t phase = GameMode_GetPhase();
    if (phase == PHASE_PRESEASON || phase == LEAGUE_PHASE_REGULAR_SEASON) return 1;
    // Back to this step's own phase, so that it is due again on the next call.
    GameMode_SetPhase(9);
    return 0;
}
