// The league portal, the league pass, sim central and the daily view through the program booted on
// the sample folder, on a franchise of the sample league with one user team: the portal opens on
// the first game day, pages teams with wrap and keeps the later of tied players above; sim central
// stays on its first selectable day, ignores team paging with one user team and simulates a day
// through the season loop; the daily view marks an unplayed game; the playoffs' last day
// simulates to the season's end date; a top story about a player of a game shows its snapshot still.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/code/audio/audioevent.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/season.h"
#include "common/code/menus/frontendslots.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/hpldotcom.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/menus/snapshot.h"
#include "basketball/code/ballmodels.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tools/game/snapshotwriter.h"
#include "zqresource/resource.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/shell/loading.h"
#include "hpl/code/menus/rumormill.h"
#include "hpl/code/menus/simcentral.h"
#include "tests/support/franchise_program.h"

namespace {

constexpr int32_t kYes = 2;

class FranchiseHubProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        // The program stops with the portal open: its still goes as on leaving, or the next
        // check's picture would find the scratch still busy with this one's.
        if (HPLdotcom_GetState()->active) HPLdotcom_Leave(nullptr);
        SimCentral_Reset();
        Season_SetStepDelay(0);
        FranchiseProgramTest::TearDown();
    }
    static void Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(GameFrame(menu));
    }
    // A story of the day of a game featuring the first player of its home or away team, published
    // as the league's newest; photo takes the name of the still it chooses.
    static void PublishGameStory(SCHEDULE_GAME* game, int32_t away, PLAYER_RECORD** featured, char (&photo)[HPLDOTCOM_SNAPSHOT_NAME])
    {
        ASSERT_NE(game, nullptr);
        *featured = RosterTeam_GetFirstPlayer(away ? ScheduleGame_GetAwayTeam(game) : ScheduleGame_GetHomeTeam(game));
        ASSERT_NE(*featured, nullptr);
        Season_SetCurrentDate(game->date);
        NEWS_ITEM* story = News_AllocItem(NEWS_LEAGUE_LIST);
        ASSERT_NE(story, nullptr);
        story->type = 20;
        story->params[0] = NEWS_PARAM{NEWS_PLAYER, static_cast<int32_t>(reinterpret_cast<intptr_t>(*featured))};
        story->params[1] = NEWS_PARAM{NEWS_TEAM, static_cast<int32_t>(reinterpret_cast<intptr_t>((*featured)->team))};
        story->paramCount = 2;
        News_Commit(story, NEWS_LEAGUE_LIST);
        News_PublishDay(0, 0, nullptr);
        ASSERT_GT(News_GetPublishedCount(NEWS_LEAGUE_LIST), 0);
        ASSERT_EQ(News_ChoosePhoto(News_GetPublished(NEWS_LEAGUE_LIST, 0), photo, sizeof photo), 1);
    }
    // The photo's archive and then the picture's models load on the file thread: each frame waits
    // for what it queued, so the still is ready after the same frames however busy the machine is.
    static void FramesToStill(MENU_CONTROLLER* menu)
    {
        const HPLDOTCOM_STATE* s = HPLdotcom_GetState();
        for (int32_t i = 0; i < 10 && s->previewState != HPLDOTCOM_PREVIEW_READY; ++i) {
            ASSERT_TRUE(GameFrame(menu));
            Loading_WaitIdle(Loading_GetManager());
        }
    }
    static PACKED_DATE Day(PACKED_DATE date) { return Date_StripTime(Date_ClearSequence(date)); }
    static PACKED_DATE FirstGameDay() { return Day(Schedule_GetFirstGame()->date); }
    // The program on the title with a franchise of team 1; null when there is no sample folder.
    MENU_CONTROLLER* Start(TEAM_RECORD** user)
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (program.skipped || menu == nullptr) return nullptr;
        *user = StartFranchise(1);
        return *user != nullptr ? menu : nullptr;
    }
};

TEST_F(FranchiseHubProgramTest, ThePortalOpensOnTheFirstGameDayPagesTeamsWithWrapAndKeepsTheLaterOfTiedLeaders)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "a franchise of the sample league";
    // Two days before the first game day.
    Season_SetCurrentDate(Date_AddDays(FirstGameDay(), -2));
    Menu_Push(menu, &FranchiseMenu_HPLdotcom);
    Frames(menu, 3);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_HPLdotcom);
    const HPLDOTCOM_STATE* s = HPLdotcom_GetState();
    EXPECT_EQ(s->active, 1);
    EXPECT_EQ(s->viewedTeam, HPLDOTCOM_LEAGUE_VIEW);
    EXPECT_EQ(s->viewedDate, FirstGameDay()) << "before the first game day the portal shows that day, not today";
    EXPECT_EQ(Season_GetStepDelay(), 1) << "days simulated from the portal are paced";
    EXPECT_EQ(HPLdotcom_ShowsArenaScene(), 0) << "the crowd is not held for a story picture the portal does not draw";

    // Next team (14) and previous team (15) wrap between the league view and the last team.
    const struct {
        int32_t event, viewed;
    } kSteps[] = {{MENU_EVENT_PREVIOUS, 0}, {MENU_EVENT_NEXT, 30}, {MENU_EVENT_NEXT, 29}, {MENU_EVENT_PREVIOUS, 30},
                  {MENU_EVENT_PREVIOUS, 0}, {MENU_EVENT_PREVIOUS, 1}};
    for (const auto& step : kSteps) {
        Menu_SendEvent(menu, 0, step.event);
        EXPECT_EQ(s->viewedTeam, step.viewed) << "after event " << step.event;
    }
    // Before any game every season value ties at 0: the later player keeps the higher place.
    const TEAM_RECORD* team = GameMode_GetTeam(1);
    ASSERT_GE(team->playerCount, 3);
    const int32_t last = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount - 1 : TEAM_PLAYER_SLOTS - 1;
    for (int32_t j = 0; j < HPLDOTCOM_LEADERS; ++j) EXPECT_EQ(s->leaders[j], team->players[last - j]) << "leader " << j;

    // Leaving the portal ends its pacing and the sounds it started.
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
    ASSERT_GT(AudioEvent_CountRunning(), 0) << "the sample folder has the cursor cue";
    Menu_Pop(menu);
    EXPECT_EQ(AudioEvent_CountRunning(), 0) << "the cursor cue stops with the portal";
    Frames(menu, 2);
    EXPECT_EQ(s->active, 0);
    EXPECT_EQ(Season_GetStepDelay(), 0);
}

// The portal frees the render targets of screens before it that nothing draws into any more, at
// its entry and on each frame.
TEST_F(FranchiseHubProgramTest, ThePortalReleasesRenderTargetsNoLayoutDrawsInto)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "a franchise of the sample league";
    // A target an earlier screen drew into and left behind.
    const NAME_HASH earlier = Hash_Wide(u"earlier_screen_target");
    ASSERT_EQ(Target_Configure(Target_FindOrCreate(earlier), 32, 32, 0, 21, 0), 1);
    Target_ReleaseUnused();  // its making counts as a draw: it is kept once
    ASSERT_NE(Target_Find(earlier), nullptr);
    Menu_Push(menu, &FranchiseMenu_HPLdotcom);
    Frames(menu, 3);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_HPLdotcom);
    EXPECT_EQ(Target_Find(earlier), nullptr) << "nothing on the portal draws into it";
    // A target made while the portal shows and never drawn goes on the next frames.
    ASSERT_NE(Target_FindOrCreate(earlier), nullptr);
    Frames(menu, 2);
    EXPECT_EQ(Target_Find(earlier), nullptr);
    EXPECT_EQ(Target_ReleaseUnused(), 0) << "every slot left was drawn into on the last frame: none is made anew each frame";
}

TEST_F(FranchiseHubProgramTest, OnThePlayoffsLastDayConfirmingAnUnplayedGameSimulatesToTheSeasonsEndDate)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // A schedule of the first day's games only makes that day the last; the season's end event
    // follows three days later (its handler stays out of this check).
    const PACKED_DATE first = FirstGameDay();
    Schedule_SetCount(Schedule_CountGamesOnDay(first));
    const PACKED_DATE end = Date_AddDays(first, 3);
    Calendar_AddEvent(CALENDAR_EVENT_SEASON_OVER, 0, end, 1);
    Calendar_SetHandler(CALENDAR_EVENT_SEASON_OVER, nullptr);
    GameMode_SetPhase(13);
    Menu_Push(menu, &FranchiseMenu_HPLdotcom);
    Frames(menu, 3);
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);  // the calendar
    ASSERT_EQ(HPLdotcom_GetState()->focus, HPLDOTCOM_FOCUS_CALENDAR);
    SCHEDULE_GAME* game = HPLdotcom_SelectedGame();
    ASSERT_NE(game, nullptr) << "the first game of the day";
    ASSERT_EQ(game->flags & SCHEDULE_FLAG_FINAL, 0u);
    PopupScript_Start({kYes, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE});
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Day(Season_GetCurrentDate()), Day(end)) << "the loop ran to the season's end date";
    EXPECT_NE(game->flags & SCHEDULE_FLAG_FINAL, 0u) << "the day's games were settled on the way";
    EXPECT_EQ(HPLdotcom_GetState()->simulating, 0);
    EXPECT_EQ(Menu_IsInputLocked(menu), 0) << "the input is given back";
}

TEST_F(FranchiseHubProgramTest, SimCentralStaysInItsRangeIgnoresPagingWithOneUserTeamAndSimulatesADay)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Menu_Push(menu, &FranchiseMenu_Calendar_SimCentral);
    Frames(menu, 3);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Calendar_SimCentral);
    const SIM_CENTRAL_STATE* s = SimCentral_GetState();
    const PACKED_DATE first = FirstGameDay();
    EXPECT_EQ(s->calendarDate, first) << "a date before the range moves to its first day";
    EXPECT_EQ(s->panelChoice, 1) << "the first open shows the standings";

    Menu_SendEvent(menu, 0, MENU_EVENT_LEFT);
    EXPECT_EQ(s->calendarDate, first) << "a day back from the first selectable day stays";
    Menu_SendEvent(menu, 0, MENU_EVENT_UP);
    EXPECT_EQ(s->calendarDate, first) << "so does a week back";
    Menu_SendEvent(menu, 0, MENU_EVENT_INCREASE);
    EXPECT_EQ(Franchise_GetActiveTeam(), user) << "one user team: team paging changes nothing";

    // Selecting the day ahead asks what to do; simulating runs the loop to the day's end.
    PopupScript_Start({SIMCENTRAL_ANSWER_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE});
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Day(Season_GetCurrentDate()), first) << "the current date is the selected day";
    const int32_t games = Schedule_CountGamesOnDay(first);
    ASSERT_GT(games, 0);
    for (int32_t i = 0; i < games; ++i)
        EXPECT_NE(Schedule_GetGameOnDay(first, i)->flags & SCHEDULE_FLAG_FINAL, 0u) << "game " << i << " of the day is settled";
    EXPECT_EQ(s->simulating, 0);

    // The next day with games: its daily view marks an unplayed game and marks it off again.
    PACKED_DATE next = Date_NextDay(first);
    while (Schedule_CountGamesOnDay(next) == 0) next = Date_NextDay(next);
    SimCentral_SetCalendarDate(next);
    Menu_SendEvent(menu, 0, MENU_EVENT_BUTTON_29);
    Frames(menu, 2);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Calendar_Daily);
    EXPECT_EQ(Daily_GetState()->games, Schedule_CountGamesOnDay(next));
    SCHEDULE_GAME* game = Schedule_GetGameOnDay(next, 0);
    const uint32_t before = game->flags & SCHEDULE_FLAG_MARKED;
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    EXPECT_NE(game->flags & SCHEDULE_FLAG_MARKED, before) << "confirm toggles the mark of an unplayed game";
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(game->flags & SCHEDULE_FLAG_MARKED, before);
}

TEST_F(FranchiseHubProgramTest, ARumorStoryOpensTheRumorMillWhichShowsTheLeaguesTradeRequests)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // One record in the franchise's rumor table: a computer team's player on the block.
    TEAM_RECORD* team = GameMode_GetTeam(2);
    ASSERT_NE(team, nullptr);
    FRANCHISE_STATE* f = Franchise_GetState();
    f->tradeRequests[0] = TRADE_REQUEST{};
    f->tradeRequests[0].player = team->players[0];
    f->tradeRequests[0].team = team;
    f->tradeRequests[0].mode = TRADE_REQUEST_BLOCK;
    f->tradeRequestCount = 1;
    ASSERT_EQ(RumorMill_Count(), 1);
    const TRADE_REQUEST* first = RumorMill_GetRumor(0);
    Menu_Push(menu, &FranchiseMenu_HPLdotcom);
    Frames(menu, 3);
    NEWS_ITEM story = {};
    story.type = 1;
    HPLdotcom_ActOnItem(menu, &story);
    Frames(menu, 3);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RumorMill_HPLdotcom) << "a rumor story opens the portal's rumor mill";
    EXPECT_EQ(Portrait_GetPlayer(0), first->player) << "the first card's portrait is the first rumor's player";
    EXPECT_FLOAT_EQ(RumorMill_GetState()->targetTime, RUMOR_MILL_BAR_START);
    // A type outside the table does nothing.
    story.type = 77;
    HPLdotcom_ActOnItem(menu, &story);
    Frames(menu, 1);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_RumorMill_HPLdotcom);
}

TEST_F(FranchiseHubProgramTest, APendingRosterHintShowsOnceAndIsCleared)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const auto seen = [] {
        return std::count(PopupScript().messages.begin(), PopupScript().messages.end(), FRANCHISE_TEXT_PENDING_HINT | 1u);
    };
    PopupScript_Start({0, 0});
    FranchiseRoster_ShowPendingHint(menu);
    EXPECT_EQ(seen(), 0) << "no hint is pending";
    Franchise_SetMenuNoticeFlag(1);
    FranchiseRoster_ShowPendingHint(menu);
    EXPECT_EQ(seen(), 1);
    EXPECT_EQ(Franchise_GetMenuNoticeFlag(), 0) << "the word is cleared";
    FranchiseRoster_ShowPendingHint(menu);
    EXPECT_EQ(seen(), 1) << "shown once";
}

// The program's path for the news photo: a top story about a player of a scheduled game opens
// the portal with its still: the photo of the sample folder the story names loads through the
// snapshot handler, the picture takes the featured player and his game's two teams, their menu
// models load and build their textures, and the portal draws the picture; leaving frees it.
TEST_F(FranchiseHubProgramTest, ATopStoryOfAGameShowsItsSnapshotStillOnThePortal)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    PLAYER_RECORD* featured = nullptr;
    char photo[HPLDOTCOM_SNAPSHOT_NAME] = {};
    ASSERT_NO_FATAL_FAILURE(PublishGameStory(Schedule_GetFirstGame(), 1, &featured, photo));
    SCHEDULE_GAME* game = Schedule_GetFirstGame();
    TEAM_RECORD* home = ScheduleGame_GetHomeTeam(game);
    TEAM_RECORD* away = ScheduleGame_GetAwayTeam(game);

    Menu_Push(menu, &FranchiseMenu_HPLdotcom);
    const HPLDOTCOM_STATE* s = HPLdotcom_GetState();
    ASSERT_NO_FATAL_FAILURE(FramesToStill(menu));
    EXPECT_STREQ(s->snapshot, photo) << "the story's photo";
    ASSERT_EQ(s->previewState, HPLDOTCOM_PREVIEW_READY) << "the photo loaded and its models are ready";
    const SNAPSHOT_SCRATCH* k = Snapshot_GetScratch();
    EXPECT_EQ(k->state, SNAPSHOT_READY);
    EXPECT_EQ(k->slots[0].player, featured) << "the picture features the story's player";
    EXPECT_EQ(k->home, home);
    EXPECT_EQ(k->away, away);
    for (int32_t j = 1; j < SNAPSHOT_LOADED_SLOTS; ++j) {
        const PLAYER_RECORD* p = k->slots[j].player;
        EXPECT_TRUE(p == nullptr || p->team == home || p->team == away) << "slot " << j << " shows a player of the game";
    }
    // The picture is of the story's game: its teams in the home arena, its ball from the ball
    // file the portal loaded beside the photo and the photos' shared archive.
    EXPECT_EQ(GameSettings_GetHomeTeam(), home);
    EXPECT_EQ(GameSettings_GetAwayTeam(), away);
    if (home->arena != nullptr) {
        EXPECT_EQ(GameSettings_GetArena(), home->arena) << "the home team's arena";
    }
    EXPECT_EQ(s->stillBalls, 1);
    EXPECT_NE(Ball_GetModelsState()->kinds[BALL_KIND_LEAGUE].model, nullptr) << "the ball file's model";
    const RESOURCE_KEY shared{RESOURCE_CLASS_DRAM, Hash_Narrow(HPLDOTCOM_SNAPSHOT_DATA_PACKAGE), Hash_Narrow(SNAPSHOT_WRITER_DATA_FILE),
                              RESOURCE_TYPE_SCNE, nullptr, 0};
    EXPECT_NE(Resource_Query(Resource_GetGlobal(), 0, shared), nullptr) << "the photos' shared archive";
    const uint32_t balls = Ball_GetModelsState()->drawn;
    const uint32_t draws = s->stillDraws;
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_GT(s->stillDraws, draws) << "the portal draws the still in its frames";
    EXPECT_EQ(k->slots[0].posed, 1) << "posed from the snapshot's joints";
    if (Snapshot_Find()->ball.present != 0) {
        EXPECT_GT(Ball_GetModelsState()->drawn, balls) << "the picture's ball is drawn";
    }

    Menu_Pop(menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(s->previewState, HPLDOTCOM_PREVIEW_NONE);
    EXPECT_EQ(Snapshot_GetScratch()->ready, 0) << "leaving the portal frees the still";
    EXPECT_EQ(Snapshot_Find(), nullptr) << "and its photo";
    EXPECT_EQ(Resource_Query(Resource_GetGlobal(), 0, shared), nullptr) << "and the archives it loaded beside it";
    EXPECT_EQ(Ball_GetModelsState()->kinds[BALL_KIND_LEAGUE].model, nullptr);
    EXPECT_EQ(s->stillBalls, 0);
    EXPECT_EQ(Snapshot_GetSideBits(featured), 2);
}

// Leaving the portal before its photo arrives: the photo's load, finished while the portal's
// archives are unloaded, builds no picture for a portal that is gone, so the next visit's still
// is of its own story and not a leftover of the last one; leaving as soon as that still is ready
// frees it only after the frames that drew it.
TEST_F(FranchiseHubProgramTest, LeavingThePortalBeforeItsPhotoArrivesLeavesNoPictureBehind)
{
    TEAM_RECORD* user = nullptr;
    MENU_CONTROLLER* menu = Start(&user);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    PLAYER_RECORD* featured = nullptr;
    char photo[HPLDOTCOM_SNAPSHOT_NAME] = {};
    ASSERT_NO_FATAL_FAILURE(PublishGameStory(Schedule_GetFirstGame(), 1, &featured, photo));

    const HPLDOTCOM_STATE* s = HPLdotcom_GetState();
    const SNAPSHOT_SCRATCH* k = Snapshot_GetScratch();
    Menu_Push(menu, &FranchiseMenu_HPLdotcom);
    ASSERT_EQ(s->previewState, HPLDOTCOM_PREVIEW_QUEUED) << "the photo is on its way";
    Menu_Pop(menu);
    EXPECT_EQ(s->previewState, HPLDOTCOM_PREVIEW_NONE);
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager())) << "the portal's archives went";
    EXPECT_EQ(k->ready, 0) << "no picture is built for the portal left";
    EXPECT_EQ(k->state, SNAPSHOT_IDLE);
    EXPECT_EQ(Snapshot_Find(), nullptr);
    ASSERT_TRUE(GameFrame(menu));

    // The next story, a day later, features a home player of that day's game: the still is built
    // for it.
    SCHEDULE_GAME* game = nullptr;
    for (int32_t i = 0; (game = Schedule_GetGameByIndex(i)) != nullptr && Day(game->date) == FirstGameDay(); ++i) {
    }
    PLAYER_RECORD* next = nullptr;
    ASSERT_NO_FATAL_FAILURE(PublishGameStory(game, 0, &next, photo));
    Menu_Push(menu, &FranchiseMenu_HPLdotcom);
    ASSERT_NO_FATAL_FAILURE(FramesToStill(menu));
    ASSERT_EQ(s->previewState, HPLDOTCOM_PREVIEW_READY);
    EXPECT_EQ(k->slots[0].player, next) << "the new story's player, not the last one's";
    EXPECT_EQ(k->home, ScheduleGame_GetHomeTeam(game));
    EXPECT_EQ(k->away, ScheduleGame_GetAwayTeam(game));
    // Left on the frame the still became ready: the frames that drew it play before it goes.
    Menu_Pop(menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(k->ready, 0);
}

}  // namespace
