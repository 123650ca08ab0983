// The program's path: an exhibition of the sample folder's archives started by the game module on
// the software device. The game start runs the writer's score bug from the static overlay archive,
// the game frame updates it and the game draw draws it: its texts follow the game clock and the
// teams' points, and its plates reach the device.
#include <gtest/gtest.h>

#include "basketball/code/director/sequences.h"
#include "common/code/overlay2/overlayscene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statcredit.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/numfmt.h"
#include "gfx/device.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "gfx/texture.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/recordfields.h"
#include "common/code/online/onlineticker.h"
#include "common/code/onlineclient/onlinefeeds.h"
#include "hpl/code/overlay/banneroverlay.h"
#include "hpl/code/overlay/scorebug.h"
#include "common/code/standins/online.h"
#include "common/code/txt/lang.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "hpl/code/overlay/teamcallbacks.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/headless_step.h"

namespace {

struct SHOWN {
    uint32_t id;
    std::vector<int32_t> ints;
    TEAM_RECORD* team;
};
std::vector<SHOWN> g_shown;

int32_t Record(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    SHOWN s{id, {}, nullptr};
    for (int32_t i = 0; args != nullptr && i < args->count; ++i) {
        const FORMAT_ARG& a = Fmt_ArgEntries(args)[i];
        if (a.formatter == Fmt_FormatInt32) s.ints.push_back(*static_cast<const int32_t*>(a.value));
        if (a.formatter == TextFmt_TeamRecord) s.team = *static_cast<TEAM_RECORD* const*>(a.value);
    }
    g_shown.push_back(s);
    return 0;
}

class ScoreBugInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        LayoutHandlers_Register();  // the menu engine's, which the program's start enters
        TextPool_Init(4096, Main_GetGameHeap());  // the ticker's formatted lines
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        previousSink = OverlayText_SetSink(Record);
    }
    void TearDown() override
    {
        OverlayText_SetSink(previousSink);
        if (started) Game_Unload();
        TextPool_Shutdown();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame()
    {
        GameSettings_GetRecord()->quarterLength = 12;
        HeadlessStep_Set(1.0f / 60.0f);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        started = true;
    }
    // One game frame and one drawn frame on the device: the texts the score bug showed.
    std::vector<SHOWN> FrameAndDraw()
    {
        Game_MenuUpdate(nullptr);
        g_shown.clear();
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        primitivesBefore = HostGfx_GetPrimitiveCount(device->device);
        Gfx_BeginFrame();
        Game_DrawOverlays();
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
        primitivesAfter = HostGfx_GetPrimitiveCount(device->device);
        return g_shown;
    }
    static const SHOWN* Find(const std::vector<SHOWN>& shown, uint32_t id, size_t nth = 0)
    {
        for (const SHOWN& s : shown)
            if (s.id == id && nth-- == 0) return &s;
        return nullptr;
    }

    // A frame with the menu system's frame time, which the overlay manager runs its layouts by.
    void TimedFrame() { Game_MenuUpdate(&frames); }
    bool RunUntilBannerIdle(int32_t count)
    {
        for (int32_t i = 0; i < count && BannerOverlay_IsBusy(); ++i) TimedFrame();
        return BannerOverlay_IsBusy() == 0;
    }
    void SetFrameTime(float seconds)
    {
        frames.frameTime = seconds;
        HeadlessStep_Set(seconds);
    }

    MENU_CONTROLLER frames{};
    GfxDeviceConfig config;
    OVERLAY_TEXT_SINK previousSink = nullptr;
    bool started = false;
    uint32_t primitivesBefore = 0, primitivesAfter = 0;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(ScoreBugInAGame, TheScoreBugShowsTheTeamsTheClockAndAMadeBasketOnTheNextFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OVERLAY_ELEMENT* bug = ScoreBug_GetStandardElement();
    ASSERT_NE(bug, nullptr) << "the game start runs the score bug";
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(nullptr);
    ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    // The introductions' line-up cards hold the score bug back (the referees wait for them); the
    // check starts at the tip with them over.
    Intro_SetState(5);
    OverlayScene_HideAllNow();
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    // The holder stands on the court: one still at the sideline when he takes the ball steps out
    // of bounds with it.
    Motion_PlaceActor(TeamAI_GetHomeRecord()->onCourt, 1, 0.0f, -300.0f);
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
    ASSERT_FLOAT_EQ(Game_GetPeriodLength(), 720.0f) << "a 12-minute quarter";
    // Live play, then the clock ten seconds into the quarter (less a part of the frame to come).
    for (int32_t i = 0; i < 30; ++i) Game_MenuUpdate(nullptr);
    EXPECT_LT(Game_GetGameClock(), 720.0f) << "the clock runs in live play";
    Game_SetGameClock(710.5f);
    const std::vector<SHOWN> shown = FrameAndDraw();
    ASSERT_NE(OverlayElem_GetLayout(bug), nullptr) << "started from the static overlay archive";
    const SHOWN* clock = Find(shown, SCOREBUG_TEXT_CLOCK);
    ASSERT_NE(clock, nullptr) << "the clock text is drawn";
    EXPECT_EQ(clock->ints, (std::vector<int32_t>{11, 50}));
    const SHOWN* home = Find(shown, TEAM_TEXT_SHORT_NAME, 0);
    const SHOWN* away = Find(shown, TEAM_TEXT_SHORT_NAME, 1);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(home->team, Game_GetHomeTeam());
    EXPECT_EQ(away->team, Game_GetAwayTeam());
    const SHOWN* homePoints = Find(shown, SCOREBUG_TEXT_NUMBER, 0);
    ASSERT_NE(homePoints, nullptr);
    EXPECT_EQ(homePoints->ints, std::vector<int32_t>{0});
    EXPECT_NE(Find(shown, 0xB6B2E5ECu), nullptr) << "the first period";
    EXPECT_GT(primitivesAfter, primitivesBefore) << "the software device drew the score bug's plates";

    // A made basket by the home side: the next frame's points text follows it.
    COURT_ACTOR* shooter = TeamAI_GetHomeRecord()->onCourt;
    BALL_RECORD* ball = Ball_GetGameBall();
    ball->flags = BALL_FLAG_SCORING;
    Stats_OnShotStart(shooter);
    Stats_OnShotReleased(shooter, ball);
    Stats_CreditBasket(ball, shooter);
    Stats_CreditTwoMade(shooter, ball);
    const std::vector<SHOWN> next = FrameAndDraw();
    homePoints = Find(next, SCOREBUG_TEXT_NUMBER, 0);
    ASSERT_NE(homePoints, nullptr);
    EXPECT_EQ(homePoints->ints, std::vector<int32_t>{2});
    const SHOWN* awayPoints = Find(next, SCOREBUG_TEXT_NUMBER, 1);
    ASSERT_NE(awayPoints, nullptr);
    EXPECT_EQ(awayPoints->ints, std::vector<int32_t>{0});

    // A scripted slot's player of the away side makes the away team the slot's team.
    TEAM_RECORD* awayTeam = Game_GetAwayTeam();
    ASSERT_NE(awayTeam, nullptr);
    PLAYER_RECORD* awayPlayer = awayTeam->players[0];
    ASSERT_NE(awayPlayer, nullptr);
    ASSERT_NE(awayPlayer->word32 & 0x18u, 0u) << "the away side bits";
    SCRIPTED_STAT_SLOT* slot = ScriptedStat_GetSlot(ScriptedStat_GetTable(), 1);
    ScriptedStat_SetPlayer(slot, awayPlayer);
    EXPECT_EQ(ScriptedStat_GetTeam(slot), awayTeam);
    ScriptedStat_SetPlayer(slot, Game_GetHomeTeam()->players[0]);
    EXPECT_EQ(ScriptedStat_GetTeam(slot), Game_GetHomeTeam());
    ScriptedStat_Reset();
}

// The ticker as the service's subscriptions and items leave it: a plain item and a score item with
// one further line, under a subscribed topic.
void FillTicker()
{
    OnlineTicker_Shutdown();
    OnlineTicker_Init();
    OnlineTicker_Start();
    ONLINE_SUBSCRIPTION s = {};
    s.mask = TICKER_TOPIC_NEWS;
    OnlineTicker_OnSubscription(0, &s);
    TICKER_ENTRY plain = {};
    plain.subKey = 1;
    plain.category = 0;
    std::u16string(u"Plain news").copy(plain.text, 10);
    ASSERT_EQ(OnlineTicker_AddItem(&plain, TICKER_TOPIC_NEWS), 1);
    TICKER_ENTRY score = {};
    score.subKey = 2;
    score.kind = 1;
    score.category = 2;
    score.score.values[0] = 98;
    score.score.values[1] = 97;
    std::u16string(u"Final").copy(score.score.lines[0], 5);
    std::u16string(u"Overtime").copy(score.score.lines[1], 8);
    ASSERT_EQ(OnlineTicker_AddItem(&score, TICKER_TOPIC_NEWS), 1);
}

TEST_F(ScoreBugInAGame, TheBannerSlidesInWithTheGameAndRunsTheTickerWhileIdle)
{
    ASSERT_NO_FATAL_FAILURE(FillTicker());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    SetFrameTime(1.0f / 60.0f);
    const BANNER_OVERLAY* banner = BannerOverlay_Get();
    EXPECT_EQ(banner->enabled, 1) << "the game start runs the league banner";
    EXPECT_EQ(BannerOverlay_IsFree(), 1) << "the league side shows it from the start";
    OVERLAY_ELEMENT* e = Overlay_Find(0, BANNER_LAYOUT_DEFAULT);
    ASSERT_NE(e, nullptr) << "on the overlay manager's layer 1";
    ASSERT_TRUE(RunUntilBannerIdle(120)) << "it slides in and comes to rest";
    EXPECT_NE(OverlayElem_GetLayout(e), nullptr) << "from the sample folder's banner layout";
    EXPECT_EQ(OverlayElem_IsVisible(e), 1);
    ASSERT_NE(Lang_GetLanguage(), 0) << "the sample language runs the ticker";
    for (int32_t i = 0; i < 5 && banner->tickerState == BANNER_TICKER_IDLE; ++i) TimedFrame();
    EXPECT_EQ(banner->tickerShown, 1) << "the idle banner shows the ticker strip";
    EXPECT_EQ(banner->tickerState, BANNER_TICKER_IN) << "with the feed's first message";
    // The ticker text's callback shows the plain item's line: its heading and its text.
    TEXT_HANDLE line;
    BannerOverlay_GetTickerLine(&line);
    const TEXT_NODE* head = TextHandle_GetNode(&line);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->kind, TEXT_NODE_ID);
    EXPECT_EQ(head->payload | 1u, 0xB93A1F33u);
    int32_t args = 0;
    for (const TEXT_NODE* n = head->next; n != nullptr; n = n->next) ++args;
    EXPECT_EQ(args, 2);
    TextHandle_Release(&line);

    // An empty feed takes the strip away; messages bring it back.
    OnlineTicker_RemoveItem(0, TICKER_TOPIC_NEWS, 1);
    OnlineTicker_RemoveItem(2, TICKER_TOPIC_NEWS, 2);
    TimedFrame();
    EXPECT_EQ(banner->tickerShown, 0);
    ASSERT_NO_FATAL_FAILURE(FillTicker());
    TimedFrame();
    EXPECT_EQ(banner->tickerShown, 1);
    OnlineTicker_Shutdown();
}

TEST_F(ScoreBugInAGame, ABannerSequenceHoldsEachStepAfterItsAnimationAndIgnoresASecondEvent)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    SetFrameTime(0.1f);
    ASSERT_TRUE(RunUntilBannerIdle(30));
    const BANNER_OVERLAY* banner = BannerOverlay_Get();
    PLAYER_RECORD* homePlayer = Game_GetHomeTeam()->players[0];
    PLAYER_RECORD* awayPlayer = Game_GetAwayTeam()->players[0];
    BannerOverlay_PlayPersonEvent(1, 2, homePlayer, nullptr, 0, 0);
    EXPECT_EQ(banner->cursor, BannerOverlay_GetSequence(1, 1)) << "a home player queues the long home sequence";
    BannerOverlay_PlayPersonEvent2(3, awayPlayer, nullptr, 0, 0);
    EXPECT_EQ(banner->cursor, BannerOverlay_GetSequence(1, 1)) << "a second event while one is queued is ignored";
    std::vector<float> holds;
    for (int32_t i = 0; i < 150 && BannerOverlay_IsBusy(); ++i) {
        const int32_t before = banner->state;
        TimedFrame();
        if (before == BANNER_STATE_NEXT_STEP && banner->state == BANNER_STATE_WAIT) holds.push_back(banner->hold);
    }
    EXPECT_EQ(BannerOverlay_IsBusy(), 0) << "the sequence ends at rest";
    EXPECT_EQ(holds, (std::vector<float>{2.0f, 2.0f, 0.0f}));
    EXPECT_EQ(banner->cursor, nullptr);

    // Nobody in particular gets the away side's short sequence; the held one keeps the banner busy.
    BannerOverlay_PlayPersonEvent2(3, nullptr, nullptr, 0, 0);
    EXPECT_EQ(banner->cursor, BannerOverlay_GetSequence(0, 0));
    ASSERT_TRUE(RunUntilBannerIdle(150));
    BannerOverlay_PlayHeld();
    for (int32_t i = 0; i < 60; ++i) TimedFrame();
    EXPECT_EQ(BannerOverlay_IsBusy(), 1) << "the held step holds until the banner shuts down";

    // Held back by a display of its own; two resumes after one suspend leave it free.
    BannerOverlay_Suspend();
    EXPECT_EQ(BannerOverlay_IsFree(), 0);
    BannerOverlay_Resume();
    BannerOverlay_Resume();
    EXPECT_EQ(BannerOverlay_IsFree(), 1);
    BannerOverlay_Suspend();
    EXPECT_EQ(BannerOverlay_IsFree(), 0) << "the count never went below 0";
}

}  // namespace
