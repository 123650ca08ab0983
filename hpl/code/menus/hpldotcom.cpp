/*
 * Runs two franchise menu pages, a portal of news and game calendar and a league pass listing one
 * day's games in pairs. The event tables turn menu input into handlers that change the shared
 * g_portal or g_pass; the layout's text callbacks then read that state, so a handler rarely writes
 * a text itself. The league's first story may also bring a 3D still: it is queued on entry, built
 * when its photo arrives, polled from the frame event until ready, drawn, and freed on leaving. A
 * simulation started from either page goes through Simulate, which drops the still before and
 * starts a new one after if the portal is active. The day shown by the league pass is held by
 * SimCentral, so the portal sets it there before switching pages.
 */
#include "hpl/code/menus/teamstatsmenus.h"
#include "hpl/code/menus/hpldotcom.h"

#include <cstring>

#include "hpl/code/menus/snapshot.h"
#include "basketball/code/statstore.h"
#include "basketball/code/ballmodels.h"
#include "common/code/audio/audioevent.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loading.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/loader/loader_items.h"
#include "hpl/code/menus/awardscreens.h"
#include "hpl/code/menus/awardsmenu.h"
#include "hpl/code/menus/boxscore.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/playerstatsmenus.h"
#include "hpl/code/menus/recordsmenus.h"
#include "hpl/code/menus/rumormill.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/simcentral.h"
#include "hpl/code/menus/teambudget.h"
#include "hpl/code/menus/transactionsmenu.h"
#include "gfx/device.h"
#include "gfx/view.h"
#include "zqresource/context.h"

namespace {

// HPLdotcom_Open resets the view fields but not the still's fields, which belong to StartStill and
// FreeStill, nor advanceRequest, so a request made before the portal opens is still pending when
// its frames start.
HPLDOTCOM_STATE g_portal = {};
// The cursor is a pair and a side within it: pair 2, side 1 is game 2 * 2 + 1 = 5 of the day,
// counted from 0.
LEAGUE_PASS_STATE g_pass = {};

// Indexed by leadersCategory. HPLdotcom_StepDate cycles through the same count plus one "off"
// position, so a category added here needs no change there beyond the constant.
constexpr int32_t kLeaderStats[HPLDOTCOM_LEADER_CATEGORIES] = {81, 85, 82};
constexpr int32_t kPhasePlayoffs = 13;
constexpr int32_t kPlayoffsEndEvent = 8;
constexpr uint32_t kTeamLogoSlot = 32;
constexpr const char16_t* kIncCue = u"Ambient: Menu Inc Item";
constexpr const char16_t* kDecCue = u"Ambient: Menu Dec Item";
constexpr const char16_t* kMoveCue = u"Ambient: Menu Move Cursor";
constexpr const char16_t* kAmbientCue = u"Ambient: HPL DOT COM";

// One action a news type; the table is indexed by the item's type.
constexpr int32_t kNewsActions[HPLDOTCOM_NEWS_TYPES] = {
    NEWS_ACTION_NONE,             NEWS_ACTION_RUMOR_MILL,       NEWS_ACTION_RUMOR_MILL,        NEWS_ACTION_PLAYER_CARD,      // 0-3
    NEWS_ACTION_PLAYER_CARD,      NEWS_ACTION_PLAYER_CARD,      NEWS_ACTION_PLAYER_CARD,       NEWS_ACTION_PLAYER_CARD,      // 4-7
    NEWS_ACTION_PLAYER_CARD,      NEWS_ACTION_PLAYER_CARD,      NEWS_ACTION_PLAYER_CARD,       NEWS_ACTION_TEAM_HISTORY,     // 8-11
    NEWS_ACTION_TEAM_HISTORY,     NEWS_ACTION_TRANSACTIONS,     NEWS_ACTION_RUMOR_MILL,        NEWS_ACTION_POWER_RANKINGS,   // 12-15
    NEWS_ACTION_ROOKIES_OF_MONTH, NEWS_ACTION_PLAYERS_OF_WEEK,  NEWS_ACTION_PLAYERS_OF_MONTH,  NEWS_ACTION_LEAGUE_PASS,      // 16-19
    NEWS_ACTION_BOX_SCORE,        NEWS_ACTION_BOX_SCORE,        NEWS_ACTION_RECORDS,           NEWS_ACTION_NONE,             // 20-23
    NEWS_ACTION_BOX_SCORE,        NEWS_ACTION_BOX_SCORE,        NEWS_ACTION_PLAYOFF_WATCH,     NEWS_ACTION_PLAYOFF_WATCH,    // 24-27
    NEWS_ACTION_ALL_STAR_TEAM,    NEWS_ACTION_PLAYER_CARD,      NEWS_ACTION_AWARD_RACES,       NEWS_ACTION_TEAM_HISTORY,     // 28-31
    NEWS_ACTION_LAST_YEAR_STANDINGS, NEWS_ACTION_LEADER_REPORT, NEWS_ACTION_TEAM_HISTORY,      NEWS_ACTION_PLAYER_CARD,      // 32-35
    NEWS_ACTION_TEAM_HISTORY,     NEWS_ACTION_RUMOR_MILL,       NEWS_ACTION_PLAYER_CARD,       NEWS_ACTION_PLAYER_CARD,      // 36-39
    NEWS_ACTION_PLAYER_CARD,      NEWS_ACTION_PLAYER_CARD,      NEWS_ACTION_CARD_OR_HISTORY,                                 // 40-42
};
// Ties the portal's count to the news module's, so a type added there stops the build here. The
// array's length comes from its declaration, not from its rows: a row left out shifts the later
// ones and leaves a zero at the end, so rows must be kept in type order by hand.
static_assert(sizeof(kNewsActions) / sizeof(kNewsActions[0]) == NEWS_TYPE_COUNT);

// Picture kinds by type; types 28, 32 and 37 choose by their text key or subject below.
constexpr int8_t kPictureKinds[HPLDOTCOM_NEWS_TYPES] = {
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 5, 2, 2, 2, 2, 0, 0,
    0, 0, 0, 0, 3, 3, 2, 1, 1, 0, 3, 1, 4, 1, 1, 6, 1, 1, 1, 1, 1,
};
// An entry is one byte, so the size in bytes is also the number of entries.
static_assert(sizeof(kPictureKinds) == NEWS_TYPE_COUNT);

// viewedTeam holds either a team's index or this one marker value, so it must be tested here
// before it is used as an index.
bool LeagueView() { return g_portal.viewedTeam == HPLDOTCOM_LEAGUE_VIEW; }
// Null stands for the league view; the callers below use that null to skip what exists for a
// single team.
TEAM_RECORD* ViewedTeam() { return LeagueView() ? nullptr : GameMode_GetTeam(g_portal.viewedTeam); }
// A team's news list has the same number as the team, so viewedTeam serves for both.
int32_t NewsList() { return LeagueView() ? NEWS_LEAGUE_LIST : g_portal.viewedTeam; }
// Dates in the schedule carry a time and a sequence, and the whole value identifies one game
// (Schedule_FindGame, BoxScore_ShowGame). To compare days both must be stripped, or two games of
// the same day would differ.
PACKED_DATE DayOf(PACKED_DATE date) { return Date_StripTime(Date_ClearSequence(date)); }
// 0 means that there is no schedule; ClampDay and HPLdotcom_Open test for it before using the day
// as a bound.
PACKED_DATE FirstGameDay()
{
    const SCHEDULE_GAME* g = Schedule_GetFirstGame();
    return g != nullptr ? DayOf(g->date) : 0;
}
PACKED_DATE LastGameDay()
{
    const SCHEDULE_GAME* g = Schedule_GetLastGame();
    return g != nullptr ? DayOf(g->date) : 0;
}
// Keeps a day within the first and last game days, both included. Without a schedule there are no
// bounds and the day comes back unchanged.
PACKED_DATE ClampDay(PACKED_DATE day)
{
    const PACKED_DATE first = FirstGameDay(), last = LastGameDay();
    if (first == 0) return day;
    if (day < first) return first;
    if (day > last) return last;
    return day;
}
PACKED_DATE Today() { return DayOf(Season_GetCurrentDate()); }
// A null game counts as not played, so callers that treat null separately must test it themselves.
bool Played(const SCHEDULE_GAME* game) { return game != nullptr && (game->flags & SCHEDULE_FLAG_FINAL) != 0; }

// Taken from the league's list whichever team is viewed, so the headline, the portraits and the
// still stay the same while the user steps through teams.
const NEWS_ITEM* TopStory() { return News_GetPublishedCount(NEWS_LEAGUE_LIST) > 0 ? News_GetPublished(NEWS_LEAGUE_LIST, 0) : nullptr; }

// The last news row: league list rows are items 1.., so one fewer than its count.
int32_t LastNewsRow()
{
    const int32_t count = News_GetPublishedCount(NewsList());
    const int32_t last = LeagueView() ? count - 2 : count - 1;
    // A league list of 8 items has its rows 0 to 6, as 8 - 2 = 6, because item 0 is the top story;
    // a team's list of 8 has rows 0 to 7. An empty list gives 0 rather than a negative row, which
    // keeps the cursor valid.
    const int32_t cap = LeagueView() ? HPLDOTCOM_LEAGUE_ROWS_MAX : HPLDOTCOM_TEAM_ROWS_MAX;
    return last < 0 ? 0 : (last > cap ? cap : last);
}

// Turns the cursor into a list index: in the league view row 3 is item 4, and a marked top story
// is item 0 whatever the row. The range check gives null for an empty list, which
// HPLdotcom_ActOnItem accepts.
const NEWS_ITEM* SelectedItem()
{
    const int32_t list = NewsList();
    const int32_t count = News_GetPublishedCount(list);
    int32_t n = g_portal.newsCursor;
    if (LeagueView()) n = g_portal.topStoryMark ? 0 : n + 1;
    return n >= 0 && n < count ? News_GetPublished(list, n) : nullptr;
}

int32_t GamesOfDay() { return Schedule_CountGamesOnDay(g_portal.viewedDate); }
// The row index of the day's last game, 0 for a day without games. With three columns, 7 games
// give (7 - 1) / 3 = 2, so rows 0 to 2.
int32_t LastCalendarRow()
{
    const int32_t games = GamesOfDay();
    return games > 0 ? (games - 1) / HPLDOTCOM_COLUMNS : 0;
}
// The last column of a game in the row: games left in it - 1.
int32_t LastGameColumn(int32_t row)
{
    // With three columns and 7 games, row 0 has 7 left and gives column 2, row 2 has 1 left and
    // gives column 0. A row without games also gives 0.
    const int32_t left = GamesOfDay() - row * HPLDOTCOM_COLUMNS;
    return left <= 0 ? 0 : (left > HPLDOTCOM_COLUMNS ? HPLDOTCOM_COLUMNS - 1 : left - 1);
}
// Goes back by the weekday number, so column 0 is weekday 0. If the viewed date has weekday 3, it
// lies in column 3 of its own week.
PACKED_DATE WeekStart() { return Date_AddDays(g_portal.viewedDate, -Date_GetWeekday(g_portal.viewedDate)); }
// In the league view the columns are games of one day; for a team they are the days of the viewed
// week.
PACKED_DATE SelectedDay() { return LeagueView() ? g_portal.viewedDate : Date_AddDays(WeekStart(), g_portal.column); }

void SetTeamSlots()
{
    if (LeagueView()) {
        Logo_ClearSlot(kTeamLogoSlot);
        return;
    }
    Portrait_SetTeam(0, ViewedTeam());
    Logo_SetSlot(kTeamLogoSlot, ViewedTeam());
}

// ---- The top-story still ----
// The story's photo file, the player it features and the teams of his game.
struct STILL {
    // Handed to the loader by address and filled later, so they have to stay in place until the
    // packages are unloaded; that is why g_still is not a local.
    ZQSTATICCONTEXT contexts[HPLDOTCOM_STILL_ARCHIVES];
    // The keys the portal still has to unload, 0 for none. The address of an entry goes with its
    // load as the callback's argument, so that ArchiveLoaded can zero it on failure.
    NAME_HASH packages[HPLDOTCOM_STILL_ARCHIVES];
    PLAYER_RECORD* player;
    TEAM_RECORD* home;
    TEAM_RECORD* away;
};
STILL g_still;

// Can be called in any state, with or without a still: StartStill, Simulate and HPLdotcom_Leave
// all rely on that. The order matters: the drawing is finished and the scratch released first,
// then the ball models, and the archives they come from are unloaded last.
void FreeStill()
{
    // Relies on the order of the preview states: QUEUED must lie below LOADED and READY above it,
    // since the scratch is in use from LOADED on.
    if (g_portal.previewState >= HPLDOTCOM_PREVIEW_LOADED) {
        // Frames still queued draw the picture's models and ball: they are played before those go.
        Gfx_WaitForQueuedFrames();
        Snapshot_ReleaseScratch();
    }
    // Set by AdvanceStill alone, so Ball_Shutdown is called here just when the portal made the
    // matching Ball_Init.
    if (g_portal.stillBalls) {
        Ball_Shutdown();
        g_portal.stillBalls = 0;
    }
    // The featured player is drawn as the away side again.
    if (g_still.player != nullptr) Snapshot_SetSideBits(g_still.player, 2);
    // No longer queued before the unloads: they wait for the file thread, whose finished photo
    // would otherwise build a picture for a portal that is gone and keep the scratch busy.
    g_portal.previewState = HPLDOTCOM_PREVIEW_NONE;
    // What it queued goes, loaded or still pending (a photo that failed leaves the others loaded).
    for (NAME_HASH& package : g_still.packages) {
        if (package != 0) Loading_UnloadByName(Loading_GetManager(), nullptr, package, nullptr);
        package = 0;
    }
    g_still.player = nullptr;
    g_still.home = g_still.away = nullptr;
    g_portal.snapshot[0] = 0;
}

// An archive the portal did not load (refused because it is loaded already, or missing) is not
// the portal's to unload.
int32_t ArchiveLoaded(int32_t success, void* package)
{
    if (!success) *static_cast<NAME_HASH*>(package) = 0;
    return success;
}

// The photo's archive is in: the picture takes the featured player and his game's teams, and
// their models start to load.
int32_t StillLoaded(int32_t success, void* package)
{
    ArchiveLoaded(success, package);
    // The still was freed while its photo was on the way, so there is nobody to build the picture
    // for. Going on would use a featured player that FreeStill has set to null.
    if (g_portal.previewState != HPLDOTCOM_PREVIEW_QUEUED) return 0;
    const SCENE_SNAPSHOT* snapshot = success ? Snapshot_Find() : nullptr;
    if (snapshot == nullptr) {
        g_portal.previewState = HPLDOTCOM_PREVIEW_NONE;  // no photo: the story shows without one
        return 0;
    }
    // Side 0 is the home team and 1 the away team. StartStill has already checked that the player
    // belongs to one of the two, so not being at home means away.
    Snapshot_SetSideBits(g_still.player, RosterTeam_HasPlayer(g_still.home, g_still.player) ? 0 : 1);
    Snapshot_InitScratch();
    Snapshot_Apply(snapshot, g_still.home, g_still.away, g_still.player);
    g_portal.previewState = HPLDOTCOM_PREVIEW_LOADED;
    return 1;
}

// A still needs the story's snapshot and its first player on a team of the story's game.
void StartStill()
{
    // Comes before every early return, so a story that fails one of the tests below leaves no
    // still at all instead of the previous story's. It also zeroes the package keys that the loads
    // at the end fill again.
    FreeStill();
    const NEWS_ITEM* story = TopStory();
    if (story == nullptr) return;
    char name[HPLDOTCOM_SNAPSHOT_NAME + 1] = {};
    if (!News_ChoosePhoto(story, name, sizeof(name))) return;
    const SCHEDULE_GAME* game = Schedule_FindGame(story->date);
    PLAYER_RECORD* player = News_GetNthPlayer(story, 0);
    if (game == nullptr || player == nullptr) return;
    // The test uses the player's present team: one who has since moved to a third team leaves the
    // story without a still, because StillLoaded could not give him a side.
    if (player->team != ScheduleGame_GetHomeTeam(game) && player->team != ScheduleGame_GetAwayTeam(game)) return;
    if (!HPLdotcom_KeepSnapshotName(name)) return;
    g_still.player = player;
    g_still.home = ScheduleGame_GetHomeTeam(game);
    g_still.away = ScheduleGame_GetAwayTeam(game);
    // The picture is of the story's game: its teams in their first uniforms, in the home arena.
    GameSettings_SetHomeTeam(g_still.home);
    GameSettings_SetAwayTeam(g_still.away);
    GameSettings_ResetHomeUniform();
    GameSettings_ResetAwayUniform();
    if (g_still.home != nullptr && g_still.home->arena != nullptr) GameSettings_SetArena(g_still.home->arena);
    char16_t file[HPLDOTCOM_SNAPSHOT_NAME];
    size_t n = 0;
    // The cast through uint8_t keeps a byte above 127 from being sign-extended into a different
    // 16-bit character. The n + 1 bound leaves room for the terminator.
    for (; g_portal.snapshot[n] != 0 && n + 1 < HPLDOTCOM_SNAPSHOT_NAME; ++n) file[n] = static_cast<char16_t>(static_cast<uint8_t>(g_portal.snapshot[n]));
    file[n] = 0;
    // Has to be set before the loads are issued, as StillLoaded drops a photo that arrives in any
    // other state.
    g_portal.previewState = HPLDOTCOM_PREVIEW_QUEUED;
    // The game kind's ball and the photos' shared data, then the photo, whose arrival builds the
    // picture; each archive under its own package, unloaded by it when the still goes.
    GAMELOADER_ITEM_BALL ball;
    const struct {
        NAME_HASH package;
        const char16_t* file;
        LOADING_DONE done;
    } archives[HPLDOTCOM_STILL_ARCHIVES] = {{ball.contextKey, ball.GetFileName(), ArchiveLoaded},
                                            {Hash_Narrow(HPLDOTCOM_SNAPSHOT_DATA_PACKAGE), HPLDOTCOM_SNAPSHOT_DATA_FILE, ArchiveLoaded},
                                            {SNAPSHOT_PACKAGE, file, StillLoaded}};
    for (int32_t i = 0; i < HPLDOTCOM_STILL_ARCHIVES; ++i) {
        // Stored before the load is requested: its callback zeroes the entry on failure, and
        // storing the key afterwards could put back one that the portal must not unload.
        g_still.packages[i] = archives[i].package;
        Loading_LoadStaticContext(Loading_GetManager(), &g_still.contexts[i], archives[i].package, archives[i].file, nullptr, nullptr,
                                  nullptr, archives[i].done, &g_still.packages[i], u"hpl/code/menus/franchisemenu_hpldotcom", __LINE__);
    }
}

// Once the picture's models are loaded and their textures built, the still is ready.
void AdvanceStill()
{
    // Called from each portal frame but does work in the LOADED state alone, so the models are
    // polled until ready and Ball_Init runs once for a still.
    if (g_portal.previewState != HPLDOTCOM_PREVIEW_LOADED) return;
    Snapshot_Update();
    if (!Snapshot_IsReady()) return;
    g_portal.previewState = HPLDOTCOM_PREVIEW_READY;
    // The picture's ball draws with the ball file's models.
    Ball_Init();
    g_portal.stillBalls = 1;
}

// The target is a date to reach, so callers pass the day after to have a whole day played. The
// still is dropped first, and afterwards StartStill looks up the top story anew, which the
// simulated games may have changed.
void Simulate(MENU_CONTROLLER* menu, PACKED_DATE target)
{
    g_portal.simulating = 1;
    FreeStill();
    Season_SimulateToDate(target, menu, 1);
    // The league pass comes through here too, and the portal may have been left during the
    // simulation; in neither case may a still be queued, since nothing would draw it.
    if (g_portal.active) StartStill();
    g_portal.simulating = 0;
}

// To the date of the playoffs' end event, with the input held off while it runs.
void SimulateToPlayoffsEnd(MENU_CONTROLLER* menu)
{
    Menu_LockPageInput(menu, 1);
    // The event's date is looked up at the moment of the call, not kept.
    Simulate(menu, Calendar_FindEventDate(kPlayoffsEndEvent, 0));
    Menu_LockPageInput(menu, 0);
}

// Three targets. Before the last game day it is the game's own full date, with time and sequence.
// On the last day there is no later game to run to, so it is the next day, or during the playoffs
// the date of their end event.
void AskAndSimulateGame(MENU_CONTROLLER* menu, const SCHEDULE_GAME* game)
{
    if (!Popup_AskYesNo(menu, TEXT_HANDLE(HPLDOTCOM_TEXT_ASK_SIMULATE_GAME), Menu_GetPad(menu))) return;
    const PACKED_DATE day = DayOf(game->date);
    if (day != LastGameDay()) Simulate(menu, game->date);
    else if (GameMode_GetPhase() == kPhasePlayoffs) SimulateToPlayoffsEnd(menu);
    else Simulate(menu, Date_NextDay(day));
}

void AskAndSimulateDay(MENU_CONTROLLER* menu, PACKED_DATE day)
{
    // Past days are dropped without a question. Today is accepted: its target is tomorrow, which
    // plays today's games.
    if (day < Today()) return;
    if (!Popup_AskYesNo(menu, TEXT_HANDLE(HPLDOTCOM_TEXT_ASK_SIMULATE_DATE), Menu_GetPad(menu))) return;
    const SCHEDULE_GAME* last = Schedule_GetLastGame();
    const PACKED_DATE target = day == LastGameDay() && last != nullptr ? DayOf(last->date) : day;
    Simulate(menu, Date_NextDay(target));
}

// ---- Layout texts ----
uint32_t User(void* a) { return FranchiseScreen_LayoutUser(a); }
void SetText(void* a, TEXT_HANDLE text) { FranchiseScreen_SetLayoutText(a, text); }
// A club by its name ("City 5"): the league's display name of a team is its controller's (a user's
// typed name, else "Computer"), which named every game "Computer at".
TEXT_HANDLE TeamName(const TEAM_RECORD* team) { return team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE{}; }

// A null item still sets a text, the empty one, so a row that has run out of news is blanked.
void Headline(void* a, const NEWS_ITEM* item)
{
    TEXT_HANDLE out{};
    if (item != nullptr) News_BuildHeadline(&out, item);
    SetText(a, out);
}
void TopStoryText(void* a) { Headline(a, TopStory()); }
void NewsRowText(void* a)
{
    // NEWS_ROW3 shows item 4 in the league view, where item 0 has its own node, and item 3 for a
    // team. SelectedItem applies the same shift; the two must agree, or confirming would open a
    // different story from the one displayed.
    const int32_t n = static_cast<int32_t>(User(a)) + (LeagueView() ? 1 : 0);
    const int32_t list = NewsList();
    Headline(a, n < News_GetPublishedCount(list) ? News_GetPublished(list, n) : nullptr);
}
void TitleText(void* a)
{
    if (LeagueView()) {
        SetText(a, TEXT_HANDLE(HPLDOTCOM_TEXT_LEAGUE_TITLE));
        return;
    }
    TEXT_HANDLE name = TeamName(ViewedTeam());
    SetText(a, FranchiseScreen_TextWithText(HPLDOTCOM_TEXT_TEAM_TITLE, &name));
    TextHandle_Release(&name);
}
void DayHeading(void* a)
{
    // Negative for a viewed date in the past. The difference of -1, 0 or 1 plus 1 indexes the
    // three names: yesterday is 0, today 1, tomorrow 2. Anything further away is written as a
    // date.
    const int32_t days = Date_DaysBetween(Today(), g_portal.viewedDate);
    if (days >= -1 && days <= 1) {
        const uint32_t ids[3] = {HPLDOTCOM_TEXT_YESTERDAY, HPLDOTCOM_TEXT_TODAY, HPLDOTCOM_TEXT_TOMORROW};
        SetText(a, TEXT_HANDLE(ids[days + 1]));
        return;
    }
    TEXT_HANDLE out{};
    Date_FormatWithMonthName(&out, g_portal.viewedDate);
    SetText(a, out);
}
// The away team comes first in both formats: with points for a game already played, names alone
// for one to come. The arguments are passed by address, so the names and points must stay alive
// until the text is made, and the names are released after that.
TEXT_HANDLE GameText(const SCHEDULE_GAME* g)
{
    TEXT_HANDLE away = TeamName(ScheduleGame_GetAwayTeam(g)), home = TeamName(ScheduleGame_GetHomeTeam(g)), out{};
    if (Played(g)) {
        int32_t a = FranchiseScreen_Points(g->awayPoints), h = FranchiseScreen_Points(g->homePoints);
        TEXT_HANDLE format(HPLDOTCOM_TEXT_SCORE);
        TEXT_ARGLIST<4> args = {{0, 4}, {TextArg(&away), TextArg(&a), TextArg(&home), TextArg(&h)}};
        TextHandle_MakeFormatted(&out, &format, args);
    } else {
        TEXT_HANDLE format(HPLDOTCOM_TEXT_MATCHUP);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&away), TextArg(&home)}};
        TextHandle_MakeFormatted(&out, &format, args);
    }
    TextHandle_Release(&away);
    TextHandle_Release(&home);
    return out;
}
void GameCell(void* a)
{
    // Cells are numbered across the visible rows and firstRow scrolls them. With three columns and
    // firstRow 1, cell 4 is in visible row 1, column 1, so it shows game (1 + 1) * 3 + 1 = 7. A
    // cell past the day's games sets no text.
    const int32_t n = (g_portal.firstRow + static_cast<int32_t>(User(a)) / HPLDOTCOM_COLUMNS) * HPLDOTCOM_COLUMNS +
                      static_cast<int32_t>(User(a)) % HPLDOTCOM_COLUMNS;
    const SCHEDULE_GAME* g = LeagueView() && n < GamesOfDay() ? Schedule_GetGameOnDay(g_portal.viewedDate, n) : nullptr;
    if (g != nullptr) SetText(a, GameText(g));
}
void WeekdayCell(void* a)
{
    const TEAM_RECORD* team = ViewedTeam();
    if (team == nullptr) return;
    // The callback's user value is the weekday column, the same number that SelectedDay adds to
    // the week's start, so the cursor and the text mean the same day.
    const SCHEDULE_GAME* g = Schedule_FindTeamGameOnDay(Date_AddDays(WeekStart(), static_cast<int32_t>(User(a))), team);
    SetText(a, g != nullptr ? GameText(g) : TEXT_HANDLE(HPLDOTCOM_TEXT_NO_GAME));
}
void LeaderCell(void* a)
{
    const uint32_t n = User(a);
    // A team with fewer ranked players than rows has null leaders at the end; those rows set no
    // text, as does the panel when it is off.
    if (!g_portal.leadersShown || LeagueView() || n >= HPLDOTCOM_LEADERS || g_portal.leaders[n] == nullptr) return;
    const float value = g_portal.leaderValues[n];
    TEXT_HANDLE format(HPLDOTCOM_TEXT_VALUE), out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    SetText(a, out);
}

constexpr NAME_HASH kNews = Hash_NarrowConst("hpl_com_news");
constexpr NAME_HASH kCalendar = Hash_NarrowConst("hpl_com_calendar");
constexpr NAME_HASH kLeadersPanel = Hash_NarrowConst("hpl_com_leaders");
constexpr NAME_HASH kScrollBar = Hash_NarrowConst("hpl_com_scrollbar");
constexpr NAME_HASH kArrows = Hash_NarrowConst("hpl_com_arrows");

struct TEXT_TABLE {
    // MakeTexts uses 3 + 11 + 6 + 7 + 3 = 30 entries and one terminator, so there is room to add
    // some. The table is built at compile time, so an index past the end is a build error, not a
    // stray write.
    LAYOUT_TEXT_ENTRY entries[40];
};
constexpr NAME_HASH kNewsRows[11] = {Hash_NarrowConst("NEWS_ROW0"), Hash_NarrowConst("NEWS_ROW1"), Hash_NarrowConst("NEWS_ROW2"),
                                     Hash_NarrowConst("NEWS_ROW3"), Hash_NarrowConst("NEWS_ROW4"), Hash_NarrowConst("NEWS_ROW5"),
                                     Hash_NarrowConst("NEWS_ROW6"), Hash_NarrowConst("NEWS_ROW7"), Hash_NarrowConst("NEWS_ROW8"),
                                     Hash_NarrowConst("NEWS_ROW9"), Hash_NarrowConst("NEWS_ROW10")};
constexpr NAME_HASH kGameCells[6] = {Hash_NarrowConst("GAME0"), Hash_NarrowConst("GAME1"), Hash_NarrowConst("GAME2"),
                                     Hash_NarrowConst("GAME3"), Hash_NarrowConst("GAME4"), Hash_NarrowConst("GAME5")};
constexpr NAME_HASH kWeekdays[7] = {Hash_NarrowConst("WEEKDAY0"), Hash_NarrowConst("WEEKDAY1"), Hash_NarrowConst("WEEKDAY2"),
                                    Hash_NarrowConst("WEEKDAY3"), Hash_NarrowConst("WEEKDAY4"), Hash_NarrowConst("WEEKDAY5"),
                                    Hash_NarrowConst("WEEKDAY6")};
constexpr NAME_HASH kLeaderRows[3] = {Hash_NarrowConst("LEADER0"), Hash_NarrowConst("LEADER1"), Hash_NarrowConst("LEADER2")};
constexpr NAME_HASH kPassButtons[2] = {Hash_NarrowConst("PASS0"), Hash_NarrowConst("PASS1")};
constexpr NAME_HASH kArrowNodes[4] = {Hash_NarrowConst("TEAM_NEXT"), Hash_NarrowConst("TEAM_PREV"), Hash_NarrowConst("DATE_NEXT"),
                                      Hash_NarrowConst("DATE_PREV")};

constexpr TEXT_TABLE MakeTexts()
{
    TEXT_TABLE t{};
    int32_t n = 0;
    t.entries[n++] = {kNews, Hash_NarrowConst("TOP_STORY"), TopStoryText, 0};
    t.entries[n++] = {kNews, Hash_NarrowConst("TITLE"), TitleText, 0};
    t.entries[n++] = {kCalendar, Hash_NarrowConst("DAY_HEADING"), DayHeading, 0};
    for (uint32_t i = 0; i < 11; ++i) t.entries[n++] = {kNews, kNewsRows[i], NewsRowText, i};
    for (uint32_t i = 0; i < 6; ++i) t.entries[n++] = {kCalendar, kGameCells[i], GameCell, i};
    for (uint32_t i = 0; i < 7; ++i) t.entries[n++] = {kCalendar, kWeekdays[i], WeekdayCell, i};
    for (uint32_t i = 0; i < 3; ++i) t.entries[n++] = {kLeadersPanel, kLeaderRows[i], LeaderCell, i};
    // The zero entry ends the table; new entries must be added before it.
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
constexpr TEXT_TABLE kTexts = MakeTexts();
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The pointer's targets: 11 news rows, 6 game cells, 2 league pass buttons, 7 weekdays, 3 leader
// rows, 4 arrows and the scroll bar.
struct NODE_TABLE {
    LAYOUT_NODE_REF refs[HPLDOTCOM_NODE_PAIRS];
};
// Adds 34 references, the number HPLDOTCOM_NODE_PAIRS has to match because HPLdotcom_Frame marks
// that many. One too many stops the build; one too few would hand zero hashes to the layout.
constexpr NODE_TABLE MakeNodes()
{
    NODE_TABLE t{};
    int32_t n = 0;
    for (NAME_HASH h : kNewsRows) t.refs[n++] = {kNews, h};
    for (NAME_HASH h : kGameCells) t.refs[n++] = {kCalendar, h};
    for (NAME_HASH h : kPassButtons) t.refs[n++] = {kCalendar, h};
    for (NAME_HASH h : kWeekdays) t.refs[n++] = {kCalendar, h};
    for (NAME_HASH h : kLeaderRows) t.refs[n++] = {kLeadersPanel, h};
    for (NAME_HASH h : kArrowNodes) t.refs[n++] = {kArrows, h};
    t.refs[n++] = {kScrollBar, Hash_NarrowConst("SCROLL")};
    return t;
}
constexpr NODE_TABLE kNodes = MakeNodes();

// Six games fit the visible cells, so the bar appears from the seventh on, and in the league view
// alone. The bar is an animation whose time gives the handle's position, so whatever changes the
// day, the row or the view has to call this.
void UpdateScrollBar(MENU_CONTROLLER* menu)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    if (layout == nullptr) return;
    const int32_t games = GamesOfDay();
    Layout_SetElementVisible(layout, LeagueView() && games > 6 ? 1 : 0, kScrollBar);
    Layout_SetElementTime(layout, kScrollBar, HPLdotcom_ScrollTime(games, g_portal.row));
}

// ---- Event glue ----
void NextTeam(MENU_CONTROLLER* m) { HPLdotcom_StepTeam(m, 1); }
void PrevTeam(MENU_CONTROLLER* m) { HPLdotcom_StepTeam(m, -1); }
void Forward(MENU_CONTROLLER* m) { HPLdotcom_StepDate(m, 1); }
void Back(MENU_CONTROLLER* m) { HPLdotcom_StepDate(m, -1); }
void Up(MENU_CONTROLLER* m) { HPLdotcom_MoveVertical(m, -1); }
void Down(MENU_CONTROLLER* m) { HPLdotcom_MoveVertical(m, 1); }
void Left(MENU_CONTROLLER* m) { HPLdotcom_MoveHorizontal(m, -1); }
void Right(MENU_CONTROLLER* m) { HPLdotcom_MoveHorizontal(m, 1); }
void Wheel(MENU_CONTROLLER* m)
{
    // The wheel scrolls just the league's game grid. Turning it up on row 0 moves the focus to the
    // news, after which it does nothing until the calendar has the focus again.
    if (!LeagueView() || g_portal.focus != HPLDOTCOM_FOCUS_CALENDAR) return;
    if (m->wheel > 0.0f) HPLdotcom_MoveVertical(m, -1);
    else if (m->wheel < 0.0f) HPLdotcom_MoveVertical(m, 1);
}

const MENU_ACTION kOpen[] = {MenuAction_Call(HPLdotcom_Open), MenuAction_End()};
const MENU_ACTION kEntry[] = {MenuAction_Call(HPLdotcom_Entry), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(HPLdotcom_Leave), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(HPLdotcom_Frame), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(HPLdotcom_Draw), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(HPLdotcom_Confirm), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_Call(HPLdotcom_ToggleFocus), MenuAction_End()};
const MENU_ACTION kNextTeam[] = {MenuAction_Call(NextTeam), MenuAction_End()};
const MENU_ACTION kPrevTeam[] = {MenuAction_Call(PrevTeam), MenuAction_End()};
const MENU_ACTION kForward[] = {MenuAction_Call(Forward), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(Back), MenuAction_End()};
const MENU_ACTION kSwitch[] = {MenuAction_Call(HPLdotcom_SwitchUserTeam), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(Left), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(Right), MenuAction_End()};
const MENU_ACTION kWheel[] = {MenuAction_Call(Wheel), MenuAction_End()};
// PREVIOUS steps to the next team and NEXT to the one before; the league pass maps its days the
// same way round. Pointer clicks share the confirm handler, which acts on the cursor's position.
// The zero pair ends the list.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kOpen},          {MENU_EVENT_READY, kEntry},      {MENU_EVENT_LEAVE, kLeave},
    {MENU_EVENT_FRAME, kFrame},         {MENU_EVENT_DRAW, kDraw},        {MENU_EVENT_CONFIRM, kConfirm},
    {MENU_EVENT_POINTER_CLICK, kConfirm},
    {MENU_EVENT_ALTERNATE, kToggle},    {MENU_EVENT_PREVIOUS, kNextTeam}, {MENU_EVENT_NEXT, kPrevTeam},
    {MENU_EVENT_INCREASE, kForward},    {MENU_EVENT_DECREASE, kBack},    {MENU_EVENT_BUTTON_8000, kSwitch},
    {MENU_EVENT_UP, kUp},               {MENU_EVENT_DOWN, kDown},        {MENU_EVENT_LEFT, kLeft},
    {MENU_EVENT_RIGHT, kRight},         {MENU_EVENT_WHEEL, kWheel},      {0, nullptr}};

// ---- The league pass ----
PACKED_DATE PassDay() { return DayOf(SimCentral_GetCalendarDate()); }
int32_t PassGames() { return Schedule_CountGamesOnDay(PassDay()); }
int32_t PassIndex() { return g_pass.pair * 2 + g_pass.side; }
// Null when the cursor points past the games, which happens on a day without any;
// LeaguePass_Simulate then offers the whole day.
SCHEDULE_GAME* PassGame()
{
    const int32_t n = PassIndex();
    return n < PassGames() ? Schedule_GetGameOnDay(PassDay(), n) : nullptr;
}

// Slots 0 and 1 take the first game's away and home logos, 2 and 3 the second's. On a day of 3
// games, pair 1 has game 2 and no game 3, so slots 2 and 3 are set to null and do not keep the
// previous pair's logos.
void PassLogos()
{
    for (int32_t i = 0; i < 2; ++i) {
        const SCHEDULE_GAME* g = g_pass.pair * 2 + i < PassGames() ? Schedule_GetGameOnDay(PassDay(), g_pass.pair * 2 + i) : nullptr;
        Logo_SetSlot(static_cast<uint32_t>(2 * i), g != nullptr ? ScheduleGame_GetAwayTeam(g) : nullptr);
        Logo_SetSlot(static_cast<uint32_t>(2 * i + 1), g != nullptr ? ScheduleGame_GetHomeTeam(g) : nullptr);
    }
}

constexpr NAME_HASH kPassRows = Hash_NarrowConst("league_pass_rows");
constexpr NAME_HASH kPassScroll = Hash_NarrowConst("league_pass_scrollbar");

void PassScrollBar(MENU_CONTROLLER* menu)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    if (layout == nullptr) return;
    Layout_SetElementVisible(layout, PassGames() > 2 ? 1 : 0, kPassScroll);
    Layout_SetElementTime(layout, kPassScroll, LeaguePass_ScrollTime(PassGames(), PassIndex()));
}

void PassSetUp(MENU_CONTROLLER* menu)
{
    Menu_SetPageText(menu, 2, TEXT_HANDLE(HPLDOTCOM_TEXT_PASS_TITLE));
    // Reset before the logos and the scroll bar are set, since both work from the cursor.
    g_pass = {};
    PassLogos();
    PassScrollBar(menu);
    static const LAYOUT_NODE_REF kPassNodes[4] = {{kPassRows, Hash_NarrowConst("PASS_GAME0")},
                                                  {kPassRows, Hash_NarrowConst("PASS_GAME1")},
                                                  {kPassRows, Hash_NarrowConst("PASS_DAY_NEXT")},
                                                  {kPassRows, Hash_NarrowConst("PASS_DAY_PREV")}};
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kPassNodes, 4);
}

void PassGameText(void* a)
{
    const int32_t n = g_pass.pair * 2 + static_cast<int32_t>(User(a));
    if (n < PassGames()) SetText(a, GameText(Schedule_GetGameOnDay(PassDay(), n)));
}
const LAYOUT_TEXT_ENTRY kPassTexts[] = {{kPassRows, Hash_NarrowConst("PASS_GAME0"), PassGameText, 0},
                                        {kPassRows, Hash_NarrowConst("PASS_GAME1"), PassGameText, 1},
                                        {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kPassCallbacks = {kPassTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The page may have replaced the portal (from the calendar) or been pushed above it (from a news
// item); either way back puts the portal in this page's place.
void PassBack(MENU_CONTROLLER* menu)
{
    Menu_MarkBackHandled(menu);
    Menu_Replace(menu, &FranchiseMenu_HPLdotcom);
}
void PassUp(MENU_CONTROLLER* m) { LeaguePass_Move(m, -1); }
void PassDown(MENU_CONTROLLER* m) { LeaguePass_Move(m, 1); }
void PassNextDay(MENU_CONTROLLER* m) { LeaguePass_StepDay(m, 1); }
void PassPrevDay(MENU_CONTROLLER* m) { LeaguePass_StepDay(m, -1); }
void PassWheel(MENU_CONTROLLER* m)
{
    // A step of 2 makes LeaguePass_Move go by whole pairs, where the up and down keys go game by
    // game.
    if (m->wheel > 0.0f) LeaguePass_Move(m, -2);
    else if (m->wheel < 0.0f) LeaguePass_Move(m, 2);
}

const MENU_ACTION kPassSetUp[] = {MenuAction_Call(PassSetUp), MenuAction_End()};
const MENU_ACTION kPassBack[] = {MenuAction_Call(PassBack), MenuAction_End()};
const MENU_ACTION kPassSimulate[] = {MenuAction_Call(LeaguePass_Simulate), MenuAction_End()};
const MENU_ACTION kPassConfirm[] = {MenuAction_Call(LeaguePass_Confirm), MenuAction_End()};
const MENU_ACTION kPassNext[] = {MenuAction_Call(PassNextDay), MenuAction_End()};
const MENU_ACTION kPassPrev[] = {MenuAction_Call(PassPrevDay), MenuAction_End()};
const MENU_ACTION kPassUp[] = {MenuAction_Call(PassUp), MenuAction_End()};
const MENU_ACTION kPassDown[] = {MenuAction_Call(PassDown), MenuAction_End()};
const MENU_ACTION kPassWheel[] = {MenuAction_Call(PassWheel), MenuAction_End()};
const MENU_EVENT_PAIR kPassEvents[] = {
    {MENU_EVENT_READY, kPassSetUp},   {MENU_EVENT_BACK, kPassBack},        {MENU_EVENT_SELECT, kPassSimulate},
    {MENU_EVENT_CONFIRM, kPassConfirm}, {MENU_EVENT_POINTER_CLICK, kPassConfirm}, {MENU_EVENT_PREVIOUS, kPassNext},
    {MENU_EVENT_NEXT, kPassPrev},     {MENU_EVENT_UP, kPassUp},            {MENU_EVENT_DOWN, kPassDown},
    {MENU_EVENT_WHEEL, kPassWheel},   {0, nullptr}};

}  // namespace

const HPLDOTCOM_STATE* HPLdotcom_GetState() { return &g_portal; }

// A type outside the table gives no action, so an item with an unknown type can be confirmed
// without effect.
int32_t HPLdotcom_NewsAction(int32_t type) { return type >= 0 && type < HPLDOTCOM_NEWS_TYPES ? kNewsActions[type] : NEWS_ACTION_NONE; }

// Three types have no fixed picture: their subject, or whether they name a player, decides. For
// type 32 a player gives kind 1 and none gives kind 3. Null and unknown types give 0.
int32_t HPLdotcom_PictureKind(const NEWS_ITEM* item)
{
    if (item == nullptr || item->type < 0 || item->type >= HPLDOTCOM_NEWS_TYPES) return 0;
    switch (item->type) {
    case 28: return item->subject == NEWS_SUBJECT_ALL_STAR_SNUBS ? 1 : 2;
    case 32: return News_GetNthPlayer(item, 0) != nullptr ? 1 : 3;
    case 37: return item->subject == NEWS_SUBJECT_DEADLINE_QUIET ? 7 : 6;
    default: return kPictureKinds[item->type];
    }
}

// Both divide by the rows (or games) before the last; a day of one row (one game) keeps the start.
float HPLdotcom_ScrollTime(int32_t games, int32_t row)
{
    // With three columns, 12 games make 11 / 3 = 3 rows before the last. Row 1 then gives 2.5 +
    // 0.17 * 1 / 3, about 2.557, and row 3 the end, 2.67. The row is clamped, so the time stays
    // within this stretch of the animation.
    const int32_t rows = games > 0 ? (games - 1) / HPLDOTCOM_COLUMNS : 0;
    if (rows <= 0) return 2.5f;
    const int32_t at = row < rows ? (row < 0 ? 0 : row) : rows;
    return 2.5f + 0.17f * static_cast<float>(at) / static_cast<float>(rows);
}

float LeaguePass_ScrollTime(int32_t games, int32_t index)
{
    if (games <= 1) return 2.0f;
    // With 5 games, index 2 gives 2.0 + 0.17 * 2 / 4 = 2.085. The index has no upper clamp here:
    // callers keep it below the number of games.
    return 2.0f + 0.17f * static_cast<float>(index < 0 ? 0 : index) / static_cast<float>(games - 1);
}

// Keeps a sorted short list while it walks the roster once. Values 10, 14 and 12 give first 10,
// then 14 and 10, then 14, 12 and 10. The entries and portraits are cleared before the team is
// tested, so the league view ends with none.
void HPLdotcom_ComputeLeaders()
{
    for (int32_t j = 0; j < HPLDOTCOM_LEADERS; ++j) {
        g_portal.leaderValues[j] = 0.0f;
        g_portal.leaders[j] = nullptr;
        Portrait_SetPlayer(j, nullptr);
    }
    const TEAM_RECORD* team = ViewedTeam();
    if (team == nullptr) return;
    const int32_t category = g_portal.leadersCategory >= 0 && g_portal.leadersCategory < HPLDOTCOM_LEADER_CATEGORIES
                                 ? g_portal.leadersCategory
                                 : 0;
    const int32_t n = FranchiseScreen_RosterCount(team);
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        const float v = StatStore_GetPlayerStat(p, kLeaderStats[category], HPLDOTCOM_STAT_SPLIT);
        for (int32_t j = 0; j < HPLDOTCOM_LEADERS; ++j) {
            // Written as a negated comparison so that a value that is not a number is skipped as
            // well. An equal value goes in front, so of two tied players the later in the roster
            // ranks higher. The empty places hold 0, so a player with 0 can fill one but a
            // negative value cannot.
            if (!(v >= g_portal.leaderValues[j])) continue;
            // Moves the lower ranks down from the bottom up, so no entry is overwritten before it
            // has been copied; the last one drops out.
            for (int32_t k = HPLDOTCOM_LEADERS - 1; k > j; --k) {
                g_portal.leaderValues[k] = g_portal.leaderValues[k - 1];
                g_portal.leaders[k] = g_portal.leaders[k - 1];
            }
            g_portal.leaderValues[j] = v;
            g_portal.leaders[j] = p;
            break;
        }
    }
    for (int32_t j = 0; j < HPLDOTCOM_LEADERS; ++j) Portrait_SetPlayer(j, g_portal.leaders[j]);
}

// In the league view the cell is row * columns + column, and the pass column lies outside the
// games. For a team it is the game, if any, on the weekday under the cursor. Null therefore also
// means a free day, which HPLdotcom_Confirm turns into an offer to simulate it.
SCHEDULE_GAME* HPLdotcom_SelectedGame()
{
    if (LeagueView()) {
        if (g_portal.column >= HPLDOTCOM_PASS_COLUMN) return nullptr;
        const int32_t n = g_portal.row * HPLDOTCOM_COLUMNS + g_portal.column;
        return n >= 0 && n < GamesOfDay() ? Schedule_GetGameOnDay(g_portal.viewedDate, n) : nullptr;
    }
    const TEAM_RECORD* team = ViewedTeam();
    return team != nullptr ? Schedule_FindTeamGameOnDay(SelectedDay(), team) : nullptr;
}

// Leaves just a flag, so it can be called at any time; the simulation itself waits for
// HPLdotcom_AutoAdvance, run from the portal's frame.
void HPLdotcom_RequestAdvance() { g_portal.advanceRequest = 1; }

int32_t HPLdotcom_KeepSnapshotName(const char* name)
{
    // Cleared first, so a refused name leaves the field empty rather than with an earlier one.
    g_portal.snapshot[0] = 0;
    if (name == nullptr) return 0;
    const size_t length = strnlen(name, HPLDOTCOM_SNAPSHOT_NAME);
    // A length equal to the limit means that no terminator was found within it. Such a name is
    // refused, not cut, since a shortened name would ask for another file; below the limit, length
    // + 1 bytes fit with the terminator.
    if (length == 0 || length >= HPLDOTCOM_SNAPSHOT_NAME) return 0;
    memcpy(g_portal.snapshot, name, length + 1);
    return 1;
}

// Registered by HPLdotcom_Open as the crowd code's query. Testing active as well makes the answer
// 0 as soon as the portal is left, before the still is freed.
int32_t HPLdotcom_ShowsArenaScene() { return g_portal.active && g_portal.previewState == HPLDOTCOM_PREVIEW_READY ? 1 : 0; }

void HPLdotcom_Open(MENU_CONTROLLER*)
{
    CrowdAnim_SetMenuSceneQuery(HPLdotcom_ShowsArenaScene);
    g_portal.viewedTeam = HPLDOTCOM_LEAGUE_VIEW;
    g_portal.focus = HPLDOTCOM_FOCUS_NEWS;
    g_portal.topStoryMark = 0;
    g_portal.newsCursor = 0;
    const PACKED_DATE first = FirstGameDay();
    // Before the season starts the calendar opens on the first game day, since today would be
    // empty; from that day on it opens on today. A first day of 0 means no schedule, and today is
    // used.
    g_portal.viewedDate = first != 0 && first > Today() ? first : Today();
    g_portal.column = 0;
    g_portal.row = 0;
    g_portal.firstRow = 0;
    g_portal.leadersShown = 1;
    g_portal.leadersCategory = 0;
    // Stays 0 until HPLdotcom_Entry, so a simulation that ends in between starts no still.
    g_portal.active = 0;
    g_portal.simulating = 0;
    g_portal.introTime = 0.0f;
    SimCentral_SetAutosaveCountdown(0);
}

void HPLdotcom_Entry(MENU_CONTROLLER* menu)
{
    Franchise_LoadDeskResources(1);
    Season_SetStepDelay(1);
    g_portal.active = 1;
    // Targets of the screens before the portal that nothing draws into any more.
    Target_ReleaseUnused();
    HPLdotcom_ComputeLeaders();
    SetTeamSlots();
    StartStill();
    SimCentral_AutosaveCheck(menu);
    Menu_PlaySound(kAmbientCue);
    // The pointer's nodes must be marked again on each entry; HPLdotcom_Frame does it once and
    // sets the flag.
    g_portal.nodesMarked = 0;
    UpdateScrollBar(menu);
}

void HPLdotcom_Leave(MENU_CONTROLLER*)
{
    // The portal's stories and paging start timed sounds that must not outlive it.
    AudioEvent_StopAll();
    // Cleared before the still is freed, so the crowd's query already answers 0 while the models
    // go.
    g_portal.active = 0;
    FreeStill();
    Target_ReleaseUnused();
    Season_SetStepDelay(0);
}

// The story's portraits and logos are set anew in each frame, so they follow a top story that
// changed during a simulation without any call from there. The still is advanced after that, and
// the automatic simulation comes near the end because it can change the date and the news.
void HPLdotcom_Frame(MENU_CONTROLLER* menu)
{
    SimCentral_SaveMarker();
    if (const NEWS_ITEM* story = TopStory()) {
        PLAYER_RECORD* first = News_GetNthPlayer(story, 0);
        PLAYER_RECORD* second = News_GetNthPlayer(story, 1);
        // Type 13, the one that leads to the transactions page, shows its two players in swapped
        // slots; the other types keep the story's order.
        Portrait_SetPlayer(4, story->type == 13 ? second : first);
        Portrait_SetPlayer(5, story->type == 13 ? first : second);
        for (int32_t i = 0; i < 2; ++i) {
            TEAM_RECORD* team = News_GetNthTeam(story, i);
            Portrait_SetTeam(1 + i, team);
            Logo_SetSlot(static_cast<uint32_t>(7 + i), team);
            PortraitPerson_Set(4 + i, News_GetNthStaff(story, i));
        }
        Logo_SetSlot(9, News_GetNthTeam(story, 2));
    }
    Menu_SetPageText(menu, 8, TEXT_HANDLE(g_portal.focus == HPLDOTCOM_FOCUS_CALENDAR ? HPLDOTCOM_TEXT_HELP_CALENDAR : HPLDOTCOM_TEXT_HELP_NEWS));
    // With a single user team there is nothing to switch to, so the help text is set empty.
    Menu_SetPageText(menu, 12, Franchise_CountUserTeams() >= 2 ? TEXT_HANDLE(HPLDOTCOM_TEXT_HELP_SWITCH_TEAM) : TEXT_HANDLE());
    Target_ReleaseUnused();
    AdvanceStill();
    // When this reports true the frame ends here: the time does not count on, no automatic
    // simulation starts, and nodes not yet marked wait for a later frame.
    if (SimCentral_CheckRotation(menu)) return;
    g_portal.introTime += menu->frameTime;
    // The delay counts from HPLdotcom_Open and lets the page be seen before a pending request
    // takes over.
    if (g_portal.introTime > HPLDOTCOM_INTRO_SECONDS) HPLdotcom_AutoAdvance(menu);
    if (!g_portal.nodesMarked) {
        g_portal.nodesMarked = 1;
        if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kNodes.refs, HPLDOTCOM_NODE_PAIRS);
    }
}

void HPLdotcom_Draw(MENU_CONTROLLER*)
{
    if (g_portal.previewState != HPLDOTCOM_PREVIEW_READY) return;
    const SCENE_SNAPSHOT* snapshot = Snapshot_Find();
    if (snapshot == nullptr) return;
    // The still is seen through a view of its own, aimed by the snapshot's camera.
    CAMERA_VIEW* page = View_Current();
    static CAMERA_VIEW still;
    if (page != nullptr) {
        // Works on a copy, so aiming the camera leaves the page's own view untouched and it can be
        // applied again after the picture.
        still = *page;
        const VECTOR4 eye = Snapshot_GetCameraPosition(snapshot), target = Snapshot_GetCameraTarget(snapshot);
        View_LookAt(&still, &eye, &target);
        const float fov = Snapshot_GetFieldOfView(snapshot);
        // A full turn is 65536 units: 45 degrees become 45 * 65536 / 360 = 8192. A field of view
        // of 0 or less keeps the page's.
        if (fov > 0.0f) View_SetFov(&still, static_cast<ANGLE16>(fov * 65536.0f / 360.0f));
        View_Apply(&still);
    }
    Snapshot_Render(snapshot, 0);
    // Without this, whatever the page draws next would be seen through the still's camera.
    if (page != nullptr) View_Apply(page);
    ++g_portal.stillDraws;
}

void HPLdotcom_StepTeam(MENU_CONTROLLER* menu, int32_t by)
{
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: from 0 one step back is -1, which becomes the last index, not an
    // invalid one.
    g_portal.viewedTeam = ((g_portal.viewedTeam + by) % HPLDOTCOM_TEAMS + HPLDOTCOM_TEAMS) % HPLDOTCOM_TEAMS;
    // A mark left from the league view would otherwise still be set on returning there and would
    // override the news cursor.
    if (!LeagueView()) g_portal.topStoryMark = 0;
    SetTeamSlots();
    // The next view has its own number of news items and its own grid, so old positions could lie
    // outside them. viewedTeam must be changed before the slots, leaders and scroll bar are
    // updated, as all of them read it.
    g_portal.newsCursor = 0;
    g_portal.column = 0;
    g_portal.row = 0;
    g_portal.firstRow = 0;
    HPLdotcom_ComputeLeaders();
    UpdateScrollBar(menu);
    Menu_PlaySound(by > 0 ? kIncCue : kDecCue);
}

void HPLdotcom_StepDate(MENU_CONTROLLER* menu, int32_t by)
{
    if (!LeagueView() && g_portal.focus == HPLDOTCOM_FOCUS_NEWS) {
        // The leaders panel: off, then each category, then off again.
        int32_t at = g_portal.leadersShown ? g_portal.leadersCategory + 1 : 0;
        // Position 0 is off and position k shows category k - 1. With three categories there are
        // four positions: one step back from off gives ((-1) % 4 + 4) % 4 = 3, so category 2.
        at = ((at + by) % (HPLDOTCOM_LEADER_CATEGORIES + 1) + HPLDOTCOM_LEADER_CATEGORIES + 1) % (HPLDOTCOM_LEADER_CATEGORIES + 1);
        g_portal.leadersShown = at != 0 ? 1 : 0;
        if (at != 0) g_portal.leadersCategory = at - 1;
        HPLdotcom_ComputeLeaders();
    } else {
        // A team's calendar shows a week, so it moves by 7 days and keeps the weekday column. The
        // league's shows a day, so its cursor returns to the first game, because the new day may
        // have fewer.
        const int32_t days = LeagueView() ? by : 7 * by;
        g_portal.viewedDate = ClampDay(Date_AddDays(g_portal.viewedDate, days));
        if (LeagueView()) {
            g_portal.column = 0;
            g_portal.row = 0;
            g_portal.firstRow = 0;
        }
        UpdateScrollBar(menu);
    }
    Menu_PlaySound(by > 0 ? kIncCue : kDecCue);
}

void HPLdotcom_ToggleFocus(MENU_CONTROLLER*)
{
    g_portal.focus = g_portal.focus == HPLDOTCOM_FOCUS_NEWS ? HPLDOTCOM_FOCUS_CALENDAR : HPLDOTCOM_FOCUS_NEWS;
}

void HPLdotcom_MoveVertical(MENU_CONTROLLER* menu, int32_t by)
{
    // A copy for the comparison at the end: the sound plays if anything in the state changed, and
    // a key press that moved nothing stays silent.
    const HPLDOTCOM_STATE before = g_portal;
    if (g_portal.focus == HPLDOTCOM_FOCUS_NEWS) {
        const int32_t last = LastNewsRow();
        if (by < 0) {
            // Up from the first row wraps to the last, but down from the last does not wrap: it
            // leaves the news for the calendar's first column.
            g_portal.newsCursor = g_portal.newsCursor > 0 ? g_portal.newsCursor - 1 : last;
        } else if (g_portal.newsCursor >= last) {
            g_portal.focus = HPLDOTCOM_FOCUS_CALENDAR;
            g_portal.column = 0;
        } else {
            ++g_portal.newsCursor;
        }
    } else if (LeagueView()) {
        const int32_t rows = LastCalendarRow();
        if (by < 0) {
            if (g_portal.row == 0) g_portal.focus = HPLDOTCOM_FOCUS_NEWS;
            else --g_portal.row;
        } else if (g_portal.row < rows) {
            ++g_portal.row;
            // The last row may be shorter. With three columns and 7 games, going down from row 1,
            // column 2 lands on column 0, the one game there. The pass column exists beside every
            // row and is kept.
            if (g_portal.row == rows && g_portal.column != HPLDOTCOM_PASS_COLUMN && g_portal.column > LastGameColumn(rows))
                g_portal.column = LastGameColumn(rows);
        }
        if (g_portal.row < g_portal.firstRow) g_portal.firstRow = g_portal.row;
        // Two rows are visible, so the window follows the cursor: moving to row 3 with firstRow 1
        // makes firstRow 2.
        if (g_portal.row > g_portal.firstRow + 1) g_portal.firstRow = g_portal.row - 1;
    } else if (by < 0) {
        g_portal.focus = HPLDOTCOM_FOCUS_NEWS;
    }
    UpdateScrollBar(menu);
    if (memcmp(&before, &g_portal, sizeof(before)) != 0) Menu_PlaySound(kMoveCue);
}

void HPLdotcom_MoveHorizontal(MENU_CONTROLLER* menu, int32_t by)
{
    const HPLDOTCOM_STATE before = g_portal;
    if (g_portal.focus == HPLDOTCOM_FOCUS_NEWS) {
        // Moves between the top story and the rows beside it. The row is kept, so a second press
        // returns to the same item. A team's news has no top story of its own, so nothing happens
        // there.
        if (LeagueView()) g_portal.topStoryMark = g_portal.topStoryMark ? 0 : 1;
    } else if (!LeagueView()) {
        const int32_t c = g_portal.column + by;
        g_portal.column = c < 0 ? 0 : (c > 6 ? 6 : c);
    } else {
        const int32_t rows = LastCalendarRow();
        const bool lastRow = g_portal.row == rows;
        // The league's grid is walked like lines of text: the games of a row, its pass button,
        // then the next row. Left from a row's first game goes to the pass button of the row
        // above, or from row 0 to the news.
        if (by < 0) {
            if (g_portal.column == 0) {
                if (g_portal.row > 0) {
                    --g_portal.row;
                    g_portal.column = HPLDOTCOM_PASS_COLUMN;
                } else {
                    g_portal.focus = HPLDOTCOM_FOCUS_NEWS;
                }
            } else if (lastRow && g_portal.column == HPLDOTCOM_PASS_COLUMN) {
                g_portal.column = LastGameColumn(rows);
            } else {
                --g_portal.column;
            }
        } else if (g_portal.column == HPLDOTCOM_PASS_COLUMN) {
            if (g_portal.row < rows) {
                ++g_portal.row;
                g_portal.column = 0;
            }
        } else if (lastRow && g_portal.column >= LastGameColumn(rows)) {
            g_portal.column = HPLDOTCOM_PASS_COLUMN;
        } else {
            ++g_portal.column;
        }
        if (g_portal.row < g_portal.firstRow) g_portal.firstRow = g_portal.row;
        if (g_portal.row > g_portal.firstRow + 1) g_portal.firstRow = g_portal.row - 1;
    }
    UpdateScrollBar(menu);
    if (memcmp(&before, &g_portal, sizeof(before)) != 0) Menu_PlaySound(kMoveCue);
}

void HPLdotcom_Confirm(MENU_CONTROLLER* menu)
{
    if (g_portal.focus == HPLDOTCOM_FOCUS_NEWS) {
        HPLdotcom_ActOnItem(menu, SelectedItem());
        return;
    }
    if (LeagueView() && g_portal.column == HPLDOTCOM_PASS_COLUMN) {
        // The league pass takes its day from SimCentral, so this must be set before the page is
        // replaced, or it would show the day set last.
        SimCentral_SetCalendarDate(g_portal.viewedDate);
        Menu_Replace(menu, &FranchiseMenu_LeaguePass);
        return;
    }
    SCHEDULE_GAME* game = HPLdotcom_SelectedGame();
    // No game under the cursor offers the whole day, a finished game opens its box score, and one
    // still to play offers a simulation up to it.
    if (game == nullptr) {
        AskAndSimulateDay(menu, SelectedDay());
    } else if (Played(game)) {
        BoxScore_ShowGame(menu, game->date);
    } else {
        AskAndSimulateGame(menu, game);
    }
}

void HPLdotcom_SwitchUserTeam(MENU_CONTROLLER*)
{
    TEAM_RECORD* next = SimCentral_NextUserTeam(1);
    if (next != nullptr && next != Franchise_GetActiveTeam()) Franchise_SetActiveTeam(next);
}

void HPLdotcom_AutoAdvance(MENU_CONTROLLER* menu)
{
    if (!g_portal.advanceRequest) return;
    Menu_LockPageInput(menu, 1);
    // Cleared before the check for user games, so the request is used up even if such a game stops
    // it; a new request is needed to try again.
    g_portal.advanceRequest = 0;
    const PACKED_DATE today = Today();
    // Every user's team is checked, not just the active one: a single unplayed game today stops
    // the advance. The input lock has to be lifted on this way out too.
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        const SCHEDULE_GAME* g = team != nullptr ? Schedule_FindTeamGameOnDay(today, team) : nullptr;
        if (g != nullptr && !Played(g)) {
            // The user plays that game.
            Menu_LockPageInput(menu, 0);
            return;
        }
    }
    // The delay set on entry is turned off for this simulation and turned on again after it. The
    // targets are those of the manual simulation of a last day, but without a question.
    Season_SetStepDelay(0);
    if (today == LastGameDay() && GameMode_GetPhase() == kPhasePlayoffs) Simulate(menu, Calendar_FindEventDate(kPlayoffsEndEvent, 0));
    else Simulate(menu, Date_NextDay(today));
    Season_SetStepDelay(1);
    Menu_LockPageInput(menu, 0);
}

// News types map to actions, and actions to pages. An action whose player, team or game cannot be
// found, or whose subject has no page, does nothing, so old news can still be confirmed.
void HPLdotcom_ActOnItem(MENU_CONTROLLER* menu, const NEWS_ITEM* item)
{
    if (item == nullptr) return;
    PLAYER_RECORD* player = News_GetNthPlayer(item, 0);
    TEAM_RECORD* team = News_GetNthTeam(item, 0);
    // Shared by three actions. The focus team is set before the push, so it is already in place
    // when the history page is entered.
    auto history = [&]() {
        if (team == nullptr) return;
        GameMode_SetFocusTeam(team);
        Menu_Push(menu, &FranchiseMenu_TeamHistory_HPLdotcom);
    };
    switch (HPLdotcom_NewsAction(item->type)) {
    case NEWS_ACTION_RUMOR_MILL: Menu_Push(menu, &FranchiseMenu_RumorMill_HPLdotcom); return;
    case NEWS_ACTION_PLAYER_CARD:
        if (player != nullptr) PlayerCard_Open(menu, player, team);
        return;
    case NEWS_ACTION_TEAM_HISTORY: history(); return;
    // Unlike the other pages this one is not stacked above the portal: the menu stack is first cut
    // back to its base, which is then replaced.
    case NEWS_ACTION_TRANSACTIONS: Menu_PopToBaseAndReplace(menu, &FranchiseMenu_Transactions); return;
    case NEWS_ACTION_POWER_RANKINGS: Menu_Push(menu, &FranchiseMenu_PowerRankings_HPLdotcom); return;
    case NEWS_ACTION_ROOKIES_OF_MONTH: Menu_Push(menu, &FranchiseMenu_RookiesOfMonth_HPLdotcom); return;
    case NEWS_ACTION_PLAYERS_OF_WEEK: Menu_Push(menu, &FranchiseMenu_PlayersOfWeek_HPLdotcom); return;
    case NEWS_ACTION_PLAYERS_OF_MONTH: Menu_Push(menu, &FranchiseMenu_PlayersOfMonth_HPLdotcom); return;
    case NEWS_ACTION_LEAGUE_PASS: Menu_Push(menu, &FranchiseMenu_LeaguePass); return;
    case NEWS_ACTION_BOX_SCORE:
        // The item's date identifies the game in the schedule; if it is not found there, no box
        // score opens.
        if (Schedule_FindGame(item->date) != nullptr) BoxScore_ShowGame(menu, item->date);
        return;
    case NEWS_ACTION_RECORDS: Menu_Push(menu, &HPLRecordsMenu_HPLdotcom); return;
    case NEWS_ACTION_PLAYOFF_WATCH: Menu_Push(menu, &TeamStats_PlayoffWatchMenu_HPLdotcom); return;
    case NEWS_ACTION_ALL_STAR_TEAM: Menu_Push(menu, &FranchiseMenu_AllStarTeam_HPLdotcom); return;
    case NEWS_ACTION_AWARD_RACES: Menu_Push(menu, &PlayerAward_AwardRaces); return;
    case NEWS_ACTION_LAST_YEAR_STANDINGS:
        if (item->subject == NEWS_SUBJECT_CHAMPION) history();
        else Menu_Push(menu, &TeamStats_DivisionStandingsLastYearMenu_HPLdotcom);
        return;
    case NEWS_ACTION_LEADER_REPORT:
        if (item->subject == NEWS_SUBJECT_LEADER_DAY1) Menu_Push(menu, &PlayerStats_PurePointReport);
        else if (item->subject == NEWS_SUBJECT_LEADER_DAY14) Menu_Push(menu, &PlayerStats_TrueShootingReport);
        else if (item->subject == NEWS_SUBJECT_LEADER_DAY22) Menu_Push(menu, &PlayerStats_EfficiencyReport);
        return;
    case NEWS_ACTION_CARD_OR_HISTORY:
        if (player != nullptr) PlayerCard_Open(menu, player, team);
        else history();
        return;
    default: return;
    }
}

const LEAGUE_PASS_STATE* LeaguePass_GetState() { return &g_pass; }

// A step of 1 or -1 goes game by game: with 5 games, down runs (0,0), (0,1), (1,0), (1,1), (2,0)
// as pair and side and stops there. Any other step changes the pair and lands on its first game.
// At either end nothing moves, and the early return leaves out the sound.
void LeaguePass_Move(MENU_CONTROLLER* menu, int32_t by)
{
    const int32_t games = PassGames();
    const LEAGUE_PASS_STATE before = g_pass;
    if (by == 1) {
        if (g_pass.side == 0 && PassIndex() + 1 < games) g_pass.side = 1;
        else if ((g_pass.pair + 1) * 2 < games) g_pass = {g_pass.pair + 1, 0};
    } else if (by == -1) {
        if (g_pass.side == 1) g_pass.side = 0;
        else if (g_pass.pair > 0) g_pass = {g_pass.pair - 1, 1};
    } else if (by > 0) {
        if ((g_pass.pair + 1) * 2 < games) g_pass = {g_pass.pair + 1, 0};
    } else if (g_pass.pair > 0) {
        g_pass = {g_pass.pair - 1, 0};
    }
    if (before.pair == g_pass.pair && before.side == g_pass.side) return;
    PassLogos();
    PassScrollBar(menu);
    Menu_PlaySound(kMoveCue);
}

void LeaguePass_Confirm(MENU_CONTROLLER* menu)
{
    SCHEDULE_GAME* g = PassGame();
    if (g == nullptr) return;
    if (Played(g)) BoxScore_ShowGame(menu, g->date);
    else g->flags ^= SCHEDULE_FLAG_MARKED;
}

void LeaguePass_Simulate(MENU_CONTROLLER* menu)
{
    // The question and the target follow the same case: without a game the whole day is played by
    // running to the next one; with a game the run goes to its full date, or on the last game day
    // to the day after.
    const SCHEDULE_GAME* g = PassGame();
    const uint32_t question = g != nullptr ? HPLDOTCOM_TEXT_ASK_SIMULATE_GAME : HPLDOTCOM_TEXT_ASK_SIMULATE_DATE;
    if (!Popup_AskYesNo(menu, TEXT_HANDLE(question), Menu_GetPad(menu))) return;
    if (g == nullptr) Simulate(menu, Date_NextDay(PassDay()));
    else if (DayOf(g->date) == LastGameDay()) Simulate(menu, Date_NextDay(DayOf(g->date)));
    else Simulate(menu, g->date);
}

void LeaguePass_StepDay(MENU_CONTROLLER* menu, int32_t by)
{
    // The day stays within the season's game days. The cursor is then reset, as the new day may
    // have fewer games, and this comes before the logos and the scroll bar, which read it.
    SimCentral_SetCalendarDate(ClampDay(Date_AddDays(PassDay(), by)));
    g_pass = {};
    PassLogos();
    PassScrollBar(menu);
    Menu_PlaySound(by > 0 ? kIncCue : kDecCue);
}

// The season's hub is the franchise's base screen: back opens the franchise bar, the way to every
// other franchise screen and out of the mode (it did nothing).
const MENU_NAVIGATION kHubNavigation = {SlideOnNav_NavButton_Stats, nullptr};
const MENU_DEFINITION FranchiseMenu_HPLdotcom =
    Menu_StandardPage(u"FranchiseMenu_HPLdotcom", kEvents, u"hpl_com", MENU_DEF_BASE | MENU_DEF_BACK, &kCallbacks, &kHubNavigation);
const MENU_DEFINITION FranchiseMenu_LeaguePass =
    Menu_StandardPage(u"FranchiseMenu_LeaguePass", kPassEvents, u"hpl_com_league_pass", 0, &kPassCallbacks);
// A second name for the same object, not a copy, so both have the same address.
const MENU_DEFINITION& FranchiseMenu_LeaguePass_HPLdotcom = FranchiseMenu_LeaguePass;
