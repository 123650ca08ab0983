// The program's path: an exhibition of the sample folder's archives started by the game module on
// the software device. The game start runs the writer's score bug from the static overlay archive,
// the game frame updates it and the game draw draws it: its texts follow the game clock and the
// teams' points, and its plates reach the device.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statcredit.h"
#include "common/code/menus/layout.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/numfmt.h"
#include "gfx/device.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "gfx/texture.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/gamedata.h"
#include "hpl/code/menus/recordfields.h"
#include "hpl/code/overlay/scorebug.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "hpl/code/overlay/teamcallbacks.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"

namespace {

int32_t FewFrames(float) { return 0; }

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
        config = GfxDeviceConfig::Take();
        HeadlessGfx_Prepare();
        ASSERT_EQ(Gfx_Init(), 1);
        Texture_InitModule();
        in_a_game::InstallModels();
        LayoutHandlers_Register();  // the menu engine's, which the program's start enters
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        previousSink = OverlayText_SetSink(Record);
    }
    void TearDown() override
    {
        OverlayText_SetSink(previousSink);
        if (started) Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        Texture_ShutdownModule();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
        config.Restore();
        ShellTest::TearDown();
    }
    void StartGame()
    {
        StandIn_SetAnswer("GameOptions_GetQuarterLength", 12);
        StandIn_SetAnswer("SlowMotionSequence_ScaleTime", StandIn_FloatWord(1.0f / 60.0f));
        GameData_Prepare(nullptr);
        int32_t frames = 0;
        while (frames < 10000 && Loader_Update(GameLoader_GetItemTable()) != 1) {
            Lib_Update();
            Os_SleepMicroseconds(1000);
            ++frames;
        }
        ASSERT_LT(frames, 10000) << "the loader finishes";
        Game_Start(1, FewFrames);
        ASSERT_EQ(Game_IsLoaded(), 1);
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
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = TeamAI_GetHomeRecord();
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

}  // namespace
