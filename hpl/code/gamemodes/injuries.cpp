#include "hpl/code/gamemodes/injuries.h"

#include "basketball/code/ai/injury.h"
#include "basketball/code/lineup.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/franchise.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/league.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"

namespace {

enum : int32_t {
    RATING_DURABILITY = 25,
    PHASE_SEASON_END = 11,
    TRAINER_GRADES = 6,
};

int32_t ClampRating(int32_t v) { return v < 50 ? 50 : v > 99 ? 99 : v; }

// The daily chance by durability, piecewise linear between its keys.
float DurabilityChance(float durability)
{
    static const float kKeys[][2] = {{0.0f, 0.015f}, {50.0f, 0.005f}, {80.0f, 0.0015f}, {90.0f, 0.001f}, {100.0f, 0.0005f}};
    constexpr int32_t n = sizeof(kKeys) / sizeof(kKeys[0]);
    if (durability <= kKeys[0][0]) return kKeys[0][1];
    for (int32_t i = 1; i < n; ++i)
        if (durability <= kKeys[i][0])
            return kKeys[i - 1][1] + (kKeys[i][1] - kKeys[i - 1][1]) * (durability - kKeys[i - 1][0]) / (kKeys[i][0] - kKeys[i - 1][0]);
    return kKeys[n - 1][1];
}

int32_t CountInjured(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (team->players[i] != nullptr && team->players[i]->injuryType != 0 && team->players[i]->injuryDays != 0) ++n;
    return n;
}

int32_t RandomIn(int32_t low, int32_t high)
{
    if (high < low) high = low;
    return low + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(high - low + 1));
}

bool InSeasonPhase()
{
    const int32_t phase = GameMode_GetPhase();
    return phase == 0 || phase == PHASE_SEASON_END || phase == LEAGUE_PHASE_REGULAR_SEASON || phase == LEAGUE_PHASE_PLAYOFFS;
}

}  // namespace

float Injury_GetTrainerFactor(const TEAM_RECORD* team)
{
    static const float kByGrade[TRAINER_GRADES] = {1.1f, 1.0f, 0.9f, 0.75f, 0.5f, 0.0f};
    const STAFF_RECORD* trainer = team != nullptr ? RosterTeam_FindStaff(team, INJURY_TRAINER_ROLE, 0) : nullptr;
    // Without a trainer (or with a grade past the table) a team gets the ordinary chance.
    if (trainer == nullptr) return 1.0f;
    const int32_t grade = Staff_GetFirstLevel(trainer);
    return grade >= 0 && grade < TRAINER_GRADES ? kByGrade[grade] : 1.0f;
}

int32_t Injury_GetRosterAllowance(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount > 15 ? 3 : team->playerCount - 12;
}

float Injury_GetDailyChance(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    const float durability = static_cast<float>(ClampRating(player->ratings[RATING_DURABILITY] & 0x7F));
    float chance = Injury_GetTrainerFactor(team) * (DurabilityChance(durability) + Franchise_InjurySliderValue() * 0.1f);
    return chance < 0.0f ? 0.0f : chance > 1.0f ? 1.0f : chance;
}

void Injury_RollDaily(PLAYER_RECORD* player, TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    (void)menu;
    if (player == nullptr || team == nullptr || GameSettings_GetInjuries() == 0) return;
    if (CountInjured(team) >= Injury_GetRosterAllowance(team)) return;
    if (!(Rand_GlobalNextFloat() < Injury_GetDailyChance(player, team))) return;
    const int32_t type = Injury_PickType();
    const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
    if (type == 0 || row == nullptr) return;
    PlayerInjury_Set(player, RandomIn(row->minDays, row->maxDays), type);
    Lineup_Reset(team, 0);
    Lineup_DistributeMinutes(team, 1, 0);
}

void Injury_DailyUpdate(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t inSeason, PACKED_DATE date, MENU_CONTROLLER* menu)
{
    (void)date;
    if (player == nullptr) return;
    const int32_t days = player->injuryDays;
    if (days > 0) {
        if (GameSettings_GetInjuries() != 0 && days != 1) {
            int32_t type = player->injuryType;
            // Late in a long injury it may turn into its milder follow-up.
            const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
            const INJURY_TYPE_ROW* follow = row != nullptr && row->linked != 0 ? Injury_GetTypeRow(row->linked) : nullptr;
            if (follow != nullptr && RandomIn(follow->minDays, follow->maxDays) >= days - 1) type = row->linked;
            PlayerInjury_Set(player, days - 1, type);
            return;
        }
        PlayerInjury_Set(player, 0, 0);
        if (team == nullptr) return;
        Lineup_Reset(team, 0);
        if (!GameMode_IsUserTeam(team)) Lineup_DistributeMinutes(team, 1, 0);
        return;
    }
    if (team != nullptr && inSeason != 0) Injury_RollDaily(player, team, menu);
}

int32_t Injury_DailyEvent(PACKED_DATE date, int32_t parameter, void* menu)
{
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, parameter, Date_NextDay(date), 0);
    MENU_CONTROLLER* controller = static_cast<MENU_CONTROLLER*>(menu);
    const int32_t teams = GameMode_GetLeagueTeamCount();
    for (int32_t t = 0; t < teams; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const int32_t ahead = Schedule_CountTeamGamesInRange(date, Date_AddDays(date, INJURY_SEASON_LOOKAHEAD_DAYS), team) > 0 ? 1 : 0;
        const int32_t inSeason = ahead != 0 && InSeasonPhase() ? 1 : 0;
        for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
            Injury_DailyUpdate(team, team->players[i], inSeason, date, controller);
    }
    for (int32_t b = 0; b < Roster_GetPoolBlockCount(); ++b) {
        ROSTER_POOL_BLOCK* pool = Roster_GetPoolBlock(b);
        for (int32_t i = 0; pool != nullptr && i < pool->count && i < int32_t(ROSTER_POOL_CAPACITY); ++i)
            Injury_DailyUpdate(nullptr, pool->players[i], 0, date, controller);
    }
    return 1;
}
