/*
 * Runs the contract business of a franchise league, from the first offer to the signed contract
 * and its options. An offer takes a slot in a fixed table in the franchise state, is filled with
 * the player's demands, is checked against cap, tax and roster limits, and is then judged by an
 * interest score in which 100 stands for the asking terms. Outside free agency an accepted offer
 * is signed at once; in free agency it waits as submitted until the player chooses among his
 * offers. Signing moves the player, ends rival offers and writes salaries and packed term fields
 * into his record. Random decisions draw from the franchise generator, so changing the order or
 * number of draws changes later results. The table is saved as fixed-size records, with indices in
 * place of pointers.
 */
#include "hpl/code/gamemodes/contracts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/released.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/transactions.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/injuries.h"
#include "core/maths.h"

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

// Positions of contract fields packed into the player record's words. word432 holds three of them:
// the re-sign state in bits 0 to 2, the refusal in bit 3 and the contract length in bits 5 to 7.
// Writers must therefore mask out their own field and leave the rest alone.
enum : uint32_t {
    YEARS_SHIFT = 15,
    SERVICE_SHIFT = 10,
    LENGTH_SHIFT = 5,
    OPTION_SHIFT = 12,
    RESIGN_MASK = 7u,
    REFUSES_BIT = 1u << 3,
    WILL_LEAVE_BIT = 1u << 5,
    NO_TRADE_BIT = 1u,
    SEASONS_MASK = 0x3FFu,
};

// The phases are compared by size as well as for equality, so their numeric order matters. The
// no-team byte and no-player word are written into saved offers, and changing them would alter how
// older saves are read.
enum : int32_t {
    ROLE_PROMISED_ROOKIE = 3,
    PHASE_RESIGNING = 3,
    PHASE_FREE_AGENCY = 8,
    PHASE_TRAINING = 10,
    PHASE_PRESEASON_CAMP = 11,
    PHASE_SEASON = 12,
    ROSTER_FULL = 15,
    EXCEPTION_TEAMS = 5,
    NO_TEAM_BYTE = 255,
    NO_PLAYER_WORD = 0xFFFF,
    OPTION_COMPUTER_FREE_AGENCY = 0x218,
};

// Rounds halves away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3. A plain cast
// would cut towards zero.
int32_t Round(double v) { return static_cast<int32_t>(v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }
int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

CONTRACT_OFFER* Offers() { return Franchise_GetState()->offers; }

bool IsRightsKind(int32_t kind) { return kind == OFFER_RESIGN || kind == OFFER_RESIGN_EARLY; }
bool IsLive(const CONTRACT_OFFER& o)
{
    // Offers merely opened count as live, and so do accepted and signed ones; just the free,
    // refused and closed states are left out.
    return o.state != OFFER_FREE && o.state != OFFER_REFUSED && o.state != OFFER_CLOSED;
}
// Players walk away for good, and refuse to talk, only in leagues with one user team; with
// several, neither rule applies.
bool SingleUser() { return Franchise_CountUserTeams() == 1; }
// Terms a contract can be made of (a loaded offer may hold any byte).
bool TermsInRange(const CONTRACT_OFFER& o)
{
    // Asked first by both validation and signing, so terms restored from a save cannot reach the
    // salary arithmetic out of range.
    return o.kind >= OFFER_ROOKIE && o.kind < OFFER_KINDS && o.years >= 1 && o.years <= CONTRACT_MAX_YEARS &&
           o.structure >= OFFER_STRUCTURE_FIRST && o.structure <= OFFER_STRUCTURE_LAST && o.option >= OPTION_NONE &&
           o.option <= OPTION_ROOKIE_SCALE && o.salary > 0;
}
bool UsersFreeAgencyToComputer() { return Franchise_GetState()->freeAgency != 0; }
bool InFreeAgency() { return GameMode_GetPhase() == PHASE_FREE_AGENCY; }

// A uniform integer in lo..hi of the franchise generator.
int32_t Draw(int32_t lo, int32_t hi)
{
    // An empty or single-value range returns its low end without drawing, so the generator does
    // not move. Otherwise both ends can come up: Draw(3, 5) takes a remainder of 0 to 2 and gives
    // 3, 4 or 5.
    if (hi <= lo) return lo;
    return lo + static_cast<int32_t>(Franchise_Random64() % static_cast<uint64_t>(hi - lo + 1));
}

int32_t ExceptionIndex(const TEAM_RECORD* team)
{
    // A null team, or one whose index is outside the league's teams, gives -1. Callers then treat
    // it as having no exception to use or record.
    const int32_t t = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
    return t >= 0 && t < FRANCHISE_TEAMS ? t : -1;
}
bool ExceptionUnused(const TEAM_RECORD* team)
{
    const int32_t t = ExceptionIndex(team);
    // A team has spent its exception once a player is recorded in its slot. A team without a valid
    // index counts as having none left.
    return t >= 0 && Franchise_GetState()->exceptionPlayers[t] == nullptr;
}

void SetYearsLeft(PLAYER_RECORD* p, int32_t years)
{
    // The value is held to 0 to 7 so that it fits the three bits and cannot spill into
    // neighbouring fields; 9 would be stored as 7.
    p->word336 = (p->word336 & ~(7u << YEARS_SHIFT)) | (static_cast<uint32_t>(Math_ClampInt(years, 0, 7)) << YEARS_SHIFT);
}
void SetLength(PLAYER_RECORD* p, int32_t years)
{
    p->word432 = (p->word432 & ~(7u << LENGTH_SHIFT)) | (static_cast<uint32_t>(Math_ClampInt(years, 0, 7)) << LENGTH_SHIFT);
}
void SetOptionKind(PLAYER_RECORD* p, int32_t option)
{
    // Unlike the year fields this one wraps: just the two low bits are kept, so a kind of 4 would
    // be stored as 0.
    p->word136 = (p->word136 & ~(3u << OPTION_SHIFT)) | (static_cast<uint32_t>(option & 3) << OPTION_SHIFT);
}
void SetRoleAndLevel(PLAYER_RECORD* p, int32_t role, int32_t level) { Morale_SetRole(p, role, level); }

// For a fresh contract, where the years left and the full length are the same. Early re-signings
// set the two apart in Contract_Sign.
void SetTerms(PLAYER_RECORD* p, uint32_t years, uint32_t option)
{
    SetYearsLeft(p, static_cast<int32_t>(years));
    SetLength(p, static_cast<int32_t>(years));
    SetOptionKind(p, static_cast<int32_t>(option));
}

// The option clause's years beyond the offered ones.
int32_t OptionYears(int32_t option) { return option == OPTION_ROOKIE_SCALE ? 2 : option != OPTION_NONE ? 1 : 0; }

// Lets a free agent's former team pass the cap and offer six years. The caller must already know
// that the offer has a player.
bool RightsAsPreviousTeam(const CONTRACT_OFFER* o)
{
    return RosterPlayer_HasSeasonCount(o->player, 0) != 0 && Player_GetPreviousTeam(o->player) == o->team;
}

TEXT_HANDLE NameText(const PLAYER_RECORD* player)
{
    // Makes a handle the caller has to release. A missing player or a missing name gives an empty
    // text, so formatting still has an argument to work with.
    TEXT_HANDLE h{};
    const char16_t* name = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TextHandle_MakeFromString(&h, name != nullptr ? name : u"", -1);
    return h;
}

TEXT_HANDLE Named(uint32_t textId, const PLAYER_RECORD* player)
{
    // A text id becomes a handle by setting its low bit. The name's handle is released here after
    // formatting, while the formatted text belongs to the caller, who must release it.
    TEXT_HANDLE format = textId | 1u, out{}, name = NameText(player);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&name);
    return out;
}

void Message(MENU_CONTROLLER* menu, uint32_t textId, const PLAYER_RECORD* player = nullptr)
{
    // Without a menu nothing is shown. Quiet checks rely on this and pass a null menu instead of
    // testing before each message.
    if (menu == nullptr) return;
    if (player == nullptr) {
        Franchise_ShowInfo(textId | 1u, menu);
        return;
    }
    TEXT_HANDLE out = Named(textId, player);
    Franchise_ShowInfo(out, menu);
    TextHandle_Release(&out);
}

int32_t AskNamed(MENU_CONTROLLER* menu, uint32_t textId, const PLAYER_RECORD* player)
{
    // With no menu there is nobody to ask and the answer is no, so a signing that needs the user's
    // consent does not go ahead.
    if (menu == nullptr) return 0;
    TEXT_HANDLE out = Named(textId, player);
    const int32_t yes = Franchise_AskConfirm(out, menu);
    TextHandle_Release(&out);
    return yes;
}

float Evaluation(const PLAYER_RECORD* p) { return Franchise_PlayerValue(p); }

// An injury or a run-out contract is enough to keep a player out of the healthy count.
bool InjuredOrFree(const PLAYER_RECORD* p) { return PlayerInjury_GetType(p) != 0 || Player_GetContractYearsLeft(p) == 0; }


// The season code's three adjustments of an offer's interest, as data.
constexpr double kStayingBonus = 0.10;       // a player who wants to stay, on his own team's offer
constexpr double kAppealSpread = 0.20;       // a free agent's interest from a last-placed to an unbeaten team
constexpr int32_t kInterestCeiling = 200;    // twice the asking terms: more reads no keener

// The player's own: one who wants to stay (re-sign state 1) likes his team's offer better.
int32_t AdjustPlayerInterest(const CONTRACT_OFFER* o, int32_t interest)
{
    // Adds a tenth of the score: 80 becomes 88. It applies to re-signing offers alone, and a score
    // of 0 stays 0.
    if (IsRightsKind(o->kind) && Player_GetResignState(o->player) == 1) interest += Round(kStayingBonus * std::abs(interest));
    return interest;
}

// The team's appeal to a free agent: its winning share this season (even before its first game).
int32_t AdjustTeamAppeal(const CONTRACT_OFFER* o, int32_t interest)
{
    const int32_t wins = o->team != nullptr ? Team_GetWins(o->team) : 0;
    const int32_t losses = o->team != nullptr ? Team_GetLosses(o->team) : 0;
    // A team without games counts as having won half, which leaves the score unchanged. The
    // adjustment runs from a tenth less to a tenth more: at 30 wins and 10 losses the share is
    // 0.75, and a score of 80 gains 4.
    const double share = wins + losses > 0 ? static_cast<double>(wins) / (wins + losses) : 0.5;
    return interest + Round(kAppealSpread * (share - 0.5) * std::abs(interest));
}

int32_t AdjustFinalInterest(int32_t interest) { return Min(interest, kInterestCeiling); }

}  // namespace

// ---- The offer table ----

CONTRACT_OFFER* Contract_GetOffer(int32_t index)
{
    return index >= 0 && index < CONTRACT_OFFERS ? &Offers()[index] : nullptr;
}

int32_t Contract_IsOfferFree(const CONTRACT_OFFER* offer) { return offer == nullptr || offer->state == OFFER_FREE ? 1 : 0; }

void Contract_ClearOffer(CONTRACT_OFFER* offer)
{
    if (offer == nullptr) return;
    // Only the state and the held mark are reset; the other fields keep old values and mean
    // nothing while the slot is free. Clearing the held mark matters for saving, since
    // Contract_PackOffers would otherwise write the held state back.
    offer->state = OFFER_FREE;
    offer->held = 0;
}

void Contract_ClearAllOffers()
{
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) Contract_ClearOffer(&Offers()[i]);
}

int32_t Contract_CountFreeOffers()
{
    int32_t n = 0;
    // A slot that keeps an unplayable offer from a save also has the free state, so it is counted
    // here and Contract_OpenOffer may reuse it.
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) n += Offers()[i].state == OFFER_FREE ? 1 : 0;
    return n;
}

CONTRACT_OFFER* Contract_GetNthTeamOffer(const TEAM_RECORD* team, int32_t n, int32_t position)
{
    // Counts from zero in table order, and only offers that pass the team and position tests use
    // up a count. The order shifts when an offer is freed, so a caller that frees offers while
    // stepping through n would skip some.
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER& o = Offers()[i];
        if (o.state == OFFER_FREE || o.team != team || o.player == nullptr) continue;
        if (position != CONTRACT_ANY_POSITION && o.player->position != position) continue;
        if (n-- == 0) return &o;
    }
    return nullptr;
}

int32_t Contract_CountTeamOffers(const TEAM_RECORD* team, int32_t position)
{
    // Asks for one offer after another until none is left, so the count follows exactly the same
    // filters as the lookup.
    int32_t n = 0;
    while (Contract_GetNthTeamOffer(team, n, position) != nullptr) ++n;
    return n;
}

int32_t Contract_CountPlayerOffers(const PLAYER_RECORD* player, int32_t all)
{
    int32_t n = 0;
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        const CONTRACT_OFFER& o = Offers()[i];
        if (o.player != player || o.state == OFFER_FREE) continue;
        // With all set, refused and closed offers count too; otherwise only live ones do.
        if (all != 0 || IsLive(o)) ++n;
    }
    return n;
}

CONTRACT_OFFER* Contract_GetNthPlayerOffer(const PLAYER_RECORD* player, int32_t n)
{
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER& o = Offers()[i];
        // Skips nothing but free slots, so valid values of n run below the count that
        // Contract_CountPlayerOffers gives with all set.
        if (o.state != OFFER_FREE && o.player == player && n-- == 0) return &o;
    }
    return nullptr;
}

// Finds the team through the signed offer still in the table. Once that slot is cleared or reused
// the answer is null, even though the player's contract stands.
TEAM_RECORD* Contract_GetSigningTeam(const PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i)
        if (Offers()[i].state == OFFER_SIGNED && Offers()[i].player == player) return Offers()[i].team;
    return nullptr;
}

CONTRACT_OFFER* Contract_FindOffer(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    // Null outside franchise mode, even if the table holds offers. A null team matches any team,
    // and the first match in table order is returned, including refused and closed offers.
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE || player == nullptr) return nullptr;
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER& o = Offers()[i];
        if (o.state != OFFER_FREE && o.player == player && (team == nullptr || o.team == team)) return &o;
    }
    return nullptr;
}

PLAYER_RECORD* Contract_GetNthOptionPlayer(const TEAM_RECORD* team, int32_t n)
{
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (Player_GetContractYearsLeft(p) == 0 && Player_GetOptionKind(p) != OPTION_NONE && n-- == 0) return p;
    return nullptr;
}

PLAYER_RECORD* Contract_GetNthExpiringPlayer(const TEAM_RECORD* team, int32_t n)
{
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (Player_GetContractYearsLeft(p) == 0 && n-- == 0) return p;
    return nullptr;
}

int32_t FreeAgency_IsFinished() { return Franchise_GetState()->freeAgencyFinished; }
void FreeAgency_SetFinished() { Franchise_GetState()->freeAgencyFinished = 1; }
void FreeAgency_ClearFinished() { Franchise_GetState()->freeAgencyFinished = 0; }

// ---- Player and team facts ----

int32_t Contract_CountPendingOptions(const TEAM_RECORD* team, int32_t withPlayerOptions)
{
    int32_t n = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        // An option is pending only when the guaranteed years have run out. The rookie-scale
        // clause counts as the team's; the player's own options are added on request.
        if (Player_GetContractYearsLeft(p) != 0) continue;
        const int32_t k = Player_GetOptionKind(p);
        if (k == OPTION_TEAM || k == OPTION_ROOKIE_SCALE || (withPlayerOptions != 0 && k == OPTION_PLAYER)) ++n;
    }
    return n;
}

int32_t Contract_GetOptionYearSalary(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    // The option year's salary stands directly after the remaining guaranteed years: with 2 years
    // left it is at index 2, and with none left at index 0.
    return RosterPlayer_GetContractSalary(player, Player_GetContractYearsLeft(player));
}

int32_t Contract_CanHaveNoTradeClause(const PLAYER_RECORD* player) { return Player_GetYearsOfService(player) >= 8 ? 1 : 0; }

// Five players are enough before the training phase; from then on it is twelve.
int32_t Contract_RequiredRosterSize() { return GameMode_GetPhase() < PHASE_TRAINING ? 5 : 12; }

int32_t Contract_IsComputerFreeAgencyOn()
{
    int32_t v;
    // The option is read from its byte offset with memcpy, which makes no demand on the alignment
    // of the options block.
    std::memcpy(&v, GameSettings_GetOptions() + OPTION_COMPUTER_FREE_AGENCY, 4);
    return v != 0 ? 1 : 0;
}

TEAM_RECORD* Player_GetPreviousTeam(const PLAYER_RECORD* player)
{
    // An id of zero means no former team is recorded, so no search is made.
    if (player == nullptr || player->word420 == 0) return nullptr;
    return Roster_FindTeamById(player->word420, nullptr);
}

int32_t Contract_CountHealthyUnderContract(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        n += InjuredOrFree(p) ? 0 : 1;
    return n;
}

int32_t Player_GetOptionKind(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>((p->word136 >> OPTION_SHIFT) & 3u) : 0; }
int32_t Player_GetResignState(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>(p->word432 & RESIGN_MASK) : 0; }
int32_t Player_RefusesToNegotiate(const PLAYER_RECORD* p) { return p != nullptr && (p->word432 & REFUSES_BIT) != 0 ? 1 : 0; }
int32_t Player_WillLeave(const PLAYER_RECORD* p) { return p != nullptr && (p->word32 & WILL_LEAVE_BIT) != 0 ? 1 : 0; }
void Player_SetWillLeave(PLAYER_RECORD* p, int32_t on)
{
    if (p != nullptr) p->word32 = on != 0 ? (p->word32 | WILL_LEAVE_BIT) : (p->word32 & ~WILL_LEAVE_BIT);
}

int32_t Contract_TeamHoldsRights(const CONTRACT_OFFER* o)
{
    if (o == nullptr || o->player == nullptr) return 0;
    // Tests the player's season count alone and does not look at the team. Contract_FillOffer
    // compares the former team itself where that matters.
    return RosterPlayer_HasSeasonCount(o->player, o->kind == OFFER_RESIGN_EARLY ? 1 : 0);
}

// ---- Negotiation ----

void Contract_GetAskingSalary(const CONTRACT_OFFER* o, int32_t* lowest, int32_t* asking)
{
    // Gives the salary below which interest is nothing and the one the player really wants. They
    // are equal for a rookie, for a player on the released list and wherever the exception amount
    // applies; otherwise the lowest is a share of the asking salary.
    int32_t lo = 0, ask = 0;
    const int32_t min = Finance_GetMinSalary();
    const PLAYER_RECORD* p = o != nullptr ? o->player : nullptr;
    if (p == nullptr) {
    } else if (PlayerRec_GetFlag6(p)) {
        // The releasing team has to offer exactly the salary it still owes; for others the minimum
        // is both the lowest and the asking salary.
        const FRANCHISE_OWED_SALARY* e = ReleasedList_GetEntry(p);
        lo = ask = ReleasedList_GetReleasingTeam(p) == o->team && e != nullptr ? e->salary : min;
    } else if (o->kind == OFFER_ROOKIE) {
        // Reads the rookie contract already in the record, so Contract_MakeRookieContract has to
        // run before a rookie offer is filled.
        lo = ask = RosterPlayer_GetCurrentSalary(p);
    } else {
        const int32_t w = Franchise_AskingSalary(p);
        int32_t m = Franchise_MaxSalary(p);
        double share = 0.7;
        if (IsRightsKind(o->kind)) {
            // Without rights a re-signing has to fit the cap room, so the demand is limited to
            // that room, though never below the minimum salary.
            if (!Contract_TeamHoldsRights(o)) m = Min(m, Max(Finance_GetCapRoom(o->team, 0, 1.0f), min));
            share = 0.9;
        } else if (o->kind == OFFER_SEASON_FREE_AGENT) {
            share = 0.8;
        }
        // A free agent who wants 5 million settles for about 3.5 million at the least, a free
        // agent during the season for 4 million and a re-signing player for 4.5 million. The
        // minimum salary bounds this from below and the player's maximum from above.
        lo = Min(m, Max(static_cast<int32_t>(share * w), min));
        ask = Min(Max(w, min), m);
        const int32_t phase = GameMode_GetPhase();
        // In the camp and season phases, or for a veteran's exception deal, a larger demand drops
        // to the exception amount, and lowest and asking become the same.
        if (ask > CONTRACT_EXCEPTION_AMOUNT &&
            (Contract_IsVeteranMinimumDeal(o) || phase == PHASE_PRESEASON_CAMP || phase == PHASE_SEASON))
            lo = ask = CONTRACT_EXCEPTION_AMOUNT;
    }
    // Either result may be left out by passing null.
    if (lowest != nullptr) *lowest = lo;
    if (asking != nullptr) *asking = ask;
}

void Contract_GetYearsRange(const CONTRACT_OFFER* o, int32_t* shortest, int32_t* longest)
{
    // Gives the contract lengths the player accepts, always at least one year with the shortest no
    // greater than the longest.
    int32_t s = 1, l = 1;
    const PLAYER_RECORD* p = o != nullptr ? o->player : nullptr;
    if (p == nullptr) {
    } else if (PlayerRec_GetFlag6(p)) {
        const FRANCHISE_OWED_SALARY* e = ReleasedList_GetEntry(p);
        l = e != nullptr ? Max(1, e->yearsLeft) : 1;
        // The releasing team must take on exactly the years still owed; another team may offer
        // from one year up to that number.
        s = ReleasedList_GetReleasingTeam(p) == o->team ? l : 1;
    } else if (o->kind == OFFER_ROOKIE) {
        s = l = Max(1, Player_GetContractYearsLeft(p));
    } else if (o->kind == OFFER_SEASON_FREE_AGENT) {
        s = l = 1;
    } else {
        // Five years is the usual limit; a team with re-signing rights, or a free agent's former
        // team, may go to six.
        int32_t L = 5;
        if ((IsRightsKind(o->kind) && Contract_TeamHoldsRights(o)) || (o->kind == OFFER_FREE_AGENT && RightsAsPreviousTeam(o)))
            L = 6;
        float r = Evaluation(p);
        r = r < 0.64f ? 0.64f : r > 0.9f ? 0.9f : r;
        const int32_t age = RosterPlayer_GetAge(p);
        // Better players want longer deals and older ones shorter. The factor stretches the rating
        // range 0.64 to 0.9 over the whole length: a player rated 0.9, aged 32, with a limit of 5
        // starts at 5 and loses 2, so he wants at least 3. His longest falls from 5 to 4 in the
        // next line.
        int32_t S = Round(1.0 + static_cast<double>(r - 0.64f) * (L - 1) * 3.8461537) - Max(0, age - 30);
        L -= Max(0, (age - 29) / 2);
        if (S < 2) S = 1;
        // At a high age the limit may fall below the shortest length, even below 1. It is raised
        // back here, which keeps the range from being empty.
        if (L < S) L = S;
        int32_t lowest;
        Contract_GetAskingSalary(o, &lowest, nullptr);
        // Players asking close to the minimum salary, up to one and a half times it, take one-year
        // contracts only.
        if (static_cast<double>(lowest) <= 1.5 * Finance_GetMinSalary()) S = L = 1;
        s = Max(1, Min(S, L));
        l = L;
    }
    if (shortest != nullptr) *shortest = s;
    if (longest != nullptr) *longest = l;
}

int32_t Contract_GetInterest(const CONTRACT_OFFER* o)
{
    // Scores an offer from 0 upwards, where 100 roughly means that the demands are met. The steps
    // run in a fixed order and mostly work as a percentage of the score so far, so exchanging them
    // changes the result.
    if (o == nullptr || o->player == nullptr) return 0;
    if (o->kind == OFFER_ROOKIE) return 100;
    const int32_t min = Finance_GetMinSalary();
    int32_t lowest, asking, shortest, longest;
    Contract_GetAskingSalary(o, &lowest, &asking);
    Contract_GetYearsRange(o, &shortest, &longest);
    if (lowest <= min) shortest = 1;
    // Flat and falling structures pay less over the contract than the first year says.
    static constexpr double kDiscount[5] = {0.0, 0.0, 0.0225, 0.045, 0.0675};
    const int32_t years = o->years;
    const int32_t span = years + OptionYears(o->option) - 1;
    double s = o->salary;
    // Structure 3 over four years without an option has a span of 3, so 13.5 percent comes off: 10
    // million is judged as 8.65 million. Option years lengthen the span.
    if (o->structure >= 2 && o->structure <= 4) s -= s * span * kDiscount[o->structure];
    // An option for the player feels like two more years, a team option like one fewer and the
    // rookie-scale clause like two fewer.
    const int32_t perceived = years + (o->option == OPTION_PLAYER ? 2 : o->option == OPTION_ROOKIE_SCALE ? -2
                                                                     : o->option == OPTION_TEAM ? -1 : 0);
    int32_t g;
    // With no gap between lowest and asking, anything below gives 0, the exact sum 100, and ten
    // percent more 110. This branch also avoids dividing by the zero gap in the other one, where
    // 4.5 million between a lowest of 4 and an asking of 5 million gives 50.
    if (lowest == asking) {
        g = s < asking ? 0 : 100 + Round((s - asking) / (asking != 0 ? asking : 1) * 100.0);
    } else {
        g = Round((s - lowest) * 100.0 / (asking - lowest));
    }
    g = Max(g, 0);
    // Each year above the shortest adds 15 percent of the score, each year below takes it off; the
    // step is 30 percent when only one length is wanted. A score of 80 with two extra years gains
    // 24 and becomes 104.
    const int32_t t = (shortest == longest ? 30 : 15) * (perceived - shortest);
    int32_t interest = Max(0, g + Round(0.01 * std::abs(g) * t));
    interest = Max(0, AdjustPlayerInterest(o, interest));
    // A no-trade clause is worth 15 percent more, so 80 becomes 92.
    if (o->noTrade != 0) interest += Round(0.15 * std::abs(interest));
    if (Franchise_IsMoraleOptionOn() && IsRightsKind(o->kind)) interest = Morale_AdjustInterestForMorale(o->player, interest);
    interest = Max(0, Morale_AdjustInterestForRole(o->role, o->player, interest));
    if (o->salary <= 1.5 * min && (years > 1 || o->option == OPTION_TEAM)) {
        // Long contracts near the minimum salary are held down. An undiscounted offer of exactly
        // the minimum for two years without an option gives 67 less 25, so interest is at most 42
        // at this point, and at most 74 in the best case.
        const int32_t cap = Min(74, Round(s / (1.5 * min) * 100.0) + 25 * ((o->option != OPTION_TEAM ? 1 : 0) - years));
        interest = Min(interest, cap);
    }
    // The team's record matters to players who would be coming from outside the re-signing kinds.
    // It is applied after the limit above, so it can still move a limited score a little.
    if (!IsRightsKind(o->kind)) interest = AdjustTeamAppeal(o, interest);
    interest = AdjustFinalInterest(interest);
    return Max(0, interest);
}

int32_t Contract_Decide(CONTRACT_OFFER* o, int32_t quiet, MENU_CONTROLLER* menu, int32_t quick)
{
    // Answers whether the player takes the offer. Quiet means no messages and no lasting effect on
    // the player; quick replaces the weighing by one threshold.
    if (o == nullptr || o->player == nullptr) return 0;
    const int32_t i = Contract_GetInterest(o);
    // Computer submissions take this way out: a score of 26 is enough, and no random number is
    // drawn.
    if (quiet != 0 && quick != 0) return i >= 26 ? 1 : 0;
    if (quiet == 0) {
        const int32_t state = Player_GetResignState(o->player);
        // Only the re-sign states 0 and 1 leave room for talks; in other states the offer fails
        // whatever its terms.
        if (IsRightsKind(o->kind) && state != 0 && state != 1) {
            Message(menu, CONTRACT_TEXT_WILL_NOT_RESIGN, o->player);
            return 0;
        }
        if (o->kind != OFFER_ROOKIE && !Morale_CheckRoleAllowed(o->role, o->player, menu)) {
            // A refused role does not use up the user's submission. The mark is taken back so that
            // the offer can be sent again with another role.
            o->userSubmitted = 0;
            return 0;
        }
    }
    bool accepted = i >= 101;
    // Above 100 the player agrees without a draw; from 75 to 100 the score is his chance in
    // percent, so 80 succeeds about four times in five. Below 75 he does not accept here.
    if (!accepted && i >= 75) accepted = Franchise_RandomFloat() < static_cast<float>(i) / 100.0f;
    if (accepted) {
        if (quiet == 0) Message(menu, CONTRACT_TEXT_ACCEPTS, o->player);
        return 1;
    }
    if (quiet != 0) return 0;
    static constexpr float kWalkAway[5] = {1.0f, 0.4f, 0.25f, 0.1f, 0.0f};
    // Picks the chance of walking away by tens of the score: a score of 25 uses entry 2, a chance
    // of 0.25, and 40 or more uses the last entry, which is zero.
    const int32_t k = Min(i / 10, 4);
    // The draw stands first in the condition, so the generator moves even when the score or the
    // number of users rules out walking away.
    if (Franchise_RandomFloat() < kWalkAway[k] && i < 50 && SingleUser()) {
        Message(menu, CONTRACT_TEXT_WALKS_AWAY, o->player);
        // From now on Contract_OpenOffer turns the user away for this player, until
        // Contract_DecideTeamOptions clears the bit.
        o->player->word432 |= REFUSES_BIT;
    } else {
        Message(menu, CONTRACT_TEXT_COUNTER, o->player);
    }
    return 0;
}

int32_t Contract_CanUseException(const TEAM_RECORD* team)
{
    // A team qualifies with its exception unspent, cap room no greater than the exception amount
    // and tax room for at least that amount. The same test is used for the team asked about and
    // for its rivals, so the ranking covers qualifying teams only.
    auto eligible = [](const TEAM_RECORD* t) {
        return t != nullptr && ExceptionUnused(t) && Finance_GetCapRoom(t, 0, 1.0f) <= CONTRACT_EXCEPTION_AMOUNT &&
               Finance_GetTaxRoom(t, 0, 1.0f) >= CONTRACT_EXCEPTION_AMOUNT;
    };
    if (!eligible(team)) return 0;
    // Only the five best of the teams that qualify may use it.
    const float rating = RosterTeam_GetBlendedRating0(team);
    int32_t better = 0;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* other = GameMode_GetTeam(t);
        if (other == nullptr || other == team || !eligible(other)) continue;
        if (RosterTeam_GetBlendedRating0(other) > rating) ++better;
    }
    // Four better teams still leave room, five do not. Equal ratings do not count as better, so
    // teams tied for the last place all pass.
    return better < EXCEPTION_TEAMS ? 1 : 0;
}

int32_t Contract_IsVeteranMinimumDeal(const CONTRACT_OFFER* o)
{
    // Compares with Franchise_AskingSalary and not Contract_GetAskingSalary, because the latter
    // calls this function and the two would call each other without end.
    if (o == nullptr || o->player == nullptr || o->kind != OFFER_SEASON_FREE_AGENT) return 0;
    return Contract_CanUseException(o->team) && RosterPlayer_GetAge(o->player) > 34 &&
                   Franchise_AskingSalary(o->player) > CONTRACT_EXCEPTION_AMOUNT
               ? 1
               : 0;
}

// The largest salary the team can offer under its limits. The result does not fall below the
// minimum salary, and kinds without a limit, such as rookies, get the largest integer.
int32_t Contract_GetMaxOffer(int32_t computerFactor, const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t kind)
{
    const float x = computerFactor != 0 ? 1.2f : 1.0f;
    const int32_t min = Finance_GetMinSalary();
    // A temporary offer that carries only player, team and kind, which is what the rights tests
    // below read.
    CONTRACT_OFFER probe{};
    probe.player = const_cast<PLAYER_RECORD*>(player);
    probe.team = const_cast<TEAM_RECORD*>(team);
    probe.kind = kind;
    if (IsRightsKind(kind)) {
        const int32_t room = Contract_TeamHoldsRights(&probe) ? Finance_GetTaxRoom(team, 0, x) : Finance_GetCapRoom(team, 0, x);
        return Max(room, min);
    }
    if (kind == OFFER_SEASON_FREE_AGENT || kind == OFFER_FREE_AGENT) {
        int32_t cap = Finance_GetCapRoom(team, 0, x);
        // An unspent exception guarantees at least its amount even when the cap room is smaller or
        // gone. The tax room can still lower the result afterwards.
        if (ExceptionUnused(team)) cap = Max(cap, CONTRACT_EXCEPTION_AMOUNT);
        const int32_t tax = Finance_GetTaxRoom(team, 0, x);
        const int32_t room = kind == OFFER_FREE_AGENT && RightsAsPreviousTeam(&probe) ? tax : Min(cap, tax);
        return Max(room, min);
    }
    return 0x7FFFFFFF;
}

int32_t Contract_ValidateOffer(CONTRACT_OFFER* o, int32_t interactive, MENU_CONTROLLER* menu, int32_t computer)
{
    if (o == nullptr || o->player == nullptr || o->team == nullptr) return 0;
    // Checks an offer without changing it. With interactive set it also applies the tax line,
    // explains a refusal and may ask for confirmation; otherwise it is silent. The computer's
    // teams pass 1.2 as the factor for their room.
    if (!TermsInRange(*o)) return 0;
    MENU_CONTROLLER* shown = interactive != 0 ? menu : nullptr;
    const float x = computer != 0 ? 1.2f : 1.0f;
    const int32_t min = Finance_GetMinSalary();
    PLAYER_RECORD* p = o->player;
    if (o->noTrade != 0 && !Contract_CanHaveNoTradeClause(p)) {
        Message(shown, CONTRACT_TEXT_NO_TRADE_SERVICE, p);
        return 0;
    }
    // A minimum contract may cross the tax line while the team has at most 11 players, so a short
    // roster can still be filled.
    if (interactive != 0 && o->salary > Finance_GetTaxRoom(o->team, 0, x) &&
        (o->salary > min || Franchise_GetTeamPlayerCount(o->team) > 11)) {
        Message(shown, CONTRACT_TEXT_TAX_LINE);
        return 0;
    }
    // The releasing team must match the owed salary and years exactly. Another team must pay
    // exactly the minimum and may not go beyond the years that are left.
    if (PlayerRec_GetFlag6(p)) {
        const FRANCHISE_OWED_SALARY* e = ReleasedList_GetEntry(p);
        const int32_t years = e != nullptr ? e->yearsLeft : 0;
        const bool ok = ReleasedList_GetReleasingTeam(p) == o->team
                            ? e != nullptr && o->salary == e->salary && o->years == years
                            : o->years <= years && o->salary == min;
        if (!ok) {
            Message(shown, CONTRACT_TEXT_RELEASED_TERMS, p);
            return 0;
        }
    }
    // The minimum salary is taken to fit even when there is no cap room at all.
    const bool fitsCap = o->salary <= Finance_GetCapRoom(o->team, 0, x) || o->salary <= min;
    switch (o->kind) {
    case OFFER_RESIGN:
    case OFFER_RESIGN_EARLY:
        if (!Contract_TeamHoldsRights(o) && !fitsCap) {
            Message(shown, CONTRACT_TEXT_CAP_ROOM, p);
            return 0;
        }
        break;
    case OFFER_FREE_AGENT:
    case OFFER_SEASON_FREE_AGENT:
        // The ways past the cap are tried from the cheapest up: former team, room under the cap,
        // then the exception. The user is therefore asked to spend the exception only when nothing
        // else will do.
        if (o->kind == OFFER_FREE_AGENT && RightsAsPreviousTeam(o)) break;
        if (fitsCap) break;
        if (o->salary <= CONTRACT_EXCEPTION_AMOUNT && ExceptionUnused(o->team)) {
            if (interactive == 0 || Franchise_AskConfirm(CONTRACT_TEXT_USE_EXCEPTION | 1u, menu)) break;
            return 0;
        }
        Message(shown, CONTRACT_TEXT_NO_CAP_ROOM);
        return 0;
    default: break;
    }
    // Re-signing kinds skip the roster limit, because Contract_Sign does not add their player to
    // the team.
    if (!IsRightsKind(o->kind) && Franchise_GetTeamPlayerCount(o->team) >= ROSTER_FULL) {
        Message(shown, CONTRACT_TEXT_ROSTER_FULL);
        return 0;
    }
    return 1;
}

void Contract_FillOffer(CONTRACT_OFFER* o, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t kind, int32_t years, int32_t user)
{
    if (o == nullptr || player == nullptr) return;
    // Wipes the slot, including a held mark left from a save. The state is zeroed as well, and
    // Contract_OpenOffer sets it once filling is done.
    std::memset(o, 0, sizeof *o);
    o->player = player;
    o->team = team;
    o->kind = Math_ClampInt(kind, OFFER_ROOKIE, OFFER_KINDS - 1);
    o->structure = OFFER_STRUCTURE_FIRST;
    o->role = o->kind == OFFER_ROOKIE ? ROLE_PROMISED_ROOKIE : Morale_SuggestRole(player, team);
    o->roleLevel = Morale_PickRoleLevel(player, o->role, team);
    int32_t shortest, longest;
    Contract_GetYearsRange(o, &shortest, &longest);
    // A length of zero or less means one is drawn from the accepted range. Rookies come with zero,
    // and as their range is a single value, Draw returns it without using the generator.
    o->years = static_cast<uint8_t>(Math_ClampInt(years > 0 ? years : Draw(shortest, longest), 1, CONTRACT_MAX_YEARS));
    int32_t lowest, asking;
    Contract_GetAskingSalary(o, &lowest, &asking);
    o->salary = asking;
    // The player's demands.
    if (o->kind == OFFER_ROOKIE) {
        o->option = OPTION_ROOKIE_SCALE;
    } else {
        const int32_t max = Franchise_MaxSalary(player);
        // Players with more than eight years of service ask for a no-trade clause, with a chance
        // of 0.6 when their maximum is below the asking salary and 0.15 otherwise. The draw is
        // skipped for shorter service.
        if (Player_GetYearsOfService(player) > 8 && Franchise_RandomFloat() < (max < asking ? 0.6f : 0.15f)) o->noTrade = 1;
        // Three times in ten an option is wanted: the player's when the asking salary is at least
        // half of his maximum, otherwise the team's.
        if (Franchise_RandomFloat() < 0.3f) o->option = max / 2 <= asking ? OPTION_PLAYER : OPTION_TEAM;
    }
    const bool longTerm = Contract_TeamHoldsRights(o) && (IsRightsKind(o->kind) || Player_GetPreviousTeam(player) == team);
    // An option adds a year of its own, so an offer already at its longest gives one up to make
    // room: 5 becomes 4, or 6 becomes 5 where the team has long-term rights.
    if (o->option != OPTION_NONE && o->years == (longTerm ? 6 : 5)) o->years = static_cast<uint8_t>(o->years - 1);
    if (user == 0) {
        // A computer team offers something between the lowest salary and what it can afford, up to
        // the asking salary. If it cannot afford even the lowest, that is offered all the same and
        // it is left to validation to turn it down.
        const int32_t top = Min(asking, Contract_GetMaxOffer(1, team, player, o->kind));
        o->salary = top < lowest ? lowest : Draw(lowest, top);
    }
}

// The number passed as yearsOrSlot is a contract length, except for rookies, where it is the draft
// slot. Null means that there was no room in the table, an argument was missing or the player
// refuses to talk.
CONTRACT_OFFER* Contract_OpenOffer(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t kind, int32_t yearsOrSlot,
                                   int32_t userStarted, MENU_CONTROLLER* menu)
{
    if (player == nullptr || team == nullptr) return nullptr;
    const bool handedOver = InFreeAgency() && UsersFreeAgencyToComputer();
    if (Player_RefusesToNegotiate(player) && SingleUser() && Franchise_IsUserTeam(team) && userStarted != 0 && !handedOver) {
        Message(menu, CONTRACT_TEXT_REFUSES_TO_TALK, player);
        return nullptr;
    }
    // A team has one offer per player. An existing one is returned as it stands, whatever its
    // state or kind, and its terms are not filled again.
    if (CONTRACT_OFFER* existing = Contract_FindOffer(player, team)) return existing;
    CONTRACT_OFFER* o = nullptr;
    for (int32_t i = 0; i < CONTRACT_OFFERS && o == nullptr; ++i)
        if (Offers()[i].state == OFFER_FREE) o = &Offers()[i];
    // With no free slot, a closed offer of a computer team is given up. Closed offers of user
    // teams are kept, even if that means opening fails.
    for (int32_t i = 0; i < CONTRACT_OFFERS && o == nullptr; ++i)
        if (Offers()[i].state == OFFER_CLOSED && !Franchise_IsUserTeam(Offers()[i].team)) o = &Offers()[i];
    if (o == nullptr) return nullptr;
    int32_t years = yearsOrSlot;
    if (kind == OFFER_ROOKIE) {
        // The contract must be in the record before filling, since the rookie's salary and length
        // are read from there. The slot has then served its purpose, and zero years lets the range
        // decide.
        Contract_MakeRookieContract(player, yearsOrSlot, team);
        years = 0;
    }
    Contract_FillOffer(o, player, team, kind, years, userStarted);
    o->state = OFFER_OPEN;
    return o;
}

// Returns 1 when the player agrees in principle. Outside free agency that means he is signed on
// return; during it the offer joins the others and waits for Contract_ChooseAmongOffers.
int32_t Contract_SubmitOffer(CONTRACT_OFFER* o, MENU_CONTROLLER* menu, int32_t computer)
{
    if (o == nullptr || o->player == nullptr || o->state == OFFER_FREE) return 0;
    if (computer == 0 && o->userSubmitted != 0) {
        Message(menu, InFreeAgency() ? CONTRACT_TEXT_ALREADY_SUBMITTED_FA : CONTRACT_TEXT_ALREADY_SUBMITTED);
        return 0;
    }
    if (!Contract_ValidateOffer(o, computer == 0 ? 1 : 0, menu, computer)) return 0;
    // Set after validation, so an offer turned down for its terms can be changed and sent again,
    // while one the player has considered cannot.
    if (computer == 0) o->userSubmitted = 1;
    const int32_t decided = computer != 0 ? Contract_Decide(o, 1, menu, 1) : Contract_Decide(o, 0, menu, 0);
    if (!decided) {
        // Outside free agency a declined offer keeps its state and stays open.
        if (InFreeAgency()) o->state = OFFER_REFUSED;
        return 0;
    }
    if (!InFreeAgency()) {
        // Trades that involve the player are cancelled before signing changes his team and
        // contract; the user hears of it after the signing.
        const int32_t cancelled = Trade_CancelForPlayer(o->player);
        PLAYER_RECORD* player = o->player;
        Contract_Sign(o, menu, computer);
        if (cancelled != 0) Message(menu, CONTRACT_TEXT_TRADE_CANCELLED, player);
        return 1;
    }
    int32_t live = 0, days = 0;
    bool user = false;
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        // This offer is still open at this point and so is live itself. A count of one means that
        // nobody else is bidding.
        const CONTRACT_OFFER& other = Offers()[i];
        if (other.player != o->player || !IsLive(other)) continue;
        ++live;
        days = Max(days, other.daysToDecision);
        user = user || Franchise_IsUserTeam(other.team);
    }
    if (live >= 2) {
        // Rival offers share one deadline. If the longest wait is 2 days and a user team is
        // bidding, one day is added and all of them get 3, which is also the most they can get. A
        // lone offer draws 3 to 5 days instead.
        days = Min(days + (user ? 1 : 0), 3);
        for (int32_t i = 0; i < CONTRACT_OFFERS; ++i)
            if (Offers()[i].player == o->player && IsLive(Offers()[i])) Offers()[i].daysToDecision = static_cast<uint8_t>(days);
    } else {
        o->daysToDecision = static_cast<uint8_t>(Draw(3, 5));
    }
    o->state = OFFER_SUBMITTED;
    return 1;
}

int32_t Contract_GetOfferTotal(const CONTRACT_OFFER* o)
{
    if (o == nullptr) return 0;
    double total = 0.0;
    int32_t salary = o->salary;
    for (int32_t y = 0; y < o->years; ++y) {
        total += salary;
        // Each year's salary is raised from the year before according to the structure. Option
        // years are not part of the total, and the sum is kept in a double so that a huge one can
        // be cut to the largest integer instead of wrapping.
        salary = Contract_GetSalaryAfterRaises(salary, 1, o->player, o->structure);
    }
    return total > 2147483647.0 ? 0x7FFFFFFF : static_cast<int32_t>(total);
}

void Contract_Sign(CONTRACT_OFFER* o, MENU_CONTROLLER* menu, int32_t computer)
{
    if (o == nullptr || o->player == nullptr || o->team == nullptr) return;
    // An accepted offer loaded with terms no contract can hold is refused, not signed.
    if (!TermsInRange(*o)) {
        o->state = OFFER_REFUSED;
        return;
    }
    PLAYER_RECORD* p = o->player;
    TEAM_RECORD* team = o->team;
    const bool user = Franchise_IsUserTeam(team) != 0;
    if (!IsRightsKind(o->kind)) {
        // A player who is already with the team keeps his season count, number and place; only an
        // arrival goes through the move.
        if (RosterPlayer_FindTeam(p) != team) {
            // The count in the low ten bits starts again at zero with the new team.
            p->word408 &= ~SEASONS_MASK;
            Roster_RemovePoolPlayer(p);
            // He leaves the pool and his old team before he joins the new one, so that he is not
            // listed in two places.
            if (TEAM_RECORD* old = RosterPlayer_FindTeam(p)) Franchise_ReleasePlayer(old, p, 0);
            PlayerRec_SetJerseyNumber(p, Franchise_ChooseJerseyNumber(p, team, 1));
            RosterTeam_AddPlayer(team, p);
            PlayerRec_SetTeam(p, team);
        }
        if (!user) {
            // A computer team has its line-up, minutes and roles rebuilt at once. A user team is
            // prompted instead, though not during free agency.
            Lineup_Reset(team, 1);
            Lineup_DistributeMinutes(team, 1, 0);
            Morale_AssignTeamRoles(team, 0);
        } else if (!InFreeAgency()) {
            Franchise_PromptLineup(team, menu, 1, p);
        }
    }
    if ((o->kind == OFFER_SEASON_FREE_AGENT || o->kind == OFFER_FREE_AGENT) && ReleasedList_GetReleasingTeam(p) != team) {
        const float x = computer != 0 ? 1.2f : 1.0f;
        // The exception counts as spent when payroll plus the new salary passes the cap, the
        // salary is above the minimum and the player is not returning to his former team. This
        // comes before the new salaries are written, which is why the offer's salary is added by
        // hand.
        const double line = static_cast<double>(Finance_GetCap(0)) * x;
        const int32_t t = ExceptionIndex(team);
        if (t >= 0 && static_cast<double>(Finance_GetPayroll(team, 0)) + o->salary > line && o->salary > Finance_GetMinSalary() &&
            !RightsAsPreviousTeam(o))
            Franchise_GetState()->exceptionPlayers[t] = p;
    }
    // Everyone else's offers for him are over.
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER& other = Offers()[i];
        if (&other == o || other.player != p || other.state == OFFER_FREE) continue;
        // For a free agent the rivals' offers are closed and stay in the table; for other kinds
        // their slots are freed straight away.
        const bool activeLoses = other.team == Franchise_GetActiveTeam();
        if (o->kind != OFFER_FREE_AGENT) {
            other.state = OFFER_FREE;
            if (activeLoses) Message(menu, CONTRACT_TEXT_LOST_PLAYER, p);
        } else {
            other.state = OFFER_CLOSED;
            if (Franchise_IsUserTeam(other.team) && !UsersFreeAgencyToComputer()) Message(menu, CONTRACT_TEXT_LOST_PLAYER, p);
        }
    }
    o->state = OFFER_SIGNED;
    // The contract: an early re-signing adds its years after the current one.
    const int32_t first = o->kind == OFFER_RESIGN_EARLY ? 1 : 0;
    const int32_t years = Math_ClampInt(o->years, 1, CONTRACT_MAX_YEARS);
    // An early re-signing keeps the current salary at index 0 and writes from index 1 on. Three
    // new years with a player option then give 4 years left, a length of 3 and an end index of 5,
    // provided the salary table is long enough.
    if (first == 0) RosterPlayer_ClearContractSalaries(p);
    const int32_t end = Min(first + years + OptionYears(o->option), CONTRACT_YEARS - 1);
    RosterPlayer_FillContractSalaries(p, o->structure, end, o->salary, first);
    SetYearsLeft(p, first + years);
    SetLength(p, years);
    SetOptionKind(p, o->option);
    SetRoleAndLevel(p, o->role, o->roleLevel);
    p->word192 = o->noTrade != 0 ? (p->word192 | NO_TRADE_BIT) : (p->word192 & ~NO_TRADE_BIT);
    // Signing settles the re-sign state, which goes back to 0, while the refusal bit and the
    // length in the same word stay as they are.
    p->word432 &= ~RESIGN_MASK;
    // Needs the new salaries and terms, so it comes after they have been written.
    RosterTeam_SumFlaggedValue(team);
    TransactionLog_AddSigning(o);
    if (!user && RosterPlayer_GetOverallRatingRaw(p) > 0.0f) {
        const float total = static_cast<float>(Contract_GetOfferTotal(o));
        if (Player_GetPreviousTeam(p) == team)
            News_PostHeadline38(p, team, years, total, NEWS_SUBJECT_PLAIN);
        else
            News_PostHeadline39(p, team, years, total, NEWS_SUBJECT_PLAIN);
    }
}

int32_t Contract_TeamStillWants(CONTRACT_OFFER* o)
{
    if (o == nullptr || o->player == nullptr) return 0;
    // Cap room and roster may have changed since the offer was made, so it is checked again,
    // without messages or questions.
    if (!Contract_ValidateOffer(o, 0, nullptr, Franchise_IsUserTeam(o->team) ? 0 : 1)) return 0;
    const int32_t position = o->player->position;
    const int32_t atPosition = RosterTeam_CountAtPosition(o->team, position);
    // One player or none at the position, or a roster below the size required in this phase,
    // settles it in his favour before any comparison of ratings.
    if (atPosition <= 1 || Franchise_GetTeamPlayerCount(o->team) < Contract_RequiredRosterSize()) return 1;
    if (atPosition > 4) return 0;
    const PLAYER_RECORD* lastSigned = nullptr;
    int32_t signedThere = 0;
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        const CONTRACT_OFFER& other = Offers()[i];
        if (other.state != OFFER_SIGNED || other.team != o->team || other.player == nullptr || other.player->position != position)
            continue;
        ++signedThere;
        // Ends up as the last signing in table order, which need not be the most recent one.
        lastSigned = other.player;
    }
    if (signedThere == 0) return 1;
    if (signedThere > 2) return 0;
    const float rating = Evaluation(o->player), last = Evaluation(lastSigned);
    if (rating > last) return 1;
    float best = -1.0f;
    for (int32_t n = 0; n < atPosition; ++n)
        if (const PLAYER_RECORD* q = RosterTeam_GetNthAtPosition(o->team, n, position))
            if (Evaluation(q) > best) best = Evaluation(q);
    return last > best && rating > best ? 1 : 0;
}

int32_t Contract_ChooseAmongOffers(CONTRACT_OFFER* offer, MENU_CONTROLLER* menu, int32_t lastDay)
{
    if (offer == nullptr || offer->player == nullptr) return 0;
    const PLAYER_RECORD* p = offer->player;
    CONTRACT_OFFER* ranked[CONTRACT_OFFERS];
    int32_t interest[CONTRACT_OFFERS];
    int32_t n = 0;
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER& o = Offers()[i];
        if (o.player != p) continue;
        // He has already settled on an offer, so nothing is chosen again and the answer is still
        // yes.
        if (o.state == OFFER_ACCEPTED_WAITING || o.state == OFFER_ACCEPTED) return 1;
        if (o.state != OFFER_SUBMITTED) continue;
        ranked[n] = &o;
        // Raised to at least 1 because the swap below divides by it.
        interest[n++] = Max(1, Contract_GetInterest(&o));
    }
    // Sorts by falling interest, moving offers and scores together so that their indices keep
    // matching.
    for (int32_t i = 0; i < n; ++i) {
        int32_t best = i;
        for (int32_t j = i + 1; j < n; ++j)
            if (interest[j] > interest[best]) best = j;
        std::swap(ranked[i], ranked[best]);
        std::swap(interest[i], interest[best]);
    }
    auto maybeSwap = [&](int32_t a) {
        // The closer the next offer, the likelier it moves ahead: equal scores swap half the time,
        // 100 against 80 with a chance of 0.32, and 100 against 50 with 0.125.
        const float d = 1.0f - static_cast<float>(interest[a] - interest[a + 1]) / static_cast<float>(interest[a]);
        if (Franchise_RandomFloat() < 0.5f * d * d) {
            std::swap(ranked[a], ranked[a + 1]);
            std::swap(interest[a], interest[a + 1]);
        }
    };
    // The lower pair comes first, so the third offer can climb to second place and then to first.
    // With the pairs in the other order it could reach second place at best.
    if (n >= 3) maybeSwap(1);
    if (n >= 2) maybeSwap(0);
    for (int32_t i = 0; i < n; ++i) {
        CONTRACT_OFFER* o = ranked[i];
        const bool user = Franchise_IsUserTeam(o->team) != 0;
        // Computer teams, and user teams whose free agency is left to the computer, sign at once
        // if they still want him. If not, the offer is closed and the next in line gets its turn.
        if (!user || (InFreeAgency() && UsersFreeAgencyToComputer())) {
            if (Contract_TeamStillWants(o)) {
                Contract_Sign(o, menu, user ? 0 : 1);
                return 1;
            }
        } else {
            // A user team has the last word. The offer waits two days for an answer and the search
            // stops, except on the last day, when the question is put now and a no passes him on
            // to the next offer.
            o->state = OFFER_ACCEPTED_WAITING;
            o->daysToDecision = 2;
            if (lastDay == 0) return 1;
            if (Contract_ValidateOffer(o, 0, nullptr, 0) && AskNamed(menu, CONTRACT_TEXT_ASK_SIGN, o->player)) {
                Contract_Sign(o, menu, 0);
                return 1;
            }
        }
        o->state = OFFER_CLOSED;
    }
    return 0;
}

int32_t Contract_CloseOffer(CONTRACT_OFFER* o)
{
    if (o == nullptr || o->state == OFFER_FREE) return 0;
    const bool freeAgent = o->kind == OFFER_SEASON_FREE_AGENT || o->kind == OFFER_FREE_AGENT;
    // Read before the state is overwritten. An open offer for a free agent who has no team and is
    // not in the pool puts him back there, so that he remains available.
    const bool open = o->state == OFFER_OPEN;
    o->state = OFFER_FREE;
    if (freeAgent && open && o->player != nullptr && RosterPlayer_FindTeam(o->player) == nullptr && !Roster_IsInPool(o->player))
        Roster_AddPoolPlayer(o->player);
    return 1;
}

// ---- Contracts ----
int32_t Contract_GetRookieScale(int32_t slot, int32_t year)
{
    // Gives the table's amount before any growth, and zero for a slot or year outside it.
    if (slot < 0 || slot >= 30 || year < 0 || year >= 4) return 0;
    return kRookieScale[year][slot];
}

void Contract_MakeRookieContract(PLAYER_RECORD* player, int32_t slot, const TEAM_RECORD* team)
{
    if (player == nullptr) return;
    slot = slot < 0 ? 0 : slot > ROOKIE_SLOTS ? ROOKIE_SLOTS : slot;
    // In the first inflation year the growth is zero years, so the scale applies as it stands.
    const int32_t growth = Franchise_GetFinanceValue(FINANCE_INFLATION_YEARS) - 1;
    RosterPlayer_ClearContractSalaries(player);
    if (slot < 30) {
        for (int32_t year = 0; year < 4; ++year)
            RosterPlayer_SetContractSalary(player, year, Finance_Grow(kRookieScale[year][slot], growth));
        // Two guaranteed years and a clause that counts for two more match the four salaries
        // written above.
        SetTerms(player, 2, OPTION_ROOKIE_SCALE);
        SetRoleAndLevel(player, ROLE_PROMISED_ROOKIE, Morale_PickRoleLevel(player, ROLE_PROMISED_ROOKIE, team));
        return;
    }
    const int32_t capped = slot < 30 ? slot : 30;  // every second-round slot pays the same
    // The slot is at least 30 here and is cut to 30, so the full step comes off the base amount.
    const int32_t salary = Finance_Grow(ROOKIE_SECOND_ROUND_BASE - capped * ROOKIE_SECOND_ROUND_STEP / 30, growth);
    // Salaries run to an end of 2, which covers the guaranteed year and the team option set in the
    // next line.
    RosterPlayer_FillContractSalaries(player, CONTRACT_RAISE_10, 2, salary, 0);
    SetTerms(player, 1, OPTION_TEAM);
    SetRoleAndLevel(player, ROLE_PROMISED_ROOKIE, Morale_PickRoleLevel(player, ROLE_PROMISED_ROOKIE, team));
}

void Contract_RandomContract(PLAYER_RECORD* player, int32_t shortest, int32_t longest)
{
    if (player == nullptr) return;
    const int32_t years = Math_ClampInt(Draw(shortest, longest), 1, CONTRACT_MAX_YEARS);
    // Pays between the asking salary and roughly ten percent more. Length, salary and structure
    // are drawn in that order, and moving a draw would change the contracts that follow.
    const int32_t salary = static_cast<int32_t>(Franchise_AskingSalary(player) * (1.0f + 0.1f * Franchise_RandomFloat()));
    RosterPlayer_ClearContractSalaries(player);
    RosterPlayer_FillContractSalaries(player, Draw(1, 3), years, salary, 0);
    SetYearsLeft(player, years);
    SetLength(player, years);
}

void Contract_ExerciseOption(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    // The salary must be read before the years left are set to 1, because the option year is found
    // through that field.
    RosterPlayer_SetContractSalary(player, 0, Contract_GetOptionYearSalary(player));
    SetYearsLeft(player, 1);
    // The rookie-scale clause covers two years, so taking it up once leaves a team option for the
    // second. Other options are used up.
    SetOptionKind(player, Player_GetOptionKind(player) == OPTION_ROOKIE_SCALE ? OPTION_TEAM : OPTION_NONE);
}

void Contract_MarkTeamOptions(const TEAM_RECORD* team)
{
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        const int32_t k = Player_GetOptionKind(p);
        if (Player_GetContractYearsLeft(p) != 0 || (k != OPTION_TEAM && k != OPTION_ROOKIE_SCALE)) continue;
        // Contract_DecideTeamOptions reads this mark as taking the option up. It is set when the
        // player would ask at least the option salary: with 6 million asked against an option of 5
        // million, the team keeps him.
        Player_SetWillLeave(p, Franchise_AskingSalary(p) >= Contract_GetOptionYearSalary(p) ? 1 : 0);
    }
}

void Contract_MarkComputerOptions()
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        // User teams are passed over, so their marks are not touched here.
        if (team != nullptr && !GameMode_IsUserTeam(team)) Contract_MarkTeamOptions(team);
    }
}

void Contract_MarkPlayerOptions()
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
            if (Player_GetContractYearsLeft(p) != 0 || Player_GetOptionKind(p) != OPTION_PLAYER) continue;
            const int32_t state = Player_GetResignState(p);
            // The mark has the same meaning as for team options: the option is taken. A player who
            // wants to stay takes it, and an undecided one does so if the option pays more than he
            // could ask for. User teams are included, since the choice is the player's.
            Player_SetWillLeave(p, state == 1 || (state == 0 && Franchise_AskingSalary(p) < Contract_GetOptionYearSalary(p)));
        }
    }
}

// Acts on the marks left by the functions above, which must have run first: a marked option is
// taken up, an unmarked one is dropped and leaves the player with no years.
void Contract_DecideTeamOptions(MENU_CONTROLLER*)
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
            const int32_t k = Player_GetOptionKind(p);
            if (Player_GetContractYearsLeft(p) == 0 && k != OPTION_NONE) {
                if (Player_WillLeave(p)) {
                    News_PostHeadline7(p, team, NEWS_SUBJECT_PLAIN);
                    Contract_ExerciseOption(p);
                    // The mark is cleared once used, so that it does not carry over to a later
                    // option.
                    Player_SetWillLeave(p, 0);
                } else {
                    SetOptionKind(p, OPTION_NONE);
                    News_PostHeadline14(p, team, NEWS_SUBJECT_PLAIN);
                }
            }
            // Done for every player on a team, with or without an option, so those who walked away
            // from talks can be approached again.
            p->word432 &= ~REFUSES_BIT;
        }
    }
    // Payrolls are worked out again after all options have changed salaries and years, and the
    // move to the re-signing phase comes last.
    Finance_RecomputePayrolls();
    GameMode_SetPhase(PHASE_RESIGNING);
}

// ---- Saved form ----

void Contract_PackOffers(uint8_t* image)
{
    if (image == nullptr) return;
    // Zeroes the whole image first, so the unused bytes between the fields are the same in each
    // save.
    std::memset(image, 0, CONTRACT_OFFERS * CONTRACT_OFFER_SAVED_BYTES);
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        const CONTRACT_OFFER& o = Offers()[i];
        uint8_t* b = image + i * CONTRACT_OFFER_SAVED_BYTES;
        // An unplayable offer is free in memory but is written with the state it was loaded with,
        // so loading and saving again does not lose it.
        b[0] = static_cast<uint8_t>(o.state == OFFER_FREE && o.held != 0 ? o.heldState : o.state);
        b[1] = static_cast<uint8_t>(o.kind);
        b[2] = static_cast<uint8_t>(o.structure);
        b[3] = static_cast<uint8_t>(o.option);
        std::memcpy(b + 4, &o.noTrade, 4);
        b[8] = static_cast<uint8_t>(o.role);
        b[9] = static_cast<uint8_t>(o.roleLevel);
        const int32_t team = o.team != nullptr ? GameMode_GetTeamIndex(o.team) : -1;
        // Pointers mean nothing in a save, so team and player are stored as indices, with reserved
        // values for none or out of range.
        b[10] = static_cast<uint8_t>(team >= 0 && team < FRANCHISE_TEAMS ? team : int32_t(NO_TEAM_BYTE));
        const int32_t player = o.player != nullptr ? Roster_GetPlayerIndex(o.player) : -1;
        const uint16_t pw = static_cast<uint16_t>(player >= 0 && player < int32_t(NO_PLAYER_WORD) ? player : int32_t(NO_PLAYER_WORD));
        std::memcpy(b + 12, &pw, 2);
        std::memcpy(b + 16, &o.salary, 4);
        b[20] = o.years;
        b[21] = o.daysToDecision;
        std::memcpy(b + 24, &o.userSubmitted, 4);
    }
}

void Contract_UnpackOffers(const uint8_t* image)
{
    if (image == nullptr) return;
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER& o = Offers()[i];
        const uint8_t* b = image + i * CONTRACT_OFFER_SAVED_BYTES;
        // Clears the held mark of whatever the slot contained before; it is set again below only
        // for an offer that cannot be played.
        std::memset(&o, 0, sizeof o);
        uint16_t pw;
        std::memcpy(&pw, b + 12, 2);
        // Each byte widened back into its field, as stored: an offer's terms out of range show as
        // their screens' fallbacks and are refused when submitted or signed, never lost here.
        o.team = b[10] < FRANCHISE_TEAMS ? GameMode_GetTeam(b[10]) : nullptr;
        o.player = pw != NO_PLAYER_WORD ? Roster_GetPlayer(pw) : nullptr;
        o.state = b[0];
        o.kind = b[1];
        o.structure = b[2];
        o.option = b[3];
        std::memcpy(&o.noTrade, b + 4, 4);
        // Both flags are brought to 0 or 1, as a stored word may hold any non-zero value.
        o.noTrade = o.noTrade != 0 ? 1 : 0;
        o.role = b[8];
        o.roleLevel = b[9];
        std::memcpy(&o.salary, b + 16, 4);
        o.years = b[20];
        o.daysToDecision = b[21];
        std::memcpy(&o.userSubmitted, b + 24, 4);
        o.userSubmitted = o.userSubmitted != 0 ? 1 : 0;
        // An offer in play that names nobody, or whose state or kind is unknown, cannot be
        // negotiated: it stays out of play, and its state goes back into the next save unchanged.
        const bool playable = o.state == OFFER_FREE || (o.state <= OFFER_SUBMITTED && o.kind < OFFER_KINDS &&
                                                       o.player != nullptr && o.team != nullptr);
        if (!playable) {
            o.held = 1;
            o.heldState = b[0];
            o.state = OFFER_FREE;
        }
    }
}
