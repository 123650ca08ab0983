/*
 * Trades between two or three teams are built, priced, judged and carried out here, on records
 * whose used items sit packed from index 0. Trade_Execute runs Trade_Evaluate, which runs
 * Trade_Validate with its salary and roster checks, then weighs positions, values and no-trade
 * clauses. When a computer team refuses the user's price, Trade_CompleteForTeam searches for extra
 * items and may rewrite the record as a counter-offer. The records and the pick ownership table
 * live in the shared franchise state, so moving a player or pick also resets other records that
 * hold it.
 */
#include "hpl/code/gamemodes/trade.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/standings.h"
#include "basketball/code/lineup.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/gamemodes/transactions.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/season.h"
#include "core/maths.h"

namespace {

// The OPTION_ offsets are byte positions in the options block read by OptionWord. The FIRST and
// LAST phases are inclusive bounds for GameMode_GetPhase.
enum : int32_t {
    OPTION_COMPUTER_TRADES = 0x210,
    OPTION_TRADE_OVERRIDE = 0x24C,
    LEAGUE_TEAMS = FRANCHISE_TEAMS,
    ROSTER_LIMIT = 15,
    ROSTER_MINIMUM = 12,
    PHASE_MINIMUM_FIRST = 9,
    PHASE_MINIMUM_LAST = 13,
    PHASE_DRAFT_FIRST = 5,
    PHASE_DRAFT_LAST = 6,
    OPTION_KIND_PLAYER = 2,
    POTENTIAL_BYTE = 32,
    NO_TEAM_BYTE = 255,
    NO_PLAYER_WORD = 0xFFFF,
};

// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. A plain floor(v + 0.5)
// would turn -2.5 into -2.
int32_t RoundHalfAway(double v) { return static_cast<int32_t>(v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The word is copied out with memcpy because the block is addressed by bytes, so neither alignment
// nor type aliasing matters. The offset is not range checked.
int32_t OptionWord(int32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
    return v;
}

// A null record counts 0 items, so loops bounded by this call need no null check of their own.
int32_t Used(const TRADE_RECORD* r) { return Trade_CountItems(r); }

// ---- Messages ----

TEXT_HANDLE PlayerNameText(const PLAYER_RECORD* player)
{
    // A null player or a missing name gives an empty text. The handle belongs to the caller, which
    // releases it after use.
    TEXT_HANDLE h{};
    const char16_t* name = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TextHandle_MakeFromString(&h, name != nullptr ? name : u"", -1);
    return h;
}

// The arguments pick one of three shapes: two numbers followed by a name, a name alone, or the
// plain text. The number form reads both `a` and `b`, so they are passed together. The name stays
// owned by the caller, while the formatted text is released here once it has been shown.
void ShowFormatted(MENU_CONTROLLER* menu, uint32_t textId, TEXT_HANDLE* name, const int32_t* a = nullptr,
                   const int32_t* b = nullptr)
{
    TEXT_HANDLE format = textId | 1u, out{};
    if (a != nullptr) {
        TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(a), TextArg(b), TextArg(name)}};
        TextHandle_MakeFormatted(&out, &format, args);
    } else if (name != nullptr) {
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(name)}};
        TextHandle_MakeFormatted(&out, &format, args);
    } else {
        out = format;
    }
    Franchise_ShowInfo(out, menu);
    TextHandle_Release(&out);
}

void ShowTeamMessage(MENU_CONTROLLER* menu, uint32_t textId, const TEAM_RECORD* team)
{
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    ShowFormatted(menu, textId, &name);
    TextHandle_Release(&name);
}

void ShowPlayerMessage(MENU_CONTROLLER* menu, uint32_t textId, const PLAYER_RECORD* player)
{
    TEXT_HANDLE name = PlayerNameText(player);
    ShowFormatted(menu, textId, &name);
    TextHandle_Release(&name);
}

// ---- Ownership table ----

uint8_t* OwnerByte(uint8_t pick)
{
    const int32_t round = Pick_Round(pick);
    const int32_t team = Pick_Team(pick);
    // The table is indexed by year, round counted from 0 and team slot, so a round outside 1 to 2
    // or a slot of 30 or more would index past it. Null tells the callers that the code names no
    // pick in the table.
    if (round < 1 || round > 2 || team >= LEAGUE_TEAMS) return nullptr;
    return &Franchise_GetState()->pickOwnership[Pick_NextYear(pick)][round - 1][team][0];
}

int32_t RosterCount(const TEAM_RECORD* team) { return Franchise_GetTeamPlayerCount(team); }

// Last season's wins and losses are single bytes at 16 and 17 of the season block. A null team
// reads as 0 in both, which percentage code has to treat as no games played.
int32_t LastSeasonWins(const TEAM_RECORD* team) { return team != nullptr ? team->seasonBytes[16] : 0; }
int32_t LastSeasonLosses(const TEAM_RECORD* team) { return team != nullptr ? team->seasonBytes[17] : 0; }

int32_t MinimumRoster()
{
    // From phase 9 to 13 a team must keep 12 players. In other phases the result is 0, which drops
    // the lower limit in CheckTeamRoster.
    const int32_t phase = GameMode_GetPhase();
    return phase >= PHASE_MINIMUM_FIRST && phase <= PHASE_MINIMUM_LAST ? int32_t(ROSTER_MINIMUM) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

TRADE_RECORD* Trade_GetRecord(int32_t index)
{
    return index >= 0 && index < TRADE_RECORDS ? &Franchise_GetState()->trades[index] : nullptr;
}

void Trade_InitEmpty(TRADE_RECORD* record)
{
    if (record == nullptr) return;
    std::memset(record, 0, sizeof *record);
    // The wish lists are filled with the end mark because a zero byte would read as a wish for
    // position 0.
    std::memset(record->wantedPositions, TRADE_WANT_END, sizeof record->wantedPositions);
}

void Trade_Reset(TRADE_RECORD* record)
{
    Trade_InitEmpty(record);
    // A request waiting on this deal waits no more: the record may hold another deal next.
    TradeRequest_ReleaseTrade(record);
}

void Trade_Copy(TRADE_RECORD* destination, const TRADE_RECORD* source)
{
    if (destination != nullptr && source != nullptr && destination != source) *destination = *source;
}

int32_t Trade_ItemUsed(const TRADE_ITEM* item)
{
    // The teams play no part in this test: an item with a sender and receiver but neither player
    // nor pick is empty. Loading and counting both rely on it.
    return item != nullptr && (Pick_Round(item->pick) != 0 || item->player != nullptr) ? 1 : 0;
}

int32_t Trade_CountItems(const TRADE_RECORD* record)
{
    if (record == nullptr) return 0;
    // Counting stops at the first empty item, so a gap hides what follows: with items 0, 1 and 3
    // filled the count is 2 and item 3 is ignored by the loops that use it. Code that removes or
    // loads items has to close gaps.
    int32_t n = 0;
    while (n < TRADE_ITEMS && Trade_ItemUsed(&record->items[n])) ++n;
    return n;
}

void Trade_GetTeams(const TRADE_RECORD* record, TEAM_RECORD* out[3], int32_t* count)
{
    // Teams come out without repeats in order of first appearance, sender before receiver. Items A
    // to B and then C to A give A, B, C. This order is the slot number that the value arrays use,
    // so it can change when an item is removed. Null teams are skipped, a fourth team is ignored,
    // and unused entries of `out` are set to null.
    int32_t n = 0;
    auto add = [&](TEAM_RECORD* t) {
        if (t == nullptr || n >= 3) return;
        for (int32_t i = 0; i < n; ++i)
            if (out[i] == t) return;
        out[n++] = t;
    };
    for (int32_t i = 0; i < Used(record); ++i) {
        add(record->items[i].sender);
        add(record->items[i].receiver);
    }
    for (int32_t i = n; i < 3; ++i) out[i] = nullptr;
    if (count != nullptr) *count = n;
}

int32_t Trade_CountTeams(const TRADE_RECORD* record)
{
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    return n;
}

TEAM_RECORD* Trade_GetTeam(const TRADE_RECORD* record, int32_t n)
{
    TEAM_RECORD* teams[3];
    int32_t count;
    Trade_GetTeams(record, teams, &count);
    return n >= 0 && n < count ? teams[n] : nullptr;
}

int32_t Trade_HasTeam(const TRADE_RECORD* record, const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    for (int32_t i = 0; i < n; ++i)
        if (teams[i] == team) return 1;
    return 0;
}

TEAM_RECORD* Trade_GetOtherTeam(const TRADE_RECORD* record, const TEAM_RECORD* team)
{
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    // In a three-team trade this finds the first of the two others in slot order, not a particular
    // partner. A team outside the trade gets the first team, and null comes back when nobody else
    // is named.
    for (int32_t i = 0; i < n; ++i)
        if (teams[i] != team) return teams[i];
    return nullptr;
}

int32_t Trade_GetTeamSlot(const TRADE_RECORD* record, const TEAM_RECORD* team)
{
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    for (int32_t i = 0; i < n; ++i)
        if (teams[i] == team) return i;
    // Slot 0 is also the answer for a team that is not in the trade, so a result of 0 does not
    // prove that it takes part. Trade_HasTeam tells the two apart.
    return 0;
}

TRADE_ITEM* Trade_FindItemReceivedBy(TRADE_RECORD* record, const TEAM_RECORD* team, int32_t n)
{
    // The counter `n` starts at 0 and goes down only on a match, because && skips the decrement
    // otherwise. Asking with 0, 1, 2 and so on until null lists the team's items. The pointer
    // leads into the record itself, so removing an item shifts what it points at.
    for (int32_t i = 0; i < Used(record); ++i)
        if (record->items[i].receiver == team && n-- == 0) return &record->items[i];
    return nullptr;
}

TRADE_ITEM* Trade_FindItemSentBy(TRADE_RECORD* record, const TEAM_RECORD* team, int32_t n)
{
    for (int32_t i = 0; i < Used(record); ++i)
        if (record->items[i].sender == team && n-- == 0) return &record->items[i];
    return nullptr;
}

int32_t Trade_HasPlayer(const TRADE_RECORD* record, const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    for (int32_t i = 0; i < Used(record); ++i)
        if (record->items[i].player == player) return 1;
    return 0;
}

int32_t Trade_PickCodesEqual(uint8_t a, uint8_t b) { return a == b ? 1 : 0; }

int32_t Trade_HasPick(const TRADE_RECORD* record, uint8_t pick)
{
    // Player items hold pick 0, and a code without a round is no pick, so it must not be looked
    // up. The code covers slot, round and year together, which keeps next year's pick distinct
    // from this year's.
    if (Pick_Round(pick) == 0) return 0;
    for (int32_t i = 0; i < Used(record); ++i)
        if (Pick_Round(record->items[i].pick) != 0 && Trade_PickCodesEqual(record->items[i].pick, pick)) return 1;
    return 0;
}

int32_t Trade_IsFull(const TRADE_RECORD* record) { return Used(record) >= TRADE_ITEMS ? 1 : 0; }

void Trade_RemoveItem(TRADE_RECORD* record, int32_t item)
{
    const int32_t n = Used(record);
    if (item < 0 || item >= n) return;
    // The sender is read before the shift, which overwrites the item. Suppose A gives to B and B
    // to A: removing B's item clears the receiver of A's item. If C then gives something, the
    // record names A and C, and Trade_FillReceivers points A's item at C.
    TEAM_RECORD* sender = record->items[item].sender;
    for (int32_t i = item; i + 1 < TRADE_ITEMS; ++i) record->items[i] = record->items[i + 1];
    record->items[TRADE_ITEMS - 1] = TRADE_ITEM{};
    // A team that no longer gives anything is no longer a receiver either.
    if (sender != nullptr && Trade_FindItemSentBy(record, sender, 0) == nullptr)
        for (int32_t i = 0; i < Used(record); ++i)
            if (record->items[i].receiver == sender) record->items[i].receiver = nullptr;
    // Changed terms are no longer the computer's own proposal. Left set, the flag would make
    // Trade_GetSatisfaction return 1 and Trade_Evaluate skip the value test.
    record->computerOffer = 0;
}

int32_t Trade_AddPlayerItem(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, PLAYER_RECORD* player)
{
    if (record == nullptr || player == nullptr || Trade_IsFull(record)) return 0;
    // Since items are packed, the count is also the index of the first free one. A duplicate is
    // not looked for here; Trade_AddPlayerFromMenu and IsCandidate ask Trade_HasPlayer beforehand.
    // The receiver may be null, to be filled in when the record names exactly two teams.
    TRADE_ITEM& item = record->items[Used(record)];
    item = TRADE_ITEM{sender, receiver, 0, player};
    Trade_FillReceivers(record);
    return 1;
}

int32_t Trade_AddPickItem(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, uint8_t pick)
{
    // A code without a round would be stored as an empty item and end the list there, so it is
    // refused along with a null or full record.
    if (record == nullptr || Pick_Round(pick) == 0 || Trade_IsFull(record)) return 0;
    TRADE_ITEM& item = record->items[Used(record)];
    item = TRADE_ITEM{sender, receiver, pick, nullptr};
    Trade_FillReceivers(record);
    return 1;
}

void Trade_FillReceivers(TRADE_RECORD* record)
{
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    // With exactly two teams the receiver can only be the other one. With three it is a choice,
    // and with one there is nobody to name, so null receivers stay null and Trade_Validate reports
    // the deal as incomplete. Receivers already set are kept.
    if (n != 2) return;
    for (int32_t i = 0; i < Used(record); ++i) {
        TRADE_ITEM& item = record->items[i];
        if (item.receiver == nullptr) item.receiver = item.sender == teams[0] ? teams[1] : teams[0];
    }
}

int32_t Trade_RecordsEqual(const TRADE_RECORD* a, const TRADE_RECORD* b)
{
    // Two null records are equal. Otherwise the items are compared place by place, so the same
    // deal entered in another order counts as different. State, wishes and the computer offer flag
    // are not compared.
    if (a == nullptr || b == nullptr) return a == b ? 1 : 0;
    for (int32_t i = 0; i < TRADE_ITEMS; ++i) {
        const TRADE_ITEM &x = a->items[i], &y = b->items[i];
        if (x.sender != y.sender || x.receiver != y.receiver || x.player != y.player || x.pick != y.pick) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Draft picks

int32_t Trade_GetPickOwner(uint8_t pick)
{
    const uint8_t* owner = OwnerByte(pick);
    // An owner byte of 30 or more names no league team and gives -1, the same answer as for a code
    // outside the table.
    return owner != nullptr && *owner < LEAGUE_TEAMS ? *owner : -1;
}

void Trade_SetPickOwner(uint8_t pick, const TEAM_RECORD* team)
{
    uint8_t* owner = OwnerByte(pick);
    const int32_t index = GameMode_GetTeamIndex(team);
    // The byte is written only for a league team and a pick found in the table; in other cases the
    // call changes nothing.
    if (owner != nullptr && team != nullptr && index >= 0 && index < LEAGUE_TEAMS) *owner = static_cast<uint8_t>(index);
}

int32_t Trade_GetOwnedPick(uint8_t* out, const TEAM_RECORD* team, int32_t n)
{
    const int32_t index = GameMode_GetTeamIndex(team);
    if (team == nullptr || index < 0 || index >= LEAGUE_TEAMS) return 0;
    // This year's first round comes before its second, then next year's in the same order. `n`
    // counts the team's own picks from 0, so callers can raise it until the result is 0. Changing
    // an owner during such a walk shifts the numbering.
    for (int32_t year = 0; year < 2; ++year)
        for (int32_t round = 1; round <= 2; ++round)
            for (int32_t slot = 0; slot < LEAGUE_TEAMS; ++slot) {
                const uint8_t pick = Pick_Make(slot, round, year);
                if (Trade_GetPickOwner(pick) == index && n-- == 0) {
                    if (out != nullptr) *out = pick;
                    return 1;
                }
            }
    return 0;
}

int32_t Trade_FindNextOwnedPick(int32_t slot, int32_t round)
{
    // Only this year's picks are searched, starting with `slot` itself, so a caller that wants the
    // following one passes the last result plus 1. A negative slot starts at 0.
    for (int32_t s = slot < 0 ? 0 : slot; s < LEAGUE_TEAMS; ++s)
        if (Trade_GetPickOwner(Pick_Make(s, round, 0)) >= 0) return s;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Values

double Trade_GetBaseValue(float f)
{
    // The rows must rise by rating: the search below stops at the first row not under `f` and
    // divides by the gap between two neighbours. A rating of 0.80 lies halfway between 0.77 and
    // 0.83, so its value is about 4500000 + 5500000 / 2 = 7250000. Outside the rows the value
    // stays at 442114 or 50000000.
    struct ROW {
        float rating;
        int32_t dollars;
    };
    static constexpr ROW kRows[] = {{0.66f, 442114},   {0.71f, 2000000},  {0.77f, 4500000}, {0.83f, 10000000},
                                    {0.89f, 23000000}, {0.95f, 30000000}, {1.05f, 50000000}};
    constexpr int32_t last = static_cast<int32_t>(sizeof kRows / sizeof kRows[0]) - 1;
    if (f <= kRows[0].rating) return kRows[0].dollars;
    if (f > kRows[last].rating) return kRows[last].dollars;
    // The search starts at 1 so that row i - 1 exists.
    int32_t i = 1;
    while (i < last && kRows[i].rating < f) ++i;
    const ROW& lo = kRows[i - 1];
    const ROW& hi = kRows[i];
    return lo.dollars + static_cast<double>(hi.dollars - lo.dollars) * (f - lo.rating) / (hi.rating - lo.rating);
}

int32_t Trade_GetPlayerValue(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const int32_t age = RosterPlayer_GetAge(player);
    // Age takes 2% off the rating for each year past 32, up to 37. A player of 35 gives k = 3 and
    // a factor of 0.94; from 37 on it stays at 0.90.
    const int32_t k = Math_ClampInt(age, 32, 37) - 32;
    const float f = (1.0f + (-0.1f * 0.2f) * static_cast<float>(k)) * Franchise_PlayerValue(player);
    double value = Trade_GetBaseValue(f);

    // The contract: an expiring deal that pays more than the player is worth counts for him.
    const int32_t years = Player_GetContractYearsLeft(player);
    // The difference is positive when he earns less than he would ask, and 5% of the total is
    // added. With 3 years left, an asking salary of 8000 and pay of 6000, u is 6000 and 300 is
    // added. Overpaid by 2000 over the same 3 years, he loses 300.
    double u = static_cast<double>(years) *
               (static_cast<double>(Franchise_AskingSalary(player)) - RosterPlayer_GetCurrentSalary(player));
    const int32_t optionKind = static_cast<int32_t>((player->word136 >> 12) & 3u);
    // For an overpaid player in his last year the sign turns: overpaid by 2000, u goes from -2000
    // to 10000 and adds 500. Option kind 2 is left out, so there the overpayment still lowers the
    // value.
    if (u < 0.0 && years == 1 && optionKind != OPTION_KIND_PLAYER) u = RoundHalfAway(-5.0 * u);
    value += RoundHalfAway(0.05 * u);

    // Contract and morale are applied before the star and potential factors, which therefore scale
    // them too. Moving this step changes the price.
    value = Morale_ValueFactor(player, static_cast<float>(value));

    float g = RosterPlayer_GetOverallRatingRawAdjusted(player, nullptr, 0);
    double star;
    // The factor rises from 1.0 at 0.89 to 1.4 at 0.94, then from 1.5 at 0.95 to 1.7 at 0.99. The
    // clamps hold it flat outside those ranges, so 0.945 still gives 1.4 and players below 0.89
    // get no bonus.
    if (g < 0.95f) {
        g = Math_ClampFloat(g, 0.89f, 0.94f);
        star = 1.0 + (g - 0.89f) * 0.4 * 20.0;
    } else {
        g = Math_ClampFloat(g, 0.95f, 0.99f);
        star = 1.5 + (g - 0.95f) * 0.2 * 25.0;
    }
    value *= star;

    if (age < 23) {
        // Under 23, a potential of 90 or less adds nothing and 99 adds about half: 96 gives 1 + 6
        // * 0.5 / 9, or about 1.33.
        const int32_t p = Math_ClampInt(player->ratings[POTENTIAL_BYTE], 90, 99);
        value *= 1.0 + (p - 90) * 0.5 * 0.1111111;
    }
    const int32_t result = RoundHalfAway(value);
    // A bad contract can push the sum below zero. The floor of 0 keeps a player from lowering the
    // total of the side that gives him.
    return result > 0 ? result : 0;
}

int32_t Trade_GetProjectedSlot(const TEAM_RECORD* team)
{
    bool thisSeason = false;
    if (GameMode_GetPhase() == LEAGUE_PHASE_REGULAR_SEASON) {
        const SCHEDULE_GAME* first = Schedule_GetFirstGame();
        // This season's wins count only in the regular season and from four days after the first
        // game's date. Until then, and with no first game, last season's wins give the order.
        thisSeason = first != nullptr && GameMode_GetCurrentDate() >= Date_StripTime(Date_AddDays(first->date, 4));
    }
    auto wins = [thisSeason](const TEAM_RECORD* t) { return thisSeason ? Team_GetWins(t) : LastSeasonWins(t); };
    const int32_t mine = wins(team);
    int32_t rank = 1;
    for (int32_t i = 0; i < LEAGUE_TEAMS; ++i) {
        const TEAM_RECORD* t = GameMode_GetTeam(i);
        if (t != nullptr && wins(t) > mine) ++rank;
    }
    // Rank 1 has the most wins and gets slot 30, while a lone last team has rank 30 and gets slot
    // 1. Tied teams share the better rank, so three teams tied for last are all rank 28 and slot
    // 3.
    return LEAGUE_TEAMS + 1 - rank;
}

int32_t Trade_GetPickValue(uint8_t pick)
{
    static constexpr int32_t kFirstRound[LEAGUE_TEAMS] = {
        22500000, 18000000, 16000000, 13000000, 12000000, 10000000, 9000000, 8000000, 7500000, 7250000,
        7000000,  6750000,  6500000,  6250000,  4750000,  4650000,  4500000, 4250000, 4000000, 3800000,
        3600000,  3450000,  3300000,  3200000,  3150000,  3100000,  3000000, 2900000, 2800000, 2700000};
    const int32_t round = Pick_Round(pick);
    if (round == 0) return 0;
    const int32_t phase = GameMode_GetPhase();
    int32_t a;
    if (phase >= PHASE_DRAFT_FIRST && phase <= PHASE_DRAFT_LAST) {
        // The code holds the 0-based slot in the draft order itself.
        a = Pick_Team(pick) % LEAGUE_TEAMS;
    } else {
        // Outside the draft phases the code names a team, so its projected slot of 1 to 30 is
        // turned into a table index of 0 to 29.
        a = Math_ClampInt(Trade_GetProjectedSlot(GameMode_GetTeam(Pick_Team(pick))) - 1, 0, LEAGUE_TEAMS - 1);
    }
    // Second-round values fall evenly from 1500000 at index 0 to 500000 at index 29. The product
    // is at most 29000000, which fits 32 bits.
    const int32_t value = round == 1 ? kFirstRound[a] : 1500000 - a * 1000000 / 29;
    // A pick of next year is worth 80%: 22500000 becomes 18000000.
    return RoundHalfAway(value * (Pick_NextYear(pick) ? 0.8 : 1.0));
}

void Trade_SumValues(const TRADE_RECORD* record, int32_t received[3], int32_t sent[3])
{
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    // Both arrays follow the slot order of Trade_GetTeams, and slots without a team stay 0. An
    // item whose receiver is still null counts for its sender alone.
    for (int32_t t = 0; t < 3; ++t) received[t] = sent[t] = 0;
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        const int32_t v = item.player != nullptr ? Trade_GetPlayerValue(item.player) : Trade_GetPickValue(item.pick);
        for (int32_t t = 0; t < n; ++t) {
            if (teams[t] == item.receiver) received[t] += v;
            if (teams[t] == item.sender) sent[t] += v;
        }
    }
}

void Trade_SumSalaries(const TRADE_RECORD* record, const TEAM_RECORD* team, int32_t* received, int32_t* sent)
{
    int32_t in = 0, out = 0;
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        // Picks carry no salary. Either output pointer may be null when the caller needs just one
        // side.
        if (item.player == nullptr) continue;
        const int32_t salary = RosterPlayer_GetCurrentSalary(item.player);
        if (item.receiver == team) in += salary;
        if (item.sender == team) out += salary;
    }
    if (received != nullptr) *received = in;
    if (sent != nullptr) *sent = out;
}

float Trade_GetSatisfaction(const TRADE_RECORD* record, const TEAM_RECORD* team)
{
    if (record == nullptr) return 0.0f;
    // The computer's own proposal counts as fully satisfying, whatever the sums say.
    if (record->computerOffer) return 1.0f;
    int32_t received[3], sent[3];
    Trade_SumValues(record, received, sent);
    const int32_t slot = Trade_GetTeamSlot(record, team);
    // A team that gives nothing of value gets 0, which also avoids a division by zero. Otherwise
    // receiving 9000000 for 12000000 gives 0.75, and receiving more than was sent stops at 1.
    if (sent[slot] <= 0) return 0.0f;
    return Math_ClampFloat(static_cast<float>(received[slot]) / static_cast<float>(sent[slot]), 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Rules

int32_t Trade_GetOverrideOption() { return OptionWord(OPTION_TRADE_OVERRIDE) != 0 ? 1 : 0; }
int32_t Trade_GetComputerTradesOption() { return OptionWord(OPTION_COMPUTER_TRADES) != 0 ? 1 : 0; }

int32_t Trade_CheckSalaryRule(const TRADE_RECORD* record, const TEAM_RECORD* team, int32_t* taxLine)
{
    int32_t in, out;
    Trade_SumSalaries(record, team, &in, &out);
    // This is the payroll as it would stand after the trade, summed in double so that large totals
    // cannot overflow.
    const double after = static_cast<double>(Finance_GetPayroll(team, 0)) + in - out;
    // A team that ends above the cap may take back 125% of what it sends plus 100. Sending 8000
    // allows 10100; 10101 is refused. A team that ends at or below the cap is not held to this.
    if (after > Finance_GetCap(0) && in > 1.25 * out + 100.0) return 0;
    // Taking back no more salary than was sent passes at any payroll. Taking back more passes only
    // while the team stays at or below the tax line.
    if (in <= out || after <= Finance_GetTaxLine(0)) return 1;
    if (taxLine != nullptr) *taxLine = 1;
    return 0;
}

int32_t Trade_CheckSalaries(const TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu,
                            const TEAM_RECORD* onlyTeam)
{
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    for (int32_t t = 0; t < n; ++t) {
        if (onlyTeam != nullptr && teams[t] != onlyTeam) continue;
        // The rule sets this flag only for a tax line failure and otherwise leaves it alone, so it
        // has to start at 0 for each team.
        int32_t taxLine = 0;
        if (Trade_CheckSalaryRule(record, teams[t], &taxLine)) continue;
        if (interactive) {
            int32_t in, out;
            Trade_SumSalaries(record, teams[t], &in, &out);
            TEXT_HANDLE name = RosterTeam_GetNameText1(teams[t]);
            if (taxLine) {
                const int32_t line = Finance_GetTaxLine(0), net = in - out;
                ShowFormatted(menu, TRADE_TEXT_TAX_LINE, &name, &line, &net);
            } else {
                // The excess is what lies above the allowed return. Taking 12000 for 8000 gives
                // 12000 - 10100 = 1900. The first team that fails ends the check, so one message
                // appears at most.
                const int32_t cap = Finance_GetCap(0), excess = RoundHalfAway(in - (1.25 * out + 100.0));
                ShowFormatted(menu, TRADE_TEXT_CAP, &name, &cap, &excess);
            }
            TextHandle_Release(&name);
        }
        return 0;
    }
    return 1;
}

namespace {

// Checks 4 and 6 (and 5 when interactive) for one team.
int32_t CheckTeamRoster(const TRADE_RECORD* record, int32_t interactive, const TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    // The count starts from the present roster and moves with each player item; picks count as
    // given or received but take no roster place. A team of 14 that gets 3 players and sends 1
    // would have 16 and fail the limit of 15.
    int32_t count = RosterCount(team), received = 0, sent = 0;
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        const bool in = item.receiver == team, out = item.sender == team;
        if (in) ++received;
        if (out) ++sent;
        if (item.player == nullptr || (!in && !out)) continue;
        count += in ? 1 : -1;
        if (PlayerInjury_GetType(item.player) != 0) {
            if (interactive) ShowPlayerMessage(menu, TRADE_TEXT_INJURED, item.player);
            return 0;
        }
        // A player without contract years is refused here without a message.
        // Trade_AddPlayerFromMenu already tells the user when he tries to add one.
        if (Player_GetContractYearsLeft(item.player) == 0) return 0;
    }
    // Giving and getting something is demanded of interactive calls only. A background check lets
    // a team just give or just receive.
    if (interactive && (received == 0 || sent == 0)) {
        Franchise_ShowInfo(TRADE_TEXT_GIVE_AND_GET | 1u, menu);
        return 0;
    }
    if (count > ROSTER_LIMIT) {
        if (interactive) ShowTeamMessage(menu, TRADE_TEXT_TOO_MANY, team);
        return 0;
    }
    if (count < MinimumRoster()) {
        if (interactive) ShowTeamMessage(menu, TRADE_TEXT_TOO_FEW, team);
        return 0;
    }
    return 1;
}

}  // namespace

int32_t Trade_ValidateForTeam(const TRADE_RECORD* record, int32_t interactive, const TEAM_RECORD* team,
                              MENU_CONTROLLER* menu)
{
    if (record == nullptr || team == nullptr) return 0;
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        // Every item needs a sender, but a missing receiver matters only on the team's own items.
        // This way one team can be checked while another's side is still open.
        if (item.sender == nullptr || (item.sender == team && item.receiver == nullptr)) {
            if (interactive) Franchise_ShowInfo(TRADE_TEXT_INCOMPLETE | 1u, menu);
            return 0;
        }
    }
    if (!Trade_CheckSalaries(record, interactive, menu, team)) return 0;
    return CheckTeamRoster(record, interactive, team, menu);
}

int32_t Trade_Validate(const TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu)
{
    if (record == nullptr) return 0;
    // An item a team gives to itself (a loaded zero-filled record) makes no trade.
    for (int32_t i = 0; i < Used(record); ++i)
        if (record->items[i].sender == nullptr || record->items[i].receiver == nullptr ||
            record->items[i].sender == record->items[i].receiver) {
            if (interactive) Franchise_ShowInfo(TRADE_TEXT_INCOMPLETE | 1u, menu);
            return 0;
        }
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    // An empty record passes the loop above and is refused here.
    if (n < 2) return 0;
    // Salaries are checked for all teams before the first roster is looked at, which decides the
    // message shown when both rules are broken.
    if (!Trade_CheckSalaries(record, interactive, menu, nullptr)) return 0;
    for (int32_t t = 0; t < n; ++t)
        if (!CheckTeamRoster(record, interactive, teams[t], menu)) return 0;
    return 1;
}

int32_t Trade_PlayerApproves(const PLAYER_RECORD* player, const TEAM_RECORD* current, const TEAM_RECORD* next)
{
    if (player == nullptr) return 0;
    // With the morale option on, an unhappy player below 50 accepts any destination, and the
    // records are not compared.
    if (Franchise_IsMoraleOptionOn() && Morale_Get(player) < 50) return 1;
    // Before a quarter of the season is played, last season's records are used. In an 82-game
    // season 20 games are early, as 80 is below 82, and 21 are not. The games of his current team
    // decide this for both teams.
    const bool early = (Team_GetWins(current) + Team_GetLosses(current)) * 4 < Season_GetGameCount();
    auto percentage = [early](const TEAM_RECORD* t) {
        const int32_t w = early ? LastSeasonWins(t) : Team_GetWins(t);
        const int32_t l = early ? LastSeasonLosses(t) : Team_GetLosses(t);
        // A team without games counts as 0, which avoids dividing by zero.
        return w + l > 0 ? static_cast<double>(w) / (w + l) : 0.0;
    };
    const double now = percentage(current), then = percentage(next);
    // The new team must be more than a quarter better and above 0.45. From a 0.400 team it must
    // pass 0.500; from a 0.300 team 0.375 is not enough, because 0.45 is the stricter bound.
    return then > 1.25 * now && then > 0.45 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Packed form

void Trade_PackRecord(uint8_t* out, const TRADE_RECORD* record)
{
    // Layout: state at byte 0, the offer flag at 4, six bytes per item from 8, wished positions at
    // 80 and their ratings at 83. Trade_UnpackRecord reads the same offsets, so the two change
    // together, and the items must end by byte 80. Clearing first fills the unused bytes and turns
    // a null record into a zero block.
    std::memset(out, 0, TRADE_SAVED_BYTES);
    if (record == nullptr) return;
    out[0] = static_cast<uint8_t>(record->state);
    std::memcpy(out + 4, &record->computerOffer, 4);
    auto teamByte = [](const TEAM_RECORD* t) {
        for (int32_t i = 0; t != nullptr && i < LEAGUE_TEAMS; ++i)
            if (GameMode_GetTeam(i) == t) return static_cast<uint8_t>(i);
        // A null team and one outside the league both become 255, which reads back as null.
        return static_cast<uint8_t>(NO_TEAM_BYTE);
    };
    for (int32_t i = 0; i < TRADE_ITEMS; ++i) {
        const TRADE_ITEM& item = record->items[i];
        uint8_t* at = out + 8 + 6 * i;
        at[0] = teamByte(item.sender);
        at[1] = teamByte(item.receiver);
        at[2] = item.pick;
        const int32_t index = item.player != nullptr ? Roster_GetPlayerIndex(item.player) : -1;
        // The index is stored only when it leads back to the same player. Otherwise 0xFFFF is
        // written, so that loading does not bring in somebody else.
        const uint16_t word = index >= 0 && Roster_GetPlayer(index) == item.player ? static_cast<uint16_t>(index)
                                                                                    : uint16_t{NO_PLAYER_WORD};
        std::memcpy(at + 4, &word, 2);
    }
    std::memcpy(out + 80, record->wantedPositions, TRADE_WANTS);
    std::memcpy(out + 83, record->wantedRatings, TRADE_WANTS);
}

void Trade_UnpackRecord(const uint8_t* in, TRADE_RECORD* record)
{
    if (record == nullptr) return;
    // The record is emptied before the input is looked at, so a null block still leaves a usable
    // empty record.
    Trade_InitEmpty(record);
    if (in == nullptr) return;
    record->state = in[0];
    std::memcpy(&record->computerOffer, in + 4, 4);
    record->computerOffer = record->computerOffer != 0 ? 1 : 0;
    auto team = [](uint8_t b) { return b < LEAGUE_TEAMS ? GameMode_GetTeam(b) : nullptr; };
    int32_t kept = 0;
    for (int32_t i = 0; i < TRADE_ITEMS; ++i) {
        const uint8_t* at = in + 8 + 6 * i;
        uint16_t word;
        std::memcpy(&word, at + 4, 2);
        TRADE_ITEM item{team(at[0]), team(at[1]), at[2], word != NO_PLAYER_WORD ? Roster_GetPlayer(word) : nullptr};
        if (item.player != nullptr) item.pick = 0;  // a player item holds no pick
        // Kept as stored, even team 0 giving player 0 to itself (a zero-filled block): such a
        // trade lists one team and is never legal, and it saves back as it came.
        if (!Trade_ItemUsed(&item)) continue;
        // Used items move to the front as they are read. An item that has become empty, say
        // because its player is not found and it has no pick, would otherwise leave a gap and hide
        // the items behind it.
        record->items[kept++] = item;
    }
    std::memcpy(record->wantedPositions, in + 80, TRADE_WANTS);
    std::memcpy(record->wantedRatings, in + 83, TRADE_WANTS);
    // A state byte other than the three listed is loaded as free.
    if (record->state != TRADE_STATE_LISTING && record->state != TRADE_STATE_COMPUTER_OFFER &&
        record->state != TRADE_STATE_USER_OFFER)
        record->state = TRADE_STATE_FREE;
}

// ---------------------------------------------------------------------------------------------
// Acceptance

namespace {

bool IsUser(const TEAM_RECORD* team) { return team != nullptr && Franchise_IsUserTeam(team); }

int32_t HasNoTradeClause(const PLAYER_RECORD* p) { return p != nullptr && (p->word192 & 1u) != 0 ? 1 : 0; }

int32_t AskTeam(MENU_CONTROLLER* menu, uint32_t textId, const TEAM_RECORD* team, const TEXT_HANDLE* second = nullptr)
{
    // The caller keeps ownership of `second`; the name and the formatted text made here are
    // released after the answer.
    TEXT_HANDLE format = textId | 1u, out{}, name = RosterTeam_GetNameText1(team);
    if (second != nullptr) {
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(second)}};
        TextHandle_MakeFormatted(&out, &format, args);
    } else {
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
        TextHandle_MakeFormatted(&out, &format, args);
    }
    const int32_t yes = Franchise_AskConfirm(out, menu);
    TextHandle_Release(&out);
    TextHandle_Release(&name);
    return yes;
}

// The first position at which the team would keep nobody, -1 when none.
int32_t PositionShortage(const TRADE_RECORD* record, const TEAM_RECORD* team)
{
    int32_t counts[5], net[5] = {0, 0, 0, 0, 0};
    Franchise_PositionCounts(counts, team);
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        if (item.player == nullptr || item.player->position >= 5) continue;
        if (item.receiver == team) ++net[item.player->position];
        if (item.sender == team) --net[item.player->position];
    }
    // A position is tested only when the trade takes away more players there than it brings. A
    // team already thin at a position the trade leaves alone is not refused for it.
    for (int32_t p = 0; p < 5; ++p)
        if (net[p] < 0 && net[p] + counts[p] < 0) return p;
    return -1;
}

}  // namespace

// The tests run in a fixed order: a user team takes part, the rules hold, the users agree,
// positions are covered, computer teams find the value fair, and players with a no-trade clause
// consent. The first failure returns 0. The record can change even then, because a counter-offer
// is written into it. Value is weighed for interactive calls only.
int32_t Trade_Evaluate(TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu)
{
    if (record == nullptr) return 0;
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    // An entry of 1 marks a user team that has agreed. Such teams skip the position and value
    // tests, since their owner has made the choice.
    int32_t accepted[3] = {0, 0, 0};
    int32_t users = 0;
    for (int32_t t = 0; t < n; ++t) users += IsUser(teams[t]) ? 1 : 0;
    if (interactive && users == 0) {
        Franchise_ShowInfo(TRADE_TEXT_MUST_INCLUDE | 1u, menu);
        return 0;
    }
    if (!Trade_Validate(record, interactive, menu)) return 0;
    int32_t received[3], sent[3];
    Trade_SumValues(record, received, sent);

    if (interactive) {
        // The user's own team is the active one when it takes part, else the first user team.
        int32_t mine = -1;
        // At least one user team is present here, because interactive calls without one have
        // already returned. `mine` therefore ends at 0 or above and can index the arrays.
        for (int32_t t = 0; t < n; ++t)
            if (IsUser(teams[t]) && (mine < 0 || teams[t] == Franchise_GetActiveTeam())) mine = t;
        int32_t yes;
        if (record->computerOffer) {
            const TEAM_RECORD* offering = nullptr;
            for (int32_t t = 0; t < n && offering == nullptr; ++t)
                if (!IsUser(teams[t])) offering = teams[t];
            // When the offer names user teams only, the question carries the user's own team name
            // instead.
            yes = AskTeam(menu, TRADE_TEXT_CONFIRM_OFFER, offering != nullptr ? offering : teams[mine]);
        } else {
            yes = Franchise_AskConfirm(TRADE_TEXT_CONFIRM | 1u, menu);
        }
        if (!yes) return 0;
        accepted[mine] = 1;
        for (int32_t t = 0; t < n; ++t) {
            if (t == mine || !IsUser(teams[t])) continue;
            // One question covers the remaining user teams: a yes marks them all as agreed, and a
            // third one is not asked.
            if (!AskTeam(menu, TRADE_TEXT_CONFIRM_SECOND, teams[t])) return 0;
            for (int32_t u = 0; u < n; ++u)
                if (IsUser(teams[u])) accepted[u] = 1;
            break;
        }
    }

    for (int32_t t = 0; t < n; ++t) {
        if (accepted[t]) continue;
        const int32_t short_ = PositionShortage(record, teams[t]);
        if (short_ < 0) continue;
        if (!interactive) return 0;
        TEXT_HANDLE position = Position_GetText(static_cast<uint32_t>(short_));
        // Without the override option a shortage ends the trade with a message. With it the user
        // may force the trade through. The position text is released on both paths.
        if (!Trade_GetOverrideOption()) {
            TEXT_HANDLE format = TRADE_TEXT_POSITION_SHORT | 1u, out{}, name = RosterTeam_GetNameText1(teams[t]);
            TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&position)}};
            TextHandle_MakeFormatted(&out, &format, args);
            Franchise_ShowInfo(out, menu);
            TextHandle_Release(&out);
            TextHandle_Release(&name);
            TextHandle_Release(&position);
            return 0;
        }
        const int32_t go = AskTeam(menu, TRADE_TEXT_FORCE_POSITION, teams[t], &position);
        TextHandle_Release(&position);
        if (!go) return 0;
    }

    if (interactive) {
        for (int32_t t = 0; t < n; ++t) {
            if (accepted[t]) continue;
            // A computer team agrees when 110% of what it receives covers what it sends. For
            // 10500000 sent, 10000000 is enough; for 11500000 it is not. A proposal of the
            // computer's own skips the test.
            if (record->computerOffer || received[t] * 1.1 >= sent[t]) continue;
            if (Trade_GetOverrideOption() && AskTeam(menu, TRADE_TEXT_FORCE_VALUE, teams[t])) continue;
            // Refused: in a two-team trade the computer may ask for more of the user.
            TEAM_RECORD* user = nullptr;
            for (int32_t u = 0; u < n; ++u)
                if (accepted[u]) user = teams[u];
            int32_t userSends = 0;
            for (int32_t i = 0; i < Used(record); ++i) userSends += record->items[i].sender == user ? 1 : 0;
            if (n == 2 && user != nullptr && userSends <= 3) {
                int32_t needs[5];
                Franchise_PositionNeeds(needs, user);
                const int32_t u = Trade_GetTeamSlot(record, user);
                // The values are those of the user's side, so the search adds to what he sends
                // until it matches what he receives. On success the record holds the new terms
                // with the offer flag set. The result is still 0: nothing moves until the user
                // confirms them in another evaluation.
                if (Trade_CompleteForTeam(record, user, sent[u], received[u], needs)) {
                    ShowTeamMessage(menu, TRADE_TEXT_COUNTER_OFFER, teams[t]);
                    return 0;
                }
            }
            ShowTeamMessage(menu, TRADE_TEXT_REFUSES, teams[t]);
            return 0;
        }
    }

    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        if (!HasNoTradeClause(item.player) || Trade_PlayerApproves(item.player, item.sender, item.receiver)) continue;
        if (Trade_GetOverrideOption()) {
            // With the override on, a forced trade needs somebody to ask, so a background call is
            // refused here without a headline. With it off, the headline below is posted for
            // background calls too.
            if (!interactive) return 0;
            TEXT_HANDLE name = PlayerNameText(item.player), format = TRADE_TEXT_FORCE_NO_TRADE | 1u, out{};
            TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
            TextHandle_MakeFormatted(&out, &format, args);
            const int32_t go = Franchise_AskConfirm(out, menu);
            TextHandle_Release(&out);
            TextHandle_Release(&name);
            if (!go) return 0;
            continue;
        }
        News_PostHeadline41(item.player, item.sender, item.receiver, NEWS_SUBJECT_TRADE_REFUSED);
        if (interactive) ShowPlayerMessage(menu, TRADE_TEXT_PLAYER_REFUSES, item.player);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The computer's completion search

namespace {

// This is the working state of one search. `base` stays as the caller passed it, and each attempt
// is made on a copy. `a` is the value the team already sends and `b` the value it receives, so a
// candidate's total is `a` plus whatever was added.
struct SEARCH {
    TRADE_RECORD base;
    TRADE_RECORD best;
    const TEAM_RECORD* team;
    TEAM_RECORD* other;
    double a, b, bestDiff;
    bool found;
    bool wanted;  // the record names wanted positions or picks
    int32_t maxPickRound;

    // The two values may differ by about 10% either way. With b at 11000000, totals from 10000000
    // to 12100000 pass.
    bool Within(double total) const { return b <= 1.1 * total && 1.1 * b >= total; }
    // `tie` lets a later deal with an equal difference replace the kept one. Validation runs
    // without messages, and a copy that breaks a rule leaves the kept deal untouched.
    void Keep(const TRADE_RECORD& copy, double total, bool tie)
    {
        const double diff = std::fabs(total - b);
        if (!(diff > bestDiff || (tie && diff >= bestDiff))) return;
        if (!Trade_Validate(&copy, 0, nullptr)) return;
        best = copy;
        bestDiff = diff;
        found = true;
    }
};

// Whether a player may be offered by his team in a search.
bool IsCandidate(const PLAYER_RECORD* p, const int32_t surplus[5], const int32_t receivedAt[5], const TRADE_RECORD* record)
{
    if (p == nullptr || p->position >= 5) return false;
    // Players already coming in at a position add to its surplus: with a surplus of 0, one arrival
    // frees one of the team's own there. The position was checked above, so it can index both
    // arrays.
    if (surplus[p->position] + receivedAt[p->position] < 1) return false;
    if (Player_GetContractYearsLeft(p) == 0) return false;
    // A player with fewer than two years of service is offered only on a draw below 0.2, so
    // repeated searches can differ. The draw comes from the global generator, and moving this test
    // changes how many numbers are used up.
    if (Player_GetYearsOfService(p) < 2 && !(Rand_GlobalNextFloat() < 0.2f)) return false;
    if (PlayerInjury_GetType(p) != 0) return false;
    return !Trade_HasPlayer(record, p);
}

bool FitsWanted(const TRADE_RECORD* record, const PLAYER_RECORD* p)
{
    // The wished rating is on a scale of 100 with 5 points of slack: a wish for 80 accepts a raw
    // rating above 0.75 at that position. Reading stops at the end mark.
    for (int32_t w = 0; w < TRADE_WANTS && record->wantedPositions[w] != TRADE_WANT_END; ++w)
        if (record->wantedPositions[w] == p->position &&
            record->wantedRatings[w] - 5 < 100.0f * RosterPlayer_GetOverallRatingRaw(p))
            return true;
    return false;
}

void CandidatesOf(const TEAM_RECORD* team, const int32_t surplus[5], const TRADE_RECORD* record,
                  PLAYER_RECORD* out[TEAM_PLAYER_SLOTS], int32_t* count)
{
    int32_t receivedAt[5] = {0, 0, 0, 0, 0};
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        if (item.receiver == team && item.player != nullptr && item.player->position < 5) ++receivedAt[item.player->position];
    }
    int32_t n = 0;
    // The slot bound matches the size of `out`, so a longer roster is cut off rather than written
    // past the end.
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && n < int32_t(TEAM_PLAYER_SLOTS);
         p = RosterTeam_GetNextPlayer(team, p))
        if (IsCandidate(p, surplus, receivedAt, record)) out[n++] = p;
    *count = n;
}

// Tries this season's picks of the team, second round first; `first` joins each when given.
void TryPicks(SEARCH* s, const PLAYER_RECORD* first, double firstValue, bool tie)
{
    const int32_t index = GameMode_GetTeamIndex(s->team);
    for (int32_t round = 2; round >= 1; --round) {
        if (round > s->maxPickRound) continue;
        for (int32_t slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            const uint8_t pick = Pick_Make(slot, round, 0);
            // Only picks the team owns now are offered, whatever team they are named after, and
            // not those already in the deal.
            if (Trade_GetPickOwner(pick) != index || Trade_HasPick(&s->base, pick)) continue;
            TRADE_RECORD copy = s->base;
            if (first != nullptr) Trade_AddPlayerItem(&copy, const_cast<TEAM_RECORD*>(s->team), s->other, const_cast<PLAYER_RECORD*>(first));
            // The player may have taken the last free item, in which case the pick does not fit
            // and the copy is dropped.
            if (!Trade_AddPickItem(&copy, const_cast<TEAM_RECORD*>(s->team), s->other, pick)) continue;
            const double total = s->a + firstValue + Trade_GetPickValue(pick);
            if (!s->Within(total)) continue;
            // Keep returns nothing, so a stored pick is recognised by a first find or a changed
            // difference. The break leaves the slot loop only; the other round is still tried.
            const bool had = s->found;
            const double before = s->bestDiff;
            s->Keep(copy, total, tie);
            if (s->found && (!had || s->bestDiff != before)) break;  // the round's first kept pick ends it
        }
    }
}

}  // namespace

// The search looks for one or two things more that the team could give. `surplus` holds one number
// per position and limits which players are offered. The record is replaced only on success; a
// failed search leaves it as it was.
int32_t Trade_CompleteForTeam(TRADE_RECORD* record, const TEAM_RECORD* team, int32_t valueSent, int32_t valueReceived,
                              const int32_t surplus[5])
{
    if (record == nullptr || team == nullptr || Trade_IsFull(record)) return 0;
    const bool takesPart = Trade_HasTeam(record, team) != 0;
    int32_t sends = 0;
    for (int32_t i = 0; i < Used(record); ++i) sends += record->items[i].sender == team ? 1 : 0;
    if (takesPart && sends >= TRADE_MAX_SENT) return 0;

    SEARCH s{};
    s.base = *record;
    s.team = team;
    s.other = Trade_GetOtherTeam(record, team);
    s.a = valueSent;
    s.b = valueReceived;
    // A deal that balances exactly is as good as one that is merely close.
    s.bestDiff = -1.0;
    s.wanted = record->wantedPositions[0] != TRADE_WANT_END;
    // Without wishes both players and picks are tried. With wishes, picks are tried only when one
    // of them asks for a pick.
    bool picks = !s.wanted;
    s.maxPickRound = 2;
    for (int32_t w = 0; w < TRADE_WANTS && record->wantedPositions[w] != TRADE_WANT_END; ++w)
        if (record->wantedPositions[w] == TRADE_WANT_PICK) {
            picks = true;
            // The rating of a pick wish is a round limit here: 1 allows first-round picks only, 2
            // or more allows both rounds, and 0 leaves none.
            s.maxPickRound = record->wantedRatings[w] >= 3 ? 2 : record->wantedRatings[w];
        }

    PLAYER_RECORD* mine[TEAM_PLAYER_SLOTS];
    int32_t count = 0;
    // The candidates are drawn once, so a random exclusion holds for the singles and the pairs
    // alike.
    CandidatesOf(team, surplus, record, mine, &count);
    double value[TEAM_PLAYER_SLOTS];
    for (int32_t i = 0; i < count; ++i) value[i] = Trade_GetPlayerValue(mine[i]);
    TEAM_RECORD* self = const_cast<TEAM_RECORD*>(team);

    // Single players.
    for (int32_t i = 0; i < count; ++i) {
        TRADE_RECORD copy = s.base;
        if (!Trade_AddPlayerItem(&copy, self, s.other, mine[i])) continue;
        const double total = s.a + value[i];
        if (s.wanted) {
            // With wishes only the upper bound counts. If b is 10000000, a fitting player worth
            // 3000000 is accepted, although he would fail Within.
            if (FitsWanted(record, mine[i]) && 1.1 * s.b >= total) s.Keep(copy, total, false);
        } else if (s.Within(total)) {
            s.Keep(copy, total, false);
        }
    }
    // Single picks.
    if (picks) TryPicks(&s, nullptr, 0.0, false);

    // Pairs.
    if (takesPart && sends <= 2) {
        int32_t otherSurplus[5];
        Franchise_PositionNeeds(otherSurplus, s.other);
        PLAYER_RECORD* theirs[TEAM_PLAYER_SLOTS];
        int32_t theirCount = 0;
        CandidatesOf(s.other, otherSurplus, record, theirs, &theirCount);
        double theirValue[TEAM_PLAYER_SLOTS];
        for (int32_t j = 0; j < theirCount; ++j) theirValue[j] = Trade_GetPlayerValue(theirs[j]);
        // Two players are sent together only from a roster of 13 or more. The player with a pick
        // below is tried for smaller rosters too.
        const bool deep = Franchise_GetTeamPlayerCount(team) >= 13;
        for (int32_t i = 0; i < count; ++i) {
            for (int32_t k = i + 1; deep && k < count; ++k) {
                TRADE_RECORD copy = s.base;
                if (!Trade_AddPlayerItem(&copy, self, s.other, mine[i]) || !Trade_AddPlayerItem(&copy, self, s.other, mine[k]))
                    continue;
                const double total = s.a + value[i] + value[k];
                const bool fits = s.wanted ? FitsWanted(record, mine[i]) || FitsWanted(record, mine[k]) : s.Within(total);
                if (fits) s.Keep(copy, total, true);
                // With b at 10000000, a pair worth 15000000 is too much, but one of their players
                // worth 5000000 coming back brings the net to 10000000. This is not tried when
                // wishes are given.
                if (s.wanted || total <= 1.1 * s.b) continue;
                // Too much: one of theirs comes back.
                for (int32_t j = 0; j < theirCount; ++j) {
                    TRADE_RECORD swap = copy;
                    if (!Trade_AddPlayerItem(&swap, s.other, self, theirs[j])) continue;
                    const double net = total - theirValue[j];
                    if (s.Within(net)) s.Keep(swap, net, true);
                }
            }
            if (picks) TryPicks(&s, mine[i], value[i], true);
        }
    }
    if (!s.found) return 0;
    *record = s.best;
    // The flag spares the finished deal the value test in Trade_Evaluate. Editing it in the menu
    // clears the flag again.
    record->computerOffer = 1;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Carrying a trade out

int32_t Trade_FindRecordWithPlayer(const PLAYER_RECORD* player, const TRADE_RECORD* skip)
{
    // The state of the records is not looked at, so listings and offers of any kind count.
    for (int32_t i = 0; i < TRADE_RECORDS; ++i) {
        const TRADE_RECORD* r = Trade_GetRecord(i);
        if (r != skip && Trade_HasPlayer(r, player)) return i;
    }
    return -1;
}

int32_t Trade_PlayerInPendingOffer(const PLAYER_RECORD* player, const TRADE_RECORD* skip)
{
    for (int32_t i = 0; i < TRADE_RECORDS; ++i) {
        const TRADE_RECORD* r = Trade_GetRecord(i);
        if (r != skip && r->state == TRADE_STATE_USER_OFFER && Trade_HasPlayer(r, player)) return 1;
    }
    return 0;
}

int32_t Trade_CancelForPlayer(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    int32_t user = 0;
    for (int32_t i = 0; i < TRADE_RECORDS; ++i) {
        TRADE_RECORD* r = Trade_GetRecord(i);
        if (!Trade_HasPlayer(r, player)) continue;
        TEAM_RECORD* teams[3];
        int32_t n;
        // The teams are read before the reset, which empties the record. The result tells the
        // caller whether a cancelled deal involved a user team.
        Trade_GetTeams(r, teams, &n);
        for (int32_t t = 0; t < n; ++t) user |= IsUser(teams[t]) ? 1 : 0;
        Trade_Reset(r);
    }
    // His contract talks end with his deals: whoever was negotiating does so for a roster that changed.
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER* o = Contract_GetOffer(i);
        // Talks that are free, closed or signed are left as they are.
        if (o->player == player && o->state != OFFER_FREE && o->state != OFFER_CLOSED && o->state != OFFER_SIGNED) Contract_CloseOffer(o);
    }
    return user;
}

void Trade_ApplyChemistryChange(float before, TEAM_RECORD* team, const TRADE_RECORD* record)
{
    if (team == nullptr) return;
    // This has to run after the players have moved, with `before` taken ahead of the moves;
    // otherwise the two ratings would describe the same roster.
    const float after = RosterTeam_GetBlendedRating0(team);
    int32_t c = after > before + 0.03f ? 1 : (after < before - 0.03f ? -1 : 0);
    float m = 0.0f;
    // Only the first four items the team sent are looked at.
    for (int32_t n = 0; n < 4; ++n) {
        const TRADE_ITEM* item = Trade_FindItemSentBy(const_cast<TRADE_RECORD*>(record), team, n);
        if (item == nullptr) break;
        if (item->player != nullptr) {
            const float r = RosterPlayer_GetOverallRatingRaw(item->player);
            if (r > m) m = r;
        }
    }
    // The better the best player sent away, the larger the loss. If the rating rose and the best
    // one sent was 0.82, c is 1 - 6 = -5.
    c -= m > 0.89f ? 9 : m > 0.79f ? 6 : m > 0.69f ? 4 : m > 0.59f ? 2 : m > 0.0f ? 1 : 0;
    // A loss is applied with an extra half, cut toward zero: for c = -5 the adjustments are -2 and
    // -5. A gain is applied once.
    if (c < 0) Franchise_AddChemistryAdjustment(team, c / 2);
    Franchise_AddChemistryAdjustment(team, c);
}

void Trade_GetHeadline(const TRADE_RECORD* record, TRADE_HEADLINE* out)
{
    *out = TRADE_HEADLINE{};
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(record, teams, &n);
    // The headline stays blank here, and Trade_Describe posts nothing for subject 0.
    if (n < 2) return;
    PLAYER_RECORD* best = nullptr;
    TEAM_RECORD* bestTeam = nullptr;
    float bestRating = -1.0f;
    int32_t moved = 0;
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        if (item.player == nullptr) continue;
        ++moved;
        const float r = RosterPlayer_GetOverallRatingRawAdjusted(item.player, item.sender, 0);
        // On equal ratings the earlier item stays. Starting at -1 lets a player rated 0 be chosen.
        if (r > bestRating) bestRating = r, best = item.player, bestTeam = item.sender;
    }
    // The first pick a team sends, 0 for none.
    auto firstPick = [record](const TEAM_RECORD* team) {
        for (int32_t i = 0; i < Used(record); ++i)
            if (record->items[i].sender == team && record->items[i].player == nullptr) return int32_t(record->items[i].pick);
        return 0;
    };
    // These cases have no single answering player. `teamB` is then simply the first team other
    // than `teamA`, and picks are named only when no player moves.
    if (n == 3 || best == nullptr) {
        out->teamA = best != nullptr ? bestTeam : teams[0];
        out->teamB = Trade_GetOtherTeam(record, out->teamA);
        out->playerA = best;
        if (best == nullptr) {
            out->pickA = firstPick(teams[0]);
            out->pickB = firstPick(teams[1]);
        }
        out->subject = n == 3 ? (best != nullptr ? NEWS_SUBJECT_TRADE_THREE_TEAMS : NEWS_SUBJECT_TRADE_THREE_TEAMS_PICKS)
                              : NEWS_SUBJECT_TRADE_PICKS;
        return;
    }
    TEAM_RECORD* other = bestTeam == teams[0] ? teams[1] : teams[0];
    PLAYER_RECORD* answer = nullptr;
    float answerRating = -1.0f;
    for (int32_t i = 0; i < Used(record); ++i) {
        const TRADE_ITEM& item = record->items[i];
        if (item.player == nullptr || item.sender != other) continue;
        const float r = RosterPlayer_GetOverallRatingRawAdjusted(item.player, item.sender, 0);
        if (r > answerRating) answerRating = r, answer = item.player;
    }
    out->playerA = best;
    out->teamA = bestTeam;
    out->playerB = answer;
    // The other side is represented by its best player, or by its first pick when it sends no
    // player.
    out->pickB = answer != nullptr ? 0 : firstPick(other);
    out->teamB = other;
    // Five moved players make it a big trade whatever came back; a 3 for 2 deal already counts.
    out->subject = moved >= 5 ? NEWS_SUBJECT_TRADE_BIG : answer != nullptr ? NEWS_SUBJECT_TRADE_PLAYERS : NEWS_SUBJECT_TRADE_FOR_PICKS;
}

void Trade_Describe(const TRADE_RECORD* record)
{
    TRADE_HEADLINE h;
    Trade_GetHeadline(record, &h);
    if (h.subject == 0) return;
    News_PostHeadline13(h.playerA, h.teamA, h.pickA, h.playerB, h.pickB, h.teamB, h.subject);
}

int32_t Trade_Execute(TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu)
{
    if (record == nullptr || !Trade_Evaluate(record, interactive, menu)) return 0;
    // A background trade must not take a player out of an offer a user has pending. Pick items
    // have no player and pass.
    if (!interactive)
        for (int32_t i = 0; i < Used(record); ++i)
            if (Trade_PlayerInPendingOffer(record->items[i].player, record)) return 0;

    // The record may be reset under us as its players' other deals are cancelled.
    const TRADE_RECORD done = *record;
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(&done, teams, &n);
    float before[3];
    // These ratings must be taken before the first player moves, since Trade_ApplyChemistryChange
    // compares against them.
    for (int32_t t = 0; t < n; ++t) before[t] = RosterTeam_GetBlendedRating0(teams[t]);
    TransactionLog_AddTrade(&done);
    record->state = TRADE_STATE_FREE;

    int32_t playersMoved = 0;
    for (int32_t i = 0; i < Trade_CountItems(&done); ++i) {
        const TRADE_ITEM& item = done.items[i];
        if (item.player == nullptr) {
            Trade_SetPickOwner(item.pick, item.receiver);
            for (int32_t k = 0; k < TRADE_RECORDS; ++k) {
                TRADE_RECORD* other = Trade_GetRecord(k);
                // Other deals with this pick are built on an owner who no longer has it. The
                // current record is left for the reset at the end.
                if (other != record && Trade_HasPick(other, item.pick)) Trade_Reset(other);
            }
            continue;
        }
        PLAYER_RECORD* p = item.player;
        ++playersMoved;
        // Off the old team as a release that keeps him out of the pool: the team is remembered as
        // his last one and its exception signing, when it was him, is free again.
        Franchise_ReleasePlayer(item.sender, p, 0);
        Franchise_ChooseJerseyNumber(p, item.receiver, 1);
        // The new roster and the player's own team field are updated together so that they agree.
        RosterTeam_AddPlayer(item.receiver, p);
        PlayerRec_SetTeam(p, item.receiver);
        // A user's team gains one role change for each player it receives. Computer teams get
        // their roles assigned anew further down.
        if (IsUser(item.receiver)) Morale_SetRoleChanges(item.receiver, Morale_GetRoleChanges(item.receiver) + 1);
        Trade_CancelForPlayer(p);
        TradeRequest_RemovePlayer(p);  // a traded player has his move
        RosterTeam_SumFlaggedValue(item.sender);
        RosterTeam_SumFlaggedValue(item.receiver);
    }
    // The copy still names the old teams as senders, so the headline can rate each player against
    // the team he left.
    Trade_Describe(&done);
    for (int32_t t = 0; t < n; ++t) {
        Trade_ApplyChemistryChange(before[t], teams[t], &done);
        RosterTeam_SumFlaggedValue(teams[t]);
        if (IsUser(teams[t])) {
            if (interactive) Franchise_ShowInfo(TRADE_TEXT_COMPLETED | 1u, menu);
            // A user is asked about his lineup only when a player moved, while computer lineups
            // are rebuilt after any trade.
            if (playersMoved > 0) Franchise_PromptLineup(teams[t], interactive ? menu : nullptr, 0, nullptr);
        } else {
            // The lineup is reset before the minutes are shared out, and roles come last, once
            // both are settled.
            Lineup_Reset(teams[t], 1);
            Lineup_DistributeMinutes(teams[t], 1, 0);
            Morale_AssignTeamRoles(teams[t], 0);
        }
    }
    // A deal of picks alone never reaches Trade_CancelForPlayer, so the record has to be emptied
    // here as well.
    Trade_Reset(record);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The trade screens' additions

int32_t Trade_AddPlayerFromMenu(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, PLAYER_RECORD* player,
                                MENU_CONTROLLER* menu)
{
    if (record == nullptr || player == nullptr) return 0;
    // A player already in the deal counts as success and leaves the record unchanged, the offer
    // flag included.
    if (Trade_HasPlayer(record, player)) return 1;
    if (Player_GetContractYearsLeft(player) == 0) {
        ShowPlayerMessage(menu, TRADE_TEXT_FREE_AGENT, player);
        return 0;
    }
    if (PlayerInjury_GetType(player) != 0) {
        ShowPlayerMessage(menu, TRADE_TEXT_INJURED, player);
        return 0;
    }
    // Roster membership is checked only for players sent by the active team.
    if (sender != nullptr && sender == Franchise_GetActiveTeam() && !RosterTeam_HasPlayer(sender, player)) {
        ShowPlayerMessage(menu, TRADE_TEXT_NOT_ON_ROSTER, player);
        return 0;
    }
    if (!Trade_AddPlayerItem(record, sender, receiver, player)) {
        // Null arguments were turned away at the top, so a full record is the one reason left for
        // the failure.
        Franchise_ShowInfo(TRADE_TEXT_FULL | 1u, menu);
        return 0;
    }
    // The user has changed the terms, so the computer teams must weigh the values again.
    record->computerOffer = 0;
    return 1;
}

int32_t Trade_AddPickFromMenu(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, uint8_t pick)
{
    if (record == nullptr) return 0;
    if (Trade_HasPick(record, pick)) return 1;
    // A code without a round and a full record both end here with 0 and no message.
    if (!Trade_AddPickItem(record, sender, receiver, pick)) return 0;
    record->computerOffer = 0;
    return 1;
}
