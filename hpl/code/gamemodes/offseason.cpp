#include "hpl/code/gamemodes/offseason.h"

#include <cmath>

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/released.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

enum : uint32_t {
    JERSEY_SHIFT = 7,
    JERSEY_MASK = 0x7Fu,
    STATUS_MASK = 7u,
    STATUS_RETIRED = 2u,
    NEWS_PLAIN = 0xE0E861BDu,
};

constexpr int32_t kMinimumFreeRecords = 80;

constexpr float kRetireChance[7] = {0.0f, 0.10f, 0.25f, 0.45f, 0.75f, 0.85f, 1.0f};
constexpr float kFirstSeasonsFactor[5] = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

// Jersey bases by position: point guard, shooting guard, small forward, power forward, centre.
constexpr int32_t kJerseyBases[5][7] = {
    {1, 1, 7, 7, 13, 13, 20}, {1, 1, 7, 7, 20, 20, 30}, {1, 7, 13, 20, 20, 30, 40},
    {0, 6, 12, 20, 30, 30, 40}, {0, 6, 12, 30, 40, 40, 50},
};

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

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
    int32_t years = player != nullptr ? Player_GetYearsOfService(player) : 0;
    if (GameMode_GetSeasonNumber() != Franchise_GetFinanceValue(FINANCE_INFLATION_YEARS)) --years;
    if (years <= 6) return Franchise_GetFinanceValue(FINANCE_MAXIMUM_SALARY_1);
    if (years <= 9) return Franchise_GetFinanceValue(FINANCE_MAXIMUM_SALARY_2);
    return Franchise_GetFinanceValue(FINANCE_MAXIMUM_SALARY_3);
}

int32_t Franchise_WillRetire(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const float rating = RosterPlayer_GetOverallRatingRaw(player);
    const int32_t age = RosterPlayer_GetAge(player);
    const int32_t k = Clamp(age - (rating >= 0.85f ? 37 : rating >= 0.78f ? 36 : rating >= 0.75f ? 35 : 34), 0, 6);
    float p = kRetireChance[k];
    if (p < 0.85f) p *= kFirstSeasonsFactor[Clamp(GameMode_GetSeasonNumber(), 0, 4)];
    return Rand_GlobalNextFloat() < p ? 1 : 0;
}

int32_t Franchise_RosterHasRoom(const TEAM_RECORD* team) { return Franchise_GetTeamPlayerCount(team) < 16 ? 1 : 0; }
int32_t Franchise_RosterCanRelease(const TEAM_RECORD* team) { return Franchise_GetTeamPlayerCount(team) > 11 ? 1 : 0; }
int32_t Franchise_MinAtPosition(int32_t position) { return position >= 0 && position < 5 ? 2 : 0; }

// ---- Rosters ----

void Franchise_ReleasePlayer(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t toPool)
{
    if (team == nullptr || player == nullptr) return;
    RosterTeam_RemovePlayer(team, player);
    // Franchise marks of the old team: the role promise, the will-leave flag and the team slot bits.
    player->word32 &= ~(7u << 5);
    PlayerRec_SetTeam(player, nullptr);
    player->word420 = team->teamId;
    if (toPool != 0 && !Roster_IsInPool(player)) Roster_AddPoolPlayer(player);
    const int32_t t = GameMode_GetTeamIndex(team);
    if (t >= 0 && t < FRANCHISE_TEAMS && Franchise_GetState()->exceptionPlayers[t] == player)
        Franchise_GetState()->exceptionPlayers[t] = nullptr;
    RosterTeam_SumFlaggedValue(team);
}

int32_t PlayerRec_GetJerseyNumber(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<int32_t>((player->word48 >> JERSEY_SHIFT) & JERSEY_MASK) : 0;
}

void PlayerRec_SetJerseyNumber(PLAYER_RECORD* player, int32_t number)
{
    if (player == nullptr) return;
    player->word48 = static_cast<uint16_t>((player->word48 & ~(JERSEY_MASK << JERSEY_SHIFT)) |
                                           ((static_cast<uint32_t>(number) & JERSEY_MASK) << JERSEY_SHIFT));
}

int32_t Franchise_ChooseJerseyNumber(PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t keep)
{
    if (player == nullptr) return 0;
    const int32_t current = PlayerRec_GetJerseyNumber(player);
    if (keep != 0 && !NumberTaken(team, player, current)) return current;
    const int32_t position = Clamp(player->position, 0, 4);
    int32_t i = static_cast<int32_t>(Rand_GlobalNext64() % 6u);
    int32_t j = static_cast<int32_t>(Rand_GlobalNext64() % 7u);
    const int32_t firstI = i;
    int32_t number = -1;
    for (int32_t tries = 0; tries < 42 && number < 0; ++tries) {
        const int32_t candidate = kJerseyBases[position][j] + i;
        if (!NumberTaken(team, player, candidate)) number = candidate;
        i = (i + 1) % 6;
        if (i == firstI) j = (j + 1) % 7;
    }
    for (int32_t n = 0; number < 0 && n <= int32_t(JERSEY_MASK); ++n)
        if (!NumberTaken(team, player, n)) number = n;
    if (number < 0) number = 0;
    PlayerRec_SetJerseyNumber(player, number);
    return number;
}

void Franchise_TrimComputerRosters()
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || GameMode_IsUserTeam(team)) continue;
        for (int32_t guard = 0; guard < int32_t(TEAM_PLAYER_SLOTS) && Franchise_GetTeamPlayerCount(team) > FRANCHISE_ROSTER_MAX;
             ++guard) {
            int32_t needs[5];
            Franchise_PositionNeeds(needs, team);
            int32_t crowded = 0;
            for (int32_t p = 1; p < 5; ++p)
                if (needs[p] > needs[crowded]) crowded = p;
            PLAYER_RECORD* weakest = nullptr;
            float lowest = 0.0f;
            for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
                if (p->position != crowded) continue;
                const float v = Franchise_PlayerValue(p);
                if (weakest == nullptr || v < lowest) {
                    weakest = p;
                    lowest = v;
                }
            }
            if (weakest == nullptr) break;
            Franchise_WaivePlayer(team, weakest);
        }
    }
}

void Franchise_RebuildComputerLineups()
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || GameMode_IsUserTeam(team)) continue;
        Lineup_Reset(team, 1);
        Lineup_DistributeMinutes(team, 1, 0);
        Morale_AssignTeamRoles(team, 0);
    }
}

// ---- Retirement ----

int32_t Franchise_IsRetired(const PLAYER_RECORD* player)
{
    return player != nullptr && (player->flags & STATUS_MASK) == STATUS_RETIRED ? 1 : 0;
}

void Franchise_SetRetired(PLAYER_RECORD* player)
{
    if (player != nullptr) player->flags = static_cast<uint16_t>((player->flags & ~STATUS_MASK) | STATUS_RETIRED);
}

namespace {

void RetireWithNews(PLAYER_RECORD* player, TEAM_RECORD* team)
{
    Franchise_SetRetired(player);
    News_PostHeadline10(player, team, NEWS_PLAIN);
}

}  // namespace

int32_t Franchise_RetirementEvent(PACKED_DATE date, int32_t parameter, void*)
{
    uint32_t d = static_cast<uint32_t>(parameter) & 0xFFu;
    uint32_t c = (static_cast<uint32_t>(parameter) >> 8) & 0xFFu;
    const uint32_t b = (static_cast<uint32_t>(parameter) >> 16) & 0xFFu;
    // A stored day count of 0 would divide by zero: the whole league is one group then.
    const uint32_t groups = b != 0 ? b : 1u;
    if (d == 0) c = static_cast<uint32_t>(Franchise_Random64() % groups);
    if (d + 1 < groups) {
        const int32_t next = static_cast<int32_t>((d + 1) | (c << 8) | (b << 16));
        Calendar_AddEvent(CALENDAR_EVENT_RETIREMENTS, next, Date_WithEndOfDayTime(Date_NextDay(Date_StripTime(date))), 0);
    }
    const uint32_t g = (d + c) % groups;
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

void Franchise_RetirementCleanUp(MENU_CONTROLLER* menu)
{
    bool userTouched = false;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr;) {
            PLAYER_RECORD* next = RosterTeam_GetNextPlayer(team, p);
            if (Franchise_IsRetired(p)) {
                Franchise_ReleasePlayer(team, p, 0);
                News_RemovePlayer(p);
                userTouched = userTouched || GameMode_IsUserTeam(team);
            }
            p = next;
        }
    }
    if (userTouched) Franchise_ShowInfo(FRANCHISE_TEXT_PLAYERS_RETIRED | 1u, menu);
    // Pool players: the retired leave, and so does everyone without a contract.
    for (int32_t i = Roster_GetPoolCount() - 1; i >= 0; --i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (p == nullptr) continue;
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
        const PLAYER_RECORD* p = Roster_GetPlayer(i);
        free += p != nullptr && (p->flags & PLAYER_FLAG_IN_USE) == 0 ? 1 : 0;
    }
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
        PLAYER_RECORD* p = Roster_GetPoolPlayer(weakest);
        RetireWithNews(p, nullptr);
        Roster_RemovePoolPlayerAt(weakest);
        News_RemovePlayer(p);
        ++free;
    }
}
