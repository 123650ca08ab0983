/*
 * Runs the roster screens: it browses the teams and the player pool, and from a chosen row
 * releases, moves, trades, edits or makes contract offers. One shared record, g_browse, holds the
 * mode, the team cursor, the page and row, and the move in progress. An enter function has to run
 * first, because it sets the mode, mask and team count that the header, row and list functions
 * read. A move or trade stores the player and his team, pushes a team list and, if needed, a
 * player list; Roster_SignToTeam or Roster_TradePlayers then changes the rosters and clears the
 * stored move. The tables at the end tie these functions to menu events and to two list layouts
 * over the same rows.
 */
#include "hpl/code/menus/rosterbrowse.h"

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/menus/contractlists.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/signscreen.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/tradeblock.h"
#include "hpl/code/menus/tradescreen.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

enum : uint32_t {
    // Returned by RosterCell_InjuryColour: the first for a hurt player who is still available, the
    // second for one who is not.
    COLOUR_INJURED_PLAYS = 0xFFC0C000u,
    COLOUR_INJURED_OUT = 0xFFC04040u,
    // Masks for the team list calls. Enter always takes the first for the roster modes and adds
    // the second only while no league is active.
    MASK_ROSTER_TEAMS = 0x5u,
    MASK_NO_LEAGUE = 0x638030u,
    TEAM_KIND_ALL_STAR = 2,
    TEAM_KIND_CREATED_LISTED = 3,
    TEAM_KIND_CREATED_NEW = 4,
    USER_STATE_ROSTER = 2,
    // RosterHeader_Count uses this fixed number outside the front end, where the count comes from
    // the team list instead.
    LEAGUE_TEAMS = 30,
    PHASE_NONE = 0,
};

// The franchise action table: value, text, and which team columns may offer it.
struct FRANCHISE_ACTION {
    // The popup hands this value back when the entry is chosen, and the phase rows look it up too.
    int32_t value;
    uint32_t text;
    // 1 where the entry may appear: for the active franchise team's player, for another team's, or
    // for one in the pool. This is the first gate; the phase row is the second.
    uint8_t own, other, pool;
};
// FranchiseAction walks the table from top to bottom, so the order here is the order of the
// popup's options.
constexpr FRANCHISE_ACTION kFranchiseActions[FRANCHISE_ACTIONS] = {
    // value                              text         own other pool
    {FRANCHISE_ACTION_CANCEL, 0xE42AAEEDu, 1, 1, 1},
    {FRANCHISE_ACTION_CARD, 0x8D4D81B7u, 1, 1, 1},
    {FRANCHISE_ACTION_RELEASE, 0x07197D87u, 1, 0, 0},
    {FRANCHISE_ACTION_TRADE, 0xA925EA93u, 1, 1, 0},
    {FRANCHISE_ACTION_BLOCK, 0x26E22805u, 1, 0, 0},
    {FRANCHISE_ACTION_EXTEND, 0x707C5911u, 1, 0, 0},
    {FRANCHISE_ACTION_OFFER, 0xE16831C9u, 0, 0, 1},
    {FRANCHISE_ACTION_OFFER_FREE_AGENCY, 0xE16831C9u, 0, 0, 1},
    {FRANCHISE_ACTION_EDIT, 0x5148D913u, 1, 1, 1},
    {FRANCHISE_ACTION_VIEW_OFFERS, 0xC801CEADu, 0, 0, 1},
    {FRANCHISE_ACTION_NEVER, 0x9FEE6CE7u, 0, 0, 0},
};
static_assert(sizeof(kFranchiseActions) / sizeof(kFranchiseActions[0]) == FRANCHISE_ACTIONS);

// Phase columns in the table's order: 7, 12, 0, 1, 2, 3, 5, 6, 9, 11 (the never-offered 4 has none).
enum : int32_t { PHASE_COLUMNS = 10 };
// One flag for each action, matched by index with kPhaseColumnValues.
struct PHASE_ROW {
    uint8_t offered[PHASE_COLUMNS];
};
// Leaves actions 7 and 12 alone on offer.
constexpr PHASE_ROW kPhaseOther = {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}};  // phase 4 and outside 3..13
constexpr PHASE_ROW kPhase3 = {{1, 1, 1, 1, 0, 1, 0, 0, 1, 0}};
// Everything but actions 6 and 11.
constexpr PHASE_ROW kPhase5 = {{1, 1, 1, 1, 1, 1, 1, 0, 1, 0}};
constexpr PHASE_ROW kPhase6 = {{1, 1, 1, 1, 0, 1, 1, 0, 1, 0}};
constexpr PHASE_ROW kPhase7 = {{1, 1, 1, 1, 0, 1, 0, 1, 1, 0}};  // also 9 and 10
// The one row that offers action 11; actions 3 and 5 are out here.
constexpr PHASE_ROW kPhase8 = {{1, 1, 1, 1, 1, 0, 0, 1, 1, 1}};
// Phase 5's row with actions 1 and 2 taken out.
constexpr PHASE_ROW kPhase12NoTrades = {{1, 1, 1, 0, 0, 1, 1, 0, 1, 0}};  // also 13
// Entry k names the action whose flag is offered[k], so a new order here needs every row reordered
// with it. Value 3 stands at index 5: kPhase3.offered[5] is 1 and offers it, kPhase8.offered[5] is
// 0 and does not.
constexpr int32_t kPhaseColumnValues[PHASE_COLUMNS] = {7, 12, 0, 1, 2, 3, 5, 6, 9, 11};

// tradesAllowed matters in phase 12 alone, which borrows phase 5's row while trades are open.
// Phase 13 uses the row without trades whatever the argument says.
const PHASE_ROW& PhaseRow(int32_t phase, int32_t tradesAllowed)
{
    switch (phase) {
    case 3: return kPhase3;
    case 5:
    case 11: return kPhase5;
    case 6: return kPhase6;
    case 7:
    case 9:
    case 10: return kPhase7;
    case 8: return kPhase8;
    case 12: return tradesAllowed ? kPhase5 : kPhase12NoTrades;
    case 13: return kPhase12NoTrades;
    default: return kPhaseOther;
    }
}

// Outlives the individual screens: a selection screen pushed over the roster reads the player and
// team that the roster screen stored here. The record points at players and teams but does not own
// them.
RosterBrowseState g_browse = {};

// Two mode types mean that no league is running, so a test against one of them alone would take
// the other for a league.
bool LeagueMode() { return GameMode_GetType() != LEAGUE_MODE_NONE && GameMode_GetType() != LEAGUE_MODE_NONE_SAVED; }
bool FranchiseMode() { return GameMode_GetType() == LEAGUE_MODE_FRANCHISE; }

// Builds a formatted text that the caller has to release; Message and Ask do so for the texts
// given to them. Every text id here gets its low bit set when it becomes a handle.
TEXT_HANDLE WithArgs(uint32_t id, TEXT_HANDLE a, TEXT_HANDLE b = TEXT_HANDLE())
{
    TEXT_HANDLE format = id | 1u, out{};
    // The argument count follows b: left out, its word is 0 and the format gets one argument,
    // otherwise two.
    TEXT_ARGLIST<2> args = {{0, b.word != 0 ? 2 : 1}, {TextArg(&a), TextArg(&b)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Takes over the text and releases it even without a controller, so callers can pass a handle made
// on the spot and must not use it afterwards.
void Message(MENU_CONTROLLER* c, TEXT_HANDLE text)
{
    if (c != nullptr) Popup_ShowMessage(c, text, Menu_GetPad(c));
    TextHandle_Release(&text);
}

// Takes over the text as Message does. Without a controller the answer is no, so a caller that
// asks before a change leaves things as they are.
bool Ask(MENU_CONTROLLER* c, TEXT_HANDLE text)
{
    const bool yes = c != nullptr && Popup_AskYesNo(c, text, Menu_GetPad(c)) != 0;
    TextHandle_Release(&text);
    return yes;
}

// A missing player gives the no-player text, so the result can always go into a title or a
// question.
TEXT_HANDLE FullName(const PLAYER_RECORD* p)
{
    TEXT_HANDLE h{};
    if (p != nullptr) PlayerName_FormatFull(&h, p);
    else h = TEXT_HANDLE(ROSTER_TEXT_NO_PLAYER | 1u);
    return h;
}

// Counts the filled slots whose injuryType is 0. RemoveFromTeamAllowed compares the result with
// the minimum before it lets a player go.
int32_t Healthy(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (int32_t i = 0; i < Franchise_GetTeamPlayerCount(team); ++i)
        n += team->players[i] != nullptr && team->players[i]->injuryType == 0;
    return n;
}

bool Created(const PLAYER_RECORD* p) { return (p->flags & 0x1u) != 0; }
// Goes by the injury type alone, whereas RosterCell_InjuryColour also wants days left. A null
// player counts as not injured.
bool Injured(const PLAYER_RECORD* p) { return p != nullptr && p->injuryType != 0; }

// The roster is marked unsaved at once: back from the rosters opens the bars over the screen,
// and the player may leave the program from there before the screen itself is left.
void MarkChanged()
{
    // Other modes leave the roster's slot state untouched.
    if (g_browse.mode != ROSTER_MODE_FRONT_END) return;
    g_browse.changed = 1;
    UserSlot_SetState(USER_STATE_ROSTER, 1);
}

// A player who leaves a team without joining another goes to the pool; a created player goes back
// to the created-player list, which is his slot.
void ToPool(PLAYER_RECORD* p)
{
    if (!Created(p)) Roster_AddPoolPlayer(p);
}

// Takes the player from his team or the pool; 0 when he was on neither.
void TakeFrom(TEAM_RECORD* team, PLAYER_RECORD* p)
{
    // A null team stands for the pool, the same meaning g_browse.sourceTeam has.
    if (team != nullptr) {
        RosterTeam_RemovePlayer(team, p);
        Lineup_DistributeMinutes(team, 0, 0);
    } else {
        Roster_RemovePoolPlayer(p);
    }
}

// Joins the team with a free number; a full team (which the callers have checked) keeps him out,
// and he goes to the pool rather than nowhere.
bool Join(TEAM_RECORD* team, PLAYER_RECORD* p)
{
    Franchise_ChooseJerseyNumber(p, team, 1);
    // Roster_SignToTeam gives out minutes only on true; on false the player did not join.
    if (!RosterTeam_AddPlayer(team, p)) {
        ToPool(p);
        return false;
    }
    return true;
}

// Asks whether one more player would pass the limit: a team one below it still has room, since the
// limit itself is not greater than the limit, while a team exactly at it is full. The franchise
// has a limit of its own.
bool CapacityFull(const TEAM_RECORD* team)
{
    const int32_t most = FranchiseMode() ? int32_t(ROSTER_FULL_FRANCHISE) : int32_t(ROSTER_FULL);
    return Franchise_GetTeamPlayerCount(team) + 1 > most;
}

// A null team is the pool, which may always lose a player. For a team the healthy players are
// counted before the removal, so one with exactly ROSTER_KEEP_HEALTHY may still give one up; below
// that the user gets a message and the result is 0.
int32_t RemoveFromTeamAllowed(MENU_CONTROLLER* c, TEAM_RECORD* team)
{
    if (team == nullptr || Healthy(team) >= ROSTER_KEEP_HEALTHY) return 1;
    Message(c, WithArgs(ROSTER_TEXT_TEAM_TOO_SMALL, RosterTeam_GetNameText1(team)));
    return 0;
}

// The team list shares targetRow with the player list of an earlier trade, so it is put back to
// the top before the screen opens.
void PushWithTarget(MENU_CONTROLLER* c, const MENU_DEFINITION* screen)
{
    g_browse.targetRow = 0;
    Menu_Push(c, screen);
}

}  // namespace

// Hands out the live record, not a copy: what a caller writes through it changes what the
// functions here do next.
RosterBrowseState* RosterBrowse_GetState() { return &g_browse; }

namespace {

// Starts a visit with the first page and row. It leaves browseOnly, hintPending and the stored
// move alone, so RosterBrowse_SetFlag and RosterHint_Arm can be called before the screen opens.
void Enter(MENU_CONTROLLER* c, int32_t mode, int32_t cursor)
{
    g_browse.controller = c;
    g_browse.mode = mode;
    g_browse.changed = 0;
    g_browse.savedPosition = PAGE_SNAPSHOT{};
    g_browse.page = 0;
    g_browse.row = 0;
    const bool rosterMask = mode == ROSTER_MODE_IN_GAME || mode == ROSTER_MODE_FRONT_END || mode == ROSTER_MODE_SEASON;
    // Without a league the mask is 0x5 | 0x638030 = 0x638035, in a league just 0x5. The franchise
    // and free-agent modes get 0, as they index the league's teams directly.
    g_browse.teamMask = rosterMask ? (MASK_ROSTER_TEAMS | (GameMode_IsLeagueActive() ? 0u : MASK_NO_LEAGUE)) : 0u;
    // Has to count the same source that RosterBrowse_GetTeam indexes: the masked team list in the
    // front end, the league's teams elsewhere.
    g_browse.teamCount = mode == ROSTER_MODE_FRONT_END ? TeamList_Count(g_browse.teamMask) : GameMode_GetLeagueTeamCount();
    if (g_browse.teamCount < 0) g_browse.teamCount = 0;
    g_browse.cursor = cursor;
    // Comes last because it places the cursor from the mode and team count set above.
    RosterBrowse_ResetCursor(c);
}

// Without an active team the index is negative; 0 keeps the cursor on a valid position.
int32_t ActiveIndex()
{
    const int32_t i = Franchise_GetActiveTeamIndex();
    return i < 0 ? 0 : i;
}

}  // namespace

void RosterBrowse_EnterFrontEnd(MENU_CONTROLLER* c) { Enter(c, ROSTER_MODE_FRONT_END, 0); }
void RosterBrowse_EnterInGame(MENU_CONTROLLER* c) { Enter(c, ROSTER_MODE_IN_GAME, ActiveIndex()); }
void RosterBrowse_EnterSeason(MENU_CONTROLLER* c) { Enter(c, ROSTER_MODE_SEASON, ActiveIndex()); }
void RosterBrowse_EnterFranchise(MENU_CONTROLLER* c) { Enter(c, ROSTER_MODE_FRANCHISE, ActiveIndex()); }
// The list opens on the pool: for this mode RosterBrowse_ResetCursor moves the cursor to
// teamCount.
void RosterBrowse_EnterFreeAgents(MENU_CONTROLLER* c)
{
    Enter(c, ROSTER_MODE_FREE_AGENTS, 0);
}

// Positions 0 to teamCount - 1 are teams and teamCount itself is the pool, so the clamp allows
// teamCount. With 30 teams the teams are 0 to 29 and the pool is 30.
void RosterBrowse_ResetCursor(MENU_CONTROLLER*)
{
    switch (g_browse.mode) {
    case ROSTER_MODE_NONE:
    case ROSTER_MODE_FRONT_END: g_browse.cursor = 0; break;
    case ROSTER_MODE_FREE_AGENTS: g_browse.cursor = g_browse.teamCount; break;
    default: g_browse.cursor = ActiveIndex(); break;
    }
    if (g_browse.cursor > g_browse.teamCount) g_browse.cursor = g_browse.teamCount;
    if (g_browse.cursor < 0) g_browse.cursor = 0;
}

// While set, choosing a row goes straight to the editor with no action popup. Leaving the
// front-end screen clears it.
void RosterBrowse_SetFlag(int32_t on) { g_browse.browseOnly = on ? 1 : 0; }
// Good for one showing: RosterList_ShowHint clears it just before the message.
void RosterHint_Arm(int32_t on) { g_browse.hintPending = on ? 1 : 0; }

// Gives null for the pool's position as well as for a bad index, so callers test
// RosterBrowse_IsPool before they use the team.
TEAM_RECORD* RosterBrowse_GetTeam(int32_t index)
{
    if (index < 0 || index >= g_browse.teamCount) return nullptr;
    return g_browse.mode == ROSTER_MODE_FRONT_END ? TeamList_GetNth(g_browse.teamMask, index) : GameMode_GetTeam(index);
}

int32_t RosterBrowse_IsPool() { return g_browse.cursor >= g_browse.teamCount ? 1 : 0; }
TEAM_RECORD* RosterBrowse_GetShownTeam() { return RosterBrowse_GetTeam(g_browse.cursor); }
// Tells whether a move or trade is under way; Roster_TradePlayers keeps it at 1 until both
// selection screens are popped.
int32_t RosterBrowse_HasPendingSelection() { return g_browse.movingPlayer != nullptr ? 1 : 0; }

// ---- Header ----

int32_t RosterHeader_GetCursor() { return g_browse.cursor; }
// Clamps to the header's positions and, unlike the next and previous steps, leaves the row as it
// was.
void RosterHeader_SetCursor(int32_t cursor)
{
    const int32_t n = RosterHeader_Count();
    g_browse.cursor = cursor < 0 ? 0 : (cursor >= n ? n - 1 : cursor);
}

TEXT_HANDLE RosterHeader_Title()
{
    // The pool has to be tested first, since there is no team record behind its position.
    if (RosterBrowse_IsPool()) return TEXT_HANDLE(ROSTER_TEXT_POOL | 1u);
    return RosterTeam_GetNameText1(RosterBrowse_GetShownTeam());
}

int32_t RosterHeader_Count()
{
    // The extra position in the front end and the season is the pool. The other modes count the
    // teams alone.
    if (g_browse.mode == ROSTER_MODE_FRONT_END) return g_browse.teamCount + 1;
    return g_browse.mode == ROSTER_MODE_SEASON ? LEAGUE_TEAMS + 1 : int32_t(LEAGUE_TEAMS);
}

void RosterHeader_Next()
{
    const int32_t n = RosterHeader_Count();
    // Wraps from the last position to the first: with 31 positions, (30 + 1) % 31 = 0.
    if (n > 0) g_browse.cursor = (g_browse.cursor + 1) % n;
    // The new team may have fewer players, so the old row could lie past its end.
    g_browse.row = 0;
}

void RosterHeader_Previous()
{
    const int32_t n = RosterHeader_Count();
    // Adding n before taking 1 away keeps the left side from going negative: from 0 with 31
    // positions, (0 + 31 - 1) % 31 = 30.
    if (n > 0) g_browse.cursor = (g_browse.cursor + n - 1) % n;
    g_browse.row = 0;
}

// ---- Rows ----

int32_t RosterRows_Count(int32_t page)
{
    // Page 0 lists everyone and each later page a single position, numbered one less than the
    // page: page 3 shows position 2. A page out of range has no rows.
    if (page < 0 || page >= ROSTER_PAGES) return 0;
    if (RosterBrowse_IsPool())
        return page == 0 ? Roster_GetPoolCount() : Roster_CountPoolAtPosition(static_cast<uint32_t>(page - 1));
    const TEAM_RECORD* team = RosterBrowse_GetShownTeam();
    return page == 0 ? Franchise_GetTeamPlayerCount(team) : RosterTeam_CountAtPosition(team, page - 1);
}

PLAYER_RECORD* RosterRows_Get(int32_t page, int32_t row)
{
    // The range check comes before any lookup, so the player array below is read only at rows that
    // were counted.
    if (row < 0 || row >= RosterRows_Count(page)) return nullptr;
    if (RosterBrowse_IsPool())
        return page == 0 ? Roster_GetPoolPlayer(row) : Roster_FindPoolPlayer(row, static_cast<uint32_t>(page - 1));
    const TEAM_RECORD* team = RosterBrowse_GetShownTeam();
    return page == 0 ? team->players[row] : RosterTeam_GetNthAtPosition(team, row, page - 1);
}

// Null when the list is empty, since row 0 is not below a count of 0.
PLAYER_RECORD* RosterBrowse_GetSelectedPlayer() { return RosterRows_Get(g_browse.page, g_browse.row); }

// ---- Cells ----

uint32_t RosterCell_InjuryColour(const PLAYER_RECORD* p)
{
    // 0 means no colour of its own, and NameCell then leaves the cell as it is. An injury with no
    // days left counts as healed.
    if (p == nullptr || PlayerInjury_GetType(p) == 0 || PlayerInjury_GetDays(p) <= 0) return 0;
    return PlayerInjury_IsPlayerAvailable(p) ? COLOUR_INJURED_PLAYS : COLOUR_INJURED_OUT;
}

TEXT_HANDLE RosterCell_ShortName(const PLAYER_RECORD* p, uint32_t* colour)
{
    // Written before the null test, so the caller's colour is always set, to 0 when there is no
    // player.
    if (colour != nullptr) *colour = RosterCell_InjuryColour(p);
    TEXT_HANDLE h{};
    if (p == nullptr) return TEXT_HANDLE(ROSTER_TEXT_NO_PLAYER | 1u);
    PlayerName_FormatShort(&h, p);
    return h;
}

TEXT_HANDLE RosterCell_ListName(const PLAYER_RECORD* p, uint32_t* colour)
{
    if (colour != nullptr) *colour = RosterCell_InjuryColour(p);
    if (p == nullptr) return TEXT_HANDLE(ROSTER_TEXT_NO_PLAYER | 1u);
    TEXT_HANDLE h{};
    TextHandle_MakeFromString(&h, PlayerName_FormatLastCommaInitialNumber(p), -1);
    return h;
}

TEXT_HANDLE RosterCell_FullName(const PLAYER_RECORD* p) { return FullName(p); }

uint32_t RosterCell_StatusText(const PLAYER_RECORD* p)
{
    // Bit 0 of flags111 chooses the text; a missing player reads as clear.
    return p != nullptr && (p->flags111 & 0x1u) != 0 ? ROSTER_TEXT_STATUS_SET | 1u : ROSTER_TEXT_STATUS_CLEAR | 1u;
}

uint32_t RosterCell_ContractKindText(const PLAYER_RECORD* p)
{
    static constexpr uint32_t kKinds[4] = {0xD87F6BF5u, 0x161D5C1Fu, 0x1A57A14Du, 0x63DF1DD5u};
    // The mask keeps the index inside the four entries, so a kind of 5 would read entry 1. Without
    // a player it is entry 0.
    return kKinds[p != nullptr ? Player_GetOptionKind(p) & 3 : 0] | 1u;
}

int32_t RosterCell_Years(const PLAYER_RECORD* p)
{
    // The years sit in bits 15 to 17 of word336, so they run from 0 to 7: 0x18000 >> 15 = 3 years.
    // A player in the pool shows 0 whatever his record still holds.
    return p != nullptr && !Roster_IsInPool(p) ? static_cast<int32_t>((p->word336 >> 15) & 7u) : 0;
}

uint32_t RosterCell_DifferenceText(int32_t d)
{
    return (d == 0 ? ROSTER_TEXT_RATING_SAME : (d > 0 ? ROSTER_TEXT_RATING_UP : ROSTER_TEXT_RATING_DOWN)) | 1u;
}

int32_t RosterSort_Compare(float a, float b, int32_t rowA, int32_t rowB)
{
    // The higher value sorts first: 80 against 75 gives -1.
    if (a != b) return a > b ? -1 : 1;
    // On equal values the later row goes first: rows 4 and 2 with the same rating give -1. The
    // result is 0 only for a row against itself.
    return rowA > rowB ? -1 : (rowA < rowB ? 1 : 0);
}

// ---- Lists ----

void RosterList_Setup(MENU_CONTROLLER* c)
{
    // The setting picks the list: non-zero shows list 0, zero shows list 1.
    g_browse.listView = GameSettings_GetRecord()->ratingGrades != 0 ? 0 : 1;
    for (int32_t i = 0; i < 2; ++i) {
        MENU_LIST* list = Menu_GetList(c, i);
        if (list == nullptr) continue;
        // Both lists lie in the same place, so exactly one may be visible, and that one also takes
        // the focus.
        MenuList_SetVisible(list, i == g_browse.listView);
        MenuList_SetFocused(list, i == g_browse.listView);
        // The rows are rebuilt before the cursor is set, so that it is placed against the present
        // team and page.
        MenuList_Refresh(list);
        MenuList_SetCursor(list, g_browse.row);
    }
}

// Moves both lists, the hidden one too, so they agree when the view is switched. rebuild is needed
// when the team or page changed, since the rows are then other players; a step within the list
// needs the cursor alone.
void RosterList_Follow(MENU_CONTROLLER* c, int32_t rebuild)
{
    for (int32_t i = 0; i < 2; ++i) {
        MENU_LIST* list = Menu_GetList(c, i);
        if (list == nullptr) continue;
        if (rebuild) MenuList_Refresh(list);
        MenuList_SetCursor(list, g_browse.row);
    }
}

void RosterList_SwitchView(MENU_CONTROLLER* c)
{
    // A reference into the game settings, so the choice is kept there and not in g_browse.
    // RosterList_Setup reads it back to show the other list.
    int32_t& view = GameSettings_GetRecord()->ratingGrades;
    view = view != 0 ? 0 : 1;
    RosterList_Setup(c);
}

void RosterList_ShowHint(MENU_CONTROLLER* c)
{
    // In a league mode this returns before the flag is cleared, so the hint stays armed for a
    // later visit outside one.
    if (LeagueMode() || !g_browse.hintPending) return;
    g_browse.hintPending = 0;
    Message(c, TEXT_HANDLE(ROSTER_TEXT_HINT | 1u));
}

// ---- Row action ----

int32_t RosterList_FranchiseOffers(int32_t value, int32_t phase, int32_t column, int32_t tradesAllowed)
{
    // An action has to pass three gates: the team column's flag in the action table, the phase 7
    // rule, and the phase's row. Releasing another team's player fails at the first, as its other
    // flag is 0, whatever the phase.
    const FRANCHISE_ACTION* action = nullptr;
    for (const FRANCHISE_ACTION& a : kFranchiseActions)
        if (a.value == value) action = &a;
    if (action == nullptr) return 0;
    // A column that is neither own nor other is read as the pool.
    const uint8_t team = column == ROSTER_COLUMN_OWN ? action->own : (column == ROSTER_COLUMN_OTHER ? action->other : action->pool);
    if (!team) return 0;
    // In phase 7 another team's player gets no action at all, cancel and card included, so
    // FranchiseAction ends up with no options and opens no popup.
    if (phase == 7 && column == ROSTER_COLUMN_OTHER) return 0;
    const PHASE_ROW& row = PhaseRow(phase, tradesAllowed);
    for (int32_t k = 0; k < PHASE_COLUMNS; ++k)
        if (kPhaseColumnValues[k] == value) return row.offered[k];
    // A value without a phase column is not offered.
    return 0;
}

// Fills out with the actions for the shown team and ends them with a 0. The longest case, an
// ordinary team, is six actions and the 0, which just fills the seven places.
int32_t RosterList_Choices(int32_t out[7])
{
    int32_t n = 0;
    out[n++] = ROSTER_ACTION_CANCEL;
    out[n++] = ROSTER_ACTION_CARD;
    const TEAM_RECORD* team = RosterBrowse_GetShownTeam();
    // Pool players can be edited or moved to a team; there is no team to release them from or
    // trade them with.
    if (RosterBrowse_IsPool()) {
        out[n++] = ROSTER_ACTION_EDIT;
        out[n++] = ROSTER_ACTION_MOVE;
    } else if (team != nullptr && team->kind == TEAM_KIND_CREATED_NEW) {
        // a team being created: look only
    } else if (team != nullptr && (team->kind == 9 || team->kind == 10 || team->kind == 12)) {
        // Teams of these kinds keep their players: no release, move or trade. RosterTargets_Get
        // leaves the same kinds out as destinations.
        out[n++] = ROSTER_ACTION_EDIT;
    } else if (team != nullptr && team->kind == TEAM_KIND_CREATED_LISTED) {
        // Players of this kind of team can be released but not moved or traded; the signing and
        // trade functions refuse such a team as a partner too.
        out[n++] = ROSTER_ACTION_EDIT;
        out[n++] = ROSTER_ACTION_RELEASE;
    } else if (team != nullptr) {
        out[n++] = ROSTER_ACTION_EDIT;
        out[n++] = ROSTER_ACTION_RELEASE;
        out[n++] = ROSTER_ACTION_MOVE;
        out[n++] = ROSTER_ACTION_TRADE;
    }
    out[n] = 0;
    return n;
}

int32_t Roster_ReleasePlayer(MENU_CONTROLLER* c, TEAM_RECORD* team, PLAYER_RECORD* p)
{
    // Returns 0 with nothing changed when the player is not on this team.
    if (team == nullptr || p == nullptr || !RosterTeam_HasPlayer(team, p)) return 0;
    if (!RemoveFromTeamAllowed(c, team)) return 0;
    RosterTeam_RemovePlayer(team, p);
    ToPool(p);
    MarkChanged();
    // The line-up is reset once the player is gone, and the minutes are shared out after that for
    // the new line-up.
    Lineup_Reset(team, 1);
    Lineup_DistributeMinutes(team, 0, 0);
    // Releasing the last row would leave the cursor past the end: with 12 players and row 11, the
    // count falls to 11 and the row steps back to 10. An empty list stays at row 0.
    if (g_browse.row >= RosterRows_Count(g_browse.page) && g_browse.row > 0) --g_browse.row;
    return 1;
}

namespace {

// The same action can read differently: a move from the pool is shown as signing, and a release
// from a created team has its own text.
uint32_t ChoiceText(int32_t value, const TEAM_RECORD* team)
{
    switch (value) {
    case ROSTER_ACTION_CANCEL: return ROSTER_TEXT_CANCEL;
    case ROSTER_ACTION_CARD: return ROSTER_TEXT_CARD;
    case ROSTER_ACTION_EDIT: return ROSTER_TEXT_EDIT;
    case ROSTER_ACTION_MOVE: return RosterBrowse_IsPool() ? ROSTER_TEXT_SIGN : ROSTER_TEXT_MOVE;
    case ROSTER_ACTION_RELEASE: return team != nullptr && team->kind == TEAM_KIND_CREATED_LISTED ? ROSTER_TEXT_RELEASE_CREATED : ROSTER_TEXT_RELEASE;
    default: return ROSTER_TEXT_TRADE;
    }
}

// Shows the player's name over the options and returns the value of the chosen one. The callers
// zero their option arrays and make them longer than they fill, so an empty entry always follows
// the last option.
int32_t Choose(MENU_CONTROLLER* c, const PLAYER_RECORD* p, const POPUP_OPTION* options)
{
    TEXT_HANDLE title = WithArgs(ROSTER_TEXT_ACTION_TITLE, FullName(p));
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t choice = Popup_Show(&popup, title, options, nullptr, c, 1, Menu_GetPad(c), nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&title);
    return choice;
}

// The card gets the shown team before it opens; on the pool's position that team is null.
void OpenCard(MENU_CONTROLLER* c, PLAYER_RECORD* p)
{
    PlayerCard_SetNextTeam(RosterBrowse_GetShownTeam());
    PlayerCard_OpenForPlayer(c, p);
}

void Edit(MENU_CONTROLLER* c, PLAYER_RECORD* p)
{
    // The roster counts as changed from the moment the editor opens, even if the player is left as
    // he was.
    MarkChanged();
    PlayerCreate_OpenFor(c, RosterBrowse_GetShownTeam(), p);
}

void OpenOffer(MENU_CONTROLLER* c, PLAYER_RECORD* p, int32_t kind)
{
    // When no offer could be opened, the user stays on the list. The list position is saved before
    // the push, while this list is still the current screen.
    CONTRACT_OFFER* offer = Contract_OpenOffer(p, Franchise_GetActiveTeam(), kind, 0, 1, c);
    if (offer == nullptr) return;
    SignScreen_Open(offer, 0);
    Menu_SaveListPosition(c);
    Menu_Push(c, &FranchiseMenu_Sign);
}

void FranchiseAction(MENU_CONTROLLER* c, PLAYER_RECORD* p)
{
    const int32_t phase = GameMode_GetPhase();
    if (phase == PHASE_NONE) {
        Message(c, TEXT_HANDLE(ROSTER_TEXT_NO_PHASE | 1u));
        return;
    }
    TEAM_RECORD* shown = RosterBrowse_GetShownTeam();
    // A player in the pool or a free draft record counts as pool even when a team is shown, so
    // this test has to come before the comparison with the active team.
    const int32_t column = RosterBrowse_IsPool() || Draft_IsFreeRecord(p) ? int32_t(ROSTER_COLUMN_POOL)
                           : shown == Franchise_GetActiveTeam()      ? int32_t(ROSTER_COLUMN_OWN)
                                                                     : int32_t(ROSTER_COLUMN_OTHER);
    const int32_t years = RosterCell_Years(p);
    // The extra entry stays zero and ends the list even if every action is offered.
    POPUP_OPTION options[FRANCHISE_ACTIONS + 1] = {};
    int32_t n = 0;
    for (const FRANCHISE_ACTION& a : kFranchiseActions) {
        if (!RosterList_FranchiseOffers(a.value, phase, column, Franchise_TradeDeadlinePending())) continue;
        // An extension is left out while contract years remain, unless the option kind is 1. With
        // 2 years and kind 0 it is skipped; with 0 years or kind 1 it stays.
        if (a.value == FRANCHISE_ACTION_EXTEND && years > 0 && Player_GetOptionKind(p) != 1) continue;
        options[n++] = POPUP_OPTION{TEXT_HANDLE(a.text | 1u), a.value};
    }
    if (n == 0) return;
    switch (Choose(c, p, options)) {
    case FRANCHISE_ACTION_CARD: OpenCard(c, p); break;
    case FRANCHISE_ACTION_RELEASE:
        // Three checks in turn: injury, team size, then the user's yes. In phases 9 to 13 a team
        // of 12 or fewer may not release, so 13 can drop to 12 but no further; in other phases the
        // limit is 0. The healthy minimum of the other roster screens is not used here.
        if (Injured(p)) {
            Message(c, TEXT_HANDLE(ROSTER_TEXT_INJURED_NO_RELEASE | 1u));
        } else if (Franchise_GetTeamPlayerCount(shown) <= (phase >= 9 && phase <= 13 ? 12 : 0)) {
            Message(c, WithArgs(ROSTER_TEXT_TEAM_TOO_SMALL, RosterTeam_GetNameText1(shown)));
        } else if (Franchise_AskConfirm(WithArgs(ROSTER_TEXT_ACTION_TITLE, FullName(p)), c)) {
            Franchise_ReleasePlayer(shown, p, 1);
        }
        break;
    case FRANCHISE_ACTION_TRADE:
        Menu_SaveListPosition(c);
        // The franchise trade has its own screen and does not use the stored move in g_browse. It
        // is started before the screen that shows it replaces the stack down to the base.
        TradeScreen_Begin(1);
        Menu_PopToBaseAndReplace(c, &FranchiseMenu_Trade);
        break;
    case FRANCHISE_ACTION_BLOCK:
        Menu_SaveListPosition(c);
        Menu_Replace(c, &FranchiseMenu_Trade_Block);
        break;
    case FRANCHISE_ACTION_EXTEND: OpenOffer(c, p, 2); break;
    case FRANCHISE_ACTION_OFFER:
    case FRANCHISE_ACTION_OFFER_FREE_AGENCY:
        // Offer kind 3 in phases below 3, in 4, 9 and above 10; kind 4 in 3, 5 to 8 and 10. Phase
        // 8 thus gives 4 and phase 12 gives 3.
        OpenOffer(c, p, phase == 4 || phase == 9 || phase < 3 || phase > 10 ? 3 : 4);
        break;
    case FRANCHISE_ACTION_EDIT: PlayerCreate_OpenFor(c, RosterBrowse_IsPool() ? nullptr : shown, p); break;
    case FRANCHISE_ACTION_VIEW_OFFERS:
        Menu_SaveListPosition(c);
        // Set before the push, so the screen has its player when it opens.
        ViewOffers_SetPlayer(p);
        Menu_Push(c, &FranchiseMenu_ViewOffers);
        break;
    default: break;
    }
}

}  // namespace

void RosterList_RowAction(MENU_CONTROLLER* c, PLAYER_RECORD* p, int32_t listMode)
{
    if (c == nullptr || p == nullptr) return;
    // The caller's listMode decides here, not g_browse.mode. Franchise and free-agent lists go by
    // the phase table, the rest by the shown team's kind.
    if (listMode == ROSTER_MODE_FRANCHISE || listMode == ROSTER_MODE_FREE_AGENTS) {
        FranchiseAction(c, p);
        return;
    }
    if (g_browse.browseOnly) {
        Edit(c, p);
        return;
    }
    TEAM_RECORD* team = RosterBrowse_GetShownTeam();
    int32_t values[7];
    const int32_t n = RosterList_Choices(values);
    POPUP_OPTION options[8] = {};
    for (int32_t i = 0; i < n; ++i) options[i] = POPUP_OPTION{TEXT_HANDLE(ChoiceText(values[i], team) | 1u), values[i]};
    switch (Choose(c, p, options)) {
    case ROSTER_ACTION_RELEASE: Roster_ReleasePlayer(c, team, p); break;
    case ROSTER_ACTION_MOVE:
        // Checked before anything is stored, so a team that is too small never reaches the team
        // list. From the pool team is null and the check passes.
        if (!RemoveFromTeamAllowed(c, team)) break;
        g_browse.movingPlayer = p;
        // Null for a pool player, which later makes TakeFrom and Roster_TradePlayers use the pool.
        g_browse.sourceTeam = team;
        MarkChanged();
        PushWithTarget(c, &RosterMenu_SelectTeam);
        break;
    case ROSTER_ACTION_TRADE:
        // Stops an injured player before a partner is picked; Roster_TradePlayers checks both
        // players again, as the other one is not known yet.
        if (Injured(p)) {
            Message(c, TEXT_HANDLE(ROSTER_TEXT_INJURED_NO_TRADE | 1u));
            break;
        }
        g_browse.movingPlayer = p;
        g_browse.sourceTeam = team;
        MarkChanged();
        if (team != nullptr) PushWithTarget(c, &RosterMenu_Trade_SelectTeam);
        break;
    case ROSTER_ACTION_EDIT: Edit(c, p); break;
    case ROSTER_ACTION_CARD: OpenCard(c, p); break;
    default: break;
    }
}

// ---- Signing and trading ----

void Roster_SignToTeam(MENU_CONTROLLER* c, TEAM_RECORD* q)
{
    // Finishes a move begun in RosterList_RowAction. Every refusal below returns before the player
    // is taken from his team, so he stays where he was.
    PLAYER_RECORD* p = g_browse.movingPlayer;
    if (q == nullptr || p == nullptr) return;
    if (q->kind == TEAM_KIND_CREATED_LISTED) {
        Message(c, TEXT_HANDLE(ROSTER_TEXT_NO_PLAYERS_TAKEN | 1u));
        return;
    }
    // A full team can only take him in exchange: on yes the stored move is kept, the team becomes
    // the trade target and the user picks who comes back. On no he stays on the team list to
    // choose another.
    if (CapacityFull(q)) {
        if (Ask(c, TEXT_HANDLE(ROSTER_TEXT_TEAM_FULL | 1u))) {
            g_browse.targetTeam = q;
            Menu_Push(c, &RosterMenu_Trade_SelectPlayer);
        }
        return;
    }
    TakeFrom(g_browse.sourceTeam, p);
    // Asked only outside a league. The answer is kept until the move is finished, because the
    // screens change last.
    const bool rotation = !LeagueMode() && Ask(c, WithArgs(ROSTER_TEXT_GO_TO_ROTATION, RosterTeam_GetNameText1(q), FullName(p)));
    Contract_RandomContract(p, 1, 4);
    if (Join(q, p)) Lineup_DistributeMinutes(q, 1, 0);
    g_browse.movingPlayer = nullptr;
    g_browse.sourceTeam = nullptr;
    if (rotation) {
        // The focus team is set before the rotation screen opens. The pop takes the team list
        // away, and the replace then puts the rotation in place of the roster screen beneath it.
        GameMode_SetFocusTeam(q);
        Menu_Pop(c);
        Menu_Replace(c, &TeamRotationMenu);
    } else {
        Menu_Pop(c);
    }
}

void Roster_ChooseTradeTeam(MENU_CONTROLLER* c, TEAM_RECORD* q)
{
    if (q == nullptr) return;
    if (q->kind == TEAM_KIND_CREATED_LISTED) {
        Message(c, TEXT_HANDLE(ROSTER_TEXT_NO_TRADES | 1u));
        return;
    }
    // The player list and Roster_TradePlayers both read the target from here, so it is stored
    // before the push.
    g_browse.targetTeam = q;
    Menu_Push(c, &RosterMenu_Trade_SelectPlayer);
}

void Roster_TradePlayers(MENU_CONTROLLER* c, PLAYER_RECORD* q)
{
    PLAYER_RECORD* p = g_browse.movingPlayer;
    TEAM_RECORD* source = g_browse.sourceTeam;
    TEAM_RECORD* target = g_browse.targetTeam;
    if (p == nullptr || q == nullptr || target == nullptr) return;
    // A team cannot trade with itself: both selection screens close and nothing changes. This can
    // come up outside the front end, where RosterTargets_Get does not leave the source team out.
    if (target == source) {
        Menu_Pop(c);
        Menu_Pop(c);
        return;
    }
    if (!Ask(c, WithArgs(ROSTER_TEXT_TRADE_ASK, FullName(p), FullName(q)))) return;
    if (Injured(p) || Injured(q)) {
        Message(c, TEXT_HANDLE(ROSTER_TEXT_INJURED_NO_TRADE | 1u));
        return;
    }
    if (source != nullptr) {
        // Both players leave before either joins, so two full teams each have a free place when
        // the newcomer arrives. Joining first would turn him away.
        RosterTeam_RemovePlayer(source, p);
        RosterTeam_RemovePlayer(target, q);
        if (Join(target, p)) Lineup_DistributeMinutes(target, 1, 0);
        if (Join(source, q)) Lineup_DistributeMinutes(source, 1, 0);
        // With both rosters final the line-ups are reset, and the minutes are shared out again to
        // fit them; the target's follow after the branch.
        Lineup_Reset(source, 1);
        Lineup_Reset(target, 1);
        Lineup_DistributeMinutes(source, 1, 0);
    } else {
        // A trade from the pool: he joins the target team, and the other player goes to the pool
        // in his place, or back to the created list if he was created.
        Roster_RemovePoolPlayer(p);
        RosterTeam_RemovePlayer(target, q);
        Join(target, p);
        ToPool(q);
    }
    Lineup_DistributeMinutes(target, 1, 0);
    // Keeps a selection pending while the two pops close the player list and the team list; the
    // stored move is cleared only after both.
    g_browse.movingPlayer = q;
    Menu_Pop(c);
    Menu_Pop(c);
    g_browse.movingPlayer = nullptr;
    g_browse.sourceTeam = nullptr;
    g_browse.targetTeam = nullptr;
}

int32_t RosterTargets_Count()
{
    // Rows have no gaps, so the first null marks the end.
    int32_t n = 0;
    while (RosterTargets_Get(n) != nullptr) ++n;
    return n;
}

TEAM_RECORD* RosterTargets_Get(int32_t row)
{
    if (row < 0) return nullptr;
    // Outside the front end a row is simply the league's team index, with no team left out.
    if (g_browse.mode != ROSTER_MODE_FRONT_END) return row < GameMode_GetLeagueTeamCount() ? GameMode_GetTeam(row) : nullptr;
    for (int32_t i = 0, n = TeamList_Count(g_browse.teamMask); i < n; ++i) {
        TEAM_RECORD* t = TeamList_GetNth(g_browse.teamMask, i);
        // Skipped teams do not use up a row, so the list has no holes. With the source team first
        // and then A and B, row 1 passes the source, counts down to 0 at A and returns B.
        if (t == nullptr || t == g_browse.sourceTeam || t->kind == TEAM_KIND_CREATED_NEW || t->kind == TEAM_KIND_CREATED_LISTED ||
            t->kind == TEAM_KIND_ALL_STAR || t->kind == 9 || t->kind == 10 || t->kind == 12)
            continue;
        if (row-- == 0) return t;
    }
    return nullptr;
}

// There is one saved position: a later save overwrites it, and entering a roster screen empties
// it.
void Menu_SaveListPosition(MENU_CONTROLLER* c) { Menu_SavePageState(c, &g_browse.savedPosition); }
void Menu_RestoreListPosition() { Menu_RestorePageState(&g_browse.savedPosition); }

// ---- Screens ----

namespace {

void EnterFrontEnd(MENU_CONTROLLER* c) { RosterBrowse_EnterFrontEnd(c); }
void EnterInGame(MENU_CONTROLLER* c) { RosterBrowse_EnterInGame(c); }
void EnterSeason(MENU_CONTROLLER* c) { RosterBrowse_EnterSeason(c); }
void ExitFrontEnd(MENU_CONTROLLER*)
{
    // Edit-only browsing lasts for one visit, so the next one shows the action popup unless the
    // flag is set again.
    g_browse.browseOnly = 0;
    if (g_browse.changed) UserSlot_SetState(USER_STATE_ROSTER, 1);
}
void SetUpFrontEnd(MENU_CONTROLLER* c)
{
    RosterList_Setup(c);
    RosterList_ShowHint(c);
    Menu_MarkStandardNodes(c);
}
// The same set-up as the front end's, without the hint.
void SetUp(MENU_CONTROLLER* c)
{
    RosterList_Setup(c);
    Menu_MarkStandardNodes(c);
}
// Runs each frame from the current cursor and row, so the steps below need not touch the portraits
// themselves.
void Portraits(MENU_CONTROLLER*)
{
    Portrait_SetTeam(0, RosterBrowse_GetShownTeam());
    Portrait_SetPlayer(0, RosterBrowse_GetSelectedPlayer());
}
void Card(MENU_CONTROLLER* c) { OpenCard(c, RosterBrowse_GetSelectedPlayer()); }
void Switch(MENU_CONTROLLER* c) { RosterList_SwitchView(c); }
// Another team means other rows, so the lists are rebuilt and not merely moved.
void NextTeam(MENU_CONTROLLER* c)
{
    RosterHeader_Next();
    RosterList_Follow(c, 1);
}
void PreviousTeam(MENU_CONTROLLER* c)
{
    RosterHeader_Previous();
    RosterList_Follow(c, 1);
}
void Up(MENU_CONTROLLER* c)
{
    // Rows stop at the ends, unlike teams and pages, which wrap.
    if (g_browse.row > 0) --g_browse.row;
    RosterList_Follow(c, 0);
}
void Down(MENU_CONTROLLER* c)
{
    // On an empty list 1 is not below 0, so the row stays at 0.
    if (g_browse.row + 1 < RosterRows_Count(g_browse.page)) ++g_browse.row;
    RosterList_Follow(c, 0);
}
void NextPage(MENU_CONTROLLER* c)
{
    g_browse.page = (g_browse.page + 1) % ROSTER_PAGES;
    g_browse.row = 0;
    RosterList_Follow(c, 1);
}
void PreviousPage(MENU_CONTROLLER* c)
{
    // ROSTER_PAGES is added first so that page 0 steps to the last page and not to -1.
    g_browse.page = (g_browse.page + ROSTER_PAGES - 1) % ROSTER_PAGES;
    g_browse.row = 0;
    RosterList_Follow(c, 1);
}
// The in-game and season screens share this handler and also pass the front-end mode, which sends
// them to the roster actions and not the franchise ones.
void Accept(MENU_CONTROLLER* c) { RosterList_RowAction(c, RosterBrowse_GetSelectedPlayer(), ROSTER_MODE_FRONT_END); }

// The team lists of the signing and trade screens.
void TargetUp(MENU_CONTROLLER*)
{
    if (g_browse.targetRow > 0) --g_browse.targetRow;
}
void TargetDown(MENU_CONTROLLER*)
{
    if (g_browse.targetRow + 1 < RosterTargets_Count()) ++g_browse.targetRow;
}
void TargetPreview(MENU_CONTROLLER*) { Portrait_SetTeam(0, RosterTargets_Get(g_browse.targetRow)); }
// With no team on the row the target is null, and Roster_SignToTeam returns without a change.
void Sign(MENU_CONTROLLER* c) { Roster_SignToTeam(c, RosterTargets_Get(g_browse.targetRow)); }
void ChooseTrade(MENU_CONTROLLER* c) { Roster_ChooseTradeTeam(c, RosterTargets_Get(g_browse.targetRow)); }
// Going back from the team list drops the stored move. targetTeam can stay, since it is written
// again before each push of the player list.
void Cancel(MENU_CONTROLLER*)
{
    g_browse.movingPlayer = nullptr;
    g_browse.sourceTeam = nullptr;
}

// The target team's players.
PLAYER_RECORD* TargetPlayer()
{
    const TEAM_RECORD* t = g_browse.targetTeam;
    // Null without a target team or past its last player; Roster_TradePlayers ignores a null
    // partner.
    return t != nullptr && g_browse.targetRow < Franchise_GetTeamPlayerCount(t) ? t->players[g_browse.targetRow] : nullptr;
}
// The row still holds the team's place in the previous list, so it has to be reset before it can
// mean a player.
void EnterTargetPlayers(MENU_CONTROLLER*) { g_browse.targetRow = 0; }
void TargetPlayerUp(MENU_CONTROLLER*)
{
    if (g_browse.targetRow > 0) --g_browse.targetRow;
}
void TargetPlayerDown(MENU_CONTROLLER*)
{
    if (g_browse.targetRow + 1 < Franchise_GetTeamPlayerCount(g_browse.targetTeam)) ++g_browse.targetRow;
}
void TargetPlayerPortraits(MENU_CONTROLLER*)
{
    Portrait_SetTeam(0, g_browse.targetTeam);
    Portrait_SetPlayer(0, TargetPlayer());
}
void Trade(MENU_CONTROLLER* c) { Roster_TradePlayers(c, TargetPlayer()); }
void TargetCard(MENU_CONTROLLER* c)
{
    PlayerCard_SetNextTeam(g_browse.targetTeam);
    PlayerCard_OpenForPlayer(c, TargetPlayer());
}

// Wraps one function as an action list with its end mark, the form the event tables below point
// to.
#define A(name, fn) const MENU_ACTION name[] = {MenuAction_Call(fn), MenuAction_End()}
A(kEnterFrontEnd, EnterFrontEnd);
A(kEnterInGame, EnterInGame);
A(kEnterSeason, EnterSeason);
A(kExitFrontEnd, ExitFrontEnd);
A(kSetUpFrontEnd, SetUpFrontEnd);
A(kSetUp, SetUp);
A(kPortraits, Portraits);
A(kCard, Card);
A(kSwitch, Switch);
A(kNextTeam, NextTeam);
A(kPreviousTeam, PreviousTeam);
A(kUp, Up);
A(kDown, Down);
A(kNextPage, NextPage);
A(kPreviousPage, PreviousPage);
A(kAccept, Accept);
A(kTargetUp, TargetUp);
A(kTargetDown, TargetDown);
A(kTargetPreview, TargetPreview);
A(kSign, Sign);
A(kChooseTrade, ChooseTrade);
A(kCancel, Cancel);
A(kEnterTargetPlayers, EnterTargetPlayers);
A(kTargetPlayerUp, TargetPlayerUp);
A(kTargetPlayerDown, TargetPlayerDown);
A(kTargetPlayerPortraits, TargetPlayerPortraits);
A(kTrade, Trade);
A(kTargetCard, TargetCard);
#undef A

// The keys shared by the three roster screens: increase and decrease change the team, left and
// right the page, up and down the row. Each table adds its own enter and ready steps and the
// closing empty pair.
#define ROSTER_LIST_EVENTS                                                                                       \
    {MENU_EVENT_FRAME, kPortraits}, {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_BUTTON_29, kSwitch},              \
        {MENU_EVENT_INCREASE, kNextTeam}, {MENU_EVENT_DECREASE, kPreviousTeam}, {MENU_EVENT_UP, kUp},               \
        {MENU_EVENT_DOWN, kDown}, {MENU_EVENT_RIGHT, kNextPage}, {MENU_EVENT_LEFT, kPreviousPage},                  \
        {MENU_EVENT_CONFIRM, kAccept}

const MENU_EVENT_PAIR kFrontEndEvents[] = {{MENU_EVENT_ENTER, kEnterFrontEnd}, {MENU_EVENT_EXIT, kExitFrontEnd},
                                           {MENU_EVENT_READY, kSetUpFrontEnd}, ROSTER_LIST_EVENTS, {0, nullptr}};
const MENU_EVENT_PAIR kInGameEvents[] = {{MENU_EVENT_ENTER, kEnterInGame}, {MENU_EVENT_READY, kSetUp}, ROSTER_LIST_EVENTS,
                                         {0, nullptr}};
const MENU_EVENT_PAIR kSeasonEvents[] = {{MENU_EVENT_ENTER, kEnterSeason}, {MENU_EVENT_READY, kSetUp}, ROSTER_LIST_EVENTS,
                                         {0, nullptr}};
#undef ROSTER_LIST_EVENTS
// The same list as the trade's below; confirm signs the player here, while there it leads on to
// the partner's players.
const MENU_EVENT_PAIR kSelectTeamEvents[] = {{MENU_EVENT_FRAME, kTargetPreview}, {MENU_EVENT_UP, kTargetUp},
                                             {MENU_EVENT_DOWN, kTargetDown},     {MENU_EVENT_CONFIRM, kSign},
                                             {MENU_EVENT_BACK, kCancel},         {0, nullptr}};
const MENU_EVENT_PAIR kTradeTeamEvents[] = {{MENU_EVENT_FRAME, kTargetPreview}, {MENU_EVENT_UP, kTargetUp},
                                            {MENU_EVENT_DOWN, kTargetDown},     {MENU_EVENT_CONFIRM, kChooseTrade},
                                            {MENU_EVENT_BACK, kCancel},         {0, nullptr}};
// Back has no action of its own here, so the stored move survives and the user can pick another
// team.
const MENU_EVENT_PAIR kTradePlayerEvents[] = {
    {MENU_EVENT_ENTER, kEnterTargetPlayers}, {MENU_EVENT_READY, kSetUp},    {MENU_EVENT_FRAME, kTargetPlayerPortraits},
    {MENU_EVENT_UP, kTargetPlayerUp},        {MENU_EVENT_DOWN, kTargetPlayerDown}, {MENU_EVENT_CONFIRM, kTrade},
    {MENU_EVENT_BUTTON_8000, kTargetCard},   {MENU_EVENT_BUTTON_29, kSwitch}, {0, nullptr}};

constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene)
{
    return Menu_StandardPage(name, events, scene, MENU_DEF_BACK);
}

// ---- The roster screens' two lists ----
// Both show the shown team's players on the page and row the screen keeps (the screen's own
// events move them): list 0 the name, position and overall rating, list 1 some ratings more.

PLAYER_RECORD* RowPlayer(uint32_t id) { return reinterpret_cast<PLAYER_RECORD*>(static_cast<uintptr_t>(id)); }
int32_t ListRows() { return RosterRows_Count(g_browse.page); }
// A row's id is the player record's address as a 32-bit number, which RowPlayer turns back for the
// cells. A row without a player gives 0, and the cells show the no-player text.
uint32_t ListRowId(uint32_t row)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(RosterRows_Get(g_browse.page, static_cast<int32_t>(row))));
}
TEXT_HANDLE ListTitle() { return RosterHeader_Title(); }
TEXT_HANDLE PageTitle()
{
    // Page 0 has its own title, and the position titles start at page 1: page 3 takes entry 2.
    const uint32_t id = g_browse.page == 0 ? uint32_t(ROSTER_TEXT_PAGE_ALL) : ROSTER_TEXT_PAGE_POSITIONS[(g_browse.page - 1) % 5];
    return TEXT_HANDLE(id | 1u);
}
TEXT_HANDLE NameCell(uint32_t id, LIST_CELL* cell)
{
    uint32_t colour = 0;
    TEXT_HANDLE name = RosterCell_ShortName(RowPlayer(id), &colour);
    // A healthy player gives 0, and the cell then keeps the colour the list chose.
    if (colour != 0 && cell != nullptr) cell->colour = colour;
    return name;
}
TEXT_HANDLE PositionCell(uint32_t id)
{
    const PLAYER_RECORD* p = RowPlayer(id);
    return p != nullptr ? RosterPlayer_GetPositionText(p) : TEXT_HANDLE(ROSTER_TEXT_NO_PLAYER | 1u);
}
TEXT_HANDLE Number(int32_t n)
{
    TEXT_HANDLE out{};
    const TEXT_HANDLE format(RATING_TEXT_NUMBER | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&n)}};
    TextHandle_AssignFormatted(&out, &format, args);
    return out;
}
TEXT_HANDLE OverallCell(uint32_t id)
{
    const PLAYER_RECORD* p = RowPlayer(id);
    return p != nullptr ? Number(RosterPlayer_GetOverallRating(p)) : TEXT_HANDLE(ROSTER_TEXT_NO_PLAYER | 1u);
}
// The rating comes in as the binding's constant, so one function serves all four rating columns.
TEXT_HANDLE RatingCell(uint32_t id, uint32_t rating)
{
    const PLAYER_RECORD* p = RowPlayer(id);
    if (p == nullptr) return TEXT_HANDLE(ROSTER_TEXT_NO_PLAYER | 1u);
    TEXT_HANDLE out{};
    RosterPlayer_GetRatingTextOfId(&out, p, static_cast<int32_t>(rating));
    return out;
}
TEXT_HANDLE Heading(uint32_t text) { return TEXT_HANDLE(text | 1u); }
TEXT_HANDLE RatingHeading(uint32_t rating) { return Rating_GetNameText(static_cast<int32_t>(rating)); }

// Fixed widths: a column measured by its texts cut bold names short.
constexpr uint32_t kListName = ListFormat(LIST_KIND_TEXT, 0, 0, 190);
constexpr uint32_t kListText = ListFormat(LIST_KIND_TEXT, 0, 0, 60);
constexpr uint32_t kListNumber = ListFormat(LIST_KIND_TEXT, 0, 0, 80);
// A constant sits at its argument's own place: RatingCell takes the rating second, so it goes in
// c1 with c0 at 0, while Heading takes its single argument from c0.
constexpr LIST_BINDING Bind(LIST_FN f, uint32_t packed, uint32_t c0 = 0, uint32_t c1 = 0)
{
    return LIST_BINDING{f, packed, {c0, c1, 0, 0}};
}
constexpr LIST_COLUMN Column(uint32_t format, const LIST_BINDING* value, const LIST_BINDING* header)
{
    return LIST_COLUMN{format, value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, header, nullptr, nullptr};
}
// The ratings list 1 shows after the overall one.
constexpr uint32_t kShownRatings[4] = {0, 1, 2, 3};
// The only value that also asks for the cell, because it may colour the name for an injury.
const LIST_BINDING kNameValue = Bind(ListFn(&NameCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CELL));
const LIST_BINDING kPositionValue = Bind(ListFn(&PositionCell), ListArgs(1, LIST_ARG_ROW_ID));
const LIST_BINDING kOverallValue = Bind(ListFn(&OverallCell), ListArgs(1, LIST_ARG_ROW_ID));
const LIST_BINDING kRatingValues[4] = {Bind(ListFn(&RatingCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, kShownRatings[0]),
                                       Bind(ListFn(&RatingCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, kShownRatings[1]),
                                       Bind(ListFn(&RatingCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, kShownRatings[2]),
                                       Bind(ListFn(&RatingCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, kShownRatings[3])};
const LIST_BINDING kNameHeading = Bind(ListFn(&Heading), ListArgs(1, LIST_ARG_CONSTANT), ROSTER_TEXT_COLUMN_NAME);
const LIST_BINDING kPositionHeading = Bind(ListFn(&Heading), ListArgs(1, LIST_ARG_CONSTANT), ROSTER_TEXT_COLUMN_POSITION);
const LIST_BINDING kOverallHeading = Bind(ListFn(&RatingHeading), ListArgs(1, LIST_ARG_CONSTANT), RATING_ID_OVERALL);
// Uses the same kShownRatings entries as the values above, so a change in that array moves the
// heading and its numbers together.
const LIST_BINDING kRatingHeadings[4] = {Bind(ListFn(&RatingHeading), ListArgs(1, LIST_ARG_CONSTANT), kShownRatings[0]),
                                         Bind(ListFn(&RatingHeading), ListArgs(1, LIST_ARG_CONSTANT), kShownRatings[1]),
                                         Bind(ListFn(&RatingHeading), ListArgs(1, LIST_ARG_CONSTANT), kShownRatings[2]),
                                         Bind(ListFn(&RatingHeading), ListArgs(1, LIST_ARG_CONSTANT), kShownRatings[3])};
const LIST_COLUMN kNameColumn = Column(kListName, &kNameValue, &kNameHeading);
const LIST_COLUMN kPositionColumn = Column(kListText, &kPositionValue, &kPositionHeading);
const LIST_COLUMN kOverallColumn = Column(kListNumber, &kOverallValue, &kOverallHeading);
const LIST_COLUMN kRatingColumns[4] = {Column(kListNumber, &kRatingValues[0], &kRatingHeadings[0]),
                                       Column(kListNumber, &kRatingValues[1], &kRatingHeadings[1]),
                                       Column(kListNumber, &kRatingValues[2], &kRatingHeadings[2]),
                                       Column(kListNumber, &kRatingValues[3], &kRatingHeadings[3])};
const LIST_COLUMN* const kShortColumns[] = {&kNameColumn, &kPositionColumn, &kOverallColumn, nullptr};
// The short list's columns with the four ratings after them; both arrays end with a null.
const LIST_COLUMN* const kRatingColumnList[] = {&kNameColumn,      &kPositionColumn,  &kOverallColumn,   &kRatingColumns[0],
                                                &kRatingColumns[1], &kRatingColumns[2], &kRatingColumns[3], nullptr};
const LIST_BINDING kRowCount = Bind(ListFn(&ListRows), ListArgs(0));
const LIST_BINDING kRowId = Bind(ListFn(&ListRowId), ListArgs(1, LIST_ARG_ROW));
const LIST_BINDING kTitle = Bind(ListFn(&ListTitle), ListArgs(0));
const LIST_BINDING kPageTitle = Bind(ListFn(&PageTitle), ListArgs(0));
// Both sets use the same row count and row ids, so a row number means the same player in either
// list and one cursor can serve both.
const LIST_COLUMN_SET kShortSet = {&kPageTitle, nullptr, &kRowCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kShortColumns};
const LIST_COLUMN_SET kRatingSet = {&kPageTitle, nullptr, &kRowCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kRatingColumnList};
const LIST_COLUMN_SET* const kShortSets[] = {&kShortSet, nullptr};
const LIST_COLUMN_SET* const kRatingSets[] = {&kRatingSet, nullptr};
constexpr uint32_t kListFlags = LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR;
const LIST_DESCRIPTOR kShortList = {nullptr, &kTitle, nullptr, &kPageTitle, nullptr, nullptr, nullptr, kListFlags, 0, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kShortSets};
const LIST_DESCRIPTOR kRatingList = {nullptr, &kTitle, nullptr, &kPageTitle, nullptr, nullptr, nullptr, kListFlags, 0, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kRatingSets};
// The order gives the indices that RosterList_Setup compares with listView: 0 is the short list, 1
// the ratings. The two share one rectangle, which is why only one is shown at a time.
const LIST_PLACEMENT kRosterLists[] = {{&kShortList, 40.0f, 600.0f, 100.0f, 420.0f},
                                       {&kRatingList, 40.0f, 600.0f, 100.0f, 420.0f},
                                       {nullptr, 0, 0, 0, 0}};

// The header over the lists: the shown team, then the page.
void HeaderText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call->text == nullptr) return;
    // One callback fills both header fields; the entry's last value tells them apart, 0 for the
    // team and 1 for the page.
    TEXT_HANDLE text = call->user.word == 0 ? RosterHeader_Title() : PageTitle();
    TextHandle_Assign(call->text, &text, 1);
    TextHandle_Release(&text);
}
const LAYOUT_TEXT_ENTRY kHeaderTexts[] = {{Hash_NarrowConst("roster_header"), Hash_NarrowConst("ROSTER_TEAM"), HeaderText, 0},
                                          {Hash_NarrowConst("roster_header"), Hash_NarrowConst("ROSTER_PAGE"), HeaderText, 1},
                                          {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kHeaderCallbacks = {kHeaderTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The standard page's steps with the lists' own: built before the page's set-up runs (which
// shows one of them), updated, drawn and dropped with the page. The screen's events keep the
// cursor, so the lists take no keys of their own.
void RosterScreen_Handler(MENU_CONTROLLER* c, int32_t event)
{
    switch (event) {
    case MENU_EVENT_ENTER:
        Menu_StandardHandler(c, event);
        ListPage_Enter(c);
        break;
    case MENU_EVENT_ACTIVATE:
        // Activation is spelled out so that the lists are built before Page_Activate.
        // RosterList_Setup passes over lists that do not exist yet, so in the other order neither
        // would be shown.
        Page_Prepare(c);
        Page_BindFrontend(c);
        ListPage_Init(c);
        Page_Activate(c);
        break;
    case MENU_EVENT_LEAVE:
        // The lists go before the page that holds them, the reverse of entering.
        ListPage_Clear(c);
        Menu_StandardHandler(c, event);
        break;
    case MENU_EVENT_FRAME:
        ListPage_Update(c);
        Menu_StandardHandler(c, event);
        break;
    case MENU_EVENT_DRAW:
        // The page is drawn first so that the lists come out on top of it.
        Menu_StandardHandler(c, event);
        ListPage_Draw(c);
        break;
    default: Menu_StandardHandler(c, event); break;
    }
}

// The roster screens differ in name, events, navigation and flags alone; lists, scene, header and
// handler are the same for each.
constexpr MENU_DEFINITION ListScreen(const char16_t* name, const MENU_EVENT_PAIR* events, const MENU_NAVIGATION* navigation,
                                     uint32_t flags)
{
    return MENU_DEFINITION{nullptr, name,    events,  RosterScreen_Handler, 0,            nullptr,    1,          nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr,      nullptr,    kRosterLists, u"teamroster",
                           &kHeaderCallbacks, navigation, 0, 0,             flags,      0};
}

// Reached from the rosters bar as a base screen: back opens the bars again where the player left
// them, where a pop left the front end for the title page.
const MENU_NAVIGATION kFrontEndNavigation = {SlideOnNav_NavButton, &SlideOnNav_MainMenu};

}  // namespace

const MENU_DEFINITION RosterMenu_TeamRostersMenu = ListScreen(u"RosterMenu_TeamRostersMenu", kFrontEndEvents, &kFrontEndNavigation,
                                                                  MENU_DEF_BASE | MENU_DEF_BACK);
// No navigation of its own and no base flag here: this screen and the season's are opened over
// another one, and back returns to it.
const MENU_DEFINITION RosterMenu_TeamRostersInGameMenu = ListScreen(u"RosterMenu_TeamRostersInGameMenu", kInGameEvents, nullptr, MENU_DEF_BACK);
const MENU_DEFINITION RosterMenu_TeamRostersSeasonMenu = ListScreen(u"RosterMenu_TeamRostersSeasonMenu", kSeasonEvents, nullptr, MENU_DEF_BACK);
const MENU_DEFINITION RosterMenu_SelectTeam = Screen(u"RosterMenu_SelectTeam", kSelectTeamEvents, u"teamprofile_fe");
const MENU_DEFINITION RosterMenu_Trade_SelectTeam = Screen(u"RosterMenu_Trade_SelectTeam", kTradeTeamEvents, u"teamprofile_fe");
// Opened by the trade's team list and by a signing to a full team. Roster_TradePlayers can pop two
// screens in either case, because a team list lies directly beneath.
const MENU_DEFINITION RosterMenu_Trade_SelectPlayer = Screen(u"RosterMenu_Trade_SelectPlayer", kTradePlayerEvents, u"teamroster");
