/*
 * Runs the season award screens on one shared state: a page table, an index into it, and the
 * winner, list or staff member found for that page. Each activate event runs a show function that
 * looks up the content. Ready then sets title and prompts from the table, while next and previous
 * step the index, run the same show function again and retitle. The list screens read their rows
 * back from the state through list bindings, and the staff screen its texts through layout
 * callbacks. The finals screens switch the statistics split, which the leave event puts back to
 * the regular season.
 */
#include "hpl/code/menus/awardscreens.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/seasonstats.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/kepttext.h"
#include "hpl/code/menus/playercard.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/statstexts.h"
#include "common/code/txt/localize.h"
#include "core/strbuf.h"

namespace {

// Option word that FinalsContinue reads: nonzero lets the finals message appear.
constexpr uint32_t kMessageOption = 0x21Cu;
// While the mode is in this phase the prompts change, select continues to the playoffs and back is
// blocked outside the online league.
constexpr int32_t kSeasonEndPhase = 12;

// Starts on the first page of the season table, so AwardScreen_CurrentKind has a valid page before
// a show function has run.
AWARD_SCREEN_STATE g_screen = {AWARD_SEASON_TABLE, AWARD_CARD_PAGES, 0, nullptr, nullptr, {}, {}, 0, nullptr, nullptr};

// Title texts lie two ids apart in kind order, so kind 3 is at the first id plus 6. Being
// constexpr, it can fill the const page tables below.
constexpr uint32_t Title(int32_t kind) { return STATS_TEXT_AWARD_TITLE_FIRST + 2u * static_cast<uint32_t>(kind); }

bool Online() { return GameMode_GetType() == LEAGUE_MODE_ONLINE; }

// The index returns to 0 only when the table really changes. Show functions call this on every
// step, so an unconditional reset would undo the step. Without a reset on change, page 6 of the
// seven selections would lie outside the two staff pages.
void Use(const AWARD_PAGE* table, int32_t pages)
{
    if (g_screen.table != table) g_screen.index = 0;
    g_screen.table = table;
    g_screen.pages = pages;
}

void SetTitle(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || g_screen.table == nullptr) return;
    // An index outside the table falls back to the first page, as in AwardScreen_CurrentKind, so
    // title and content stay on the same page.
    const int32_t i = g_screen.index >= 0 && g_screen.index < g_screen.pages ? g_screen.index : 0;
    Menu_SetTitleText(menu, TEXT_HANDLE(g_screen.table[i].title));
    // The banner receives the address of the title inside a page table. The tables have static
    // storage, so that address stays valid after this returns.
    StatsFrame_BindBanner(StatsTitle_Fixed, &g_screen.table[i].title, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}

// The season's end shows the continue prompt; otherwise the browsing prompts.
void SetPrompts(MENU_CONTROLLER* menu)
{
    // All three page texts are written in either case, with id 0 for those that do not apply, so
    // no prompt of the other phase stays behind.
    if (menu == nullptr) return;
    const bool ending = GameMode_GetPhase() == kSeasonEndPhase;
    Menu_SetPageText(menu, 2, TEXT_HANDLE(ending ? 0u : STATS_TEXT_AWARD_BROWSE));
    Menu_SetPageText(menu, 11, TEXT_HANDLE(ending ? 0u : STATS_TEXT_AWARD_BROWSE_CARD));
    Menu_SetPageText(menu, 10, TEXT_HANDLE(ending ? STATS_TEXT_AWARD_CONTINUE : 0u));
}

// Packs the non-null players to the front and keeps each team at its player's index. Players A,
// null, B become A, B with a count of 2, so list rows have no gaps. A null teams array is accepted
// and gives null teams.
void Listed(PLAYER_RECORD* const* players, TEAM_RECORD* const* teams, int32_t n)
{
    g_screen.listedCount = 0;
    // Five is the size of the state's arrays, so a longer input is cut there.
    for (int32_t i = 0; i < n && i < 5; ++i)
        if (players[i] != nullptr) {
            g_screen.listed[g_screen.listedCount] = players[i];
            g_screen.listedTeams[g_screen.listedCount] = teams != nullptr ? teams[i] : nullptr;
            ++g_screen.listedCount;
        }
    // Clears the rest, so a shorter page shows nobody from the page before it.
    for (int32_t i = g_screen.listedCount; i < 5; ++i) {
        g_screen.listed[i] = nullptr;
        g_screen.listedTeams[i] = nullptr;
    }
}

// The kind's winner with team weighting, not in-season, as the card's player and in the portraits.
void ShowWinner(int32_t kind)
{
    // Both start as null, so an entry the ranking leaves unwritten reads as no winner.
    PLAYER_RECORD* players[1] = {};
    TEAM_RECORD* teams[1] = {};
    Awards_Rank(kind, AWARD_ANY_POSITION, 0, 1, 0, 1, players, teams);
    g_screen.player = players[0];
    g_screen.team = teams[0];
    Portrait_SetPlayer(0, g_screen.player);
    Portrait_SetTeam(0, g_screen.team);
}

}  // namespace

// Used by the award card and by the races. The show functions compare table addresses to tell
// which set of pages is in use.
const AWARD_PAGE AWARD_SEASON_TABLE[AWARD_CARD_PAGES] = {
    {AWARD_MVP, Title(AWARD_MVP)},           {AWARD_ROOKIE, Title(AWARD_ROOKIE)},     {AWARD_SIXTH_MAN, Title(AWARD_SIXTH_MAN)},
    {AWARD_DEFENSIVE, Title(AWARD_DEFENSIVE)}, {AWARD_IMPROVED, Title(AWARD_IMPROVED)},
};
// Each page shows the award its title names, the all-league teams after the five.
const AWARD_PAGE AWARD_ONLINE_TABLE[AWARD_CARD_PAGES + 3] = {
    {AWARD_MVP, Title(AWARD_MVP)},
    {AWARD_ROOKIE, Title(AWARD_ROOKIE)},
    {AWARD_SIXTH_MAN, Title(AWARD_SIXTH_MAN)},
    {AWARD_DEFENSIVE, Title(AWARD_DEFENSIVE)},
    {AWARD_IMPROVED, Title(AWARD_IMPROVED)},
    {AWARD_ALL_LEAGUE_FIRST, Title(AWARD_ALL_LEAGUE_FIRST)},
    {AWARD_ALL_LEAGUE_FIRST + 1, Title(AWARD_ALL_LEAGUE_FIRST + 1)},
    {AWARD_ALL_LEAGUE_THIRD, Title(AWARD_ALL_LEAGUE_THIRD)},
};
// Page i holds kind 5 + i.
const AWARD_PAGE AWARD_SELECTION_TABLE[AWARD_SELECTION_PAGES] = {
    {5, Title(5)}, {6, Title(6)}, {7, Title(7)}, {8, Title(8)}, {9, Title(9)}, {10, Title(10)}, {11, Title(11)},
};
const AWARD_PAGE AWARD_STAFF_TABLE[AWARD_STAFF_PAGES] = {{AWARD_COACH, Title(AWARD_COACH)}, {AWARD_EXECUTIVE, Title(AWARD_EXECUTIVE)}};

// Hands out the live state, not a copy: writes through the pointer change what the screens show.
AWARD_SCREEN_STATE* AwardScreen_GetState() { return &g_screen; }

// Goes back to the season table's first page and drops the player, team and staff pointers held
// from the last show.
void AwardScreen_Reset() { g_screen = AWARD_SCREEN_STATE{AWARD_SEASON_TABLE, AWARD_CARD_PAGES, 0, nullptr, nullptr, {}, {}, 0, nullptr, nullptr}; }

int32_t AwardScreen_CurrentKind()
{
    // Without a table or pages the answer is the most valuable player award.
    if (g_screen.table == nullptr || g_screen.pages <= 0) return AWARD_MVP;
    const int32_t i = g_screen.index >= 0 && g_screen.index < g_screen.pages ? g_screen.index : 0;
    return g_screen.table[i].kind;
}

void AwardScreen_Step(int32_t step)
{
    // Also keeps the remainder below from dividing by zero.
    if (g_screen.pages <= 0) return;
    // The remainder of a negative number is negative in C++, hence the added page count and second
    // remainder. From page 0 of 5, a step of -1 gives -1, then 4; from page 4, a step of 1 gives
    // 5, then 0.
    g_screen.index = ((g_screen.index + step) % g_screen.pages + g_screen.pages) % g_screen.pages;
}

void AwardScreen_ShowCard(MENU_CONTROLLER*)
{
    // Either card table is kept if already in place, so the online table and page the springboard
    // chose survive the card's activate event. Only a table left by another screen is replaced, by
    // the one that fits the mode.
    if (g_screen.table != AWARD_SEASON_TABLE && g_screen.table != AWARD_ONLINE_TABLE)
        Use(Online() ? AWARD_ONLINE_TABLE : AWARD_SEASON_TABLE, Online() ? AWARD_CARD_PAGES + 3 : AWARD_CARD_PAGES);
    int32_t kind = AwardScreen_CurrentKind();
    ShowWinner(kind < AWARD_MVP || kind > AWARD_IMPROVED ? AWARD_MVP : kind);
}

void AwardScreen_ShowSelection(MENU_CONTROLLER*)
{
    // Must come before the kind is read, since the kind is taken from the table in use.
    Use(AWARD_SELECTION_TABLE, AWARD_SELECTION_PAGES);
    const int32_t kind = AwardScreen_CurrentKind();
    if (kind >= AWARD_ALL_LEAGUE_FIRST && kind <= AWARD_ALL_ROOKIE_SECOND) {
        // The first, second and third teams of a kind are ranks 0, 1 and 2 of its first kind.
        const int32_t first = kind <= AWARD_ALL_LEAGUE_THIRD ? AWARD_ALL_LEAGUE_FIRST : kind <= AWARD_ALL_DEFENSIVE_SECOND ? AWARD_ALL_DEFENSIVE_FIRST
                                                                                                                          : AWARD_ALL_ROOKIE_FIRST;
        // The rank is the distance from the group's first kind: the all-league third team is two
        // kinds after the first, so it asks for rank 2.
        Awards_FillSelection(kind - first, kind);
    }
    // Read after the fill, because the selection arrives through this result and not through a
    // return value.
    const AWARD_RESULT* r = Awards_GetResult();
    Listed(r->players, r->teams, AWARD_RESULT_SLOTS);
}

void AwardScreen_ShowRace(MENU_CONTROLLER*)
{
    // The card uses this table too, so moving between the two screens with it in place keeps the
    // same award on show.
    if (g_screen.table != AWARD_SEASON_TABLE) Use(AWARD_SEASON_TABLE, AWARD_CARD_PAGES);
    PLAYER_RECORD* players[5] = {};
    TEAM_RECORD* teams[5] = {};
    // Asks for five ranks where ShowWinner asks for one, and passes 1 for the flag that ShowWinner
    // leaves at 0.
    Awards_Rank(AwardScreen_CurrentKind(), AWARD_ANY_POSITION, 0, 5, 1, 1, players, teams);
    Listed(players, teams, 5);
}

void AwardScreen_ShowStaff(MENU_CONTROLLER*)
{
    Use(AWARD_STAFF_TABLE, AWARD_STAFF_PAGES);
    // Cleared first, so that a pick that writes nothing does not leave the other page's winner on
    // screen.
    g_screen.staff = nullptr;
    g_screen.staffTeam = nullptr;
    Awards_PickStaffWinner(&g_screen.staff, &g_screen.staffTeam, AwardScreen_CurrentKind());
    PortraitPerson_Set(0, g_screen.staff);
    Portrait_SetTeam(0, g_screen.staffTeam);
}

void AwardScreen_ShowFinalsMVP(MENU_CONTROLLER*)
{
    // The split is set before the ranking and stays set after this returns; ResetSwitch undoes it
    // when the screen is left.
    SeasonStats_SetSplit(SEASON_SPLIT_PLAYOFFS);
    ShowWinner(AWARD_FINALS_MVP);
}

// ---------------------------------------------------------------------------------------------
// Menu records

namespace {

// Bound to the leave event of every screen here except the springboard, so a playoff split does
// not outlast the finals screens.
void ResetSwitch(MENU_CONTROLLER*) { SeasonStats_SetSplit(SEASON_SPLIT_REGULAR); }

// Needs the show function to have run: the title comes from the table and index it settled.
void Ready(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    SetTitle(menu);
    SetPrompts(menu);
}

// Back is swallowed while the season ends, outside the online league.
void Back(MENU_CONTROLLER* menu)
{
    // In other phases and in the online league nothing is marked, so back takes its usual course.
    if (GameMode_GetPhase() == kSeasonEndPhase && !Online()) Menu_MarkBackHandled(menu);
}
// Continue at the season's end starts the playoffs.
void Continue(MENU_CONTROLLER* menu)
{
    // Select is bound to this all season long, so outside the closing phase it has to do nothing.
    if (GameMode_GetPhase() != kSeasonEndPhase) return;
    // The phase changes before the return, so the hub is reached with the playoffs already set.
    GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
    FranchiseHub_Return(menu);
}

// The show function is a template parameter, so each instance keeps the plain signature a menu
// action calls. The order matters: the step moves the index, the show reads it to find the
// content, then the title and the focused list are refreshed from the new state.
template <void (*SHOW)(MENU_CONTROLLER*)>
void Next(MENU_CONTROLLER* menu)
{
    AwardScreen_Step(1);
    SHOW(menu);
    SetTitle(menu);
    MenuList_RefreshFocused(menu);
}
// Mirror of Next; from the first page the step wraps to the last.
template <void (*SHOW)(MENU_CONTROLLER*)>
void Previous(MENU_CONTROLLER* menu)
{
    AwardScreen_Step(-1);
    SHOW(menu);
    SetTitle(menu);
    MenuList_RefreshFocused(menu);
}

// The list screens' portraits follow the cursor.
void ListPortraits(MENU_CONTROLLER* menu)
{
    // Runs on every frame event. With no focused list the row is -1, and a row at or past the
    // listed count is also out of range, so both portraits are cleared: with three players listed,
    // row 3 shows nobody.
    MENU_LIST* list = Menu_GetFocusedList(menu);
    const int32_t row = list != nullptr ? MenuList_GetCursor(list) : -1;
    const bool in = row >= 0 && row < g_screen.listedCount;
    Portrait_SetPlayer(0, in ? g_screen.listed[row] : nullptr);
    Portrait_SetTeam(0, in ? g_screen.listedTeams[row] : nullptr);
}

void FinalsContinue(MENU_CONTROLLER* menu)
{
    // The screen is popped before the message is shown, so the message opens over the menu beneath
    // it.
    Menu_Pop(menu);
    if (GameSettings_GetOptionWord(kMessageOption) != 0) Popup_ShowMessage(menu, TEXT_HANDLE(STATS_TEXT_FINALS_MESSAGE), Menu_GetPad(menu));
}

void Springboard(MENU_CONTROLLER* menu)
{
    // Awards are given before the card is pushed, so they are settled by the time it looks up its
    // winners.
    Awards_GiveSeasonAwards();
    Use(AWARD_ONLINE_TABLE, AWARD_CARD_PAGES + 3);
    // Use keeps the index when the online table was already in place, so it is cleared here to
    // open on the first award.
    g_screen.index = 0;
    Menu_Push(menu, &PlayerCardMenu_SeasonAwardMenu);
}

uint32_t W(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
uint32_t ListedCount() { return static_cast<uint32_t>(g_screen.listedCount); }
// A row's id is its player's address as a 32-bit word. Rows past the fifth and empty entries give
// 0, which ListedName reads as no player.
uint32_t ListedId(uint32_t row) { return row < 5u ? W(g_screen.listed[row]) : 0u; }
// Turns the row id from ListedId back into the player. Id 0 or a player without a display name
// gives an empty handle.
TEXT_HANDLE ListedName(uint32_t player)
{
    const PLAYER_RECORD* p = reinterpret_cast<const PLAYER_RECORD*>(static_cast<uintptr_t>(player));
    const char16_t* name = p != nullptr ? RosterPlayer_GetDisplayNameString(p) : nullptr;
    TEXT_HANDLE out;
    if (name != nullptr) TextHandle_MakeFromString(&out, name, -1);
    return out;
}
// Works from the row number, not the id, because the id identifies only the player; the team sits
// at the same index in the parallel array.
TEXT_HANDLE ListedTeam(uint32_t row)
{
    const TEAM_RECORD* t = row < 5u ? g_screen.listedTeams[row] : nullptr;
    return t != nullptr ? RosterTeam_GetNameText1(t) : TEXT_HANDLE();
}
// The list asks for its row count here, so a new page's count takes effect without changing the
// list records.
const LIST_BINDING kCount = {ListFn(&ListedCount), ListArgs(0), {}};
const LIST_BINDING kId = {ListFn(&ListedId), ListArgs(1, LIST_ARG_ROW), {}};
// Passes the row's id, the value kId supplies, whereas the team binding passes the row number.
// Each must match what its function expects.
const LIST_BINDING kName = {ListFn(&ListedName), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kTeam = {ListFn(&ListedTeam), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN kNameColumn = {ListFormat(LIST_KIND_TEXT, 0, 1), &kName, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN kTeamColumn = {ListFormat(LIST_KIND_TEXT, 0, 1), &kTeam, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN* const kColumns[] = {&kNameColumn, &kTeamColumn, nullptr};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumns};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_HEADER,
                               0,       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
// Both list screens share this placement. That works because the rows come from the shared state,
// which each show function fills for its own screen.
const LIST_PLACEMENT kPlacement[] = {{&kList, 60.0f, 580.0f, 100.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};

// The staff award's texts: the page's title, the kind's caption and a fixed one, the winner and
// his team.
TEXT_HANDLE* Plain(TEXT_HANDLE* out, uint32_t id)
{
    // Lets go of the text held so far before the handle is overwritten.
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
    return out;
}
// One callback serves all five staff texts; the number beside each name in kStaffTexts arrives as
// the user word and picks the case.
void StaffText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const bool coach = AwardScreen_CurrentKind() == AWARD_COACH;
    switch (c->user.word) {
    case 0: Plain(c->text, Title(AwardScreen_CurrentKind())); break;
    case 1: Plain(c->text, coach ? STATS_TEXT_COACH_CAPTION : STATS_TEXT_EXECUTIVE_CAPTION); break;
    case 2: Plain(c->text, STATS_TEXT_STAFF_NOTE); break;
    case 3: {
        // With no winner the text is left as it was.
        if (g_screen.staff == nullptr) break;
        STAFF_RECORD* staff = g_screen.staff;
        // The argument holds the address of the local pointer, so the formatting has to happen
        // while that local is in scope.
        FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Person(&staff)}};
        KeptText_Format(c->text, STATS_TEXT_STAFF_NAME, args);
        break;
    }
    // Word 4, the winner's team; without a team the text is left alone.
    default:
        if (g_screen.staffTeam != nullptr) {
            TextHandle_Release(c->text);
            *c->text = RosterTeam_GetNameText1(g_screen.staffTeam);
        }
        break;
    }
}
// Names are stored as hashes, and an all-zero entry ends the table.
const LAYOUT_TEXT_ENTRY kStaffTexts[] = {
    {0, Hash_NarrowConst("AWARD_TITLE"), StaffText, 0}, {0, Hash_NarrowConst("AWARD_CAPTION"), StaffText, 1},
    {0, Hash_NarrowConst("AWARD_NOTE"), StaffText, 2},  {0, Hash_NarrowConst("STAFF_NAME"), StaffText, 3},
    {0, Hash_NarrowConst("STAFF_TEAM"), StaffText, 4},  {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kStaffCallbacks = {kStaffTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Makes a list of one call and its end mark, the form the event tables point to.
#define ACTION(NAME, FN) const MENU_ACTION NAME[] = {MenuAction_Call(FN), MenuAction_End()}
ACTION(kCardShow, AwardScreen_ShowCard);
ACTION(kSelectionShow, AwardScreen_ShowSelection);
ACTION(kRaceShow, AwardScreen_ShowRace);
ACTION(kStaffShow, AwardScreen_ShowStaff);
ACTION(kFinalsShow, AwardScreen_ShowFinalsMVP);
ACTION(kReady, Ready);
ACTION(kLeave, ResetSwitch);
ACTION(kBack, Back);
ACTION(kContinue, Continue);
ACTION(kFinalsContinue, FinalsContinue);
ACTION(kCard, PlayerCard_OpenSelected);
ACTION(kPortraits, ListPortraits);
ACTION(kSpringboard, Springboard);
ACTION(kCardNext, Next<AwardScreen_ShowCard>);
ACTION(kCardPrevious, Previous<AwardScreen_ShowCard>);
ACTION(kSelectionNext, Next<AwardScreen_ShowSelection>);
ACTION(kSelectionPrevious, Previous<AwardScreen_ShowSelection>);
ACTION(kRaceNext, Next<AwardScreen_ShowRace>);
ACTION(kRacePrevious, Previous<AwardScreen_ShowRace>);
ACTION(kStaffNext, Next<AwardScreen_ShowStaff>);
ACTION(kStaffPrevious, Previous<AwardScreen_ShowStaff>);
#undef ACTION

// Event number on which the two list screens open the selected player's card.
constexpr int32_t kOpenCard = 18;
// No frame event is needed here: the show function sets the portraits itself, and they change only
// with the page.
const MENU_EVENT_PAIR kCardEvents[] = {
    {MENU_EVENT_ACTIVATE, kCardShow}, {MENU_EVENT_READY, kReady},      {MENU_EVENT_LEAVE, kLeave},
    {MENU_EVENT_BACK, kBack},         {MENU_EVENT_SELECT, kContinue},  {MENU_EVENT_NEXT, kCardNext},
    {MENU_EVENT_PREVIOUS, kCardPrevious}, {0, nullptr}};
// The frame event keeps the portraits on the cursor's row, which can move without a page change.
const MENU_EVENT_PAIR kSelectionEvents[] = {
    {MENU_EVENT_ACTIVATE, kSelectionShow}, {MENU_EVENT_READY, kReady},     {MENU_EVENT_LEAVE, kLeave},
    {MENU_EVENT_BACK, kBack},              {MENU_EVENT_SELECT, kContinue}, {MENU_EVENT_FRAME, kPortraits},
    {kOpenCard, kCard},                    {MENU_EVENT_NEXT, kSelectionNext}, {MENU_EVENT_PREVIOUS, kSelectionPrevious},
    {0, nullptr}};
const MENU_EVENT_PAIR kRaceEvents[] = {
    {MENU_EVENT_ACTIVATE, kRaceShow}, {MENU_EVENT_READY, kReady},     {MENU_EVENT_LEAVE, kLeave},
    {MENU_EVENT_BACK, kBack},         {MENU_EVENT_SELECT, kContinue}, {MENU_EVENT_FRAME, kPortraits},
    {kOpenCard, kCard},               {MENU_EVENT_NEXT, kRaceNext},   {MENU_EVENT_PREVIOUS, kRacePrevious},
    {0, nullptr}};
const MENU_EVENT_PAIR kStaffEvents[] = {
    {MENU_EVENT_ACTIVATE, kStaffShow}, {MENU_EVENT_READY, kReady},      {MENU_EVENT_LEAVE, kLeave},
    {MENU_EVENT_BACK, kBack},          {MENU_EVENT_SELECT, kContinue},  {MENU_EVENT_NEXT, kStaffNext},
    {MENU_EVENT_PREVIOUS, kStaffPrevious}, {0, nullptr}};
// A single page, so there is no next or previous.
const MENU_EVENT_PAIR kFinalsEvents[] = {{MENU_EVENT_ACTIVATE, kFinalsShow}, {MENU_EVENT_READY, kReady}, {MENU_EVENT_LEAVE, kLeave}, {0, nullptr}};
// Same as above, plus select, which closes the screen and may show the finals message.
const MENU_EVENT_PAIR kFinalsPlayoffsEvents[] = {
    {MENU_EVENT_ACTIVATE, kFinalsShow}, {MENU_EVENT_READY, kReady}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_SELECT, kFinalsContinue}, {0, nullptr}};
// Acts on ready alone: it prepares the online table and pushes the card at once.
const MENU_EVENT_PAIR kSpringboardEvents[] = {{MENU_EVENT_READY, kSpringboard}, {0, nullptr}};

// Builds a record by position, so the values must keep the field order of MENU_DEFINITION. Giving
// a list placement also selects the list handler; without one the standard handler is used.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                                 const LIST_PLACEMENT* lists = nullptr, const void* callbacks = nullptr)
{
    return MENU_DEFINITION{nullptr, name,    events,  lists != nullptr ? Menu_ListMenuHandler : Menu_StandardHandler,
                           0,       nullptr, 1,       nullptr,
                           nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, lists,   scene,
                           callbacks, nullptr, 0,     0,
                           MENU_DEF_BACK, 0};
}

}  // namespace

const MENU_DEFINITION PlayerCardMenu_SeasonAwardMenu = Screen(u"PlayerCardMenu_SeasonAwardMenu", kCardEvents, u"playercard");
const MENU_DEFINITION PlayerAward_TeamSelections = Screen(u"PlayerAward_TeamSelections", kSelectionEvents, u"teamroster", kPlacement);
const MENU_DEFINITION PlayerAward_AwardRaces = Screen(u"PlayerAward_AwardRaces", kRaceEvents, u"teamroster_hpl_dot_com", kPlacement);
const MENU_DEFINITION PlayerAward_StaffAward = Screen(u"PlayerAward_StaffAward", kStaffEvents, u"coach_award", nullptr, &kStaffCallbacks);
const MENU_DEFINITION PlayerCardMenu_FinalsMVP = Screen(u"PlayerCardMenu_FinalsMVP", kFinalsEvents, u"playercard");
const MENU_DEFINITION PlayerCardMenu_FinalsMVP_Playoffs = Screen(u"PlayerCardMenu_FinalsMVP_Playoffs", kFinalsPlayoffsEvents, u"playercard");
// Has no scene of its own, since it only leads on to the card.
const MENU_DEFINITION PlayerCardMenu_OnlineLeagueSeasonAwardsSpringboard =
    Screen(u"PlayerCardMenu_OnlineLeagueSeasonAwardsSpringboard", kSpringboardEvents, nullptr);
