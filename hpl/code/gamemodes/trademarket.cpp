/*
 * Keeps the trade market moving: computer teams list players, answer listings with offers, trade
 * among themselves and approach the user. The shared state is the trade record table, where a
 * record's state field tells free, listing and offer apart. Market proposals are built in a
 * scratch record and copied into a free record only once they are complete, so a failed attempt
 * leaves the table as it was. The approach to the user is instead built directly in record 0. The
 * weekly pass clears and settles old records before it creates new ones.
 */
#include "hpl/code/gamemodes/trademarket.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "core/random.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/menus/tradescreen.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/gamemodes/injuries.h"

namespace {

enum : int32_t {
    LEAGUE_TEAMS = FRANCHISE_TEAMS,
    // The scans follow the size of the record table, while TradeMarket_FindFreeRecord stops at
    // TRADE_MARKET_LAST.
    MARKET_SCAN_LAST = TRADE_RECORDS - 1,
    INBOX_OFFER_FOR_LISTING = 20,
    INBOX_NOTABLE_LISTING = 21,
    OFFER_TEAM_DRAWS = 20,
    OFFER_ATTEMPTS = 15,
};

float Draw() { return Rand_GlobalNextFloat(); }
// Keeps the low 31 bits, so the result runs from 0 to 2147483647 and can be reduced with % to an
// index.
uint32_t DrawInt() { return static_cast<uint32_t>(Rand_GlobalNext64() & 0x7FFFFFFFu); }

bool IsUser(const TEAM_RECORD* team) { return team != nullptr && Franchise_IsUserTeam(team); }

// Records that involve a user team are exempt from automatic execution and from random expiry in
// the weekly pass.
bool AnyUserTeam(const TRADE_RECORD* r)
{
    TEAM_RECORD* teams[3];
    int32_t n;
    Trade_GetTeams(r, teams, &n);
    for (int32_t t = 0; t < n; ++t)
        if (IsUser(teams[t])) return true;
    return false;
}

bool InAnyRecord(const PLAYER_RECORD* p) { return Trade_FindRecordWithPlayer(p, nullptr) >= 0; }

// Answers one listing for `team`; true when the team was interested (the loop ends then).
bool AnswerListing(TEAM_RECORD* team, TRADE_RECORD* listing, TRADE_RECORD* scratch)
{
    const TRADE_ITEM& item = listing->items[0];
    TEAM_RECORD* lister = item.sender;
    if (lister == nullptr || lister == team || Trade_HasTeam(listing, team)) return false;
    // One open computer offer per pair of teams: a second listing by the same lister is passed
    // over until the first offer is gone.
    for (int32_t k = TRADE_MARKET_FIRST; k <= MARKET_SCAN_LAST; ++k) {
        const TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state == TRADE_STATE_COMPUTER_OFFER && Trade_HasTeam(r, team) && Trade_HasTeam(r, lister)) return false;
    }
    // A listed pick interests every team that gets this far. A player must fill a position with
    // negative surplus or be rated above 0.85; the position test also guards the five-entry array.
    bool interested = item.player == nullptr;
    if (!interested) {
        int32_t surplus[5];
        Franchise_PositionSurplus(surplus, team);
        const uint8_t position = item.player->position;
        interested = (position < 5 && surplus[position] < 0) || RosterPlayer_GetOverallRatingRaw(item.player) > 0.85f;
    }
    if (!interested) return false;
    // Working on a copy leaves the listing in the market, so other teams can still answer it.
    Trade_Copy(scratch, listing);
    scratch->state = TRADE_STATE_COMPUTER_OFFER;
    int32_t received[3], sent[3];
    Trade_SumValues(scratch, received, sent);
    int32_t needs[5];
    Franchise_PositionNeeds(needs, team);
    // The answering team sends nothing yet and would receive what the lister sends. A listed
    // player worth 5,000,000 is therefore passed as 0 sent and 5,000,000 received, and the search
    // looks for assets to balance that.
    const bool found = Trade_CompleteForTeam(scratch, team, 0, sent[Trade_GetTeamSlot(scratch, lister)], needs) != 0;
    // Interest alone uses up the team's turn, even when no offer results. With computer trades
    // switched off, only a user's listing still gets offers.
    if (!found || !(Trade_GetComputerTradesOption() || IsUser(lister))) return true;
    TRADE_RECORD* slot = TradeMarket_FindFreeRecord();
    if (slot == nullptr) return true;
    Trade_Copy(slot, scratch);
    slot->state = TRADE_STATE_COMPUTER_OFFER;
    slot->computerOffer = 1;
    if (IsUser(lister)) {
        const INBOX_ARG_ENTRY args[] = {{item.player, Inbox_AddPlayerArg}};
        // For a listed pick the argument count is 0, so the null player entry is not used.
        Inbox_Post(INBOX_OFFER_FOR_LISTING, lister, args, item.player != nullptr ? 1 : 0);
    } else if (item.player != nullptr) {
        const TRADE_ITEM* given = nullptr;
        // Stops at the first player the team gives up, or at null when its items run out. An offer
        // made of picks alone starts no rumour, which needs a player from each side.
        for (int32_t n = 0; (given = Trade_FindItemSentBy(slot, team, n)) != nullptr; ++n)
            if (given->player != nullptr) break;
        if (given != nullptr && given->player != nullptr)
            TradeRequest_AddMarketRumour(lister, given->player, item.player, team);
    }
    return true;
}

// The player the team puts on the block this week, or null.
PLAYER_RECORD* ChooseListing(TEAM_RECORD* team)
{
    int32_t surplus[5];
    Franchise_PositionNeeds(surplus, team);
    const bool morale = Franchise_IsMoraleOptionOn() != 0;
    int32_t sum = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        // The position test also keeps the index into the five-entry array valid.
        if (Player_GetContractYearsLeft(p) == 0 || InAnyRecord(p) || PlayerInjury_GetType(p) != 0 ||
            Player_GetYearsOfService(p) <= 1 || p->position >= 5)
            continue;
        const int32_t m = Morale_Get(p);
        int32_t f = surplus[p->position];
        // With the morale option off, only a positive weight passes. With it on, a weight of 0
        // needs morale below 65 and a negative one needs morale below 45.
        if (f == 0 && !(morale && m < 65)) continue;
        if (f < 0 && !(morale && m < 45)) continue;
        // Counted before the value and morale tests below, so players rejected there still raise
        // the sum for later ones.
        sum += f;
        const float value = Franchise_PlayerValue(p);
        if (value >= 0.9f) continue;
        // Morale above 85 always keeps a player off the block; from 46 to 85 it does so by chance.
        // At 70 he is skipped when the draw is below 0.70.
        if (morale && m > 45 && (m > 85 || Draw() < static_cast<float>(m) / 100.0f)) continue;
        // The adjustments change this player's weight but not the sum. A first player with weight
        // 2 and value 0.87 drops to 1 against a sum of 2, a quotient of 0; morale of 60 brings him
        // back to 2 and a quotient of 1.
        if (value > 0.85f) --f;
        if (morale && m < 65) ++f;
        // The whole-number quotient: a later player needs a weight at least the running sum.
        if ((sum > 0 && static_cast<float>(f / sum) > Draw()) || (morale && m < 45)) return p;
    }
    return nullptr;
}

// A listing has a sender but no receiver. The scratch record may still hold an earlier answer,
// hence the reset; news and requests follow only once a free record is found.
void ListPlayer(TEAM_RECORD* team, PLAYER_RECORD* player, TRADE_RECORD* scratch)
{
    Trade_Reset(scratch);
    Trade_AddPlayerItem(scratch, team, nullptr, player);
    scratch->state = TRADE_STATE_LISTING;
    TRADE_RECORD* slot = TradeMarket_FindFreeRecord();
    if (slot == nullptr) return;
    Trade_Copy(slot, scratch);
    News_PostHeadline7(player, team, NEWS_SUBJECT_PLAIN);
    TradeRequest_Request(player, team, TRADE_REQUEST_BLOCK);
    if (Franchise_PlayerValue(player) >= 0.75f) {
        const int32_t zero = 0;
        const INBOX_ARG_ENTRY args[] = {{team->name1 != nullptr ? team->name1 : u"", Inbox_AddStringArg},
                                        {player, Inbox_AddPlayerArg},
                                        {&zero, Inbox_AddIntArg}};
        for (int32_t s = 0; s < FRANCHISE_SLOTS; ++s)
            if (TEAM_RECORD* user = Franchise_GetUserSlotTeam(s)) Inbox_Post(INBOX_NOTABLE_LISTING, user, args, 3);
    }
}

}  // namespace

// Never hands out record 0. Nothing is reserved, so the caller must give the record a state other
// than free before the next search, or it will be returned again.
TRADE_RECORD* TradeMarket_FindFreeRecord()
{
    for (int32_t k = TRADE_MARKET_FIRST; k <= TRADE_MARKET_LAST; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state == TRADE_STATE_FREE) return r;
    }
    return nullptr;
}

float TradeMarket_ListingChance()
{
    switch (GameMode_GetPhase()) {
    case 3: return 0.3f;
    case 8:
    case 10: return 0.075f;
    case 11: return 0.5f;
    case LEAGUE_PHASE_REGULAR_SEASON:
        return Franchise_IsTradingOpen() || !Franchise_GetTradeDeadlineOption() ? 0.75f : 0.0f;
    default: return 0.0f;
    }
}

// The order matters: offers created in the last step are not executed or expired until a later
// call, which validates them first.
void TradeMarket_WeeklyUpdate(MENU_CONTROLLER* menu, float listing)
{
    (void)menu;
    TRADE_RECORD scratch;
    Trade_InitEmpty(&scratch);
    for (int32_t k = TRADE_MARKET_FIRST; k <= MARKET_SCAN_LAST; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        // Listings are exempt because they have no receiving team yet.
        if (r->state != TRADE_STATE_FREE && r->state != TRADE_STATE_LISTING && !Trade_Validate(r, 0, nullptr)) Trade_Reset(r);
    }
    if (Trade_GetComputerTradesOption())
        for (int32_t k = TRADE_MARKET_FIRST; k <= MARKET_SCAN_LAST; ++k) {
            TRADE_RECORD* r = Trade_GetRecord(k);
            // Validated again because a trade executed earlier in this loop may have changed the
            // rosters this one relies on.
            if (r->state == TRADE_STATE_COMPUTER_OFFER && !AnyUserTeam(r) && Trade_Validate(r, 0, nullptr))
                Trade_Execute(r, 0, nullptr);
        }
    for (int32_t k = TRADE_MARKET_FIRST; k <= MARKET_SCAN_LAST; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if ((r->state == TRADE_STATE_LISTING || r->state == TRADE_STATE_COMPUTER_OFFER) && !AnyUserTeam(r) && Draw() < 0.15f)
            Trade_Reset(r);
    }
    for (int32_t t = 0; t < LEAGUE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || IsUser(team)) continue;
        // One draw decides both activities. With a chance of 0.75, a team drawing 0.80 lists
        // nobody and considers only listings by user teams.
        const bool list = Draw() < listing;
        for (int32_t k = TRADE_MARKET_FIRST; k <= MARKET_SCAN_LAST; ++k) {
            TRADE_RECORD* r = Trade_GetRecord(k);
            if (r->state != TRADE_STATE_LISTING || Trade_CountItems(r) == 0) continue;
            if (!list && !IsUser(r->items[0].sender)) continue;
            if (AnswerListing(team, r, &scratch)) break;
        }
        if (!list) continue;
        if (PLAYER_RECORD* p = ChooseListing(team)) ListPlayer(team, p, &scratch);
    }
}

// Returns a record that stays in the market table, or null when the teams are unsuitable, no
// balancing assets are found or the market is full.
TRADE_RECORD* TradeMarket_MakeOfferForPlayer(PLAYER_RECORD* player, TEAM_RECORD* team, TEAM_RECORD* acquiring)
{
    if (player == nullptr || team == nullptr || acquiring == nullptr || team == acquiring) return nullptr;
    TRADE_RECORD scratch;
    Trade_InitEmpty(&scratch);
    Trade_AddPlayerItem(&scratch, team, acquiring, player);
    int32_t needs[5];
    Franchise_PositionNeeds(needs, acquiring);
    if (!Trade_CompleteForTeam(&scratch, acquiring, 0, Trade_GetPlayerValue(player), needs)) return nullptr;
    TRADE_RECORD* slot = TradeMarket_FindFreeRecord();
    if (slot == nullptr) return nullptr;
    Trade_Copy(slot, &scratch);
    slot->state = TRADE_STATE_USER_OFFER;
    slot->computerOffer = 1;
    return slot;
}

// Returns 1 only when the user accepts the popup; record 0 then keeps the offer for the trade
// screen. Once the chance draw succeeds, whatever record 0 held is discarded.
int32_t TradeMarket_OfferToUser(TEAM_RECORD* user, MENU_CONTROLLER* menu)
{
    if (user == nullptr || GameMode_GetType() != LEAGUE_MODE_FRANCHISE || !Franchise_IsTradingOpen()) return 0;
    float chance = 0.1f;
    if (Franchise_GetTradeDeadlineOption()) {
        const PACKED_DATE today = Date_StripTime(GameMode_GetCurrentDate());
        const PACKED_DATE deadline = Date_StripTime(Franchise_GetTradeDeadlineDate());
        // With a deadline on the 20th, the chance is 0.65 from the 6th to the 19th and 0 from the
        // 20th on.
        if (today >= deadline) chance = 0.0f;
        else if (Date_AddDays(today, 14) >= deadline) chance = 0.65f;
    }
    if (Draw() >= chance) return 0;
    TRADE_RECORD* r = Trade_GetRecord(0);
    Trade_Reset(r);
    TEAM_RECORD* computer = nullptr;
    // Gives up after 20 draws, so the loop also ends when no computer team turns up.
    for (int32_t i = 0; i < OFFER_TEAM_DRAWS && computer == nullptr; ++i) {
        TEAM_RECORD* t = GameMode_GetTeam(static_cast<int32_t>(DrawInt() % LEAGUE_TEAMS));
        if (t != nullptr && !IsUser(t)) computer = t;
    }
    const int32_t roster = Franchise_GetTeamPlayerCount(user);
    if (computer == nullptr || roster <= 0) return 0;  // an empty roster has no player to ask for
    bool found = false;
    for (int32_t attempt = 0; attempt < OFFER_ATTEMPTS && !found; ++attempt) {
        // A failed completion must not leave items behind for the next attempt. Unsuitable players
        // use up an attempt too.
        Trade_Reset(r);
        PLAYER_RECORD* p = user->players[DrawInt() % static_cast<uint32_t>(roster)];
        if (p == nullptr || PlayerInjury_GetType(p) != 0 || Player_GetContractYearsLeft(p) == 0 || Franchise_PlayerValue(p) >= 0.9f)
            continue;
        Trade_AddPlayerItem(r, user, computer, p);
        int32_t needs[5];
        Franchise_PositionNeeds(needs, computer);
        found = Trade_CompleteForTeam(r, computer, 0, Trade_GetPlayerValue(p), needs) != 0;
    }
    if (!found) {
        Trade_Reset(r);
        return 0;
    }
    r->computerOffer = 1;
    const int32_t slot = Franchise_GetUserSlotOfTeam(user);
    if (slot >= 0 && Franchise_GetTradeOfferPrompt(slot)) {
        TEXT_HANDLE format = TRADE_TEXT_OFFER | 1u, out{}, name = RosterTeam_GetNameText1(computer);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
        TextHandle_MakeFormatted(&out, &format, args);
        static const POPUP_OPTION kOptions[] = {{TEXT_HANDLE{TRADE_TEXT_OFFER_DECLINE | 1u}, TRADE_OFFER_DECLINE},
                                                {TEXT_HANDLE{TRADE_TEXT_OFFER_ACCEPT | 1u}, TRADE_OFFER_ACCEPT},
                                                {TEXT_HANDLE{TRADE_TEXT_OFFER_NO_MORE | 1u}, TRADE_OFFER_NO_MORE},
                                                {TEXT_HANDLE{}, 0}};
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        // Without a menu there is nobody to ask, so the offer counts as declined.
        const int32_t choice = menu != nullptr ? Popup_Show(&popup, out, kOptions, nullptr, menu, 0, Menu_GetPad(menu), nullptr, 0, 0)
                                               : TRADE_OFFER_DECLINE;
        Popup_Release(&popup);
        TextHandle_Release(&out);
        TextHandle_Release(&name);
        if (choice == TRADE_OFFER_ACCEPT) {
            TradeScreen_OpenOffer(menu);
            return 1;
        }
        // Turns off the prompt for this user slot, so later offers take the path below without a
        // popup.
        if (choice == TRADE_OFFER_NO_MORE) Franchise_SetTradeOfferPrompt(slot, 0);
        Trade_Reset(r);
        return 0;
    }
    // With the prompt off, the trade goes through unasked only if both settings allow it and the
    // draw is below 0.1. The reset afterwards also covers a refused execution.
    if (slot >= 0 && Franchise_GetSetting(FRANCHISE_SETTING_TRADE_OFFERS, slot) != 0 && Trade_GetComputerTradesOption() &&
        Draw() < 0.1f)
        Trade_Execute(r, 0, nullptr);
    Trade_Reset(r);
    return 0;
}
