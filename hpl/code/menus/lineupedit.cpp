/*
 * Runs the team rotation and situational line-up screens over one shared edit state. On entry the
 * teams are read into that state as ordered pages of player pointers, one page per line-up set.
 * Input handlers move a cursor, tick rows, swap players or change minutes; those edits go to the
 * team records themselves, and the pages are then read again from them. A handler run each frame
 * picks up a change of team, holds the cursor inside the list and records the player under it for
 * the text fields. The rotation screen puts its teams through a check before it lets the user go
 * back or navigate away, and the exit handler passes on whether a visit changed something.
 */
#include "hpl/code/menus/lineupedit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/rotationmenu.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"

// Indexed by list row, so entry 0 labels the top row. LineupList_StatusText uses these for rows 0
// to 11 and falls back to the bench text from row 12 on.
const uint32_t LINEUP_TEXT_PLACES[12] = {0x04F094BDu, 0xF89F9BC1u, 0xEA4664D7u, 0xC84615F1u, 0x5ED6EB71u, 0x61F57FB1u,
                                         0x9DABB82Du, 0x8A92C1D1u, 0x76CC064Du, 0xA2E625A1u, 0x5EB8E23Du, 0x812AACDBu};
// Titles of situational sets 1 to 6, looked up with set - 1. The main and alternate rotations have
// their own titles and must not index this table.
const uint32_t LINEUP_TEXT_SET_TITLES[6] = {0x53BED6FBu, 0xABDEEC39u, 0xF2710F30u, 0x17009DAAu, 0x5B3E7020u, 0xD0F393C4u};

namespace {

enum : int32_t {
    LOGO_SLOT_STATE_TEAM = 4,
    FRANCHISE_MIN_PLAYERS = 5,
    USER_SLOT_STATE_LINEUP = 2,
    // The column numbers index kColumns and are also packed into each field's user word, so their
    // order has to match the names there.
    COLUMNS = 5,
    COLUMN_NUMBER = 0,
    COLUMN_NAME = 1,
    COLUMN_LABEL = 2,
    COLUMN_POSITION = 3,
    COLUMN_MINUTES = 4,
    // Stands in the row byte of the user word to mean the title, so the list must stay shorter
    // than 127 rows for the two not to collide.
    TITLE_FIELD = 0x7F,
    MINUTE_TEXTS = 4,
};
constexpr uint32_t kCoachSetting7 = 0x2CC;
constexpr uint32_t kCursorColour = 0xFFC0C000u, kRowColour = 0xFFC0C0C0u;

// The single state behind both the rotation and the line-up screens. Both entry functions clear it
// with memset, so it has to stay plain data without constructors or owned resources.
LineupEditState g_edit;

LineupEditState& S() { return g_edit; }

int32_t Mode() { return GameMode_GetType(); }
bool InFranchise() { return Mode() == LEAGUE_MODE_FRANCHISE; }
bool InPlayoffs() { return Mode() == LEAGUE_MODE_PLAYOFFS; }
bool InOnlineLeague() { return Mode() == LEAGUE_MODE_ONLINE; }
// An empty slot counts as a player who can't play, which lets callers skip their own null test.
bool Plays(const PLAYER_RECORD* p) { return p != nullptr && PlayerInjury_IsPlayerAvailable(p) != 0; }
bool Alternate() { return S().set == LINEUP_SET_ALTERNATE; }

// Forces the low bit on: the even id 0xF2710F30 goes into the handle as 0xF2710F31, while an odd
// id is unchanged.
TEXT_HANDLE Text(uint32_t id) { return TEXT_HANDLE(id | 1u); }

void Message(MENU_CONTROLLER* c, uint32_t id)
{
    // Id 0 is how the edit functions say there is nothing to tell, so it is tested here before
    // Text turns it into 1. Callers can pass a result on without looking at it.
    if (c != nullptr && id != 0) Popup_ShowMessage(c, Text(id), Menu_GetPad(c));
}

// The state's team of the shown list (row 1 only in the in-game form).
TEAM_RECORD* StateTeam() { return S().rows[0].team; }

void Rebuild()
{
    // The pages hold copies of the team's player pointers, so a change to the team's order shows
    // only after this. Outside a game the second row has no team and is skipped.
    for (int32_t row = 0; row < LINEUP_EDIT_ROWS; ++row)
        if (S().rows[row].team != nullptr) LineupEdit_BuildTeam(S().rows[row].team, row);
}

void ClampCursor()
{
    // Needed whenever the set or the team changes, since the new list may be shorter: cursor 11 on
    // a list of 8 rows becomes 7. An empty list leaves the cursor at 0, where LineupList_Entry
    // gives null.
    const int32_t n = LineupList_RowCount(0, S().set);
    if (S().cursor >= n) S().cursor = n > 0 ? n - 1 : 0;
    if (S().cursor < 0) S().cursor = 0;
}

// While the player card opened from here is shown, the screen holds the requirements it has.
void KeepResources(MENU_CONTROLLER* c, int32_t keep)
{
    // Keeping marks only the requirements satisfied at this moment, while releasing clears the
    // mark on each handler present, even one that has since stopped being satisfied. Without that
    // difference a mark could outlive the visit to the card.
    for (int32_t id = MENU_REQUIREMENT_NONE + 1; id < MENU_REQUIREMENT_SLOTS; ++id) {
        MENU_REQUIREMENT_HANDLER* h = MenuRequirement_GetTable()->handlers[id];
        if (h != nullptr && (keep == 0 || h->IsSatisfied(c))) MenuRequirement_SetKeep(id, keep);
    }
}

void KeepOnReturn(MENU_CONTROLLER* c)
{
    // Bound to the activate event. It relies on cardOpen still being set, which ReleaseOnSetup
    // clears on the ready event.
    if (S().cardOpen) KeepResources(c, 1);
}

void ReleaseOnSetup(MENU_CONTROLLER* c)
{
    // Clearing cardOpen at the end makes a later ready event do nothing until a card is opened
    // again.
    if (!S().cardOpen) return;
    KeepResources(c, 0);
    S().cardOpen = 0;
}

void Normalise()
{
    // Only the main order outside a game is put in order here. The pages are rebuilt afterwards
    // because the team record may have been rearranged beneath them.
    if (!S().inGame && !Alternate() && StateTeam() != nullptr) {
        LineupEdit_Normalise(StateTeam());
        Rebuild();
    }
}

}  // namespace

LineupEditState* LineupEdit_GetState() { return &g_edit; }

void LineupEdit_BuildTeam(TEAM_RECORD* team, int32_t row)
{
    // Lays out each page in three passes: the set's saved places, then the active players not yet
    // placed, then the inactive ones. With a five-place group, seven active players p0 to p6 and a
    // saved line-up of p3, p0, p3, none, p5, the page reads p3, p0, p1, p2, p5, p4, p6.
    if (row < 0 || row >= LINEUP_EDIT_ROWS) return;
    LINEUP_EDIT_TEAM& r = S().rows[row];
    // Clears stale pointers left by a longer list. The team comes in by value, so wiping the row
    // loses nothing even when Rebuild passes that same row's team.
    std::memset(&r, 0, sizeof r);
    r.team = team;
    Logo_SetSlot(static_cast<uint32_t>(row), team);
    // Slot 2 follows the first row's team whichever row is being built, so it has to be set after
    // r.team is stored.
    Logo_SetSlot(2, S().rows[0].team);
    if (team == nullptr) return;
    const int32_t count = Rotation_RowCount(team);
    int32_t active = RosterTeam_GetPlayerCount(team);
    // Held to the row count because active bounds every index into the page and the used marks
    // below.
    if (active > count) active = count;
    r.count = count;
    for (int32_t set = 0; set < LINEUP_SETS; ++set) {
        PLAYER_RECORD** page = r.pages[set];
        bool used[TEAM_PLAYER_SLOTS] = {};
        // Searches the active players only, so a saved place naming someone who has left the team
        // or is inactive gives -1 and is treated as open.
        const auto placeOf = [&](const PLAYER_RECORD* p) {
            for (int32_t i = 0; i < active; ++i)
                if (p != nullptr && team->players[i] == p) return i;
            return -1;
        };
        for (int32_t k = 0; k < LINEUP_GROUP_SIZE && k < active; ++k) {
            const int32_t at = placeOf(team->lineup[set][k]);
            // A player saved twice keeps the first place. The second stays null for the next pass,
            // so nobody is listed twice.
            if (at < 0 || used[at]) continue;
            page[k] = team->players[at];
            used[at] = true;
        }
        // Fills the gaps in roster order. next only moves forward, and there are as many gaps as
        // unused active players, so each active player ends up on the page exactly once.
        int32_t next = 0;
        for (int32_t k = 0; k < active; ++k) {
            if (page[k] != nullptr) continue;
            while (next < active && used[next]) ++next;
            if (next >= active) break;
            page[k] = team->players[next];
            used[next] = true;
        }
        // Inactive players follow in roster order at the same rows on every page.
        for (int32_t i = active; i < count; ++i) page[i] = team->players[i];
    }
}

void LineupEdit_Enter(MENU_CONTROLLER* controller)
{
    std::memset(&g_edit, 0, sizeof g_edit);
    S().controller = controller;
    S().ticked = LINEUP_NO_TICK;
    // Must come before the build below, because in modes other than franchise and playoffs
    // LineupList_GetTeam answers with the user team chosen here.
    if (Mode() != LEAGUE_MODE_NONE && GameMode_GetUserTeam() == nullptr) GameMode_InitFocusTeam();
    LineupEdit_BuildTeam(LineupList_GetTeam(0), 0);
    // LineupEdit_SwapRowsOf reads this to decide whether a swap marks the state as changed; it is
    // not the number of rows filled.
    S().teamCount = InOnlineLeague() ? 1 : InFranchise() || InPlayoffs() ? 2 : GameMode_GetListedTeamCount();
}

void LineupEdit_EnterInGame(TEAM_RECORD* home, TEAM_RECORD* away)
{
    std::memset(&g_edit, 0, sizeof g_edit);
    // Makes LineupList_GetTeam answer from the two rows instead of the game mode. It also keeps
    // edits from being normalised or reported on exit. The home team takes row 0, the one the
    // screens show.
    S().inGame = 1;
    S().ticked = LINEUP_NO_TICK;
    LineupEdit_BuildTeam(home, 0);
    LineupEdit_BuildTeam(away, 1);
    S().teamCount = 1;
}

TEAM_RECORD* LineupList_GetTeam(int32_t row)
{
    // Outside a game the row is ignored and the mode's current team is returned. The frame
    // handlers compare that with the built team to notice that the user has moved to another club.
    if (S().inGame) return row >= 0 && row < LINEUP_EDIT_ROWS ? S().rows[row].team : nullptr;
    if (InFranchise()) return Franchise_GetActiveTeam();
    if (InPlayoffs()) return Playoffs_GetCursorUserTeam();
    return GameMode_GetUserTeam();
}

int32_t LineupList_RowCount(int32_t row, int32_t set)
{
    if (row < 0 || row >= LINEUP_EDIT_ROWS) return 0;
    const int32_t n = S().rows[row].count;
    // Situational sets show at most LINEUP_SITUATIONAL_ROWS players. The main and alternate
    // rotations list everyone.
    return set >= 1 && n > LINEUP_SITUATIONAL_ROWS ? int32_t(LINEUP_SITUATIONAL_ROWS) : n;
}

PLAYER_RECORD* LineupList_Entry(int32_t row, int32_t set, int32_t n)
{
    if (row < 0 || row >= LINEUP_EDIT_ROWS || n < 0 || n >= LineupList_RowCount(row, set)) return nullptr;
    const LINEUP_EDIT_TEAM& r = S().rows[row];
    // The alternate order is read straight from the team, not from a built page, so a swap there
    // shows without a rebuild.
    if (set == LINEUP_SET_ALTERNATE) return r.team != nullptr ? r.team->players2[n] : nullptr;
    return set >= 0 && set < LINEUP_SETS ? r.pages[set][n] : nullptr;
}

uint32_t LineupList_StatusText(int32_t n, const PLAYER_RECORD* player)
{
    // An injury label takes the place of the row's usual one, even when the injured player is
    // still able to play.
    if (player != nullptr && PlayerInjury_GetType(player) != 0)
        return PlayerInjury_IsPlayerAvailable(player) ? LINEUP_TEXT_INJURED_ABLE : LINEUP_TEXT_INJURED_OUT;
    return n >= 0 && n < 12 ? LINEUP_TEXT_PLACES[n] : LINEUP_TEXT_BENCH;
}

uint32_t LineupEdit_SwapRows(int32_t row, int32_t set, int32_t c) { return LineupEdit_SwapRowsOf(row, set, c, &S().ticked); }

uint32_t LineupEdit_SwapRowsOf(int32_t row, int32_t set, int32_t c, int32_t* ticked)
{
    // Works in two presses: the first ticks a row, the second swaps it with row c. The result is 0
    // when there is nothing to tell, or the id of the text explaining a refusal. The tick comes in
    // by pointer, so a caller can keep its own instead of the state's.
    TEAM_RECORD* team = row >= 0 && row < LINEUP_EDIT_ROWS ? S().rows[row].team : nullptr;
    PLAYER_RECORD* p = LineupList_Entry(row, set, c);
    if (team == nullptr || p == nullptr || ticked == nullptr) return 0;
    const int32_t t = *ticked;
    if (t == LINEUP_NO_TICK || t == c) {
        // A player who may not play is never ticked; a second press on the ticked row clears it.
        *ticked = t == c ? int32_t(LINEUP_NO_TICK) : Plays(p) ? c : int32_t(LINEUP_NO_TICK);
        return 0;
    }
    // The tick is dropped before the tests that follow, so a refused swap leaves no half-made
    // choice behind and both rows must be picked again.
    PLAYER_RECORD* q = LineupList_Entry(row, set, t);
    *ticked = LINEUP_NO_TICK;
    if (q == nullptr) return 0;
    if (set == LINEUP_SET_ALTERNATE) {
        team->players2[t] = p;
        team->players2[c] = q;
    } else {
        if (!Plays(p) || !Plays(q)) return 0;
        if (set == 0) {
            // p moves to row t and q to row c, so each player is tested against the other's row.
            // If row 2 is a starter's, with 30 minutes, and row 9 has none, the swap is refused
            // outside a game; in a game the minutes trade places too and the new starter gets the
            // 30.
            const bool pNone = Rotation_GetMinutes(p, 0) == 0, qNone = Rotation_GetMinutes(q, 0) == 0;
            if ((t < ROTATION_STARTERS && pNone) || (c < ROTATION_STARTERS && qNone)) {
                if (!S().inGame) return LINEUP_TEXT_NO_MINUTES_STARTER;
                const int32_t m = Rotation_GetMinutes(p, 0);
                Rotation_SetMinutes(p, 0, Rotation_GetMinutes(q, 0));
                Rotation_SetMinutes(q, 0, m);
            }
            // Minutes are cleared by destination: p lands on row t, so it is t that decides
            // whether p drops out of the active places, and c decides for q.
            if (t >= ROTATION_ACTIVE_PLACES) Rotation_SetMinutes(p, 0, 0);
            if (c >= ROTATION_ACTIVE_PLACES) Rotation_SetMinutes(q, 0, 0);
        }
        Lineup_SwapPlayers(team, q, p, set);
        LineupEdit_BuildTeam(team, row);
        if (set == 0 && !S().inGame) {
            // Normalising can alter the team again, so the pages are built a second time.
            // Situational sets and in-game edits stop after the first build.
            LineupEdit_Normalise(team);
            LineupEdit_BuildTeam(team, row);
        }
    }
    // With a single listed team outside franchise and playoffs, as in the online league, a swap
    // does not raise the mark that Lineup_Exit reports.
    if (!(S().teamCount == 1 && !InFranchise() && !InPlayoffs())) S().changed = 1;
    return 0;
}

// ---- Minutes ----

TEXT_HANDLE Rotation_MinutesText(int32_t argument)
{
    // Argument 0 gives the period length, 1 the minutes handed out, 2 those still to hand out and
    // 3 the share of the player under the cursor. The alternate page sums its own minutes.
    TEAM_RECORD* team = StateTeam();
    const int32_t period = GameSettings_GetQuarterLength();
    const int32_t total = Rotation_SumMinutes(team, 0, Alternate() ? 1 : 0);
    switch (argument) {
    case 0: return FranchiseScreen_TextWithInt(LINEUP_TEXT_PERIOD, period);
    case 1: return FranchiseScreen_TextWithInt(LINEUP_TEXT_MINUTES, total);
    case 2: return FranchiseScreen_TextWithInt(LINEUP_TEXT_MINUTES, ROTATION_TEAM_MINUTES - total);
    case 3: {
        if (S().selected == nullptr) return TEXT_HANDLE();
        // The planned share of a 48-minute game, in minutes of the game's own length.
        const int32_t m = Rotation_GetMinutes(S().selected, Alternate() ? 1 : 0), whole = period * 4;
        // Rounds up, so even one planned minute shows as at least 1. With 5-minute quarters the
        // game lasts 20 minutes, and 30 planned minutes come to 12.5, shown as 13.
        return FranchiseScreen_TextWithInt(LINEUP_TEXT_MINUTES, (m * whole + ROTATION_PLAYER_MINUTES - 1) / ROTATION_PLAYER_MINUTES);
    }
    default: return TEXT_HANDLE();
    }
}

float Rotation_MinutesMeter(int32_t argument)
{
    // Argument 0 measures the minutes used, any other value those left. The share is turned into a
    // position from 76 to 147 and divided by 60: empty gives about 1.27, half gives 111 / 60 =
    // 1.85 and full gives 2.45.
    const int32_t total = Rotation_SumMinutes(StateTeam(), 0, Alternate() ? 1 : 0);
    const int32_t value = argument == 0 ? total : ROTATION_TEAM_MINUTES - total;
    return static_cast<float>(76 + static_cast<int32_t>(static_cast<float>(value) / static_cast<float>(ROTATION_TEAM_MINUTES) * 71.0f)) / 60.0f;
}

namespace {

int32_t AskFill(uint32_t, uint32_t text, void* user)
{
    MENU_CONTROLLER* c = static_cast<MENU_CONTROLLER*>(user);
    // With no controller there is nobody to ask, so the answer is the same as going back. Only the
    // fill option gives 0.
    if (c == nullptr) return 1;
    const POPUP_OPTION options[] = {{Text(LINEUP_TEXT_FILL), 0}, {Text(LINEUP_TEXT_GO_BACK), 1}, {TEXT_HANDLE(), 0}};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, Text(text), options, nullptr, c, 1, Menu_GetPad(c), nullptr, 0, 0);
    Popup_Release(&popup);
    return answer == 0 ? 0 : 1;
}

}  // namespace

int32_t Rotation_Check(MENU_CONTROLLER* controller)
{
    TEAM_RECORD* teams[FRANCHISE_SLOTS] = {};
    int32_t n = 0;
    // In a franchise every team held by a user is checked, not just the shown one. Elsewhere, or
    // when no slot has a team, the shown team alone is checked, and with no team at all the check
    // passes.
    if (InFranchise() && !S().inGame) {
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
            if (TEAM_RECORD* t = Franchise_GetUserSlotTeam(slot)) teams[n++] = t;
    }
    if (n == 0 && StateTeam() != nullptr) teams[n++] = StateTeam();
    for (int32_t i = 0; i < n; ++i) {
        if (teams[i] == StateTeam()) Rebuild();
        if (!Rotation_Validate(teams[i], AskFill, controller)) {
            // A failed check returns the user to the top of the main rotation.
            S().set = 0;
            S().cursor = 0;
            Rebuild();
            return 0;
        }
    }
    // Validation can fill in a rotation through AskFill, so the pages are refreshed even when
    // everything passed.
    Rebuild();
    return 1;
}

// ---- Events ----

void Lineup_Exit(MENU_CONTROLLER*)
{
    if (InOnlineLeague()) S().onlineMark = 0;
    // Reported once on leaving, however many edits were made. In-game edits are not reported.
    if (!S().inGame && S().changed) UserSlot_SetState(USER_SLOT_STATE_LINEUP, 1);
}

void Lineup_OpenPlayerCard(MENU_CONTROLLER* controller)
{
    // Tells the activate and ready handlers that the next return to this screen comes from the
    // card.
    S().cardOpen = 1;
    PlayerCard_OpenSelectedWithTeam(controller, StateTeam());
}

void Lineup_PointerClick(MENU_CONTROLLER* controller)
{
    if (controller == nullptr || Popup_IsShowing(controller)) return;
    // A click on an arrow is sent on as the matching menu event, so pointer and pad share the same
    // handlers. Clicks are ignored while a popup is up.
    const int32_t arrow = Menu_GetClickedArrowEvent(controller);
    if (arrow != 0) Menu_SendEvent(controller, 0, arrow);
}

void Rotation_Entered(MENU_CONTROLLER* controller)
{
    KeepOnReturn(controller);
    if (!InFranchise()) return;
    TEAM_RECORD* team = Franchise_GetActiveTeam();
    // Five players are enough to stay; with four the user is told why and sent to the calendar.
    // The name handle is released only after the message built from it has been shown.
    if (Franchise_GetTeamPlayerCount(team) >= FRANCHISE_MIN_PLAYERS) return;
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    Franchise_ShowInfo(FranchiseScreen_TextWithText(LINEUP_TEXT_TOO_FEW, &name), controller);
    TextHandle_Release(&name);
    if (controller != nullptr) Menu_PopToBaseAndReplace(controller, &FranchiseMenu_Calendar_DefaultMenu);
}

void Rotation_PageSetup(MENU_CONTROLLER* controller)
{
    ReleaseOnSetup(controller);
    // Dropped here and set again by Rotation_Frame once the cursor is known to be inside the list.
    S().selected = nullptr;
    Logo_SetSlot(LOGO_SLOT_STATE_TEAM, StateTeam());
    if (S().set == 0) Normalise();
}

namespace {

constexpr uint32_t kResetButton = 0x4000u;
constexpr uint32_t kTextAskReset = 0x7D9334BFu, kTextExchanged = 0xAD933E49u;

bool ResetPressed(MENU_CONTROLLER* c)
{
    for (int32_t slot = 0; slot < 14; ++slot)
        if (Menu_GetPadButtons(c, slot, 0) & kResetButton) return true;
    return false;
}

// The shown rotation computed afresh; the alternate one computes through the main rotation.
void ResetRotation(TEAM_RECORD* team)
{
    const bool alternate = Alternate();
    // The minutes cleared and the fill below work on the main rotation, so the alternate one is
    // swapped in first and swapped back after. Leaving out the second swap would leave the two
    // exchanged.
    if (alternate) Rotation_SwapWithAlternate(team, 0);
    for (int32_t i = 0; i < Rotation_RowCount(team); ++i) Rotation_SetMinutes(team->players[i], 0, 0);
    Rotation_AutoFill(team);
    if (alternate) Rotation_SwapWithAlternate(team, 0);
    Rebuild();
    S().minutesChanged = 1;
    if (InFranchise() || InPlayoffs()) S().changed = 1;
}

}  // namespace

void Rotation_Frame(MENU_CONTROLLER* controller)
{
    if (controller != nullptr && StateTeam() != nullptr && ResetPressed(controller) &&
        Popup_AskYesNo(controller, Text(kTextAskReset), Menu_GetPad(controller)) == 1)
        ResetRotation(StateTeam());
    S().alternateShown = Alternate() ? 1 : 0;
    // Catches a team change made elsewhere in the mode. It comes before the clamp and the
    // selection, which depend on the new team's list.
    if (!S().inGame && LineupList_GetTeam(0) != StateTeam()) LineupEdit_BuildTeam(LineupList_GetTeam(0), 0);
    S().teamSwitched = 0;
    ClampCursor();
    Logo_SetSlot(LOGO_SLOT_STATE_TEAM, StateTeam());
    S().selected = LineupList_Entry(0, S().set, S().cursor);
    if (LAYOUT_INSTANCE* layout = controller != nullptr ? Menu_GetLayout(controller) : nullptr)
        for (int32_t m = 0; m < 2; ++m) Layout_SetElementTime(layout, ROTATION_METER_ELEMENTS[m], Rotation_MinutesMeter(m));
}

void Rotation_Back(MENU_CONTROLLER* controller)
{
    // A failed check must still mark the event as handled, so that the user stays on this screen.
    if (Rotation_Check(controller))
        SlideOnNav_StandardBack(controller);
    else
        Menu_MarkBackHandled(controller);
}

void Rotation_NavButton(MENU_CONTROLLER* controller)
{
    if (Rotation_Check(controller)) SlideOnNav_NavButton(controller);
}

void Rotation_Continue(MENU_CONTROLLER* controller)
{
    if (InOnlineLeague()) return;
    // The note appears at most once per visit, since warned stays set until entry clears the
    // state.
    if (!InFranchise() && S().minutesChanged && !S().warned && GameSettings_GetOptionWord(kCoachSetting7) != 1) {
        S().warned = 1;
        S().minutesChanged = 0;
        Message(controller, LINEUP_TEXT_MINUTES_NOTE);
    }
    Rotation_Check(controller);
}

namespace {

void Step(MENU_CONTROLLER* controller, bool add)
{
    TEAM_RECORD* team = StateTeam();
    // Situational sets carry no minutes. The cursor goes in as a local copy, because the minute
    // functions can move it, and is stored only when the change was accepted; a refusal just shows
    // its message.
    if (team == nullptr || S().set > 0) return;
    int32_t cursor = S().cursor;
    const uint32_t message = add ? Rotation_AddMinute(team, Alternate() ? 1 : 0, &cursor) : Rotation_RemoveMinute(team, Alternate() ? 1 : 0, &cursor);
    if (message != 0) {
        Message(controller, message);
        return;
    }
    S().cursor = cursor;
    Rebuild();
    if (InFranchise() || InPlayoffs()) S().changed = 1;
    S().minutesChanged = 1;
}
void AddMinute(MENU_CONTROLLER* c) { Step(c, true); }
void RemoveMinute(MENU_CONTROLLER* c) { Step(c, false); }

void Up(MENU_CONTROLLER*)
{
    if (S().cursor > 0) --S().cursor;
}
void Down(MENU_CONTROLLER*)
{
    if (S().cursor + 1 < LineupList_RowCount(0, S().set)) ++S().cursor;
}

void Accept(MENU_CONTROLLER* c)
{
    const uint32_t message = LineupEdit_SwapRows(0, S().set, S().cursor);
    Message(c, message);
}

// The rotation's team arrows: the franchise switches between the main and alternate pages, the
// other modes step to another club once the shown one passes the check.
void RotationTeam(MENU_CONTROLLER* c, int32_t step)
{
    if (InFranchise() || InOnlineLeague()) {
        S().set = S().set == 0 ? int32_t(LINEUP_SET_ALTERNATE) : 0;
    } else {
        // The check looks at the team still shown, so it has to pass before the mode moves on to
        // another one.
        if (!Rotation_Check(c)) return;
        if (InPlayoffs())
            step > 0 ? Playoffs_NextUserTeam() : Playoffs_PrevUserTeam();
        else
            step > 0 ? GameMode_NextFocusTeam() : GameMode_PrevFocusTeam();
        S().teamSwitched = 1;
        LineupEdit_BuildTeam(LineupList_GetTeam(0), 0);
    }
    // The tick is a row number, not a player, so it would point at someone else in the new list.
    S().ticked = LINEUP_NO_TICK;
    ClampCursor();
    Logo_SetSlot(LOGO_SLOT_STATE_TEAM, StateTeam());
}
// The franchise's exchange of the main and alternate rotations, kept.
void RotationExchange(MENU_CONTROLLER* c)
{
    TEAM_RECORD* team = StateTeam();
    if (!InFranchise() || team == nullptr) return;
    Rotation_SwapWithAlternate(team, 1);
    // Has to come before Normalise, which does nothing while the alternate page is shown.
    S().set = 0;
    S().cursor = 0;
    S().ticked = LINEUP_NO_TICK;
    Rebuild();
    Normalise();
    S().changed = 1;
    Message(c, kTextExchanged);
    Rotation_Check(c);
}

void RotationNextTeam(MENU_CONTROLLER* c) { RotationTeam(c, 1); }
void RotationPrevTeam(MENU_CONTROLLER* c) { RotationTeam(c, -1); }

// The situational line-up screen: pages 1..6, another club by the team arrows.
void LineupEnter(MENU_CONTROLLER* c)
{
    LineupEdit_Enter(c);
    // Set after LineupEdit_Enter, which clears the whole state and would put it back to the main
    // rotation.
    S().set = 1;
}
void LineupPage(int32_t step)
{
    // Adding the number of sets keeps the remainder from going negative. With six sets, stepping
    // back from 1 gives (0 - 1 + 6) % 6 + 1 = 6, and stepping on from 6 gives 12 % 6 + 1 = 1.
    S().set = (S().set - 1 + step + LINEUP_SITUATIONAL_SETS) % LINEUP_SITUATIONAL_SETS + 1;
    S().ticked = LINEUP_NO_TICK;
    ClampCursor();
}
void LineupNextPage(MENU_CONTROLLER*) { LineupPage(1); }
void LineupPrevPage(MENU_CONTROLLER*) { LineupPage(-1); }
void LineupTeam(int32_t step)
{
    // Moves only the mode's own choice of team; LineupFrame then sees the difference and builds
    // the new one. In a franchise or a game the team stays fixed.
    if (InFranchise() || S().inGame) return;
    if (InPlayoffs())
        step > 0 ? Playoffs_NextUserTeam() : Playoffs_PrevUserTeam();
    else
        step > 0 ? GameMode_NextFocusTeam() : GameMode_PrevFocusTeam();
    S().teamSwitched = 1;
}
void LineupNextTeam(MENU_CONTROLLER*) { LineupTeam(1); }
void LineupPrevTeam(MENU_CONTROLLER*) { LineupTeam(-1); }
void LineupFrame(MENU_CONTROLLER*)
{
    if (!S().inGame && LineupList_GetTeam(0) != StateTeam()) LineupEdit_BuildTeam(LineupList_GetTeam(0), 0);
    S().teamSwitched = 0;
    ClampCursor();
    S().selected = LineupList_Entry(0, S().set, S().cursor);
}

// ---- Layout: the list's rows (number, name, label, position, minutes) and title, the minutes ----

void ListField(void* a)
{
    const uint32_t user = FranchiseScreen_LayoutUser(a);
    // The low byte is the row and the bits above it the column, so 0x203 is the label of row 3.
    const int32_t row = static_cast<int32_t>(user & 0xFFu), column = static_cast<int32_t>(user >> 8);
    if (row == TITLE_FIELD) {
        if (S().set >= 1) FranchiseScreen_SetLayoutText(a, Text(LINEUP_TEXT_SET_TITLES[S().set - 1]));
        else if (InPlayoffs()) FranchiseScreen_SetLayoutText(a, RosterTeam_GetNameText1(StateTeam()));
        else FranchiseScreen_SetLayoutText(a, Text(Alternate() ? LINEUP_TEXT_ALTERNATE_TITLE : LINEUP_TEXT_MAIN_TITLE));
        return;
    }
    const PLAYER_RECORD* p = LineupList_Entry(0, S().set, row);
    // Rows past the end of the list get neither text nor colour from here.
    if (p == nullptr) return;
    // The cursor's colour wins over the tick's. A ticked row elsewhere is the row colour masked to
    // 0xFF80C080, a green tint.
    FranchiseScreen_SetLayoutColour(a, row == S().cursor ? kCursorColour : row == S().ticked ? kRowColour & 0xFF80FF80u : kRowColour);
    switch (column) {
    case COLUMN_NUMBER: FranchiseScreen_SetLayoutText(a, FranchiseScreen_TextWithInt(LINEUP_TEXT_MINUTES, row + 1)); break;
    case COLUMN_NAME: FranchiseScreen_SetLayoutText(a, FranchiseScreen_PlayerName(p)); break;
    case COLUMN_LABEL: FranchiseScreen_SetLayoutText(a, Text(LineupList_StatusText(row, p))); break;
    case COLUMN_POSITION: FranchiseScreen_SetLayoutText(a, RosterPlayer_GetPositionText(p)); break;
    case COLUMN_MINUTES:
        // Shown for the main and alternate rotations only, as situational sets have no minutes.
        if (S().set <= 0) FranchiseScreen_SetLayoutText(a, FranchiseScreen_TextWithInt(LINEUP_TEXT_MINUTES, Rotation_GetMinutes(p, Alternate() ? 1 : 0)));
        break;
    default: break;
    }
}

void MinutesField(void* a) { FranchiseScreen_SetLayoutText(a, Rotation_MinutesText(static_cast<int32_t>(FranchiseScreen_LayoutUser(a)))); }

const char* const kColumns[COLUMNS] = {"NUMBER", "NAME", "LABEL", "POSITION", "MINUTES"};

struct LIST_TEXTS {
    // Room for each row's columns, the title and the minute texts, plus one entry left zeroed
    // after them. MakeListTexts fills in exactly that many, so new fields need this size raised.
    LAYOUT_TEXT_ENTRY entries[int32_t(LINEUP_LIST_ROWS) * int32_t(COLUMNS) + 1 + int32_t(MINUTE_TEXTS) + 1];
};
LIST_TEXTS MakeListTexts()
{
    LIST_TEXTS t{};
    int32_t n = 0;
    char name[32];
    for (int32_t row = 0; row < LINEUP_LIST_ROWS; ++row)
        for (int32_t column = 0; column < COLUMNS; ++column) {
            // Builds names such as ROW3_NAME and hashes them at once, which is why one buffer can
            // serve every entry. The same row and column go into the user word that ListField
            // unpacks.
            std::snprintf(name, sizeof name, "ROW%d_%s", row, kColumns[column]);
            t.entries[n++] = {LINEUP_LIST_ELEMENT, Hash_Narrow(name), ListField, static_cast<uint32_t>(row) | static_cast<uint32_t>(column) << 8};
        }
    t.entries[n++] = {LINEUP_LIST_ELEMENT, Hash_NarrowConst("TITLE"), ListField, uint32_t(TITLE_FIELD)};
    for (int32_t m = 0; m < MINUTE_TEXTS; ++m) {
        std::snprintf(name, sizeof name, "MINUTES%d", m);
        t.entries[n++] = {LINEUP_LIST_ELEMENT, Hash_Narrow(name), MinutesField, static_cast<uint32_t>(m)};
    }
    return t;
}
// The callback table keeps a pointer to these entries, not a copy, so they have to live as long as
// the menus do.
const LIST_TEXTS g_listTexts = MakeListTexts();
const LAYOUT_CALLBACK_TABLE kListCallbacks = {g_listTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kNothing[] = {MenuAction_End()};
const MENU_ACTION kEnter[] = {MenuAction_Call(LineupEdit_Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Lineup_Exit), MenuAction_End()};
const MENU_ACTION kEntered[] = {MenuAction_Call(Rotation_Entered), MenuAction_End()};
const MENU_ACTION kSetup[] = {MenuAction_Call(Rotation_PageSetup), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Rotation_Frame), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(Rotation_Back), MenuAction_End()};
const MENU_ACTION kContinue[] = {MenuAction_Call(Rotation_Continue), MenuAction_End()};
const MENU_ACTION kAdd[] = {MenuAction_Call(AddMinute), MenuAction_End()};
const MENU_ACTION kRemove[] = {MenuAction_Call(RemoveMinute), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(Lineup_OpenPlayerCard), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(Lineup_PointerClick), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_ACTION kAccept[] = {MenuAction_Call(Accept), MenuAction_End()};
const MENU_ACTION kNextTeam[] = {MenuAction_Call(RotationNextTeam), MenuAction_End()};
const MENU_ACTION kPrevTeam[] = {MenuAction_Call(RotationPrevTeam), MenuAction_End()};
const MENU_ACTION kExchange[] = {MenuAction_Call(RotationExchange), MenuAction_End()};
const MENU_EVENT_PAIR kRotationEvents[] = {
    {MENU_EVENT_ENTER, kEnter},       {MENU_EVENT_EXIT, kExit},          {MENU_EVENT_ACTIVATE, kEntered},
    {MENU_EVENT_READY, kSetup},       {MENU_EVENT_FRAME, kFrame},        {MENU_EVENT_BACK, kBack},
    {MENU_EVENT_SELECT, kContinue},   {MENU_EVENT_QUICKNAV_CHOICE, kContinue},
    {MENU_EVENT_PREVIOUS, kAdd},      {MENU_EVENT_NEXT, kRemove},        {MENU_EVENT_BUTTON_8000, kCard},
    {MENU_EVENT_POINTER_CLICK, kClick}, {MENU_EVENT_ONLINE_CHANGED, kNothing},
    {MENU_EVENT_UP, kUp},             {MENU_EVENT_DOWN, kDown},          {MENU_EVENT_CONFIRM, kAccept},
    {MENU_EVENT_INCREASE, kNextTeam}, {MENU_EVENT_DECREASE, kPrevTeam},  {MENU_EVENT_ALTERNATE, kExchange},
    {0, nullptr},
};

const MENU_ACTION kLineupEnter[] = {MenuAction_Call(LineupEnter), MenuAction_End()};
const MENU_ACTION kLineupEntered[] = {MenuAction_Call(KeepOnReturn), MenuAction_End()};
const MENU_ACTION kLineupReady[] = {MenuAction_Call(ReleaseOnSetup), MenuAction_End()};
const MENU_ACTION kLineupFrame[] = {MenuAction_Call(LineupFrame), MenuAction_End()};
const MENU_ACTION kLineupNextPage[] = {MenuAction_Call(LineupNextPage), MenuAction_End()};
const MENU_ACTION kLineupPrevPage[] = {MenuAction_Call(LineupPrevPage), MenuAction_End()};
const MENU_ACTION kLineupBack[] = {MenuAction_Call(SlideOnNav_BarScreenBack), MenuAction_End()};
const MENU_ACTION kLineupNextTeam[] = {MenuAction_Call(LineupNextTeam), MenuAction_End()};
const MENU_ACTION kLineupPrevTeam[] = {MenuAction_Call(LineupPrevTeam), MenuAction_End()};
// Unlike the rotation table, back goes straight to the bar screen's handler without a rotation
// check, and left and right turn the pages.
const MENU_EVENT_PAIR kLineupEvents[] = {
    {MENU_EVENT_ENTER, kLineupEnter},     {MENU_EVENT_EXIT, kExit},            {MENU_EVENT_READY, kLineupReady},
    {MENU_EVENT_ACTIVATE, kLineupEntered},
    {MENU_EVENT_FRAME, kLineupFrame},     {MENU_EVENT_SELECT, kNothing},       {MENU_EVENT_ONLINE_CHANGED, kNothing},
    {MENU_EVENT_QUICKNAV_CHOICE, kNothing}, {MENU_EVENT_BUTTON_8000, kCard},   {MENU_EVENT_POINTER_CLICK, kClick},
    {MENU_EVENT_UP, kUp},                 {MENU_EVENT_DOWN, kDown},            {MENU_EVENT_CONFIRM, kAccept},
    {MENU_EVENT_RIGHT, kLineupNextPage},  {MENU_EVENT_LEFT, kLineupPrevPage},  {MENU_EVENT_PREVIOUS, kLineupNextPage},
    {MENU_EVENT_NEXT, kLineupPrevPage},   {MENU_EVENT_INCREASE, kLineupNextTeam}, {MENU_EVENT_DECREASE, kLineupPrevTeam},
    {MENU_EVENT_BACK, kLineupBack},
    {0, nullptr},
};

}  // namespace

namespace {
const MENU_NAVIGATION kLineupNavigation = {SlideOnNav_NavButton, nullptr};
// Navigating away from a rotation passes through Rotation_Check first, while the line-up screen
// uses the plain button handler.
const MENU_NAVIGATION kRotationNavigation = {Rotation_NavButton, &SlideOnNav_MainMenu};
}  // namespace

const MENU_DEFINITION TeamLineupMenu = Menu_StandardPage(u"TeamLineupMenu", kLineupEvents, u"situational_lineup",
                                                         MENU_DEF_BACK | MENU_DEF_SELECT, &kListCallbacks, &kLineupNavigation);
// The three rotation menus differ only in name. They share events, layout and callbacks, and the
// handlers ask for the game mode as they run.
const MENU_DEFINITION TeamRotationMenu = Menu_StandardPage(u"TeamRotationMenu", kRotationEvents, u"player_rotation",
                                                           MENU_DEF_BACK | MENU_DEF_SELECT, &kListCallbacks, &kRotationNavigation);
const MENU_DEFINITION TeamRotationMenu_Franchise =
    Menu_StandardPage(u"TeamRotationMenu_Franchise", kRotationEvents, u"player_rotation", MENU_DEF_BACK | MENU_DEF_SELECT,
                      &kListCallbacks, &kRotationNavigation);
const MENU_DEFINITION TeamRotationMenu_Playoffs =
    Menu_StandardPage(u"TeamRotationMenu_Playoffs", kRotationEvents, u"player_rotation", MENU_DEF_BACK | MENU_DEF_SELECT,
                      &kListCallbacks, &kRotationNavigation);
