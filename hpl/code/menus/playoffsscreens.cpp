/*
 * Drives two playoff pages, the bracket tree and the list of one day's games, through tables that
 * tie menu events to handlers. The tree's activate handler sets up the bracket view, its ready
 * handler loads logos and pointer marks, its frame handler refills the cells, and leaving releases
 * the view. Advancing from either page simulates games through the season code and, once no
 * playoff game is left, runs on to the season's end event. The two pages replace each other on the
 * alternate button, and g_playoffs holds the little state kept here.
 */
#include "hpl/code/menus/playoffsscreens.h"

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/simcentral.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/gamemodes/dailyview.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/bracketview.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/playoffmode.h"

namespace {

// treeActive is 1 from the tree's enter handler to its leave handler. listEntry is a borrowed
// pointer to the game whose logos are drawn next, and null means no logo.
struct PLAYOFFS_SCREENS {
    int32_t treeActive;
    const SCHEDULE_GAME* listEntry;
};
PLAYOFFS_SCREENS g_playoffs{};

// After the last playoff game the season runs on to its end event, when the calendar has one.
void RunOnToSeasonEnd(MENU_CONTROLLER* c)
{
    // A date of 0 means the calendar has no such event, and then nothing is simulated.
    const PACKED_DATE end = Calendar_FindEventDate(PLAYOFFS_SEASON_OVER_EVENT, 0);
    if (end != 0) Season_SimulateToDate(end, c, 1);
}

// Either date being 0 counts as over: no current date, or no unplayed game left in the schedule.
bool PlayoffsOver() { return Season_GetCurrentDate() == 0 || Schedule_GetNextUnplayedDate() == 0; }

void TreeStep(MENU_CONTROLLER* c) { PlayoffsTree_OnFrame(c); }
void TreeDraw(MENU_CONTROLLER* c) { Bracket_Draw(c); }
void DayFrame(MENU_CONTROLLER*) { Playoffs_FillBracketView(); }

const MENU_ACTION kTreeEnter[] = {MenuAction_Call(PlayoffsTree_OnEnter), MenuAction_End()};
const MENU_ACTION kTreeSetUp[] = {MenuAction_Call(PlayoffsTree_OnSetup), MenuAction_End()};
const MENU_ACTION kTreeLeave[] = {MenuAction_Call(PlayoffsTree_OnLeave), MenuAction_End()};
const MENU_ACTION kTreeFrame[] = {MenuAction_Call(PlayoffsTree_OnFrame), MenuAction_End()};
const MENU_ACTION kTreeDraw[] = {MenuAction_Call(TreeDraw), MenuAction_End()};
const MENU_ACTION kTreeAdvance[] = {MenuAction_Call(PlayoffsTree_OnAdvance), MenuAction_End()};
// Only the address of the daily view's definition is taken, so this table can be built before that
// definition, which stands at the end of the file.
const MENU_ACTION kTreeDaily[] = {MenuAction_Replace(&PlayoffsMenu_DailyView), MenuAction_End()};
const MENU_ACTION kTreeBoxScores[] = {MenuAction_Call(PlayoffsTree_ShowSeriesBoxScores), MenuAction_End()};
const MENU_ACTION kTreeHover[] = {MenuAction_Call(PlayoffsTree_OnPointer), MenuAction_End()};
const MENU_ACTION kTreeClick[] = {MenuAction_Call(PlayoffsTree_PointerClick), MenuAction_End()};
const MENU_EVENT_PAIR kTreeEvents[] = {
    {MENU_EVENT_ACTIVATE, kTreeEnter},   {MENU_EVENT_READY, kTreeSetUp},         {MENU_EVENT_LEAVE, kTreeLeave},
    {MENU_EVENT_FRAME, kTreeFrame},      {MENU_EVENT_DRAW, kTreeDraw},           {MENU_EVENT_SELECT, kTreeAdvance},
    {MENU_EVENT_CONFIRM, kTreeAdvance},  {MENU_EVENT_ALTERNATE, kTreeDaily},     {MENU_EVENT_BUTTON_8000, kTreeBoxScores},
    {MENU_EVENT_POINTER_OVER, kTreeHover}, {MENU_EVENT_POINTER_CLICK, kTreeClick}, {0, nullptr},
};

const MENU_ACTION kDayEnter[] = {MenuAction_Call(DailyView_OnEnter), MenuAction_End()};
const MENU_ACTION kDayFrame[] = {MenuAction_Call(DayFrame), MenuAction_End()};
const MENU_ACTION kDayAdvance[] = {MenuAction_Call(DailyView_OnAdvance), MenuAction_End()};
const MENU_ACTION kDayTree[] = {MenuAction_Replace(&PlayoffsMenu_Tree), MenuAction_End()};
const MENU_ACTION kDayBoxScores[] = {MenuAction_Call(DailyView_ShowSeriesBoxScores), MenuAction_End()};
const MENU_EVENT_PAIR kDayEvents[] = {
    {MENU_EVENT_ENTER, kDayEnter},   {MENU_EVENT_FRAME, kDayFrame},          {MENU_EVENT_SELECT, kDayAdvance},
    {MENU_EVENT_ALTERNATE, kDayTree}, {MENU_EVENT_BUTTON_8000, kDayBoxScores}, {0, nullptr},
};

// Half the spare space goes on each side: in a cell 100 wide at x = 10 the logo starts at 10 +
// (100 - 35) * 0.5 = 42.5. A cell smaller than the logo gives a negative offset, so the logo
// overhangs evenly.
int32_t DrawLogo(const TEAM_RECORD* team, float x, float y, float width, float height)
{
    if (team == nullptr) return 0;
    const float size = static_cast<float>(DAILY_LOGO_SIZE);
    return Logo_DrawSmallTeamLogo(team, x + (width - size) * 0.5f, y + (height - size) * 0.5f);
}

}  // namespace

// ---- The tree ----

void PlayoffsTree_OnEnter(MENU_CONTROLLER*)
{
    Bracket_Init(BRACKET_KIND_16, 0);
    MenuMusic_SetContext(PLAYOFFS_TREE_MUSIC);
    Franchise_LoadDeskResources(0);
    GameSettings_GetRecord()->gameType = PLAYOFFS_TREE_GAME_TYPE;
    g_playoffs.treeActive = 1;
}

void PlayoffsTree_OnSetup(MENU_CONTROLLER*)
{
    PlayoffTree_LoadLogos();
    PlayoffsTree_MarkNodes();
}

void PlayoffsTree_OnLeave(MENU_CONTROLLER*)
{
    Bracket_Release();
    g_playoffs.treeActive = 0;
}

void PlayoffsTree_OnFrame(MENU_CONTROLLER* c)
{
    // The cells are refilled before Bracket_Update, so the update works on this frame's teams and
    // results.
    Playoffs_FillBracketView();
    if (Franchise_IsOffseasonHold() && c != nullptr) Menu_SetPageText(c, PLAYOFFS_TREE_HOLD_TEXT, TEXT_HANDLE());
    Bracket_Update(c);
    SimCentral_SaveMarker();
}

void PlayoffsTree_OnAdvance(MENU_CONTROLLER* c)
{
    if (Franchise_IsOffseasonHold()) return;
    // With no unplayed game the selected slot no longer matters, and control drops straight to the
    // run to the season's end.
    if (Schedule_GetNextUnplayedDate() != 0) {
        int32_t round = 0, series = 0;
        if (!PlayoffTree_SlotSeries(Bracket_GetSelectedSlot(), &round, &series)) return;
        const int32_t last = Bracket_GetRoundCount() - 1;
        // The selected round counts as over when the next unplayed game falls on or after the
        // following round's start date. With four rounds last is 3, so the finals skip this test
        // and no start date is asked for a round 4.
        if (round < last && Schedule_GetNextUnplayedDate() >= Bracket_GetRoundStartDate(round + 1)) {
            PlayoffsTree_ShowSeriesBoxScores(c);
            return;
        }
        Schedule_AdvanceFromMenu(round, TreeStep, c);
        // The advance may have played the last game, so the dates are read again before the season
        // is run on.
        if (!PlayoffsOver()) return;
    }
    RunOnToSeasonEnd(c);
}

int32_t PlayoffsTree_IsActive() { return g_playoffs.treeActive; }

void PlayoffsTree_OnPointer(MENU_CONTROLLER* c) { PlayoffsTree_HoverSlot(c, 1); }

// ---- The daily view ----

void DailyView_OnEnter(MENU_CONTROLLER*) { PlayoffDay_Choose(); }

void DailyView_OnAdvance(MENU_CONTROLLER* c)
{
    if (Franchise_IsOffseasonHold()) return;
    const SCHEDULE_GAME* g = PlayoffDay_GetRow(PlayoffDay_GetCursor());
    // The loop's own preparation resets each user's injury question, the stop request and the
    // simulate-all answer before it runs.
    if (g != nullptr) Season_SimulateToDate(g->date, c, 1);
    if (c != nullptr) Menu_RefreshLists(c);
    // This is tested even when no game was selected, so the page can still move on to the season's
    // end after the last game.
    if (PlayoffsOver()) RunOnToSeasonEnd(c);
}

TEXT_HANDLE DailyView_GetTeamNameText(const SCHEDULE_GAME* entry, int32_t column)
{
    if (entry == nullptr) return TEXT_HANDLE();
    // Columns 0 to 2 show the away team and columns from 3 up the home team.
    return RosterTeam_GetNameText1(column > 2 ? ScheduleGame_GetHomeTeam(entry) : ScheduleGame_GetAwayTeam(entry));
}

// The logo callbacks receive just a rectangle, so the list must set the entry before they draw a
// row, and the game must stay valid until then.
void DailyView_SetListEntry(const SCHEDULE_GAME* entry) { g_playoffs.listEntry = entry; }

int32_t DailyView_DrawHomeLogo(float x, float y, float width, float height)
{
    return g_playoffs.listEntry != nullptr ? DrawLogo(ScheduleGame_GetHomeTeam(g_playoffs.listEntry), x, y, width, height) : 0;
}

int32_t DailyView_DrawAwayLogo(float x, float y, float width, float height)
{
    return g_playoffs.listEntry != nullptr ? DrawLogo(ScheduleGame_GetAwayTeam(g_playoffs.listEntry), x, y, width, height) : 0;
}

const MENU_DEFINITION PlayoffsMenu_Tree =
    Menu_StandardPage(u"PlayoffsMenu_Tree", kTreeEvents, u"playoff_tree", MENU_DEF_SELECT, Bracket_GetCallbackTable());
const MENU_DEFINITION PlayoffsMenu_DailyView =
    Menu_StandardPage(u"PlayoffsMenu_DailyView", kDayEvents, u"playoffs_dailyview", MENU_DEF_SELECT);
