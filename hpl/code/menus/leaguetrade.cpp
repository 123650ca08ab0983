/*
 * Builds a two-sided player trade for the online league, sends it, and shows a trade that is
 * already pending. The trade lives in one shared record and the add-player page in another.
 * Confirming an empty slot notes the target and opens the add page; choosing a player there only
 * records the choice, and the next refresh of the edit page puts him in the slot. The edit and
 * view pages reset the trade on entry and fill it on ready, so the reset has to come first.
 * Submitting turns the players into roster indexes and writes them into a message for the league
 * service.
 */
#include "hpl/code/menus/leaguetrade.h"

#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/onlineclient/leagueservice.h"
#include "common/code/standins/online.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/ratings/formulas.h"

namespace {

// Shared by the edit, view and add pages; counts[side] must match the filled places of that side,
// so a change to players has to update it as well.
LEAGUE_TRADE g_trade{};
LEAGUE_TRADE_ADD g_add{};

// A league team index names a roster team only within the roster's teams; anything else (a
// record from the service or a save) names none.
TEAM_RECORD* RosterTeam(int32_t index)
{
    return index >= 0 && index < LEAGUE_TRADE_ROSTER_TEAMS ? Roster_GetTeam(index) : nullptr;
}

int32_t TeamPlayers(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : static_cast<int32_t>(TEAM_PLAYER_SLOTS);
}

// A linear search by pointer, giving -1 for an empty place or a player outside the roster.
int32_t RosterIndexOf(const PLAYER_RECORD* player)
{
    if (player == nullptr) return -1;
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i)
        if (Roster_GetPlayer(i) == player) return i;
    return -1;
}

// Takes the first free place of the side; when the side is full the player is dropped and the
// count stays right.
void Place(int32_t side, PLAYER_RECORD* player)
{
    for (int32_t p = 0; p < LEAGUE_TRADE_PLACES; ++p)
        if (g_trade.players[side][p] == nullptr) {
            g_trade.players[side][p] = player;
            ++g_trade.counts[side];
            return;
        }
}

// The other league teams in the league's order: the browse index steps through them.
int32_t LeagueTeams() { return OnlineLeague_GetTeamCount(); }
bool IsUserTeam(int32_t team) { return team == OnlineLeague_GetUserTeamIndex(); }
// Wraps any browse index into the league and steps over the user's own team. With 30 teams, -1
// becomes 29, and if 29 is the user's team the result is 0. In a league of one team the user's
// team is returned, as there is no other.
int32_t BrowseTeam(int32_t browse)
{
    const int32_t n = LeagueTeams();
    if (n <= 0) return LEAGUE_TRADE_NO_TEAM;
    int32_t at = ((browse % n) + n) % n;
    if (IsUserTeam(at) && n > 1) at = (at + 1) % n;
    return at;
}

// ---- Screens ----
void EditEnter(MENU_CONTROLLER*) { LeagueTrade_Reset(1); }
void ViewEnter(MENU_CONTROLLER*) { LeagueTrade_Reset(0); }
void SetUp(MENU_CONTROLLER*) { LeagueTrade_Refresh(); }
// Portraits and logos are set again every frame from the trade, so handlers that change a slot
// need not update them. Portrait slots run side by side: the second side starts at
// LEAGUE_TRADE_PLACES.
void Frame(MENU_CONTROLLER*)
{
    for (int32_t side = 0; side < LEAGUE_TRADE_SIDES; ++side)
        for (int32_t p = 0; p < LEAGUE_TRADE_PLACES; ++p) Portrait_SetPlayer(side * LEAGUE_TRADE_PLACES + p, g_trade.players[side][p]);
    for (int32_t side = 0; side < LEAGUE_TRADE_SIDES; ++side)
        Logo_SetSmallSlot(static_cast<uint32_t>(8 + side), RosterTeam(g_trade.teams[side]));
}
void Submit(MENU_CONTROLLER*) { LeagueTrade_Submit(); }
void MoveCursor(int32_t side, int32_t place)
{
    // The remainder of a negative number is negative, so the size is added and the remainder taken
    // again; moving up from place 0 lands on the last place.
    g_trade.cursorSide = ((g_trade.cursorSide + side) % LEAGUE_TRADE_SIDES + LEAGUE_TRADE_SIDES) % LEAGUE_TRADE_SIDES;
    g_trade.cursorPlace = ((g_trade.cursorPlace + place) % LEAGUE_TRADE_PLACES + LEAGUE_TRADE_PLACES) % LEAGUE_TRADE_PLACES;
}
void Up(MENU_CONTROLLER*) { MoveCursor(0, -1); }
void Down(MENU_CONTROLLER*) { MoveCursor(0, 1); }
// One handler serves both left and right, because with two sides a step either way reaches the
// other one.
void Across(MENU_CONTROLLER*) { MoveCursor(1, 0); }
void ViewBack(MENU_CONTROLLER* c)
{
    if (g_trade.edit) return;
    Menu_MarkBackHandled(c);
    Menu_Pop(c);
}

// Empties only the row count. The team and the fixed flag were set by LeagueTrade_ConfirmSlot
// before this page was pushed and have to survive its entry.
void AddEnter(MENU_CONTROLLER*) { g_add.count = 0; }
void AddSetUp(MENU_CONTROLLER* c)
{
    LeagueTradeAdd_Build();
    StatsFrame_ShowBackgroundForMode(c);
}
void AddFrame(MENU_CONTROLLER*) { Portrait_SetTeam(0, RosterTeam(g_add.team)); }
// Leaves without recording a choice, so the next LeagueTrade_Refresh ends the pending add and the
// slot stays empty.
void AddBack(MENU_CONTROLLER* c)
{
    Menu_MarkBackHandled(c);
    Menu_PopTo(c, &LeagueTrade_EditMenu);
}
void AddPrevious(MENU_CONTROLLER*) { LeagueTradeAdd_Browse(-1); }
void AddNext(MENU_CONTROLLER*) { LeagueTradeAdd_Browse(1); }

const MENU_ACTION kEditEnter[] = {MenuAction_Call(EditEnter), MenuAction_End()};
const MENU_ACTION kViewEnter[] = {MenuAction_Call(ViewEnter), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(SetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kSubmit[] = {MenuAction_Call(Submit), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(LeagueTrade_ConfirmSlot), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_ACTION kAcross[] = {MenuAction_Call(Across), MenuAction_End()};
const MENU_ACTION kViewBack[] = {MenuAction_Call(ViewBack), MenuAction_End()};
const MENU_EVENT_PAIR kEditEvents[] = {
    {MENU_EVENT_ENTER, kEditEnter}, {MENU_EVENT_READY, kSetUp}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_SELECT, kSubmit},
    {MENU_EVENT_CONFIRM, kConfirm}, {MENU_EVENT_UP, kUp},       {MENU_EVENT_DOWN, kDown},   {MENU_EVENT_LEFT, kAcross},
    {MENU_EVENT_RIGHT, kAcross},    {0, nullptr},
};
const MENU_EVENT_PAIR kViewEvents[] = {
    {MENU_EVENT_ENTER, kViewEnter}, {MENU_EVENT_READY, kSetUp}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_BACK, kViewBack},
    {0, nullptr},
};
const MENU_ACTION kAddEnter[] = {MenuAction_Call(AddEnter), MenuAction_End()};
const MENU_ACTION kAddSetUp[] = {MenuAction_Call(AddSetUp), MenuAction_End()};
const MENU_ACTION kAddFrame[] = {MenuAction_Call(AddFrame), MenuAction_End()};
const MENU_ACTION kAddBack[] = {MenuAction_Call(AddBack), MenuAction_End()};
const MENU_ACTION kAddPrevious[] = {MenuAction_Call(AddPrevious), MenuAction_End()};
const MENU_ACTION kAddNext[] = {MenuAction_Call(AddNext), MenuAction_End()};
const MENU_EVENT_PAIR kAddEvents[] = {
    {MENU_EVENT_ENTER, kAddEnter},       {MENU_EVENT_READY, kAddSetUp}, {MENU_EVENT_FRAME, kAddFrame},
    {MENU_EVENT_BACK, kAddBack},         {MENU_EVENT_PREVIOUS, kAddPrevious}, {MENU_EVENT_NEXT, kAddNext},
    {0, nullptr},
};

}  // namespace

LEAGUE_TRADE* LeagueTrade_Get() { return &g_trade; }
LEAGUE_TRADE_ADD* LeagueTradeAdd_Get() { return &g_add; }

// Drops the players, counts and any pending add, so calling it between a choice and the refresh
// would lose that choice. The teams are only placeholders until LeagueTrade_Refresh sets them.
void LeagueTrade_Reset(int32_t edit)
{
    g_trade = LEAGUE_TRADE{};
    g_trade.edit = edit != 0 ? 1 : 0;
    g_trade.teams[0] = g_trade.teams[1] = 0;
    g_trade.targetSide = g_trade.targetPlace = -1;
    g_trade.chosenTeam = LEAGUE_TRADE_NO_TEAM;
}

// Maps a rating to a trade value and holds it within 1..5: 0.75 gives 7.5 - 5 = 2.5, while 0.6 and
// below give 1 and 1.0 and above give 5.
float LeagueTrade_PlayerValue(float overall)
{
    const float v = overall * 10.0f - 5.0f;
    return v < 1.0f ? 1.0f : v > 5.0f ? 5.0f : v;
}

int32_t LeagueTrade_IsBalanced(float side0, float side1)
{
    const float gap = side0 > side1 ? side0 - side1 : side1 - side0;
    // A gap of exactly the margin still counts as balanced.
    return gap <= LEAGUE_TRADE_BALANCE_MARGIN ? 1 : 0;
}

// Has to run after a change of players, since the balanced flag is stored and not worked out when
// read.
void LeagueTrade_UpdateBalance()
{
    float sums[LEAGUE_TRADE_SIDES] = {0.0f, 0.0f};
    for (int32_t side = 0; side < LEAGUE_TRADE_SIDES; ++side)
        for (PLAYER_RECORD* p : g_trade.players[side])
            if (p != nullptr) sums[side] += LeagueTrade_PlayerValue(RosterPlayer_GetOverallRatingRaw(p));
    g_trade.balanced = LeagueTrade_IsBalanced(sums[0], sums[1]);
}

// A filled slot is emptied; an empty one starts an add. Without a controller the same state is set
// but no page is opened.
void LeagueTrade_ConfirmSlot(MENU_CONTROLLER* c)
{
    const int32_t side = g_trade.cursorSide, place = g_trade.cursorPlace;
    if (side < 0 || side >= LEAGUE_TRADE_SIDES || place < 0 || place >= LEAGUE_TRADE_PLACES) return;
    // A reference to the pointer in the table, so assigning null below really empties the place.
    PLAYER_RECORD*& slot = g_trade.players[side][place];
    if (slot == nullptr) {
        g_trade.targetSide = side;
        g_trade.targetPlace = place;
        g_trade.addPending = 1;
        g_add = LEAGUE_TRADE_ADD{};
        // The other side has no players yet, so its team is still open and the user may browse. In
        // the other cases the page is fixed to the side's team, which keeps a side's players from
        // a single team.
        if (side == 1 && g_trade.counts[1] == 0) {
            g_add.browse = 0;
            g_add.team = BrowseTeam(0);
        } else {
            g_add.team = g_trade.teams[side];
            g_add.fixed = 1;
        }
        if (c != nullptr) Menu_Push(c, &LeagueTrade_AddPlayerMenu);
        return;
    }
    slot = nullptr;
    --g_trade.counts[side];
    // Once the other side is empty its team is released, which lets the next add browse the teams
    // again, and there is no balance to compute.
    if (g_trade.counts[1] > 0) {
        LeagueTrade_UpdateBalance();
    } else {
        g_trade.teams[1] = LEAGUE_TRADE_NO_TEAM;
        g_trade.balanced = 0;
    }
}

// Does one of three jobs: finishes a pending add, sets the teams of a new edit, or loads the
// pending trade for viewing.
void LeagueTrade_Refresh()
{
    if (g_trade.edit && g_trade.addPending) {
        const int32_t side = g_trade.targetSide, place = g_trade.targetPlace;
        // The target is checked again, and the slot must still be empty, so a choice can never
        // overwrite a player or raise the count twice.
        if (g_trade.chosenPlayer != nullptr && side >= 0 && side < LEAGUE_TRADE_SIDES && place >= 0 && place < LEAGUE_TRADE_PLACES &&
            g_trade.players[side][place] == nullptr) {
            g_trade.players[side][place] = g_trade.chosenPlayer;
            ++g_trade.counts[side];
            g_trade.teams[side] = static_cast<int16_t>(g_trade.chosenTeam);
            LeagueTrade_UpdateBalance();
        }
        // Cleared whether or not a player was placed, so backing out of the add page also ends the
        // add. The return keeps the code below from resetting the other side's team.
        g_trade.chosenPlayer = nullptr;
        g_trade.chosenTeam = LEAGUE_TRADE_NO_TEAM;
        g_trade.addPending = 0;
        g_trade.targetSide = g_trade.targetPlace = -1;
        return;
    }
    if (g_trade.edit) {
        g_trade.teams[0] = static_cast<int16_t>(OnlineLeague_GetUserTeamIndex());
        g_trade.teams[1] = LEAGUE_TRADE_NO_TEAM;
        return;
    }
    // Words 0 and 1 are the two teams, followed by LEAGUE_TRADE_PLACES roster indexes for the
    // first and as many for the second. Filling with -1 beforehand makes whatever is not written
    // read as no team and no player.
    int32_t words[LEAGUE_TRADE_PENDING_WORDS];
    for (int32_t& w : words) w = -1;
    OnlineScreens_GetPendingTrade(words);
    int32_t first = 0;
    // Puts the user's team on side 0 whichever way round the trade is stored. With teams 12 and 5
    // and the user on 5, first is 1, so side 0 reads words[1] and the second block of players.
    if (words[1] == OnlineLeague_GetUserTeamIndex() && words[0] != words[1]) first = 1;
    for (int32_t k = 0; k < LEAGUE_TRADE_SIDES; ++k) {
        const int32_t from = k == 0 ? first : 1 - first;
        const int32_t team = words[from];
        g_trade.teams[k] = static_cast<int16_t>(RosterTeam(team) != nullptr ? team : LEAGUE_TRADE_NO_TEAM);
        for (int32_t p = 0; p < LEAGUE_TRADE_PLACES; ++p) {
            const int32_t index = words[2 + from * LEAGUE_TRADE_PLACES + p];
            // A received index past the roster shows an empty slot.
            if (index >= 0 && index < Roster_GetPlayerCount()) Place(k, Roster_GetPlayer(index));
        }
    }
    LeagueTrade_UpdateBalance();
}

int32_t OnlineLeague_SubmitTrade(uint32_t league, const LEAGUE_TRADE_SUBMISSION* s)
{
    if (s == nullptr) return 0;
    // The league, its revision, the two teams, then each side's roster indexes (-1 ends a side).
    uint8_t payload[4 + 1 + 3 * 2 + 2 * (1 + LEAGUE_TRADE_PLACES * 2)];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteU8(&w, OnlineLeague_GetRevision(league));
    OnlineMsg_WriteU16(&w, s->team0);
    OnlineMsg_WriteU16(&w, s->team1);
    OnlineMsg_WriteU16(&w, s->userTeam);
    for (const int32_t* side : {s->players0, s->players1}) {
        int32_t n = 0;
        while (n < LEAGUE_TRADE_PLACES && side[n] >= 0) ++n;
        OnlineMsg_WriteU8(&w, n);
        for (int32_t p = 0; p < n; ++p) OnlineMsg_WriteU16(&w, side[p]);
    }
    // A message that did not write completely is not sent, and the caller sees 0 as for a failed
    // send.
    if (w.broken) return 0;
    return LeagueService_SendPrepared(1, payload, static_cast<uint32_t>(w.at - payload), nullptr);
}

// Both sides must give the same number of players. The trade is copied into the submission before
// the reset, and a failed send returns early so that the user keeps what he built.
int32_t LeagueTrade_Submit()
{
    if (g_trade.counts[0] != g_trade.counts[1]) return 0;
    LEAGUE_TRADE_SUBMISSION s{};
    s.league = OnlineLeague_GetCurrent();
    s.team0 = g_trade.teams[0];
    s.team1 = g_trade.teams[1];
    s.userTeam = OnlineLeague_GetUserTeamIndex();
    for (int32_t p = 0; p < LEAGUE_TRADE_PLACES; ++p) {
        s.players0[p] = RosterIndexOf(g_trade.players[0][p]);
        s.players1[p] = RosterIndexOf(g_trade.players[1][p]);
    }
    if (!OnlineLeague_SubmitTrade(s.league, &s)) return 0;
    LeagueTrade_Reset(1);
    int32_t words[LEAGUE_TRADE_PENDING_WORDS];
    for (int32_t& w : words) w = -1;
    OnlineScreens_GetPendingTrade(words);
    // With no trade pending, the refresh puts the user's team back on side 0 for a new trade. It
    // relies on the reset above, which returned to edit mode without a pending add.
    if (words[0] < 0 && words[1] < 0) LeagueTrade_Refresh();
    return 1;
}

void LeagueTradeAdd_Build()
{
    // A fixed page keeps its team; otherwise the team follows the browse index on every build.
    if (!g_add.fixed) g_add.team = BrowseTeam(g_add.browse);
    g_add.count = 0;
    const TEAM_RECORD* team = RosterTeam(g_add.team);
    const int32_t side = g_trade.targetSide >= 0 && g_trade.targetSide < LEAGUE_TRADE_SIDES ? g_trade.targetSide : 0;
    // A team that is not in the roster is null here and counts as 0 players, so the loop never
    // reads from it.
    for (int32_t k = 0; k < TeamPlayers(team) && g_add.count < LEAGUE_TRADE_ADD_ROWS; ++k) {
        PLAYER_RECORD* p = team->players[k];
        if (p == nullptr) continue;
        bool taken = false;
        // Players already on the target side are left out, so the same player cannot be added to
        // it twice.
        for (PLAYER_RECORD* q : g_trade.players[side]) taken = taken || q == p;
        if (!taken) g_add.rows[g_add.count++] = p;
    }
}

// Only records the player and his team; the slot, count and balance change in LeagueTrade_Refresh.
// Both are stored before the page closes so that they are in place for that refresh.
void LeagueTradeAdd_Choose(MENU_CONTROLLER* c, int32_t row)
{
    if (row < 0 || row >= g_add.count) return;
    g_trade.chosenPlayer = g_add.rows[row];
    g_trade.chosenTeam = g_add.team;
    if (c != nullptr) Menu_PopTo(c, &LeagueTrade_EditMenu);
}

void LeagueTradeAdd_Browse(int32_t step)
{
    if (g_add.fixed) return;
    const int32_t n = LeagueTeams();
    if (n <= 0) return;
    int32_t b = g_add.browse;
    // At most n steps, so the search ends even if no team qualifies. With the user on team 5, a
    // step forward from 4 passes 5 and stops at 6; a league of one team accepts its only team.
    for (int32_t tries = 0; tries < n; ++tries) {
        b = ((b + (step < 0 ? -1 : 1)) % n + n) % n;
        if (!IsUserTeam(b) || n == 1) break;
    }
    g_add.browse = b;
    LeagueTradeAdd_Build();
}

// Uses the same layout as the view page, but adds the select flag, since only its events bind
// select, which submits the trade.
const MENU_DEFINITION LeagueTrade_EditMenu =
    Menu_StandardPage(u"LeagueTrade_EditMenu", kEditEvents, u"online_trade_screen", MENU_DEF_BACK | MENU_DEF_SELECT);
const MENU_DEFINITION LeagueTrade_ViewMenu = Menu_StandardPage(u"LeagueTrade_ViewMenu", kViewEvents, u"online_trade_screen", MENU_DEF_BACK);
const MENU_DEFINITION LeagueTrade_AddPlayerMenu =
    Menu_StandardPage(u"LeagueTrade_AddPlayerMenu", kAddEvents, u"teamroster", MENU_DEF_BACK);
