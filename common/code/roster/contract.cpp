/*
 * Keeps a player's yearly salaries in the contract array, where index 0 is the current year.
 * Filling and projecting salaries share one rounded raise step, so a projection follows the same
 * amounts a filled contract holds. The indexed accessors drop or answer 0 for a null player or a
 * year out of range, and the fill relies on that.
 */
#include "common/code/roster/contract.h"

namespace {

// The yearly rate of a raise kind; 0 for the flat kinds and unknown ones.
int32_t RateOf(int32_t kind)
{
    switch (kind) {
    case CONTRACT_RAISE_10: return 110;
    case CONTRACT_RAISE_5: return 105;
    case CONTRACT_CUT_5: return 95;
    default: return 0;
    }
}

}  // namespace

// Rounds half away from zero, as the cast alone would truncate: 1000 at 105 gives 1050.
int32_t Contract_RaiseStep(int32_t salary, int32_t rate)
{
    // Both steps round to single precision, so large salaries come out even.
    float p = static_cast<float>(static_cast<double>(salary) * rate * static_cast<double>(0.01f));
    p = p >= 0.0f ? p + 0.5f : p - 0.5f;
    return static_cast<int32_t>(p);
}

void RosterPlayer_SetContractSalary(PLAYER_RECORD* player, int32_t year, int32_t salary)
{
    if (player == nullptr || year < 0 || year >= CONTRACT_YEARS) return;
    player->contract[year] = salary;
}

int32_t RosterPlayer_GetContractSalary(const PLAYER_RECORD* player, int32_t year)
{
    if (player == nullptr || year < 0 || year >= CONTRACT_YEARS) return 0;
    return player->contract[year];
}

int32_t RosterPlayer_GetCurrentSalary(const PLAYER_RECORD* player)
{
    return RosterPlayer_GetContractSalary(player, 0);
}

void RosterPlayer_ClearContractSalaries(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    for (int32_t y = 0; y < CONTRACT_YEARS - 1; ++y) player->contract[y] = 0;
}

// Copies upward from year 0, so each salary is read before it is overwritten; the freed last year
// becomes 0.
void RosterPlayer_ShiftContractYears(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    for (int32_t y = 0; y < CONTRACT_YEARS - 1; ++y) player->contract[y] = player->contract[y + 1];
    player->contract[CONTRACT_YEARS - 1] = 0;
}

// The start year gets the salary unraised and endYear is exclusive: 1000 with CONTRACT_RAISE_10
// over years 0 to 3 stores 1000, 1100, 1210.
void RosterPlayer_FillContractSalaries(PLAYER_RECORD* player, int32_t kind, int32_t endYear, int32_t salary,
                                       int32_t startYear)
{
    int32_t rate = RateOf(kind);
    for (int32_t y = startYear; y < endYear; ++y) {
        RosterPlayer_SetContractSalary(player, y, salary);
        if (rate != 0) salary = Contract_RaiseStep(salary, rate);
    }
}

// CONTRACT_FLAT ignores the salary passed in and reads the stored year, so 0 years gives 0.
int32_t Contract_GetSalaryAfterRaises(int32_t salary, int32_t years, const PLAYER_RECORD* player, int32_t kind)
{
    if (kind == CONTRACT_FLAT) return RosterPlayer_GetContractSalary(player, years - 1);
    int32_t rate = RateOf(kind);
    if (rate == 0) return salary;
    for (int32_t i = 0; i < years; ++i) salary = Contract_RaiseStep(salary, rate);
    return salary;
}

int32_t RosterPlayer_HasSeasonCount(const PLAYER_RECORD* player, int32_t flag)
{
    int32_t count = player->word408 & 0x1F;
    return count >= (flag ? 2 : 3) ? 1 : 0;
}
