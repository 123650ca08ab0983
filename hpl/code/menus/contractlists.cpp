/*
 * Runs the franchise's contract lists: re-signing, free agency, the team's offers, one player's
 * offers, rookies, coming free agents and the plain rosters. The menu records at the end bind
 * events to small handlers, which fetch the row under one shared cursor, put its player in
 * portrait slot 0 and open a card, a negotiation or a popup for it. Rows are looked up afresh on
 * each call, so a row number is good only until the offers or rosters change. The season phase
 * decides which screen a dispatcher opens and which actions work. The player for the view-offers
 * screen must be set before that screen is pushed.
 */
#include "hpl/code/menus/contractlists.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/rolescreens.h"
#include "hpl/code/menus/signscreen.h"
#include "common/code/roster/contract.h"
#include "core/maths.h"

namespace {

// The PHASE values are compared with GameMode_GetPhase; the PAGE_TEXT values are the page text
// slots that DaysTitle and CapLine write.
enum : int32_t {
    PHASE_RESIGNING = 3,
    PHASE_ROOKIE_SIGNING = 7,
    PHASE_FREE_AGENCY = 8,
    PAGE_TEXT_TITLE = 19,
    PAGE_TEXT_CAP = 11,
};

// One instance serves all the lists, so the cursor belongs to whichever list is on top, and the
// enter handlers reset it.
struct CONTRACT_LIST_STATE {
    int32_t cursor;
    int32_t first;  // the offer table's first shown row
    // A plain pointer, set before the view-offers screen opens and cleared by its exit handler;
    // while it is null that list has no rows.
    PLAYER_RECORD* viewed;
    // The free agency tab, an index into kTabs in Tab().
    int32_t tab;
    int32_t roleSet;  // the offer lists show the set with the promised-role column
};
CONTRACT_LIST_STATE g_lists;

// A null player or a player without a display name falls back to the literal, so the text call
// never gets a null pointer. OfferStatus_Menu releases the handle it gets from here.
TEXT_HANDLE NameOf(const PLAYER_RECORD* player)
{
    TEXT_HANDLE h{};
    const char16_t* chars = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TextHandle_MakeFromString(&h, chars != nullptr ? chars : u"", -1);
    return h;
}

// Formats a one-argument text. The id gets its low bit set to serve as a handle, as elsewhere in
// this file. The argument stays the caller's, who releases it after this returns.
TEXT_HANDLE WithArg(uint32_t id, TEXT_HANDLE* arg)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(arg)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// The argument list holds the address of the parameter itself, so it is valid only during this
// call.
TEXT_HANDLE WithInt(uint32_t id, int32_t value)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Writes the active team's cap room and tax room into one page line. The format call reads both
// money handles through pointers, so they are released only after it.
void CapLine(MENU_CONTROLLER* menu)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    TEXT_HANDLE cap{}, tax{}, out{}, format = CONTRACT_SCREEN_TEXT_CAP_LINE | 1u;
    Money_FormatText(Finance_GetCapRoom(team, 0, 1.0f), &cap);
    Money_FormatText(Finance_GetTaxRoom(team, 0, 1.0f), &tax);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&cap), TextArg(&tax)}};
    TextHandle_MakeFormatted(&out, &format, args);
    Menu_SetPageText(menu, PAGE_TEXT_CAP, out);
    TextHandle_Release(&out);
    TextHandle_Release(&cap);
    TextHandle_Release(&tax);
}

// Free agency has its own title; any other phase gets the re-signing one. ContractList_DaysLeft
// picks its end date by the same phase test, so the title and the number agree.
void DaysTitle(MENU_CONTROLLER* menu)
{
    const uint32_t id = GameMode_GetPhase() == PHASE_FREE_AGENCY ? CONTRACT_SCREEN_TEXT_FREE_AGENCY_TITLE
                                                                 : CONTRACT_SCREEN_TEXT_RESIGN_TITLE;
    TEXT_HANDLE title = WithInt(id, ContractList_DaysLeft());
    Menu_SetPageText(menu, PAGE_TEXT_TITLE, title);
    TextHandle_Release(&title);
}

}  // namespace

// ---- Rows ----

int32_t ResignList_CountRows()
{
    // Counts by asking for rows until one is null, so the count cannot disagree with what
    // ResignList_GetRow returns. A list of n rows costs n + 1 lookups.
    int32_t n = 0;
    while (ResignList_GetRow(n) != nullptr) ++n;
    return n;
}

PLAYER_RECORD* ResignList_GetRow(int32_t row) { return Contract_GetNthExpiringPlayer(Franchise_GetActiveTeam(), row); }

int32_t RosterList_CountRows() { return RosterTeam_GetPlayerCount(Franchise_GetActiveTeam()); }
PLAYER_RECORD* RosterList_GetRow(int32_t row)
{
    // The roster is walked from its first player, so row 2 takes two steps. A row past the end
    // returns null because the walk stops at the null player.
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (team == nullptr || row < 0) return nullptr;
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
    for (int32_t i = 0; p != nullptr && i < row; ++i) p = RosterTeam_GetNextPlayer(team, p);
    return p;
}

// The pool is addressed by its own index, so these rows do not depend on the active team.
int32_t FreeAgentList_CountRows() { return Roster_GetPoolCount(); }
PLAYER_RECORD* FreeAgentList_GetRow(int32_t row) { return Roster_GetPoolPlayer(row); }

namespace {

// A rookie offer still to be dealt with: it has a player and is neither free nor signed. Both the
// rookie list and the test that ends the rookie phase rely on it.
bool IsPendingRookie(const CONTRACT_OFFER* o)
{
    return o != nullptr && o->kind == OFFER_ROOKIE && o->player != nullptr && o->state != OFFER_FREE && o->state != OFFER_SIGNED;
}

}  // namespace

int32_t RookieList_CountRows()
{
    int32_t n = 0;
    while (RookieList_GetRow(n) != nullptr) ++n;
    return n;
}

// Returns the row-th pending rookie offer of the active team in slot order. The row counts down
// only on a match, because && stops before row-- otherwise: for row 1 with matches in slots 4 and
// 9, slot 4 lowers it to 0 and slot 9 is returned.
CONTRACT_OFFER* RookieList_GetRow(int32_t row)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (team == nullptr || row < 0) return nullptr;
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER* o = Contract_GetOffer(i);
        if (IsPendingRookie(o) && o->team == team && row-- == 0) return o;
    }
    return nullptr;
}

// Looks at the teams of all users, not just the active one, so one user finishing his rookies does
// not end the phase for another.
int32_t RookieList_AnyUserTeamWaits()
{
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        const CONTRACT_OFFER* o = Contract_GetOffer(i);
        if (IsPendingRookie(o) && GameMode_IsUserTeam(o->team)) return 1;
    }
    return 0;
}

int32_t UpcomingList_CountRows(int32_t position)
{
    // Every lookup starts again at the first team, so this count walks the league's rosters once
    // for each row found and once more to reach the end.
    int32_t n = 0;
    while (UpcomingList_GetRow(n, position) != nullptr) ++n;
    return n;
}

// Lists the players with exactly one contract year left over the whole league, by team and then by
// roster order. A position other than CONTRACT_ANY_POSITION narrows the list, and row numbers then
// count only players of that position.
PLAYER_RECORD* UpcomingList_GetRow(int32_t row, int32_t position)
{
    if (row < 0) return nullptr;
    for (int32_t t = 0; t < GameMode_GetTeamCount(); ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
            if (Player_GetContractYearsLeft(p) != 1) continue;
            if (position != CONTRACT_ANY_POSITION && p->position != position) continue;
            if (row-- == 0) return p;
        }
    }
    return nullptr;
}

int32_t OfferStatus_CountRows() { return Contract_CountTeamOffers(Franchise_GetActiveTeam(), CONTRACT_ANY_POSITION); }
CONTRACT_OFFER* OfferStatus_GetRow(int32_t row)
{
    return Contract_GetNthTeamOffer(Franchise_GetActiveTeam(), row, CONTRACT_ANY_POSITION);
}

// The null test comes first, so no offer is looked up when no player is being viewed.
int32_t ViewOffers_CountRows() { return g_lists.viewed != nullptr ? Contract_CountPlayerOffers(g_lists.viewed, 1) : 0; }
CONTRACT_OFFER* ViewOffers_GetRow(int32_t row)
{
    return g_lists.viewed != nullptr ? Contract_GetNthPlayerOffer(g_lists.viewed, row) : nullptr;
}
void ViewOffers_SetPlayer(PLAYER_RECORD* player) { g_lists.viewed = player; }
PLAYER_RECORD* ViewOffers_GetPlayer() { return g_lists.viewed; }

int32_t ContractList_GetCursor() { return g_lists.cursor; }
// A negative row becomes 0. There is no upper limit here, because the row count depends on the
// screen on top; ListDown does that check.
void ContractList_SetCursor(int32_t row) { g_lists.cursor = row < 0 ? 0 : row; }

// Both dates lose their time of day, so the result is in whole days. It is 0 when the calendar has
// no such event and also once the date has passed: an end three days ago gives -3, which becomes
// 0.
int32_t ContractList_DaysLeft()
{
    const PACKED_DATE today = Date_StripTime(GameMode_GetCurrentDate());
    const int32_t end = GameMode_GetPhase() == PHASE_FREE_AGENCY ? CALENDAR_EVENT_FREE_AGENCY_END : CALENDAR_EVENT_RESIGNING_END;
    const PACKED_DATE at = Calendar_FindEventDate(end, 0);
    if (at == 0) return 0;
    const int32_t days = Date_DaysBetween(today, Date_StripTime(at));
    return days < 0 ? 0 : days;
}

// Opens the sign screen for a player and returns 1, or returns 0 without a player, a team or an
// offer. With a null menu the offer is still opened but no screen is pushed.
int32_t ContractList_Negotiate(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (player == nullptr || team == nullptr) return 0;
    const bool own = RosterPlayer_FindTeam(player) == team;
    const int32_t phase = GameMode_GetPhase();
    // The active team's own player is a re-signing in any phase; the phase only separates the two
    // kinds of free agent offer.
    const int32_t kind = own ? OFFER_RESIGN : phase == PHASE_FREE_AGENCY ? OFFER_FREE_AGENT : OFFER_SEASON_FREE_AGENT;
    // Has to be looked up before Contract_OpenOffer, since afterwards an offer opened just now
    // could not be told from one the user already had.
    CONTRACT_OFFER* existing = Contract_FindOffer(player, team);
    CONTRACT_OFFER* offer = Contract_OpenOffer(player, team, kind, 0, 1, menu);
    if (offer == nullptr) return 0;
    // An offer the user made before stays when he backs out.
    SignScreen_Open(offer, existing != nullptr ? 1 : 0);
    if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_Sign);
    return 1;
}

// ---- Offers ----

int32_t OfferList_StatusIcon(const CONTRACT_OFFER* offer)
{
    // 0 is the waiting mark, 1 the accepted mark. 2 matches neither mark of a row, so OfferMark
    // hides both.
    if (offer == nullptr) return 2;
    return offer->state == OFFER_ACCEPTED_WAITING ? 0 : offer->state == OFFER_ACCEPTED ? 1 : 2;
}

// Gives the text of an offer's state. A state outside the known range is shown as OFFER_FREE,
// which keeps the id arithmetic below inside the status texts.
TEXT_HANDLE OfferList_StatusText(const CONTRACT_OFFER* offer)
{
    if (offer == nullptr) return TEXT_HANDLE();
    const int32_t state = offer->state >= OFFER_FREE && offer->state <= OFFER_SUBMITTED ? offer->state : OFFER_FREE;
    // A closed offer names the team that signed the player. When no team has signed him it falls
    // through to the ordinary status text.
    if (state == OFFER_CLOSED) {
        if (const TEAM_RECORD* signer = Contract_GetSigningTeam(offer->player)) {
            TEXT_HANDLE name = RosterTeam_GetNameText1(signer);
            TEXT_HANDLE out = WithArg(CONTRACT_SCREEN_TEXT_SIGNED_WITH, &name);
            TextHandle_Release(&name);
            return out;
        }
    }
    // A state has two texts, the second for an offer the user submitted, and ids go by 2, so a
    // state spans 4. State 3 with userSubmitted set is 4 * 3 + 2 = 14 above the first.
    const uint32_t second = offer->userSubmitted != 0 ? 1u : 0u;
    return TEXT_HANDLE((CONTRACT_SCREEN_TEXT_STATUS + 4u * static_cast<uint32_t>(state) + 2u * second) | 1u);
}

// One year has its own text; any other number, 0 included, takes the general one. The total is
// formatted first because it is an argument of that text.
TEXT_HANDLE OfferList_ContractText(const CONTRACT_OFFER* offer)
{
    if (offer == nullptr) return TEXT_HANDLE();
    TEXT_HANDLE money{}, out{};
    Money_FormatText(Contract_GetOfferTotal(offer), &money);
    const int32_t years = offer->years;
    TEXT_HANDLE format = (years == 1 ? CONTRACT_SCREEN_TEXT_CONTRACT_ONE : CONTRACT_SCREEN_TEXT_CONTRACT) | 1u;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&money), TextArg(&years)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&money);
    return out;
}

// Both free agent kinds share text 2; a null offer and the remaining kinds, rookies among them,
// take text 3. The id comes back without the low bit, which OfferList_CellText adds.
uint32_t OfferList_KindText(const CONTRACT_OFFER* offer)
{
    const int32_t kind = offer != nullptr ? offer->kind : -1;
    const uint32_t k = kind == OFFER_RESIGN ? 0u : kind == OFFER_RESIGN_EARLY ? 1u
                     : kind == OFFER_SEASON_FREE_AGENT || kind == OFFER_FREE_AGENT ? 2u : 3u;
    return CONTRACT_SCREEN_TEXT_KINDS + 2u * k;
}

// Shows the popup for one offer and acts on the choice. Cancel and any result that is not listed
// do nothing.
void OfferStatus_Menu(MENU_CONTROLLER* menu, CONTRACT_OFFER* offer, int32_t withViewOffers)
{
    if (menu == nullptr || offer == nullptr || offer->player == nullptr) return;
    // At most four entries are filled, so a zeroed one always follows the last option. Popup_Show
    // is given no count, so an added option needs a larger array.
    POPUP_OPTION options[5] = {};
    int32_t n = 0;
    options[n++] = {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_PLAYER_CARD | 1u), OFFER_MENU_CARD};
    options[n++] = {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_CANCEL | 1u), OFFER_MENU_CANCEL};
    options[n++] = {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_NEGOTIATE | 1u), OFFER_MENU_NEGOTIATE};
    if (withViewOffers != 0) options[n++] = {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_VIEW_OFFERS | 1u), OFFER_MENU_VIEW};
    TEXT_HANDLE name = NameOf(offer->player);
    TEXT_HANDLE title = WithArg(CONTRACT_SCREEN_TEXT_OFFER_MENU, &name);
    TextHandle_Release(&name);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t choice = Popup_Show(&popup, title, options, nullptr, menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&title);
    switch (choice) {
    case OFFER_MENU_CARD:
        // The card is opened for the portrait's player, so slot 0 has to be set first.
        Portrait_SetPlayer(0, offer->player);
        PlayerCard_OpenForPlayer(menu, Portrait_GetPlayer(0));
        break;
    case OFFER_MENU_VIEW:
        // Set before the push, because the rows of the view-offers screen come from this player.
        ViewOffers_SetPlayer(offer->player);
        Menu_Push(menu, &FranchiseMenu_ViewOffers);
        break;
    case OFFER_MENU_NEGOTIATE:
        // The offer exists already, so the flag is 1, as ContractList_Negotiate passes for an
        // offer found beforehand.
        SignScreen_Open(offer, 1);
        Menu_Push(menu, &FranchiseMenu_Sign);
        break;
    default: break;
    }
}

// Confirm on an offer row. Only the active team's offers react, so on the view-offers screen the
// rows of other teams do nothing.
void OfferStatus_RowAction(MENU_CONTROLLER* menu, CONTRACT_OFFER* offer)
{
    if (offer == nullptr || offer->team == nullptr || offer->team != Franchise_GetActiveTeam()) return;
    switch (offer->state) {
    // Confirm switches between accepted and accepted-waiting, so a second press takes the first
    // one back.
    case OFFER_ACCEPTED_WAITING: offer->state = OFFER_ACCEPTED; return;
    case OFFER_ACCEPTED: offer->state = OFFER_ACCEPTED_WAITING; return;
    case OFFER_SIGNED: return;
    case OFFER_REFUSED:
    case OFFER_CLOSED:
        // Once a team has signed the player there is nothing left to negotiate. Without a signer a
        // refused or closed offer still gets its menu.
        if (Contract_GetSigningTeam(offer->player) != nullptr) return;
        break;
    default: break;
    }
    // The view-offers option is left out when that screen is already on top, so it cannot be
    // pushed over itself.
    OfferStatus_Menu(menu, offer, menu != nullptr && Menu_GetTop(menu) != &FranchiseMenu_ViewOffers ? 1 : 0);
}

// Simulates one day after a confirmation, whose wording depends on whether the team has offers
// out. The re-signing list uses it too.
void OfferStatus_AdvanceDay(MENU_CONTROLLER* menu)
{
    const uint32_t question = Contract_CountTeamOffers(Franchise_GetActiveTeam(), CONTRACT_ANY_POSITION) > 0
                                  ? CONTRACT_SCREEN_TEXT_ADVANCE_WAITING
                                  : CONTRACT_SCREEN_TEXT_ADVANCE;
    if (!Franchise_AskConfirm(question | 1u, menu)) return;
    Season_SimulateToDate(Date_NextDay(GameMode_GetCurrentDate()), menu, 0);
    // The simulated day can change the rows, so the old cursor may point at another row or past
    // the end. The title is then rewritten with the new number of days.
    ContractList_SetCursor(0);
    if (menu != nullptr) DaysTitle(menu);
}

void OfferStatus_OnFrame(MENU_CONTROLLER* menu)
{
    // Checked before any row is read: when a simulated day has moved the season out of free
    // agency, the screen goes back to the hub instead of showing its list.
    if (GameMode_GetPhase() != PHASE_FREE_AGENCY) {
        if (menu != nullptr) FranchiseHub_Return(menu);
        return;
    }
    const CONTRACT_OFFER* offer = OfferStatus_GetRow(g_lists.cursor);
    PLAYER_RECORD* player = offer != nullptr ? offer->player : nullptr;
    Portrait_SetTeam(0, player != nullptr ? Contract_GetSigningTeam(player) : nullptr);
    Portrait_SetPlayer(0, player);
}

// The role column is tied to the morale option. The value is stored when an offer screen becomes
// ready, so header and cells use the same answer while it is open.
void OfferList_ShowListSet(MENU_CONTROLLER*) { g_lists.roleSet = Franchise_IsMoraleOptionOn() != 0 ? 1 : 0; }
int32_t OfferList_RoleSetShown() { return g_lists.roleSet; }

// Tells whether one of two marks is shown: argument 1 is the mark for rights, 0 the one for none.
// Without a player only mark 0 shows.
int32_t ContractList_VeteranRightsIcon(int32_t argument, const PLAYER_RECORD* player)
{
    if (player == nullptr) return argument == 0 ? 1 : 0;
    const TEAM_RECORD* active = Franchise_GetActiveTeam();
    // Needs at least 3 in the low five bits of word408 and the active team as the player's team,
    // by roster or by his team field. With 4 there on the active team, argument 1 gives 1 and
    // argument 0 gives 0.
    const bool veteran = (player->word408 & 0x1Fu) >= 3 && active != nullptr &&
                         (RosterPlayer_FindTeam(player) == active || player->team == active);
    return (argument == 1) == veteran ? 1 : 0;
}

// Layout callback that turns all layers of a material on or off. It reads the player from portrait
// slot 0, which the frame handlers set from the cursor, so the marks follow the selected row.
void ContractList_VeteranRightsMark(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    const int32_t shown = ContractList_VeteranRightsIcon(static_cast<int32_t>(c->user.word), Portrait_GetPlayer(0));
    m->layerMask = shown != 0 ? 0xFFFFFFFFu : 0u;
}

namespace {

// Sends the event paired by position with the hovered zone. The name is read once before the loop,
// so an event that changes the screen cannot alter the later comparisons.
void SendShoulder(MENU_CONTROLLER* menu, const int32_t (&events)[4])
{
    const NAME_HASH name = FranchiseScreen_HoveredElement(menu);
    for (int32_t zone = 0; zone < 4; ++zone)
        if (CONTRACT_LIST_SHOULDER_ELEMENTS[zone] == name) Menu_SendEvent(menu, 0, events[zone]);
}

}  // namespace

void ContractList_OnClick(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return;
    if (FranchiseScreen_HoveredElement(menu) == CONTRACT_LIST_HELP_ELEMENT) Franchise_ShowInfo(CONTRACT_SCREEN_TEXT_LIST_HELP | 1u, menu);
    // The order is that of CONTRACT_LIST_SHOULDER_ELEMENTS: here zones 0 and 2 send decrease and
    // increase, the events the free agency table binds to the tabs. On the offer list zones 3 and
    // 2 send them.
    SendShoulder(menu, {MENU_EVENT_DECREASE, MENU_EVENT_PREVIOUS, MENU_EVENT_INCREASE, MENU_EVENT_NEXT});
}

void OfferStatus_OnClick(MENU_CONTROLLER* menu)
{
    if (menu != nullptr) SendShoulder(menu, {MENU_EVENT_PREVIOUS, MENU_EVENT_NEXT, MENU_EVENT_INCREASE, MENU_EVENT_DECREASE});
}

// Maps interest 0..100 to layout time 1.25..2.5, so 50 gives 1.875. Values outside are clamped
// first: 140 also gives 2.5.
float ViewOffers_MeterTime(int32_t interest) { return 1.25f + 1.25f * static_cast<float>(Math_ClampInt(interest, 0, 100)) / 100.0f; }

// Scrolls just far enough to keep the cursor in view and stores the result, so asking for the
// first row also updates it. With eight shown rows, first at 0 and the cursor at 8, it becomes 1.
int32_t OfferList_FirstShownRow()
{
    int32_t& first = g_lists.first;
    if (g_lists.cursor < first) first = g_lists.cursor;
    if (g_lists.cursor >= first + OFFER_LIST_SHOWN_ROWS) first = g_lists.cursor - OFFER_LIST_SHOWN_ROWS + 1;
    if (first < 0) first = 0;
    return first;
}

// Returns an empty handle for an unknown column, for interest outside view offers and for the role
// while the role set is off. OfferList_CellText leaves the same columns empty.
TEXT_HANDLE OfferList_HeaderText(int32_t column, int32_t viewOffers)
{
    if (column < 0 || column >= OFFER_COLUMNS || (column == OFFER_COLUMN_INTEREST && !viewOffers)) return TEXT_HANDLE();
    if (column == OFFER_COLUMN_ROLE && g_lists.roleSet == 0) return TEXT_HANDLE();
    // The name column heads the player, or on view offers the team.
    const uint32_t k = column == OFFER_COLUMN_NAME ? (viewOffers ? 1u : 0u) : static_cast<uint32_t>(column) + 1u;
    return TEXT_HANDLE((CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 2u * k) | 1u);
}

// A missing team or player gets the empty-cell text instead of a blank. Role and interest are
// clamped, to 0..4 and 0..100, so an odd stored value still finds a text.
TEXT_HANDLE OfferList_CellText(const CONTRACT_OFFER* offer, int32_t column, int32_t viewOffers)
{
    if (offer == nullptr) return TEXT_HANDLE();
    switch (column) {
    case OFFER_COLUMN_NAME:
        if (viewOffers) return offer->team != nullptr ? RosterTeam_GetNameText1(offer->team) : TEXT_HANDLE(CONTRACT_SCREEN_TEXT_EMPTY_CELL | 1u);
        return offer->player != nullptr ? NameOf(offer->player) : TEXT_HANDLE(CONTRACT_SCREEN_TEXT_EMPTY_CELL | 1u);
    case OFFER_COLUMN_CONTRACT: return OfferList_ContractText(offer);
    case OFFER_COLUMN_KIND: return TEXT_HANDLE(OfferList_KindText(offer) | 1u);
    case OFFER_COLUMN_NO_TRADE: return TEXT_HANDLE((offer->noTrade != 0 ? CONTRACT_SCREEN_TEXT_YES : CONTRACT_SCREEN_TEXT_NO) | 1u);
    case OFFER_COLUMN_ROLE:
        if (g_lists.roleSet == 0) return TEXT_HANDLE();
        return RoleClass_GetText(static_cast<uint32_t>(Math_ClampInt(offer->role, 0, 4)));
    case OFFER_COLUMN_STATUS: return OfferList_StatusText(offer);
    case OFFER_COLUMN_INTEREST:
        if (!viewOffers) return TEXT_HANDLE();
        return FranchiseScreen_TextWithInt(CONTRACT_SCREEN_TEXT_INTEREST, Math_ClampInt(Contract_GetInterest(offer), 0, 100));
    default: return TEXT_HANDLE();
    }
}

// ---- Menu records ----

namespace {

// Replaces itself rather than pushing, so the dispatcher does not stay beneath the list and send
// the user forward again when he backs out.
void RosterDispatch(MENU_CONTROLLER* menu)
{
    Menu_Replace(menu, GameMode_GetPhase() == PHASE_RESIGNING ? &FranchiseMenu_ResignRoster : &FranchiseMenu_Roster_NoAdvance);
}
void FreeAgentDispatch(MENU_CONTROLLER* menu)
{
    Menu_Replace(menu, GameMode_GetPhase() == PHASE_FREE_AGENCY ? &FranchiseMenu_FreeAgentOffseasonRoster
                                                                : &FranchiseMenu_FreeAgentRoster_NoAdvance);
}

void ListOpen(MENU_CONTROLLER*)
{
    g_lists.cursor = 0;
    g_lists.first = 0;
}
void ListReady(MENU_CONTROLLER* menu)
{
    DaysTitle(menu);
    CapLine(menu);
}
// Matches the top screen by the address of its definition. A screen that is not listed counts 0
// rows, so a new list bound to ListDown must be added here or its cursor never moves.
int32_t RowsOfTop(MENU_CONTROLLER* menu)
{
    const MENU_DEFINITION* top = Menu_GetTop(menu);
    if (top == &FranchiseMenu_ResignRoster) return ResignList_CountRows();
    if (top == &FranchiseMenu_Roster_NoAdvance) return RosterList_CountRows();
    if (top == &FranchiseMenu_FreeAgentRoster_NoAdvance) return FreeAgentList_CountRows();
    if (top == &FranchiseMenu_FreeAgentOffseasonRoster) return FreeAgentList_CountRows();
    if (top == &FranchiseMenu_OfferStatus) return OfferStatus_CountRows();
    if (top == &FranchiseMenu_ViewOffers) return ViewOffers_CountRows();
    if (top == &FranchiseMenu_SignRookieRoster) return RookieList_CountRows();
    if (top == &FranchiseMenu_UpcomingFreeAgents) return UpcomingList_CountRows(CONTRACT_ANY_POSITION);
    return 0;
}
void ListUp(MENU_CONTROLLER*)
{
    if (g_lists.cursor > 0) --g_lists.cursor;
}
void ListDown(MENU_CONTROLLER* menu)
{
    // With an empty list the test is 1 < 0, so the cursor stays at 0.
    if (g_lists.cursor + 1 < RowsOfTop(menu)) ++g_lists.cursor;
}
// Runs on the frame event, so the portrait, and with it the rights marks, keeps up with the cursor
// without the up and down handlers touching it.
void ResignFrame(MENU_CONTROLLER* menu)
{
    Portrait_SetPlayer(0, ResignList_GetRow(g_lists.cursor));
    FranchiseRoster_ShowPendingHint(menu);
}
void FreeAgentFrame(MENU_CONTROLLER*) { Portrait_SetPlayer(0, FreeAgentList_GetRow(g_lists.cursor)); }
// The plain lists outside the contract periods: the player card of the row, no advance.
void RosterFrame(MENU_CONTROLLER* menu)
{
    Portrait_SetPlayer(0, RosterList_GetRow(g_lists.cursor));
    FranchiseRoster_ShowPendingHint(menu);
}
void RosterCard(MENU_CONTROLLER* menu) { PlayerCard_OpenForPlayer(menu, RosterList_GetRow(g_lists.cursor)); }
void FreeAgentCard(MENU_CONTROLLER* menu) { PlayerCard_OpenForPlayer(menu, FreeAgentList_GetRow(g_lists.cursor)); }
void ResignCard(MENU_CONTROLLER* menu) { PlayerCard_OpenForPlayer(menu, ResignList_GetRow(g_lists.cursor)); }
void OfferCard(MENU_CONTROLLER* menu)
{
    const CONTRACT_OFFER* offer = OfferStatus_GetRow(g_lists.cursor);
    if (offer != nullptr) PlayerCard_OpenForPlayer(menu, offer->player);
}
// The rows here are offers to one player, so the card does not depend on the cursor.
void ViewCard(MENU_CONTROLLER* menu) { PlayerCard_OpenForPlayer(menu, ViewOffers_GetPlayer()); }
void PlainReady(MENU_CONTROLLER* menu) { CapLine(menu); }
void ResignChoose(MENU_CONTROLLER* menu) { ContractList_Negotiate(menu, ResignList_GetRow(g_lists.cursor)); }
void FreeAgentChoose(MENU_CONTROLLER* menu) { ContractList_Negotiate(menu, FreeAgentList_GetRow(g_lists.cursor)); }
void ResignAdvance(MENU_CONTROLLER* menu)
{
    if (GameMode_GetPhase() == PHASE_RESIGNING) OfferStatus_AdvanceDay(menu);
}
void ToOfferStatus(MENU_CONTROLLER* menu)
{
    if (GameMode_GetPhase() == PHASE_FREE_AGENCY) Menu_Replace(menu, &FranchiseMenu_OfferStatus);
}
// The double remainder also wraps negative numbers, because % keeps the sign in C++: with three
// tabs, -1 becomes -1, then 2. Tab 0 is the dispatcher, which picks the actual list by phase.
const MENU_DEFINITION* Tab(int32_t index)
{
    static const MENU_DEFINITION* const kTabs[FREE_AGENCY_TABS] = {&FranchiseMenu_FreeAgentRoster, &FranchiseMenu_Needs,
                                                                   &FranchiseMenu_OfferStatus};
    return kTabs[((index % FREE_AGENCY_TABS) + FREE_AGENCY_TABS) % FREE_AGENCY_TABS];
}
// Works only in free agency. The tab is stored before the replacement; a step of -1 from tab 0
// gives 2, the offer status.
void StepTab(MENU_CONTROLLER* menu, int32_t step)
{
    if (GameMode_GetPhase() != PHASE_FREE_AGENCY) return;
    g_lists.tab = ((g_lists.tab + step) % FREE_AGENCY_TABS + FREE_AGENCY_TABS) % FREE_AGENCY_TABS;
    Menu_Replace(menu, Tab(g_lists.tab));
}
void NextTab(MENU_CONTROLLER* menu) { StepTab(menu, 1); }
void PrevTab(MENU_CONTROLLER* menu) { StepTab(menu, -1); }
void FreeAgentOpen(MENU_CONTROLLER*)
{
    g_lists.cursor = 0;
    g_lists.tab = 0;
}
void OfferOpen(MENU_CONTROLLER*)
{
    g_lists.cursor = 0;
    g_lists.first = 0;
    // The place of FranchiseMenu_OfferStatus in kTabs. It is set here because ToOfferStatus
    // reaches the screen without going through StepTab.
    g_lists.tab = 2;
}
// The role set is stored before the page texts are written, so the table's callbacks find the
// current setting.
void OfferReady(MENU_CONTROLLER* menu)
{
    OfferList_ShowListSet(menu);
    ListReady(menu);
}
void OfferChoose(MENU_CONTROLLER* menu) { OfferStatus_RowAction(menu, OfferStatus_GetRow(g_lists.cursor)); }
void ViewChoose(MENU_CONTROLLER* menu) { OfferStatus_RowAction(menu, ViewOffers_GetRow(g_lists.cursor)); }
void ViewExit(MENU_CONTROLLER*) { ViewOffers_SetPlayer(nullptr); }
// Rookie signing: the row's rookie takes his scale contract; once no user team has a rookie
// waiting, leaving the list (or its select) moves the season on to free agency.
PLAYER_RECORD* RookieOf(int32_t row)
{
    const CONTRACT_OFFER* o = RookieList_GetRow(row);
    return o != nullptr ? o->player : nullptr;
}
void RookieFrame(MENU_CONTROLLER*) { Portrait_SetPlayer(0, RookieOf(g_lists.cursor)); }
void RookieCard(MENU_CONTROLLER* menu) { PlayerCard_OpenForPlayer(menu, RookieOf(g_lists.cursor)); }
// Submits the rookie's offer without opening the sign screen. A signed rookie drops out of the
// list, so the rows are counted again and the cursor pulled back: at row 2 of 3, two rows remain
// and it goes to 1.
void RookieChoose(MENU_CONTROLLER* menu)
{
    CONTRACT_OFFER* o = RookieList_GetRow(g_lists.cursor);
    if (o == nullptr) return;
    Contract_SubmitOffer(o, menu, 0);
    const int32_t rows = RookieList_CountRows();
    if (g_lists.cursor >= rows) g_lists.cursor = rows > 0 ? rows - 1 : 0;
}
// Bound to select, exit and back, so it may run more than once while leaving. The phase test keeps
// a later call from setting the phase again.
void RookieLeave(MENU_CONTROLLER*)
{
    if (GameMode_GetPhase() == PHASE_ROOKIE_SIGNING && !RookieList_AnyUserTeamWaits()) GameMode_SetPhase(PHASE_FREE_AGENCY);
}
PLAYER_RECORD* UpcomingOf(int32_t row) { return UpcomingList_GetRow(row, CONTRACT_ANY_POSITION); }
void UpcomingFrame(MENU_CONTROLLER*) { Portrait_SetPlayer(0, UpcomingOf(g_lists.cursor)); }
void UpcomingCard(MENU_CONTROLLER* menu) { PlayerCard_OpenForPlayer(menu, UpcomingOf(g_lists.cursor)); }
// Sets the portrait once, since the viewed player stays the same while the screen is open; its
// frame handler only updates the meters.
void ViewReady(MENU_CONTROLLER* menu)
{
    OfferList_ShowListSet(menu);
    CapLine(menu);
    PLAYER_RECORD* player = ViewOffers_GetPlayer();
    Portrait_SetTeam(0, player != nullptr ? Contract_GetSigningTeam(player) : nullptr);
    Portrait_SetPlayer(0, player);
}

// Makes a one-call action list closed by its end entry, the form the event tables below point to.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kRosterDispatch, RosterDispatch);
ACTION(kFreeAgentDispatch, FreeAgentDispatch);
ACTION(kListOpen, ListOpen);
ACTION(kListReady, ListReady);
ACTION(kListUp, ListUp);
ACTION(kListDown, ListDown);
ACTION(kResignFrame, ResignFrame);
ACTION(kRosterFrame, RosterFrame);
ACTION(kRosterCard, RosterCard);
ACTION(kFreeAgentCard, FreeAgentCard);
ACTION(kResignCard, ResignCard);
ACTION(kOfferCard, OfferCard);
ACTION(kViewCard, ViewCard);
ACTION(kOfferReady, OfferReady);
ACTION(kPlainReady, PlainReady);
ACTION(kFreeAgentFrame, FreeAgentFrame);
ACTION(kResignChoose, ResignChoose);
ACTION(kFreeAgentChoose, FreeAgentChoose);
ACTION(kResignAdvance, ResignAdvance);
ACTION(kToOfferStatus, ToOfferStatus);
ACTION(kNextTab, NextTab);
ACTION(kPrevTab, PrevTab);
ACTION(kFreeAgentOpen, FreeAgentOpen);
ACTION(kOfferOpen, OfferOpen);
ACTION(kOfferFrame, OfferStatus_OnFrame);
ACTION(kOfferAdvance, OfferStatus_AdvanceDay);
ACTION(kOfferChoose, OfferChoose);
ACTION(kViewChoose, ViewChoose);
ACTION(kViewExit, ViewExit);
ACTION(kViewReady, ViewReady);
ACTION(kListClick, ContractList_OnClick);
ACTION(kRookieFrame, RookieFrame);
ACTION(kRookieCard, RookieCard);
ACTION(kRookieChoose, RookieChoose);
ACTION(kRookieLeave, RookieLeave);
ACTION(kUpcomingFrame, UpcomingFrame);
ACTION(kUpcomingCard, UpcomingCard);
ACTION(kOfferClick, OfferStatus_OnClick);
#undef ACTION

// ---- The offer table of the two offer lists ----

CONTRACT_OFFER* ShownOffer(int32_t row, int32_t viewOffers)
{
    // Turns a row on the screen into a row of the list. OfferList_FirstShownRow may scroll as part
    // of this call, so the fields and marks agree with the cursor.
    const int32_t index = OfferList_FirstShownRow() + row;
    return viewOffers ? ViewOffers_GetRow(index) : OfferStatus_GetRow(index);
}

// User word: the shown row (0xFF the header) | the column << 8 | the view-offers flag << 16.
void OfferField(void* a)
{
    // Unpacks the word that MakeOfferTable packed: 0x10302 is shown row 2, column 3, view offers.
    const uint32_t user = FranchiseScreen_LayoutUser(a);
    const uint32_t row = user & 0xFFu;
    const int32_t column = static_cast<int32_t>((user >> 8) & 0xFFu), view = static_cast<int32_t>(user >> 16);
    if (row == 0xFFu) {
        FranchiseScreen_SetLayoutText(a, OfferList_HeaderText(column, view));
        return;
    }
    const CONTRACT_OFFER* offer = ShownOffer(static_cast<int32_t>(row), view);
    if (offer == nullptr) return;
    FranchiseScreen_SetLayoutText(a, OfferList_CellText(offer, column, view));
    // The shown row is turned back into a list row before it meets the cursor: with first at 3,
    // shown row 2 is list row 5. The selected row gets its own colour.
    FranchiseScreen_SetLayoutColour(a, OfferList_FirstShownRow() + static_cast<int32_t>(row) == g_lists.cursor ? 0xFFC0C000u : 0xFFC0C0C0u);
}

// A row's marks: the user word is the row | the icon << 8 (0 waiting, 1 accepted) | the view flag << 16.
void OfferMark(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    const uint32_t user = c->user.word;
    const CONTRACT_OFFER* offer = ShownOffer(static_cast<int32_t>(user & 0xFFu), static_cast<int32_t>(user >> 16));
    // The mark shows only when its icon number equals the offer's, so a row shows at most one of
    // its two marks, and none without an offer.
    m->layerMask = offer != nullptr && OfferList_StatusIcon(offer) == static_cast<int32_t>((user >> 8) & 0xFFu) ? 0xFFFFFFFFu : 0u;
}

// Each view-offers row's meter runs to its offer's interest.
void ViewMeters(MENU_CONTROLLER* menu)
{
    // Runs each frame and does nothing while the menu has no layout. Meters of rows without an
    // offer are hidden, so a short list leaves no stray bars.
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    if (layout == nullptr) return;
    for (int32_t row = 0; row < OFFER_LIST_SHOWN_ROWS; ++row) {
        const CONTRACT_OFFER* offer = ShownOffer(row, 1);
        Layout_SetElementVisible(layout, offer != nullptr ? 1 : 0, OFFER_LIST_METER_ELEMENTS[row]);
        if (offer != nullptr) Layout_SetElementTime(layout, OFFER_LIST_METER_ELEMENTS[row], ViewOffers_MeterTime(Contract_GetInterest(offer)));
    }
}

// Builds a field's name and hashes it: row -1 starts with OFFER_HEADER, row 2 with OFFER2, then
// the column's tail follows, as in OFFER2_CONTRACT. The row is written as one digit, so it must
// stay below 10. The longest name has 21 characters and fits the buffer with its closing zero.
constexpr NAME_HASH OfferFieldHash(int32_t row, int32_t column)
{
    const char* const kTails[OFFER_COLUMNS] = {"_NAME", "_CONTRACT", "_KIND", "_NOTRADE", "_ROLE", "_STATUS", "_INTEREST"};
    char name[32] = {};
    int32_t at = 0;
    for (const char* p = row < 0 ? "OFFER_HEADER" : "OFFER"; *p != 0; ++p) name[at++] = *p;
    if (row >= 0) name[at++] = static_cast<char>('0' + row);
    for (const char* p = kTails[column]; *p != 0; ++p) name[at++] = *p;
    return Hash_NarrowConst(name);
}
// The extra row is the header: seven columns and eight shown rows make 7 * 9 = 63 fields.
constexpr int32_t kOfferFields = OFFER_COLUMNS * (OFFER_LIST_SHOWN_ROWS + 1);
// Both arrays have one element more than their fields or marks need, for the zero entry that
// closes the table.
struct OFFER_TABLE {
    LAYOUT_TEXT_ENTRY texts[kOfferFields + 1];
    LAYOUT_OBJECT_ENTRY marks[2 * OFFER_LIST_SHOWN_ROWS + 1];
};
// Builds the whole callback table at compile time for one of the two offer lists. They differ only
// in the view flag in each user word, by which the callbacks choose the list to read.
constexpr OFFER_TABLE MakeOfferTable(uint32_t view)
{
    OFFER_TABLE t{};
    int32_t n = 0;
    // Row -1 stands for the header and is packed as 0xFF, since the word has only eight bits for
    // the row.
    for (int32_t row = -1; row < OFFER_LIST_SHOWN_ROWS; ++row)
        for (int32_t c = 0; c < OFFER_COLUMNS; ++c)
            t.texts[n++] = {OFFER_LIST_ROWS_ELEMENT, OfferFieldHash(row, c), OfferField,
                            (row < 0 ? 0xFFu : static_cast<uint32_t>(row)) | static_cast<uint32_t>(c) << 8 | view << 16};
    t.texts[n] = {0, 0, nullptr, 0};
    // Eight names are written out here and eight below. With a larger OFFER_LIST_SHOWN_ROWS the
    // added names would be null, and a smaller one would not compile.
    constexpr const char16_t* kWaiting[OFFER_LIST_SHOWN_ROWS] = {u"offer_waiting0", u"offer_waiting1", u"offer_waiting2", u"offer_waiting3",
                                                                 u"offer_waiting4", u"offer_waiting5", u"offer_waiting6", u"offer_waiting7"};
    constexpr const char16_t* kAccepted[OFFER_LIST_SHOWN_ROWS] = {u"offer_accepted0", u"offer_accepted1", u"offer_accepted2", u"offer_accepted3",
                                                                  u"offer_accepted4", u"offer_accepted5", u"offer_accepted6", u"offer_accepted7"};
    // Each row takes two neighbouring slots, waiting then accepted: row 3 fills 6 and 7. Shifts
    // bind tighter than |, so the packed words need no brackets.
    for (uint32_t row = 0; row < OFFER_LIST_SHOWN_ROWS; ++row) {
        t.marks[2 * row] = {OFFER_LIST_ROWS_ELEMENT, kWaiting[row], OfferMark, row | view << 16};
        t.marks[2 * row + 1] = {OFFER_LIST_ROWS_ELEMENT, kAccepted[row], OfferMark, row | 1u << 8 | view << 16};
    }
    t.marks[2 * OFFER_LIST_SHOWN_ROWS] = {0, nullptr, nullptr, 0};
    return t;
}
constexpr OFFER_TABLE kOfferStatusTable = MakeOfferTable(0);
constexpr OFFER_TABLE kViewOffersTable = MakeOfferTable(1);
// Points into the constexpr tables above, which live as long as the program, so nothing has to be
// built or released when a screen opens.
const LAYOUT_CALLBACK_TABLE kOfferStatusCallbacks = {kOfferStatusTable.texts, nullptr, kOfferStatusTable.marks, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE kViewOffersCallbacks = {kViewOffersTable.texts, nullptr, kViewOffersTable.marks, nullptr, nullptr, nullptr, nullptr, nullptr};

// Two materials share one callback, and the last number tells it which mark it is drawing. For a
// given player exactly one of the two is shown.
const LAYOUT_OBJECT_ENTRY kVeteranMarks[] = {
    {CONTRACT_LIST_RIGHTS_ELEMENT, u"veteran_rights_mat", ContractList_VeteranRightsMark, 1},
    {CONTRACT_LIST_RIGHTS_ELEMENT, u"no_rights_mat", ContractList_VeteranRightsMark, 0},
    {0, nullptr, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kVeteranCallbacks = {nullptr, nullptr, kVeteranMarks, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_EVENT_PAIR kRosterEvents[] = {{MENU_EVENT_READY, kRosterDispatch}, {0, nullptr}};
const MENU_EVENT_PAIR kFreeAgentEvents[] = {{MENU_EVENT_ENTER, kFreeAgentDispatch}, {0, nullptr}};
// Confirm negotiates with the player of the row, while select advances the day. The zero pair
// closes the table, as in the ones below.
const MENU_EVENT_PAIR kResignEvents[] = {
    {MENU_EVENT_ENTER, kListOpen},      {MENU_EVENT_READY, kListReady}, {MENU_EVENT_FRAME, kResignFrame},
    {MENU_EVENT_SELECT, kResignAdvance}, {MENU_EVENT_CONFIRM, kResignChoose}, {MENU_EVENT_UP, kListUp},
    {MENU_EVENT_DOWN, kListDown},       {MENU_EVENT_POINTER_CLICK, kListClick}, {MENU_EVENT_BUTTON_8000, kResignCard},
    {0, nullptr},
};
const MENU_EVENT_PAIR kPlainRosterEvents[] = {
    {MENU_EVENT_ENTER, kListOpen}, {MENU_EVENT_READY, kPlainReady}, {MENU_EVENT_FRAME, kRosterFrame},
    {MENU_EVENT_BUTTON_8000, kRosterCard}, {MENU_EVENT_UP, kListUp}, {MENU_EVENT_DOWN, kListDown}, {0, nullptr},
};
const MENU_EVENT_PAIR kPlainFreeAgentEvents[] = {
    {MENU_EVENT_ENTER, kListOpen}, {MENU_EVENT_READY, kPlainReady}, {MENU_EVENT_FRAME, kFreeAgentFrame},
    {MENU_EVENT_BUTTON_8000, kFreeAgentCard}, {MENU_EVENT_UP, kListUp}, {MENU_EVENT_DOWN, kListDown}, {0, nullptr},
};
// Select goes to the offer status instead of advancing the day; the day is advanced from there.
const MENU_EVENT_PAIR kFreeAgencyEvents[] = {
    {MENU_EVENT_ENTER, kFreeAgentOpen}, {MENU_EVENT_READY, kListReady},        {MENU_EVENT_FRAME, kFreeAgentFrame},
    {MENU_EVENT_SELECT, kToOfferStatus}, {MENU_EVENT_CONFIRM, kFreeAgentChoose}, {MENU_EVENT_INCREASE, kNextTab},
    {MENU_EVENT_DECREASE, kPrevTab},    {MENU_EVENT_UP, kListUp},              {MENU_EVENT_DOWN, kListDown},
    {MENU_EVENT_POINTER_CLICK, kListClick}, {MENU_EVENT_BUTTON_8000, kFreeAgentCard}, {0, nullptr},
};
const MENU_EVENT_PAIR kOfferEvents[] = {
    {MENU_EVENT_ENTER, kOfferOpen},     {MENU_EVENT_READY, kOfferReady}, {MENU_EVENT_FRAME, kOfferFrame},
    {MENU_EVENT_SELECT, kOfferAdvance}, {MENU_EVENT_CONFIRM, kOfferChoose}, {MENU_EVENT_INCREASE, kNextTab},
    {MENU_EVENT_DECREASE, kPrevTab},    {MENU_EVENT_UP, kListUp},       {MENU_EVENT_DOWN, kListDown},
    {MENU_EVENT_POINTER_CLICK, kOfferClick}, {MENU_EVENT_BUTTON_8000, kOfferCard}, {0, nullptr},
};
// Select, exit and back all run RookieLeave, so the season can move on whichever way the list is
// left.
const MENU_EVENT_PAIR kRookieEvents[] = {
    {MENU_EVENT_ENTER, kListOpen},     {MENU_EVENT_READY, kPlainReady},    {MENU_EVENT_FRAME, kRookieFrame},
    {MENU_EVENT_CONFIRM, kRookieChoose}, {MENU_EVENT_SELECT, kRookieLeave}, {MENU_EVENT_EXIT, kRookieLeave},
    {MENU_EVENT_BACK, kRookieLeave},   {MENU_EVENT_UP, kListUp},           {MENU_EVENT_DOWN, kListDown},
    {MENU_EVENT_BUTTON_8000, kRookieCard}, {0, nullptr},
};
const MENU_EVENT_PAIR kUpcomingEvents[] = {
    {MENU_EVENT_ENTER, kListOpen}, {MENU_EVENT_READY, kPlainReady}, {MENU_EVENT_FRAME, kUpcomingFrame},
    {MENU_EVENT_BUTTON_8000, kUpcomingCard}, {MENU_EVENT_UP, kListUp}, {MENU_EVENT_DOWN, kListDown}, {0, nullptr},
};
// Written out by hand because ViewMeters is defined after the ACTION lines.
const MENU_ACTION kViewFrame[] = {MenuAction_Call(ViewMeters), MenuAction_End()};
// Enter resets only the cursor and the scroll; the viewed player was set before the push and must
// survive until exit clears it.
const MENU_EVENT_PAIR kViewEvents[] = {
    {MENU_EVENT_ENTER, kListOpen}, {MENU_EVENT_EXIT, kViewExit},   {MENU_EVENT_READY, kViewReady},
    {MENU_EVENT_FRAME, kViewFrame}, {MENU_EVENT_CONFIRM, kViewChoose}, {MENU_EVENT_UP, kListUp},
    {MENU_EVENT_DOWN, kListDown},  {MENU_EVENT_BUTTON_8000, kViewCard}, {0, nullptr},
};

}  // namespace

// This record and the next name no page layout, as they only dispatch to one of the lists below.
const MENU_DEFINITION FranchiseMenu_Roster = Menu_StandardPage(u"FranchiseMenu_Roster", kRosterEvents, nullptr, MENU_DEF_BASE);
const MENU_DEFINITION FranchiseMenu_FreeAgentRoster =
    Menu_StandardPage(u"FranchiseMenu_FreeAgentRoster", kFreeAgentEvents, nullptr, MENU_DEF_BASE);
const MENU_DEFINITION FranchiseMenu_Roster_NoAdvance =
    Menu_StandardPage(u"FranchiseMenu_Roster_NoAdvance", kPlainRosterEvents, u"teamroster", MENU_DEF_BACK);
const MENU_DEFINITION FranchiseMenu_FreeAgentRoster_NoAdvance =
    Menu_StandardPage(u"FranchiseMenu_FreeAgentRoster_NoAdvance", kPlainFreeAgentEvents, u"teamroster", MENU_DEF_BACK);
// The rights marks need this record's callback table as well as a frame handler that fills
// portrait slot 0; the off-season free agent list uses the same pair.
const MENU_DEFINITION FranchiseMenu_ResignRoster =
    Menu_StandardPage(u"FranchiseMenu_ResignRoster", kResignEvents, u"veteran_years_roster", MENU_DEF_BACK | MENU_DEF_SELECT,
                      &kVeteranCallbacks);
const MENU_DEFINITION FranchiseMenu_FreeAgentOffseasonRoster = Menu_StandardPage(
    u"FranchiseMenu_FreeAgentOffseasonRoster", kFreeAgencyEvents, u"veteran_years_roster", MENU_DEF_BACK | MENU_DEF_SELECT,
    &kVeteranCallbacks);
// Shares its page and cell callbacks with FranchiseMenu_ViewOffers. Each record needs its own
// table, or the rows would be read from the other list.
const MENU_DEFINITION FranchiseMenu_OfferStatus =
    Menu_StandardPage(u"FranchiseMenu_OfferStatus", kOfferEvents, u"teamroster", MENU_DEF_BACK | MENU_DEF_SELECT, &kOfferStatusCallbacks);
const MENU_DEFINITION FranchiseMenu_ViewOffers =
    Menu_StandardPage(u"FranchiseMenu_ViewOffers", kViewEvents, u"teamroster", MENU_DEF_BACK, &kViewOffersCallbacks);
const MENU_DEFINITION FranchiseMenu_SignRookieRoster =
    Menu_StandardPage(u"FranchiseMenu_SignRookieRoster", kRookieEvents, u"teamroster", MENU_DEF_BACK | MENU_DEF_SELECT);
const MENU_DEFINITION FranchiseMenu_UpcomingFreeAgents =
    Menu_StandardPage(u"FranchiseMenu_UpcomingFreeAgents", kUpcomingEvents, u"teamroster", MENU_DEF_BACK);
