#include "basketball/code/courtrecorder.h"
#include "basketball/code/director/sequences.h"
#include "hpl/code/game/gamerequest.h"
#include "basketball/code/ai/gameplay.h"
#include "gfx/profmarker.h"

#include <gtest/gtest.h>

#include "hpl/code/menus/playerselect.h"

#include "basketball/code/director/featured.h"

#include "tests/support/replay_recording.h"

#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechplayer.h"

#include "common/code/shell/keyboard.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/shell/gameloop.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/content/faceanim.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestats.h"
#include "tests/support/game_settings.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/standins/standin.h"
#include "common/code/animation/motion.h"
#include "tests/support/director_probe.h"
#include "hpl/code/audio/gameaudio.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/replay/replayrecorder.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "tests/support/headless_game.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "tests/support/drill_probe.h"
#include "basketball/code/ai/practice.h"
#include "basketball/code/ai/drillroles.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/strategy.h"

namespace {

// Steps 34-36, which run in every frame that is not stopped by a popup (the probe drill's update
// marks them).
const std::vector<std::string> kEveryFrameHooks = {"Drill_Update"};


// The logged calls since `from` whose names are among `names`, in the order made.
std::vector<std::string> LoggedOf(const std::vector<std::string>& names, uint32_t from = 0)
{
    std::set<std::string> wanted(names.begin(), names.end());
    std::vector<std::string> out;
    for (uint32_t i = from; i < StandIn_CallCount(); ++i) {
        std::string name = StandIn_GetCall(i)->name;
        if (wanted.count(name) != 0) out.push_back(name);
    }
    return out;
}

// The director events queued from pending entry `from` on: their types in order.
std::vector<uint32_t> QueuedSince(int32_t from)
{
    std::vector<uint32_t> types;
    for (int32_t i = from; i < GameDirector_GetPendingCount(); ++i) types.push_back(GameDirector_GetPending()[i].type);
    return types;
}

// The court recorder's pending cuts consumed, one a recorded frame, as frames without a recording do.
void DrainReplayCuts()
{
    for (int32_t i = 0; i < 32 && Replay_GetCutMask() != 0; ++i) Replay_RecordFrame();
}

int32_t CountSince(const char* name, uint32_t from)
{
    int32_t n = 0;
    for (uint32_t i = from; i < StandIn_CallCount(); ++i) n += std::string(StandIn_GetCall(i)->name) == name;
    return n;
}

float Clock() { return TimerRoot_Get()->time; }

class Gameplay : public ::testing::Test {
protected:
    void TearDown() override
    {
        game.Stop();
        Ball_SetHeapFunctions(nullptr, nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void Start(HEADLESS_GAME_OPTIONS o = HEADLESS_GAME_OPTIONS())
    {
        ASSERT_TRUE(game.Start(o));
        GameDirector_Init();  // an empty deferred list
    }
    // The period's clock runs out and the referees end it: the game is held for the break.
    void EndPeriodByTheReferees()
    {
        Game_GetState()->gameClock.time = 0.0f;
        for (int32_t i = 0; i < 30 && !Game_IsPresentationHeld(); ++i) game.Step();
    }
    HEADLESS_GAME game;
};

TEST_F(Gameplay, TenSecondsOfFramesAtNormalSpeedReadTenSecondsOnTheClock)
{
    struct CASE {
        float speed;
        float seconds;
    };
    for (CASE c : {CASE{0.5f, 10.0f}, CASE{0.0f, 6.0f}, CASE{1.0f, 12.0f}}) {
        HEADLESS_GAME_OPTIONS o;
        o.gameSpeed = c.speed;
        Start(o);
        game.Run(600);
        EXPECT_NEAR(Clock(), c.seconds, 1e-3f) << "speed " << c.speed;
        EXPECT_EQ(TimerRoot_FrameCount(), 600);
        EXPECT_FLOAT_EQ(TimerRoot_LastFrameTime(), c.seconds / 600.0f);
    }
}

TEST_F(Gameplay, LongFramesAreClampedBeforeTheSpeedCurve)
{
    struct CASE {
        float speed;
        float factor;
    };
    for (CASE c : {CASE{0.5f, 1.0f}, CASE{0.0f, 0.6f}, CASE{1.0f, 1.2f}, CASE{0.25f, 0.8f}, CASE{3.0f, 1.2f}}) {
        HEADLESS_GAME_OPTIONS o;
        o.gameSpeed = c.speed;
        Start(o);
        game.Step(0.2f);
        EXPECT_FLOAT_EQ(Clock(), 0.05f * c.factor) << "speed " << c.speed;
        // The locomotion clips' rates and root speeds take the same factor.
        EXPECT_FLOAT_EQ(Mvs_GetGameSpeedFactor(), c.factor) << "speed " << c.speed;
    }
}

TEST_F(Gameplay, BadFrameTimesAdvanceNothing)
{
    Start();
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    for (float dt : {-0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f}) {
        uint32_t from = StandIn_CallCount();
        Strategy_Init();
        game.Step(dt);
        EXPECT_EQ(Clock(), 0.0f) << dt;
        EXPECT_EQ(Strategy_GetState(), 4) << "no scaled-time module (the team timers) runs on " << dt;
        EXPECT_EQ(LoggedOf(kEveryFrameHooks, from), kEveryFrameHooks);
    }
}

// The step markers are timed only while a reader asked for them; an untimed frame leaves their
// figures where they were, and a timed one adds one span to each step that ran.
TEST_F(Gameplay, TheStepMarkersAreTimedOnlyWhileAReaderAskedForThem)
{
    const uint32_t steps[] = {GAMEPLAY_MARKER_TEAM_PLAY, GAMEPLAY_MARKER_BEHAVIOURS, GAMEPLAY_MARKER_MOVES,
                              GAMEPLAY_MARKER_MOTION, GAMEPLAY_MARKER_BALL_FLIGHT};
    Start();
    uint32_t spans[5];
    for (int32_t i = 0; i < 5; ++i) spans[i] = Prof_GetMarker(steps[i]).spans;
    game.Run(3);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Prof_GetMarker(steps[i]).spans, spans[i]) << "untimed step " << i;
    Game_SetStepTiming(1);
    game.Run(3);
    game.Step(0.0f);  // a frame that advances nothing times nothing
    Game_SetStepTiming(0);
    for (int32_t i = 0; i < 5; ++i) {
        const PROF_MARKER m = Prof_GetMarker(steps[i]);
        EXPECT_EQ(m.spans, spans[i] + 3) << "timed step " << i;
        EXPECT_GE(m.lastTicks, 0) << i;
        EXPECT_NE(m.name, nullptr) << i;
    }
    game.Run(2);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Prof_GetMarker(steps[i]).spans, spans[i] + 3) << "untimed again " << i;
}

TEST_F(Gameplay, InitUpdateAndShutdownCallTheHooksInOrder)
{
    Start();
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    // The broadcast's featured pair: two starters of the same on-court slot, one a side.
    PLAYER_RECORD* home = Director_GetFeaturedHome();
    PLAYER_RECORD* away = Director_GetFeaturedAway();
    ASSERT_NE(home, nullptr) << "an ordinary game features a matchup";
    ASSERT_NE(away, nullptr);
    bool paired = false;
    for (int32_t slot = 1; slot <= 5; ++slot) {
        COURT_ACTOR* h = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), slot);
        COURT_ACTOR* a = TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), slot);
        paired = paired || (h != nullptr && a != nullptr && Actor_GetRosterPlayer(h) == home && Actor_GetRosterPlayer(a) == away);
    }
    EXPECT_TRUE(paired) << "the featured players start in the same slot";
    EXPECT_EQ(GameAudio_GetBankMask(), 4u) << "the game's audio started: the arena's cues of an indoor arena";
    uint32_t from = StandIn_CallCount();
    game.Step();
    EXPECT_EQ(LoggedOf(kEveryFrameHooks, from), kEveryFrameHooks);
    // The team timers refreshed the strategy state (4 from the init) from the defence's rows:
    // early in the game no row is active.
    EXPECT_EQ(Strategy_GetState(), 0) << "the frame's team timers ran";
    // A practice kind's parked players are not hidden past the gameplay's end.
    Practice_SetKind(PRACTICE_FREE);
    GameSettings_GetWords()->hiddenCounts[0] = GameSettings_GetWords()->hiddenCounts[1] = 2;
    game.Stop();
    EXPECT_EQ(GameSettings_GetWords()->hiddenCounts[0], 0);
    EXPECT_EQ(GameSettings_GetWords()->hiddenCounts[1], 0);
    Practice_Clear();
}

// The gameplay hands every actor with a head a look record and a face; the frame turns the heads
// and runs the faces (a blink within three seconds), the shutdown unlinks them.
TEST_F(Gameplay, TheFrameRunsTheLookAtAndTheFacesOfTheActors)
{
    Start();
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    ASSERT_NE(p, nullptr);
    EXPECT_GE(Look_GetRecordCount(), 10) << "ten players at least";
    ASSERT_NE(Look_GetRecord(p), nullptr);
    ASSERT_NE(Expr_GetRecord(p), nullptr);
    EXPECT_EQ(Expr_GetStateNumber(p), EXPR_IDLE);
    uint32_t blinks = 0, looking = 0;
    for (int32_t f = 0; f < 200; ++f) {
        game.Step();
        blinks += Expr_GetRecord(p)->face->channels[2].entry == 5 ? 1 : 0;
        VECTOR4 target;
        const FACE_BLOCK* block = Expr_GetFaceBlock(p);
        if (Look_GetTarget(p, &target) != 0)
            looking += block->look[0] == target.x && block->look[1] == target.y && block->look[2] == target.z ? 1 : 0;
    }
    EXPECT_GE(blinks, 1u) << "the face blinks";
    EXPECT_GE(looking, 1u) << "his face block holds the point he looks at";
    game.Stop();
    EXPECT_EQ(Expr_GetRecord(p), nullptr) << "the shutdown unlinks the faces";
}

// A challenge's practice behaviours are its own: the next game's set-up starts with none.
TEST_F(Gameplay, TheSetUpClearsTheChallengePracticeRecords)
{
    Start();
    COURT_ACTOR* p = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 2);
    ASSERT_NE(p, nullptr);
    ChallengeBhv_StartPractice(p, PRACTICE_SHOOT, nullptr, 0.0f);
    ASSERT_EQ(ChallengeBhv_GetPractice(p), PRACTICE_SHOOT);
    game.Stop();
    Start();
    p = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ChallengeBhv_GetPractice(p), 0);
}

TEST_F(Gameplay, FrozenFramesRunOnlyTheLastThreeSteps)
{
    Start();
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    EXPECT_EQ(Gameplay_GetRunState(), GAMEPLAY_RUN_LIVE);
    Game_SetFrozen(1);
    EXPECT_EQ(Gameplay_GetRunState(), GAMEPLAY_RUN_FROZEN) << "the users' sticks are not read under the overlay";
    uint32_t from = StandIn_CallCount();
    Strategy_Init();
    game.Run(3);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(Strategy_GetState(), 4) << "the team timers do not run";
    EXPECT_EQ(CountSince("Drill_Update", from), 3);
    // The camera situation is computed in stopped frames too: a line-up shows as code 6.
    const int32_t phase = Game_GetState()->phase;
    Game_GetState()->phase = 14;
    game.Run(1);
    EXPECT_EQ(TeamPlay_GetCameraSituation(), 6);
    Game_GetState()->phase = phase;
    Game_SetFrozen(0);
    game.Step();
    EXPECT_GT(Clock(), 0.0f);
}

TEST_F(Gameplay, FrozenDunkContestStillAdvancesItsOverlays)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 4;
    Start(o);
    Game_SetFrozen(1);
    DunkGesture_SetFirst(3);
    const float before = DunkGesture_GetTimer();
    game.Step();
    EXPECT_GT(DunkGesture_GetTimer(), before) << "the dunk overlays' update ran while frozen";
    DunkGesture_Clear();
}

TEST_F(Gameplay, NothingRunsWhileAPopupIsOpen)
{
    Start();
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    // The main controller with a popup open.
    static const MENU_DEFINITION root = {nullptr, u"Root", nullptr, nullptr, 0, nullptr, 1, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, 0, 0, 0, 0};
    Menu_InitSystem();
    Main_SetMenuSystem(Menu_CreateController(&root, 0));
    static POPUP_DIALOG record{};  // never shown: the chain only links it
    Menu_SetPopup(Main_GetMenuSystem(), &record);
    uint32_t from = StandIn_CallCount();
    Strategy_Init();
    game.Run(2);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(LoggedOf(kEveryFrameHooks, from).empty());
    EXPECT_EQ(Strategy_GetState(), 4) << "the team timers do not run";
    Menu_SetPopup(Main_GetMenuSystem(), nullptr);
    Menu_ShutdownSystem();
    Main_SetMenuSystem(-1);
    Keyboard_GetState()->open = 1;  // a text entry runs
    game.Step();
    Keyboard_GetState()->open = 0;
    EXPECT_EQ(Clock(), 0.0f) << "a pending text entry stops the frame too";
}

TEST_F(Gameplay, ActionReplayStopsTheScaledTime)
{
    Start();
    {
        PLAYING_ACTION_REPLAY replay;
        ASSERT_EQ(Replay_IsPlaybackActive(), 1);
        game.Step();
        EXPECT_EQ(Clock(), 0.0f) << "the live game stands still under the replay";
    }
    game.Step();
    EXPECT_GT(Clock(), 0.0f) << "and runs again once it has ended";
}

TEST_F(Gameplay, ActorIdsRunOnOverAllPoolsAndCountsFollowTheGameType)
{
    Start();
    EXPECT_EQ(Game_GetActorCount(COUNT_HOME_PLAYERS), 5);
    EXPECT_EQ(Game_GetActorCount(COUNT_CAMERAMEN), 20);
    EXPECT_EQ(Actor_GetPoolBench(0)->id, 10) << "the first bench id is the count of players on court";
    EXPECT_EQ(Ball_GetCount(), 10) << "two full teams warm up with ten balls";
    int32_t actors = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) ++actors;
    EXPECT_EQ(actors, 10 + 14 + 2 + 2 + 3 + 6 + 1 + 20 + 2 + 2) << "a regular game's actors with its two announcers";
    EXPECT_EQ(Game_GetIndicatorBlinkRate(), 4.5f);
    EXPECT_EQ(Game_GetPassIconSwitch(0), 1);
    EXPECT_EQ(Game_GetPassIconSwitch(1), 1);

    // A practice's benches take the roster players left over, at most seven a side; the full-court
    // practice has full benches and its referees whatever the roster.
    const struct {
        int32_t kind, teamSize, bench, referees;
    } practices[] = {{0, 13, 14, 0}, {0, 8, 6, 0}, {0, 5, 0, 0}, {2, 9, 8, 0}, {1, 13, 14, 3}};
    for (const auto& c : practices) {
        HEADLESS_GAME_OPTIONS practice;
        practice.gameType = 4;
        practice.practiceMode = c.kind;
        practice.teamSize = c.teamSize;
        Start(practice);
        EXPECT_EQ(Actor_GetBenchPoolCount(), c.bench) << "kind " << c.kind << ", " << c.teamSize << " a team";
        EXPECT_EQ(Actor_GetPlayerPoolCount(), 10) << "kind " << c.kind;
        EXPECT_EQ(Game_GetActorCount(COUNT_REFEREES), c.referees) << "kind " << c.kind;
    }
}

TEST_F(Gameplay, BallCountsOfTheSpecialModesDrillsAndWarmUp)
{
    struct CASE {
        int32_t type, sub, drillBalls, warmup, expected;
        const char* what;
    };
    const CASE cases[] = {
        {7, 3, -1, 0, 25, "the shootout's racks"},
        {7, 4, -1, 0, 8, "the dunk contest"},
        {7, 5, -1, 0, 8, "the dunk contest's replay"},
        {0, 0, 4, 0, 4, "a drill's own count"},
        {0, 0, 40, 0, 25, "a drill asking for more balls than there are is held to 25"},
        {0, 0, 0, 0, 1, "the game ball always exists"},
        {0, 0, -1, 1, 10, "a warm-up"},
    };
    for (const CASE& c : cases) {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = c.type;
        o.subType = c.sub;
        o.teamSize = c.warmup ? 13 : 11;  // a warm-up needs twelve players a side
        Start(o);
        if (c.drillBalls >= 0) {
            DrillProbe_Set(1);
            Drill_SetBallCount(c.drillBalls);
        }
        game.Reinit();
        EXPECT_EQ(Ball_GetCount(), c.expected) << c.what;
        EXPECT_EQ(Game_GetActorCount(COUNT_BALLS), c.expected) << c.what;
    }
}

TEST_F(Gameplay, RefusedHeapLeavesTheTenStaticBalls)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 3;
    Ball_SetHeapFunctions([](uint32_t) -> void* { return nullptr; }, [](void*) {});
    Start(o);
    EXPECT_EQ(Ball_GetCount(), 10);
    EXPECT_EQ(Game_GetActorCount(COUNT_BALLS), 10);
    game.Run(3);
    EXPECT_GT(Clock(), 0.0f);
}

TEST_F(Gameplay, BadPlayersPerSideAndGameTypeAreHeld)
{
    struct CASE {
        int32_t type, perSide, expectedPerSide;
    };
    for (CASE c : {CASE{0, 9, 5}, CASE{0, -2, 1}, CASE{0, 3, 3}, CASE{12, 5, 5}, CASE{-1, 2, 2}}) {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = c.type;
        o.playersPerSide = c.perSide;
        Start(o);
        EXPECT_EQ(Game_GetActorCount(COUNT_HOME_PLAYERS), c.expectedPerSide) << c.perSide;
        EXPECT_EQ(Actor_GetPlayerPoolCount(), 2 * c.expectedPerSide);
        EXPECT_EQ(Actor_GetBenchPoolCount(), 14) << "type " << c.type << " builds a regular game";
        game.Run(2);
    }
}

TEST_F(Gameplay, PracticeHidesTheLastPlayersOfASideFarAway)
{
    // Play practice: its own hooks leave the hidden counts to the test.
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 4;
    o.practiceMode = 4;
    Start(o);
    GameSettings_GetWords()->hiddenCounts[0] = 2;
    GameSettings_GetWords()->hiddenCounts[1] = 9;  // more than the side has: all five
    DrainReplayCuts();
    game.Step();
    std::vector<COURT_ACTOR*> home;
    for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) home.push_back(a);
    ASSERT_EQ(home.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Actor_IsHidden(home[i]), i >= 3 ? 1 : 0) << i;
    int32_t away = 0;
    for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) away += Actor_IsHidden(a);
    EXPECT_EQ(away, 5);
    for (size_t i = 3; i < 5; ++i) {
        const VECTOR4& p = home[i]->motion->current.position;
        EXPECT_EQ(p.x, 13000.0f) << i;
        EXPECT_EQ(p.z, -13000.0f) << "against the offence's attack direction";
    }
    EXPECT_EQ(Replay_GetCutMask(), 1u) << "placed before the recorder's turn, the players cut this frame's record and the next";

    // One fewer hidden: the first hidden player is shown again where he stands; the practice code
    // places nobody, only the floor's keep-in box brings him back to its corner.
    GameSettings_GetWords()->hiddenCounts[0] = 1;
    DrainReplayCuts();
    game.Step();
    EXPECT_EQ(Actor_IsHidden(home[3]), 0);
    EXPECT_EQ(Actor_IsHidden(home[4]), 1);
    EXPECT_EQ(Replay_GetCutMask(), 1u) << "one cut, the keep-in box's, in the next frame";
    EXPECT_NEAR(home[3]->motion->current.position.x, CONTACT_FLOOR_HALF_X, 0.01f);
    EXPECT_NEAR(home[3]->motion->current.position.z, -CONTACT_FLOOR_HALF_Z, 0.01f);
    EXPECT_EQ(home[4]->motion->current.position.x, 13000.0f) << "a hidden player is left where he was put";
}

TEST_F(Gameplay, SpareControllersAreTheFirstTwoSlotsWithoutASide)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    Start();
    EXPECT_EQ(Game_GetSpareController(0), 0);
    EXPECT_EQ(Game_GetSpareController(1), 1);
    game.Stop();
    // The start resets the settings: give the sides through a second init.
    Start();
    Game_ShutdownGameplay();
    s->controllers[0].side = 1;
    s->controllers[1].side = 2;
    s->controllers[3].side = 1;
    Game_InitGameplay();
    EXPECT_EQ(Game_GetSpareController(0), 2);
    EXPECT_EQ(Game_GetSpareController(1), 4);
    Game_ShutdownGameplay();
    for (CONTROLLER_ASSIGNMENT& c : s->controllers) c.side = 1;
    Game_InitGameplay();
    EXPECT_EQ(Game_GetSpareController(0), 0) << "every slot plays for a side";
    EXPECT_EQ(Game_GetSpareController(1), 0);
}

TEST_F(Gameplay, FoulsPresetGameSetsTheTeamFouls)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 9;
    Start(o);
    Game_ShutdownGameplay();
    GameSettings_GetRecord()->situationScores[0] = 3;
    GameSettings_GetRecord()->situationScores[1] = 4;
    Game_InitGameplay();
    EXPECT_EQ(GameStats_GetTeamRecord(TeamAI_GetHomeRecord())->teamFouls[0], 3);
    EXPECT_EQ(GameStats_GetTeamRecord(TeamAI_GetAwayRecord())->teamFouls[0], 4);
}

// The presentation hold, stage by stage, as the director's timers carry it.
TEST_F(Gameplay, APeriodBreakWaitsPresentsAndResumesAtTheBarrier)
{
    Start();
    Director_Init();
    DIRECTOR_PROBE probe({11});
    ASSERT_TRUE(probe.Start(11));
    EndPeriodByTheReferees();
    ASSERT_EQ(Game_IsPresentationHeld(), 1);
    EXPECT_EQ(Director_IsGroupBusy(11), 0) << "the period end stops the director's whistle group";

    // Waiting: the announcer still speaks (the director's main channel's voice is busy).
    SOUND_VOICE voice;
    voice.busy = 1;
    SPEECH_PLAYER announcer;
    SpeechPlayer_Init(&announcer, &voice, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Commentary_Create();
    Commentary_UseSpeechQueue(&announcer);
    ASSERT_EQ(Commentary_IsSpeaking(), 1);
    int32_t queued = GameDirector_GetPendingCount();
    const float phaseTime = Game_GetPhaseTime();
    game.Step();
    EXPECT_EQ(QueuedSince(queued), std::vector<uint32_t>{});
    EXPECT_GT(Game_GetPhaseTime(), phaseTime) << "the referees wait while the game is held, the pause's timer runs on";
    voice.busy = 0;
    Commentary_UseSpeechQueue(nullptr);
    Commentary_Destroy();

    // Presenting: event 61 and the countdown.
    queued = GameDirector_GetPendingCount();
    GameTimer_Set(19, 3);
    game.Step();
    EXPECT_EQ(QueuedSince(queued), std::vector<uint32_t>{61});
    EXPECT_EQ(GameTimer_Get(19), 0.0f) << "the hand-over to the presentation zeroes timer 19";
    EXPECT_EQ(GameTimer_Get(35), 1.0f);

    // Once the break has run its first 15 s it goes on: event 168, resuming.
    Game_GetState()->phaseTime = 15.0f;
    queued = GameDirector_GetPendingCount();
    game.Step();
    EXPECT_EQ(QueuedSince(queued), std::vector<uint32_t>{168});
    EXPECT_EQ(GameTimer_Get(36), 1.0f);

    // Resuming: the barrier is asked for, then (offline, at once) reached.
    Replay_SuspendRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    game.Step();
    EXPECT_EQ(Game_IsPresentationHeld(), 1);
    game.Step();
    EXPECT_EQ(Game_IsPresentationHeld(), 0);
    EXPECT_EQ(GameTimer_Get(36), 0.0f);
    EXPECT_EQ(Replay_GetSuspendMask(), 0u) << "recording resumes with play";
}

TEST_F(Gameplay, HalftimeRunsTheShowInsteadOfTheBreakEvent)
{
    Start();
    EndPeriodByTheReferees();
    Game_GetState()->period = 3;
    int32_t queued = GameDirector_GetPendingCount();
    game.Step();
    EXPECT_EQ(Halftime_Get()->state, 1) << "the show starts";
    EXPECT_EQ(QueuedSince(queued), std::vector<uint32_t>{SEQUENCE_EVENT_HALFTIME}) << "instead of the break event";
    game.Run(30);
    EXPECT_EQ(Halftime_Get()->state, 1) << "the show holds the break";
    EXPECT_EQ(GameTimer_Get(36), 0.0f);
    Halftime_SetState(5);  // as a script moves it on
    queued = GameDirector_GetPendingCount();
    game.Step();
    EXPECT_EQ(Halftime_IsRunning(), 0) << "the break ends the show once it is finished";
    EXPECT_EQ(QueuedSince(queued), (std::vector<uint32_t>{SEQUENCE_EVENT_HALFTIME, SEQUENCE_EVENT_HALFTIME_OVER}));
    EXPECT_EQ(GameTimer_Get(36), 1.0f);
    EXPECT_EQ(GameTimer_Get(37), 1.0f);
}

// A player's press skips the show in state 3 only after 2 s; the skip ends the break with it.
TEST_F(Gameplay, APressSkipsTheHalftimeShowAndItsBreakTogether)
{
    Start();
    EndPeriodByTheReferees();
    Game_GetState()->period = 3;
    game.Step();
    ASSERT_EQ(Halftime_IsRunning(), 1);
    Halftime_SetState(3);
    // The game module's order: the gameplay, then the sequences.
    auto frames = [this](int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            game.Step();
            PresentationSequences_Update(1.0f / 60.0f);
        }
    };
    auto pressAt = [&](int32_t n) {
        game.SetScript({{game.Frame() + n, 0, 4}});
        frames(n + 1);
        game.SetScript({});
    };
    pressAt(60);  // 1 s into state 3
    EXPECT_EQ(Halftime_Get()->state, 3) << "too early to skip";
    frames(30);
    const int32_t queued = GameDirector_GetPendingCount();
    pressAt(30);  // 2.5 s into state 3
    EXPECT_EQ(Halftime_IsRunning(), 0);
    EXPECT_EQ(Halftime_Get()->skipped, 1);
    EXPECT_EQ(QueuedSince(queued), (std::vector<uint32_t>{SEQUENCE_EVENT_HALFTIME, SEQUENCE_EVENT_HALFTIME_OVER}));
    EXPECT_EQ(GameTimer_Get(36), 1.0f) << "the break moves on to resuming";
}

TEST_F(Gameplay, TheEndOfTheGamePostsItsRequestAndStaysHeld)
{
    Start();
    EndPeriodByTheReferees();
    Game_GetState()->period = 5;
    Game_GetState()->gameOver = 1;
    GameTimer_Set(36, 1);
    GameRequest_Clear();
    game.Run(3);
    EXPECT_EQ(GameRequest_Get()->code, GAME_REQUEST_END_GAME);
    EXPECT_EQ(Game_IsPresentationHeld(), 1);
    GameRequest_Clear();
}

TEST_F(Gameplay, ASkipPressAfterTheCountdownEndsTheBreak)
{
    Start();
    EndPeriodByTheReferees();
    game.Step();  // presenting, countdown 0.5 s
    ASSERT_EQ(GameTimer_Get(35), 1.0f);
    // Past the first period the director lets a press skip, and the break holds its first 15 s.
    Game_GetState()->period = 2;
    std::vector<HEADLESS_PRESS> presses;
    for (int32_t f = 0; f < 60; ++f) presses.push_back({f, 2, 4});
    game.SetScript(presses);
    game.Run(20);  // 20 x 1/60 s: the countdown has not run out
    EXPECT_EQ(GameTimer_Get(35), 1.0f) << "no skip within the first half second";
    game.Run(20);
    EXPECT_EQ(GameTimer_Get(35), 0.0f) << "skipped";
    EXPECT_EQ(Game_IsPresentationHeld(), 0) << "resumed at the barrier";
}

// Past the first period a break holds its first 15 s of phase time, which runs on while the game is
// held, and then resumes by itself.
TEST_F(Gameplay, ALaterPeriodsBreakHoldsItsFirstFifteenSeconds)
{
    Start();
    EndPeriodByTheReferees();
    ASSERT_EQ(Game_IsPresentationHeld(), 1);
    Game_GetState()->period = 2;
    game.Run(60);
    EXPECT_EQ(Game_IsPresentationHeld(), 1) << "held within its first 15 s";
    EXPECT_GT(Game_GetPhaseTime(), 0.5f) << "the phase timer runs on in the pause";
    Game_GetState()->phaseTime = 14.9f;
    for (int32_t i = 0; i < 60 && Game_IsPresentationHeld() != 0; ++i) game.Step();
    EXPECT_EQ(Game_IsPresentationHeld(), 0) << "resumed once 15 s have passed";
}

TEST_F(Gameplay, ThePassTargetIsChosenOnlyForAUserHolderInLivePlay)
{
    Start();
    COURT_ACTOR* holder = Actor_GetPoolPlayer(0);
    COURT_ACTOR* receiver = Actor_GetPoolPlayer(1);
    CONTROL_RECORD control{};
    control.controllerIndex = 0;
    holder->control = &control;
    game.Step();  // the referees' quick tip-off takes the ball from any holder
    // A stoppage: neither live play nor the tip-off, where team play would drop the ball.
    Game_SetPhase(PHASE_INJURY);
    Ball_GetGameBall()->holder = holder;
    // On the court: the start spots lie beyond the side line, where holding the ball is out. The
    // receiver stands along the holder's stick.
    holder->motion->current.position = holder->motion->previous.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    receiver->motion->current.position = receiver->motion->previous.position = VECTOR4{0.0f, 0.0f, 300.0f, 1.0f};
    control.desiredHeading = 0;
    game.Step();
    EXPECT_EQ(Game_GetPassTarget(), nullptr) << "not live play";
    Game_SetPhase(PHASE_LIVE);
    game.Step();
    EXPECT_EQ(Game_GetPassTarget(), receiver);
    control.controllerIndex = -1;
    game.Step();
    EXPECT_EQ(Game_GetPassTarget(), nullptr) << "a computer holder";
    Ball_GetGameBall()->holder = nullptr;
    holder->control = nullptr;
}

TEST_F(Gameplay, AJerkOfTheBallHandlersHeadPostsAHeadEvent)
{
    Start();
    COURT_ACTOR* player = Actor_GetPoolPlayer(0);
    ACTOR_PLAYER_TAIL* tail = Actor_GetPlayerTail(player);
    // He holds the ball in live play (at the tip-off an official would take it for the toss).
    Game_SetPhase(PHASE_LIVE);
    Ball_GetGameBall()->holder = player;
    tail->headEventTimer = 3.0f;
    tail->windowTimerA = 1.0f;
    float* head = &Actor_LendJoints(player)[ACTOR_JOINT_HEAD].m[3][0];  // written between frames
    head[1] = 200.0f;
    game.Step();  // velocity from the origin: upwards
    head[1] = 190.0f;
    game.Step();  // now falling: the last velocity is still upwards
    uint32_t from = StandIn_CallCount();
    head[1] = 100.0f;
    game.Step();  // falling much faster than last frame
    (void)from;
    const GAME_EVENT* post = EventLog_FindLatestOfType(EVENT_GAME_TICK);
    ASSERT_NE(post, nullptr) << "the head event is logged";
    EXPECT_EQ(post->player1, Actor_GetRosterPlayer(player));
    EXPECT_EQ(tail->headEventTimer, 0.0f);
    EXPECT_EQ(tail->headEventKind, 0);
    EXPECT_LT(tail->headEventDirection.y, 0.0f);
    Ball_GetGameBall()->holder = nullptr;
}

TEST_F(Gameplay, TwoRunsFromOneSeedAndScriptEndAlike)
{
    std::vector<HEADLESS_PRESS> script = {{10, 0, 4}, {200, 3, 4}, {201, 3, 1}};
    auto run = [&](uint32_t seed) {
        HEADLESS_GAME_OPTIONS o;
        o.seed = seed;
        EXPECT_TRUE(game.Start(o));
        game.SetScript(script);
        game.Run(300);
        return game.StateHash();
    };
    uint64_t a = run(7);
    uint64_t b = run(7);
    uint64_t c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Gameplay, GameTypeTests)
{
    struct CASE {
        int32_t type, sub, practice;
        int32_t is4Other7Sub5, is4Sub1, is4Sub3, is7Sub3, is7Sub4Or5, showsBench;
    };
    const CASE cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 1},
        {4, 0, 0, 1, 0, 0, 0, 0, 0},
        {4, 0, 1, 0, 1, 0, 0, 0, 1},
        {4, 0, 3, 1, 0, 1, 0, 0, 0},
        {4, 0, 4, 0, 0, 0, 0, 0, 0},
        {7, 3, 0, 0, 0, 0, 1, 0, 1},
        {7, 5, 0, 1, 0, 0, 0, 1, 1},
    };
    GAME_SETTINGS* s = GameSettings_GetRecord();
    for (const CASE& c : cases) {
        s->gameType = c.type;
        s->subType = c.sub;
        s->practiceKind = c.practice;
        EXPECT_EQ(GameType_Is4OtherOr7Sub5(), c.is4Other7Sub5) << c.type << "/" << c.sub << "/" << c.practice;
        EXPECT_EQ(GameType_Is4Sub1(), c.is4Sub1);
        EXPECT_EQ(GameType_Is4Sub3(), c.is4Sub3);
        EXPECT_EQ(GameType_Is7Sub3(), c.is7Sub3);
        EXPECT_EQ(GameType_Is7Sub4Or5(), c.is7Sub4Or5);
        EXPECT_EQ(Game_ShowsBench(), c.showsBench);
    }
    s->gameType = 4;
    s->practiceKind = 3;
    s->difficulty = 3;
    EXPECT_EQ(Game_GetSkillLevel(), 3);
    DrillProbe_Set(1);
    EXPECT_EQ(Game_GetSkillLevel(), 1);
}

TEST_F(Gameplay, PauseRules)
{
    Start();
    EXPECT_EQ(Game_MayControllerPause(0), 1) << "a side without a human";
    TeamAI_GetControlRecord(0)->flags |= TEAM_CONTROL_HUMAN;
    TeamAI_GetControlRecord(1)->flags |= TEAM_CONTROL_HUMAN;
    Game_SetPhase(PHASE_LIVE);
    EXPECT_EQ(Game_MayControllerPause(0), 0) << "live play, not on the offence";
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Game_MayControllerPause(0), 1);
    Game_SetPhase(PHASE_TIPOFF);
    EXPECT_EQ(Game_MayControllerPause(0), 0) << "tip-off: only while held";
    // In the dunk contest's dunk states only the dunker's controller (1 here) may pause.
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    PlayerSelect_Reset();
    PlayerSelect_SetController(1, 0, 1);
    DunkContest_ModeInit();
    DunkContest_SetState(7);
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Game_MayControllerPause(0), 0);
    EXPECT_EQ(Game_MayControllerPause(1), 1);
    DunkContest_ModeShutdown();
    PlayerSelect_Reset();
}

}  // namespace

namespace {

// The game state's clocks hang under the gameplay clock: in live play they run down by the
// scaled frame time; the whistle stops them.
TEST_F(Gameplay, GameAndShotClocksRunDownOnlyInLivePlay)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameSpeed = 1.0f;
    Start(o);
    game.Run(30);
    const float game0 = Game_GetGameClock();
    const float shot0 = Game_GetShotClock();
    EXPECT_GT(game0, 0.0f);
    game.Run(30);
    EXPECT_EQ(Game_GetGameClock(), game0) << "not live yet";
    Game_SetPhase(PHASE_LIVE);
    game.Run(60);
    EXPECT_NEAR(game0 - Game_GetGameClock(), 1.2f, 3e-3f) << "60 frames at 1.2 times the frame time";
    EXPECT_NEAR(shot0 - Game_GetShotClock(), 1.2f, 3e-3f);
    Game_SetPhase(PHASE_WHISTLE);
    const float stopped = Game_GetGameClock();
    game.Run(30);
    EXPECT_EQ(Game_GetGameClock(), stopped);
}

}  // namespace
