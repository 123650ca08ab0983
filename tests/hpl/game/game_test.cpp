#include "basketball/code/ai/actormotion.h"
#include "common/code/content/fade.h"
#include "basketball/code/texturepool.h"
#include "basketball/code/gamedata.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/ai/pad.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/director/halftimesnapshot.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/game/game.h"
#include "common/code/shell/fileinfocache.h"
#include "file/file.h"
#include "tests/support/game_medium.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/coachpanel.h"
#include "hpl/code/menus/instantreplay.h"
#include "basketball/code/broadcastcameras.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/overlay/tutorialoverlay.h"

#include <gtest/gtest.h>

#include "common/code/arena/arenalight.h"

#include "tests/support/pad_script.h"

#include "basketball/code/commentary/arenaqueues.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/shell/timedcall.h"
#include "basketball/code/basket.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/fxtweakables.h"

#include "common/code/replay/replayrecorder.h"
#include "common/code/menus/eventstore.h"
#include "basketball/code/director/dirvalue.h"
#include "common/code/director/variables.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/intensity.h"
#include "common/code/director/cooldown.h"
#include "tools/saves/cooldownwriter.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/director/teamkinds.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "tests/support/league_teams.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anmactor.h"
#include "common/code/audio/gamesound.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/cameralayer.h"
#include "common/code/camera/cameradirector.h"
#include "basketball/code/gameplaycamera.h"
#include "common/code/camera/cameramen.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/gameloop.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/gamedataset.h"
#include "hpl/code/loader/loader.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/camera_view_check.h"
#include "tests/support/director_probe.h"
#include "tests/support/headless_game.h"
#include "tests/support/game_screen.h"
#include "tests/support/module_game.h"
#include "tests/support/script_block.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/gameplay_clock.h"
#include "common/code/arena/floorsco.h"
#include "tests/support/headless_step.h"

namespace {

struct THREAD_SEEN {
    std::string name;
    uint32_t stack = 0;
    int32_t refuse = 0;
};
THREAD_SEEN g_seen;

int32_t SeeThread(const char* name, uint32_t stackSize)
{
    if (name != nullptr && std::strcmp(name, "Game_InitModule") == 0) {
        g_seen.name = name;
        g_seen.stack = stackSize;
        return g_seen.refuse ? 0 : 1;
    }
    return 1;
}

int32_t g_frames = 0;
int32_t CountFrames(float) { return ++g_frames < 100 ? 1 : 0; }
int32_t CountFramesOnce(float)
{
    ++g_frames;
    return 0;
}

// Marks every player's lettering textures, so that a test sees which the lettering set again.
void MarkLettering()
{
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i)
            if (GAME_PLAYER* p = GameData_GetPlayer(side, i))
                for (void*& t : p->textures) t = &g_seen;
}

// The players whose three lettering textures the lettering set (to nothing, without a folder).
int32_t LetteredPlayers()
{
    int32_t lettered = 0;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i) {
            const GAME_PLAYER* p = GameData_GetPlayer(side, i);
            if (p == nullptr) continue;
            bool all = true;
            for (const void* t : p->textures) all = all && t != &g_seen;
            lettered += all ? 1 : 0;
        }
    }
    return lettered;
}

class GameModuleTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        g_seen = THREAD_SEEN{};
        Os_SetThreadCreateHook(SeeThread);
    }
    void TearDown() override
    {
        Game_Unload();
        Os_SetThreadCreateHook(nullptr);
        CameraSettings_SetBroadcastView(0);
        ModuleGameTest::TearDown();
    }
};

TEST_F(GameModuleTest, AStartRunsTheInitOnItsOwnThreadInOrderThenTheGameRunsAndUnloadsOnce)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    // A presentation left running from before: the start's director reset ends it without its
    // completion event.
    Director_Init();
    DIRECTOR_PROBE probe({5, 6}, 6);
    ASSERT_TRUE(probe.Start(5));
    StandIn_ClearLog();
    MarkLettering();
    g_frames = 0;
    Commentary_Create();
    TimedCall_Schedule(1, +[](int32_t) {}, 100.0f, 0);
    Game_Start(1, CountFrames);
    ASSERT_EQ(Game_IsLoaded(), 1);
    EXPECT_EQ(Director_IsGroupBusy(5), 0) << "the game's start reset the director";
    EXPECT_EQ(Director_IsGroupBusy(6), 0) << "silently: the completion event was not dispatched";
    EXPECT_EQ(Game_IsStarting(), 0);
    EXPECT_EQ(g_seen.name, "Game_InitModule");
    EXPECT_EQ(g_seen.stack, 1048576u);
    EXPECT_EQ(g_frames, GAME_LOADING_FRAMES) << "a callback that always wants more gets five frames";
    EXPECT_EQ(Game_GetEndRequest(), GAME_END_RUNNING);
    EXPECT_EQ(Basket_GetState()->loaded, 1) << "the baskets linked their replay stream";
    EXPECT_EQ(FloorSCO_GetState()->useCount, 1) << "the floor shadows are set up";
    EXPECT_NE(FloorSCO_GetState()->frameBuffer, nullptr) << "their frame buffer sized after the casters registered";
    EXPECT_EQ(TimedCall_GetQueue(1)->first, -1) << "the game's timed calls were emptied";
    EXPECT_EQ(FxTweakables_GetState(), FXTWEAKABLES_CLOSED) << "open for the set-up's loaders, closed at its end";
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_GAME) << "the commentary's game channels started";
    EXPECT_EQ(Commentary_GetPresentation()->enabled, 1) << "the broadcast commentary with them";
    EXPECT_EQ(ArenaAnnouncer_GetQueues()->started, 1) << "and the arena announcer's queues";
    EXPECT_EQ(MenuMusic_GetContext(), 3) << "an exhibition's music is the arena's";
    const FADE_STATE* fade = Fade_GetState();
    EXPECT_EQ(fade->active, 1) << "the game fades in from black";
    EXPECT_EQ(fade->mode, FADE_MODE_FROM);
    EXPECT_EQ(fade->colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(fade->duration, 1.0f);
    EXPECT_EQ(CoachClipboard_IsEnabled(), 1) << "outside an online game the coach clipboard is set up";
    EXPECT_EQ(BroadcastCameras_GetCount(), 42) << "the camera start registered the broadcast cameras";
    EXPECT_EQ(LetteredPlayers(), 24) << "a first start letters every player";
    EXPECT_EQ(TexturePool_Get()->count, 2 * 24 + 2) << "two sweat maps a player and the two shared targets";
    EXPECT_EQ(TexturePool_Get()->free, 0) << "every map taken by its player";
    EXPECT_EQ(InstantReplay_GetRecording(), Replay_GetBuffer(0)) << "the recorder, started after the join, hands its ring to the viewer";
    ASSERT_NE(Replay_GetBlock(0), nullptr);
    EXPECT_EQ(Replay_GetBlockSize(0), static_cast<uint32_t>(REPLAY_MEMORY_SIZE)) << "4 MiB of replay memory";

    EXPECT_EQ(Intro_Get()->enabled, 1) << "the intro and end-of-game sequences are ready to run";
    EXPECT_EQ(GameEnd_Get()->enabled, 1);
    EXPECT_EQ(HalftimeSnapshot_Get()->disabled, 1) << "the halftime snapshot starts empty and disabled";
    MENU_CONTROLLER* controller = nullptr;
    GameRequest_Post(GAME_REQUEST_OPEN_REPLAY, 0);
    const uint32_t cameraFrames = CameraHooks_GetUpdateCount();
    for (int32_t frame = 0; frame < 300; ++frame) Game_MenuUpdate(controller);
    EXPECT_EQ(CameraHooks_GetUpdateCount() - cameraFrames, 300u) << "the camera runs every frame";
    EXPECT_EQ(GameRequest_IsPending(), 0) << "the frame carries out the request";
    EXPECT_EQ(GameRequest_IsReplayMenuOpen(), 1);
    GameRequest_Clear();

    StandIn_ClearLog();
    Game_Unload();
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_EQ(Intro_Get()->enabled, 0) << "the unload takes the sequences down";
    EXPECT_EQ(Replay_GetBlock(0), nullptr) << "the replay memory goes with the game";
    EXPECT_EQ(TutorialHud_IsLoaded(), 0) << "the tutorial overlay is unloaded";
    EXPECT_EQ(BroadcastCameras_IsStarted(), 0) << "the broadcast cameras stopped with the game";
    EXPECT_EQ(Basket_GetState()->loaded, 0) << "the baskets went with the game";
    EXPECT_EQ(FloorSCO_GetState()->useCount, 0) << "and the floor shadows";
    EXPECT_EQ(ArenaAnnouncer_GetQueues()->started, 0) << "the arena announcer's queues stopped with the game";
    EXPECT_EQ(Commentary_GetPresentation()->enabled, 0) << "the commentary presentation stopped with the game";
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_FRONT_END) << "the front end's commentary is back after the unload";
    EXPECT_EQ(CoachClipboard_IsEnabled(), 0) << "the clipboard went with the game";
    for (int32_t side = 0; side < 2; ++side)
        EXPECT_TRUE(CoachPanel_Current(side) == nullptr || CoachPanel_Current(side)->overlay == nullptr) << "no panel keeps an overlay element the unload freed";
    const uint32_t calls = StandIn_CallCount();
    Game_Unload();
    EXPECT_EQ(StandIn_CallCount(), calls) << "a second unload does nothing";
    GameData_Release();
    EXPECT_EQ(GameLoader_GetItemTable()->state, LOADER_IDLE);
    Commentary_Destroy();
}

// The sample broadcast script in a running game: the tip-off event, posted to the director through
// the game's channel, starts the tip-off look in the presentation group; the game module's frames
// advance it to its end, whose completion event starts the words after it in the speech group;
// the next game start ends that silently.
TEST_F(GameModuleTest, TheSampleScriptPresentsTheTipOffThroughTheGamesFramesAndTheNextStartEndsIt)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Director_Init();
    SCRIPT_BLOCK block(DirScript_Write(DirScript_SampleScript()));
    DIRECTOR_SCRIPT* script = block.Script();
    ASSERT_TRUE(block.Register());
    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    HeadlessStep_Set(0.125f);

    GameDirector_PostEvent(DIRSCRIPT_EVENT_TIPOFF);
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION), 1) << "the tip-off look started";
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SPEECH), 0);
    MENU_CONTROLLER* controller = nullptr;
    int32_t frames = 0;
    while (Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION) && frames < 100) {
        Game_MenuUpdate(controller);
        ++frames;
    }
    EXPECT_EQ(frames, 9) << "a wait of 1.0 s ends in the frame past it";
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SPEECH), 1) << "its completion event started the words";

    Game_Unload();
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SPEECH), 0) << "the unload ends it silently";
    GameDirector_PostEvent(DIRSCRIPT_EVENT_TIPOFF);
    ASSERT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION), 1);
    Game_Start(1, CountFramesOnce);
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION), 0) << "the next start ends it silently";
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SPEECH), 0) << "without its completion event";
    Game_Unload();
    Director_UnregisterScript(script);
    GameData_Release();
}

// The game's frames run the game-flow inputs before the gameplay: the arena cue's timer advances
// from its idle 1000 s and the flash level is handed on every frame; a restarted cue lights it.
TEST_F(GameModuleTest, EveryGameFrameStepsTheGameFlowAndHandsTheArenaItsFlashLevel)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    EXPECT_EQ(GameFlow_GetCues()->cueTimer, 1000.0f) << "the gameplay init set the cue idle";
    EXPECT_EQ(GameFlow_GetMoodCode(), 32);
    HeadlessStep_Set(0.125f);
    StandIn_ClearLog();
    MENU_CONTROLLER* controller = nullptr;
    for (int32_t i = 0; i < 4; ++i) Game_MenuUpdate(controller);
    EXPECT_EQ(ArenaLight_GetState()->flash, 0.0f) << "an idle cue: no flashes";
    EXPECT_FLOAT_EQ(GameFlow_GetCues()->cueTimer, 1000.5f) << "four frames of 0.125 s";
    ArenaCue_RestartShort();
    Game_MenuUpdate(controller);
    EXPECT_EQ(ArenaLight_GetState()->flash, 1.0f) << "a restarted cue lights the arena";
    EXPECT_FLOAT_EQ(ArenaLight_GetState()->houseLevel, 1.0f + ARENALIGHT_FLASH_GAIN) << "the house lights with it";
    EXPECT_GT(GameFlow_GetIntensity(), 0.0f);
    Game_Unload();
    GameData_Release();
}

// The loaded game data, the director with the sample script registered and a started game,
// undone in the reverse order.
class SAMPLE_SCRIPT_GAME {
public:
    bool Start()
    {
        GameData_Prepare(nullptr);
        ModuleGame_LoadData();
        Director_Init();
        if (!m_block.Register()) return false;
        m_registered = true;
        Game_Start(1, CountFramesOnce);
        HeadlessStep_Set(0.125f);
        return Game_IsLoaded() == 1;
    }
    ~SAMPLE_SCRIPT_GAME()
    {
        Game_Unload();
        if (m_registered) Director_UnregisterScript(m_block.Script());
        GameData_Release();
    }

private:
    SCRIPT_BLOCK m_block{DirScript_Write(DirScript_SampleScript())};
    bool m_registered = false;
};

// The sample script starts the opening intro at the game's start (the first camera situation),
// holds the warm-up, shows the introductions' cards, holds the tip-off look and puts it idle: every change reaches
// the director as event 220. A practice game's end runs the end-of-game sequence from state 2 to 8
// in a little over 4 s without a press, and its request ends the game.
TEST_F(GameModuleTest, TheSampleScriptRunsTheIntroAndAPracticeGamesEndEndsTheGame)
{
    SAMPLE_SCRIPT_GAME game;
    ASSERT_TRUE(game.Start());
    MENU_CONTROLLER* controller = nullptr;
    int32_t highest = 0, frames = 0, started = -1;
    for (; frames < 200; ++frames) {
        Game_MenuUpdate(controller);
        highest = std::max(highest, Intro_Get()->state);
        if (started < 0 && Intro_IsRunning()) started = frames;
        if (started >= 0 && !Intro_IsRunning()) break;
    }
    EXPECT_EQ(started, 0) << "the intro starts on the game's first frame";
    EXPECT_EQ(highest, 3) << "through its steps to the state the script holds";
    // The warm-up, the line-up card, the matchup card and the tip-off look, at 0.125 s a frame.
    const float intro = DIRSCRIPT_WARMUP_SECONDS + DIRSCRIPT_LINEUP_SECONDS + DIRSCRIPT_MATCHUP_SECONDS + DIRSCRIPT_TIPOFF_LOOK_SECONDS;
    EXPECT_GE(frames, static_cast<int32_t>(intro / 0.125f)) << "every step is held its time";
    EXPECT_LT(frames, static_cast<int32_t>(intro / 0.125f) + 8) << "and no more";
    EXPECT_EQ(GameTimer_Get(DIRSCRIPT_TIMER_INTRO_SHOWN), 1.0f) << "once a game";
    for (int32_t i = 0; i < 20; ++i) Game_MenuUpdate(controller);
    EXPECT_EQ(Intro_IsRunning(), 0) << "and not again";

    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const int32_t type = settings->gameType;
    settings->gameType = 4;
    GameEnd_Start();
    ASSERT_EQ(GameEnd_Get()->state, 2);
    int32_t ended = -1;
    for (int32_t i = 0; i < 60 && ended < 0; ++i) {
        Game_MenuUpdate(controller);
        if (Game_GetEndRequest() == GAME_END_FINISHED) ended = i;
    }
    settings->gameType = type;
    EXPECT_EQ(ended, 33) << "state 8 on the frame past 4 s at 0.125 s a frame, the end on the next";
    EXPECT_EQ(GameEnd_IsRunning(), 0);
    EXPECT_EQ(GameRequest_IsPending(), 0) << "carried out";
}

// The sample script reads the split clock of the running game: a break in the last two minutes
// of regulation holds the presentation too, one earlier in the fourth period only the whistle
// group; the clock is the game's own, as the game state keeps it.
TEST_F(GameModuleTest, TheSampleScriptHoldsALateBreakLongerByTheSplitClock)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    GAME_STATE* g = Game_GetState();
    ASSERT_GT(g->periodLength, 0.0f);
    struct CASE {
        int32_t period;
        float clock;  // seconds left, as a share of the period
        int32_t late;
    } cases[] = {{4, 0.5f, 0}, {4, 0.1f, 1}, {2, 0.1f, 0}, {5, 0.9f, 1}};
    for (const CASE& c : cases) {
        Director_ResetForGame();  // ends the hold before, silently
        const float length = 720.0f;
        g->periodLength = length;
        g->period = c.period;
        g->periodEnded = 0;
        g->gameClock.time = c.clock * length;
        GameDirector_PostEvent(DIRSCRIPT_EVENT_BREAK);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_WHISTLE), 1) << c.period << " " << c.clock;
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION), c.late) << c.period << " " << c.clock;
    }
}

// The sample script reads the free throws of the running game: the second throw of a two-shot
// award, made, gets its word; missed, or of a three-shot award, it does not.
TEST_F(GameModuleTest, TheSampleScriptReadsTheFreeThrowSequenceOfTheGameEvents)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    if (EventLog_GetPossession() < 0) EventLog_StartPossession();
    PLAYER_RECORD* shooter = &GameData_GetPlayers()->copy;
    MENU_CONTROLLER* controller = nullptr;
    struct CASE {
        int32_t awarded;
        int32_t second;  // its result bit
        int32_t word;
    } cases[] = {{2, 1, 1}, {2, 0, 0}, {3, 1, 0}};
    for (const CASE& c : cases) {
        Director_ResetForGame();
        EventLog_Post(32, nullptr, shooter, nullptr, c.awarded);  // after the foul
        EventLog_Post(20, nullptr, shooter, nullptr, 1);
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SPEECH), 0) << "the first throw has no word";
        EventLog_Post(21, nullptr, shooter, nullptr, c.second);
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SPEECH), c.word) << c.awarded << " " << c.second;
    }
}

// The sample script reads the substitution batch of the running game: its most notable change
// (the lowest rank, rank 8 a first entry ahead of rank 9 a return) decides whether the batch
// gets the first-entry word.
TEST_F(GameModuleTest, TheSampleScriptReadsTheMostNotableSubstitutionOfABatch)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    PLAYER_RECORD* out = &GameData_GetPlayers()->copy;
    MENU_CONTROLLER* controller = nullptr;
    constexpr int32_t kFirstEntry = 8 << 12 | 3 << 3, kReturn = 9 << 12 | 1 << 3;
    struct CASE {
        int32_t older, newer;
        int32_t word;
    } cases[] = {{kReturn, kFirstEntry, 1}, {kFirstEntry, kReturn, 1}, {kReturn, kReturn, 0}, {9 << 12 | 3 << 3, 8 << 12 | 1 << 3, 0}};
    for (const CASE& c : cases) {
        Director_ResetForGame();
        EventLog_StartPossession();
        EventLog_Post(15, nullptr, out, out, c.older);
        EventLog_Post(15, nullptr, out, out, c.newer);
        EventLog_Post(16, nullptr, nullptr, nullptr, 2);
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SPEECH), c.word) << c.older << " " << c.newer;
    }
}

// The sample script's looks at a shot's outcome through the game module: the shot's events
// come from the shot entries of the event log (the release packs the point value from the ball's
// arc flag and the seconds of the running shot clock), and the rules read them back through the
// shot kinds: a made two or three, a miss off the rim, a shot late in the shot clock.
TEST_F(GameModuleTest, TheSampleScriptLooksAtAShotByWhatItsEventsLogged)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    MENU_CONTROLLER* controller = nullptr;
    GAME_STATE* g = Game_GetState();
    struct CASE {
        bool three, rim, made;
        float shotClock;
    } cases[] = {{false, false, true, 20.0f}, {true, true, true, 8.4f}, {false, true, false, 12.0f}, {true, false, false, 3.2f}};
    float clock = 600.0f;
    // From the line-up beyond the sideline into the front court: a live catch there is in bounds.
    Motion_PlaceActor(TeamAI_GetHomeRecord()->onCourt, 0, 0.0f, 600.0f);
    Motion_PoseActor(TeamAI_GetHomeRecord()->onCourt);
    for (const CASE& c : cases) {
        Director_ResetForGame();
        Game_SetPhase(PHASE_LIVE);
        g->offence = TeamAI_GetHomeRecord();
        g->defence = TeamAI_GetAwayRecord();
        g->periodLength = 720.0f;
        clock -= 10.0f;  // the rim's poster logs one hit a second of game clock
        Game_SetGameClock(clock);
        Timer_Start(&g->gameClock);
        g->shotClock.time = c.shotClock;
        Timer_Start(&g->shotClock);
        EventLog_StartPossession();
        COURT_ACTOR* shooter = TeamAI_GetHomeRecord()->onCourt;
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_AttachToPlayer(ball, shooter);
        ball->flags = c.three ? ball->flags | BALL_FLAG_BEYOND_ARC : ball->flags & ~BALL_FLAG_BEYOND_ARC;
        ASSERT_NE(shooter->instance, nullptr);
        shooter->instance->clipAttribute = 0x8000u;  // a jump shot: its type does not fix the points
        EventLog_PostShotStart(shooter);
        EventLog_PostShotRelease(shooter, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
        const GAME_EVENT* release = EventLog_FindLatestOfType(EVENT_SHOT_RELEASE);
        ASSERT_NE(release, nullptr);
        GameClock_Advance(1, 0.5f);
        if (c.rim) {
            const VECTOR4 at{20.0f, 305.0f, 1272.54f, 1.0f};
            EventLog_PostRimHit(&at);
            GameClock_Advance(1, 0.3f);
        }
        const int32_t points = (release->value >> 22) & 15;
        const int32_t seconds = (release->value >> 15) & 63;
        ASSERT_EQ(points, c.three ? 3 : 2) << "the release's point value";
        ASSERT_NE((release->value >> 21) & 1, 0) << "the running shot clock counts";
        if (c.made) {
            EventLog_PostBasket(shooter, points);
        } else {
            EventLog_PostShotMiss(points, c.rim ? 1 : 0);
        }
        Game_MenuUpdate(controller);
        const char* what = c.made ? (c.three ? "a made three" : "a made two") : (c.rim ? "a miss off the rim" : "an air ball");
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_MADE_TWO), c.made && points == 2 ? 1 : 0) << what;
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_MADE_THREE), c.made && points == 3 ? 1 : 0) << what;
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_MISS_OFF_RIM), !c.made && c.rim ? 1 : 0) << what;
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_LATE_CLOCK), seconds <= DIRSCRIPT_LATE_CLOCK_SECONDS ? 1 : 0)
            << what << ": " << seconds << " s on the shot clock";
        Ball_Release(ball, BALL_STATE_LOOSE);
    }
}

// The sample script replays a highlight through the game module in the program's menu system: a
// made two in mid-period plays on; a made three's rule starts the director's replay of the live
// buffer, which plays on a camera slot of its own under the reel's instant-replay menu with the
// live recording waiting, and gives the menu, the camera and the recording back when it ends.
TEST_F(GameModuleTest, TheSampleScriptReplaysAMadeThreeAndGivesTheLiveGameBack)
{
    GAME_SCREEN_MENUS menus;
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    const auto frame = [&menus] { menus.Update(1.0f / 60.0f); };
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);  // as the end of the presentation hold does
    for (int32_t f = 0; f < 240; ++f) frame();
    ASSERT_GT(ReplayBuffer_GetDuration(Replay_GetBuffer(0)), ACTION_REPLAY_MIN_SECONDS);
    const int32_t liveSlot = Camera_GetCurrentIndex();
    EventLog_StartPossession();
    COURT_ACTOR* shooter = TeamAI_GetHomeRecord()->onCourt;
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(shooter->instance, nullptr);
    shooter->instance->clipAttribute = 0x8000u;  // a jump shot: its type does not fix the points
    Game_SetGameClock(300.0f);                   // far from the period's buzzer
    const auto basket = [&](bool three) {
        EventLog_StartPossession();
        Ball_AttachToPlayer(ball, shooter);
        ball->flags = three ? ball->flags | BALL_FLAG_BEYOND_ARC : ball->flags & ~BALL_FLAG_BEYOND_ARC;
        EventLog_PostShotStart(shooter);
        EventLog_PostShotRelease(shooter, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
        GameClock_Advance(1, 0.5f);
        EventLog_PostBasket(shooter, three ? 3 : 2);
        Ball_Release(ball, BALL_STATE_LOOSE);
        bool playing = false;
        for (int32_t f = 0; f < 60 && !playing; ++f) {
            frame();
            playing = HighlightReel_IsPlaying() != 0;
        }
        return playing;
    };
    EXPECT_FALSE(basket(false)) << "a made two plays on";
    ASSERT_TRUE(basket(true)) << "the made three's rule started the director's replay";
    EXPECT_NE(DirectorReplay_Get(), nullptr);
    EXPECT_EQ(HighlightReel_GetBuffer(), Replay_GetBuffer(0)) << "of the live buffer";
    EXPECT_EQ(Menu_GetTop(Main_GetMenuSystem()), &InstantReplay_Menu) << "under the reel's menu";
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot + 1);
    EXPECT_NE(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_REEL), 0u);
    for (int32_t f = 0; f < 3000 && DirectorReplay_Get() != nullptr; ++f) frame();  // the game ran at 1/8 s a frame
    EXPECT_EQ(DirectorReplay_IsRunning(), 2) << "the reel ended and was deleted";
    EXPECT_EQ(Menu_GetTop(Main_GetMenuSystem()), &GAME_SCREEN_MENUS::Screen()) << "the game's screen is on top again";
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot) << "the gameplay camera is live again";
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_REEL), 0u) << "and the recording runs";
    // A two at the period's buzzer is a highlight too.
    Game_SetGameClock(DIRSCRIPT_BUZZER_SECONDS);
    EXPECT_TRUE(basket(false)) << "a made two at the buzzer is replayed";
}

// The sample script replays a late basket that puts its side ahead: in the last two minutes of
// regulation a made two from level or one basket down is replayed; one that leaves its side
// behind or level, or stretches a lead, plays on, and so do the first period's. The baskets are
// credited and logged as a made two is.
TEST_F(GameModuleTest, TheSampleScriptReplaysALateBasketThatPutsItsSideAhead)
{
    GAME_SCREEN_MENUS menus;
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    const auto frame = [&menus] { menus.Update(1.0f / 60.0f); };
    GAME_STATE* g = Game_GetState();
    Game_SetPhase(PHASE_LIVE);
    g->offence = TeamAI_GetHomeRecord();
    g->defence = TeamAI_GetAwayRecord();
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t f = 0; f < 240; ++f) frame();
    ASSERT_GT(ReplayBuffer_GetDuration(Replay_GetBuffer(0)), ACTION_REPLAY_MIN_SECONDS);
    BALL_RECORD* ball = Ball_GetGameBall();
    const auto two = [&](TEAM_AI_RECORD* side) {
        COURT_ACTOR* scorer = side->onCourt;
        scorer->instance->clipAttribute = 0x8000u;  // a jump shot: its type does not fix the points
        Game_SetPhase(PHASE_LIVE);
        g->offence = side;
        g->defence = side == TeamAI_GetHomeRecord() ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
        EventLog_StartPossession();
        Ball_AttachToPlayer(ball, scorer);
        ball->flags &= ~BALL_FLAG_BEYOND_ARC;
        EventLog_PostShotStart(scorer);
        EventLog_PostShotRelease(scorer, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
        GameClock_Advance(1, 0.5f);
        const uint32_t flags = ball->flags;
        ball->flags |= BALL_FLAG_SCORING;
        Stats_CreditBasket(ball, scorer);
        EVT_TwoPointerMade(scorer, ball);
        ball->flags = flags;
        Ball_Release(ball, BALL_STATE_LOOSE);
        bool playing = false;
        for (int32_t f = 0; f < 60 && !playing; ++f) {
            frame();
            playing = HighlightReel_IsPlaying() != 0;
        }
        for (int32_t f = 0; f < 3000 && DirectorReplay_Get() != nullptr; ++f) frame();
        return playing;
    };
    const auto setClock = [&](int32_t period, float secondsLeft) {
        g->periodLength = 720.0f;
        g->period = period;
        g->periodEnded = 0;
        Game_SetGameClock(secondsLeft);
    };
    ASSERT_NE(TeamAI_GetHomeRecord()->onCourt->instance, nullptr);
    ASSERT_NE(TeamAI_GetAwayRecord()->onCourt->instance, nullptr);
    setClock(1, 300.0f);
    for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(two(TeamAI_GetAwayRecord())) << "the first period's baskets play on";
    EXPECT_EQ(TeamVar_GetScoreMargin(Game_GetHomeTeam(), 0), -6) << "0-6";
    setClock(4, 60.0f);
    const bool replayed[] = {false, false, false, true, false};  // 2-6, 4-6, 6-6, 8-6, 10-6
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(two(TeamAI_GetHomeRecord()), replayed[i]) << "home's basket to " << 2 * (i + 1) << "-6";
}

// The sample script reads the move of an ankle breaker's end through the game module: the move
// numbers of the crossover class (5 and 6) get their look, the others not.
TEST_F(GameModuleTest, TheSampleScriptReadsTheMoveOfAnAnkleBreaker)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    MENU_CONTROLLER* controller = nullptr;
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    COURT_ACTOR* handler = TeamAI_GetHomeRecord()->onCourt;
    struct CASE {
        int32_t number;
        int32_t look;
    } cases[] = {{5, 1}, {6, 1}, {3, 0}, {1, 0}};
    for (const CASE& c : cases) {
        Director_ResetForGame();
        EventLog_StartPossession();
        EventLog_PostAnkleBreaker(handler, c.number, 0);
        EventLog_PostAnkleBreakerEnd(handler);
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_BROKEN_ANKLES), c.look) << c.number;
    }
}

// The sample script reads the whistled player's foul trouble through the game module: his fouls
// of the game against the threshold of the period.
TEST_F(GameModuleTest, TheSampleScriptReadsTheFoulTroubleOfTheWhistledPlayer)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    MENU_CONTROLLER* controller = nullptr;
    GAME_STATE* g = Game_GetState();
    GameSettings_GetRecord()->foulOut = 6;
    PLAYER_RECORD* fouler = Actor_GetRosterPlayer(TeamAI_GetAwayRecord()->onCourt);
    ASSERT_NE(fouler, nullptr);
    PLAYER_GAME_RECORD* record = static_cast<PLAYER_GAME_RECORD*>(fouler->gameRecord);
    ASSERT_NE(record, nullptr);
    struct CASE {
        int32_t period, fouls;
        int32_t trouble;
    } cases[] = {{3, 4, 1}, {3, 3, 0}, {2, 3, 1}, {1, 1, 0}};
    for (const CASE& c : cases) {
        Director_ResetForGame();
        g->period = c.period;
        g->periodLength = 720.0f;
        Game_SetGameClock(600.0f);
        record->fouls = c.fouls;
        EventLog_StartPossession();
        EventLog_Post(9, nullptr, fouler, nullptr, 3);
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_FOUL_TROUBLE), c.trouble) << c.period << " " << c.fouls;
    }
    record->fouls = 0;
}

// The sample script reads a scorer's streak through the game module: made baskets on consecutive
// possessions, logged by the shot entries with their shot nodes, reach the hot-hand look from the
// third make after his miss.
TEST_F(GameModuleTest, TheSampleScriptReadsTheScorersMakeStreak)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    MENU_CONTROLLER* controller = nullptr;
    GAME_STATE* g = Game_GetState();
    COURT_ACTOR* scorer = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(scorer->instance, nullptr);
    const bool made[] = {false, true, true, true, true};
    const int32_t hot[] = {0, 0, 0, 1, 1};
    for (int32_t i = 0; i < 5; ++i) {
        Director_ResetForGame();
        Game_SetPhase(PHASE_LIVE);
        g->offence = TeamAI_GetHomeRecord();
        g->defence = TeamAI_GetAwayRecord();
        EventLog_StartPossession();
        Ball_AttachToPlayer(Ball_GetGameBall(), scorer);
        scorer->instance->clipAttribute = 0x8000u;
        EventLog_PostShotStart(scorer);
        EventLog_PostShotRelease(scorer, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
        GameClock_Advance(1, 1.0f);
        if (made[i]) {
            EventLog_PostBasket(scorer, 2);
        } else {
            EventLog_PostShotMiss(2, 1);
        }
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_HOT_HAND), hot[i]) << "shot " << i;
        Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    }
}

// The sample script reads a scorer's points of the last two minutes through the game module: his
// baskets 70 s apart leave the first outside the window, and the fourth makes the burst; the same
// basket reads his makes since his last miss in his streaks.
TEST_F(GameModuleTest, TheSampleScriptReadsTheScorersPointsOfTheLastTwoMinutes)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    MENU_CONTROLLER* controller = nullptr;
    GAME_STATE* g = Game_GetState();
    COURT_ACTOR* scorer = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(scorer->instance, nullptr);
    PLAYER_RECORD* player = Actor_GetRosterPlayer(scorer);
    const float gaps[] = {0.0f, 70.0f, 70.0f, 10.0f};
    const float recent[] = {2.0f, 4.0f, 4.0f, 6.0f};
    g->offence = TeamAI_GetHomeRecord();
    EventLog_StartPossession();
    Ball_AttachToPlayer(Ball_GetGameBall(), scorer);
    scorer->instance->clipAttribute = 0x8000u;
    EventLog_PostShotStart(scorer);
    EventLog_PostShotRelease(scorer, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
    EventLog_PostShotMiss(2, 1);
    Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    GameClock_Advance(1, 130.0f);  // the miss lies outside every window that follows
    for (int32_t i = 0; i < 4; ++i) {
        Director_ResetForGame();
        Game_SetPhase(PHASE_LIVE);
        g->offence = TeamAI_GetHomeRecord();
        g->defence = TeamAI_GetAwayRecord();
        GameClock_Advance(1, gaps[i]);
        EventLog_StartPossession();
        Ball_AttachToPlayer(Ball_GetGameBall(), scorer);
        scorer->instance->clipAttribute = 0x8000u;
        EventLog_PostShotStart(scorer);
        EventLog_PostShotRelease(scorer, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
        EventLog_PostBasket(scorer, 2);
        DIRECTOR_VALUE view{}, out{};
        DirValue_SetKindRef(&view, 77, player);
        const DIRECTOR_EVENT none{};
        ASSERT_EQ(Director_EvalColumnVariable(&none, 26, &view, 1, &out), 1);
        EXPECT_EQ(out.value.number, recent[i]) << "basket " << i;
        DirValue_SetKindRef(&view, 152, player);
        ASSERT_EQ(Director_EvalColumnVariable(&none, 0, &view, 0, &out), 1);
        EXPECT_EQ(out.value.number, static_cast<float>(i + 1)) << "his makes since his last miss";
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SCORING_BURST), i == 3 ? 1 : 0) << "basket " << i;
        Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    }
}

// The sample script reads the scoring team through the game module: five baskets in a row by the
// home side, credited and logged as a made two is, after its miss: the first takes the lead, the
// fifth makes a 10-0 run and five makes since the miss; the team's run, lead and make streak
// read the same through the event's teams, and the other side's timeout is one against the run.
TEST_F(GameModuleTest, TheSampleScriptReadsTheScoringTeamsRunLeadAndStreak)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    MENU_CONTROLLER* controller = nullptr;
    GAME_STATE* g = Game_GetState();
    COURT_ACTOR* scorer = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(scorer->instance, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    auto shoot = [&](bool made) {
        Director_ResetForGame();
        Game_SetPhase(PHASE_LIVE);
        g->offence = TeamAI_GetHomeRecord();
        g->defence = TeamAI_GetAwayRecord();
        EventLog_StartPossession();
        Ball_AttachToPlayer(ball, scorer);
        scorer->instance->clipAttribute = 0x8000u;
        EventLog_PostShotStart(scorer);
        EventLog_PostShotRelease(scorer, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
        GameClock_Advance(1, 5.0f);
        if (made) {
            const uint32_t flags = ball->flags;
            ball->flags |= BALL_FLAG_SCORING;
            Stats_CreditBasket(ball, scorer);
            EVT_TwoPointerMade(scorer, ball);
            ball->flags = flags;
        } else {
            EventLog_PostShotMiss(2, 1);
        }
    };
    shoot(false);
    Game_MenuUpdate(controller);
    Ball_Release(ball, BALL_STATE_LOOSE);
    for (int32_t i = 1; i <= 5; ++i) {
        shoot(true);
        DIRECTOR_VALUE teams{}, team{}, view{}, out{};
        const DIRECTOR_EVENT none{};
        DirValue_SetKindRef(&teams, 164, EventLog_FindLatest());
        ASSERT_EQ(Director_EvalColumnVariable(&none, 4, &teams, 0, &team), 1);
        EXPECT_EQ(team.value.object, Game_GetHomeTeam()) << "the offence of the basket's possession";
        ASSERT_EQ(Director_EvalColumnVariable(&none, 10, &team, 0, &view), 1);
        ASSERT_EQ(Director_EvalColumnVariable(&none, 0, &view, 0, &out), 1);
        EXPECT_EQ(out.value.number, i * 2 >= 8 ? static_cast<float>(i * 2) : 0.0f) << "the notable run, basket " << i;
        ASSERT_EQ(Director_EvalColumnVariable(&none, 6, &team, 0, &view), 1);
        ASSERT_EQ(Director_EvalColumnVariable(&none, 1, &view, 0, &out), 1);
        EXPECT_EQ(out.value.number, static_cast<float>(i * 2)) << "the lead, basket " << i;
        ASSERT_EQ(Director_EvalColumnVariable(&none, 9, &team, 0, &view), 1);
        ASSERT_EQ(Director_EvalColumnVariable(&none, 0, &view, 0, &out), 1);
        EXPECT_EQ(out.value.number, static_cast<float>(i)) << "makes since the miss, basket " << i;
        Game_MenuUpdate(controller);
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_LEAD_TAKEN), i == 1 ? 1 : 0) << "basket " << i;
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_SCORING_RUN), i == 5 ? 1 : 0) << "basket " << i;
        EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_HOT_TEAM), i == 5 ? 1 : 0) << "basket " << i;
        Ball_Release(ball, BALL_STATE_LOOSE);
    }
    // The trailing side stops the run with a timeout.
    Director_ResetForGame();
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_RUN_STOPPER), 0);
    Game_SetPhase(PHASE_LIVE);
    g->offence = TeamAI_GetAwayRecord();
    g->defence = TeamAI_GetHomeRecord();
    EventLog_StartPossession();
    Ball_AttachToPlayer(ball, TeamAI_GetAwayRecord()->onCourt);
    ASSERT_NE(Game_CallTimeout(TeamAI_GetAwayRecord(), 1, 1), 0) << "the away side calls it";
    for (int32_t f = 0; f < 3 && !Director_IsGroupBusy(DIRSCRIPT_GROUP_RUN_STOPPER); ++f) Game_MenuUpdate(controller);
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_RUN_STOPPER), 1) << "a timeout against a 10-0 run";
}

// A save during a game keeps the cooldowns of the loaded scripts that still run, as minutes left
// for the next game, and drops the expired ones and those of scripts no longer loaded.
TEST_F(GameModuleTest, ASaveInAGameKeepsTheRemainingMinutesOfLoadedScriptsOnly)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Director_Init();
    DirectorCooldown_Reset();
    SCRIPT_BLOCK block(DirScript_Write(DirScript_SampleScript()));
    DIRECTOR_SCRIPT* script = block.Script();
    ASSERT_TRUE(block.Register());
    const uint32_t gone = script->id + 1;
    DirectorCooldown_ReadImage(
        CooldownImage_Write({{0, script->id, 5, 6u}, {1, script->id, 9, 2u}, {2, gone, 5, 9u}, {700, script->id, 13, 3u}})
            .data());
    std::vector<uint8_t> image(static_cast<uint32_t>(DirectorCooldown_GetImageSize()));
    DirectorCooldown_WriteImage(image.data());
    std::vector<COOLDOWN_IMAGE_ENTRY> kept;
    EXPECT_EQ(CooldownImage_Read(image, &kept), 4) << "outside a game the table is written as it is";

    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    GameplayClock_Set(150.0f);
    DirectorCooldown_WriteImage(image.data());
    EXPECT_EQ(CooldownImage_Read(image, &kept), 2);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].index, 0u);
    EXPECT_EQ(kept[0].expiry, 4u) << "minute 6 at minute 2: 4 left";
    EXPECT_EQ(kept[1].index, 700u);
    EXPECT_EQ(kept[1].expiry, 1u);
    EXPECT_EQ(DirectorCooldown_GetTable()->count, 2);
    Game_Unload();
    Director_UnregisterScript(script);
    DirectorCooldown_Reset();
    GameData_Release();
}

// The sample script films a timeout close on the huddle: the side that calls it keeps the ball,
// its coach is framed from the best broadcast position, and the shot timer cuts back to gameplay.
TEST_F(GameModuleTest, TheSampleTimeoutRuleFilmsTheHuddlesCoachAndItsTimerCutsBack)
{
    SAMPLE_SCRIPT_GAME sample;
    ASSERT_TRUE(sample.Start());
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    ASSERT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY);
    static MENU_CONTROLLER frames;  // only its frame time is read
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    MENU_CONTROLLER* controller = &frames;
    GAME_STATE* g = Game_GetState();
    Game_MenuUpdate(controller);
    Game_SetGameClock(300.0f);
    g->offence = TeamAI_GetHomeRecord();
    g->defence = TeamAI_GetAwayRecord();
    EventLog_StartPossession();
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
    Game_SetPhase(PHASE_LIVE);
    ASSERT_NE(Game_CallTimeout(TeamAI_GetHomeRecord(), 1, 1), 0);
    for (int32_t f = 0; f < 3 && CameraDirector_GetShotId() != static_cast<int32_t>(DIRSCRIPT_SHOT_TIMEOUT); ++f)
        Game_MenuUpdate(controller);
    ASSERT_EQ(CameraDirector_HasActiveShot(), 1) << "the rule started its shot";
    EXPECT_EQ(CameraDirector_GetShotId(), static_cast<int32_t>(DIRSCRIPT_SHOT_TIMEOUT));
    EXPECT_GE(Camera_GetBroadcastPosition(live), 0) << "from a broadcast position";
    ASSERT_EQ(live->focus.subjectCount, 2);
    EXPECT_EQ(live->focus.subjects[0].code, DIRSCRIPT_SUBJECT_RESTART_SIDE_COACH);
    EXPECT_EQ(live->focus.subjects[1].code, DIRSCRIPT_SUBJECT_OFFENCE_COACH);
    EXPECT_EQ(g->restartSide, TeamAI_GetHomeRecord()) << "the ball is the calling side's after it";
    EXPECT_EQ(live->lens.mode, CAMERA_LENS_WIDTH);
    int32_t shotFrames = 0;
    while (CameraDirector_HasActiveShot() && shotFrames < 600) {
        Game_MenuUpdate(controller);
        ++shotFrames;
    }
    EXPECT_EQ(CameraDirector_HasActiveShot(), 0) << "the timer's event ended the shots";
    EXPECT_GE(shotFrames, 170) << "not before 3 s";
    EXPECT_LE(shotFrames, 245) << "and by 4 s";
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY) << "back on the gameplay camera";
}

// The sample script's broadcast rule for a free throw through the game's frames: its camera
// commands start a shot, stage the best broadcast position and cut to it; the shot timer's event
// later runs the rule that ends the shots, which puts the live camera back on gameplay.
TEST_F(GameModuleTest, TheSampleFreeThrowRuleFilmsFromTheBestPositionAndItsTimerCutsBack)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Director_Init();
    SCRIPT_BLOCK block(DirScript_Write(DirScript_SampleScript()));
    ASSERT_TRUE(block.Register());
    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    EXPECT_EQ(Cameramen_GetCount(), CAMERAMAN_GAME_COUNT) << "the game's init made its cameramen";
    Game_SetPhase(PHASE_FREE_THROWS);
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    ASSERT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY);

    static MENU_CONTROLLER frames;  // only its frame time is read
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    MENU_CONTROLLER* controller = &frames;
    EVT_FreeThrowSetUp();
    Game_MenuUpdate(controller);
    ASSERT_EQ(CameraDirector_HasActiveShot(), 1) << "the rule started its shot";
    EXPECT_EQ(CameraDirector_GetShotId(), static_cast<int32_t>(DIRSCRIPT_SHOT_FREE_THROW));
    EXPECT_EQ(CameraDirector_GetCutCount(), 2) << "staged, then cut";
    EXPECT_EQ(CameraDirector_GetDrivenSlot(), live) << "the cut hands the live slot back to the channel";
    const int32_t position = Camera_GetBroadcastPosition(live);
    ASSERT_GE(position, 0) << "the live camera films from a broadcast position";
    EXPECT_EQ(CameraPosition_GetPreset(position)->enabledByDefault, 1) << "one the choice allows";
    EXPECT_EQ(live->focus.subjects[0].code, CAMERA_SUBJECT_BALL);
    EXPECT_EQ(live->lens.mode, CAMERA_LENS_WIDTH);
    EXPECT_EQ(ShotTimer_Get(0)->active, 1);

    int32_t shotFrames = 0;
    while (CameraDirector_HasActiveShot() && shotFrames < 600) {
        Game_MenuUpdate(controller);
        ++shotFrames;
    }
    EXPECT_EQ(CameraDirector_HasActiveShot(), 0) << "the timer's event ended the shots";
    EXPECT_GE(shotFrames, 115) << "not before the timer's 2 s at the least";
    EXPECT_LE(shotFrames, 185) << "and by its 3 s at the most";
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY) << "back on the gameplay camera";
    EXPECT_EQ(live->focus.subjects[0].code, CAMERA_SUBJECT_GAMEPLAY);
    Game_Unload();
    Director_UnregisterScript(block.Script());
    GameData_Release();
}

// The director channel through the game module: a game event entered into the log between two
// frames reaches the director in the next frame's update, after the game timers have advanced,
// with its type, possession, subject and time; a new possession's event zeroes timers 77 and 78
// before the director's rule reads them; an event posted at once is handled inside the call.
TEST_F(GameModuleTest, GameEventsReachTheDirectorInTheNextFrameAfterTheTimersAdvanced)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Director_Init();
    DIRSCRIPT s;
    DIRSCRIPT_RULE zeroes;
    zeroes.priority = 1;
    zeroes.instructions.push_back(DIRSCRIPT_INSTRUCTION{47, DIRSCRIPT_ARGS().Word(40).bytes});  // timer 40 to 0
    zeroes.instructions.push_back(DirScript_Wait(1000.0f));
    DirScript_AddRule(&s, 20, zeroes);
    DIRSCRIPT_RULE waits;
    waits.priority = 1;
    waits.instructions.push_back(DirScript_Wait(1000.0f));
    // Type 71 fires only while timer 78 (global 22, its group of kind 14, column 2) reads 0.
    DirScript_AddRule(&s, 71, waits, {{DirScript_AddExpression(&s, "g22 c1 c2"), DIRSCRIPT_EQUAL, 0.0f}});
    DirScript_AddRule(&s, 150, waits);
    SCRIPT_BLOCK block(DirScript_Write(s));
    ASSERT_TRUE(block.Register());
    auto handled = [&](uint32_t type) {
        std::vector<DIRECTOR_EVENT> events;
        for (const DIRECTOR_SEQUENCE_SLOT& slot : Director_GetSequenceState()->slots)
            if (slot.sequence != nullptr && slot.script == block.Script() && slot.event.type == type) events.push_back(slot.event);
        return events;
    };
    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    HeadlessStep_Set(0.125f);
    if (EventLog_GetPossession() < 0) EventLog_StartPossession();
    MENU_CONTROLLER* controller = nullptr;
    Game_MenuUpdate(controller);
    EXPECT_EQ(GameTimer_Get(40), 0.125f) << "an enabled timer counts the game's frame time";
    EXPECT_EQ(GameTimer_Get(57), 9999999.0f + 0.125f);

    GameDirector_PostEvent(150);
    ASSERT_EQ(handled(150).size(), 1u) << "an event posted at once is handled inside the call";
    EXPECT_EQ(handled(150)[0].value, EventLog_GetPossession());
    EXPECT_EQ(handled(150)[0].subject, nullptr);

    PLAYER_RECORD* player = &GameData_GetPlayers()->copy;
    EventLog_Post(20, nullptr, player, nullptr, 5);  // frame k: entered into the log
    GAME_EVENT* e = EventLog_FindLatest();
    ASSERT_EQ(e->type, 20);
    EXPECT_TRUE(handled(20).empty()) << "deferred to the next update";
    Game_MenuUpdate(controller);  // frame k + 1
    const std::vector<DIRECTOR_EVENT> seen = handled(20);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].value, EventLog_GetPossession());
    EXPECT_EQ(seen[0].subject, e->record);
    EXPECT_EQ(seen[0].time, e->gameTime);
    EXPECT_EQ(GameTimer_Get(40), 0.0f) << "the rule zeroed timer 40 after this frame's advance, not before it";

    GameTimer_Set(77, 5);
    GameTimer_Set(78, 5);
    EventLog_Post(71, nullptr, nullptr, nullptr, 0);
    Game_MenuUpdate(controller);
    EXPECT_EQ(handled(71).size(), 1u) << "timer 78 read 0 when the director saw the new possession";
    EXPECT_EQ(GameTimer_Get(77), 0.0f);
    Game_Unload();
    EXPECT_EQ(Director_IsEnabled(), 1) << "the game's end switches the director on";
    Director_UnregisterScript(block.Script());
    GameData_Release();
}

// The deferred list in the running game: twenty events queued in one frame are handed over in
// their order by the next, the twenty-first is dropped; and the game's own end of the intro
// queues the tip-off that starts the sample script's look one frame later.
TEST_F(GameModuleTest, TheDeferredListHandsTwentyEventsInOrderAndTheSampleScriptGetsTheTipOff)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Director_Init();
    DIRECTOR_EVENT_RECORDER recorder({140});
    ASSERT_TRUE(recorder.Registered());
    SCRIPT_BLOCK sample(DirScript_Write(DirScript_SampleScript()));
    ASSERT_TRUE(sample.Register());
    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    HeadlessStep_Set(0.125f);
    MENU_CONTROLLER* controller = nullptr;
    Game_MenuUpdate(controller);
    // The first frame's rules may have queued events of their own (the intro's first step).
    const int32_t base = GameDirector_GetPendingCount();
    ASSERT_LT(base, 20);
    const int32_t room = 20 - base;
    for (int32_t i = 0; i <= room; ++i) GameDirector_SendEvent(140, i, 0.0f, nullptr, 1);  // its place as possession
    ASSERT_EQ(GameDirector_GetPendingCount(), 20) << "the one past the list's twenty was dropped";
    for (int32_t i = 0; i < room; ++i) EXPECT_EQ(GameDirector_GetPending()[base + i].value, i) << "kept in queue order";
    Game_MenuUpdate(controller);
    std::vector<int32_t> seen;
    for (const DIRECTOR_EVENT& e : recorder.Handled(140)) seen.push_back(e.value);
    std::sort(seen.begin(), seen.end());
    std::vector<int32_t> all(static_cast<size_t>(room));
    for (int32_t i = 0; i < room; ++i) all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(seen, all) << "the next frame handed them all to the director";

    Game_GetState()->phase = PHASE_INTRO;
    Game_EndIntro();
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION), 0) << "the tip-off waits in the deferred list";
    Game_MenuUpdate(controller);
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION), 1) << "the next frame's flush starts the tip-off look";
    Game_Unload();
    Director_UnregisterScript(sample.Script());
    GameData_Release();
}

// The game's camera through the game module: the start leaves slot 0 live on the gameplay camera,
// every game frame builds the view and heading from the pipeline's output, and the input step
// hands the heading to the pads, so a user's stick pushed up points where the camera looks.
TEST_F(GameModuleTest, TheGamesCameraFollowsItsPipelineEveryFrameAndItsHeadingTurnsTheUsersStick)
{
    CameraSettings_SetBroadcastView(0);  // the gameplay camera drives the picture
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    ASSERT_EQ(Camera_IsActive(), 1);
    EXPECT_EQ(Camera_GetCurrentIndex(), 0);
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    EXPECT_EQ(live->focus.subjects[0].code, CAMERA_SUBJECT_GAMEPLAY);
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY);
    EXPECT_EQ(live->lens.mode, CAMERA_LENS_GAMEPLAY);

    // The gameplay camera runs every game frame; the view follows its pipeline.
    static MENU_CONTROLLER frames;  // only its frame time is read
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    MENU_CONTROLLER* controller = &frames;
    for (int32_t frame = 0; frame < 40; ++frame) {
        if (frame == 20) Display_GetAspect()->widescreen = 1;
        const float elapsed = live->elapsed;
        Game_MenuUpdate(controller);
        ASSERT_GT(live->elapsed, elapsed) << "the frame updated the live camera";
        EXPECT_FLOAT_EQ(live->pipeline.output.focalLength, live->position.behaviour.output.focalLength)
            << "the behaviour's lens";
        ExpectViewFollowsOutput(live, frame >= 20 ? "16:9" : "4:3");
    }
    Display_GetAspect()->widescreen = 0;
    const ANGLE16 heading = Camera_GetHeading();
    EXPECT_EQ(heading, live->heading);
    EXPECT_NEAR(static_cast<int16_t>(heading), 16384, 4096) << "the sideline camera looks across the court";

    // Controller 0 plays the home side's first player, who faces along the camera.
    GameSettings_SetControllerSide(0, 1);
    Ctrl_BindAll();
    COURT_ACTOR* user = Ctrl_FindPlayerByController(0);
    ASSERT_NE(user, nullptr);
    user->control->flags = 0;  // the tip-off's walk to the circle holds him until the tip; free, his pad steers him
    Main_UpdateInput(1.0f / 60.0f);
    EXPECT_EQ(InputSync_GetCameraAngle(0, 0), static_cast<uint32_t>(heading)) << "the pads sample the heading";
    PadScript_SetStick(0, 1, 0.8f, 0);
    Anm_SetActorFacing(user, heading);
    EXPECT_TRUE(PlayerMotion_IsStickInSector(user, 1 << 4, 0, 1)) << "stick up runs away from the camera";
    Anm_SetActorFacing(user, static_cast<ANGLE16>(heading + 32768));
    EXPECT_TRUE(PlayerMotion_IsStickInSector(user, 1 << 0, 0, 1)) << "so a player facing the camera turns round";
    Game_Unload();
    GameSettings_SetControllerSide(0, 0);
    GameData_Release();
}

// Live play of a computer-only game through the game module: the camera of the context's type
// follows whoever has the ball, never above the follow height limit, a change of possession
// turns it round and starts the turn-over sub-mode, and a director's cut gives way to it.
TEST_F(GameModuleTest, InLivePlayTheGameplayCameraFollowsTheBallHolderTurnsWithPossessionAndTakesBackCuts)
{
    GameData_Prepare(nullptr);
    ModuleGame_LoadData();
    Game_Start(1, CountFramesOnce);
    ASSERT_EQ(Game_IsLoaded(), 1);
    ASSERT_EQ(Profile_NoneActive(), 1);
    ASSERT_EQ(CameraSelect_GetContext(), 1) << "no user profile";
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    CAMERA_GAMEPLAY* camera = &live->position.behaviour;
    EXPECT_EQ(camera->cameraType, CameraSelect_GetCurrentType());
    EXPECT_EQ(camera->cameraType, 0) << "the context's type";

    TeamGame_GetHome()->attackDirection = 1;
    TeamGame_GetAway()->attackDirection = -1;
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(holder, nullptr);
    // The players stand where the line-up put them, on the sideline, in a game whose arena is
    // up: the out-of-bounds rule is off, so that only the camera is under test.
    GameSettings_GetRecord()->outOfBounds = 0;
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    // The warm-up's balls are back on their racks: one ball is in play.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (b != Ball_GetGameBall()) b->flags |= BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN;
    }

    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    float settledZ = 0.0f;
    float travelled = 0.0f;
    for (int32_t frame = 0; frame < 60; ++frame) {
        // The holder is carried up the court each frame; the camera must come along.
        holder->motion->current.position.z += 10.0f;
        Game_MenuUpdate(&frames);
        ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
        COURT_ACTOR* subject = CameraGameplay_GetSubject();
        ASSERT_NE(subject, nullptr);
        const VECTOR4& p = subject->motion->current.position;
        const VECTOR4& t = live->pipeline.output.target;
        if (frame >= 30) {  // the target spring has caught up
            EXPECT_NEAR(t.x, p.x, 250.0f) << "frame " << frame;
            EXPECT_NEAR(t.z, p.z, 250.0f) << "frame " << frame;
        }
        if (frame == 30) settledZ = t.z;
        travelled = t.z - settledZ;
    }
    EXPECT_GT(travelled, 100.0f) << "the camera moved with the play";
    EXPECT_EQ(camera->side, 1);

    // A holder standing higher than a player can is followed at the limit.
    COURT_ACTOR* subject = CameraGameplay_GetSubject();
    subject->motion->current.position.y = 400.0f;
    VECTOR4 point, velocity;
    CameraGameplay_GetFollowInputs(camera, &point, &velocity);
    EXPECT_FLOAT_EQ(point.y, 213.36f);
    subject->motion->current.position.y = 0.0f;

    // The ball changes hands: the camera turns with the new attack direction.
    Game_GetState()->offence = TeamAI_GetAwayRecord();
    Game_GetState()->defence = TeamAI_GetHomeRecord();
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetAwayRecord()->onCourt);
    Game_MenuUpdate(&frames);
    EXPECT_EQ(camera->side, -1) << "the side flips";
    EXPECT_EQ(camera->previousSide, -1);
    EXPECT_EQ(camera->subMode, 5) << "the turn-over sub-mode starts";

    // A director's cut to a broadcast position is undone by the next update of live play...
    CameraPosition_SetBroadcast(&live->position, 3, live);
    Game_MenuUpdate(&frames);
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_GAMEPLAY) << "back on the user's gameplay camera";
    EXPECT_EQ(live->focus.subjects[0].code, CAMERA_SUBJECT_GAMEPLAY);
    // ...unless the director's shot is still on.
    // (The game is paused meanwhile, so that the director's end-of-shot check leaves it on.)
    CameraDirector_StartShot(7);
    Game_PauseOnce();
    CameraPosition_SetBroadcast(&live->position, 3, live);
    Game_MenuUpdate(&frames);
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_BROADCAST);
    Game_UnpauseOnce();
    CameraDirector_EndShots();
    Game_Unload();
    GameData_Release();
}

TEST_F(GameModuleTest, AThreadTheHostRefusesMakesTheStartFailAndTheMenuPop)
{
    g_seen.refuse = 1;
    CoachClipboard_Reset();
    LoadingScreen_SetPresentation(LOADING_PRESENTATION_OFF);
    // The game's screen over a root: the failed start pops it.
    static const MENU_DEFINITION root = {nullptr, u"Root", nullptr, nullptr, 0, nullptr, 1, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, 0, 0, 0, 0};
    static const MENU_DEFINITION screen = {nullptr, u"Screen", nullptr, nullptr, 0, nullptr, 1, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, 0, 0, 0, 0};
    Menu_InitSystem();
    MENU_CONTROLLER* menu = Menu_GetControllerById(Menu_CreateController(&root, 0));
    Menu_Push(menu, &screen);
    Game_EnterMenu(menu);
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_EQ(Game_LastStartSucceeded(), 0);
    EXPECT_EQ(Menu_GetTop(menu), &root) << "the game's screen is popped";
    Menu_ShutdownSystem();
    EXPECT_EQ(CoachClipboard_IsEnabled(), 0) << "no module was initialised";
    LoadingScreen_SetPresentation(LOADING_PRESENTATION_ON);
    GameData_Release();
}

// With no init thread the done flag never comes: the loading loop runs all its frames, whether
// the callback asks for more or not, and the start leaves the game unloaded with the loading
// overlay and the frame-buffer effects handed back.
TEST_F(GameModuleTest, WithoutItsThreadTheStartRunsEveryLoadingFrameAndLoadsNothing)
{
    g_seen.refuse = 1;
    const uint32_t builds = FrameBufferEffect_GetState()->builds;
    for (GAME_START_CALLBACK callback : {CountFrames, CountFramesOnce}) {
        g_frames = 0;
        Game_Start(1, callback);
        EXPECT_EQ(g_frames, GAME_LOADING_FRAMES);
        EXPECT_EQ(Game_IsLoaded(), 0);
        EXPECT_EQ(Game_IsStarting(), 0);
        EXPECT_EQ(Game_GetModuleState()->frameCallback, 0);
    }
    EXPECT_EQ(FrameBufferEffect_GetState()->builds, builds) << "a failed start leaves the frame-buffer effects alone";
}

TEST_F(GameModuleTest, PauseLevelsEndRequestsAndTheSavedOptions)
{
    // The first level pauses the system once (its sound among it), the last one resumes it.
    const int32_t sound = Audio_PauseDepth();
    Game_PauseOnce();
    Game_PauseOnce();
    EXPECT_EQ(Game_IsPaused(), 1);
    EXPECT_EQ(Audio_PauseDepth(), sound + 1);
    Game_UnpauseOnce();
    Game_UnpauseOnce();
    Game_UnpauseOnce();
    EXPECT_EQ(Game_IsPaused(), 0);
    EXPECT_EQ(Audio_PauseDepth(), sound);

    const struct {
        int32_t end;
        uint32_t recorded;
    } cases[] = {{GAME_END_FINISHED, 1}, {GAME_END_ATTRACT, 0}, {GAME_END_QUIT, 0}};
    // The game is the current entry of a league's schedule: a finished one goes into its history.
    TEAM_RECORD* league[2] = {Game_GetHomeTeam(), Game_GetAwayTeam()};
    LeagueTest_SetTeams(league, 2);
    BoxScoreHistory_Clear();
    SCHEDULE_GAME entry{};
    entry.date = Date_Make(2009, 0, 10, 19, 0);
    entry.home = 0;
    entry.away = 1;
    Schedule_SetCurrentGame(&entry);
    int32_t stored = 0;
    for (const auto& c : cases) {
        StandIn_ClearLog();
        entry.flags = 0;
        GameSettings_GetRecord()->gameType = 1;
        GameSettings_GetRecord()->savedOptions[0] = 1;
        GameData_Prepare(nullptr);
        ModuleGame_LoadData();
        Game_Start(0, nullptr);
        ASSERT_EQ(Game_IsLoaded(), 1);
        GameSettings_GetRecord()->savedOptions[0] = 2;  // an in-game option screen
        Game_SetEndRequest(c.end);
        Game_Unload();
        GameData_Release();
        EXPECT_EQ(entry.flags & SCHEDULE_FLAG_FINAL, c.recorded) << c.end << ": the entry is settled";
        EXPECT_EQ(GameSettings_GetRecord()->savedOptions[0], 1) << "the option is as before the game";
        stored += static_cast<int32_t>(c.recorded);
        EXPECT_EQ(GameMode_GetSeasonBlock()->count, stored) << c.end;
    }
    BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(entry.date);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxScoreLine_GetPlayer(&box->home[0]), league[0]->players[0]);
    EXPECT_EQ(BoxScoreLine_GetPlayer(&box->away[0]), league[1]->players[0]);
    Schedule_SetCurrentGame(nullptr);
    GameMode_Reset();
}

TEST_F(GameModuleTest, DataSetsLoadOnRequestAndCallBackAfterTheBarrier)
{
    static int32_t calls[3];
    calls[0] = calls[1] = calls[2] = 0;
    GameDataSet_Init();
    EXPECT_EQ(GameDataSet_Request(u"announcers", [](int32_t) { return ++calls[0]; }), 1);
    EXPECT_EQ(GameDataSet_Request(u"announcers", [](int32_t) { return ++calls[1]; }), 1) << "waits with the first";
    GameDataSet_Hold();
    EXPECT_EQ(GameDataSet_Request(u"hplfinals_generic", [](int32_t) { return ++calls[2]; }), 0) << "held: refused";
    Loading_WaitIdle(Loading_GetManager());
    Lib_Update();
    GAMEDATASET_STATE* s = GameDataSet_GetState();
    EXPECT_EQ(s->state, 1) << "the load completed (without a directory it brings nothing)";
    GameDataSet_UpdateWaiters();
    EXPECT_EQ(s->state, 2);
    InputSync_SignalBarrier(GAMEDATASET_BARRIER);
    for (int32_t i = 0; i < 10 && s->state != 0; ++i) GameDataSet_UpdateWaiters();
    EXPECT_EQ(calls[0] + calls[1], 2) << "both callbacks, in request order";
    EXPECT_EQ(calls[2], 0);
    GameDataSet_Unhold();
    GameDataSet_Unhold();
    EXPECT_EQ(s->holders, 0) << "never below 0";
    for (int32_t i = 0; i < 5; ++i) GameDataSet_Request(u"other", [](int32_t) { return 0; });
    EXPECT_EQ(s->waiterCount, 4) << "a fifth waiter is refused";
    GameDataSet_Reset();
}

// A device whose medium the test puts in or takes out.
class MEDIUM_DEVICE : public ZQFILEDEVICE {
public:
    bool media = true;
    bool IsMediaPresent() override { return media; }
};

TEST(GameMedium, TheMediumIsThereWithTheOverrideDeviceOrWhenTheGameFolderDeviceHasIt)
{
    struct CASE {
        const char* name;
        bool override;  // a device of the override id mounted (its own medium out)
        bool game;      // a game-folder device mounted
        bool media;     // its medium in
        int32_t present;
    };
    const CASE cases[] = {
        {"the game folder's medium is in", false, true, true, 1},
        {"the game folder's medium is out", false, true, false, 0},
        {"no game-folder device", false, false, false, 0},
        {"the override device stands for a missing medium", true, true, false, 1},
        {"the override device without a game-folder device", true, false, false, 1},
    };
    TEST_GAME_MEDIUM mounted;
    mounted.Eject();
    for (const CASE& c : cases) {
        MEDIUM_DEVICE game, override;
        game.SetName(FILE_DEVICE_GAME);
        game.media = c.media;
        override.SetName(FILEINFOCACHE_TRIGGER_ID);
        override.media = false;
        // Expectations only from here: the stack devices must be unlinked before the next case.
        if (c.game) {
            EXPECT_TRUE(File_RegisterDevice(&game)) << c.name;
        }
        if (c.override) {
            EXPECT_TRUE(File_RegisterDevice(&override)) << c.name;
        }
        EXPECT_EQ(Game_IsMediaPresent(), c.present) << c.name;
        EXPECT_EQ(Game_MediaMissingCallback(nullptr, 0.0f), 1 - c.present) << c.name << ": the popup's test is the opposite";
        File_UnlinkDevice(&override);
        File_UnlinkDevice(&game);
    }
}

}  // namespace
