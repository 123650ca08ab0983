// The program's path: an exhibition of the sample folder's archives, its action replay run by the
// director's functions and the replay menu's frames on the software device. The sample's wipe
// covers the cut for its whole length while live play runs on, the club plate of the player the
// replay follows is drawn with his club's texts, the pop-up frame stands at the court side with its
// clock at twice the replay's step, and the wipe out leads back to the live game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "hpl/code/game/replaypresent.h"
#include "common/code/camera/camera.h"
#include "common/code/director/functions.h"
#include "common/code/director/director.h"
#include "common/code/director/variables.h"
#include "basketball/code/director/dirvalue.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/shell/gameloop.h"
#include "basketball/code/gametimer.h"
#include "common/code/online/inputsync.h"
#include "hpl/code/game/actionreplay.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rostertext.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"
#include <string>
#include "gfx/device.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "tests/support/played_frame.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tools/replay/presentwriter.h"
#include "basketball/code/ai/volume.h"
#include "common/code/arena/fxtweakables.h"
#include "hpl/code/highlight/courtscreens.h"

#include "basketball/code/highlightclips.h"
#include "hpl/code/game/gamedraw.h"
#include "core/lib.h"
#include "host/os/os.h"
#include "tests/support/headless_step.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

std::u16string Resolve(TEXT_HANDLE h)
{
    char16_t area[512];
    ZQSTRINGBUFFER sb(area, 512);
    TextHandle_Resolve(&h, &sb);
    return std::u16string(area, static_cast<size_t>(sb.length));
}

class ReplayPresentInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        LayoutHandlers_Register();
        // The stadium archive's other types and the canned clips, as the program's start registers them.
        Volume_RegisterHandler();
        FxTweakables_RegisterHandlers();
        HighlightClips_RegisterHandler();
        HighlightClips_ResetSlots();
        TextPool_Init(4096, Main_GetGameHeap());
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        static const MENU_DEFINITION root = {};
        Menu_InitSystem();
        Main_SetMenuSystem(Menu_CreateController(&root, 0));
        menus = Main_GetMenuSystem();
        ASSERT_NE(menus, nullptr);
        menus->frameTime = kStep;
    }
    void TearDown() override
    {
        if (started) Game_Unload();
        // A check may end with its replay still playing: the next game of the process starts
        // without one.
        Replay_InitController();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        TextPool_Shutdown();
        in_a_game::ReleaseGame();
        HighlightClips_UnregisterHandler();
        Volume_UnregisterHandler();
        FxTweakables_UnregisterHandlers();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        UnloadGameArchives();
        LayoutHandlers_Unregister();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    // The game from the sample folder, on to live play with the recording running.
    void StartLive()
    {
        GameSettings_GetRecord()->quarterLength = 1;
        HeadlessStep_Set(kStep);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        started = true;
        for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(nullptr);
        ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
        Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
        for (int32_t f = 0; f < 150; ++f) Game_MenuUpdate(nullptr);
    }
    // One frame of the replay menu; its drawing on the device for the frames a check looks at.
    void MenuFrame() { Replay_UpdateMenu(menus, kStep); }
    // A column of the director's replay-state kind, as the scripts read it (-1 for no value).
    static float ReplayKindColumn(uint32_t column)
    {
        DIRECTOR_VALUE kind{}, out{};
        DirValue_SetKindRef(&kind, 3, nullptr);
        const DIRECTOR_EVENT event{};
        return Director_EvalColumnVariable(&event, column, &kind, 0, &out) ? out.value.number : -1.0f;
    }
    // The director's replay following the home side's first player with a plate of the kind, on
    // through its wipe in to playing.
    void PlayReplayOf(int32_t kind)
    {
        const auto start = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->first);
        const auto permitted = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->next);
        ASSERT_EQ(start(0), 1);
        ASSERT_EQ(permitted(0), 0);
        Replay_SetPlayerToFollow(kind, Game_GetHomeTeam()->players[0], 0);
        Replay_OpenMenu(nullptr);
        for (int32_t f = 0; f < 120 && Replay_GetState() != REPLAY_STATE_PLAYING; ++f) MenuFrame();
        ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    }
    uint32_t DrawnMenuFrame()
    {
        MenuFrame();
        return Drawn([this] { Replay_DrawMenu(menus); });
    }
    template <typename DRAW> uint32_t Drawn(DRAW draw) { return PlayedFrame_Primitives(draw); }

    // The program's menu system: its frame time runs the overlay manager, which plays the wipes.
    MENU_CONTROLLER* menus = nullptr;
    GfxDeviceConfig config;
    bool started = false;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(ReplayPresentInAGame, TheSampleWipeCoversTheCutThePlateNamesThePlayerAndThePopUpFrameStandsBeside)
{
    ASSERT_NO_FATAL_FAILURE(StartLive());
    REPLAY_BUFFER* live = Replay_GetBuffer(0);
    ASSERT_GT(ReplayBuffer_GetDuration(live), 1.5f);
    ASSERT_NE(Replay_GetPopupFrame(), nullptr) << "the game start found the sample's pop-up frame";
    PLAYER_RECORD* player = Game_GetHomeTeam()->players[0];
    ASSERT_NE(player, nullptr);
    const int32_t liveSlot = Camera_GetCurrentIndex();

    // The director starts a replay that follows the home side's first player with his club plate.
    const auto start = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->first);
    const auto permitted = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->next);
    ASSERT_EQ(start(0), 1);
    ASSERT_EQ(permitted(0), 0);
    Replay_SetPlayerToFollow(REPLAY_KIND_PLAYER_PLATE, player, 0);
    EXPECT_FLOAT_EQ(Replay_GetWipeLength(), PRESENTWRITER_WIPE_SECONDS) << "the sample's wipe";
    EXPECT_EQ(Replay_GetPlateTime(), 0.0f) << "the sample's club plate";
    Replay_OpenMenu(nullptr);
    ASSERT_EQ(Replay_IsWipingIn(), 1);
    EXPECT_EQ(ReplayKindColumn(1), 1.0f) << "the director's scripts see a replay showing from its wipe in";
    const float gameplay = Gameplay_GetTime();
    int32_t wipeFrames = 0;
    for (; wipeFrames < 120 && Replay_GetState() != REPLAY_STATE_PLAYING; ++wipeFrames) MenuFrame();
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    EXPECT_GE(wipeFrames, static_cast<int32_t>(PRESENTWRITER_WIPE_SECONDS * 60.0f) - 1) << "the wipe plays to its end";
    EXPECT_GT(Gameplay_GetTime(), gameplay) << "live play runs on under the wipe";
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot + 1);

    // Playing: the plate's timeline and the pop-up frame's clock run, and both reach the device.
    const float popupStart = Replay_GetPopupFrameTime();
    const float plateStart = Replay_GetPlateTime();
    for (int32_t f = 0; f < 29; ++f) MenuFrame();
    EXPECT_GT(DrawnMenuFrame(), 0u) << "the replayed scene";
    EXPECT_NEAR(Replay_GetPopupFrameTime() - popupStart, 30 * 2 * kStep, 1e-3f) << "twice the replay's step";
    EXPECT_NEAR(Replay_GetPlateTime() - plateStart, 30 * kStep, 1e-3f);
    EXPECT_GT(Drawn([] { Replay_DrawPlates(); }), 0u) << "the club plate's scene is drawn";
    EXPECT_GT(Drawn([] { Replay_DrawPopupFrame(); }), 0u) << "and the pop-up frame";
    TEXT_HANDLE name, club, city, expectedName, expectedClub = RosterTeam_GetNameText1(Game_GetHomeTeam());
    ASSERT_EQ(Replay_GetPlateText(Hash_Wide(u"text_playername"), &name), 1);
    ASSERT_EQ(Replay_GetPlateText(Hash_Wide(u"text_team1name"), &club), 1);
    EXPECT_EQ(Replay_GetPlateText(Hash_Wide(u"text_team1city"), &city), 1);
    PlayerName_FormatFull(&expectedName, player);
    EXPECT_EQ(Resolve(name), Resolve(expectedName)) << "the plate names the player";
    EXPECT_FALSE(Resolve(name).empty());
    EXPECT_EQ(Resolve(club), Resolve(expectedClub)) << "and his club";
    for (TEXT_HANDLE* t : {&name, &club, &city, &expectedName, &expectedClub}) TextHandle_Release(t);

    // The end button: the general wipe leads out, for its length, and the live game is back.
    InputSync_Get()->slots[0].applied.pressed = 1u;
    MenuFrame();
    InputSync_Get()->slots[0].applied.pressed = 0;
    ASSERT_GE(Replay_GetState(), REPLAY_STATE_WIPE_OUT);
    int32_t outFrames = 0;
    for (; outFrames < 120 && Replay_GetState() != REPLAY_STATE_IDLE; ++outFrames) MenuFrame();
    EXPECT_EQ(Replay_GetState(), REPLAY_STATE_IDLE);
    EXPECT_GE(outFrames, static_cast<int32_t>(PRESENTWRITER_WIPE_SECONDS * 60.0f) - 1) << "the wipe out plays to its end";
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot);
    EXPECT_EQ(Replay_GetPlateTime(), -1.0f) << "the plate goes with the replay";
    EXPECT_EQ(ReplayKindColumn(1), 0.0f) << "and the scripts see none once the live game is back";

    // The replay clock the scripts set runs on with the game's own frames; they read whole seconds.
    Replay_SetReplayClock(0.0f);
    for (int32_t f = 0; f < 130; ++f) Game_MenuUpdate(nullptr);
    EXPECT_EQ(ReplayKindColumn(0), static_cast<float>(static_cast<int32_t>(Replay_GetReplayClock())));
    EXPECT_EQ(ReplayKindColumn(0), 2.0f) << "130 frames at sixty a second, in whole seconds";
}

// The director's replay of a club plate over a long recording: held at speed 0 the plate loops
// from its 9.13 s mark back to 0.83 s while more than 2 s of the replay remain; with 2 s or less
// left a plate at or before 4.83 s plays on and one past it jumps to its exit at 9.13 s. The
// director's extra scenes of the sample folder are drawn over the replay while shown.
TEST_F(ReplayPresentInAGame, TheClubPlateLoopsUntilTheReplaysLastTwoSecondsAndTheExtraScenesShowOverIt)
{
    ASSERT_NO_FATAL_FAILURE(StartLive());
    for (int32_t f = 0; f < 150; ++f) Game_MenuUpdate(nullptr);  // five seconds recorded in all
    ASSERT_NO_FATAL_FAILURE(PlayReplayOf(REPLAY_KIND_PLAYER_PLATE));
    const auto speed = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<17>::Fn>(Director_GetFunction(139)->first);
    const auto move = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<2>::Fn>(Director_GetFunction(182)->first);
    const auto remaining = [] { return Replay_GetDuration() - Replay_GetCurrentTime(); };
    const auto runPlateTo = [this](float t) {
        for (int32_t f = 0; f < 1200 && Replay_GetPlateTime() < t; ++f) MenuFrame();
    };
    speed(0);
    runPlateTo(5.0f);
    ASSERT_GT(remaining(), 2.0f);
    const float before = Replay_GetPlateTime();
    EXPECT_GT(Drawn([] { Replay_DrawPlates(); }), 0u);
    EXPECT_EQ(Replay_GetPlateTime(), before) << "the plate's middle plays on";
    runPlateTo(9.13f);
    ASSERT_GT(remaining(), 2.0f) << "held at speed 0 the playback stands";
    Drawn([] { Replay_DrawPlates(); });
    EXPECT_FLOAT_EQ(Replay_GetPlateTime(), 0.83f) << "the loop";
    // A frame at speed 1 (which restarts the director's speed-0 limit) to 1.5 s before the end.
    speed(100);
    move(remaining() - 1.5f - kStep);
    MenuFrame();
    speed(0);
    ASSERT_NEAR(remaining(), 1.5f, 0.02f);
    const float early = Replay_GetPlateTime();
    Drawn([] { Replay_DrawPlates(); });
    EXPECT_EQ(Replay_GetPlateTime(), early) << "early in the plate it plays on";
    runPlateTo(4.9f);
    Drawn([] { Replay_DrawPlates(); });
    EXPECT_FLOAT_EQ(Replay_GetPlateTime(), 9.13f) << "the exit";

    // The extra scenes: drawn from the sample's overlay archive while shown, gone when hidden.
    const uint32_t plateOnly = Drawn([] { Replay_DrawPlates(); });
    const auto show1 = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<1>::Fn>(Director_GetFunction(183)->first);
    const auto show2 = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<1>::Fn>(Director_GetFunction(184)->first);
    const auto hide1 = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<1>::Fn>(Director_GetFunction(185)->first);
    const auto hide2 = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<1>::Fn>(Director_GetFunction(186)->first);
    show1();
    const uint32_t withFirst = Drawn([] { Replay_DrawPlates(); });
    EXPECT_GT(withFirst, plateOnly) << "the first extra scene";
    show2();
    EXPECT_GT(Drawn([] { Replay_DrawPlates(); }), withFirst) << "and the second";
    hide1();
    hide2();
    EXPECT_EQ(Drawn([] { Replay_DrawPlates(); }), plateOnly);
}

// An image plate fills the screen with the last frame of live play, the arena screen's copy of it,
// and the replayed scene is not drawn behind it.
TEST_F(ReplayPresentInAGame, TheImagePlateShowsTheArenaScreensCopyOfTheLastLiveFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartLive());
    ASSERT_NE(ScreenTarget_Get(), nullptr);
    Drawn([] { Game_Draw(); });
    const int32_t copies = ScreenTarget_GetCopyCount();
    ASSERT_NO_FATAL_FAILURE(PlayReplayOf(REPLAY_KIND_IMAGE_PLATE));
    EXPECT_EQ(Drawn([] { Replay_DrawScene(Replay_GetPlaybackBuffer()); }), 0u) << "the plate hides the arena";
    EXPECT_EQ(ScreenTarget_GetCopyCount(), copies) << "so the copy of the live frame stays";
    EXPECT_GT(Drawn([] { Replay_DrawPlates(); }), 0u) << "the plate with the image";
    EXPECT_EQ(Replay_GetPlateImage(), ScreenTarget_Get());
}

// The court-side screens at the game's first frame: the arena screen render target is made at the
// back buffer's size, the sample arena's screen is shown through it and copies the frame just
// before it draws, and the canned clip is loaded for the screens; the game's unload frees it all.
TEST_F(ReplayPresentInAGame, TheArenaScreenShowsACopyOfTheFrameAndTheCannedClipLoadsForIt)
{
    ASSERT_NO_FATAL_FAILURE(StartLive());
    ASSERT_EQ(CourtScreens_GetState(), COURT_SCREENS_LIVE);
    EXPECT_EQ(CourtScreens_GetScreenCount(), 1) << "the sample arena's one screen";
    TEXTURE_RECORD* target = ScreenTarget_Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width, Gfx_GetBackBuffer()->width);
    EXPECT_EQ(target->height, Gfx_GetBackBuffer()->height);
    const int32_t copies = ScreenTarget_GetCopyCount();
    EXPECT_GT(Drawn([] { Game_Draw(); }), 0u);
    EXPECT_EQ(ScreenTarget_GetCopyCount(), copies + 1) << "the frame is copied once, before the screen draws";
    const int32_t slot = CourtScreens_GetClipSlot();
    ASSERT_GE(slot, 0);
    for (int32_t i = 0; i < 2000 && !HighlightClips_IsLoaded(slot); ++i) {
        Lib_Update();
        Os_SleepMicroseconds(1000);
    }
    EXPECT_EQ(HighlightClips_IsLoaded(slot), 1) << "\"chl0000.iff\" of the sample folder";
    Game_Unload();
    started = false;
    EXPECT_EQ(ScreenTarget_Get(), nullptr);
    EXPECT_EQ(CourtScreens_GetState(), COURT_SCREENS_OFF);
}

}  // namespace
