#include "hpl/code/gamemodes/contracts.h"

#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/ratings/contract.h"

namespace {

// Slots 25 (years 1 and 2) and 19 (years 3 and 4) break the falling order; they are the league's.
constexpr int32_t kRookieScale[4][30] = {
    {4152900, 3715700, 3336800, 3008400, 2724300, 2474400, 2258800, 2069400, 1902200, 1807100,
     1716700, 1630900, 1549300, 1471900, 1398200, 1328400, 1261900, 1198900, 1144900, 1099100,
     1055100, 1012900, 972500,  933500,  962000,  866500,  841400,  836300,  830200,  824200},
    {4464400, 3994400, 3558710, 3234100, 2928600, 2660000, 2428200, 2224600, 2044900, 1942600,
     1845400, 1753200, 1665500, 1582300, 1503100, 1428000, 1356600, 1288800, 1230700, 1181500,
     1134200, 1088800, 1045400, 1003500, 634000,  931400,  904500,  899000,  892500,  886000},
    {4775900, 4273100, 3837300, 3459700, 3132900, 2845600, 2597600, 2379800, 2187500, 2078100,
     1974200, 1875500, 1781700, 1692700, 1608000, 1527600, 1451200, 1378700, 1616600, 1263900,
     1213300, 1164800, 1118300, 1073500, 1030600, 996400,  967600,  961700,  954700,  947800},
    {6022410, 5392652, 4850347, 4376521, 3969384, 3608221, 3298952, 3027106, 2786875, 2649578,
     2619763, 2584439, 2546049, 2506889, 2465064, 2343338, 2229043, 2120441, 2489564, 1948934,
     1932787, 1916096, 1897755, 1877552, 1856111, 1796509, 1745550, 1735869, 1723234, 1710779},
};

enum : uint32_t {
    YEARS_SHIFT = 15,
    LENGTH_SHIFT = 5,
    OPTION_SHIFT = 12,
    OPTION_TEAM = 1,
    OPTION_ROOKIE = 3,
    ROLE_PROMISED_ROOKIE = 3,
};

void SetTerms(PLAYER_RECORD* p, uint32_t years, uint32_t option)
{
    p->word336 = (p->word336 & ~(7u << YEARS_SHIFT)) | (years << YEARS_SHIFT);
    p->word432 = (p->word432 & ~(7u << LENGTH_SHIFT)) | (years << LENGTH_SHIFT);
    p->word136 = (p->word136 & ~(3u << OPTION_SHIFT)) | (option << OPTION_SHIFT);
    p->word32 = (p->word32 & ~7u) | ROLE_PROMISED_ROOKIE;
}

}  // namespace

int32_t Contract_GetRookieScale(int32_t slot, int32_t year)
{
    if (slot < 0 || slot >= 30 || year < 0 || year >= 4) return 0;
    return kRookieScale[year][slot];
}

void Contract_MakeRookieContract(PLAYER_RECORD* player, int32_t slot, const TEAM_RECORD*)
{
    if (player == nullptr) return;
    slot = slot < 0 ? 0 : slot > ROOKIE_SLOTS ? ROOKIE_SLOTS : slot;
    const int32_t growth = Franchise_GetFinanceValue(FINANCE_INFLATION_YEARS) - 1;
    RosterPlayer_ClearContractSalaries(player);
    if (slot < 30) {
        for (int32_t year = 0; year < 4; ++year)
            RosterPlayer_SetContractSalary(player, year, Finance_Grow(kRookieScale[year][slot], growth));
        SetTerms(player, 2, OPTION_ROOKIE);
        return;
    }
    const int32_t capped = slot < 30 ? slot : 30;  // every second-round slot pays the same
    const int32_t salary = Finance_Grow(ROOKIE_SECOND_ROUND_BASE - capped * ROOKIE_SECOND_ROUND_STEP / 30, growth);
    RosterPlayer_FillContractSalaries(player, CONTRACT_RAISE_10, 2, salary, 0);
    SetTerms(player, 1, OPTION_TEAM);
}
