/*
 * Computes franchise money and rates players for it. The limits live in the franchise state and
 * grow once a season, so a years argument looks ahead from the current season. Room under a limit
 * is the grown limit less payroll and owed salaries. A player's value comes from his ratings, age
 * and potential, and the asking salary maps that value through a price curve and then adds
 * inflation.
 */
#include "hpl/code/gamemodes/finance.h"

#include <cmath>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/staff.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"
#include "core/maths.h"

namespace {

enum : int32_t { POSITIONS = 5, POTENTIAL_BYTE = 32 };

// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundHalfAway(double v) { return static_cast<int32_t>(v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

struct CURVE_POINT {
    float value;
    int32_t salary;
};
// Values must rise strictly from point to point: the search takes the first point not below the
// value, and the interpolation divides by the gap between neighbours.
constexpr CURVE_POINT kAsking[] = {{0.66f, 442114},   {0.71f, 2120000},   {0.77f, 4240000},
                                   {0.84f, 8480000},  {0.89f, 12720000},  {0.94f, 21200000}};
constexpr float kPositionFactor[POSITIONS] = {1.01f, 1.00f, 1.00f, 1.01f, 1.02f};

void CountsMinus(int32_t out[5], const TEAM_RECORD* team, int32_t required)
{
    for (int32_t p = 0; p < POSITIONS; ++p) out[p] = RosterTeam_CountAtPosition(team, p) - required;
}

}  // namespace

int32_t Finance_Grow(int32_t amount, int32_t years)
{
    // Rounds a tenth of the amount and multiplies it back. 442114 grown by one year is 449187.8
    // and becomes 449190; zero years still rounds, to 442110.
    return RoundHalfAway(std::pow(1.016, years) * amount * 0.1) * 10;
}

int32_t Finance_GetCap(int32_t years) { return Finance_Grow(Franchise_GetFinanceValue(FINANCE_SALARY_CAP), years); }

int32_t Finance_GetTaxLine(int32_t years)
{
    return Finance_Grow(Franchise_GetFinanceValue(FINANCE_LUXURY_TAX), years);
}

int32_t Finance_GetStaffBudget(int32_t years)
{
    return Finance_Grow(Franchise_GetFinanceValue(FINANCE_STAFF_BUDGET), years);
}

int32_t Finance_GetPayroll(const TEAM_RECORD* team, int32_t years)
{
    if (team == nullptr) return 0;
    // The stored sum is used as it stands, without walking the roster.
    if (years <= 0) return team->contractSum;
    int32_t sum = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (Player_GetContractYearsLeft(p) > years && years < CONTRACT_YEARS) sum += RosterPlayer_GetContractSalary(p, years);
    return sum;
}

int32_t Finance_GetOwed(const TEAM_RECORD* team, int32_t years)
{
    const int32_t t = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
    // The owed table has rows for franchise teams only, so a null team or one outside that range
    // owes nothing.
    if (t < 0 || t >= FRANCHISE_TEAMS) return 0;
    int32_t sum = 0;
    for (const FRANCHISE_OWED_SALARY& e : Franchise_GetState()->owed[t])
        if (e.player != nullptr && e.yearsLeft > years) sum += e.salary;
    return sum;
}

int32_t Finance_GetCapRoom(const TEAM_RECORD* team, int32_t years, float fraction)
{
    // Multiplied as double because a float cannot hold every whole amount above about 16.7
    // million. The room returned is negative when the team is over the line.
    const int32_t line = static_cast<int32_t>(std::trunc(static_cast<double>(Finance_GetCap(years)) * fraction));
    return line - Finance_GetPayroll(team, years) - Finance_GetOwed(team, years);
}

int32_t Finance_GetTaxRoom(const TEAM_RECORD* team, int32_t years, float fraction)
{
    const int32_t line = static_cast<int32_t>(std::trunc(static_cast<double>(Finance_GetTaxLine(years)) * fraction));
    return line - Finance_GetPayroll(team, years) - Finance_GetOwed(team, years);
}

int32_t Finance_GetMinSalary()
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) return FINANCE_BASE_MINIMUM_SALARY;
    return Franchise_GetFinanceValue(FINANCE_MINIMUM_SALARY);
}

int32_t Finance_GetStaffSalaries(const TEAM_RECORD* team, int32_t role, int32_t years)
{
    if (team == nullptr) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        const STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr || m->teamId != team->teamId || m->role != role) continue;
        // A staff contract with 2 years left counts for years 0 and 1.
        if (Staff_GetContractYears(m) <= years || Staff_GetState(m) == STAFF_STATE_LEAVING) continue;
        sum += Staff_GetSalary(m);
    }
    // The total is grown once, so rounding to tens happens once and not per member. Player
    // salaries in Finance_GetPayroll are not grown at all.
    return Finance_Grow(sum, years);
}

int32_t Finance_GetAllStaffSalaries(const TEAM_RECORD* team, int32_t years)
{
    int32_t sum = 0;
    // Relies on the role values running without gaps from head coach to owner.
    for (int32_t role = STAFF_HEAD_COACH; role <= STAFF_OWNER; ++role) sum += Finance_GetStaffSalaries(team, role, years);
    return sum;
}

int32_t Finance_GetSeasonCost(const TEAM_RECORD* team, int32_t staff, int32_t years)
{
    if (staff != 0) return -Finance_GetAllStaffSalaries(team, years);
    return -(Finance_GetPayroll(team, years) + Finance_GetOwed(team, years));
}

void Finance_NewSeason()
{
    int32_t* f = Franchise_GetState()->finance;
    // Each limit grows from its stored, already rounded value, so this must run exactly once a
    // season.
    for (int32_t i : {int32_t(FINANCE_SALARY_CAP), int32_t(FINANCE_LUXURY_TAX), int32_t(FINANCE_MINIMUM_SALARY),
                      int32_t(FINANCE_MAXIMUM_SALARY_1), int32_t(FINANCE_MAXIMUM_SALARY_2),
                      int32_t(FINANCE_MAXIMUM_SALARY_3), int32_t(FINANCE_STAFF_BUDGET)})
        f[i] = Finance_Grow(f[i], 1);
    // A count of seasons, not an amount, so it stays out of the growth loop.
    // Franchise_AskingSalary uses it to bring its fixed curve up to date.
    f[FINANCE_INFLATION_YEARS] += 1;
    Finance_RecomputePayrolls();
}

void Finance_RecomputePayrolls()
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) RosterTeam_SumFlaggedValue(GameMode_GetTeam(t));
}

float Franchise_PlayerValue(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0.0f;
    float r = -1.0f;
    int32_t best = 0;
    for (int32_t p = 0; p < POSITIONS; ++p) {
        const float v = RosterPlayer_ComputeOverallRating(player, p, 0, nullptr, 0);
        // On equal ratings the lower position is kept, which decides the position factor below.
        if (v > r) r = v, best = p;
    }
    const int32_t age = Math_ClampInt(RosterPlayer_GetAge(player), 19, 30);
    // The youth share falls from 1 at 19 or younger to 0 at 30 or older.
    const float w = 1.0f - static_cast<float>(age - 19) / 11.0f;
    const int32_t potential = Math_ClampInt(player->ratings[POTENTIAL_BYTE], 60, 99);
    const float q = static_cast<float>(potential - 60);
    // Potential adds at most 0.1. A player rated 0.80 at position 0 with potential 99 is worth
    // (0.80 + 0.10) x 1.01 = 0.909 at age 19, but 0.808 at age 30.
    return (r + 0.1f * q / 39.0f * w) * kPositionFactor[best];
}

int32_t Franchise_AskingSalary(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    int32_t age = RosterPlayer_GetAge(player);
    // Every age up to 30 counts as 30 and every age above 36 as 37, so the age factor runs from 1
    // down to 1 - 7/56 = 0.875.
    age = age > 36 ? 37 : (age < 30 ? 30 : age);
    const float v = Franchise_PlayerValue(player) * (1.0f - static_cast<float>(age - 30) / 56.0f);
    constexpr int32_t last = static_cast<int32_t>(sizeof kAsking / sizeof kAsking[0]) - 1;
    int32_t salary;
    // Values beyond either end of the curve take the end salary, so the search below always has a
    // point on both sides.
    if (v <= kAsking[0].value) {
        salary = kAsking[0].salary;
    } else if (v > kAsking[last].value) {
        salary = kAsking[last].salary;
    } else {
        // Starts at 1 so that a lower neighbour exists. A value of 0.80 lies between 0.77 and 0.84
        // and gives 4240000 + 4240000 x 0.03 / 0.07, about 6.06 million.
        int32_t i = 1;
        while (i < last && kAsking[i].value < v) ++i;
        const CURVE_POINT& lo = kAsking[i - 1];
        const CURVE_POINT& hi = kAsking[i];
        salary = lo.salary + static_cast<int32_t>((hi.salary - lo.salary) * (v - lo.value) / (hi.value - lo.value));
    }
    return Finance_Grow(salary, Franchise_GetFinanceValue(FINANCE_INFLATION_YEARS));
}

// With 3 players at a position, needs gives 1, surplus -1 and counts 2; a negative number means
// the team is short of that mark.
void Franchise_PositionNeeds(int32_t out[5], const TEAM_RECORD* team) { CountsMinus(out, team, 2); }
void Franchise_PositionSurplus(int32_t out[5], const TEAM_RECORD* team) { CountsMinus(out, team, 4); }
void Franchise_PositionCounts(int32_t out[5], const TEAM_RECORD* team) { CountsMinus(out, team, 1); }

int32_t Player_GetContractYearsLeft(const PLAYER_RECORD* player)
{
    // Three bits from bit 15, so the result is 0 to 7.
    return player != nullptr ? static_cast<int32_t>((player->word336 >> 15) & 7u) : 0;
}

int32_t Player_GetYearsOfService(const PLAYER_RECORD* player)
{
    // Five bits from bit 10, just below the contract years, so the result is 0 to 31.
    return player != nullptr ? static_cast<int32_t>((player->word336 >> 10) & 0x1Fu) : 0;
}
