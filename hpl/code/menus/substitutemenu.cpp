/*
 * Keeps one state record that the enter event rebuilds, the input events change and the exit event
 * turns into queued substitutions. Page 0 is gathered first, from the court and then from the
 * side's player list; the set pages are derived from it, so its order and counts must be final
 * before they are built. The list cells hold nothing themselves: they read the current page by
 * row, and each frame refreshes the list and puts its cursor back on the state's row. What gets
 * queued is the difference between the page current at exit and the line-up noted at entry. The
 * four screen definitions at the end differ in name alone and share this state.
 */
#include "hpl/code/menus/substitutemenu.h"

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/lineup.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/playername.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/leaguemenutexts.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/gamemodes/injuries.h"

namespace {

SUBSTITUTION_STATE g_subst;

// The highest foul limit that counts. A setting outside 1 to 6 turns the rule off, so with 0 or 7
// nobody is fouled out.
constexpr int32_t kFoulOutMost = 6;

// A null player gives a null record, so callers need to test the result alone.
PLAYER_GAME_RECORD* Record(const PLAYER_RECORD* p)
{
    return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
}

// The clamp to 1 to 5 keeps the place loops inside startingFive and the five-place arrays,
// whatever the game reports.
int32_t PerSide()
{
    const int32_t n = Game_GetPlayersPerSide();
    return n < 1 ? 1 : (n > SUBST_PLACES ? SUBST_PLACES : n);
}

// A player without a game record counts as out, which keeps him off the usable bench.
int32_t Availability(const PLAYER_RECORD* p)
{
    const PLAYER_GAME_RECORD* r = Record(p);
    return r != nullptr ? r->injuryState : INJURY_STATE_OUT;
}

TEAM_AI_RECORD* SideTeam() { return TeamAI_GetRecord(g_subst.side); }
TEAM_RECORD* SideRoster() { return g_subst.side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// Compares pointers, so passing null asks whether the list still has an empty place.
bool Listed(PLAYER_RECORD* const* list, int32_t count, const PLAYER_RECORD* p)
{
    for (int32_t i = 0; i < count; ++i) {
        if (list[i] == p) return true;
    }
    return false;
}

// Counts the court places a page would change; rows past the players per side do not matter. With
// five a side, exchanging rows 0 and 7 gives 1, exchanging rows 0 and 1 gives 2, and exchanging
// rows 6 and 7 gives 0.
int32_t Changes(int32_t page)
{
    int32_t n = 0;
    for (int32_t place = 0; place < PerSide(); ++place) n += g_subst.pages[page][place] != g_subst.startingFive[place];
    return n;
}

// The empty places of a set take the line-up rule's choice for that set among the usable players.
void FillSetPlaces(TEAM_RECORD* roster, int32_t set, PLAYER_RECORD** five, PLAYER_RECORD* const* usable, int32_t available)
{
    // The null search finds an empty place; a full set needs no line-up work.
    if (roster == nullptr || !Listed(five, PerSide(), nullptr)) return;
    Lineup_LoadWork(roster);
    // Set 0 is scored overall, the others by their number plus one: set 1 uses score 2, set 6 uses
    // score 7.
    Lineup_ScoreAll(set == 0 ? int32_t(LINEUP_SCORE_OVERALL) : set + 1);
    Lineup_SortCandidates();
    // The work area is scratch: only the usable players stay candidates.
    LINEUP_WORK* w = Lineup_GetWork();
    // Compacts the sorted candidates in place. The write index never passes the read index, so no
    // entry is lost before it is read, and the sort order survives.
    int32_t kept = 0;
    for (int32_t i = 0; i < w->count; ++i) {
        if (Listed(usable, available, w->sorted[i]->player)) w->sorted[kept++] = w->sorted[i];
    }
    w->count = kept;
    // The members already kept go in at their own places before the fill. Both bounds are needed
    // because the group and the side may differ in size.
    PLAYER_RECORD* slots[LINEUP_GROUP_SIZE] = {};
    for (int32_t k = 0; k < LINEUP_GROUP_SIZE && k < PerSide(); ++k) slots[k] = five[k];
    Lineup_FillGroup(slots);
    for (int32_t k = 0; k < LINEUP_GROUP_SIZE && k < PerSide(); ++k) {
        // Only empty places take a result, and a player already in the five is refused, so kept
        // members neither move nor appear twice.
        if (five[k] == nullptr && slots[k] != nullptr && !Listed(five, PerSide(), slots[k])) five[k] = slots[k];
    }
}

// A line-up set copied and cleaned: members who cannot play or are not on the list go, the empty
// places take the line-up rule's choice, and any still empty the usable players of page 0 in order.
void BuildSetPage(int32_t page, int32_t set)
{
    PLAYER_RECORD** out = g_subst.pages[page];
    // The first availableCount entries of page 0 are the candidates; the unusable players follow
    // them.
    PLAYER_RECORD* const* usable = g_subst.pages[0];
    const int32_t available = g_subst.availableCount;
    PLAYER_RECORD* five[SUBST_PLACES] = {};
    TEAM_RECORD* roster = SideRoster();
    for (int32_t place = 0; place < PerSide(); ++place) {
        PLAYER_RECORD* p = roster != nullptr ? Lineup_GetGroupPlayer(roster, set, place) : nullptr;
        // Looking only at the places before this one keeps the first occurrence of a player the
        // set names twice.
        if (p != nullptr && Listed(usable, available, p) && !Listed(five, place, p)) five[place] = p;
    }
    FillSetPlaces(roster, set, five, usable, available);
    // The index runs on across the places, so each candidate is tried once. If they run out, the
    // remaining places stay empty.
    int32_t next = 0;
    for (int32_t place = 0; place < PerSide(); ++place) {
        while (five[place] == nullptr && next < available) {
            PLAYER_RECORD* p = usable[next++];
            if (!Listed(five, PerSide(), p)) five[place] = p;
        }
    }
    // Closes any gaps, so the page's rows are filled from the top without null entries.
    int32_t n = 0;
    for (int32_t place = 0; place < PerSide(); ++place) {
        if (five[place] != nullptr) out[n++] = five[place];
    }
    // Runs to playerCount, past the usable part, so every page lists the same players as page 0
    // with the unusable ones last.
    for (int32_t i = 0; i < g_subst.playerCount && n < SUBST_PAGE_PLAYERS; ++i) {
        if (!Listed(out, n, usable[i])) out[n++] = usable[i];
    }
}

// Any row outside the list gives null, which lets the cell functions take a row unchecked.
PLAYER_RECORD* RowPlayer(int32_t page, int32_t row)
{
    if (page < 0 || page >= SUBST_PAGES || row < 0 || row >= g_subst.playerCount || row >= SUBST_PAGE_PLAYERS) return nullptr;
    return g_subst.pages[page][row];
}

}  // namespace

const SUBSTITUTION_STATE* SubstituteMenu_GetState() { return &g_subst; }

int32_t SubstituteMenu_IsFouledOut(const PLAYER_RECORD* p)
{
    const int32_t limit = GameSettings_GetFoulOut();
    const PLAYER_GAME_RECORD* r = Record(p);
    return r != nullptr && limit >= 1 && limit <= kFoulOutMost && r->fouls >= limit ? 1 : 0;
}

// A carried injury still allows play; a player who is injured, out or fouled out is refused.
int32_t SubstituteMenu_IsUsable(const PLAYER_RECORD* p)
{
    const int32_t state = Availability(p);
    return (state == INJURY_STATE_NONE || state == INJURY_STATE_CARRIED) && !SubstituteMenu_IsFouledOut(p) ? 1 : 0;
}

void SubstituteMenu_Build(MENU_CONTROLLER*)
{
    // Clears the marks, the cursor and the page of the previous visit.
    g_subst = SUBSTITUTION_STATE{};
    // Controller side 2 means away; any other value falls back to home.
    g_subst.side = GameSettings_GetControllerSide(Pause_GetPad()) == 2 ? 1 : 0;
    g_subst.open = 1;
    TEAM_AI_RECORD* team = SideTeam();
    int32_t n = 0;
    // Team places count from 1 while the arrays count from 0. Court players join page 0 without a
    // usability test, so an injured one still shows and can be exchanged.
    for (int32_t place = 1; place <= PerSide(); ++place) {
        COURT_ACTOR* actor = team != nullptr ? TeamAI_FindPlayerById(team, place) : nullptr;
        PLAYER_GAME_RECORD* r = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
        PLAYER_RECORD* p = r != nullptr ? r->rosterPlayer : nullptr;
        g_subst.startingFive[place - 1] = p;
        if (p != nullptr) g_subst.pages[0][n++] = p;
    }
    // Unusable players wait here until the whole bench has been read, so that they land after the
    // last usable one.
    PLAYER_RECORD* holding[SUBST_PAGE_PLAYERS] = {};
    int32_t held = 0;
    // Both steps of the walk are function pointers; unless both are set, the page holds the court
    // players alone.
    if (team != nullptr && team->firstPlayer != nullptr && team->nextPlayer != nullptr) {
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p)) {
            if (Listed(g_subst.pages[0], n, p) || Listed(holding, held, p)) continue;
            const PLAYER_GAME_RECORD* r = Record(p);
            // A player whose record says he is on the court is no bench choice, even if the place
            // search did not return him.
            if (r != nullptr && GamePlayer_IsOnCourt(r)) continue;
            if (SubstituteMenu_IsUsable(p)) {
                // Counting the held players too reserves their rows: with 9 listed and 3 held the
                // page's 12 rows are spoken for, and further players are dropped.
                if (n + held < SUBST_PAGE_PLAYERS) g_subst.pages[0][n++] = p;
            } else if (n + held < SUBST_PAGE_PLAYERS) {
                holding[held++] = p;
            }
        }
    }
    // Taken before the held players are appended. With 5 on the court, 4 usable on the bench and 2
    // held, availableCount is 9, playerCount is 11 and the held players take rows 9 and 10.
    g_subst.availableCount = n;
    for (int32_t i = 0; i < held; ++i) g_subst.pages[0][n++] = holding[i];
    g_subst.playerCount = n;
    // The set pages read page 0 and both counts, so this loop must come after them. Later
    // exchanges on page 0 do not rebuild these pages.
    for (int32_t page = 1; page < SUBST_PAGES; ++page) {
        BuildSetPage(page, page - 1);
        for (int32_t i = 0; i < held; ++i) g_subst.pages[page][g_subst.availableCount + i] = holding[i];
    }
    g_subst.warned = 0;
}

// The first selected row is marked, and a second one exchanges with it and clears both marks, so
// at most one mark stands between calls.
void SubstituteMenu_SelectRow(MENU_CONTROLLER*, int32_t row)
{
    if (g_subst.page != 0 || row < 0 || row >= g_subst.availableCount) return;
    PLAYER_RECORD* p = g_subst.pages[0][row];
    // An injured player on the court may be marked to be taken off; rows past the available
    // count (the unusable bench) never reach here.
    const int32_t state = Availability(p);
    if (!(state == INJURY_STATE_NONE || state == INJURY_STATE_INJURED || state == INJURY_STATE_CARRIED) ||
        SubstituteMenu_IsFouledOut(p))
        return;
    int32_t other = -1, others = 0;
    for (int32_t i = 0; i < SUBST_PAGE_PLAYERS; ++i) {
        if (i == row || !g_subst.marked[i]) continue;
        other = i;
        ++others;
    }
    if (others == 0) {
        // Selecting the marked row again takes its mark off.
        g_subst.marked[row] ^= 1;
    } else if (others == 1) {
        // With row 2 marked and row 7 selected, the two players trade rows, and the third place
        // now differs from the starting five. Nothing reaches the game until the exit step.
        g_subst.pages[0][row] = g_subst.pages[0][other];
        g_subst.pages[0][other] = p;
        g_subst.marked[other] = 0;
        g_subst.marked[row] = 0;
    }
}

// The current page is also the one the exit step queues, so leaving while a set page is shown asks
// for that set.
void SubstituteMenu_ShowPage(int32_t page)
{
    if (page < 0 || page >= SUBST_PAGES) return;
    g_subst.page = page;
}

int32_t SubstituteMenu_QueueChanges()
{
    // Cleared below, so a second exit without a new build queues nothing.
    if (!g_subst.open) return 0;
    TEAM_AI_RECORD* team = SideTeam();
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(team);
    int32_t queued = 0;
    for (int32_t place = 1; place <= PerSide(); ++place) {
        PLAYER_RECORD* p = g_subst.pages[g_subst.page][place - 1];
        // An empty row or an unchanged place leaves the court player alone. The comparison is with
        // the line-up at entry, not a fresh look at the court.
        if (p == nullptr || p == g_subst.startingFive[place - 1]) continue;
        queued += Ctrl_QueueSubstitution(block, place, p);
    }
    // Raised after the queue is filled, and only if the queue calls reported something.
    if (queued > 0) Ctrl_SetSubstitutionPending(team);
    g_subst.open = 0;
    return queued;
}

void SubstituteMenu_Warn(MENU_CONTROLLER* c)
{
    // The flag is set only once the message has been shown, so a call without changes does not use
    // up the warning. Building the state again rearms it.
    if (g_subst.warned || GameSettings_GetRecord()->gameType == 4 || Changes(g_subst.page) == 0) return;
    Popup_ShowMessage(c, TEXT_HANDLE(LMTEXT_SUB_WARN), Menu_GetPad(c));
    g_subst.warned = 1;
}

PLAYER_RECORD* SubstituteMenu_CellPlayer(int32_t row) { return RowPlayer(g_subst.page, row); }

int32_t SubstituteMenu_CellEnergy(int32_t row)
{
    const PLAYER_GAME_RECORD* r = Record(SubstituteMenu_CellPlayer(row));
    // Adding a half before the cast rounds to the nearest percent: 0.876 becomes 88.1 and shows as
    // 88.
    return r != nullptr ? static_cast<int32_t>(r->energy * 100.0f + 0.5f) : 0;
}

int32_t SubstituteMenu_CellFouls(int32_t row)
{
    const PLAYER_GAME_RECORD* r = Record(SubstituteMenu_CellPlayer(row));
    return r != nullptr ? r->fouls : 0;
}

// The order of the tests decides the text: an injury comes before fouling out, and both come
// before the place or practice role.
uint32_t SubstituteMenu_PlaceText(int32_t row)
{
    const PLAYER_RECORD* p = SubstituteMenu_CellPlayer(row);
    if (p == nullptr) return LMTEXT_SUB_BENCH;
    if (PlayerInjury_GetType(p) != 0) {
        const int32_t state = Availability(p);
        if (state == INJURY_STATE_NONE || state == INJURY_STATE_INJURED || state == INJURY_STATE_CARRIED) {
            // The text ids of the places lie two apart, so row 2 takes the first id plus 4.
            return row < SUBST_PLACES ? LMTEXT_SUB_INJURED_FIRST + 2u * static_cast<uint32_t>(row) : LMTEXT_SUB_INJURED_BENCH;
        }
        return LMTEXT_SUB_OUT;
    }
    if (SubstituteMenu_IsFouledOut(p)) return LMTEXT_SUB_FOULED_OUT;
    if (row >= PerSide()) return LMTEXT_SUB_BENCH;
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // In practice kind 3 the first row shoots and the others rebound; in kind 2 the first two rows
    // attack and the others defend.
    if (s->gameType == 4 && s->practiceKind == 3) return row == 0 ? LMTEXT_SUB_SHOOTER : LMTEXT_SUB_REBOUNDER;
    if (s->gameType == 4 && s->practiceKind == 2) return row <= 1 ? LMTEXT_SUB_ATTACKER : LMTEXT_SUB_DEFENDER;
    return LMTEXT_SUB_PLACE_FIRST + 2u * static_cast<uint32_t>(row);
}

namespace {

// ---- The list: the page's players, a row each (place, name, energy, fouls) ----
int32_t RowCount() { return g_subst.playerCount; }
// Ids start at 1 and belong to the row, not the player, so an exchange leaves them as they were.
uint32_t RowId(int32_t row) { return static_cast<uint32_t>(row + 1); }
TEXT_HANDLE PlaceCell(int32_t row) { return TEXT_HANDLE(SubstituteMenu_PlaceText(row)); }
TEXT_HANDLE NameCell(int32_t row)
{
    const PLAYER_RECORD* p = SubstituteMenu_CellPlayer(row);
    TEXT_HANDLE out;
    if (p != nullptr) PlayerName_FormatShort(&out, p);
    // A row the user marked to exchange shows its mark before the name.
    if (row >= 0 && row < SUBST_PAGE_PLAYERS && g_subst.page == 0 && g_subst.marked[row]) {
        const TEXT_HANDLE format(LMTEXT_SUB_MARKED);
        // The argument points at the plain name, so that handle is released only after the
        // formatting. On the unmarked path it is returned to the caller instead.
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&out)}};
        TEXT_HANDLE marked;
        TextHandle_MakeFormatted(&marked, &format, args);
        TextHandle_Release(&out);
        return marked;
    }
    return out;
}
// A row's number in its column's format; nothing for a row without a player.
TEXT_HANDLE NumberCell(int32_t row, uint32_t formatId, int32_t (*value)(int32_t))
{
    TEXT_HANDLE out;
    if (SubstituteMenu_CellPlayer(row) == nullptr) return out;
    const TEXT_HANDLE format(formatId);
    const int32_t number = value(row);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}
TEXT_HANDLE EnergyCell(int32_t row) { return NumberCell(row, LMTEXT_SUB_ENERGY, SubstituteMenu_CellEnergy); }
TEXT_HANDLE FoulsCell(int32_t row) { return NumberCell(row, LMTEXT_SUB_FOULS, SubstituteMenu_CellFouls); }

const LIST_BINDING kCount = {ListFn(&RowCount), ListArgs(0), {}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
// This order is the column order: place, name, energy, fouls.
const LIST_BINDING kCells[4] = {{ListFn(&PlaceCell), ListArgs(1, LIST_ARG_ROW), {}},
                                {ListFn(&NameCell), ListArgs(1, LIST_ARG_ROW), {}},
                                {ListFn(&EnergyCell), ListArgs(1, LIST_ARG_ROW), {}},
                                {ListFn(&FoulsCell), ListArgs(1, LIST_ARG_ROW), {}}};
// Sets a plain text column's value binding and leaves the other parts empty.
constexpr LIST_COLUMN Column(const LIST_BINDING* value)
{
    return LIST_COLUMN{ListFormat(LIST_KIND_TEXT, 0, 0), value, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
}
const LIST_COLUMN kColumns[4] = {Column(&kCells[0]), Column(&kCells[1]), Column(&kCells[2]), Column(&kCells[3])};
const LIST_COLUMN* const kColumnList[] = {&kColumns[0], &kColumns[1], &kColumns[2], &kColumns[3], nullptr};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumnList};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
const LIST_DESCRIPTOR kDescriptor = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR, 0,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacement[] = {{&kDescriptor, 40.0f, 600.0f, 100.0f, 440.0f}, {nullptr, 0, 0, 0, 0}};

// The list shows the page and its marks as they are now, its cursor on the user's row.
void Follow(MENU_CONTROLLER* c)
{
    MENU_LIST* list = Menu_GetList(c, 0);
    if (list == nullptr) return;
    MenuList_Refresh(list);
    MenuList_SetCursor(list, g_subst.cursor);
}

void Enter(MENU_CONTROLLER* c) { SubstituteMenu_Build(c); }
// Queueing belongs to the exit event and not to Activate, so it does not depend on the resume path
// being taken.
void Exit(MENU_CONTROLLER*) { SubstituteMenu_QueueChanges(); }
void PageSetUp(MENU_CONTROLLER* c)
{
    if (MENU_LIST* list = Menu_GetList(c, 0)) {
        MenuList_SetVisible(list, 1);
        MenuList_SetFocused(list, 1);
    }
    Follow(c);
}
// Running this every frame lets the row and page steps change the state alone; portrait, rows and
// cursor catch up here.
void Frame(MENU_CONTROLLER* c)
{
    Portrait_SetTeam(0, SideRoster());
    Portrait_SetPlayer(0, SubstituteMenu_CellPlayer(g_subst.cursor));
    Follow(c);
}
// The warning comes before the resume, and the game resumes only while no end has been requested.
void Activate(MENU_CONTROLLER* c)
{
    SubstituteMenu_Warn(c);
    if (Game_GetEndRequest() == GAME_END_RUNNING) SlideOnNav_ResumeGame(c);
}
void PlayerCard(MENU_CONTROLLER* c)
{
    PlayerCard_SetNextTeam(SideRoster());
    PlayerCard_OpenForPlayer(c, SubstituteMenu_CellPlayer(g_subst.cursor));
}
void Up(MENU_CONTROLLER*)
{
    if (g_subst.cursor > 0) --g_subst.cursor;
}
// Comparing cursor + 1 with the count also keeps the cursor at 0 when the list is empty.
void Down(MENU_CONTROLLER*)
{
    if (g_subst.cursor + 1 < g_subst.playerCount) ++g_subst.cursor;
}
void Confirm(MENU_CONTROLLER* c) { SubstituteMenu_SelectRow(c, g_subst.cursor); }
void NextPage(MENU_CONTROLLER*) { SubstituteMenu_ShowPage((g_subst.page + 1) % SUBST_PAGES); }
// Adding the page count first avoids a negative remainder: from page 0 this gives 7 % 8 = 7, where
// -1 % 8 would be -1 and ShowPage would refuse it.
void PreviousPage(MENU_CONTROLLER*) { SubstituteMenu_ShowPage((g_subst.page + SUBST_PAGES - 1) % SUBST_PAGES); }

const MENU_ACTION kEnter[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(PageSetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kActivate[] = {MenuAction_Call(Activate), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(PlayerCard), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(Confirm), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(NextPage), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(PreviousPage), MenuAction_End()};
// Right and increase share a step, as do left and decrease. The null pair ends the table.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},        {MENU_EVENT_EXIT, kExit},         {MENU_EVENT_READY, kSetUp},
    {MENU_EVENT_FRAME, kFrame},        {MENU_EVENT_SELECT, kActivate},   {MENU_EVENT_BUTTON_8000, kCard},
    {MENU_EVENT_UP, kUp},             {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_CONFIRM, kConfirm},    {MENU_EVENT_INCREASE, kNext},     {MENU_EVENT_DECREASE, kPrevious},
    {MENU_EVENT_RIGHT, kNext},         {MENU_EVENT_LEFT, kPrevious},
    {0, nullptr},
};

const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton_InGame, nullptr};

// The list draws and moves its cursor with the rows the screen's own steps keep; confirm, the
// pages and the card are the screen's (the list's own actions and column steps stay out).
void Handler(MENU_CONTROLLER* c, int32_t event)
{
    switch (event) {
    case MENU_EVENT_CONFIRM:
    case MENU_EVENT_ALTERNATE:
    case MENU_EVENT_LEFT:
    case MENU_EVENT_RIGHT:
    case MENU_EVENT_INCREASE:
    case MENU_EVENT_DECREASE:
    case MENU_EVENT_PREVIOUS:
    case MENU_EVENT_NEXT: return;
    // Up and down do pass to the list. Should its own cursor move differ from the state's, the
    // next frame sets it back to the state's row.
    default: Menu_ListMenuHandler(c, event); break;
    }
}

constexpr MENU_DEFINITION Screen(const char16_t* name)
{
    return MENU_DEFINITION{nullptr, name,    kEvents, Handler, 0,       nullptr, 1,          nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, kPlacement, u"substitution_menu",
                           nullptr, &kNavigation, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT | MENU_DEF_GAME_PANEL, 0};
}

}  // namespace

const MENU_DEFINITION SubstituteMenu = Screen(u"SubstituteMenu");
const MENU_DEFINITION SubstituteMenu_PlayPractice = Screen(u"SubstituteMenu_PlayPractice");
const MENU_DEFINITION PracticeSubstituteMenu = Screen(u"PracticeSubstituteMenu");
const MENU_DEFINITION PracticeFreestyleSubstituteMenu = Screen(u"PracticeFreestyleSubstituteMenu");

// Kinds 2 and 3, which have their own role texts, both open the general practice screen.
const MENU_DEFINITION* SubstituteMenu_ForPractice()
{
    switch (GameSettings_GetRecord()->practiceKind) {
    case 0: return &PracticeFreestyleSubstituteMenu;
    case 4: return &SubstituteMenu_PlayPractice;
    default: return &PracticeSubstituteMenu;
    }
}
