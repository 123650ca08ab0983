/*
 * Runs the draft and lottery pages of a franchise. Each draft page's frame handler calls
 * Draft_Tick, which counts the clock down and picks for computer teams; an accepted pick goes
 * through Draft_MakePick, which takes the prospect, advances the pick and lets Draft_NextPick
 * restart the clock and choose the page. The position in the draft lives in the franchise state,
 * while g_draft holds only the clock, cursors and refresh flags, so Draft_Start must clear it
 * before the first pick. The lottery pages move from odds to countdown to results and share
 * g_lottery, whose mode decides what a row shows.
 */
#include "hpl/code/menus/draftscreens.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/simcentral.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/prospectcard.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/prospectscreens.h"
#include "hpl/code/menus/franchisebars.h"

namespace {

enum : int32_t {
    PHASE_LOTTERY_DONE = 5,
    PHASE_DRAFT_DONE = 7,
    // Bit 4 of a player's flags, value 16; Draft_ConfirmPick ignores a player without it.
    PROSPECT_MARK = 1 << 4,
    ROSTER_POSITIONS = 5,
};

// Screen state shared by the three draft pages. The three refresh fields are requests: other code
// sets them and SummaryFrame acts on them and clears them at its next run, so the cursor moves
// only while the summary is the top page.
struct DRAFT_SCREEN_STATE {
    // Seconds left for the current pick. It runs for computer teams too, where it sets the pause
    // before their pick.
    float clock;
    // Once set, user teams count as computer teams for the rest of the draft. Only the reset in
    // Draft_Start clears it.
    int32_t computerFinishing;
    int32_t refreshRound;
    int32_t refreshLast;
    int32_t refreshFirst;
    int32_t shownRound;
    int32_t summaryCursor;
    int32_t boardCursor;
    int32_t scoutedCursor;
};
DRAFT_SCREEN_STATE g_draft;

// State of the lottery pages. The enter handler of each page sets the mode, and the row functions
// read it, so the same row can name different teams on different pages.
struct LOTTERY_SCREEN_STATE {
    int32_t mode;
    // How many rows the countdown has uncovered, counted from the last row upwards.
    int32_t revealed;
    float timer;
};
LOTTERY_SCREEN_STATE g_lottery;

// A pick entry's owner; the table's bytes come from save data, so an owner outside the league is
// no team.
int32_t OwnerOf(int32_t round, int32_t pick)
{
    // This range check also covers the end of the draft: with the round at 2 the result is -1, so
    // Draft_GetPickTeam gives null instead of reading past the table.
    if (round < 0 || round >= DRAFT_ROUNDS || pick < 0 || pick >= DRAFT_PICKS_PER_ROUND) return -1;
    const int32_t owner = Franchise_GetState()->pickOwnership[0][round][pick][0];
    return owner < FRANCHISE_TEAMS && GameMode_GetTeam(owner) != nullptr ? owner : -1;
}

// Gives null both for a null player and for one who is not in the prospect list, so callers need a
// single test.
PROSPECT_ENTRY* EntryOf(const PLAYER_RECORD* player)
{
    const int32_t i = player != nullptr ? ProspectList_FindIndex(player) : -1;
    return i >= 0 ? ProspectList_GetEntry(i) : nullptr;
}

// Does not check its indexes. Callers must pass a round and a pick inside the table, as
// Draft_GetPickedPlayer and Draft_FindOverallPick do.
PLAYER_RECORD* PickedAt(int32_t round, int32_t pick)
{
    const auto* e = static_cast<const PROSPECT_ENTRY*>(Franchise_GetState()->draftPicksMade[round][pick]);
    return e != nullptr ? e->player : nullptr;
}

// The pick moves on; after pick 29 of a round the next round begins (round 2: the draft is over).
void AdvancePick()
{
    FRANCHISE_STATE* s = Franchise_GetState();
    if (++s->draftPick >= DRAFT_PICKS_PER_ROUND) {
        s->draftPick = 0;
        ++s->draftRound;
    }
    // Asks the summary to follow the new round and move its cursor to the latest pick. The clock
    // is not touched here, so a caller must restart it, through Draft_NextPick or directly as
    // Draft_Tick does.
    g_draft.refreshRound = 1;
    g_draft.refreshLast = 1;
}

// The team's name handle is released once the text is built; the returned handle is the caller's
// to release.
TEXT_HANDLE TeamText(uint32_t id, const TEAM_RECORD* team)
{
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    TEXT_HANDLE out = FranchiseScreen_TextWithText(id, &name);
    TextHandle_Release(&name);
    return out;
}

void ClockText(MENU_CONTROLLER* menu)
{
    // The clock can fall below zero before the pick is made, so it is held at 0 for display.
    // Fractions are cut off: 75.9 seconds becomes 75, shown as 1 minute and 15 seconds.
    const int32_t whole = g_draft.clock > 0.0f ? static_cast<int32_t>(g_draft.clock) : 0;
    int32_t minutes = whole / 60, seconds = whole % 60;
    TEXT_HANDLE format = DRAFT_TEXT_CLOCK | 1u, out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&minutes), TextArg(&seconds)}};
    TextHandle_MakeFormatted(&out, &format, args);
    Menu_SetPageText(menu, DRAFT_PAGE_TEXT_CLOCK, out);
    TextHandle_Release(&out);
}

// The franchise's choice for the team on the clock; a pick nobody can make (no team, no prospect
// left) is passed rather than held, so the draft always reaches its end.
void ComputerPick(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* team = Draft_GetPickTeam();
    PROSPECT_ENTRY* choice = team != nullptr ? Draft_ComputerChoice(team) : nullptr;
    // Only the passed pick is advanced here. When Draft_MakePick accepts a player it advances the
    // pick and calls Draft_NextPick itself, so doing it again after that call would skip a team.
    if (choice == nullptr || choice->player == nullptr) {
        AdvancePick();
        Draft_NextPick(menu);
        return;
    }
    Draft_MakePick(menu, choice->player);
}

}  // namespace

// ---- The draft ----

void Draft_Start(MENU_CONTROLLER* menu, float value)
{
    Franchise_GetState()->draftScreenValue = value;
    // Must come before Draft_NextPick, which starts the clock in this same struct. It also clears
    // a computerFinishing left over from an earlier draft.
    g_draft = DRAFT_SCREEN_STATE{};
    Draft_ResetCursor();
    // The summary is pushed first because Draft_NextPick replaces the top page. Without it, the
    // page that started the draft would be the one replaced when a user team picks first.
    if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_DraftSummary);
    Draft_NextPick(menu);
}

// Sets up the pick that the franchise state now points at. A user team gets the board, with itself
// made the active team so that several user teams can pick in turn; for a computer team or a
// finished draft the summary is shown. With no menu only the clock and the board cursor are reset.
void Draft_NextPick(MENU_CONTROLLER* menu)
{
    g_draft.clock = DRAFT_CLOCK_START;
    g_draft.boardCursor = 0;
    if (menu == nullptr) return;
    if (Draft_IsUserOnClock()) {
        TEAM_RECORD* team = Draft_GetPickTeam();
        if (Menu_GetTop(menu) == &FranchiseMenu_DraftSummary) g_draft.refreshFirst = 1;
        Franchise_SetActiveTeam(team);
        TEXT_HANDLE message = TeamText(DRAFT_TEXT_ON_CLOCK, team);
        Franchise_ShowInfo(message, menu);
        TextHandle_Release(&message);
        Menu_Replace(menu, &FranchiseMenu_Draft);
        SlideOnNav_OpenFranchiseBar(menu, &FranchiseMenu_SlideOnDraftNav, 1);
        return;
    }
    // Replaced only when another page is on top, so a run of computer picks does not open the
    // summary again for each one.
    if (Menu_GetTop(menu) != &FranchiseMenu_DraftSummary) Menu_Replace(menu, &FranchiseMenu_DraftSummary);
}

// Takes the player for the team on the clock. When the draft is over, the pick has no team, or the
// player is unlisted or already drafted, it returns with nothing changed, and the same pick stays
// on the clock.
void Draft_MakePick(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    TEAM_RECORD* team = Draft_GetPickTeam();
    PROSPECT_ENTRY* entry = EntryOf(player);
    if (Draft_IsOver() || team == nullptr || entry == nullptr || entry->draftedBy >= 0) return;
    Draft_TakeProspect(team, entry, menu);
    Menu_SetSoundsEnabled(1);
    AdvancePick();
    Draft_NextPick(menu);
}

int32_t Draft_GetPickTeamIndex()
{
    const FRANCHISE_STATE* s = Franchise_GetState();
    return OwnerOf(s->draftRound, s->draftPick);
}

TEAM_RECORD* Draft_GetPickTeam()
{
    const int32_t t = Draft_GetPickTeamIndex();
    return t >= 0 ? GameMode_GetTeam(t) : nullptr;
}

// The draft has rounds 0 and 1. AdvancePick leaves the round at 2 after the last pick, and a
// negative round also counts as over, so it never reaches the tables as an index.
int32_t Draft_IsOver()
{
    const FRANCHISE_STATE* s = Franchise_GetState();
    return s->draftRound > 1 || s->draftRound < 0 ? 1 : 0;
}

int32_t Draft_IsUserOnClock()
{
    // With computerFinishing set no team counts as the user's, which is what lets the loop in
    // Draft_Tick run through the user's own picks without waiting.
    if (g_draft.computerFinishing != 0 || Draft_IsOver()) return 0;
    const TEAM_RECORD* team = Draft_GetPickTeam();
    return team != nullptr && GameMode_IsUserTeam(team) ? 1 : 0;
}

PLAYER_RECORD* Draft_GetPickedPlayer(int32_t round, int32_t index)
{
    // For both rounds the index runs on across them: 34 splits into round 1 and pick 4, both
    // counted from 0. The check below comes after the split, so 60 gives round 2 and is refused,
    // and -1 stays a negative index and is refused as well.
    if (round == DRAFT_ROUND_BOTH) {
        round = index / DRAFT_PICKS_PER_ROUND;
        index %= DRAFT_PICKS_PER_ROUND;
    }
    if (round < 0 || round >= DRAFT_ROUNDS || index < 0 || index >= DRAFT_PICKS_PER_ROUND) return nullptr;
    return PickedAt(round, index);
}

// Searches the picks made and returns the overall number counted from 1, leaving 0 free to mean
// undrafted. Round 1, pick 4, both counted from 0, gives 1 * 30 + 4 + 1 = 35.
int32_t Draft_FindOverallPick(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t pick = 0; pick < DRAFT_PICKS_PER_ROUND; ++pick)
            if (PickedAt(round, pick) == player) return round * DRAFT_PICKS_PER_ROUND + pick + 1;
    return 0;
}

TEXT_HANDLE Draft_MakePickText(const PLAYER_RECORD* player)
{
    const int32_t overall = Draft_FindOverallPick(player);
    if (overall == 0) return TEXT_HANDLE(DRAFT_TEXT_UNDRAFTED | 1u);
    // Undoes the overall number into a round and a pick counted from 1: 35 gives 34 / 30 + 1 = 2
    // and 34 % 30 + 1 = 5. OwnerOf counts from 0, hence the subtractions in the next line.
    int32_t round = (overall - 1) / DRAFT_PICKS_PER_ROUND + 1, pick = (overall - 1) % DRAFT_PICKS_PER_ROUND + 1;
    TEXT_HANDLE name = RosterTeam_GetNameText1(GameMode_GetTeam(OwnerOf(round - 1, pick - 1)));
    TEXT_HANDLE format = DRAFT_TEXT_PICK | 1u, out{};
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&round), TextArg(&pick), TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&name);
    return out;
}

// One frame of the draft: runs the clock, updates the page texts, then makes every pick that is
// due. It can replace the top page through Draft_NextPick, so a caller that goes on to update its
// own page must first check that it is still on top.
void Draft_Tick(MENU_CONTROLLER* menu, float frameTime)
{
    const float before = g_draft.clock;
    g_draft.clock -= frameTime;
    if (Draft_IsUserOnClock()) {
        if (menu != nullptr) {
            ClockText(menu);
            Menu_SetPageText(menu, DRAFT_PAGE_TEXT_STATUS, TEXT_HANDLE());
        }
        // Comparing the clock before and after this frame shows the warning only in the frame that
        // crosses the limit. Testing the new value alone would repeat it every frame until the
        // pick.
        if (before > DRAFT_CLOCK_WARNING && g_draft.clock <= DRAFT_CLOCK_WARNING) {
            if (menu != nullptr) QuickNav_Close(menu);
            Franchise_ShowInfo(DRAFT_TEXT_CLOCK_WARNING | 1u, menu);
        }
        // When a user team runs out of time the computer chooses for it. That restarts the clock
        // through Draft_NextPick, so the message does not come again in the next frame.
        if (g_draft.clock < 0.0f) {
            if (menu != nullptr) QuickNav_Close(menu);
            Franchise_ShowInfo(DRAFT_TEXT_TIME_UP | 1u, menu);
            ComputerPick(menu);
        }
    } else if (menu != nullptr && !Draft_IsOver()) {
        Menu_SetPageText(menu, DRAFT_PAGE_TEXT_STATUS, TEXT_HANDLE(DRAFT_TEXT_COMPUTER_PICKING | 1u));
        Menu_SetPageText(menu, DRAFT_PAGE_TEXT_CLOCK, TEXT_HANDLE());
    } else if (menu != nullptr) {
        Menu_SetPageText(menu, DRAFT_PAGE_TEXT_CLOCK, TEXT_HANDLE());
        Menu_SetPageText(menu, DRAFT_PAGE_TEXT_STATUS, TEXT_HANDLE());
        Menu_SetPageText(menu, DRAFT_PAGE_TEXT_COMPLETE, TEXT_HANDLE(DRAFT_TEXT_COMPLETE | 1u));
    }
    // Two rounds of thirty: no more picks than that, whatever the table holds.
    for (int32_t guard = 0; guard < DRAFT_ROUNDS * DRAFT_PICKS_PER_ROUND && !Draft_IsOver(); ++guard) {
        // A pick whose owner is not in the league is passed at once.
        if (Draft_GetPickTeam() == nullptr) {
            // Draft_NextPick is not called for a pick without a team, so the clock is restarted
            // here. Otherwise the next team would inherit the time already used.
            AdvancePick();
            g_draft.clock = DRAFT_CLOCK_START;
            continue;
        }
        // Normally the loop stops at a user team, or at a computer team whose pause has not run
        // down to DRAFT_CLOCK_COMPUTER. With computerFinishing set it never stops here, so all the
        // remaining picks are made within this one call.
        if ((Draft_IsUserOnClock() || g_draft.clock > DRAFT_CLOCK_COMPUTER) && g_draft.computerFinishing == 0) break;
        ComputerPick(menu);
    }
}

// Select on the summary, the board and the scouted list all lead here. After the last pick it
// completes the draft, closes the page and moves the phase on; before that it offers to let the
// computer finish.
void Draft_FinishOrHandOver(MENU_CONTROLLER* menu)
{
    if (Draft_IsOver()) {
        Draft_Finish();
        if (menu != nullptr) Menu_Pop(menu);
        GameMode_SetPhase(PHASE_DRAFT_DONE);
        // Comes after the phase change, so the entries are refreshed with the new phase already
        // set.
        QuickNav_RefreshEntries();
        return;
    }
    if (g_draft.computerFinishing != 0) return;
    // Only the flag is set here. The picks themselves follow in the next Draft_Tick.
    if (Franchise_AskConfirm(DRAFT_TEXT_ASK_COMPUTER_FINISH | 1u, menu)) g_draft.computerFinishing = 1;
}

void DraftSummary_OnNavigate(MENU_CONTROLLER* menu)
{
    // The bar stays closed while computer teams are picking.
    if (menu != nullptr && (Draft_IsOver() || Draft_IsUserOnClock())) SlideOnNav_OpenFranchiseBar(menu, &FranchiseMenu_SlideOnDraftNav, 1);
}

void Draft_ConfirmPick(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    // These tests come before the question so that the user is not asked about a pick that
    // Draft_MakePick would refuse. Draft_MakePick still checks the entry again after the answer.
    if (!Draft_IsUserOnClock() || player == nullptr || (player->flags & PROSPECT_MARK) == 0) return;
    PROSPECT_ENTRY* entry = EntryOf(player);
    if (entry == nullptr || entry->draftedBy >= 0) return;
    TEXT_HANDLE name = FranchiseScreen_PlayerName(player);
    TEXT_HANDLE team = RosterTeam_GetNameText1(Draft_GetPickTeam());
    TEXT_HANDLE format = DRAFT_TEXT_ASK_PICK | 1u, question{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&team)}};
    TextHandle_MakeFormatted(&question, &format, args);
    TextHandle_Release(&name);
    TextHandle_Release(&team);
    const int32_t yes = Franchise_AskConfirm(question, menu);
    TextHandle_Release(&question);
    if (yes) Draft_MakePick(menu, player);
}

float Draft_GetClock() { return g_draft.clock; }
void Draft_SetClock(float seconds) { g_draft.clock = seconds; }
int32_t Draft_IsComputerFinishing() { return g_draft.computerFinishing; }

// Passes the same 5 as DraftBoard_GetRow. The two must stay equal, or the row count and the rows
// would come from different selections.
int32_t DraftBoard_CountRows() { return ProspectList_CountAvailable(5); }
PLAYER_RECORD* DraftBoard_GetRow(int32_t row)
{
    const PROSPECT_ENTRY* e = row >= 0 ? ProspectList_GetNthAvailable(row, 5) : nullptr;
    return e != nullptr ? e->player : nullptr;
}
int32_t DraftBoard_GetCursor() { return g_draft.boardCursor; }
void DraftBoard_SetCursor(int32_t row) { g_draft.boardCursor = row < 0 ? 0 : row; }

// Counts by asking for rows until one is null, so the count and DraftScouted_GetRow cannot
// disagree about which prospects are listed.
int32_t DraftScouted_CountRows()
{
    int32_t n = 0;
    while (DraftScouted_GetRow(n) != nullptr) ++n;
    return n;
}

PLAYER_RECORD* DraftScouted_GetRow(int32_t row)
{
    if (row < 0) return nullptr;
    // Drafted prospects are skipped without using up a row, because row-- runs only for those
    // still free. For row 1 with entries drafted, free, free: the first is passed over, the second
    // lowers row to 0, and the third is returned.
    for (int32_t k = 0; PROSPECT_ENTRY* e = ProspectList_GetNthScouted(k); ++k)
        if (e->draftedBy < 0 && row-- == 0) return e->player;
    return nullptr;
}

int32_t DraftScouted_GetCursor() { return g_draft.scoutedCursor; }
// Only the lower end is held here; ScoutedFrame pulls a cursor beyond the list back to the last
// row.
void DraftScouted_SetCursor(int32_t row) { g_draft.scoutedCursor = row < 0 ? 0 : row; }

int32_t DraftSummary_GetShownRound() { return g_draft.shownRound; }
void DraftSummary_SetShownRound(int32_t round) { g_draft.shownRound = round < 0 ? 0 : round > DRAFT_ROUND_BOTH ? DRAFT_ROUND_BOTH : round; }
int32_t DraftSummary_CountRows() { return g_draft.shownRound == DRAFT_ROUND_BOTH ? DRAFT_ROUNDS * DRAFT_PICKS_PER_ROUND : DRAFT_PICKS_PER_ROUND; }

TEAM_RECORD* DraftSummary_GetRowTeam(int32_t row)
{
    if (row < 0 || row >= DraftSummary_CountRows()) return nullptr;
    // With both rounds shown, row 34 means round 1 and the remainder below gives pick 4. With one
    // round shown the row is already under 30, so the same remainder leaves it unchanged.
    const int32_t round = g_draft.shownRound == DRAFT_ROUND_BOTH ? row / DRAFT_PICKS_PER_ROUND : g_draft.shownRound;
    const int32_t t = OwnerOf(round, row % DRAFT_PICKS_PER_ROUND);
    return t >= 0 ? GameMode_GetTeam(t) : nullptr;
}

PLAYER_RECORD* DraftSummary_GetRowPlayer(int32_t row)
{
    if (row < 0 || row >= DraftSummary_CountRows()) return nullptr;
    if (g_draft.shownRound == DRAFT_ROUND_BOTH) return Draft_GetPickedPlayer(DRAFT_ROUND_BOTH, row);
    return Draft_GetPickedPlayer(g_draft.shownRound, row);
}

void DraftClass_Prepare(MENU_CONTROLLER* menu)
{
    Draft_GenerateClass();
    DraftClass_FollowUp(menu);
}

// Opens the class editor when the option is set and there is a menu to push it on. The autosave
// countdown is set in either case.
void DraftClass_FollowUp(MENU_CONTROLLER* menu)
{
    if (DraftClass_IsEditOptionSet() && menu != nullptr) {
        Franchise_GetState()->draftClassEdit = 1;
        Menu_Push(menu, &FranchiseMenu_Scout_InitialEditMenu);
    }
    SimCentral_SetAutosaveCountdown(1);
}

int32_t DraftClass_IsEditOptionSet() { return GameSettings_GetRecord()->franchise524[2] != 0 ? 1 : 0; }

// ---- The layouts' roster functions ----

namespace {

// The binding's words come from layout data: a team outside the league or a position outside the
// five names nobody.
const TEAM_RECORD* BoundTeam(const LAYOUT_TEXT_CONTEXT* c, int32_t* position)
{
    if (c == nullptr || c->text == nullptr || c->user.words == nullptr) return nullptr;
    const uint32_t team = c->user.words[0], at = c->user.words[1];
    // Comparing as unsigned also refuses negative words, which turn into very large values. The
    // position is written only after both checks pass, so callers must not rely on it when the
    // result is null.
    if (team >= static_cast<uint32_t>(FRANCHISE_TEAMS) || at >= static_cast<uint32_t>(ROSTER_POSITIONS)) return nullptr;
    *position = static_cast<int32_t>(at);
    return GameMode_GetTeam(static_cast<int32_t>(team));
}

}  // namespace

void RosterPosition_CountText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return;
    // The old text is released before the binding is checked, so a refused binding does not keep
    // the count of an earlier team.
    TextHandle_Release(c->text);
    int32_t position = 0;
    const TEAM_RECORD* team = BoundTeam(c, &position);
    if (team == nullptr) return;
    // A bare number: the count stands in a layout cell of its own.
    TextHandle_MakeFromNumber(c->text, RosterTeam_CountAtPosition(team, position));
}

void RosterPosition_PlayerText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return;
    TextHandle_Release(c->text);
    int32_t position = 0;
    const TEAM_RECORD* team = BoundTeam(c, &position);
    // The third word picks the nth player at the position. A word too large for a signed value
    // turns negative and is refused by the n >= 0 test below.
    const int32_t n = static_cast<int32_t>(c->user.words != nullptr ? c->user.words[2] : 0u);
    const PLAYER_RECORD* player = team != nullptr && n >= 0 ? RosterTeam_GetNthAtPosition(team, n, position) : nullptr;
    if (player != nullptr) *c->text = FranchiseScreen_PlayerName(player);
}

namespace {

// The constructor of the one static object registers both functions while the program's statics
// are initialised, so no start-up code has to call it. The strings are the names they are looked
// up by, so renaming one breaks whatever refers to it.
struct REGISTER_ROSTER_FUNCTIONS {
    REGISTER_ROSTER_FUNCTIONS()
    {
        MenuCallback_Register(u"RosterPosition_CountText", RosterPosition_CountText);
        MenuCallback_Register(u"RosterPosition_PlayerText", RosterPosition_PlayerText);
    }
} g_registerRosterFunctions;

}  // namespace

// ---- The lottery ----

int32_t DraftLottery_GetMode() { return g_lottery.mode; }
int32_t DraftLottery_GetRevealed() { return g_lottery.revealed; }

TEAM_RECORD* DraftLottery_GetRowTeam(int32_t row)
{
    if (row < 0 || row >= DRAFT_LOTTERY_ROWS) return nullptr;
    if (g_lottery.mode == LOTTERY_MODE_ODDS) {
        // The ranking comes from save data: an index outside the league names no team.
        const int32_t t = Franchise_GetState()->standingsOrder[row];
        return t >= 0 && t < FRANCHISE_TEAMS ? GameMode_GetTeam(t) : nullptr;
    }
    // The countdown uncovers rows from the bottom: with one revealed only the last row passes this
    // test, and row 0 appears only once all are revealed. The results mode skips the test and
    // shows every owner.
    if (g_lottery.mode == LOTTERY_MODE_COUNTDOWN && g_lottery.revealed < DRAFT_LOTTERY_ROWS - row) return nullptr;
    const int32_t t = OwnerOf(0, row);
    return t >= 0 ? GameMode_GetTeam(t) : nullptr;
}

// A row without a team, including one the countdown still hides, gives an empty handle. Otherwise
// the caller owns the returned text. Rows are numbered from 1.
TEXT_HANDLE DraftLottery_RowText(int32_t row)
{
    const TEAM_RECORD* team = DraftLottery_GetRowTeam(row);
    if (team == nullptr) return TEXT_HANDLE();
    int32_t number = row + 1;
    TEXT_HANDLE name = RosterTeam_GetNameText1(team), out{};
    if (g_lottery.mode == LOTTERY_MODE_ODDS) {
        // The odds are a fraction and the text takes a percentage, so 0.25 would be passed as 25.
        float percent = Draft_LotteryOdds(row) * 100.0f;
        TEXT_HANDLE format = LOTTERY_TEXT_ODDS_ROW | 1u;
        TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&number), TextArg(&name), TextArg(&percent)}};
        TextHandle_MakeFormatted(&out, &format, args);
    } else {
        TEXT_HANDLE format = (g_lottery.mode == LOTTERY_MODE_COUNTDOWN ? LOTTERY_TEXT_COUNTDOWN_ROW : LOTTERY_TEXT_RESULT_ROW) | 1u;
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&number), TextArg(&name)}};
        TextHandle_MakeFormatted(&out, &format, args);
    }
    TextHandle_Release(&name);
    return out;
}

// Reveals at most one row a call, and restarts the timer in full without carrying over the excess,
// so a long frame cannot uncover several rows at once. It stops once all rows are shown.
void DraftLottery_Tick(float frameTime)
{
    if (g_lottery.revealed >= DRAFT_LOTTERY_ROWS) return;
    g_lottery.timer -= frameTime;
    if (g_lottery.timer > 0.0f) return;
    ++g_lottery.revealed;
    g_lottery.timer = LOTTERY_REVEAL_SECONDS;
}

// ---- Menu records ----

namespace {

void SetLogos()
{
    for (int32_t row = 0; row < DRAFT_LOTTERY_ROWS; ++row) Logo_SetSmallSlot(static_cast<uint32_t>(row), DraftLottery_GetRowTeam(row));
}

void SummaryEnter(MENU_CONTROLLER*)
{
    g_draft.refreshRound = 1;
    g_draft.refreshLast = 1;
    g_draft.refreshFirst = 0;
    QuickNav_RefreshEntries();
}
void SummaryReady(MENU_CONTROLLER* menu)
{
    // Each time the page becomes ready it goes back to showing both rounds.
    g_draft.shownRound = DRAFT_ROUND_BOTH;
    Menu_MarkStandardNodes(menu);
}
// Counts by position in the draft, so picks that were passed are included. Round 1 with draftPick
// 4 gives 1 * 30 + 4 = 34.
int32_t PickedSoFar()
{
    const FRANCHISE_STATE* s = Franchise_GetState();
    return Draft_IsOver() ? DRAFT_ROUNDS * DRAFT_PICKS_PER_ROUND : s->draftRound * DRAFT_PICKS_PER_ROUND + s->draftPick;
}
void SummaryFrame(MENU_CONTROLLER* menu)
{
    Draft_Tick(menu, Menu_GetFrameTime(menu));
    // Draft_Tick may just have put the board on top. Stopping here leaves the refresh requests
    // pending and the logo slots alone.
    if (Menu_GetTop(menu) != &FranchiseMenu_DraftSummary) return;
    if (g_draft.refreshRound != 0) {
        // A view of both rounds is left as it is; only a single-round view follows the draft into
        // the next round.
        if (g_draft.shownRound != DRAFT_ROUND_BOTH && !Draft_IsOver()) g_draft.shownRound = Franchise_GetState()->draftRound;
        g_draft.refreshRound = 0;
    }
    if (g_draft.refreshLast != 0) {
        const int32_t made = PickedSoFar();
        // Puts the cursor on the latest pick, relative to the first row shown. After 34 picks it
        // is row 33 with both rounds shown, and 34 - 30 - 1 = row 3 with only round 1 shown. Where
        // the shown round has no picks yet it is row 0.
        const int32_t base = g_draft.shownRound == DRAFT_ROUND_BOTH ? 0 : g_draft.shownRound * DRAFT_PICKS_PER_ROUND;
        g_draft.summaryCursor = made - base > 0 ? made - base - 1 : 0;
        g_draft.refreshLast = 0;
    }
    // Handled after refreshLast, so when both are requested the top row wins.
    if (g_draft.refreshFirst != 0) {
        g_draft.summaryCursor = 0;
        g_draft.refreshFirst = 0;
    }
    // The limit of 32 caps the logo slots written: with both rounds shown there are 60 rows, but
    // only the first 32 set a logo.
    for (int32_t row = 0; row < DraftSummary_CountRows() && row < 32; ++row) Logo_SetSmallSlot(static_cast<uint32_t>(row), DraftSummary_GetRowTeam(row));
    // Holding the alternate button hurries the computer's next pick.
    if ((Menu_GetHeldButtons(menu, Menu_GetPad(menu), 0) & MENU_BUTTON_ALTERNATE) != 0 && !Draft_IsUserOnClock() && g_draft.clock > DRAFT_CLOCK_COMPUTER)
        g_draft.clock = DRAFT_CLOCK_COMPUTER;
}
void SummaryTop(MENU_CONTROLLER*)
{
    // Drops a pending jump to the latest pick, then asks for the top row at the next frame.
    g_draft.refreshLast = 0;
    g_draft.refreshFirst = 1;
}
void Finish(MENU_CONTROLLER* menu) { Draft_FinishOrHandOver(menu); }
void Pointer(MENU_CONTROLLER* menu) { FranchiseScreen_PointerClick(menu, 0); }
void BoardReady(MENU_CONTROLLER* menu) { Menu_MarkStandardNodes(menu); }
void BoardFrame(MENU_CONTROLLER* menu)
{
    Draft_Tick(menu, Menu_GetFrameTime(menu));
    // Draft_Tick may have made a pick and replaced this page, in which case its portrait must not
    // be set.
    if (Menu_GetTop(menu) != &FranchiseMenu_Draft) return;
    Portrait_SetTeam(0, Franchise_GetActiveTeam());
    Portrait_SetPlayer(0, DraftBoard_GetRow(g_draft.boardCursor));
}
void BoardConfirm(MENU_CONTROLLER* menu) { Draft_ConfirmPick(menu, DraftBoard_GetRow(g_draft.boardCursor)); }
void BoardCard(MENU_CONTROLLER* menu)
{
    Portrait_SetPlayer(0, DraftBoard_GetRow(g_draft.boardCursor));
    ProspectCard_Open(menu);
}
void BoardUp(MENU_CONTROLLER*)
{
    if (g_draft.boardCursor > 0) --g_draft.boardCursor;
}
void BoardDown(MENU_CONTROLLER*)
{
    if (g_draft.boardCursor + 1 < DraftBoard_CountRows()) ++g_draft.boardCursor;
}
void ScoutedFrame(MENU_CONTROLLER* menu)
{
    Draft_Tick(menu, Menu_GetFrameTime(menu));
    // A pick taken meanwhile shortens the list under the cursor.
    const int32_t rows = DraftScouted_CountRows();
    if (g_draft.scoutedCursor >= rows) g_draft.scoutedCursor = rows > 0 ? rows - 1 : 0;
}
void ScoutedConfirm(MENU_CONTROLLER* menu) { Draft_ConfirmPick(menu, DraftScouted_GetRow(g_draft.scoutedCursor)); }
void ScoutedCard(MENU_CONTROLLER* menu)
{
    // The scouted page's frame handler sets no portrait, so the player under the cursor has to be
    // put in slot 0 before the card opens.
    Portrait_SetPlayer(0, DraftScouted_GetRow(g_draft.scoutedCursor));
    ProspectCard_Open(menu);
}
void ScoutedUp(MENU_CONTROLLER*)
{
    if (g_draft.scoutedCursor > 0) --g_draft.scoutedCursor;
}
void ScoutedDown(MENU_CONTROLLER*)
{
    if (g_draft.scoutedCursor + 1 < DraftScouted_CountRows()) ++g_draft.scoutedCursor;
}
void SummaryUp(MENU_CONTROLLER*)
{
    if (g_draft.summaryCursor > 0) --g_draft.summaryCursor;
}
void SummaryDown(MENU_CONTROLLER*)
{
    if (g_draft.summaryCursor + 1 < DraftSummary_CountRows()) ++g_draft.summaryCursor;
}

void OddsEnter(MENU_CONTROLLER*) { g_lottery.mode = LOTTERY_MODE_ODDS; }
void OddsReady(MENU_CONTROLLER*) { SetLogos(); }
void OddsSelect(MENU_CONTROLLER* menu)
{
    // The lottery is drawn before the countdown opens. The countdown only uncovers first-round
    // owners that are already settled, so skipping it cannot change the result.
    Draft_RunLottery();
    Menu_PopToBaseAndReplace(menu, &FranchiseMenu_DraftLottery_CountDown);
}
void CountDownEnter(MENU_CONTROLLER*)
{
    g_lottery.mode = LOTTERY_MODE_COUNTDOWN;
    g_lottery.timer = LOTTERY_REVEAL_SECONDS;
    g_lottery.revealed = 0;
}
void CountDownFrame(MENU_CONTROLLER* menu)
{
    DraftLottery_Tick(Menu_GetFrameTime(menu));
    SetLogos();
}
// The first press during the countdown uncovers every row and stays on the page; a press with all
// rows shown moves on to the results.
void CountDownSelect(MENU_CONTROLLER* menu)
{
    if (g_lottery.revealed >= DRAFT_LOTTERY_ROWS) {
        Menu_PopToBaseAndReplace(menu, &FranchiseMenu_DraftLottery_Results);
        return;
    }
    g_lottery.revealed = DRAFT_LOTTERY_ROWS;
    SetLogos();
}
void ResultsEnter(MENU_CONTROLLER*) { g_lottery.mode = LOTTERY_MODE_RESULTS; }
void ResultsSelect(MENU_CONTROLLER* menu)
{
    // Leaving the results returns to the hub, runs the mock draft and then moves the phase on, so
    // the phase changes only after both are done.
    FranchiseHub_Return(menu);
    Draft_MockDraft();
    GameMode_SetPhase(PHASE_LOTTERY_DONE);
}

// Wraps one handler in an action list closed by an end record, the form the event tables below
// point to.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kSummaryEnter, SummaryEnter);
ACTION(kSummaryReady, SummaryReady);
ACTION(kSummaryFrame, SummaryFrame);
ACTION(kSummaryTop, SummaryTop);
ACTION(kSummaryUp, SummaryUp);
ACTION(kSummaryDown, SummaryDown);
ACTION(kFinish, Finish);
ACTION(kPointer, Pointer);
ACTION(kBoardReady, BoardReady);
ACTION(kBoardFrame, BoardFrame);
ACTION(kBoardConfirm, BoardConfirm);
ACTION(kBoardCard, BoardCard);
ACTION(kBoardUp, BoardUp);
ACTION(kBoardDown, BoardDown);
ACTION(kScoutedFrame, ScoutedFrame);
ACTION(kScoutedConfirm, ScoutedConfirm);
ACTION(kScoutedCard, ScoutedCard);
ACTION(kScoutedUp, ScoutedUp);
ACTION(kScoutedDown, ScoutedDown);
ACTION(kOddsEnter, OddsEnter);
ACTION(kOddsReady, OddsReady);
ACTION(kOddsSelect, OddsSelect);
ACTION(kCountDownEnter, CountDownEnter);
ACTION(kCountDownFrame, CountDownFrame);
ACTION(kCountDownSelect, CountDownSelect);
ACTION(kResultsEnter, ResultsEnter);
ACTION(kResultsSelect, ResultsSelect);
#undef ACTION

// Pairs each event with its action list; the {0, nullptr} entry closes the table and must stay
// last. Previous and next both lead to the top row here.
const MENU_EVENT_PAIR kSummaryEvents[] = {
    {MENU_EVENT_ACTIVATE, kSummaryEnter}, {MENU_EVENT_READY, kSummaryReady}, {MENU_EVENT_FRAME, kSummaryFrame},
    {MENU_EVENT_SELECT, kFinish},         {MENU_EVENT_PREVIOUS, kSummaryTop}, {MENU_EVENT_NEXT, kSummaryTop},
    {MENU_EVENT_UP, kSummaryUp},          {MENU_EVENT_DOWN, kSummaryDown},   {MENU_EVENT_POINTER_CLICK, kPointer},
    {0, nullptr},
};
const MENU_EVENT_PAIR kBoardEvents[] = {
    {MENU_EVENT_READY, kBoardReady},     {MENU_EVENT_FRAME, kBoardFrame}, {MENU_EVENT_SELECT, kFinish},
    {MENU_EVENT_CONFIRM, kBoardConfirm}, {MENU_EVENT_BUTTON_8000, kBoardCard}, {MENU_EVENT_UP, kBoardUp},
    {MENU_EVENT_DOWN, kBoardDown},       {MENU_EVENT_POINTER_CLICK, kPointer}, {0, nullptr},
};
const MENU_EVENT_PAIR kScoutedEvents[] = {
    {MENU_EVENT_FRAME, kScoutedFrame}, {MENU_EVENT_SELECT, kFinish}, {MENU_EVENT_CONFIRM, kScoutedConfirm},
    {MENU_EVENT_BUTTON_8000, kScoutedCard}, {MENU_EVENT_UP, kScoutedUp}, {MENU_EVENT_DOWN, kScoutedDown},
    {0, nullptr},
};
const MENU_EVENT_PAIR kOddsEvents[] = {
    {MENU_EVENT_ENTER, kOddsEnter}, {MENU_EVENT_READY, kOddsReady}, {MENU_EVENT_SELECT, kOddsSelect}, {0, nullptr},
};
const MENU_EVENT_PAIR kCountDownEvents[] = {
    {MENU_EVENT_ENTER, kCountDownEnter}, {MENU_EVENT_FRAME, kCountDownFrame}, {MENU_EVENT_SELECT, kCountDownSelect}, {0, nullptr},
};
// No handler here sets logos. The countdown last set them with every row revealed, from the same
// first-round owners that this page shows.
const MENU_EVENT_PAIR kResultsEvents[] = {
    {MENU_EVENT_ENTER, kResultsEnter}, {MENU_EVENT_SELECT, kResultsSelect}, {0, nullptr},
};

}  // namespace

namespace {

const MENU_NAVIGATION kSummaryNavigation = {DraftSummary_OnNavigate, nullptr};

// Menu_StandardPage is given no navigation record, so the summary's definition is built in a
// function that adds it before the constant is initialised.
constexpr MENU_DEFINITION Summary()
{
    MENU_DEFINITION d = Menu_StandardPage(u"FranchiseMenu_DraftSummary", kSummaryEvents, u"draft_layout", MENU_DEF_SELECT);
    d.navigation = &kSummaryNavigation;
    return d;
}

}  // namespace

const MENU_DEFINITION FranchiseMenu_DraftSummary = Summary();
const MENU_DEFINITION FranchiseMenu_Draft =
    Menu_StandardPage(u"FranchiseMenu_Draft", kBoardEvents, u"teamroster_draft", MENU_DEF_SELECT | MENU_DEF_SELECT_SOUND);
// The only page here with the back flag; the others are left through their select or confirm
// handlers.
const MENU_DEFINITION FranchiseMenu_ScoutedProspects =
    Menu_StandardPage(u"FranchiseMenu_ScoutedProspects", kScoutedEvents, u"scouted_prospects", MENU_DEF_BACK | MENU_DEF_SELECT);
const MENU_DEFINITION FranchiseMenu_DraftLottery_Odds =
    Menu_StandardPage(u"FranchiseMenu_DraftLottery_Odds", kOddsEvents, u"lottery_odds", MENU_DEF_SELECT);
// Uses the same layout as the odds page. The mode set on entry makes its rows show the countdown
// instead of the odds.
const MENU_DEFINITION FranchiseMenu_DraftLottery_CountDown =
    Menu_StandardPage(u"FranchiseMenu_DraftLottery_CountDown", kCountDownEvents, u"lottery_odds", MENU_DEF_SELECT);
const MENU_DEFINITION FranchiseMenu_DraftLottery_Results =
    Menu_StandardPage(u"FranchiseMenu_DraftLottery_Results", kResultsEvents, u"draft_order", MENU_DEF_SELECT);
