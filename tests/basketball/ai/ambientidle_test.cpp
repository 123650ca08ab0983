#include "basketball/code/ai/ambientidle.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/basketball/ai/face_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

// Actor 0 at the origin facing +z; actor 1, his teammate, and actor 2 of the other team.
class AmbientIdle : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // One update takes exactly this 0.1 s off a running hold; the hold checks further down
        // count on it.
        SetFrameTime(0.1f);
        Mvs_ClearAmbientClips();
        Mvs_ClearIdleClips();
        // A fixed seed makes the random choice among eligible entries the same on each run.
        Rand_GlobalSeed(5);
        // Links the actors 0, 1, 2 and then null through nextActor, and puts 0 and 1 on one team
        // record and 2 on the other. Teammate conditions can only tell the players apart by these
        // pointers.
        for (int32_t i = 0; i < 3; ++i) {
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].actor.nextActor = i < 2 ? &a[i + 1].actor : nullptr;
            a[i].actor.team = i < 2 ? &teams[0] : &teams[1];
        }
        Actor_SetAllActors(&a[0].actor);
        // Positions are in centimetres, so both others start 20 m away, well beyond the 2 to 5 m
        // the distance tests use. They influence actor 0 only once a test moves them nearer.
        Place(1, 0.0f, 2000.0f, 0.0f);
        Place(2, 2000.0f, 0.0f, 0.0f);
        // The first two clips have the same content but separate memory, so a check that tells
        // them apart goes by address. The third differs by its looping flag, which decides whether
        // the hold runs.
        gesture = Clip(0);
        other = Clip(0);
        looping = Clip(ANM_CLIP_LOOPING);
        wasPeriod = Game_GetState()->period;
    }
    // Runs before the fixture's members are destroyed. The global clip tables and the actor list
    // point into those members, so they have to be emptied here or they would keep dangling
    // pointers.
    void TearDown() override
    {
        Game_GetState()->period = wasPeriod;
        Mvs_ClearAmbientClips();
        Mvs_ClearIdleClips();
        Actor_ClearAllActors();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // Builds a one-second clip with the given flags and returns a pointer into memory the fixture
    // owns. The pointer stays good for the whole test: the vector holds unique_ptrs, so growing it
    // moves the pointers and not the clip memory.
    const ANM_CLIP* Clip(uint32_t flags)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
        c.flags = flags;
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // Puts an actor on the floor plane and turns him, where 0 degrees looks along +z and 180 back
    // along -z. An actor at z 400 with facing 180 therefore looks straight at actor 0 at the
    // origin.
    void Place(int32_t i, float x, float z, float facingDegrees)
    {
        a[i].motion.current.position = {x, 0.0f, z, 1.0f};
        Anm_SetActorFacing(&a[i].actor, Math_DegreesToAngle(facingDegrees));
    }
    // Asks about actor 0 alone. A null clip means the default gesture here, so an entry that
    // really has no clip must be built by hand, as the teammate test does.
    bool Fits(uint32_t conditions, const ANM_CLIP* clip = nullptr)
    {
        const AMBIENT_IDLE_ENTRY e = {clip != nullptr ? clip : gesture, conditions};
        return Mvs_AmbientEntryFits(&a[0].actor, &e) != 0;
    }
    // Table `table` (up) holds exactly these entries; the rest of it is empty.
    void Fill(int32_t table, std::vector<AMBIENT_IDLE_ENTRY> rows)
    {
        int32_t count = 0;
        // Index 0 as the second argument selects the entries for a standing actor. The rows go
        // straight into the live table, and because tables 0 and 2 share their standing entries,
        // as do 3 and 5, filling one fills the other.
        AMBIENT_IDLE_ENTRY* t = Mvs_GetAmbientTable(table, 0, &count);
        ASSERT_NE(t, nullptr);
        ASSERT_LE(static_cast<int32_t>(rows.size()), count);
        // Rows past the given ones are zeroed, so an entry left by an earlier fill in the same
        // test cannot be drawn. A zeroed row has no clip and therefore does not fit.
        for (int32_t i = 0; i < count; ++i) t[i] = i < static_cast<int32_t>(rows.size()) ? rows[i] : AMBIENT_IDLE_ENTRY{};
    }
    // The stick defaults to 0, a player standing still; a pushed stick is one of the things that
    // ends the move.
    void Request(int32_t mode, float stick = 0.0f)
    {
        a[0].control.requestedMove = mode;
        a[0].control.desiredSpeed = stick;
    }
    // The move state's parameter block is untyped storage, read here as the ambient idle's own
    // struct. Tests write through it to put the move into a chosen state without starting it.
    AMBIENT_IDLE_PARAMS* Params() { return reinterpret_cast<AMBIENT_IDLE_PARAMS*>(a[0].moveState.params); }
    TEST_ACTOR a[3];
    TEAM_AI_RECORD teams[2]{};
    const ANM_CLIP* gesture = nullptr;
    const ANM_CLIP* other = nullptr;
    const ANM_CLIP* looping = nullptr;
    int32_t wasPeriod = 0;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

}  // namespace

TEST_F(AmbientIdle, TheControlModesReachTheMove)
{
    // Goes through the whole mode range, both ends included, because a control mode reaches the
    // move only through its own slot of this table.
    const MODE_MOVE_TABLE* t = Mvs_GetModeTable();
    for (int32_t mode = AMBIENT_IDLE_MODE_FIRST; mode <= AMBIENT_IDLE_MODE_LAST; ++mode)
        EXPECT_EQ(t->moves[mode], &MoveDesc_AmbientIdle) << mode;
    EXPECT_EQ(Move_KindOf(MoveDesc_AmbientIdle.kind), 0x37u);
    EXPECT_EQ(Mvs_IsInAmbientIdle(&a[0].actor), 0);
    // Setting the descriptor is enough: the query goes by the current move, not by whether its
    // start function ran. A null actor simply answers 0.
    a[0].moveState.current = &MoveDesc_AmbientIdle;
    EXPECT_EQ(Mvs_IsInAmbientIdle(&a[0].actor), 1);
    EXPECT_EQ(Mvs_IsInAmbientIdle(nullptr), 0);
    // From 112 the table number is the mode minus 112, so 120 gives 8. Modes below the range, such
    // as 111 or 5, fall to table 9.
    EXPECT_EQ(Mvs_AmbientTableFor(112), 0);
    EXPECT_EQ(Mvs_AmbientTableFor(120), 8);
    EXPECT_EQ(Mvs_AmbientTableFor(111), 9);
    EXPECT_EQ(Mvs_AmbientTableFor(5), 9);
}

TEST_F(AmbientIdle, TablesHaveTheirSizesAndShareTheirUpEntries)
{
    struct ROW {
        int32_t table, seated, up;
    };
    // Each row gives the expected capacity with the second argument 1 (seated) and then 0 (up).
    // Table 10 is the lopsided one, with a single seated entry and none for standing, so no up
    // pointer is demanded of the tables.
    for (ROW r : {ROW{0, 48, 23}, ROW{1, 4, 49}, ROW{2, 8, 23}, ROW{3, 14, 22}, ROW{4, 50, 22}, ROW{5, 8, 22},
                  ROW{6, 2, 2}, ROW{7, 18, 4}, ROW{8, 30, 9}, ROW{9, 4, 39}, ROW{10, 1, 0}}) {
        int32_t n = -1;
        EXPECT_NE(Mvs_GetAmbientTable(r.table, 1, &n), nullptr);
        EXPECT_EQ(n, r.seated) << r.table;
        Mvs_GetAmbientTable(r.table, 0, &n);
        EXPECT_EQ(n, r.up) << r.table;
    }
    // Equal pointers, not just equal sizes: the two modes read the same memory. The count argument
    // may be null when only the table is wanted.
    EXPECT_EQ(Mvs_GetAmbientTable(2, 0, nullptr), Mvs_GetAmbientTable(0, 0, nullptr)) << "114 stands as 112";
    EXPECT_EQ(Mvs_GetAmbientTable(5, 0, nullptr), Mvs_GetAmbientTable(3, 0, nullptr)) << "117 stands as 115";
    // One past the last table returns null and also writes a count of 0. Starting from -1 shows
    // that the count was really written, so a caller looping up to it does nothing.
    int32_t n = -1;
    EXPECT_EQ(Mvs_GetAmbientTable(11, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST_F(AmbientIdle, TeammatesNeverShareAClipWithoutTheSharedBit)
{
    EXPECT_TRUE(Fits(0));
    a[2].instance.slotA->clip = gesture;  // the other team's player
    EXPECT_TRUE(Fits(0));
    // The same clip now plays on a teammate and blocks the entry, although on the opponent it did
    // not. Only the shared bit lifts this, or a different clip, even one with identical content.
    a[1].instance.slotA->clip = gesture;
    EXPECT_FALSE(Fits(0));
    EXPECT_TRUE(Fits(AMBIENT_IF_SHARED));
    EXPECT_TRUE(Fits(0, other));
    // No conditions at all, yet it is refused: an entry without a clip does not fit. This is what
    // lets half-empty tables be searched without a separate row count.
    const AMBIENT_IDLE_ENTRY none = {nullptr, 0};
    EXPECT_EQ(Mvs_AmbientEntryFits(&a[0].actor, &none), 0);
}

TEST_F(AmbientIdle, ConditionsHoldOrRejectTheEntry)
{
    struct CASE {
        const char* what;
        uint32_t bits;
        float z;
        int32_t period;
        // Non-zero sets the game clock to 60 s, zero to 600 s. Together with period 4 and the
        // untouched, level score, the 60 s make the moment condition hold.
        int32_t moment;
        int32_t side;
        bool fits;
    };
    // The half-court rows pin the boundary: z 0 already belongs to the far half, while z -1
    // belongs to the near one. The last row gives the reset bit a near-half position and an early
    // period, to show that it filters nothing and only affects what the start does.
    const CASE kCases[] = {
        {"far half at z 0", AMBIENT_IF_FAR_HALF, 0.0f, 1, 0, 0, true},
        {"far half at z -1", AMBIENT_IF_FAR_HALF, -1.0f, 1, 0, 0, false},
        {"near half at z 1", AMBIENT_IF_NEAR_HALF, 1.0f, 1, 0, 0, false},
        {"near half at z -1", AMBIENT_IF_NEAR_HALF, -1.0f, 1, 0, 0, true},
        {"late period in the third", AMBIENT_IF_LATE_PERIOD, 0.0f, 3, 0, 0, false},
        {"late period in the fourth", AMBIENT_IF_LATE_PERIOD, 0.0f, 4, 0, 0, true},
        {"moment flag clear", AMBIENT_IF_MOMENT, 0.0f, 1, 0, 0, false},
        {"moment flag set", AMBIENT_IF_MOMENT, 0.0f, 4, 1, 0, true},  // a tied game's last minute
        {"the side-value bit holds for every actor", AMBIENT_IF_SIDE_VALUE, 0.0f, 1, 0, -1, true},
        {"reset bit is no condition", AMBIENT_IF_RESET_REACTION, -1.0f, 3, 0, -1, true},
    };
    for (const CASE& c : kCases) {
        // Position, period and clock are all set for each row, so no row depends on what the one
        // before it left behind.
        Place(0, 0.0f, c.z, 0.0f);
        Game_GetState()->period = c.period;
        Game_SetGameClock(c.moment ? 60.0f : 600.0f);
        EXPECT_EQ(Fits(c.bits), c.fits) << c.what;
    }
}

TEST_F(AmbientIdle, WatchersAndFacingTeammatesByDistanceAndAngle)
{
    struct CASE {
        const char* what;
        uint32_t bits;
        int32_t who;
        float x, z, facing;
        bool fits;
    };
    // Both conditions combine distance and angle. A teammate facing actor 0 counts at 400 cm but
    // not at 500, and an opponent does not count. For the unwatched condition, looking away helps
    // at 500 cm, but at 200 cm even someone turned away is too close.
    const CASE kCases[] = {
        {"teammate 4 m off facing me", AMBIENT_IF_TEAMMATE_FACING, 1, 0.0f, 400.0f, 180.0f, true},
        {"teammate 4 m off facing away", AMBIENT_IF_TEAMMATE_FACING, 1, 0.0f, 400.0f, 0.0f, false},
        {"teammate 5 m off facing me", AMBIENT_IF_TEAMMATE_FACING, 1, 0.0f, 500.0f, 180.0f, false},
        {"opponent 4 m off facing me", AMBIENT_IF_TEAMMATE_FACING, 2, 0.0f, 400.0f, 180.0f, false},
        {"someone 5 m off looking away", AMBIENT_IF_UNWATCHED, 2, 0.0f, 500.0f, 0.0f, true},
        {"someone 5 m off looking at me", AMBIENT_IF_UNWATCHED, 2, 0.0f, 500.0f, 180.0f, false},
        {"someone 2 m off looking away", AMBIENT_IF_UNWATCHED, 2, 0.0f, 200.0f, 0.0f, false},
    };
    for (const CASE& c : kCases) {
        // Both others go back to their far places before the row's actor is moved; otherwise the
        // previous row's neighbour would still stand near and decide the result.
        Place(1, 0.0f, 2000.0f, 0.0f);
        Place(2, 2000.0f, 0.0f, 90.0f);  // far away and looking at nobody
        Place(c.who, c.x, c.z, c.facing);
        EXPECT_EQ(Fits(c.bits), c.fits) << c.what;
    }
}

TEST_F(AmbientIdle, StartPlaysAnEligibleClipLockedAndStampsByMode)
{
    Place(0, 0.0f, -100.0f, 0.0f);
    using TIMER = float EXPRESSION_RECORD::*;
    struct CASE {
        int32_t mode;
        uint32_t bits;
        TIMER stamp;  // the reaction timer the start sets going, or none
        int32_t face;  // the reaction state his face takes
    };
    const ACTOR_FACES faces({&a[0].actor});
    const TIMER timers[] = {&EXPRESSION_RECORD::scoreTimer, &EXPRESSION_RECORD::whistleTimer, &EXPRESSION_RECORD::thirdTimer};
    // Mode 112 sets the score timer, 115 the whistle timer and 118 none. The 115 row also carries
    // the reset bit on its entry, which is why the face ends idle there instead of in reaction A.
    for (CASE c : {CASE{112, 0, &EXPRESSION_RECORD::scoreTimer, EXPR_REACTION_A},
                   CASE{115, AMBIENT_IF_RESET_REACTION, &EXPRESSION_RECORD::whistleTimer, EXPR_IDLE},
                   CASE{118, 0, nullptr, EXPR_REACTION_A}}) {
        EXPRESSION_RECORD* face = Expr_GetRecord(&a[0].actor);
        face->holdUntil = 0.0f;
        // The face begins each case in a state that none of the cases expects, so the state read
        // at the end must come from the start itself.
        ASSERT_TRUE(Expr_SetState(Expr_GetState(EXPR_THIRD), &a[0].actor));
        // Infinity marks a timer that is not running. Any timer the start touches then shows up as
        // a finite value, including one it should have left alone.
        for (TIMER t : timers) face->*t = std::numeric_limits<float>::infinity();
        // The first entry never fits here (the far half); the second always does.
        Fill(Mvs_AmbientTableFor(c.mode), {{other, AMBIENT_IF_FAR_HALF}, {gesture, c.bits}});
        // The previous case ended with the move locked, so the lock is cleared for the later check
        // to prove something.
        a[0].moveState.lock = 0;
        a[0].moveState.actionCode = c.mode;
        Mvs_AmbientIdleStart(&a[0].actor);
        EXPECT_EQ(a[0].instance.slotA->clip, gesture) << c.mode;
        EXPECT_NE(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
        EXPECT_EQ(Params()->mode, c.mode);
        EXPECT_FLOAT_EQ(Params()->hold, AMBIENT_IDLE_HOLD_SECONDS);
        EXPECT_EQ(Expr_GetStateNumber(&a[0].actor), c.face) << c.mode;
        // The stamp of 0.01 s is shorter than a frame of 0.1 s, so the reaction comes due on the
        // next update. The other timers must still be infinite.
        for (TIMER t : timers) {
            if (t == c.stamp)
                EXPECT_FLOAT_EQ(face->*t, 0.01f) << c.mode << ": his face reacts on the next frame";
            else
                EXPECT_EQ(face->*t, std::numeric_limits<float>::infinity()) << c.mode << ": no other reaction is timed";
        }
    }
    // Nothing eligible: the move runs on with no clip and unlocked, to end by its hold.
    Fill(0, {{other, AMBIENT_IF_FAR_HALF}});
    // A known clip goes into the slot first; finding it there afterwards shows that the start left
    // the slot alone. The hold is set all the same, which gives the move an end even without a
    // gesture.
    a[0].instance.slotA->clip = looping;
    a[0].moveState.lock = 0;
    a[0].moveState.actionCode = 112;
    Mvs_AmbientIdleStart(&a[0].actor);
    EXPECT_EQ(a[0].instance.slotA->clip, looping);
    EXPECT_EQ(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_FLOAT_EQ(Params()->hold, AMBIENT_IDLE_HOLD_SECONDS);
}

// In the dunk contest no one starts an ambient idle while a dunk is attempted: the contest holds
// its people where it put them; between attempts, and in any other game, the idles play.
TEST_F(AmbientIdle, TheDunkContestHoldsItsPeopleOutOfTheIdlesDuringAnAttempt)
{
    Place(0, 0.0f, -100.0f, 0.0f);
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    // Whole copies of the settings and the query table are taken here and written back at the end,
    // because both are global and the replaced query would otherwise stay installed for later
    // tests.
    const GAME_SETTINGS was = *settings;
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    const GAME_MODE_QUERIES queries = *q;
    // Static so that the lambda can read it without a capture; only a lambda without captures
    // converts to a plain function pointer.
    static int32_t attempt = 0;
    q->dunkContestIsAttemptUnderWay = [] { return attempt; };
    struct CASE {
        int32_t gameType, subType, attempt;
        bool plays;
    };
    // The idle is held back only when type 7, subtype 4 and a running attempt come together. The
    // other three rows change one part each or the whole game type, and the gesture plays.
    for (CASE c : {CASE{7, 4, 1, false}, CASE{7, 4, 0, true}, CASE{7, 5, 1, true}, CASE{0, 0, 1, true}}) {
        settings->gameType = c.gameType;
        settings->subType = c.subType;
        attempt = c.attempt;
        // A single entry without conditions leaves the draw one possible outcome, so a clip that
        // does not change can only mean the start was held back.
        Fill(Mvs_AmbientTableFor(112), {{gesture, 0}});
        a[0].instance.slotA->clip = looping;
        a[0].moveState.lock = 0;
        a[0].moveState.actionCode = 112;
        // Zeroed so that a start that was held back is visible: the hold then stays 0 instead of
        // becoming the full time.
        Params()->hold = 0.0f;
        Mvs_AmbientIdleStart(&a[0].actor);
        EXPECT_EQ(a[0].instance.slotA->clip, c.plays ? gesture : looping) << c.gameType << "/" << c.subType << " " << c.attempt;
        EXPECT_FLOAT_EQ(Params()->hold, c.plays ? AMBIENT_IDLE_HOLD_SECONDS : 0.0f);
    }
    *q = queries;
    *settings = was;
}

TEST_F(AmbientIdle, TheHoldRunsOnlyOnALoopingClipAndMovingEndsIt)
{
    a[0].moveState.current = &MoveDesc_AmbientIdle;
    *Params() = AMBIENT_IDLE_PARAMS{112, 0, 0.0f, AMBIENT_IDLE_HOLD_SECONDS};
    a[0].instance.slotA->clip = gesture;  // a one-shot gesture
    Request(112);
    Mvs_AmbientIdleUpdate(&a[0].actor);
    EXPECT_FLOAT_EQ(Params()->hold, AMBIENT_IDLE_HOLD_SECONDS);
    a[0].instance.slotA->clip = looping;
    // The same update with a looping clip now takes one frame, 0.1 s, off the hold. A one-shot
    // gesture has its own end and needs no countdown.
    Mvs_AmbientIdleUpdate(&a[0].actor);
    EXPECT_FLOAT_EQ(Params()->hold, AMBIENT_IDLE_HOLD_SECONDS - 0.1f);
    // A bench player of a team in team state 3 holds on.
    a[0].actor.kind = ACTOR_KIND_BENCH;
    TEAM_PLAY_STATE block{};
    TeamPlay_InitRecord(&block);
    block.state = TEAM_STATE_SET_UP;
    TEAM_AI_RECORD team{};
    team.teamPlay = &block;
    // The team and its play state are locals of this test, so the actor's real team is kept and
    // put back before they go out of scope.
    TEAM_AI_RECORD* ownTeam = a[0].actor.team;
    a[0].actor.team = &team;
    // The looping clip is still in the slot and would cost another 0.1 s, so an unchanged hold
    // shows the exemption for the bench.
    Mvs_AmbientIdleUpdate(&a[0].actor);
    EXPECT_FLOAT_EQ(Params()->hold, AMBIENT_IDLE_HOLD_SECONDS - 0.1f);
    a[0].actor.team = ownTeam;
    a[0].actor.kind = ACTOR_KIND_PLAYER;
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_AmbientIdle);
    Request(112, 0.5f);
    Mvs_AmbientIdleUpdate(&a[0].actor);
    EXPECT_NE(a[0].moveState.current, &MoveDesc_AmbientIdle) << "moving ends it";
    // Kept still by the control flag the stick does not count; a spent hold ends it anyway.
    a[0].moveState.current = &MoveDesc_AmbientIdle;
    *Params() = AMBIENT_IDLE_PARAMS{112, 0, 0.0f, 0.05f};
    // The stick is still at 0.5 from the last request, and this flag makes the update ignore it.
    // What ends the move is the hold: 0.05 s is less than one 0.1 s frame.
    a[0].control.stateBits |= CONTROL_KEEP_STILL;
    Mvs_AmbientIdleUpdate(&a[0].actor);
    EXPECT_NE(a[0].moveState.current, &MoveDesc_AmbientIdle);
    a[0].control.stateBits = 0;
}

TEST_F(AmbientIdle, StrongerRequestsUnlockByTheModeItWasStartedFor)
{
    // Standing roots at 100 cm, the seated reference at 200 cm.
    CLIP_WRITER_CLIP up = ClipFixture_OneSecond(0.0f, 0.0f, 0.0f, 0, 100.0f);
    CLIP_WRITER_CLIP down = ClipFixture_OneSecond(0.0f, 0.0f, 0.0f, 0, 200.0f);
    up.flags = down.flags = ANM_CLIP_LOOPING;
    clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(up)));
    const ANM_CLIP* standing = clips.back()->Loaded();
    clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(down)));
    const ANM_CLIP* seated = clips.back()->Loaded();
    // The phase is judged against these registered reference clips, so both must be in place
    // before the first update. The last argument of the clip builder gave them their different
    // root heights.
    Mvs_SetIdleClip(IDLE_CLIP_STANDING, standing);
    Mvs_SetIdleClip(IDLE_CLIP_SEATED_A, seated);
    struct CASE {
        int32_t started;
        int32_t requested;
        int32_t phase;
        bool unlocked;
    };
    // What counts is the pair of modes: 118 gives way to 112 but not to 119, and 112 does not give
    // way to 118 or 113. For 122 the phase decides too, since a seated actor in 112 lets go and a
    // standing one does not.
    const CASE kCases[] = {
        {118, 112, 0, true}, {120, 117, 0, true}, {119, 121, 0, true}, {118, 123, 0, true},
        {118, 119, 0, false}, {112, 118, 0, false}, {112, 113, 0, false},
        {112, 122, IDLE_PHASE_SEATED, true}, {112, 122, IDLE_PHASE_UP, false},
    };
    // The update starts the requested mode's move through the global move table, so the mode table
    // is installed for this test and the earlier one put back at the end.
    const MODE_MOVE_TABLE* table = Mvs_GetMoveTable();
    Mvs_SetMoveTable(Mvs_GetModeTable());
    for (const CASE& c : kCases) {
        a[0].moveState.current = &MoveDesc_AmbientIdle;
        a[0].moveState.actionCode = c.started;
        a[0].moveState.lock = MOVE_LOCK_LOCKED;
        *Params() = AMBIENT_IDLE_PARAMS{c.started, 0, 0.0f, AMBIENT_IDLE_HOLD_SECONDS};
        // The phase is read again from the clip: the seated reference clip reads seated.
        a[0].instance.slotA->clip = c.phase == IDLE_PHASE_SEATED ? seated : standing;
        a[0].instance.slotA->time = 0.0f;
        Request(c.requested);
        Mvs_AmbientIdleUpdate(&a[0].actor);
        // Given way, the requested mode's move runs at once: the request may be gone next frame.
        // (A gesture asked for in its place is a new ambient idle, started for its own mode.)
        const bool tookOver = a[0].moveState.current != &MoveDesc_AmbientIdle || Params()->mode == c.requested;
        EXPECT_EQ(tookOver, c.unlocked) << c.started << "->" << c.requested;
        // The lock is checked only for a refused request. After a takeover it belongs to the new
        // move, which may have locked the actor itself, and says nothing about the old one.
        if (!c.unlocked) {
            EXPECT_NE(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u) << c.started << "->" << c.requested;
        }
    }
    Mvs_SetMoveTable(table);
}
