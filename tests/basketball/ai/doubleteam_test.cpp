/*
 * Exercises a two-man trap on the ball handler from the chance of its being sprung, through the
 * hold, to the outcome that ends it. A fixture builds three actors, two teams, one ball and one
 * synthetic animation set, then binds that set into the global move tables. Tests usually spring
 * the trap directly, set input or clip time by hand, call the update function themselves and read
 * the current moves, trap records and ball. Since the tables, actor list and game state are global
 * and point into the fixture, set-up must link them and tear-down must unlink them before the
 * fixture goes.
 */
#include "basketball/code/ai/doubleteam.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/defence_setup.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"
#include "basketball/code/ai/whistles.h"
#include "tests/support/drill_probe.h"

namespace {

// Angles here are integers with 65536 units to a full turn, so 90 degrees gives 16384 and 180
// gives 32768, the 0x8000 stored for the defenders in the set. Rounding to nearest rather than
// truncating keeps positive and negative angles symmetric.
int32_t Degrees(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }
// Clip and set references are stored as 32-bit words, so a pointer is narrowed here and must fit
// in 32 bits to be found again. A null pointer gives 0, which BindAll(nullptr) uses to empty the
// rows.
uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// A three-participant set in its loaded form: the handler at the origin of the set, the two
// defenders 80 cm to his sides and 60 cm ahead, facing him.
struct TRIPLE_SET {
    // Count and entries must stay in this order with nothing between them, because Set()
    // reinterprets the same memory instead of copying it. The pointer it returns is therefore good
    // only as long as this object lives.
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[3];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// The handler with the ball at (x, z) facing +z, the first defender ahead on his left, the
// second ahead on his right; every double-team table plays the one set.
class DoubleTeam : public ::testing::Test {
protected:
    // The order matters: global state is blanked first, then the actors are linked, then the clips
    // are made and bound, and the ball comes last because it is attached to a handler who must
    // already be placed. The fixed seed makes the random outcomes repeat from run to run.
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        Rand_GlobalSeed(7);
        SetFrameTime(1.0f / 60.0f);
        Anm_InitChannels();
        Actor_CreatePlayers(0, 0);  // no pool player may show our clips
        Mvs_SetMoveTable(Mvs_GetModeTable());
        Mvs_DoubleTeamResetAll();
        // Gives each actor what the move code reads through him: a current move, a contact record,
        // a roster entry and a game record that point at each other. nextActor chains 0 to 1 to 2
        // and ends in null. Equal ratings of 50 leave the trap chance to the curve alone.
        for (int32_t i = 0; i < 3; ++i) {
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].actor.contact = &contacts[i];
            a[i].actor.index = i;
            a[i].actor.ballMask = ~0u;
            a[i].actor.nextActor = i + 1 < 3 ? &a[i + 1].actor : nullptr;
            a[i].actor.owner = reinterpret_cast<intptr_t>(&roster[i]);
            roster[i].gameRecord = &records[i];
            records[i].rosterPlayer = &roster[i];
            for (int32_t& r : records[i].ratingCache) r = 50;
        }
        a[0].actor.team = &offence;
        a[1].actor.team = a[2].actor.team = &defence;
        offence.opponent = &defence;
        defence.opponent = &offence;
        // The defence's court list is separate from the list of all actors and runs through
        // listLinkB, from the first defender to the second. The offence's list stays empty here;
        // the pass-out test fills it when it needs a teammate.
        defence.onCourt = &a[1].actor;
        a[1].actor.listLinkB = reinterpret_cast<intptr_t>(&a[2].actor);
        Actor_SetAllActors(&a[0].actor);
        Game_GetState()->phase = PHASE_LIVE;
        // A fresh possession: the back-court rule, whose count an earlier game can leave run out,
        // refuses no pass out of the trap here.
        Game_GetState()->possessionChanged = 1;
        Game_GetState()->offence = &offence;
        Game_GetState()->defence = &defence;

        // The handler's clip differs from the defenders' by two extra tokens, one at the start and
        // one at 0.3 s. It is built apart from Clip(), which returns the plain one-second clip.
        CLIP_WRITER_CLIP held = ClipFixture_OneSecond();
        held.tokens.push_back({20, 0.0f, {}});
        held.tokens.push_back({16, 0.3f, {}});
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(held)));
        const ANM_CLIP* handlerClip = clips.back()->Loaded();
        // With the handler at the origin, each defender stands at the root of 80 squared plus 60
        // squared, 100 cm away, about 53 degrees to either side of straight ahead. PlaceTrio
        // repeats these offsets so that the actors already stand where the set wants them.
        set.count = 3;
        set.entries[0] = {Address(handlerClip), 0.0f, 0.0f, 0};
        set.entries[1] = {Address(Clip()), -80.0f, 60.0f, 0x8000};
        set.entries[2] = {Address(Clip()), 80.0f, 60.0f, 0x8000};
        BindAll(set.Set());

        Ball_CreatePool(1);
        ball = Ball_GetList();
        // The ball's physics is pointed at the fixture's own body, so a test can read the launch
        // velocity straight from it.
        ball->physics = &body;
        Ball_SetGameBall(ball);
        PlaceTrio(0.0f, 0.0f);
        Ball_AttachToPlayer(ball, &a[0].actor);
    }
    void TearDown() override
    {
        // The move tables outlive the fixture and hold the address of its set, so they are emptied
        // before anything else is taken down. The team pointers and the actor list are cleared
        // further on for the same reason.
        BindAll(nullptr);
        Anm_InitChannels();
        Ball_SetGameBall(nullptr);
        Ball_ReleasePool();
        Mvs_SetMoveTable(nullptr);
        Game_GetState()->phase = PHASE_NONE;
        Game_GetState()->offence = nullptr;
        Game_GetState()->defence = nullptr;
        DefenceSetup_Clear();
        Actor_ClearAllActors();
        TimerRoot_Clear();
        Mvs_DoubleTeamResetAll();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    const ANM_CLIP* Clip()
    {
        // Each clip is held through its own unique_ptr, so its address stays put when the vector
        // grows. That matters because the set keeps bare addresses of clips made earlier.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    // Points every row of both trap tables and of each resolution table at the one set, so
    // whichever row the code picks, it plays the same clips. The second slot is for the mirrored
    // set and stays 0, so no mirrored variant can be picked.
    static void BindAll(const SYNC_ANIM_SET* s)
    {
        auto bind = [&](DOUBLE_TEAM_TABLE* t) {
            for (int32_t r = 0; r < t->count; ++r) {
                t->rows[r].sets[0] = Address(s);
                t->rows[r].sets[1] = 0;
            }
        };
        bind(Mvs_GetDoubleTeamTrapTable(0));
        bind(Mvs_GetDoubleTeamTrapTable(1));
        for (int32_t k = 0; k < DOUBLE_TEAM_RESOLUTIONS; ++k) bind(Mvs_GetDoubleTeamResolutionTable(k));
    }
    // Puts an actor at rest on the floor with the given facing in degrees. The ball is not moved
    // with him, which is why PlaceTrio sets the body's position itself.
    void Place(int32_t i, float x, float z, float facing)
    {
        a[i].motion.current.position = {x, 0.0f, z, 1.0f};
        a[i].motion.current.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
        Anm_SetActorFacing(&a[i].actor, Degrees(facing));
    }
    void PlaceTrio(float x, float z)
    {
        Place(0, x, z, 0.0f);
        Place(1, x - 80.0f, z + 60.0f, 180.0f);
        Place(2, x + 80.0f, z + 60.0f, 180.0f);
        body.position = {x, 100.0f, z, 1.0f};
    }
    // Every participant back to standing, the ball back with the handler where he stands.
    void StandAll()
    {
        // The lock is cleared before the standing move is started, so that one left by a trap is
        // not carried along. Positions, requested moves and the possession's trap count are not
        // touched here; tests that need those fresh reset them separately. Attaching is skipped
        // when the handler still has the ball.
        for (TEST_ACTOR& t : a) {
            t.moveState.lock = 0;
            Mvs_StartMove(&t.actor, &MoveDesc_Stand);
        }
        if (ball->holder != &a[0].actor) Ball_AttachToPlayer(ball, &a[0].actor);
    }
    // Springs the trap without consulting the chance, and returns 1 when it started and 0 when it
    // was refused. A quick handler may already be splitting it when this returns 1.
    int32_t Trap() { return Mvs_TryStartDoubleTeam(&a[0].actor, &a[1].actor, &a[2].actor); }
    bool In(int32_t i, const MOVE_DESCRIPTOR* d) const { return a[i].moveState.current == d; }
    const DOUBLE_TEAM_RECORD* Record(int32_t i) { return Mvs_GetDoubleTeamRecord(&a[i].actor); }
    // Sets the playing clip's time directly, so a test can jump to a moment of the hold without
    // playing frames. It needs a clip in slotA, so it is called after a trap has started.
    void SetClipTime(int32_t i, float t) { a[i].instance.slotA->time = t; }

    TEST_ACTOR a[3];
    TEST_ACTOR mate;
    PLAYER_RECORD mateRoster{};
    PLAYER_GAME_RECORD mateRecord{};
    CONTACT_RECORD mateContact{};
    PLAYER_RECORD roster[3]{};
    PLAYER_GAME_RECORD records[3]{};
    CONTACT_RECORD contacts[3]{};
    TEAM_AI_RECORD offence{}, defence{};
    TRIPLE_SET set{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    BALL_RECORD* ball = nullptr;
    BALL_BODY body{};
};

// Trap() springs regardless of the chance, so the test can count traps without depending on a
// draw. A first chance of 0.52 would run 0.52, 0.26, 0.13, 0.065 and, after the fourth trap,
// 0.0325. Dividing by a power of two is exact in floating point, which allows the plain equality
// at 16.
TEST_F(DoubleTeam, EveryTrapOfAPossessionHalvesTheNextChance)
{
    const float first = Mvs_DoubleTeamTrapChance(&a[0].actor, &a[1].actor, &a[2].actor);
    ASSERT_GT(first, 0.5f) << "equal ratings sit between the curve's knots -10 and 20";
    ASSERT_LT(first, 0.55f);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(Mvs_DoubleTeamTrapChance(&a[0].actor, &a[1].actor, &a[2].actor), first / static_cast<float>(1 << k))
            << "trap " << k + 1;
        ASSERT_EQ(Trap(), 1) << "trap " << k + 1;
        EXPECT_TRUE(In(0, &MoveDesc_DoubleTeamTrap) && In(1, &MoveDesc_DoubleTeamTrap) && In(2, &MoveDesc_DoubleTeamTrap));
        EXPECT_EQ(Record(1)->handler, &a[0].actor);
        EXPECT_EQ(Record(2)->resolution, DOUBLE_TEAM_TRAPPING);
        StandAll();
    }
    EXPECT_EQ(Mvs_DoubleTeamTrapChance(&a[0].actor, &a[1].actor, &a[2].actor), first / 16.0f) << "four traps sprung";
    Mvs_DoubleTeamNewPossession();
    EXPECT_FLOAT_EQ(Mvs_DoubleTeamTrapChance(&a[0].actor, &a[1].actor, &a[2].actor), first) << "a new possession";
}

// The first call may take one number from the generator, so next holds the second number of seed
// 3. Reseeding and discarding one number puts the generator just before that value. If any of the
// ten repeated calls drew again, the final comparison would see a later number.
TEST_F(DoubleTeam, TheCachedDrawRepeatsForTheSameTrioInEitherOrder)
{
    Rand_GlobalSeed(3);
    const int32_t drawn = Mvs_DoubleTeamChance(&a[0].actor, &a[1].actor, &a[2].actor);
    const float next = Rand_GlobalNextFloat();
    Rand_GlobalSeed(3);
    Rand_GlobalNextFloat();
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(Mvs_DoubleTeamChance(&a[0].actor, &a[2].actor, &a[1].actor), drawn);
        EXPECT_EQ(Mvs_DoubleTeamChance(&a[0].actor, &a[1].actor, &a[2].actor), drawn);
    }
    EXPECT_EQ(Rand_GlobalNextFloat(), next) << "no further draw while nothing changes";
}

TEST_F(DoubleTeam, ATrapRefusesWithoutTheBallOrWithADefenderOutOfReach)
{
    // The first row passes and every later row changes one condition, so a refusal can be laid to
    // that condition. At x 210 and z 60 the second defender is about 218 cm from the handler,
    // against 100 cm in the row that starts.
    struct CASE {
        const char* what;
        float secondX;
        bool ball;
        int32_t phase;
        int32_t gameType;
        int32_t started;
    };
    const CASE cases[] = {
        {"in reach", 80.0f, true, PHASE_LIVE, 0, 1},
        {"second defender 2.2 m away", 210.0f, true, PHASE_LIVE, 0, 0},
        {"no ball", 80.0f, false, PHASE_LIVE, 0, 0},
        {"not live play", 80.0f, true, PHASE_DEAD_BALL, 0, 0},
        {"a special event", 80.0f, true, PHASE_LIVE, 8, 0},
    };
    for (const CASE& k : cases) {
        // Runs first in each round because the previous one may have left a trap running or the
        // ball loose.
        StandAll();
        Place(2, k.secondX, 60.0f, 180.0f);
        if (!k.ball) Ball_Release(ball, BALL_STATE_LOOSE);
        Game_GetState()->phase = k.phase;
        GameSettings_GetRecord()->gameType = k.gameType;
        EXPECT_EQ(Trap(), k.started) << k.what;
        Game_GetState()->phase = PHASE_LIVE;
        GameSettings_GetRecord()->gameType = 0;
    }
}

TEST_F(DoubleTeam, ALongTrapWithoutATapEndsInTheTieUpAndATappedOneMayEndInASteal)
{
    int32_t steals[2] = {0, 0};
    // The loop value serves both as the switch for tapping and as the expected tap count. The tap
    // is one update with the request set, after which the request is cleared so that it cannot
    // count twice.
    for (int32_t taps = 0; taps < 2; ++taps) {
        for (int32_t trial = 0; trial < 40; ++trial) {
            StandAll();
            Mvs_DoubleTeamNewPossession();
            ASSERT_EQ(Trap(), 1);
            if (taps != 0) {
                a[1].control.requestedMove = 96;
                Mvs_DoubleTeamTrapUpdate(&a[1].actor);
                a[1].control.requestedMove = 0;
                EXPECT_TRUE(In(1, &MoveDesc_DoubleTeamTrap)) << "a tap only counts";
            }
            EXPECT_EQ(Mvs_GetDoubleTeamState()->taps, taps);
            // The two clip times sit on either side of the 1.5 s limit: at 1.4 the update must
            // leave the trap alone, at 1.51 it must choose an outcome.
            SetClipTime(0, 1.4f);
            Mvs_DoubleTeamTrapUpdate(&a[0].actor);
            ASSERT_TRUE(In(0, &MoveDesc_DoubleTeamTrap)) << "held under 1.5 s";
            SetClipTime(0, 1.51f);
            Mvs_DoubleTeamTrapUpdate(&a[0].actor);
            ASSERT_TRUE(In(0, &MoveDesc_DoubleTeamResolution));
            const int32_t r = Record(0)->resolution;
            ASSERT_TRUE(r == DOUBLE_TEAM_HELD || r == DOUBLE_TEAM_STEAL) << r;
            EXPECT_EQ(Record(1)->resolution, r);
            if (r == DOUBLE_TEAM_STEAL) ++steals[taps];
        }
    }
    EXPECT_EQ(steals[0], 0) << "no tap: never the long-trap steal";
    // At 0.4 about 16 of 40 trials end in a steal. The bounds of 4 and 30 are wide, so they check
    // that the curve is in use and not its exact value.
    EXPECT_GT(steals[1], 4) << "a tap: the steal curve at rating 50 gives 0.4";
    EXPECT_LT(steals[1], 30);
}

// A looping trap clip's time starts over, and a trap whose clip ends is sprung again on the
// same handler: the trap is long by the time he has been held, so it still ends.
TEST_F(DoubleTeam, ATrapWhoseClipStartsOverStillEndsAfterItsTimeAndIsNotSprungAgainAtOnce)
{
    for (const bool sprungAgain : {false, true}) {
        SCOPED_TRACE(sprungAgain ? "sprung again" : "looping clip");
        StandAll();
        Mvs_DoubleTeamNewPossession();
        ASSERT_EQ(Trap(), 1);
        int32_t frames = 0;
        // At 60 frames a second the limit of 1.5 s is 90 frames, hence the window of 85 to 95. The
        // clip time wraps at 0.5 s and so never reaches the limit itself; the trap can end only if
        // holding is measured on the timer. The bound of 200 stops the loop should the trap not
        // end.
        for (; frames < 200 && In(0, &MoveDesc_DoubleTeamTrap); ++frames) {
            TimerRoot_Advance(1.0f / 60.0f);
            SetClipTime(0, std::fmod(static_cast<float>(frames) / 60.0f, 0.5f));
            // Halfway through, at about 0.75 s, the trap is broken off and sprung again. If the
            // new trap began its count at zero, the end would fall near frame 135, outside the
            // window.
            if (sprungAgain && frames == 45) {
                SyncMove_AbortAll(&a[0].actor);
                StandAll();
                ASSERT_EQ(Trap(), 1) << "the same pair traps him again";
            }
            Mvs_DoubleTeamTrapUpdate(&a[0].actor);
        }
        EXPECT_FALSE(In(0, &MoveDesc_DoubleTeamTrap)) << "the trap is over";
        EXPECT_GE(frames, 85) << "not before its time";
        EXPECT_LE(frames, 95) << "1.5 s of holding, counted across the clip's loops and a new trap";
        // Whatever became of the outcome, he is left free for a moment before the next trap.
        SyncMove_AbortAll(&a[0].actor);
        StandAll();
        // The steps add up to about 0.02, 0.62 and 1.12 s since the trap ended. The first two are
        // refused and the third is accepted, so the pause ends somewhere between the last two.
        TimerRoot_Advance(1.0f / 60.0f);
        EXPECT_EQ(Trap(), 0) << "not trapped again at once";
        TimerRoot_Advance(0.6f);
        EXPECT_EQ(Trap(), 0) << "his pass takes its time";
        TimerRoot_Advance(0.5f);
        EXPECT_EQ(Trap(), 1) << "free a second, he may be trapped afresh";
        SyncMove_AbortAll(&a[0].actor);
    }
}

TEST_F(DoubleTeam, TheHeldTrapDrainsEveryoneAndAShootModeBreaksOut)
{
    ASSERT_EQ(Trap(), 1);
    GameSettings_GetRecord()->fatigue = 1;
    for (PLAYER_GAME_RECORD& r : records) r.energy = 1.0f;
    // Half a second is well below the 1.5 s limit, so time cannot end the trap here. A single
    // update made through the handler has to charge both defenders as well.
    SetClipTime(0, 0.5f);
    Mvs_DoubleTeamTrapUpdate(&a[0].actor);
    // Stamina 50 (the fixture's ratings are 0) costs 1.5 times the held trap's 0.00001.
    for (const PLAYER_GAME_RECORD& r : records) EXPECT_FLOAT_EQ(r.energy, 1.0f - 0.000015f) << "the handler and both defenders tire";
    EXPECT_TRUE(In(0, &MoveDesc_DoubleTeamTrap)) << "the trap holds him";
    a[0].control.requestedMove = 17;
    Mvs_DoubleTeamTrapUpdate(&a[0].actor);
    EXPECT_FALSE(In(0, &MoveDesc_DoubleTeamTrap));
    EXPECT_FALSE(In(1, &MoveDesc_DoubleTeamTrap) || In(2, &MoveDesc_DoubleTeamTrap)) << "the trap is over for all";
}

TEST_F(DoubleTeam, TheTrapAbortsWhenTheHandlerLosesTheBallOrPlayStops)
{
    // The loose ball is noticed through the handler's update and the stopped play through a
    // defender's, so the two rounds also show that either participant can end the trap for the
    // other two.
    for (const bool stopPlay : {false, true}) {
        StandAll();
        Game_GetState()->phase = PHASE_LIVE;
        ASSERT_EQ(Trap(), 1);
        if (stopPlay) {
            Game_GetState()->phase = PHASE_DEAD_BALL;
        } else {
            Ball_Release(ball, BALL_STATE_LOOSE);
        }
        Mvs_DoubleTeamTrapUpdate(&a[stopPlay ? 1 : 0].actor);
        for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(In(i, &MoveDesc_DoubleTeamTrap)) << i << (stopPlay ? " stopped" : " loose");
    }
}

TEST_F(DoubleTeam, AResolutionIndexOutsideTheEightIsRefusedAndReadsNoTable)
{
    // Valid indices run from 0 to 7, so -1 and 8 are the nearest bad ones on each side, and the
    // other two lie far outside. The start with a valid index at the end shows that the refusals
    // came from the index and not from the set-up.
    for (const int32_t bad : {-1, 8, 1000, std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(Mvs_GetDoubleTeamResolutionTable(bad), nullptr) << bad;
        EXPECT_EQ(Mvs_StartDoubleTeamResolutionMove(&a[0].actor, &a[1].actor, &a[2].actor, bad), 0) << bad;
        for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(In(i, &MoveDesc_Stand)) << bad;
    }
    EXPECT_EQ(Mvs_StartDoubleTeamResolutionMove(&a[0].actor, &a[1].actor, &a[2].actor, DOUBLE_TEAM_HELD), 1);
    EXPECT_TRUE(In(2, &MoveDesc_DoubleTeamResolution));
}

TEST_F(DoubleTeam, AQuickHandlerSplitsTheTrapOnceAPossession)
{
    // A split needs a high enough rating, a used-up dribble and a firmly held stick together. The
    // first row has all three and each later row spoils one. Heading 0 points along +z, through
    // the gap between the defenders at about 53 degrees on either side.
    struct CASE {
        const char* what;
        int32_t rating;
        bool dribbleUsed;
        float stick;
        bool splits;
    };
    const CASE cases[] = {
        {"rated 80, dribble ended, stick between them", 80, true, 0.9f, true},
        {"rated 73", 73, true, 0.9f, false},
        {"still dribbling", 80, false, 0.9f, false},
        {"the stick at 0.4", 80, true, 0.4f, false},
    };
    for (const CASE& k : cases) {
        StandAll();
        Mvs_DoubleTeamNewPossession();
        records[0].ratingCache[6] = k.rating;
        a[0].moveState.moveFlags = k.dribbleUsed ? static_cast<uint64_t>(MOVE_FLAG_DRIBBLE_USED) : 0u;
        a[0].control.desiredSpeed = k.stick;
        a[0].control.desiredHeading = 0;
        ASSERT_EQ(Trap(), 1) << k.what;
        if (k.splits) {
            EXPECT_TRUE(In(0, &MoveDesc_DoubleTeamResolution)) << k.what;
            EXPECT_EQ(Record(0)->resolution, DOUBLE_TEAM_SPLIT_MIDDLE) << k.what;
            EXPECT_EQ(Mvs_GetDoubleTeamState()->lastSplitter, &a[0].actor);
        } else {
            EXPECT_TRUE(In(0, &MoveDesc_DoubleTeamTrap)) << k.what;
        }
    }
    // The splitter of this possession is trapped the next time.
    StandAll();
    // The loop has already let this handler split, so a new possession is needed before he can do
    // it once more. No such call stands before the second trap below, and with the same rating,
    // stick and flag he is then held.
    Mvs_DoubleTeamNewPossession();
    records[0].ratingCache[6] = 80;
    a[0].moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED;
    a[0].control.desiredSpeed = 0.9f;
    ASSERT_EQ(Trap(), 1);
    ASSERT_TRUE(In(0, &MoveDesc_DoubleTeamResolution));
    StandAll();
    a[0].moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED;
    ASSERT_EQ(Trap(), 1);
    EXPECT_TRUE(In(0, &MoveDesc_DoubleTeamTrap)) << "no second split in a possession";
}

TEST_F(DoubleTeam, ASplittingHandlerLeavesIntoHisPassWhileTheDefendersPlayOn)
{
    ASSERT_EQ(Mvs_StartDoubleTeamResolutionMove(&a[0].actor, &a[1].actor, &a[2].actor, DOUBLE_TEAM_SPLIT_MIDDLE), 1);
    Mvs_DoubleTeamResolutionUpdate(&a[0].actor);
    EXPECT_TRUE(In(0, &MoveDesc_DoubleTeamResolution)) << "no mode: the split plays on";
    // A requested move frees the handler alone; the defenders' resolution goes on without him. The
    // request is cleared afterwards so that it cannot affect the next check.
    a[0].control.requestedMove = 1;
    Mvs_DoubleTeamResolutionUpdate(&a[0].actor);
    EXPECT_FALSE(In(0, &MoveDesc_DoubleTeamResolution));
    EXPECT_TRUE(In(1, &MoveDesc_DoubleTeamResolution) && In(2, &MoveDesc_DoubleTeamResolution));
    a[0].control.requestedMove = 0;
    // Off the court by less than 45.72 cm inside the lines, a resolution stops for all.
    Place(1, 760.0f, 0.0f, 180.0f);
    // On a court 50 feet wide the sideline lies at 762 cm, so the band inside it begins at 716.28
    // and x 760 falls within. The update of the first defender must stop the second one too.
    Mvs_DoubleTeamResolutionUpdate(&a[1].actor);
    EXPECT_FALSE(In(1, &MoveDesc_DoubleTeamResolution) || In(2, &MoveDesc_DoubleTeamResolution));
}

TEST_F(DoubleTeam, RowsWithoutAFittingSetAreSkipped)
{
    // Nothing bound, or a set of two participants for the three players: no trap, nobody moves.
    TRIPLE_SET pair = set;
    // The copy still has three filled entries and differs only in its count, so a refusal shows
    // that the count is what gets checked.
    pair.count = 2;
    for (const SYNC_ANIM_SET* s : {static_cast<const SYNC_ANIM_SET*>(nullptr), pair.Set()}) {
        BindAll(s);
        EXPECT_EQ(Trap(), 0);
        EXPECT_EQ(Mvs_StartDoubleTeamResolutionMove(&a[0].actor, &a[1].actor, &a[2].actor, DOUBLE_TEAM_HELD), 0);
        for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(In(i, &MoveDesc_Stand)) << i;
    }
    EXPECT_EQ(Mvs_GetDoubleTeamState()->possessionCount, 0) << "a refused trap is not counted";
    EXPECT_EQ(Mvs_BindDoubleTeamSets(0), 0) << "no set of the names is loaded";
}

// Offset A comes from the set's second entry and B from its third, each multiplied by the scale:
// (-80, 60) times 2 gives (-160, 120), and (80, 60) times 0.5 gives (40, 30). A missing row, an
// empty slot or a set too small for the entry gives zero. The mirrored row is a copy, so the
// shared table keeps its binding.
TEST_F(DoubleTeam, TheRowOffsetsOfBothDefendersScaleAndMirror)
{
    const SYNC_MOVE_CANDIDATE* row = &Mvs_GetDoubleTeamTrapTable(0)->rows[0];
    const VECTOR4 a = Mvs_ScaledOffsetA(row, 0, 2.0f);
    const VECTOR4 b = Mvs_ScaledOffsetB(row, 0, 0.5f);
    EXPECT_EQ(a.x, -160.0f);
    EXPECT_EQ(a.z, 120.0f);
    EXPECT_EQ(b.x, 40.0f);
    EXPECT_EQ(b.z, 30.0f);
    SYNC_MOVE_CANDIDATE mirrored = *row;
    mirrored.sets[1] = mirrored.sets[0];
    EXPECT_EQ(Mvs_ScaledOffsetA(&mirrored, 1, 1.0f).x, 80.0f) << "x negated for the mirrored set";
    EXPECT_EQ(Mvs_ScaledOffsetB(row, 1, 1.0f).x, 0.0f) << "no mirrored set bound";
    TRIPLE_SET pair = set;
    pair.count = 2;
    mirrored.sets[0] = Address(pair.Set());
    EXPECT_EQ(Mvs_ScaledOffsetB(&mirrored, 0, 1.0f).z, 0.0f) << "a set of two has no second defender";
    EXPECT_EQ(Mvs_ScaledOffsetA(nullptr, 0, 1.0f).x, 0.0f);
}

TEST_F(DoubleTeam, TheSplitGoesThroughTheMiddleOrRoundEitherDefenderByTheStick)
{
    // Defenders ahead-left (first) and ahead-right (second) of a handler facing +z.
    const int32_t toFirst = Degrees(-53.0f);
    const int32_t toSecond = Degrees(53.0f);
    struct CASE {
        float stick;
        int32_t index;
    };
    // Sticks at 0 and 30 lie between the two bearings and go through the middle. Beyond a bearing
    // the handler goes round that defender up to a limit: -125 is 72 degrees past the first and
    // still counts, while -130 is 77 degrees past and returns -1, meaning no split.
    const CASE cases[] = {
        {0.0f, DOUBLE_TEAM_SPLIT_MIDDLE},        {30.0f, DOUBLE_TEAM_SPLIT_MIDDLE},
        {-60.0f, DOUBLE_TEAM_SPLIT_PAST_FIRST},  {-125.0f, DOUBLE_TEAM_SPLIT_PAST_FIRST},
        {-130.0f, -1},                           {-175.0f, -1},
        {100.0f, DOUBLE_TEAM_SPLIT_PAST_SECOND}, {120.0f, DOUBLE_TEAM_SPLIT_PAST_SECOND},
        {140.0f, -1},
    };
    for (const CASE& k : cases) {
        EXPECT_EQ(Mvs_ChooseSplitResolution(Degrees(k.stick), toFirst, toSecond), k.index) << k.stick;
    }
}

TEST_F(DoubleTeam, AThrowOffNeedsTheLineCloseAndTheStickTowardIt)
{
    struct CASE {
        float x, z, stick, magnitude;
        int32_t throwOff;
    };
    // With the sideline on his +x side, a stick 40 degrees off the straight way out still counts
    // and one 50 degrees off does not. The other rows vary the push on the stick, the distance to
    // the line, the opposite sideline and both end lines; a stick parallel to the end line is
    // refused.
    const CASE cases[] = {
        {650.0f, 0.0f, 90.0f, 0.9f, 1},    {650.0f, 0.0f, 130.0f, 0.9f, 1},  {650.0f, 0.0f, 140.0f, 0.9f, 0},
        {650.0f, 0.0f, 90.0f, 0.7f, 0},    {400.0f, 0.0f, 90.0f, 0.9f, 0},   {-650.0f, 0.0f, -90.0f, 0.9f, 1},
        {0.0f, 1300.0f, 0.0f, 1.0f, 1},    {0.0f, -1300.0f, 180.0f, 1.0f, 1}, {0.0f, 1300.0f, 90.0f, 1.0f, 0},
    };
    for (const CASE& k : cases) {
        Place(0, k.x, k.z, 0.0f);
        a[0].control.desiredHeading = Degrees(k.stick);
        a[0].control.desiredSpeed = k.magnitude;
        EXPECT_EQ(Mvs_IsThrowOffSide(&a[0].actor), k.throwOff) << k.x << ", " << k.z << " stick " << k.stick;
    }
}

TEST_F(DoubleTeam, APassModeNearTheLineThrowsTheBallOffADefender)
{
    // Moving the whole trio keeps the defenders at the set's offsets while bringing the handler
    // close to the sideline. The same pass request made at mid-court leads to a pass out instead.
    PlaceTrio(650.0f, 0.0f);
    ASSERT_EQ(Trap(), 1);
    a[0].control.requestedMove = 1;
    a[0].control.desiredHeading = Degrees(90.0f);
    a[0].control.desiredSpeed = 1.0f;
    SetClipTime(0, 0.2f);
    Mvs_DoubleTeamTrapUpdate(&a[0].actor);
    ASSERT_TRUE(In(0, &MoveDesc_DoubleTeamResolution));
    EXPECT_EQ(Record(0)->resolution, DOUBLE_TEAM_THROW_OFF);
    // The launch is called directly instead of waiting for the clip. The ball must end up loose
    // and not passed, and its floor speed may fall below 304.8 cm/s only by rounding.
    Mvs_DoubleTeamLaunch(&a[0].actor);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->state, BALL_STATE_LOOSE);
    EXPECT_GE(std::hypot(body.velocity.x, body.velocity.z), 304.8f - 0.01f) << "at least 10 feet a second";
}

TEST_F(DoubleTeam, APassModeAwayFromTheLinesPassesOutToATeammate)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    // The teammate lives in the fixture: the actor list still reaches him in the tear-down.
    mate.actor.index = 3;
    mate.player.slot = 3;
    mate.actor.team = &offence;
    mate.actor.contact = &mateContact;
    mate.actor.owner = reinterpret_cast<intptr_t>(&mateRoster);
    mateRoster.gameRecord = &mateRecord;
    mateRecord.rosterPlayer = &mateRoster;
    mate.moveState.current = &MoveDesc_Stand;
    mate.motion.current.position = {0.0f, 0.0f, -450.0f, 1.0f};
    a[2].actor.nextActor = &mate.actor;
    // The teammate must be reachable by both routes: the list of all actors, extended just above,
    // and the offence's own court list, which is linked here.
    offence.onCourt = &a[0].actor;
    a[0].actor.listLinkB = reinterpret_cast<intptr_t>(&mate.actor);
    ASSERT_EQ(Trap(), 1);
    a[0].control.requestedMove = 1;
    a[0].control.desiredSpeed = 1.0f;
    // The handler faces +z and the teammate stands 450 cm behind him, so a heading of 180 degrees
    // points the stick straight at him.
    a[0].control.desiredHeading = Degrees(180.0f);
    a[0].control.target = &mate.actor;
    SetClipTime(0, 0.2f);
    Mvs_DoubleTeamTrapUpdate(&a[0].actor);
    ASSERT_TRUE(In(0, &MoveDesc_DoubleTeamResolution));
    {
        ASSERT_EQ(Record(0)->resolution, DOUBLE_TEAM_PASS_OUT);
        EXPECT_EQ(Record(0)->receiver, &mate.actor);
        EXPECT_EQ(Record(2)->receiver, &mate.actor);
        // The handler stands at the origin, so the length of the catch point is also the length of
        // the pass.
        EXPECT_LE(std::hypot(Record(0)->catchPoint.x, Record(0)->catchPoint.z), 1219.2f + 1.0f) << "at most 40 feet";
        EXPECT_NE(Ball_GetGameBall()->flags & 0x1u, 0u) << "the pass start event marked the ball";
        Mvs_DoubleTeamLaunch(&a[0].actor);
        EXPECT_EQ(ball->holder, nullptr);
        EXPECT_EQ(ball->state, BALL_STATE_PASSED);
        EXPECT_EQ(ball->passReceiver, &mate.actor);
        EXPECT_EQ(StandIn_CountOf("Drill_OnPass"), 1u);
    }
}

TEST_F(DoubleTeam, TheTakeGivesTheBallToTheDefenderUnlessAFoulIsCalled)
{
    struct CASE {
        float slider;
        const char* what;
    };
    // All three values must read as 0. NaN needs its own row because every ordered comparison with
    // it is false, so a clamp made of simple comparisons could let it through.
    const CASE cases[] = {{0.0f, "no fouls"}, {std::numeric_limits<float>::quiet_NaN(), "a slider that is no number"},
                          {-3.0f, "below the range"}};
    WHISTLE_TRIAL whistle;
    for (const CASE& k : cases) {
        StandAll();
        WHISTLE_TRIAL::Begin();
        Mvs_DoubleTeamNewPossession();
        ASSERT_EQ(Mvs_StartDoubleTeamResolutionMove(&a[0].actor, &a[1].actor, &a[2].actor, DOUBLE_TEAM_STEAL), 1);
        GameSettings_GetRecord()->reachingFoul = k.slider;
        Mvs_DoubleTeamTake(&a[2].actor);
        EXPECT_EQ(ball->holder, &a[2].actor) << k.what;
        EXPECT_EQ(ball->lastHolder, &a[0].actor) << k.what;
        EXPECT_EQ(WHISTLE_TRIAL::Called(), -1) << k.what;
    }
    // The slider still holds -3 from the last row, so this also checks the lower clamp.
    EXPECT_EQ(Mvs_GetDoubleTeamSlider(), 0.0f);
    GameSettings_GetRecord()->reachingFoul = 7.0f;
    EXPECT_EQ(Mvs_GetDoubleTeamSlider(), 1.0f) << "above the range reads as its top";
}

TEST_F(DoubleTeam, AStripKnocksTheBallLooseInsteadOfShootingIt)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    ASSERT_EQ(Mvs_StartDoubleTeamResolutionMove(&a[0].actor, &a[1].actor, &a[2].actor, DOUBLE_TEAM_STEAL), 1);
    Mvs_DoubleTeamStrip(&a[0].actor);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->state, BALL_STATE_LOOSE) << "a strip is no shot: it can neither score nor count as one";
    EXPECT_EQ(StandIn_CountOf("Drill_OnBallReleased"), 0u);
}

TEST_F(DoubleTeam, TheHookTrapsOnlyWhenTheDefenceRunsItsTrappingOption)
{
    // The first draw decides: a seed whose first value is below the chance.
    for (const uint32_t strategy : {0u, 1u}) {
        StandAll();
        Mvs_DoubleTeamNewPossession();
        GameSettings_GetRecord()->playersPerSide = 5;
        DefenceSetup_Set(&defence, strategy != 0 ? DEFSET_HALF_TRAP : DEFSET_MAN);
        ASSERT_EQ(Defense_IsTrapSet(), strategy != 0 ? 1 : 0);
        // Both defenders on the handler.
        DefenceSetup_Matchup(&a[1].actor, &a[0].actor, 1);
        DefenceSetup_Matchup(&a[2].actor, &a[0].actor, 2);
        uint32_t seed = 1;
        // Equal ratings give a chance just above 0.5, so a first draw below 0.5 is sure to spring
        // the trap. The generator is reseeded after the search because testing the seed used up
        // that draw. The man-to-man round gets the same favourable draw, so its refusal comes from
        // the defensive set.
        for (;; ++seed) {
            Rand_GlobalSeed(seed);
            if (Rand_GlobalNextFloat() < 0.5f) break;
        }
        Rand_GlobalSeed(seed);
        Mvs_UpdateDoubleTeams();
        EXPECT_EQ(In(0, &MoveDesc_DoubleTeamTrap), strategy != 0) << (strategy != 0 ? "a trap set" : "man to man");
    }
}

TEST_F(DoubleTeam, TheSecondTrapperIsTheNearestOpponentOtherThanTheFirst)
{
    TEST_ACTOR far;
    far.actor.team = &defence;
    a[2].actor.listLinkB = reinterpret_cast<intptr_t>(&far.actor);
    far.motion.current.position = {0.0f, 0.0f, -700.0f, 1.0f};
    EXPECT_EQ(Mvs_ChooseSecondTrapper(&a[0].actor, &a[1].actor, 0), &a[2].actor);
    EXPECT_EQ(Mvs_ChooseSecondTrapper(&a[0].actor, &a[2].actor, 0), &a[1].actor);
    // With the second defender passed as the first trapper, the first defender would be the
    // nearest left. Giving him a controller takes him out, and the choice falls on the man 700 cm
    // away.
    a[1].control.controllerIndex = 0;
    EXPECT_EQ(Mvs_ChooseSecondTrapper(&a[0].actor, &a[2].actor, 1), &far.actor) << "a user's player is never sent";
    // The extra defender is a local variable while the list belongs to the fixture, so he is
    // unlinked before he goes out of scope.
    a[2].actor.listLinkB = 0;
}

}  // namespace
