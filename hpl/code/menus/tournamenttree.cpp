/*
 * Shows the tournament bracket and keeps it in step with the played games. Entering the page sets
 * up the bracket view for the number of teams; each frame then refills the cells from the series
 * data before the view is updated, so a finished game appears without any notice being sent.
 * Drawing is a separate event after the page's own, and leaving the page releases the view. The
 * view must be set up before it is filled or drawn.
 */
#include "hpl/code/menus/tournamenttree.h"
#include "hpl/code/menus/boxscore.h"

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/standings.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/gamemodes/tournament.h"
#include "hpl/code/menus/bracketview.h"
#include "hpl/code/menus/playoffmode.h"

namespace {

// Any count other than 4 or 8 gets the 16-team view.
int32_t TreeKind()
{
    switch (Tournament_GetTeamCount()) {
    case 4: return BRACKET_KIND_4;
    case 8: return BRACKET_KIND_8;
    default: return BRACKET_KIND_16;
    }
}

// A series side that is not decided yet may carry an index outside the league; it becomes null
// here and its cell side is left alone.
TEAM_RECORD* LeagueTeam(int32_t index)
{
    return index >= 0 && index < GameMode_GetTeamCount() ? GameMode_GetTeam(index) : nullptr;
}

// A team's name, and for a user's team the name he typed as the alternate text.
void FillSide(int32_t cell, int32_t side, TEAM_RECORD* team)
{
    const TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    TEXT_HANDLE typed{};
    const char16_t* buffer = GameMode_IsUserTeam(team) ? GameMode_GetTeamNameBuffer(team) : nullptr;
    // An empty name buffer leaves the handle empty, and that empty handle is still stored, so it
    // replaces an earlier alternate text.
    if (buffer != nullptr && buffer[0] != 0) TextHandle_MakeFromString(&typed, buffer, -1);
    if (side == 0) {
        Bracket_SetSlotTeamTop(cell, team);
        Bracket_SetSlotNameTop(cell, &name);
        Bracket_SetSlotAltTextTop(cell, &typed);
    } else {
        Bracket_SetSlotTeamBottom(cell, team);
        Bracket_SetSlotNameBottom(cell, &name);
        Bracket_SetSlotAltTextBottom(cell, &typed);
    }
    TextHandle_Release(&typed);
}

// A side's total of a game, whichever end it played.
int32_t TotalOf(const SCHEDULE_GAME* g, int32_t leagueIndex)
{
    // The home side's points are the first five entries and the visitors' the second five. An
    // index that is not the home team is taken as the visitor without a check.
    return g->home == leagueIndex ? Roster_SumFirstFive(g) : Roster_SumSecondFive(g);
}

void PlayNext(MENU_CONTROLLER* c) { TournamentTree_OnPlayNext(c); }

const MENU_ACTION kEnter[] = {MenuAction_Call(TournamentTree_OnEnter), MenuAction_End()};
const MENU_ACTION kUpdate[] = {MenuAction_Call(TournamentTree_OnUpdate), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(TournamentTree_OnDraw), MenuAction_End()};
const MENU_ACTION kPlayNext[] = {MenuAction_Call(PlayNext), MenuAction_End()};
const MENU_ACTION kShowSeries[] = {MenuAction_Call(TournamentTree_OnShowSeries), MenuAction_End()};
// The tree's cell texts go with the screen: none outlives the texts it points into.
void Exit(MENU_CONTROLLER*) { Bracket_Release(); }
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},        {MENU_EVENT_EXIT, kExit},                 {MENU_EVENT_FRAME, kUpdate},
    {MENU_EVENT_AFTER_DRAW, kDraw},
    {MENU_EVENT_SELECT, kPlayNext},    {MENU_EVENT_BUTTON_8000, kShowSeries},    {0, nullptr},
};

}  // namespace

void Tournament_FillTree()
{
    const int32_t rounds = Bracket_GetRoundCount();
    for (int32_t r = 0; r < rounds; ++r) {
        // Cells are numbered from the final outwards. With 4 rounds, round 0 starts at 8 - 1 = 7,
        // round 1 at 3, round 2 at 1, and the final is cell 0.
        const int32_t first = (1 << (rounds - 1 - r)) - 1;
        for (int32_t i = 0; i < Bracket_GetSeriesCount(r); ++i) {
            const int32_t cell = first + i;
            const int32_t a = Series_GetFirstTeam(r, i), b = Series_GetSecondTeam(r, i);
            TEAM_RECORD* top = LeagueTeam(a);
            TEAM_RECORD* bottom = LeagueTeam(b);
            if (top != nullptr) FillSide(cell, 0, top);
            if (bottom != nullptr) FillSide(cell, 1, bottom);
            // A game is looked up only when both teams are known, and game 0 is enough because a
            // pairing is a single game.
            const SCHEDULE_GAME* g = top != nullptr && bottom != nullptr ? Series_GetGame(r, i, 0) : nullptr;
            if (g != nullptr && (g->flags & SCHEDULE_FLAG_FINAL) != 0) {
                // The view's win counters carry the points of the game here.
                Bracket_SetSlotWinsTop(cell, TotalOf(g, a));
                Bracket_SetSlotWinsBottom(cell, TotalOf(g, b));
            }
            // The cell is shown even while its teams are still open.
            Bracket_SetSlotShown(1, cell);
        }
    }
}

void TournamentTree_OnEnter(MENU_CONTROLLER*) { Bracket_Init(TreeKind(), 0); }

void TournamentTree_OnUpdate(MENU_CONTROLLER* c)
{
    // A next date of 0 means that nothing is left to play, so the prompt is blanked.
    if (Schedule_GetNextUnplayedDate() == 0 && c != nullptr) Menu_SetPageText(c, TOURNAMENT_TREE_PROMPT_TEXT, TEXT_HANDLE());
    Tournament_FillTree();
    Bracket_Update(c);
}

void TournamentTree_OnDraw(MENU_CONTROLLER* c)
{
    if (GameMode_GetType() == LEAGUE_MODE_TOURNAMENT) Bracket_Draw(c);
}

void TournamentTree_OnShowSeries(MENU_CONTROLLER* c)
{
    int32_t round = 0, series = 0;
    // A selected slot that stands for no series opens nothing.
    if (!PlayoffTree_SlotSeries(Bracket_GetSelectedSlot(), &round, &series)) return;
    SCHEDULE_GAME* games[BRACKET_SERIES_GAMES];
    int32_t count = 0;
    while (count < static_cast<int32_t>(BRACKET_SERIES_GAMES)) {
        SCHEDULE_GAME* g = Series_GetGame(round, series, count);
        // Games are taken in order up to the first gap, so the list handed on has no null entries.
        if (g == nullptr) break;
        games[count++] = g;
    }
    if (count > 0) BoxScore_ShowGames(c, games, count, 0);
}

const MENU_DEFINITION TournamentMenu_Tree = Menu_StandardPage(u"TournamentMenu_Tree", kEvents, u"tourney_tree",
                                                              MENU_DEF_SELECT | MENU_DEF_BACK, Bracket_GetCallbackTable());
