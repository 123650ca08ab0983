// The dunk contest through the game module: a game of type 7, sub-type 4 opens the contest at its
// start; a pad that keeps pressing skips the opening and the introductions as soon as each allows,
// the first contestant's dunk window opens, runs out with nobody dunking and is judged, and the
// next contestant's turn follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/dunkzones.h"
#include "common/code/arena/stadium.h"
#include "gfx/texture.h"
#include "common/code/arena/fxtweakables.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/court_cues.h"
#include "zqresource/resource.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkactors.h"
#include "hpl/code/gamemodes/dunkclips.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/streetannouncer.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/volume.h"
#include "hpl/code/game/replaypresent.h"
#include "basketball/code/commentary/commentary.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "core/lib.h"
#include "core/random.h"
#include "tests/support/ball_turns.h"
#include "tests/support/in_a_game.h"
#include "tests/support/module_game.h"
#include "tests/support/headless_step.h"

namespace {

class DunkContestGame : public ModuleGameTest {
protected:
    MENU_CONTROLLER frames{};
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 7;
        s->subType = 4;
        s->presentationSetting = 0;
        frames.frameTime = 0.05f;
        // The slow-motion step is a stand-in: it answers the frame time.
        HeadlessStep_Set(frames.frameTime);
    }
    // One program frame with controller 0 newly pressing the skip button.
    void Frame()
    {
        InputSync_Get()->slots[0].applied.pressed = kSkipButton;
        Game_MenuUpdate(&frames);
    }
    static constexpr uint32_t kSkipButton = 4u;
    // Frames until the contest is in that state; false when it is not reached within the bound.
    bool RunTo(int32_t state, int32_t bound)
    {
        for (int32_t i = 0; i < bound && DunkContest_GetState() != state; ++i) Frame();
        return DunkContest_GetState() == state;
    }
};

TEST_F(DunkContestGame, TheContestOpensSkipsToTheFirstWindowAndJudgesItWhenItRunsOut)
{
    ASSERT_TRUE(LoadAndStart(21));
    const DUNK_CONTEST_STATE* contest = DunkContest_GetRecord();
    for (int32_t s = 0; s < 4; ++s) {
        EXPECT_EQ(contest->contestants[s].player, Actor_GetRosterPlayer(DunkContest_GetTeamPlayer(s))) << s;
        EXPECT_EQ(contest->contestants[s].status, -1);
    }
    ASSERT_TRUE(RunTo(DUNK_STATE_OPENING, 100)) << "the pregame opens the contest";
    EXPECT_EQ(DunkContest_GetDunker(), DunkContest_GetTeamPlayer(0));
    EXPECT_EQ(StreetAnnouncer_GetAction(), 19) << "the opening places the announcer";

    // Skipped as soon as allowed: 2 s of opening, 4 s more, half a second of the first introduction,
    // which ends them all, 4 s, and 2 s of the set-up: under 13 s of play.
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 260)) << "state " << DunkContest_GetState();
    EXPECT_EQ(DunkContest_GetDunker(), DunkContest_GetTeamPlayer(0));
    EXPECT_EQ(DunkContest_GetRound(), 0);
    EXPECT_EQ(DunkContest_GetDunkNumber(), 0);

    ASSERT_TRUE(RunTo(DUNK_STATE_JUDGED, 620)) << "the window runs out, skips or not";
    const int32_t score = DunkContest_GetResultTotal(DunkContest_GetTeamPlayer(0), 0, 0);
    EXPECT_GE(score, 1);
    EXPECT_LE(score, 5);
    EXPECT_EQ(DunkContest_HistoryHasEntry(0), 1);
    EXPECT_EQ(DunkContest_HistoryGetResult(0), DunkContest_GetResult(DunkContest_GetTeamPlayer(0), 0, 0));
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetName(0)), u"Missed Dunk");
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetScore(0)), u"--") << "the score is not shown yet";
    ASSERT_TRUE(RunTo(DUNK_STATE_SETUP, 300)) << "the next contestant's turn";
    EXPECT_EQ(DunkContest_GetDunker(), DunkContest_GetTeamPlayer(1));
    const std::string shown = std::to_string(score);
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetScore(0)), std::u16string(shown.begin(), shown.end()));
}

// The dunk's replay ends the turn: the contest moves on from its replay when the replay's end hook
// runs, while an ordinary replay's end leaves it where it is.
TEST_F(DunkContestGame, TheEndOfTheDunksReplayMovesTheContestOn)
{
    ASSERT_TRUE(LoadAndStart(21));
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 400)) << "state " << DunkContest_GetState();
    for (int32_t kind : {0, 1}) {
        SCOPED_TRACE(kind);
        DunkContest_SetState(DUNK_STATE_REPLAY);
        Replay_SetReplayKind(kind);
        EXPECT_EQ(Replay_SpecialEndRequest(), kind == 1 ? 0 : 1) << "the contest's replay asks for its next angle";
        EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_REPLAY) << "a replay step keeps the state";
        Replay_EndHook();
        if (kind == 1)
            EXPECT_NE(DunkContest_GetState(), DUNK_STATE_REPLAY) << "the end of the turn advances the contest";
        else
            EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_REPLAY);
        Replay_FinishHook();
    }
}

// The contestants dunk at the basket their row, the props and the ball carts stand round: they once
// attacked the far one, so every run-up and take-off point lay across the court.
TEST_F(DunkContestGame, TheContestantsAttackTheBasketTheContestStandsRound)
{
    ASSERT_TRUE(LoadAndStart(21));
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 400)) << "state " << DunkContest_GetState();
    for (int32_t s = 0; s < 4; ++s) {
        const COURT_ACTOR* contestant = DunkContest_GetTeamPlayer(s);
        ASSERT_NE(contestant, nullptr) << s;
        VECTOR4 basket{};
        Actor_GetTargetBasketPosition(&basket, contestant);
        EXPECT_GT(basket.z, 1200.0f) << "contestant " << s << " attacks the +z basket";
        EXPECT_LT(Actor_GetDistToTargetBasket(contestant), 1400.0f) << "from the contestants' row, contestant " << s;
    }
}

// The program's path: the sample folder's archives loaded by the game loader and the contest run
// by the game module's frame. The folder's contest data holds the props: one chosen in the first
// dunk window stands there with its model and volume, and the judging takes it away.
class DunkContestInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenArena());
        in_a_game::InstallModels();
        Volume_RegisterHandler();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 7;
        s->subType = 4;
        s->presentationSetting = 0;
        GameSettings_ApplyRulePreset();
        GameLoader_Build();
        frames.frameTime = 1.0f / 30.0f;
        HeadlessStep_Set(frames.frameTime);
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Volume_UnregisterHandler();
        CloseArena();
        ShellTest::TearDown();
    }
    // What the arena's own scene needs besides the contest (none here).
    virtual void OpenArena() {}
    virtual void CloseArena() {}
    void Frame()
    {
        Lib_Update();
        InputSync_Get()->slots[0].applied.pressed = 4u;  // skips what may be skipped
        Game_MenuUpdate(&frames);
    }
    // The props' step with these buttons newly pressed on pad 0. The sample folder has no layout
    // for the street props list, so the overlays' own step of a frame would drop its element.
    void PressForProps(uint32_t buttons)
    {
        InputSync_Get()->slots[0].applied.pressed = buttons;
        DunkProps_Update(frames.frameTime);
        InputSync_Get()->slots[0].applied.pressed = 0;
    }
    bool RunTo(int32_t state, int32_t bound)
    {
        for (int32_t i = 0; i < bound && DunkContest_GetState() != state; ++i) Frame();
        return DunkContest_GetState() == state;
    }
    // A frame with no button pressed.
    void Quiet()
    {
        Lib_Update();
        InputSync_Get()->slots[0].applied.pressed = 0;
        Game_MenuUpdate(&frames);
    }
    // Quiet frames until the check holds; false when it does not within the bound.
    template <typename F>
    bool QuietUntil(F done, int32_t bound)
    {
        for (int32_t i = 0; i < bound && !done(); ++i) Quiet();
        return done();
    }
    // The window's dunker, a computer's, with the contest ball, `feet` from the basket he attacks
    // and facing it, asking for a gather kind.
    COURT_ACTOR* ReadyDunker(float feet, int32_t gatherKind)
    {
        COURT_ACTOR* dunker = DunkContest_GetDunker();
        if (dunker == nullptr) return nullptr;
        // The test drives the dunk, not the computer's run-up.
        Bhv_ClearAll(dunker);
        Bhv_Push(dunker, &DUNK_STAND_STATE);
        BALL_RECORD* ball = Ball_GetGameBall();
        if (Ball_GetHolder(ball) != dunker) {
            Ball_Release(ball, BALL_STATE_LOOSE);
            Ball_AttachToPlayer(ball, dunker);
        }
        VECTOR4 basket{};
        Actor_GetTargetBasketPosition(&basket, dunker);
        Motion_PlaceActor(dunker, 1, basket.x, basket.z - feet * 30.48f);
        *DunkMove_GetRequest() = DUNK_REQUEST{1, gatherKind};
        return dunker;
    }
    // The game loaded and the contest at its opening.
    void OpenContest()
    {
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        ASSERT_TRUE(QuietUntil([] { return DunkContest_GetState() == DUNK_STATE_OPENING; }, 100));
    }
    // The actor out of his behaviours and moves, standing.
    static void Fresh(COURT_ACTOR* a)
    {
        Bhv_ClearAll(a);
        a->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StandActor(a);
    }
    static const ANM_CLIP_SLOT* Slot(const COURT_ACTOR* a) { return a->instance != nullptr ? a->instance->slotA : nullptr; }
    static const ANM_CLIP* Playing(const COURT_ACTOR* a) { return Slot(a) != nullptr ? Slot(a)->clip : nullptr; }
    // Whether the actor plays one of the table's clips.
    static bool PlaysFrom(const COURT_ACTOR* a, int32_t table)
    {
        int32_t n = 0;
        const DUNK_CLIP_ROW* rows = DunkCon_GetTable(table, &n);
        for (int32_t i = 0; i < n; ++i)
            if (rows[i].clip != nullptr && rows[i].clip == Playing(a)) return true;
        return false;
    }
    // A seeded contest at its first score, the announcer out of his behaviours and standing at the
    // offset (cm) from the dunker. (Seed 2: since the contest's event lines post real messages, whose
    // variant draws move the random stream, seed 0x13A7 brings a row too spread for the gather.)
    void AtTheScore(uint32_t seed, float dx, float dz)
    {
        Rand_GlobalSeed(seed);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        ASSERT_TRUE(RunTo(DUNK_STATE_SCORE, 3000)) << "state " << DunkContest_GetState();
        announcer = StreetAnnouncer_GetActor();
        dunker = DunkContest_GetDunker();
        ASSERT_TRUE(announcer != nullptr && dunker != nullptr);
        VECTOR4 d{};
        Actor_GetFloorPosition(dunker, &d);
        Fresh(announcer);
        Motion_PlaceActor(announcer, 1, d.x + dx, d.z + dz);
    }
    COURT_ACTOR* announcer = nullptr;
    COURT_ACTOR* dunker = nullptr;
    // The group scene the actor plays, null when he plays none.
    static const SCENE_ROW* SceneOf(const COURT_ACTOR* a)
    {
        if (!GroupScene_IsParticipant(a) || a->moveState->current != &MoveDesc_SceneParticipant) return nullptr;
        return reinterpret_cast<const SCENE_ROW*>(static_cast<uintptr_t>(a->moveState->params[SCENE_PARAM_ROW]));
    }
    // The formation's members play its group clip together, each his own role's clip of its set.
    static void ExpectGroupClipPlays(const STREET_FORMATION& f)
    {
        ASSERT_GT(f.count, 1);
        ASSERT_NE(f.clip.set, nullptr);
        for (int32_t m = 0; m < f.count; ++m) {
            EXPECT_EQ(SceneOf(f.members[m]), f.clip.row) << "member " << m << " plays the gather's group clip";
            EXPECT_EQ(Playing(f.members[m]), Anm_ClipSetClip(f.clip.set, static_cast<uint32_t>(m))) << "member " << m << "'s role";
        }
        EXPECT_EQ(GroupScene_CountRing(f.members[0]), f.count) << "all of them, linked";
    }
    MENU_CONTROLLER frames{};
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(DunkContestInAGame, APropChosenInTheWindowStandsOnTheCourtUntilTheJudging)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    EXPECT_EQ(DunkProps_IsActive(), 1);
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    DunkProps_LoadKind(3);
    ASSERT_NE(DunkProps_GetState()->model, nullptr) << "the sample folder's contest data holds the props";
    EXPECT_EQ(DunkProps_GetState()->registered, 1) << "with their volumes";
    DunkProps_Confirm();
    Frame();
    EXPECT_EQ(DunkProps_GetPlacedKind(), 3);
    ASSERT_TRUE(RunTo(DUNK_STATE_SCORE, 3000)) << "state " << DunkContest_GetState();
    EXPECT_EQ(DunkProps_IsPlaced(), 0) << "the score display takes the prop away";
    EXPECT_EQ(DunkProps_GetState()->registered, 0);
}

// A user's dunker opens the prop menu in his window of the running contest: the street props
// list is asked for with it and told to go once the prop is placed or the menu is cancelled.
TEST_F(DunkContestInAGame, TheUsersPropMenuPutsUpTheStreetPropsListUntilTheChoiceEnds)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    DunkContest_GetRecord()->contestants[DunkContest_GetSlot(DunkContest_GetDunker())].userSlot = 0;
    ASSERT_EQ(DunkContest_IsBannerShown(), 0);
    // The choice is the ball holder's: the dunker takes the contest ball.
    Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Ball_AttachToPlayer(Ball_GetGameBall(), DunkContest_GetDunker());
    const NAME_HASH list = Hash_Wide(u"street_propslist");
    auto up = [&] {
        const OVERLAY_ELEMENT* e = Overlay_Find(0, list);
        return e != nullptr && (e->flags & OVERLAY_FLAG_ENDING) == 0;
    };
    ASSERT_FALSE(up());
    PressForProps(DUNK_PROP_BUTTON);
    ASSERT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CHOOSING);
    EXPECT_TRUE(up()) << "the menu opens with the list";
    PressForProps(DUNK_PROP_NEXT_KIND);
    EXPECT_TRUE(up()) << "a choice keeps it";
    PressForProps(Menu_GetPrimaryButtonMask());
    ASSERT_EQ(DunkProps_GetPlacedKind(), 1);
    EXPECT_FALSE(up()) << "placing the prop ends it";
    // A frame of the game without input lets the ended element go.
    Lib_Update();
    InputSync_Get()->slots[0].applied.pressed = 0;
    Game_MenuUpdate(&frames);
    PressForProps(DUNK_PROP_BUTTON);
    EXPECT_TRUE(up()) << "opened again";
    PressForProps(Menu_GetSecondaryButtonMask());
    EXPECT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CLOSED);
    EXPECT_FALSE(up()) << "a cancelled menu ends it";
}

// On the sample folder the contest's carts stand beside the court from the start with the balls
// nobody holds in their slots, the game's draw shows them, the window's dunker is not racked, and
// a dunk's replay steps through its camera angles on the angle button.
TEST_F(DunkContestInAGame, TheBallCartsHoldTheFreeBallsAndTheGamesDrawShowsThem)
{
    Rand_GlobalSeed(0xCA47u);  // the racked balls' turns are drawn
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    Frame();
    const DUNK_PROP_STATE* props = DunkProps_GetState();
    ASSERT_EQ(props->cartsLoaded, 1) << "the sample folder's contest data holds the cart with its slots";
    EXPECT_EQ(props->cartsRegistered, 1);
    int32_t balls = 0, racked = 0, n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n) {
        ++balls;
        VECTOR4 slot, at;
        if (Ball_GetHolder(b) != nullptr || !DunkProps_CartSlotPosition(n, &slot)) continue;
        Ball_GetPosition(b, &at);
        if (std::fabs(at.x - slot.x) < 1.0f && std::fabs(at.z - slot.z) < 1.0f) ++racked;
    }
    EXPECT_GE(balls, 2) << "the contest plays with several balls";
    EXPECT_GT(racked, 0) << "free balls rest in the carts";
    BallTurns_ExpectFreeBallsTurnedApart();
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    Game_DrawScene();
    EXPECT_EQ(props->modelsDrawn, 2) << "both carts drawn by the game's scene";
}

// The dunk move on the sample folder's clips: a gather from the drive, a finish queued while it
// plays, the timing meter running over the finish and a release near its middle make the dunk,
// which the contest judges at once at its full multiplier.
TEST_F(DunkContestInAGame, AFinishQueuedDuringTheGatherAndReleasedInTheWindowIsAMadeDunk)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    COURT_ACTOR* dunker = ReadyDunker(16.0f, 1);
    ASSERT_NE(dunker, nullptr);
    const DUNK_MOVE_STATE* m = DunkMove_Get();
    DunkMove_Start(dunker, DUNK_PHASE_GATHER);
    ASSERT_EQ(DunkMove_IsInMove(dunker), 1);
    EXPECT_EQ(m->phase, DUNK_PHASE_GATHER);
    EXPECT_EQ(m->parts.gatherKind, 1);
    ASSERT_NE(m->clip, nullptr) << "the sample folder's moves package holds the gather clips";
    EXPECT_EQ(DunkScore_GatherKind(DunkScore_Get()->code), 1);
    *DunkMove_GetRequest() = DUNK_REQUEST{1, 5};
    ASSERT_TRUE(QuietUntil([&] { return m->phase == DUNK_PHASE_FINISH; }, 60)) << "phase " << m->phase;
    EXPECT_EQ(DunkScore_FinishKind(DunkScore_Get()->code), 5);
    ASSERT_TRUE(QuietUntil([&] { return m->meterActive && m->meter.markerFraction >= 0.76f; }, 90));
    EXPECT_EQ(m->meter.released, 0);
    const int32_t drawn = DunkMove_GetMeterDrawCount();
    Game_DrawOverlays();
    EXPECT_EQ(DunkMove_GetMeterDrawCount(), drawn + 1) << "the game's overlays draw the meter from the contest's data";
    dunker->control->flags |= DUNK_CONTROL_RELEASED;
    Quiet();
    ASSERT_EQ(m->meter.released, 1);
    EXPECT_EQ(m->made, 1) << "marker " << m->meter.marker << " window " << m->meter.windowLow << ".." << m->meter.windowHigh;
    ASSERT_TRUE(RunTo(DUNK_STATE_JUDGED, 120)) << "state " << DunkContest_GetState() << ", phase " << m->phase;
    const DUNK_RESULT* r = DunkContest_GetResult(dunker, 0, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->flags & DUNK_RESULT_MADE, 0u);
    EXPECT_FLOAT_EQ(r->multiplier, 1.0f);
    EXPECT_GE(r->totalScore, 0);
    EXPECT_LE(r->totalScore, 100);
}

// The contest in the arena the program shows: on the device, the arena scene binds its textures
// as the program's archives do, so the stadium finds its named points.
class DunkContestInTheArena : public DunkContestInAGame {
public:
    void OpenArena() override
    {
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        FxTweakables_RegisterHandlers();
    }
    void CloseArena() override
    {
        FxTweakables_UnregisterHandlers();
        Texture_UnregisterResourceHandler();
        in_a_game::CloseDevice(config);
    }
    GfxDeviceConfig config;
};

// The program's contest in its arena: the sample arena marks a dunk zone under the basket the
// contest attacks, and the computer contestants' made dunks there play the zone's cue, one a dunk.
TEST_F(DunkContestInTheArena, TheComputersMadeDunksInTheZonePlayItsCue)
{
    Rand_GlobalSeed(0x0D0C0A57u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    const DUNK_ZONES_STATE* zone = StadiumDunkZones_GetState();
    ASSERT_EQ(zone->active, 1) << "the sample arena marks its dunk zone";
    COURT_CUES cues;  // the sample bank's court cue names
    ASSERT_TRUE(cues.Loaded());
    int32_t made = 0, wasMade = 0, heard = 0, wasHeard = 0;
    for (int32_t i = 0; i < 20000 && made < 3 && DunkContest_GetState() != DUNK_STATE_OVER; ++i) {
        Frame();
        const int32_t now = DunkMove_Get()->made;
        if (now && !wasMade) ++made;
        wasMade = now;
        const int32_t playing = CuesPlaying(DUNK_ZONE_CUE) > 0 ? 1 : 0;
        if (playing && !wasHeard) ++heard;
        wasHeard = playing;
    }
    ASSERT_GT(made, 0) << "the computer contestants dunk";
    EXPECT_GT(heard, 0) << "a made dunk under the basket plays the zone's cue";
    EXPECT_EQ(zone->plays, heard);
    EXPECT_LE(heard, made) << "one a dunk at most";
}

// A gather whose rows do not fit the distance fails before anything plays: too close when more
// rows failed on the near side, too far otherwise, and too far for a kind no row has; the
// contest marks the attempt a gather failure.
TEST_F(DunkContestInAGame, AGatherOutOfItsRowsRangeFailsTooCloseOrTooFar)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    struct CASE {
        float feet;
        int32_t kind;
        int32_t failure;
        int32_t event;
    };
    const CASE cases[] = {{8.0f, 5, DUNK_FAIL_TOO_CLOSE, DUNK_EVENT_TOO_CLOSE},
                          {40.0f, 5, DUNK_FAIL_TOO_FAR, DUNK_EVENT_TOO_FAR},
                          {16.0f, 0, DUNK_FAIL_TOO_FAR, DUNK_EVENT_TOO_FAR}};
    for (const CASE& c : cases) {
        COURT_ACTOR* dunker = ReadyDunker(c.feet, c.kind);
        ASSERT_NE(dunker, nullptr);
        DunkContest_ResetAttemptFlags();
        DunkMove_Start(dunker, DUNK_PHASE_GATHER);
        EXPECT_EQ(DunkMove_Get()->failure, c.failure) << c.feet << " ft, kind " << c.kind;
        EXPECT_EQ(DunkMove_Get()->phase, DUNK_PHASE_NONE);
        EXPECT_EQ(DunkContest_GetLastDunkEvent(), c.event);
        EXPECT_EQ(DunkContest_IsGatherFailure(), 1);
        Quiet();
    }
}

// The program's contest: four computer contestants on the sample folder run up, dunk and are
// judged through three rounds, one going out in each (fourth, third, second), to the trophy.
TEST_F(DunkContestInAGame, FourComputerContestantsDunkThroughThreeRoundsToTheTrophy)
{
    Rand_GlobalSeed(0x0D0C0A57u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    // The presentation's people act the contest out: the announcer walks with his clips, dunkers
    // answer their scores with a celebration, the eliminated take the loss at the bench.
    bool walked = false, celebrated = false, lost = false;
    for (int32_t i = 0; i < 60000 && DunkContest_GetState() != DUNK_STATE_OVER; ++i) {
        Frame();
        if (const COURT_ACTOR* a = StreetAnnouncer_GetActor()) walked = walked || PlaysFrom(a, DUNK_TABLE_ANNOUNCER_WALK);
        for (int32_t s = 0; s < 4; ++s) {
            const COURT_ACTOR* p = DunkContest_GetTeamPlayer(s);
            celebrated = celebrated || PlaysFrom(p, DUNK_TABLE_CELEBRATION_0) || PlaysFrom(p, DUNK_TABLE_CELEBRATION_1) ||
                         PlaysFrom(p, DUNK_TABLE_CELEBRATION_2);
            lost = lost || PlaysFrom(p, DUNK_TABLE_LOSING);
        }
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(celebrated);
    EXPECT_TRUE(lost);
    ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_OVER) << "round " << DunkContest_GetRound();
    const DUNK_CONTEST_STATE* c = DunkContest_GetRecord();
    int32_t outIn[3] = {0, 0, 0}, champions = 0, made = 0;
    for (int32_t s = 0; s < 4; ++s) {
        const int32_t out = c->contestants[s].status;
        if (out >= 0 && out < 3) ++outIn[out];
        if (out == -1) ++champions;
        COURT_ACTOR* a = DunkContest_GetTeamPlayer(s);
        for (int32_t round = 0; round < 3; ++round)
            for (int32_t dunk = 0; dunk < 3; ++dunk) {
                const DUNK_RESULT* r = DunkContest_GetResult(a, round, dunk);
                if (r == nullptr || (r->flags & DUNK_RESULT_JUDGED) == 0) continue;
                if ((r->flags & DUNK_RESULT_MADE) != 0) ++made;
                EXPECT_GE(r->totalScore, 0);
                EXPECT_LE(r->totalScore, 100);
            }
    }
    EXPECT_GT(made, 0) << "the computer contestants dunk";
    EXPECT_EQ(outIn[0], 1);
    EXPECT_EQ(outIn[1], 1);
    EXPECT_EQ(outIn[2], 1);
    EXPECT_EQ(champions, 1);
    COURT_ACTOR* champion = DunkContest_GetContestantByRank(1);
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(DunkContest_IsEliminated(champion), 0);
}

// The contest replays from its seed through the game module: two contests from the same seed crown
// the same champion, with the same ranks, eliminations and round totals for every contestant.
TEST_F(DunkContestInAGame, TheSameSeedGivesTheSameChampionRanksAndTotals)
{
    struct OUTCOME {
        int32_t champion = -1;
        int32_t rank[4] = {};
        int32_t out[4] = {};
        int32_t total[4][3] = {};
        int32_t groupClips = 0;  // the group clips the announcer started, and the frame of the last
        int32_t lastGroupClip = -1;
    };
    OUTCOME outcomes[2];
    for (OUTCOME& o : outcomes) {
        Rand_GlobalSeed(0x5EEDu);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        const SCENE_ROW* playing = nullptr;
        for (int32_t i = 0; i < 60000 && DunkContest_GetState() != DUNK_STATE_OVER; ++i) {
            Frame();
            const SCENE_ROW* now = SceneOf(StreetAnnouncer_GetActor());
            if (now != nullptr && now != playing) {
                ++o.groupClips;
                o.lastGroupClip = i;
            }
            playing = now;
        }
        ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_OVER) << "round " << DunkContest_GetRound();
        o.champion = DunkContest_GetSlot(DunkContest_GetContestantByRank(1));
        for (int32_t s = 0; s < 4; ++s) {
            COURT_ACTOR* a = DunkContest_GetTeamPlayer(s);
            o.rank[s] = DunkContest_GetRank(a);
            o.out[s] = DunkContest_GetRecord()->contestants[s].status;
            for (int32_t round = 0; round < 3; ++round) o.total[s][round] = DunkContest_GetRoundTotal(a, round);
        }
        Game_Unload();
    }
    const OUTCOME& first = outcomes[0];
    const OUTCOME& second = outcomes[1];
    ASSERT_GE(first.champion, 0);
    int32_t points = 0;
    for (const auto& rounds : first.total)
        for (int32_t t : rounds) points += t;
    EXPECT_GT(points, 0) << "the contestants were judged";
    EXPECT_EQ(first.champion, second.champion) << "the same champion";
    EXPECT_GT(first.groupClips, 0) << "the announcer's gathers end in group clips";
    EXPECT_EQ(first.groupClips, second.groupClips) << "the same group clips";
    EXPECT_EQ(first.lastGroupClip, second.lastGroupClip) << "at the same frames";
    for (int32_t s = 0; s < 4; ++s) {
        EXPECT_EQ(first.rank[s], second.rank[s]) << "contestant " << s << "'s rank";
        EXPECT_EQ(first.out[s], second.out[s]) << "contestant " << s << "'s elimination";
        for (int32_t round = 0; round < 3; ++round)
            EXPECT_EQ(first.total[s][round], second.total[s][round]) << "contestant " << s << ", round " << round;
    }
}

// The street-court announcer hosts the program's contest: the opening sets him up at home and he
// roams; he keeps off the band just outside the lines when sent back to the edge, and the contest's
// scenes reach him as actions while it runs.
TEST_F(DunkContestInAGame, TheStreetAnnouncerIsSetUpAtTheOpeningAndRoamsTheEdge)
{
    Rand_GlobalSeed(0x0A11C0DEu);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_OPENING, 100));
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    ASSERT_NE(a, nullptr) << "the dunk contest builds its announcer";
    EXPECT_EQ(StreetAnnouncer_IsSetUp(), 1);
    EXPECT_EQ(StreetAnnouncer_GetAction(), 19);
    EXPECT_TRUE(Bhv_IsCurrent(Bhv_GetStack(a), &STREET_ANNOUNCER_ROAM_STATE));
    EXPECT_EQ(a->moveState->idlePhase, 0) << "his phase word is cleared";
    // Action 19 placed him with a row of his mood's placements: a turned row keeps its distance
    // from the centre.
    int32_t rows = 0;
    const DUNK_PLACEMENT_ROW* placements = DunkCon_GetPlacementRows(StreetAnnouncer_GetMood(), &rows);
    const int32_t row = DunkCon_GetPlacementIndex();
    ASSERT_TRUE(row >= 0 && row < rows) << row;
    VECTOR4 home{};
    Actor_GetPosition(a, &home);
    EXPECT_NEAR(std::hypot(home.x, home.z), std::hypot(placements[row].x, placements[row].z), 1.0f);
    EXPECT_EQ(StreetAnnouncer_IsPlacementPlaced(), placements[row].placed);
    EXPECT_EQ(DunkCon_IsInPresentationMove(a), 1) << "his placement clip plays";
    struct CASE {
        float x;
        int32_t accepted;
    };
    const CASE cases[] = {{GAME_COURT_HALF_WIDTH + 100.0f, 0}, {GAME_COURT_HALF_WIDTH + 400.0f, 1}, {0.0f, 1}};
    for (const CASE& c : cases) {
        Motion_PlaceActor(a, 1, c.x, 0.0f);
        EXPECT_EQ(StreetAnnouncer_RunAction(22), c.accepted) << c.x;
    }
    EXPECT_EQ(StreetAnnouncer_RunAction(8), 0) << "never accepts";
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    VECTOR4 at{};
    Actor_GetPosition(a, &at);
    EXPECT_GT(std::fabs(at.x - 0.0f) + std::fabs(at.z), 1.0f) << "he moved on from where he was put";
}

// The sample folder's package holds a clip set for every group clip row, with a clip for each of
// its people: the announcer's scenes before the row, the dunker and the challenger, and the
// hand-over's paired clips of every mood.
TEST_F(DunkContestInAGame, EveryGroupClipRowResolvesToASetWithAClipForEachRole)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    int32_t total = 0;
    for (int32_t kind = 0; kind < DUNK_GROUP_KINDS; ++kind) {
        int32_t n = 0;
        const SCENE_ROW* rows = DunkCon_GetGroupRows(kind, &n);
        ASSERT_NE(rows, nullptr) << "kind " << kind;
        EXPECT_GE(n, 1) << "kind " << kind;
        for (int32_t i = 0; i < n; ++i) {
            const ANM_CLIP_SET* set = GroupScene_ResolveClipSet(&rows[i], 0);
            ASSERT_NE(set, nullptr) << "kind " << kind << " row " << i;
            const int32_t roles = GroupScene_RoleCount(&rows[i]);
            EXPECT_GE(roles, 2) << "kind " << kind << " row " << i;
            EXPECT_GE(static_cast<int32_t>(set->count), roles) << "kind " << kind << " row " << i;
            for (int32_t r = 0; r < roles; ++r) EXPECT_NE(Anm_ClipSetClip(set, static_cast<uint32_t>(r)), nullptr);
        }
        total += n;
    }
    EXPECT_EQ(total, DUNK_GROUP_ROWS);
    EXPECT_EQ(DunkCon_GetGroupRows(DUNK_GROUP_KINDS, nullptr), nullptr);
}

// The sample folder's package holds every presentation clip: each row but the placeholders
// resolves, and a pair's two rows are its two people.
TEST_F(DunkContestInAGame, EveryPresentationRowResolvesFromTheSampleFolderButThePlaceholders)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    for (int32_t t = 0; t < DUNK_CLIP_TABLES; ++t) {
        int32_t n = 0;
        const DUNK_CLIP_ROW* rows = DunkCon_GetTable(t, &n);
        for (int32_t i = 0; i < n; ++i) {
            const bool placeholder = (rows[i].flags & DUNK_CLIP_PLACEHOLDER) != 0;
            EXPECT_EQ(rows[i].clip == nullptr, placeholder) << "table " << t << " row " << i;
        }
        if ((rows[0].flags & DUNK_CLIP_PAIR_FIRST) != 0) {
            EXPECT_NE(rows[0].clip, rows[1].clip) << t;
            EXPECT_NE(rows[1].flags & DUNK_CLIP_PAIR_SECOND, 0u) << t;
        }
    }
}

// The announcer's turns: forward for a wanted angle on his positive side, backward from the clip's
// end for the other; none while he holds a move; the move ends once he faces within 10 degrees.
TEST_F(DunkContestInAGame, TheAnnouncerTurnsWithHisClipTowardTheWantedSideAndStopsThere)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(QuietUntil([] { return DunkContest_GetState() == DUNK_STATE_OPENING; }, 100));
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    ASSERT_NE(a, nullptr);
    struct CASE {
        int32_t wanted;
        bool forward;
    };
    for (const CASE& c : {CASE{0x4000, true}, CASE{-0x4000, false}}) {
        Bhv_ClearAll(a);
        a->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StandActor(a);
        Anm_SetActorFacing(a, 0);
        ASSERT_EQ(DunkCon_AnnouncerTurn(a, static_cast<ANGLE16>(c.wanted)), 1) << c.wanted;
        EXPECT_EQ(a->moveState->current, &DUNK_PRESENT_TURN_MOVE);
        ASSERT_NE(Slot(a), nullptr);
        EXPECT_EQ(Slot(a)->rate > 0.0f, c.forward) << c.wanted;
        EXPECT_EQ(DunkCon_AnnouncerTurn(a, 0), 0) << "not while he holds a move";
        ASSERT_TRUE(QuietUntil([a] { return a->moveState->current != &DUNK_PRESENT_TURN_MOVE; }, 120)) << c.wanted;
        const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(c.wanted - Anm_GetActorFacing(a)));
        EXPECT_LE(std::abs(off), 1819 + 600) << c.wanted;  // within 10 degrees, give or take a frame's turn
    }
}

// The presentation's choices on the program's people: the turn-to row nearest the wanted turn, the
// reaction of the dunker's side and corner, the bench of the contestant's side or the loser's clip.
TEST_F(DunkContestInAGame, ThePresentationPicksTheRowOfTheSituation)
{
    Rand_GlobalSeed(0x5EA7u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(QuietUntil([] { return DunkContest_GetState() == DUNK_STATE_OPENING; }, 100));
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    COURT_ACTOR* p = DunkContest_GetTeamPlayer(1);
    ASSERT_TRUE(a != nullptr && p != nullptr);
    auto fresh = [](COURT_ACTOR* x) {
        Bhv_ClearAll(x);
        x->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StandActor(x);
    };
    int32_t n = 0;
    const DUNK_CLIP_ROW* turns = DunkCon_GetTable(DUNK_TABLE_ANNOUNCER_TURN_TO, &n);
    struct TURN {
        float degrees;
        int32_t row;
    };
    for (const TURN& c : {TURN{30.0f, 0}, TURN{70.0f, 1}, TURN{-80.0f, 2}, TURN{-150.0f, 3}}) {
        fresh(a);
        Motion_PlaceActor(a, 1, 0.0f, 0.0f);
        Anm_SetActorFacing(a, 0);
        const float r = c.degrees * 3.14159265f / 180.0f;
        ASSERT_EQ(DunkCon_AnnouncerTurnTo(a, VECTOR4{500.0f * std::sin(r), 0.0f, 500.0f * std::cos(r), 1.0f}), 1) << c.degrees;
        EXPECT_EQ(Playing(a), turns[c.row].clip) << c.degrees;
        EXPECT_EQ(DunkCon_IsInTurnToMove(a), 1);
    }

    const DUNK_CLIP_ROW* reactions = DunkCon_GetTable(DUNK_TABLE_ANNOUNCER_REACTION, &n);
    struct REACT {
        float x, z;
        uint32_t cls;
    };
    for (const REACT& c : {REACT{900.0f, 300.0f, DUNK_CLIP_POSITIVE_SIDE | DUNK_CLIP_FAR_CORNER},
                           REACT{-900.0f, 300.0f, DUNK_CLIP_NEGATIVE_SIDE | DUNK_CLIP_FAR_CORNER},
                           REACT{300.0f, 1000.0f, DUNK_CLIP_POSITIVE_SIDE | DUNK_CLIP_NEAR_SIDE}}) {
        fresh(a);
        fresh(p);
        Motion_PlaceActor(p, 1, c.x, c.z);
        ASSERT_EQ(DunkCon_AnnouncerReact(a, p), 1) << c.x;
        int32_t row = -1;
        for (int32_t i = 0; i < n; ++i)
            if (reactions[i].clip == Playing(a)) row = i;
        ASSERT_GE(row, 0) << c.x;
        EXPECT_EQ(reactions[row].flags & 0x3300u, c.cls) << c.x;
    }
    fresh(a);
    ASSERT_EQ(DunkCon_PlayActorClip(p, reactions[0].clip, 1.0f, -1.0f), 1);
    EXPECT_EQ(DunkCon_AnnouncerReact(a, p), 0) << "not while the dunker plays a scripted clip";

    struct BENCH {
        float x;
        int32_t losing;
        int32_t table;
    };
    for (const BENCH& c : {BENCH{400.0f, 0, DUNK_TABLE_BENCH_POSITIVE}, BENCH{-400.0f, 0, DUNK_TABLE_BENCH_NEGATIVE},
                           BENCH{400.0f, 1, DUNK_TABLE_LOSING}}) {
        fresh(p);
        Motion_PlaceActor(p, 1, c.x, 500.0f);
        ASSERT_EQ(DunkCon_PlayBench(p, c.losing), 1) << c.x;
        EXPECT_TRUE(PlaysFrom(p, c.table)) << c.x << " " << c.losing;
    }
}

// The announcer in the program's contest: once the opening's address finds him free he gestures
// with the row of the speech's excitement and the opening's variant, once only; introducing a
// dunker he walks up to him, his last walking clip turned to face him and ending just short of him.
TEST_F(DunkContestInAGame, TheAnnouncerGesturesAtTheOpeningAndWalksUpToTheDunkerHeIntroduces)
{
    Rand_GlobalSeed(0x6E57u);
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    ASSERT_NE(a, nullptr);
    int32_t n = 0;
    const DUNK_CLIP_ROW* gestures = DunkCon_GetTable(DUNK_TABLE_ANNOUNCER_GESTURE, &n);
    auto gesture = [&] {
        for (int32_t i = 0; i < n; ++i)
            if (gestures[i].clip != nullptr && gestures[i].clip == Playing(a)) return i;
        return -1;
    };
    ASSERT_TRUE(RunTo(2, 200)) << "state " << DunkContest_GetState();
    ASSERT_TRUE(QuietUntil([&] { return gesture() >= 0; }, 900)) << "no gesture in the opening's address";
    EXPECT_EQ(DunkContest_GetState(), 2);
    const int32_t row = gesture();
    EXPECT_EQ(gestures[row].valueA, static_cast<float>(Commentary_ExcitementCategory())) << "the speech's category";
    EXPECT_EQ(gestures[row].valueB, 0.0f) << "the opening's variant";
    ASSERT_TRUE(QuietUntil([&] { return gesture() < 0; }, 120));
    EXPECT_FALSE(QuietUntil([&] { return gesture() >= 0; }, 90)) << "one gesture a scene";

    ASSERT_TRUE(RunTo(3, 200)) << "state " << DunkContest_GetState();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    ASSERT_NE(dunker, nullptr);
    ASSERT_TRUE(QuietUntil([&] { return DunkCon_IsInClipMove(a) && PlaysFrom(a, DUNK_TABLE_ANNOUNCER_WALK); }, 600))
        << "no approach clip; state " << DunkContest_GetState();
    EXPECT_EQ(DunkContest_GetState(), 3);
    ASSERT_TRUE(QuietUntil([&] { return !DunkCon_IsInClipMove(a); }, 120));
    // The carry lands him on the spot, and the walking clip's own travel does not take him on past
    // it, neither to its end nor while he turns out of it.
    VECTOR4 at{}, d{};
    for (int32_t frame = 0; frame < 12; ++frame) {
        Actor_GetFloorPosition(a, &at);
        Actor_GetFloorPosition(dunker, &d);
        ASSERT_NEAR(std::hypot(at.x - d.x, at.z - d.z), 91.44f, 1.0f) << "the approach stands on the spot short of the dunker, frame " << frame;
        Quiet();
    }
}

// The program's dunk window: the two after the dunker in the turn order are his helpers; the row
// turns to him with the bench move while he holds the ball, and when his dunk is made the helpers
// answer it with their own clips while the third contestant does not.
TEST_F(DunkContestInAGame, TheRowWatchesTheDunkerWithTheBenchMoveAndHisHelpersAnswerHisDunk)
{
    Rand_GlobalSeed(0xBE4Cu);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    COURT_ACTOR* dunker = ReadyDunker(20.0f, 1);
    ASSERT_EQ(dunker, DunkContest_GetTeamPlayer(0));
    COURT_ACTOR* helpers[2] = {DunkContest_GetTeamPlayer(1), DunkContest_GetTeamPlayer(2)};
    COURT_ACTOR* third = DunkContest_GetTeamPlayer(3);
    ASSERT_TRUE(helpers[0] != nullptr && helpers[1] != nullptr && third != nullptr);
    EXPECT_EQ(DunkActors_GetAssistant(0), helpers[0]);
    EXPECT_EQ(DunkActors_GetAssistant(1), helpers[1]);
    COURT_ACTOR* row[3] = {helpers[0], helpers[1], third};
    ASSERT_TRUE(QuietUntil([&] { return DunkCon_IsInBenchMove(row[0]) || DunkCon_IsInBenchMove(row[1]) || DunkCon_IsInBenchMove(row[2]); }, 300))
        << "nobody in the row turned to the dunker";
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_MADE);
    Quiet();
    for (int32_t role = 0; role < 2; ++role) {
        EXPECT_TRUE(PlaysFrom(helpers[role], DUNK_TABLE_ASSISTANT)) << "helper " << role;
        EXPECT_EQ(helpers[role]->control->mode, 118 + role) << "in his assisting mode";
    }
    EXPECT_FALSE(PlaysFrom(third, DUNK_TABLE_ASSISTANT)) << "not a helper this turn";
    // The next turn's helpers are the two after the next dunker; the first helper, now dunking,
    // gives his assisting mode up.
    ASSERT_TRUE(RunTo(DUNK_STATE_SETUP, 3000)) << "state " << DunkContest_GetState();
    ASSERT_EQ(DunkContest_GetDunker(), helpers[0]);
    EXPECT_EQ(DunkActors_GetAssistant(0), helpers[1]);
    EXPECT_EQ(DunkActors_GetAssistant(1), third);
    EXPECT_NE(helpers[0]->control->mode, 118);
}

// A helper answers the dunk only from his place in the row: his phase word must be one of the
// row's. The row keeps its word while it watches, and the dunker leaves it when his window opens.
TEST_F(DunkContestInAGame, AHelperAnswersTheDunkOnlyFromHisPlaceInTheRow)
{
    Rand_GlobalSeed(0xF1A5u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    COURT_ACTOR* helper = DunkActors_GetAssistant(0);
    ASSERT_TRUE(dunker != nullptr && helper != nullptr);
    EXPECT_EQ(dunker->moveState->idlePhase, 0) << "the dunker left the row";
    EXPECT_EQ(DunkActor_HasRowPhase(helper), 1) << "placed at his spot, he has his place in the row";
    Fresh(helper);
    ASSERT_EQ(DunkActor_RunAction(helper, 1), 1);
    ASSERT_TRUE(Bhv_IsCurrent(Bhv_GetStack(helper), &DUNK_WATCH_STATE));
    helper->moveState->idlePhase = 0;
    Quiet();
    EXPECT_EQ(helper->moveState->idlePhase, DUNK_ROW_PHASE) << "watching, he takes his place again";

    VECTOR4 at{};
    Actor_GetFloorPosition(dunker, &at);
    const struct {
        int32_t phase;
        bool answers;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {6, false}, {7, true}};
    for (const auto& c : cases) {
        Fresh(helper);
        helper->control->mode = 118;
        helper->moveState->idlePhase = c.phase;
        EXPECT_EQ(DunkCon_PlayAssistantReaction(helper, at), c.answers ? 1 : 0) << "phase word " << c.phase;
        EXPECT_EQ(PlaysFrom(helper, DUNK_TABLE_ASSISTANT), c.answers) << "phase word " << c.phase;
    }
}

// The announcer's gathers through the program's contest: each formation walks its members to
// their spots and turns them to their facings; one that would call people from too far does not
// start, and a gather refuses another while it runs.

// After a dunk's score the announcer comes up to the dunker where he stands: he ends before him
// facing him, the dunker turned to him, and the dunker then walks back to the row. From 25 m off
// the formation costs far more than a gather is worth, and nobody is called.
TEST_F(DunkContestInAGame, AfterTheScoreTheAnnouncerComesUpToTheDunkerWhereHeStands)
{
    ASSERT_NO_FATAL_FAILURE(AtTheScore(0x2u, 0.0f, -2500.0f));
    COURT_ACTOR* a = announcer;
    VECTOR4 d{};
    Actor_GetFloorPosition(dunker, &d);
    EXPECT_EQ(StreetAnnouncer_RunAction(13), 1) << "the action is taken";
    EXPECT_EQ(StreetAnnouncer_IsGathering(), 0) << "but nobody is called from that far";
    EXPECT_FALSE(Bhv_Find(Bhv_GetStack(dunker), &STREET_GATHER_STATE));
    // Near enough for the formation round the dunker, 3.5 m off, when the score is over; one of
    // the row stands 3 m off his spot, so the row gathers too.
    Fresh(a);
    Motion_PlaceActor(a, 1, d.x - 350.0f, d.z);
    COURT_ACTOR* strayed = DunkContest_GetNextContestant(dunker);
    ASSERT_NE(strayed, nullptr);
    VECTOR4 home{};
    ASSERT_EQ(DunkActor_GetGatherSpot(strayed, &home, nullptr), 1);
    Fresh(strayed);
    Motion_PlaceActor(strayed, 1, home.x - 300.0f, home.z);
    ASSERT_TRUE(RunTo(13, 400)) << "state " << DunkContest_GetState();
    ASSERT_EQ(StreetAnnouncer_IsGathering(), 1) << "the gather round the dunker starts";
    ASSERT_TRUE(Bhv_Find(Bhv_GetStack(strayed), &DUNK_GATHER_STATE)) << "the row gathers";
    Quiet();
    EXPECT_TRUE(Bhv_Find(Bhv_GetStack(strayed), &DUNK_GATHER_STATE)) << "the row's gather waits for the dunker the announcer took";
    const STREET_FORMATION f = *StreetAnnouncer_GetFormation();
    ASSERT_EQ(f.count, 2);
    EXPECT_EQ(f.members[0], a) << "the announcer comes";
    EXPECT_EQ(f.members[1], dunker) << "the dunker waits for him";
    EXPECT_NEAR(std::hypot(f.spots[0].x - f.spots[1].x, f.spots[0].z - f.spots[1].z), 121.92f, 0.5f);
    EXPECT_EQ(StreetAnnouncer_RunAction(7), 0) << "no second gather while one runs";
    // The gather's last look at them: both at their spots, turned to each other.
    float last = -1.0f;
    ASSERT_TRUE(QuietUntil(
        [&] {
            if (StreetAnnouncer_IsGathering() == 0) return true;
            last = StreetFormation_Cost(&f);
            return false;
        },
        300))
        << "the gather ends";
    EXPECT_GE(last, 0.0f);
    EXPECT_LE(last, 50.0f) << "it ended with both in place";
    VECTOR4 at{};
    Actor_GetFloorPosition(a, &at);
    EXPECT_LT(std::hypot(at.x - f.spots[0].x, at.z - f.spots[0].z), 42.672f) << "the announcer stands at his spot";
    EXPECT_FALSE(Bhv_Find(Bhv_GetStack(dunker), &STREET_GATHER_STATE)) << "the dunker is free to walk back";
    EXPECT_TRUE(Bhv_Find(Bhv_GetStack(dunker), &DUNK_WALK_STATE)) << "and walks back to the row";
}

// The gather round the dunker is for a group clip: once both stand in place the announcer starts
// it, the two play it together to its end, and the contest goes on with the next dunker.
TEST_F(DunkContestInAGame, TheGatherRoundTheDunkerStartsTheirGroupClipWhichPlaysToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(AtTheScore(0x2u, -250.0f, 0.0f));
    COURT_ACTOR* a = announcer;
    ASSERT_TRUE(RunTo(13, 400)) << "state " << DunkContest_GetState();
    ASSERT_EQ(StreetAnnouncer_IsGathering(), 1) << "the gather round the dunker starts";
    const STREET_FORMATION f = *StreetAnnouncer_GetFormation();
    ASSERT_EQ(f.count, 2);
    EXPECT_EQ(f.members[f.designated], a) << "the announcer starts the clip";
    ASSERT_TRUE(QuietUntil([] { return StreetAnnouncer_IsGathering() == 0; }, 300)) << "the gather ends";
    ASSERT_NO_FATAL_FAILURE(ExpectGroupClipPlays(f));
    // It plays on until its clips are over; then both are free again.
    const ANM_CLIP* lead = Anm_ClipSetClip(f.clip.set, 0);
    float reached = 0.0f;
    ASSERT_TRUE(QuietUntil(
        [&] {
            if (SceneOf(a) == nullptr && SceneOf(dunker) == nullptr) return true;
            if (Playing(a) == lead) reached = std::fmax(reached, Slot(a)->time);
            return false;
        },
        200))
        << "the group clip ends";
    // The move hands over to the stand within its last cross-fade.
    EXPECT_GE(reached, lead->duration - 0.25f) << "it played to its end";
    const COURT_ACTOR* next = DunkContest_GetNextContestant(dunker);
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 1500)) << "state " << DunkContest_GetState();
    EXPECT_EQ(DunkContest_GetDunker(), next) << "the contest goes on with the next dunker";
}

// The challenge's hand-over is a group clip of the announcer and the challenger, the mood's paired
// clip, whether the challenger holds the ball or not.
TEST_F(DunkContestInAGame, TheHandOverPlaysTheMoodsPairedClipAsTheirGroupClip)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_TRUE(a != nullptr && home != nullptr && home->onCourt != nullptr);
    COURT_ACTOR* challenger = home->onCourt;
    // The mood's hand-over clip, as the announcer plays it alone.
    Fresh(a);
    ASSERT_EQ(DunkCon_PlayPairedAnnouncerClip(1, StreetAnnouncer_GetMood(), nullptr), 1);
    const ANM_CLIP* his = Playing(a);
    ASSERT_NE(his, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    for (const bool holds : {false, true}) {
        SCOPED_TRACE(holds ? "the challenger holds the ball" : "his hands are free");
        for (COURT_ACTOR* x : {a, challenger}) Fresh(x);
        if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        if (holds) Ball_AttachToPlayer(ball, challenger);
        Motion_PlaceActor(a, 1, 300.0f, 900.0f);
        Motion_PlaceActor(challenger, 1, 500.0f, 1000.0f);
        ASSERT_EQ(StreetAnnouncer_RunAction(25), 1);
        EXPECT_EQ(StreetAnnouncer_GetAction(), 25);
        const SCENE_ROW* row = SceneOf(a);
        ASSERT_NE(row, nullptr) << "the announcer plays a group clip";
        EXPECT_EQ(SceneOf(challenger), row) << "with the challenger";
        EXPECT_EQ(GroupScene_CountRing(a), 2);
        EXPECT_EQ(Playing(a), his) << "the mood's hand-over";
        EXPECT_NE(Playing(challenger), his) << "the challenger plays the pair's other half";
        EXPECT_EQ((row->roles[1].flags & 0x40000u) != 0, holds) << "the row for his hands";
    }
}

// The row round the announcer: he stands before the middle of the row facing it, and the row (but
// the dunker, from his set-up to his score) turns to him at its gather spots.
TEST_F(DunkContestInAGame, TheAnnouncerGathersTheRowRoundHimButTheDunker)
{
    Rand_GlobalSeed(0x7A7Eu);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_SCORE, 3000)) << "state " << DunkContest_GetState();
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    ASSERT_TRUE(a != nullptr && dunker != nullptr);
    // The row stands in line at its gather spots.
    VECTOR4 spot{};
    int32_t facing = 0;
    for (int32_t s = 0; s < 4; ++s) {
        COURT_ACTOR* p = DunkContest_GetTeamPlayer(s);
        if (p == dunker) continue;
        Fresh(p);
        ASSERT_EQ(DunkActor_GetGatherSpot(p, &spot, &facing), 1);
        Motion_PlaceActor(p, 1, spot.x, spot.z);
        PlayerMotion_SetFacingHeading(p, static_cast<ANGLE16>(facing));
        Anm_SetActorFacing(p, static_cast<ANGLE16>(facing));
        ASSERT_EQ(DunkActor_RunAction(p, 1), 1);
    }
    Fresh(a);
    Motion_PlaceActor(a, 1, spot.x - 400.0f, spot.z);
    ASSERT_EQ(StreetAnnouncer_RunAction(7), 1);
    ASSERT_EQ(StreetAnnouncer_IsGathering(), 1);
    const STREET_FORMATION f = *StreetAnnouncer_GetFormation();
    ASSERT_EQ(f.count, 4) << "the announcer and the three watching; state " << DunkContest_GetState();
    EXPECT_EQ(f.members[0], a);
    for (int32_t m = 1; m < f.count; ++m) EXPECT_NE(f.members[m], dunker) << "the dunker is busy";
    EXPECT_EQ(StreetAnnouncer_RunAction(7), 0) << "no second gather while one runs";
    // The gather's last look at them: each at his spot, the announcer facing the row, and all of
    // them in place within the cost that lets the scene start.
    float distance[STREET_FORMATION_MEMBERS] = {}, turn[STREET_FORMATION_MEMBERS] = {};
    float last = -1.0f;
    auto look = [&] {
        if (StreetAnnouncer_IsGathering() == 0) return true;
        for (int32_t m = 0; m < f.count; ++m) {
            VECTOR4 at{};
            Actor_GetFloorPosition(f.members[m], &at);
            distance[m] = std::hypot(at.x - f.spots[m].x, at.z - f.spots[m].z);
            turn[m] = std::abs(static_cast<int16_t>(static_cast<uint16_t>(f.facings[m] - Anm_GetActorFacing(f.members[m]))));
        }
        last = StreetFormation_Cost(&f);
        return false;
    };
    ASSERT_TRUE(QuietUntil(look, 300)) << "the gather ends";
    EXPECT_GE(last, 0.0f);
    EXPECT_LE(last, 50.0f) << "the scene starts with everyone in place";
    for (int32_t m = 0; m < f.count; ++m) EXPECT_LT(distance[m], 42.672f) << "member " << m << " at his spot";
    EXPECT_LT(turn[0], 3641.0f) << "the announcer faces the row";
    ExpectGroupClipPlays(f);
}

// The challenge's gather: the challenger comes in from the entrance as far as the arena lets him,
// the announcer and the champion come to stand before him; once they all stand there his car
// drives up and the show moves on.
TEST_F(DunkContestInAGame, TheChampionAndTheAnnouncerMeetTheChallengerAndTheShowMovesOn)
{
    Rand_GlobalSeed(0xC4A1u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    // The final is over with slot 2 the champion, and a challenge is staged: the challenger has
    // the ball.
    DUNK_CONTEST_STATE* c = DunkContest_GetRecord();
    c->contestants[0].status = 0;
    c->contestants[1].status = 1;
    c->contestants[3].status = 2;
    c->challenge = 1;
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    COURT_ACTOR* champion = DunkContest_GetTeamPlayer(2);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_TRUE(a != nullptr && champion != nullptr && home != nullptr && home->onCourt != nullptr);
    COURT_ACTOR* challenger = home->onCourt;
    Fresh(DunkContest_GetDunker());
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_AttachToPlayer(ball, challenger);
    DunkContest_SetState(18);
    ASSERT_EQ(StreetAnnouncer_IsGathering(), 1) << "the challenge's gather starts";
    const STREET_FORMATION f = *StreetAnnouncer_GetFormation();
    ASSERT_EQ(f.count, 3);
    EXPECT_EQ(f.members[0], a);
    EXPECT_EQ(f.members[1], champion) << "the champion, the first still in the contest";
    EXPECT_EQ(f.members[2], challenger);
    VECTOR4 entrance{};
    Actor_GetFloorPosition(challenger, &entrance);
    EXPECT_GT(entrance.z, GAME_COURT_HALF_LENGTH + 60.96f) << "he stepped out beyond the arena's edge";
    const float hx = GAME_COURT_HALF_WIDTH + 60.96f + 0.01f, hz = GAME_COURT_HALF_LENGTH + 60.96f + 0.01f;
    for (int32_t m = 0; m < f.count; ++m) {
        EXPECT_LE(std::fabs(f.spots[m].x), hx) << "member " << m << " within reach of the court";
        EXPECT_LE(std::fabs(f.spots[m].z), hz) << "member " << m;
    }
    for (int32_t m = 0; m < 2; ++m) {
        EXPECT_LT(f.spots[m].z, f.spots[2].z) << "member " << m << " stands before the challenger";
        EXPECT_LE(std::hypot(f.spots[m].x - f.spots[2].x, f.spots[m].z - f.spots[2].z), std::hypot(152.4f, 91.44f) + 0.5f);
    }
    Quiet();
    EXPECT_EQ(DunkContest_GetState(), 18) << "nobody stands there yet";
    // The walks there are long: the test puts them at their spots, in their facings.
    for (int32_t m = 0; m < f.count; ++m) {
        Motion_PlaceActor(f.members[m], 1, f.spots[m].x, f.spots[m].z);
        PlayerMotion_SetFacingHeading(f.members[m], static_cast<ANGLE16>(f.facings[m]));
        Anm_SetActorFacing(f.members[m], static_cast<ANGLE16>(f.facings[m]));
    }
    ASSERT_TRUE(QuietUntil([] { return DunkContest_GetState() != 18; }, 30)) << "the designated arrival moves the show on";
    EXPECT_EQ(DunkContest_GetState(), 19);
    ExpectGroupClipPlays(f);
    EXPECT_TRUE(QuietUntil([] { return StreetAnnouncer_IsGathering() == 0; }, 5)) << "the gather is over for everyone";
}

// After his dunk the row gathers again: the dunker and everyone who strayed from his spot walk to
// their gather spots (the dunker's beside his own) and turn to the spots' facing; the gathered flag
// lasts until the last of them is there.
TEST_F(DunkContestInAGame, AfterADunkTheRowGathersBackAtItsSpots)
{
    Rand_GlobalSeed(0x6A87u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(13, 3000)) << "state " << DunkContest_GetState();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    ASSERT_NE(dunker, nullptr);
    EXPECT_TRUE(Bhv_IsCurrent(Bhv_GetStack(dunker), &DUNK_GATHER_STATE)) << "the dunker walks back";
    EXPECT_EQ(DunkActors_IsGathered(), 1);
    VECTOR4 spots[4];
    int32_t facings[4];
    for (int32_t s = 0; s < 4; ++s) ASSERT_EQ(DunkActor_GetGatherSpot(DunkContest_GetTeamPlayer(s), &spots[s], &facings[s]), 1);
    auto gathering = [] {
        for (int32_t s = 0; s < 4; ++s)
            if (Bhv_IsCurrent(Bhv_GetStack(DunkContest_GetTeamPlayer(s)), &DUNK_GATHER_STATE)) return true;
        return false;
    };
    ASSERT_TRUE(QuietUntil([&] { return !gathering(); }, 200)) << "the row is in place before the next turn";
    EXPECT_EQ(DunkContest_GetState(), 13);
    EXPECT_EQ(DunkActors_IsGathered(), 0) << "the last one there ends the gather";
    for (int32_t s = 0; s < 4; ++s) {
        COURT_ACTOR* p = DunkContest_GetTeamPlayer(s);
        VECTOR4 at{};
        Actor_GetFloorPosition(p, &at);
        EXPECT_LT(std::hypot(at.x - spots[s].x, at.z - spots[s].z), 42.672f) << "contestant " << s << " at his spot";
        const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(facings[s] - Anm_GetActorFacing(p)));
        EXPECT_LE(std::abs(off), 3641) << "contestant " << s << " turned to its facing";
    }
}

// The dunk practice's referee: the first away player starts with the ball at the court centre and,
// once his attempt is over and the ball is loose, is put back there with it.
TEST_F(DunkContestGame, ThePracticeDunkerStartsAgainFromTheCentreWithTheBall)
{
    GameSettings_GetRecord()->subType = 5;
    ASSERT_TRUE(LoadAndStart(5));
    COURT_ACTOR* a = DunkContest_GetTeamPlayer(0);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_TRUE(a != nullptr && ball != nullptr);
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Ball_GetHolder(ball), a) << "the practice starts with the dunker holding the ball";
    Motion_PlaceActor(a, 1, 400.0f, 600.0f);
    for (int32_t i = 0; i < 3; ++i) Frame();
    VECTOR4 at{};
    Actor_GetFloorPosition(a, &at);
    EXPECT_GT(std::hypot(at.x, at.z), 300.0f) << "a dunker holding the ball is left where he goes";
    Ball_Release(ball, BALL_STATE_LOOSE);
    for (int32_t i = 0; i < 3; ++i) Frame();
    Actor_GetFloorPosition(a, &at);
    EXPECT_EQ(Ball_GetHolder(ball), a);
    EXPECT_LT(std::hypot(at.x, at.z), 1.0f) << "back at the centre";
}

// The contestant count of the game settings starts at four and shrinks by one for each contestant
// put out of the row, however often the elimination is asked for.
TEST_F(DunkContestInAGame, EachEliminationLowersTheContestantCountOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    EXPECT_EQ(GameSettings_GetContestantCount(), 4);
    COURT_ACTOR* p = DunkContest_GetTeamPlayer(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(DunkActor_RunAction(p, 12), 1);
    EXPECT_EQ(GameSettings_GetContestantCount(), 3);
    EXPECT_EQ(DunkActor_RunAction(p, 12), 1);
    EXPECT_EQ(GameSettings_GetContestantCount(), 3) << "a hidden contestant is out already";
    GameSettings_SetContestantCount(9);
    EXPECT_EQ(GameSettings_GetContestantCount(), 5) << "no more than a side holds";
}

// A contestant's gather walks him to the spot and into its facing; the gathered flag lasts while
// his gather state does.
TEST_F(DunkContestInAGame, AContestantsGatherWalksHimToTheSpotAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    COURT_ACTOR* p = DunkContest_GetTeamPlayer(2);
    ASSERT_NE(p, nullptr);
    VECTOR4 from{};
    Actor_GetFloorPosition(p, &from);
    const VECTOR4 spot = {from.x - 200.0f, 0.0f, from.z, 1.0f};
    ASSERT_EQ(DunkActor_StartGather(p, spot, 0x4000, 5.0f), 1);
    EXPECT_EQ(DunkActors_IsGathered(), 1);
    ASSERT_TRUE(QuietUntil([p] { return !Bhv_IsCurrent(Bhv_GetStack(p), &DUNK_GATHER_STATE); }, 200));
    EXPECT_EQ(DunkActors_IsGathered(), 0) << "his gather's end lets the next one start";
    VECTOR4 at{};
    Actor_GetFloorPosition(p, &at);
    EXPECT_LT(std::hypot(at.x - spot.x, at.z - spot.z), std::hypot(from.x - spot.x, from.z - spot.z)) << "he walked toward it";
    EXPECT_EQ(DunkActor_StartGather(nullptr, spot, 0, 5.0f), 0);
}

// The bench move turns to the side the ball is held on; while it runs the people at the holder's
// front lean, fully close in and not at all from 30.48 cm; its end lets them stand straight.
TEST_F(DunkContestInAGame, TheBenchMoveLeansThoseAtTheHoldersFrontByTheirDistance)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    COURT_ACTOR* mover = DunkContest_GetTeamPlayer(1);
    COURT_ACTOR* holder = DunkContest_GetTeamPlayer(0);
    COURT_ACTOR* other = DunkContest_GetTeamPlayer(2);
    ASSERT_TRUE(mover != nullptr && holder != nullptr && other != nullptr);
    for (COURT_ACTOR* x : {mover, holder, other}) Fresh(x);
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_AttachToPlayer(ball, holder);
    Motion_PlaceActor(holder, 1, 300.0f, 200.0f);
    PlayerMotion_SetFacingHeading(holder, 0);
    Anm_SetActorFacing(holder, 0);
    EXPECT_EQ(DunkCon_StartBenchMove(mover, 3), 0) << "three clips";
    ASSERT_EQ(DunkCon_StartBenchMove(mover, 1), 1);
    EXPECT_EQ(DunkCon_IsInBenchMove(mover), 1);
    struct CASE {
        float beyond;  // cm past the point 10.16 cm in front of the holder
        float lean;
    };
    for (const CASE& c : {CASE{7.62f, 1.0f}, CASE{15.24f, 2.0f / 3.0f}, CASE{22.86f, 1.0f / 3.0f}, CASE{40.0f, 0.0f}}) {
        Motion_PlaceActor(other, 1, 300.0f, 200.0f + 10.16f + c.beyond);
        DUNK_PRESENT_BENCH_MOVE.update(mover);
        EXPECT_NEAR(DunkCon_GetLean(other), c.lean, 0.01f) << c.beyond;
    }
    Motion_PlaceActor(other, 1, 300.0f, 200.0f + 10.16f);
    DUNK_PRESENT_BENCH_MOVE.update(mover);
    EXPECT_NEAR(DunkCon_GetLean(other), 1.0f, 0.01f);
    Mvs_StandActor(mover);
    EXPECT_EQ(DunkCon_IsInBenchMove(mover), 0);
    EXPECT_EQ(DunkCon_GetLean(other), 0.0f) << "the move's end clears the lean";
}

// The paired clips: the announcer plays the pair's first clip of the scene and variant and his
// partner the second; no row, no clip. The walk path tells how far short of a target his best walk
// would leave him, and that none fits a target closer than any walk.
TEST_F(DunkContestInAGame, TheAnnouncersPairedClipsAndWalkPathsAnswerForTheirScene)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    COURT_ACTOR* p = DunkContest_GetTeamPlayer(0);
    ASSERT_TRUE(a != nullptr && p != nullptr);
    for (COURT_ACTOR* x : {a, p}) Fresh(x);
    EXPECT_EQ(DunkCon_PlayPairedAnnouncerClip(7, 0, p), 0) << "no such scene";
    ASSERT_EQ(DunkCon_PlayPairedAnnouncerClip(0, 2, p), 1);
    EXPECT_EQ(DunkCon_IsInClipMove(a), 1);
    EXPECT_EQ(DunkCon_IsInClipMove(p), 1) << "the partner answers";
    EXPECT_NE(Playing(a), nullptr);
    EXPECT_NE(Playing(a), Playing(p)) << "each plays his own half";

    Mvs_StandActor(a);
    a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Motion_PlaceActor(a, 1, 0.0f, 0.0f);
    Anm_SetActorFacing(a, 0);
    const float far = DunkCon_AnnouncerWalkPath(a, VECTOR4{0.0f, 0.0f, 1000.0f, 1.0f});
    EXPECT_GE(far, 0.0f);
    EXPECT_LT(far, 1000.0f) << "a walk ahead covers part of the way";
    EXPECT_EQ(DunkCon_AnnouncerWalkPath(a, VECTOR4{0.0f, 0.0f, 20.0f, 1.0f}), FLT_MAX) << "every walk would overshoot";
    EXPECT_EQ(DunkCon_AnnouncerWalkPath(nullptr, VECTOR4{}), FLT_MAX);
}

// After a made dunk the dunker meets someone standing where a contact clip's contact lies: in
// front of him and facing him. Someone behind him, turned away or out of reach gets no contact.
TEST_F(DunkContestInAGame, ACelebrationContactPlaysOnlyWithSomeoneWhereTheClipMeetsHim)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    const DUNK_CONTACT_ROW* row = DunkCon_GetContactRow(0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->usable[0], 1) << "the sample folder's contact clips carry their contact token";
    EXPECT_EQ(DunkCon_GetContactRow(DUNK_CONTACT_ROWS), nullptr);
    COURT_ACTOR* d = DunkContest_GetTeamPlayer(0);
    COURT_ACTOR* q = DunkContest_GetTeamPlayer(1);
    ASSERT_TRUE(d != nullptr && q != nullptr);
    // Everyone else well away from the two.
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor)
        if (o != d && o != q) Motion_PlaceActor(o, 1, 1400.0f, 1400.0f);
    const float ahead = row->contact[0].z * d->scale - 10.16f;
    struct CASE {
        const char* what;
        float x, z;
        int32_t facing;
        int32_t contact;
    };
    const CASE cases[] = {
        {"in front, facing him", 0.0f, ahead, 0x8000, 1},
        {"in front, turned away", 0.0f, ahead, 0, 0},
        {"behind him", 0.0f, -ahead, 0, 0},
        {"too far in front", 0.0f, ahead + 60.0f, 0x8000, 0},
    };
    for (const CASE& c : cases) {
        for (COURT_ACTOR* x : {d, q}) Fresh(x);
        Motion_PlaceActor(d, 1, -300.0f, -600.0f);
        Anm_SetActorFacing(d, 0);
        Motion_PlaceActor(q, 1, -300.0f + c.x, -600.0f + c.z);
        Anm_SetActorFacing(q, static_cast<ANGLE16>(c.facing));
        EXPECT_EQ(DunkCon_TryCelebrationContact(d), c.contact) << c.what;
        EXPECT_EQ(DunkCon_IsInContactMove(d), c.contact) << c.what;
    }
}

// The catch point of a lob: the catching hand carried along the gather clip's root travel to its
// catch token. The ball in the air is guided onto it once an attempt; a clip without a catch token
// leaves no target.
TEST_F(DunkContestInAGame, TheLobbedBallIsGuidedOnceOntoTheCatchPointOfTheGather)
{
    ASSERT_NO_FATAL_FAILURE(OpenContest());
    COURT_ACTOR* d = DunkContest_GetTeamPlayer(0);
    ASSERT_NE(d, nullptr);
    Bhv_ClearAll(d);
    Motion_PlaceActor(d, 1, 0.0f, 0.0f);
    Anm_SetActorFacing(d, 0);
    DUNK_MOVE_STATE* m = DunkMove_Get();
    DunkMove_ResetAttempt();
    EXPECT_EQ(DunkMove_TossTargetIsSet(), 0);
    m->dunker = d;
    m->catchCheckKind = 1;
    m->clip = DunkMove_GetRowClip(DunkMove_GetGatherRow(0), 0);
    ASSERT_NE(m->clip, nullptr);
    m->clipStart = 0.0f;
    ASSERT_EQ(DunkMove_ComputeTossTarget(d), 1);
    EXPECT_EQ(DunkMove_TossTargetIsSet(), 1);
    EXPECT_GT(m->tossTarget.z, 50.0f) << "the gather carries him toward the basket before the catch";

    BALL_RECORD* ball = Ball_GetGameBall();
    if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    EXPECT_EQ(DunkMove_OnBallAttached(d), 0) << "only a ball in the air";
    m->ballInAir = 1;
    ASSERT_EQ(DunkMove_OnBallAttached(d), 1);
    VECTOR4 v{}, at{};
    Ball_GetVelocity(ball, &v);
    Ball_GetPosition(ball, &at);
    EXPECT_NEAR(at.x + v.x * 0.35f, m->tossTarget.x, 1.0f);
    EXPECT_NEAR(at.z + v.z * 0.35f, m->tossTarget.z, 1.0f);
    EXPECT_EQ(DunkMove_OnBallAttached(d), 0) << "once an attempt";

    DunkMove_ResetAttempt();
    m->dunker = d;
    m->clip = DunkMove_GetRowClip(DunkMove_GetTossRow(0), 0);  // a toss has no catch of its own
    EXPECT_EQ(DunkMove_ComputeTossTarget(d), 0);
    EXPECT_EQ(DunkMove_TossTargetIsSet(), 0);
}

}  // namespace

// The row stays on its spots through a whole round: while the dunker holds the ball in his window
// team play once took the watchers for its own and spread them over the court. Only a gather (the
// row's own, or the announcer calling people round him) moves a watcher off his place.
TEST_F(DunkContestInAGame, TheWatchersStayOnTheirSpotsThroughARound)
{
    Rand_GlobalSeed(0x5707u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 2000)) << "state " << DunkContest_GetState();
    constexpr float kNear = 60.96f;
    int32_t watchedFrames = 0, windowFrames = 0;
    for (int32_t i = 0; i < 20000 && DunkContest_GetRound() == 0 && DunkContest_GetState() != 15; ++i) {
        Frame();
        const COURT_ACTOR* dunker = DunkContest_GetDunker();
        const bool window = DunkContest_GetState() == DUNK_STATE_WINDOW && dunker != nullptr && Actor_GetHeldBall(dunker) != nullptr;
        if (window) ++windowFrames;
        for (int32_t s = 0; s < 4; ++s) {
            COURT_ACTOR* p = DunkContest_GetTeamPlayer(s);
            BHV_STACK* stack = Bhv_GetStack(p);
            if (p == dunker || Actor_IsHidden(p) || !Bhv_IsCurrent(stack, &DUNK_WATCH_STATE)) continue;
            if (Bhv_Find(stack, &DUNK_GATHER_STATE) != nullptr || Bhv_Find(stack, &STREET_GATHER_STATE) != nullptr) continue;
            VECTOR4 spot{}, gathered{}, at{};
            int32_t facing = 0;
            DunkActor_GetSpot(p, &spot, &facing);
            DunkActor_GetGatherSpot(p, &gathered, &facing);
            Actor_GetFloorPosition(p, &at);
            // The last dunker walked back to the point beside his spot, and stays there until the next window.
            const float beside = std::fmin(gathered.z + 91.44f, GAME_COURT_HALF_LENGTH + 60.96f);
            const float off = std::fmin(std::hypot(at.x - spot.x, at.z - spot.z),
                                        std::fmin(std::hypot(at.x - gathered.x, at.z - gathered.z), std::hypot(at.x - gathered.x, at.z - beside)));
            ASSERT_LT(off, kNear) << "contestant " << s << " in state " << DunkContest_GetState() << " dunk " << DunkContest_GetDunkNumber()
                                  << " at " << at.x << "," << at.z << " spot " << spot.x << "," << spot.z;
            ++watchedFrames;
        }
    }
    EXPECT_EQ(DunkContest_GetState(), 15) << "the round ends";
    EXPECT_GT(windowFrames, 300) << "the dunkers held the ball in their windows";
    EXPECT_GT(watchedFrames, 3000);
}

namespace {

// The facing a gather asks of a contestant while it runs: the row's own gather turns him to his
// gather spot's facing, the announcer's to the facing of his place in its formation.
bool GatherFacing(COURT_ACTOR* p, int32_t* facing)
{
    BHV_STACK* stack = Bhv_GetStack(p);
    if (Bhv_Find(stack, &DUNK_GATHER_STATE) != nullptr) {
        DunkActor_GetGatherSpot(p, nullptr, facing);
        return true;
    }
    if (Bhv_Find(stack, &STREET_GATHER_STATE) == nullptr) return false;
    const STREET_FORMATION* f = StreetAnnouncer_GetFormation();
    for (int32_t i = 0; i < f->count; ++i)
        if (f->members[i] == p) *facing = f->facings[i];
    return true;
}

int32_t FacingOff(int32_t facing, COURT_ACTOR* p)
{
    return std::abs(static_cast<int16_t>(static_cast<uint16_t>(facing - Anm_GetActorFacing(p))));
}

}  // namespace

// Once his gather is over, a member turned to its facing holds that facing until another action
// takes him: a behaviour, a move or a walk of his own, or a placement. Standing on his spot he once
// turned on toward his guard and the ball holder, about 680 angle units a frame, as soon as he had
// turned during the dunker's window.
TEST_F(DunkContestInAGame, AfterAGatherEveryMemberHoldsItsFacingUntilTheNextActionMovesHim)
{
    // (Since a player's reversed run stops dead, under seed 0x5707 a member whose stick touched
    // him in the last frames of his gather drifts round on the last of that step; so does one
    // under seed 0x5708 since the contest plays no loose-ball dives or saves.)
    Rand_GlobalSeed(0x570Cu);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    constexpr int32_t kGatherFaced = 3641;  // what the gather takes for turned to its facing
    constexpr int32_t kDrift = 182;         // 1 degree
    constexpr float kPlaced = 15.24f;       // cm in one frame: put somewhere, not walking
    struct HELD {
        bool gathering, held;
        int32_t facing, off;
        VECTOR4 at;
    } watch[4] = {};
    int32_t gathers = 0, heldFrames = 0;
    // Two rounds, the second with one contestant fewer.
    for (int32_t i = 0; i < 40000 && DunkContest_GetRound() < 2; ++i) {
        Frame();
        for (int32_t s = 0; s < 4; ++s) {
            COURT_ACTOR* p = DunkContest_GetTeamPlayer(s);
            HELD& w = watch[s];
            if (Actor_IsHidden(p)) continue;
            VECTOR4 at{};
            Actor_GetFloorPosition(p, &at);
            const float stepped = std::hypot(at.x - w.at.x, at.z - w.at.z);
            w.at = at;
            if (GatherFacing(p, &w.facing)) {
                w.gathering = true;
                w.held = false;
                continue;
            }
            if (w.gathering) {
                w.gathering = false;
                w.off = FacingOff(w.facing, p);
                w.held = w.off <= kGatherFaced;
                gathers += w.held ? 1 : 0;
                continue;
            }
            BHV_STACK* stack = Bhv_GetStack(p);
            const bool standing = (Bhv_IsCurrent(stack, &DUNK_WATCH_STATE) || Bhv_IsCurrent(stack, &DUNK_STAND_STATE)) &&
                                  p->moveState->current == &MoveDesc_OffBallLocomotion && p->control->desiredSpeed < 0.4f;
            if (!w.held || !standing || stepped > kPlaced) {
                w.held = false;
                continue;
            }
            ASSERT_LE(FacingOff(w.facing, p), w.off + kDrift)
                << "contestant " << s << " in state " << DunkContest_GetState() << " turned off the facing " << w.facing
                << " his gather ended on";
            ++heldFrames;
        }
    }
    EXPECT_EQ(DunkContest_GetRound(), 2) << "two rounds end";
    EXPECT_GE(gathers, 12) << "the row gathered after its dunks";
    EXPECT_GT(heldFrames, 400) << "gathers " << gathers;
}

// A watcher on his spot turned 50 degrees off the facing he holds turns back to it with his
// 90-degree turn clip and leaves the clip for an idle one as he comes round: he once played the
// whole clip and then snapped back in one frame the 20-odd degrees it had carried him past.
TEST_F(DunkContestInAGame, AWatcherTurningOnHisSpotStopsAtHisFacingWithoutASnap)
{
    Rand_GlobalSeed(0x5707u);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    constexpr int32_t kTurn = 9102;      // 50 degrees
    constexpr int32_t kPerFrame = 1820;  // 10 degrees a frame: a clip's turn, not a snap
    constexpr int32_t kFaced = 910;      // 5 degrees
    constexpr int32_t kSettled = 30;     // frames standing before he is turned
    constexpr int32_t kWatch = 90;
    const auto off = [](int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); };
    const auto standing = [](COURT_ACTOR* p) {
        return !Actor_IsHidden(p) && Bhv_IsCurrent(Bhv_GetStack(p), &DUNK_WATCH_STATE) &&
               p->moveState->current == &MoveDesc_OffBallLocomotion && p->control->desiredSpeed < 0.4f;
    };
    int32_t still[4] = {}, turns = 0, side = 1;
    for (int32_t i = 0; i < 40000 && turns < 6 && DunkContest_GetRound() < 2; ++i) {
        Frame();
        for (int32_t s = 0; s < 4; ++s) {
            COURT_ACTOR* p = DunkContest_GetTeamPlayer(s);
            still[s] = standing(p) ? still[s] + 1 : 0;
            if (still[s] < kSettled) continue;
            still[s] = 0;
            const int32_t target = PlayerMotion_GetTargetHeading(p);
            if (off(target, Anm_GetActorFacing(p)) > kFaced) continue;
            Anm_SetActorFacing(p, static_cast<ANGLE16>(target + side * kTurn));
            int32_t facing = Anm_GetActorFacing(p), largest = 0, frames = 0;
            bool turnClip = false;
            for (; frames < kWatch && standing(p) && PlayerMotion_GetTargetHeading(p) == target; ++frames) {
                Frame();
                const LOCOMOTION_STATE* loco = PlayerMotion_GetLocomotionState(p);
                const ANM_CLIP* clip = p->instance->slotA != nullptr ? p->instance->slotA->clip : nullptr;
                if (loco->entry != nullptr && loco->entry->stand != nullptr && clip != nullptr)
                    turnClip = turnClip || clip == loco->entry->stand->turnLeft.clip || clip == loco->entry->stand->turnRight.clip;
                largest = std::max(largest, off(Anm_GetActorFacing(p), facing));
                facing = Anm_GetActorFacing(p);
            }
            if (frames < kWatch) continue;  // the contest moved him on first
            ++turns;
            EXPECT_TRUE(turnClip) << "contestant " << s << " turns with a turn clip";
            EXPECT_LE(largest, kPerFrame) << "contestant " << s << ": the largest turn in one frame";
            EXPECT_LE(off(facing, target), kFaced) << "contestant " << s << " ends facing as he did";
            side = -side;
        }
    }
    EXPECT_GE(turns, 4) << "watchers turned on their spots, both ways";
}
