/*
 * Shows the ballot as a list with one page per conference, one row per place and two columns per
 * position. Entering the screen fills g_ballot once; the list then pulls page titles, row counts
 * and cells through bindings to the small functions here. Those functions, the portrait and the
 * card button all look players up through AllStarBallot_GetPlayer, whose range check turns short
 * lists and odd indices into null. Leaving the screen clears the state again.
 */
#include "hpl/code/menus/allstarballot.h"

#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/menus/leaders.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/menus/standingstexts.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/statstexts.h"

namespace {

// Each count says how many leading places of the matching player list are filled; places from
// there on are not handed out.
struct BALLOT_STATE {
    PLAYER_RECORD* players[BALLOT_CONFERENCES][BALLOT_POSITIONS][AWARD_BALLOT_PLAYERS];
    int32_t counts[BALLOT_CONFERENCES][BALLOT_POSITIONS];
};
BALLOT_STATE g_ballot;

// ---- Rows and cells: a row is a place on the ballot, a cell a position's player or team ----
uint32_t Conferences() { return BALLOT_CONFERENCES; }
TEXT_HANDLE ConferenceTitle(uint32_t conference)
{
    return TEXT_HANDLE(conference == 0 ? STANDINGS_TEXT_CONFERENCE_0 : STANDINGS_TEXT_CONFERENCE_1);
}
// The page is as long as its longest position list: counts of 10, 10, 7, 10 and 4 give 10 rows,
// and the shorter lists leave their last cells without a player.
int32_t Places(uint32_t conference)
{
    int32_t n = 0;
    for (int32_t p = 0; p < BALLOT_POSITIONS; ++p) {
        // The lookup returns null for a conference out of range, so the modulo never redirects a
        // count to another conference.
        const int32_t c = AllStarBallot_GetPlayer(static_cast<int32_t>(conference), p, 0) != nullptr ? g_ballot.counts[conference % BALLOT_CONFERENCES][p] : 0;
        if (c > n) n = c;
    }
    return n;
}
// The row's id is its index, which is why the cells can use the row id as the place.
uint32_t Place(uint32_t row) { return row; }
const PLAYER_RECORD* At(uint32_t conference, uint32_t place, uint32_t position)
{
    return AllStarBallot_GetPlayer(static_cast<int32_t>(conference), static_cast<int32_t>(position), static_cast<int32_t>(place));
}
// A place past the end of the position's list gives a default handle, as it does in Team.
TEXT_HANDLE Name(uint32_t conference, uint32_t place, uint32_t position)
{
    const PLAYER_RECORD* p = At(conference, place, position);
    const char16_t* name = p != nullptr ? RosterPlayer_GetDisplayNameString(p) : nullptr;
    TEXT_HANDLE out;
    if (name != nullptr) TextHandle_MakeFromString(&out, name, -1);
    return out;
}
TEXT_HANDLE Team(uint32_t conference, uint32_t place, uint32_t position)
{
    const PLAYER_RECORD* p = At(conference, place, position);
    const TEAM_RECORD* t = p != nullptr ? Leaders_GetPlayerTeam(p) : nullptr;
    return t != nullptr ? RosterTeam_GetNameText3(t) : TEXT_HANDLE();
}

constexpr uint32_t kText = ListFormat(LIST_KIND_TEXT, 0, 0);
// The arguments follow the parameter order of Name and Team: page as conference, row id as place,
// then the position. A constant sits at the index of the argument it feeds, here the third; in
// Header it is the first.
constexpr LIST_BINDING Cell(LIST_FN f, uint32_t position)
{
    return LIST_BINDING{f, ListArgs(3, LIST_ARG_PAGE, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, 0, position, 0}};
}
LIST_BINDING Header(uint32_t id) { return LIST_BINDING{ListFn(&Binding_TextFromId), ListArgs(1, LIST_ARG_CONSTANT), {id, 0, 0, 0}}; }
constexpr LIST_COLUMN Column(const LIST_BINDING* value, const LIST_BINDING* header)
{
    return LIST_COLUMN{kText, value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, header, nullptr, nullptr};
}

struct COLUMNS {
    LIST_BINDING cells[BALLOT_COLUMNS];
    LIST_BINDING headers[BALLOT_COLUMNS];
    LIST_COLUMN columns[BALLOT_COLUMNS];
    const LIST_COLUMN* list[BALLOT_COLUMNS + 1];
};
// Each position takes an even column for the name and the odd one after it for the team: position
// 3 fills columns 6 and 7, and its header text is the first position id plus 6. The columns and
// the list stay zero here, since pointers into the local table would not survive the return.
COLUMNS MakeColumns()
{
    COLUMNS c{};
    for (uint32_t p = 0; p < BALLOT_POSITIONS; ++p) {
        c.cells[2 * p] = Cell(ListFn(&Name), p);
        c.cells[2 * p + 1] = Cell(ListFn(&Team), p);
        c.headers[2 * p] = Header(STATS_TEXT_BALLOT_POSITION_FIRST + 2u * p);
        c.headers[2 * p + 1] = Header(STATS_TEXT_BALLOT_TEAM);
    }
    return c;
}
COLUMNS g_columns = MakeColumns();
// The columns point into the table itself, so they are bound once it sits in place.
const COLUMNS* BindColumns()
{
    for (int32_t i = 0; i < BALLOT_COLUMNS; ++i) {
        g_columns.columns[i] = Column(&g_columns.cells[i], &g_columns.headers[i]);
        g_columns.list[i] = &g_columns.columns[i];
    }
    // The null ends the list, hence its one extra element.
    g_columns.list[BALLOT_COLUMNS] = nullptr;
    return &g_columns;
}
// The order of these globals matters: they are initialised from top to bottom. Placed above
// g_columns, this would have its bound columns overwritten by MakeColumns' result; placed below
// kSet, it would still be null when kSet reads its list.
const COLUMNS* const g_bound = BindColumns();

const LIST_BINDING kPages = {ListFn(&Conferences), ListArgs(0), {}};
const LIST_BINDING kTitle = {ListFn(&ConferenceTitle), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kCount = {ListFn(&Places), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kId = {ListFn(&Place), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET kSet = {&kTitle, nullptr, &kCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, g_bound->list};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
constexpr uint32_t kListFlags = LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_VBAR | LIST_DESC_HBAR | LIST_DESC_ACCENT;
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, &kPages, nullptr, nullptr, kListFlags, 0, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacement[] = {{&kList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};

const uint32_t kTitleId = STATS_TEXT_BALLOT_TITLE;
void Ready(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    StatsFrame_BindBanner(StatsTitle_Fixed, &kTitleId, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}
// The cursor's player: his portrait, and the card the card button opens.
PLAYER_RECORD* CursorPlayer(MENU_CONTROLLER* menu)
{
    MENU_LIST* list = Menu_GetFocusedList(menu);
    if (list == nullptr || list->rows == 0) return nullptr;
    // Name and team columns share a player, so the column is halved: 6 and 7 both give position 3.
    // On a row past the end of a shorter list the result is null.
    return AllStarBallot_GetPlayer(list->page, MenuList_GetCursorColumn(list) / 2, MenuList_GetCursor(list));
}
// Runs on the frame event, so the portrait follows the cursor without any cursor event. Without a
// player both slots are set to null.
void Portraits(MENU_CONTROLLER* menu)
{
    PLAYER_RECORD* p = CursorPlayer(menu);
    Portrait_SetPlayer(0, p);
    Portrait_SetTeam(0, p != nullptr ? const_cast<TEAM_RECORD*>(Leaders_GetPlayerTeam(p)) : nullptr);
}
void Card(MENU_CONTROLLER* menu)
{
    if (PLAYER_RECORD* p = CursorPlayer(menu)) PlayerCard_OpenForPlayer(menu, p);
}
// With all counts at zero, AllStarBallot_GetPlayer returns null until the next build, so no player
// pointer is kept past the screen.
void Leave(MENU_CONTROLLER*) { g_ballot = BALLOT_STATE{}; }

const MENU_ACTION kEnter[] = {MenuAction_Call(AllStarBallot_Build), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(Ready), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Portraits), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(Card), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(Leave), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_READY, kReady}, {MENU_EVENT_FRAME, kFrame},
                                   {MENU_EVENT_EXIT, kLeave},  {18, kCard},                {0, nullptr}};

}  // namespace

// Clears first, so nothing of an earlier ballot remains. Awards_BuildBallot fills the list and
// returns its count; it takes the position before the conference, the reverse of the array order.
void AllStarBallot_Build(MENU_CONTROLLER*)
{
    g_ballot = BALLOT_STATE{};
    for (int32_t c = 0; c < BALLOT_CONFERENCES; ++c)
        for (int32_t p = 0; p < BALLOT_POSITIONS; ++p) g_ballot.counts[c][p] = Awards_BuildBallot(p, c, g_ballot.players[c][p]);
}

PLAYER_RECORD* AllStarBallot_GetPlayer(int32_t conference, int32_t position, int32_t place)
{
    // Conference and position must be checked before the count they index. With a count of 10,
    // place 9 is the last one served and 10 gives null.
    if (conference < 0 || conference >= BALLOT_CONFERENCES || position < 0 || position >= BALLOT_POSITIONS || place < 0 ||
        place >= g_ballot.counts[conference][position])
        return nullptr;
    return g_ballot.players[conference][position][place];
}

const MENU_DEFINITION PlayerStats_AllStarBallotMenu = {nullptr, u"PlayerStats_AllStarBallotMenu", kEvents, Menu_ListMenuHandler, 0, nullptr, 1,
                                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kPlacement,
                                                       u"teamroster", nullptr, nullptr, 0, 0, MENU_DEF_BACK, 0};
