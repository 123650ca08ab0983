/*
 * Backs the in-game screens that show which own player guards which opponent and let a user swap
 * defenders, pin one to an opponent, or set double-team and pressure levels. Entering a screen
 * rebuilds an opponent list and a court slot table for the side being coached; list cells then
 * read them through row callbacks. Left and right presses run an edit on the cursor's row. Swaps
 * and pins go to the game's defence data first, and the defender column is then read back from it,
 * so the list only mirrors the game. Row selection is shared by the list and court slot swaps.
 */
#include "hpl/code/menus/coachmatchups.h"
#include "hpl/code/menus/slideonnav.h"

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/defenseinstructions.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/coachsettings.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "basketball/code/ai/defenceset.h"

namespace {

// Only the lists are kept per side. The question flag, the selection and the court table exist
// once, so building for one side also resets them for the other.
struct COACH_MATCHUP_STATE {
    COACH_MATCHUP_LIST lists[2];
    int32_t askBeforeBreakingDoubleTeam;
    int32_t selected[COACH_MATCHUP_ROWS];
    COACH_COURT_MATCHUPS court;
};
COACH_MATCHUP_STATE g_matchups;

// Everything below resolves its side through this on each call, so the coached side must stay the
// same between a build and the edits that follow it.
int32_t Side() { return CoachSettings_GetSide(); }

// Own court slots i and j (0-based) exchange the opposing court players they guard.
void ExchangeCourtSlots(int32_t i, int32_t j)
{
    // The local table and the game's slot ids change together, because the table is only filled
    // from those ids by a build, while CourtSlotGuarding reads the ids directly. Array places
    // count from 0 and court slots from 1: exchanging places 0 and 2 swaps the ids of slots 1 and
    // 3.
    COACH_COURT_MATCHUPS& m = g_matchups.court;
    PLAYER_RECORD* t = m.opponents[i];
    m.opponents[i] = m.opponents[j];
    m.opponents[j] = t;
    GameTeam_SwapCourtSlotIds(Side(), i + 1, j + 1);
}

// The own court slot (0-based) guarding the opposing court slot (1-based), -1 when none.
int32_t CourtSlotGuarding(int32_t opposingSlot)
{
    // The count comes from the last court build, so before any build this finds nobody.
    for (int32_t n = 0; n < g_matchups.court.count; ++n)
        if (GameTeam_GetCourtSlotId(Side(), n + 1) == opposingSlot) return n;
    return -1;
}
COACH_MATCHUP_LIST& List() { return g_matchups.lists[Side()]; }
TEAM_RECORD* Team(int32_t side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// Checks both the filled rows and the array's size; the row edits rely on it to turn down -1 and
// rows past the last opponent.
bool RowValid(int32_t row) { return row >= 0 && row < List().opposingCount && row < COACH_MATCHUP_ROWS; }

// The opponent's place among his team's players, which keys the side's instructions for him.
int32_t OpponentIndex(const PLAYER_RECORD* p)
{
    const TEAM_RECORD* t = Team(1 - Side());
    for (int32_t i = 0; t != nullptr && p != nullptr && i < t->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (t->players[i] == p) return i;
    return -1;
}

// Null when the row is invalid or its opponent is not among the first TEAM_PLAYER_SLOTS of his
// team, so each caller has to test the result. The instruction is keyed by the opponent's team
// index, not by the row, and so stays with him when the list order changes.
DEFENSE_INSTRUCTION* Instruction(int32_t row)
{
    if (!RowValid(row)) return nullptr;
    const int32_t index = OpponentIndex(List().opponents[row]);
    return index >= 0 ? GameTeam_GetDefenseInstruction(Side(), index) : nullptr;
}

// Fills out in court order and returns the places written. A place without an actor or game record
// still takes an entry, as null, so out[n] always belongs to court place n + 1. A missing team
// gives 0 and leaves out untouched.
int32_t CourtPlayers(int32_t side, PLAYER_RECORD** out, int32_t most)
{
    TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
    int32_t n = 0;
    for (int32_t place = 1; team != nullptr && place <= Game_GetPlayersPerSide() && n < most; ++place) {
        COURT_ACTOR* actor = TeamAI_FindPlayerById(team, place);
        PLAYER_GAME_RECORD* r = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
        out[n++] = r != nullptr ? r->rosterPlayer : nullptr;
    }
    return n;
}

// The one selected row other than the cursor's, of the first `rows`: with none the cursor row
// becomes selected; with none or more than one, -1.
int32_t OtherSelected(int32_t cursor, int32_t rows)
{
    int32_t count = 0, other = -1;
    for (int32_t row = 0; row < rows && row < COACH_MATCHUP_ROWS; ++row)
        if (row != cursor && g_matchups.selected[row]) {
            ++count;
            other = row;
        }
    // This makes a swap take two presses: the first marks a row, the second on another row finds
    // it. With row 1 marked and the cursor on 3 the result is 1; with rows 1 and 2 both marked it
    // is -1 and nothing more is marked.
    if (count == 0) g_matchups.selected[cursor] = 1;
    return count == 1 ? other : -1;
}

TEXT_HANDLE Name(const PLAYER_RECORD* p)
{
    if (p == nullptr) return TEXT_HANDLE(LSTEXT_BOX_EMPTY);
    TEXT_HANDLE out;
    PlayerName_FormatShort(&out, p);
    return out;
}

// ---- The two list screens ----
int32_t RowCount() { return List().opposingCount; }
// Ids are the row plus one; the step functions subtract the one again to get back to the row.
uint32_t RowId(int32_t row) { return static_cast<uint32_t>(row + 1); }
TEXT_HANDLE MatchupCell(int32_t row, int32_t column) { return CoachMatchups_CellText(row, column, 0); }
TEXT_HANDLE PressureCell(int32_t row, int32_t column) { return CoachMatchups_CellText(row, column, 1); }

void MatchupStep(MENU_LIST* l, int32_t up)
{
    // The row is taken from the row id under the cursor. An id of 0 would become row -1, which the
    // edit functions reject.
    const int32_t row = static_cast<int32_t>(MenuList_GetRowId(l, l->cursorRow)) - 1;
    if (l->cursorColumn == 2) CoachMatchups_SwapDefenders(l->owner, row);
    else if (l->cursorColumn == 3) up ? CoachMatchups_NextAssigned(row) : CoachMatchups_PrevAssigned(row);
    MenuList_Refresh(l);
}
void PressureStep(MENU_LIST* l, int32_t up)
{
    const int32_t row = static_cast<int32_t>(MenuList_GetRowId(l, l->cursorRow)) - 1;
    // List columns 2 and 3 become level columns 0 and 1, the numbering CoachMatchups_StepLevel
    // expects. The two name columns have no edit.
    if (l->cursorColumn == 2 || l->cursorColumn == 3) CoachMatchups_StepLevel(row, l->cursorColumn - 2, up);
    MenuList_Refresh(l);
}

const LIST_BINDING kCount = {ListFn(&RowCount), ListArgs(0), {}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
// The column number stands second among the constants because it is the callback's second
// argument; the first is filled with the row being drawn.
#define CELL(fn, c) {ListFn(&fn), ListArgs(2, LIST_ARG_ROW, LIST_ARG_CONSTANT), {0, c, 0, 0}}
const LIST_BINDING kMatchupCells[4] = {CELL(MatchupCell, 0), CELL(MatchupCell, 1), CELL(MatchupCell, 2), CELL(MatchupCell, 3)};
const LIST_BINDING kPressureCells[4] = {CELL(PressureCell, 0), CELL(PressureCell, 1), CELL(PressureCell, 2),
                                        CELL(PressureCell, 3)};
#undef CELL

constexpr LIST_COLUMN Column(const LIST_BINDING* value)
{
    return LIST_COLUMN{ListFormat(LIST_KIND_TEXT, 0, 0), value, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
}
const LIST_COLUMN kMatchupColumns[4] = {Column(&kMatchupCells[0]), Column(&kMatchupCells[1]), Column(&kMatchupCells[2]),
                                        Column(&kMatchupCells[3])};
const LIST_COLUMN kPressureColumns[4] = {Column(&kPressureCells[0]), Column(&kPressureCells[1]), Column(&kPressureCells[2]),
                                         Column(&kPressureCells[3])};
// The column, set and placement arrays carry no count and end with a null entry, which has to stay
// last when one is added.
const LIST_COLUMN* const kMatchupList[] = {&kMatchupColumns[0], &kMatchupColumns[1], &kMatchupColumns[2], &kMatchupColumns[3], nullptr};
const LIST_COLUMN* const kPressureList[] = {&kPressureColumns[0], &kPressureColumns[1], &kPressureColumns[2], &kPressureColumns[3],
                                            nullptr};
// Both screens use the same count and row id bindings, so a row means the same opponent on either;
// only the cells differ.
const LIST_COLUMN_SET kMatchupSet = {nullptr, nullptr, &kCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kMatchupList};
const LIST_COLUMN_SET kPressureSet = {nullptr, nullptr, &kCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kPressureList};
const LIST_COLUMN_SET* const kMatchupSets[] = {&kMatchupSet, nullptr};
const LIST_COLUMN_SET* const kPressureSets[] = {&kPressureSet, nullptr};
constexpr uint32_t kFlags = LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_VBAR;
const LIST_DESCRIPTOR kMatchupDescriptor = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kFlags, 0,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kMatchupSets};
const LIST_DESCRIPTOR kPressureDescriptor = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kFlags, 0,
                                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kPressureSets};
const LIST_PLACEMENT kMatchupPlacement[] = {{&kMatchupDescriptor, 40.0f, 600.0f, 120.0f, 440.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kPressurePlacement[] = {{&kPressureDescriptor, 40.0f, 600.0f, 120.0f, 440.0f}, {nullptr, 0, 0, 0, 0}};

// Both lists: the opponents with their defenders, and the own court slots with the court slot
// each guards, which a swap of two court defenders keeps in step.
void Build(MENU_CONTROLLER*)
{
    CoachMatchups_Build();
    CoachCourtMatchups_Build();
}
void RunStep(MENU_CONTROLLER* c, int32_t up)
{
    MENU_LIST* l = Menu_GetFocusedList(c);
    if (l == nullptr) return;
    // Both screens share one event table, so the menu on top decides which edit runs.
    if (Menu_GetTop(c) == &CoachMenu_CoachMatchupsMenu) MatchupStep(l, up);
    else PressureStep(l, up);
}
void Right(MENU_CONTROLLER* c) { RunStep(c, 1); }
void Left(MENU_CONTROLLER* c) { RunStep(c, 0); }

const MENU_ACTION kBuild[] = {MenuAction_Call(Build), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(Right), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(Left), MenuAction_End()};
// Both screens rebuild on entry, which also drops any row left selected earlier.
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ENTER, kBuild}, {MENU_EVENT_RIGHT, kRight}, {MENU_EVENT_LEFT, kLeft}, {0, nullptr}};

// Left and right edit the row's cells instead of moving the column cursor, which the pad's other
// pair of buttons moves.
void Handler(MENU_CONTROLLER* c, int32_t event)
{
    if (event == MENU_EVENT_RIGHT || event == MENU_EVENT_LEFT) return;
    // The renaming comes after the early return above, so the renamed events still reach the list
    // handler and move the column cursor, while the original left and right stop there.
    if (event == MENU_EVENT_INCREASE) event = MENU_EVENT_RIGHT;
    else if (event == MENU_EVENT_DECREASE) event = MENU_EVENT_LEFT;
    Menu_ListMenuHandler(c, event);
}

// Back goes to the bar the screen was opened from, as the other in-game coaching screens do (a
// plain pop left the pause for the game).
const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton_InGame, nullptr};

// The screens differ only in name and list placement; events, handler and navigation are common to
// both.
constexpr MENU_DEFINITION Screen(const char16_t* name, const LIST_PLACEMENT* placement)
{
    return MENU_DEFINITION{nullptr, name,    kEvents, Handler, 0,       nullptr, 1,         nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, placement, u"ingame_coaching",
                           nullptr, &kNavigation, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_GAME_PANEL, 0};
}

}  // namespace

const MENU_DEFINITION CoachMenu_CoachMatchupsMenu = Screen(u"CoachMenu_CoachMatchupsMenu", kMatchupPlacement);
const MENU_DEFINITION CoachMenu_DoubleTeamPressureMenu = Screen(u"CoachMenu_DoubleTeamPressureMenu", kPressurePlacement);

const COACH_MATCHUP_LIST* CoachMatchups_GetList(int32_t side) { return side == 0 || side == 1 ? &g_matchups.lists[side] : nullptr; }
int32_t CoachMatchups_GetAskFlag() { return g_matchups.askBeforeBreakingDoubleTeam; }

// Lists the opponents on court first, in court order, then the rest of their team up to
// COACH_MATCHUP_ROWS. The order matters: the swap and the cell texts treat rows below perSide as
// court rows.
void CoachMatchups_Build()
{
    COACH_MATCHUP_LIST& l = List();
    l = COACH_MATCHUP_LIST{};
    for (int32_t& s : g_matchups.selected) s = 0;
    // Each build turns the double-team question on again, even if it was answered with yes before.
    g_matchups.askBeforeBreakingDoubleTeam = 1;
    l.perSide = Game_GetPlayersPerSide();
    PLAYER_RECORD* court[COACH_MATCHUP_ROWS] = {};
    const int32_t onCourt = CourtPlayers(1 - Side(), court, COACH_MATCHUP_ROWS);
    int32_t n = 0;
    for (int32_t i = 0; i < onCourt; ++i)
        if (court[i] != nullptr) l.opponents[n++] = court[i];
    const TEAM_RECORD* t = Team(1 - Side());
    for (int32_t i = 0; t != nullptr && i < t->playerCount && i < int32_t(TEAM_PLAYER_SLOTS) && n < COACH_MATCHUP_ROWS; ++i) {
        PLAYER_RECORD* p = t->players[i];
        if (p == nullptr || (p->flags & 1u) != 0) continue;
        // The players on court are also in the team's player array, so without this check they
        // would be listed twice.
        bool listed = false;
        for (int32_t k = 0; k < n && !listed; ++k) listed = l.opponents[k] == p;
        if (!listed) l.opponents[n++] = p;
    }
    // Only rows that hold a player are counted, so no row reads past the list.
    l.opposingCount = n;
    CoachMatchups_RefreshDefenders();
}

void CoachMatchups_RefreshDefenders()
{
    COACH_MATCHUP_LIST& l = List();
    // Cleared first so that an opponent who no longer has a matchup shows an empty name instead of
    // his former defender.
    for (PLAYER_RECORD*& d : l.defenders) d = nullptr;
    TEAM_MATCHUP matchups[COACH_MATCHUP_ROWS] = {};
    int32_t n = TeamDefense_GetMatchups(matchups, Team(Side()), Team(1 - Side()));
    // Keeps the count within the local array: a negative result becomes 0, and one above
    // COACH_MATCHUP_ROWS is cut to it.
    n = n < 0 ? 0 : (n > COACH_MATCHUP_ROWS ? COACH_MATCHUP_ROWS : n);
    for (int32_t m = 0; m < n; ++m)
        for (int32_t row = 0; row < l.opposingCount; ++row)
            if (matchups[m].opponent != nullptr && l.opponents[row] == matchups[m].opponent) l.defenders[row] = matchups[m].defender;
}

int32_t CoachMatchups_IsSelected(int32_t row) { return row >= 0 && row < COACH_MATCHUP_ROWS ? g_matchups.selected[row] : 0; }

// Exchanges the defenders of the cursor row and the one other selected row. The first press only
// selects, through OtherSelected.
void CoachMatchups_SwapDefenders(MENU_CONTROLLER* controller, int32_t cursorRow)
{
    if (!RowValid(cursorRow)) return;
    COACH_MATCHUP_LIST& l = List();
    const int32_t other = OtherSelected(cursorRow, l.opposingCount);
    if (other < 0) return;
    PLAYER_RECORD* a = l.defenders[cursorRow];
    PLAYER_RECORD* b = l.defenders[other];
    // One defender on both rows, or none on either, leaves nothing to exchange; the selection
    // stays as it was.
    if (a == b) return;
    if (g_matchups.askBeforeBreakingDoubleTeam && (TeamDefense_IsInDoubleTeam(a) || TeamDefense_IsInDoubleTeam(b))) {
        const POPUP_OPTION options[] = {{TEXT_HANDLE(LSTEXT_MATCHUP_YES), 0}, {TEXT_HANDLE(LSTEXT_MATCHUP_NO), 1}, {TEXT_HANDLE(), 0}};
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(LSTEXT_MATCHUP_BREAK_DOUBLE), options, nullptr, controller, 1, -1, nullptr, 0, 0);
        Popup_Release(&popup);
        // Answering no leaves the matchups and the selection unchanged, so the same press asks
        // again. Answering yes stops the question until the next build.
        if (answer == 1) return;
        if (answer == 0) g_matchups.askBeforeBreakingDoubleTeam = 0;
    }
    PLAYER_RECORD* court[COACH_MATCHUP_ROWS] = {};
    CourtPlayers(Side(), court, COACH_MATCHUP_ROWS);
    TeamDefense_SwapMatchups(court, Side(), a, b);
    // Two court rows: the own slots that guarded those opposing slots now guard each other's.
    if (cursorRow < l.perSide && other < l.perSide) {
        // Both slots are looked up before the exchange, which changes the ids the lookup reads.
        // With the cursor on row 0 and row 2 selected, these are the own slots guarding opposing
        // slots 1 and 3.
        const int32_t i = CourtSlotGuarding(cursorRow + 1), j = CourtSlotGuarding(other + 1);
        if (i >= 0 && j >= 0 && i != j) ExchangeCourtSlots(i, j);
    }
    for (int32_t& s : g_matchups.selected) s = 0;
    CoachMatchups_RefreshDefenders();
}

void CoachMatchups_NextAssigned(int32_t row)
{
    DEFENSE_INSTRUCTION* d = Instruction(row);
    const TEAM_RECORD* own = Team(Side());
    // The value is an index into the own team's players, with -1 for the computer's choice. With
    // 12 players it climbs from -1 to 11 and stops there, without wrapping.
    if (d == nullptr || own == nullptr) return;
    // The last own player is the last choice: one past him names nobody.
    if (d->assignedDefender < own->playerCount - 1) ++d->assignedDefender;
    CoachMatchups_RefreshDefenders();
}

void CoachMatchups_PrevAssigned(int32_t row)
{
    DEFENSE_INSTRUCTION* d = Instruction(row);
    if (d == nullptr) return;
    // Stops at -1, which the cell shows as the computer's choice.
    if (d->assignedDefender > -1) --d->assignedDefender;
    CoachMatchups_RefreshDefenders();
}

void CoachMatchups_StepLevel(int32_t row, int32_t column, int32_t up)
{
    DEFENSE_INSTRUCTION* d = Instruction(row);
    if (d == nullptr) return;
    int32_t& level = column == 0 ? d->doubleTeam : d->pressure;
    // A stored level out of range counts as 0 before stepping, so the result is always a valid
    // level. Adding COACH_DEFENSE_LEVELS before subtracting keeps the remainder from going
    // negative: stepping down from 0 gives the highest level.
    const int32_t from = level < 0 || level >= COACH_DEFENSE_LEVELS ? 0 : level;
    level = up ? (from + 1) % COACH_DEFENSE_LEVELS : (from + COACH_DEFENSE_LEVELS - 1) % COACH_DEFENSE_LEVELS;
}

// Columns 0 and 1 are the defender and the opponent on both screens; the later columns depend on
// pressureScreen. A row without an instruction reads as level 0 or as the computer's choice.
TEXT_HANDLE CoachMatchups_CellText(int32_t row, int32_t column, int32_t pressureScreen)
{
    if (!RowValid(row)) return TEXT_HANDLE(LSTEXT_BOX_EMPTY);
    const COACH_MATCHUP_LIST& l = List();
    switch (column) {
    case 0: return Name(l.defenders[row]);
    case 1: return Name(l.opponents[row]);
    default: break;
    }
    const DEFENSE_INSTRUCTION* d = Instruction(row);
    if (pressureScreen) {
        const int32_t level = d == nullptr ? 0 : (column == 2 ? d->doubleTeam : d->pressure);
        // The level texts lie two ids apart, so level 2 reads LSTEXT_MATCHUP_LEVEL + 4.
        return TEXT_HANDLE(LSTEXT_MATCHUP_LEVEL + 2u * static_cast<uint32_t>(level >= 0 && level < COACH_DEFENSE_LEVELS ? level : 0));
    }
    if (column == 2) return row < l.perSide ? TEXT_HANDLE(LSTEXT_MATCHUP_SWAP) : TEXT_HANDLE();
    const TEAM_RECORD* own = Team(Side());
    const int32_t index = d != nullptr ? d->assignedDefender : -1;
    // Besides -1, this catches an index beyond the own team's players, so the array is not read
    // outside its filled part.
    if (own == nullptr || index < 0 || index >= own->playerCount || index >= int32_t(TEAM_PLAYER_SLOTS)) return TEXT_HANDLE(LSTEXT_MATCHUP_COMPUTER);
    return Name(own->players[index]);
}

const COACH_COURT_MATCHUPS* CoachCourtMatchups_Get() { return &g_matchups.court; }

// Pairs each own court slot with the opponent its slot id names. If own slot 1 has id 3,
// opponents[0] becomes opposing[2]; an id outside the opposing places gives null. It clears the
// shared selection as well.
void CoachCourtMatchups_Build()
{
    COACH_COURT_MATCHUPS& m = g_matchups.court;
    m = COACH_COURT_MATCHUPS{};
    for (int32_t& s : g_matchups.selected) s = 0;
    PLAYER_RECORD* opposing[COACH_COURT_MATCHUP_SLOTS] = {};
    const int32_t theirs = CourtPlayers(1 - Side(), opposing, COACH_COURT_MATCHUP_SLOTS);
    m.count = CourtPlayers(Side(), m.own, COACH_COURT_MATCHUP_SLOTS);
    for (int32_t n = 1; n <= m.count; ++n) {
        const int32_t slot = GameTeam_GetCourtSlotId(Side(), n);
        m.opponents[n - 1] = slot >= 1 && slot <= theirs ? opposing[slot - 1] : nullptr;
    }
}

// Returns 1 only when two slots were exchanged; a press that merely selects the first slot returns
// 0. Unlike the list's swap it works on court slots alone: it asks no question and does not
// refresh the defender list.
int32_t CoachCourtMatchups_Swap(int32_t cursorSlot)
{
    COACH_COURT_MATCHUPS& m = g_matchups.court;
    if (cursorSlot < 0 || cursorSlot >= m.count) return 0;
    const int32_t other = OtherSelected(cursorSlot, m.count);
    if (other < 0) return 0;
    ExchangeCourtSlots(cursorSlot, other);
    for (int32_t& s : g_matchups.selected) s = 0;
    return 1;
}
