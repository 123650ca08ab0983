/*
 * Tests the paired bump between a ball handler whose dribble has ended and a defender in front of
 * him, from the start conditions to the power follow-up. SetUp builds a pair that is accepted,
 * with one usable row, enough speed and a spot clear of mid-court, so a test can change one thing
 * and read the resulting moves, locks and flags. The rows, the clock and the time of the last bump
 * live outside the fixture, so SetUp gives them known values first.
 */
#include "basketball/code/ai/bump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "basketball/code/teamgame.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/basketball/ai/face_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"
#include "basketball/code/ai/whistles.h"
#include "tests/support/gameplay_clock.h"

namespace {

// The member order follows a SYNC_ANIM_SET, count first and entries after it, because Set() merely
// reinterprets this object's address. Nothing is copied there, so a TEST_SET has to outlive its
// use through the returned pointer.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

class Bumps : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        SetFrameTime(0.1f);
        Mvs_SetMoveTable(Mvs_GetModeTable());
        Mvs_ResetBumpState();
        Ball_SetGameBall(nullptr);  // the handler's own ball; no game ball an earlier test left behind
        SetNow(10.0f);
        states[0].attackDirection = 1;
        states[1].attackDirection = -1;
        teams[0].gameState = &states[0];
        teams[1].gameState = &states[1];
        handler.actor.team = &teams[0];
        defender.actor.team = &teams[1];
        handler.actor.contact = &handlerContact;
        defender.actor.contact = &defenderContact;
        defender.player.slot = 1;
        handler.moveState.current = &MoveDesc_Stand;
        defender.moveState.current = &MoveDesc_Stand;
        handler.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x1;  // dribble ended, ball in hand 1
        handler.actor.heldProps = &ball;
        set.count = 2;
        // An entry stores the clip's address in 32 bits, which keeps it whole only below 4 GB. The
        // second entry's 100 matches the row's offsetZ and the gap made by Place().
        set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 0.0f, 0};
        set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 100.0f, 0};
        // Row 0 only: the defender 100 cm straight ahead, facing as the handler does.
        for (int32_t r = 0; r < HANDLER_BUMP_ROWS; ++r) Mvs_GetBumpRow(r)->sets[0] = Mvs_GetBumpRow(r)->sets[1] = nullptr;
        HANDLER_BUMP_ROW* row = Mvs_GetBumpRow(0);
        row->sets[0] = row->sets[1] = set.Set();
        row->offsetX = 0.0f;
        row->offsetZ = 100.0f;
        row->direction = 0;
        row->facing = 0;
        // 500 cm lies beyond the refused band near mid-court, which ends at 76.2, and 300 cm/s is
        // over the 200 needed, so neither limit stops the default bump.
        Place(500.0f);
        Run(300.0f);
    }
    void TearDown() override
    {
        // The rows have pointed at set and clips, members that are destroyed after TearDown, so
        // the shared bump state is reset while they still exist.
        Mvs_ResetBumpState();
        Mvs_SetMoveTable(nullptr);
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void SetNow(float t) { GameplayClock_Set(t); }
    void Place(float z)
    {
        handler.motion.current.position = VECTOR4{0.0f, 0.0f, z, 1.0f};
        defender.motion.current.position = VECTOR4{0.0f, 0.0f, z + 100.0f, 1.0f};
    }
    void Run(float speed)
    {
        handler.motion.velocityRing.magnitude = speed;
        handler.motion.velocityRing.averageX = 0.0f;
        handler.motion.velocityRing.averageZ = speed > 0.0f ? speed : 1.0f;
    }
    // Writes the move pointers directly instead of calling Mvs_StartMove, so a running bump is not
    // ended the normal way and no new end time is stamped.
    void Standing()
    {
        for (TEST_ACTOR* a : {&handler, &defender}) {
            a->moveState.current = &MoveDesc_Stand;
            a->moveState.lock = 0;
        }
        handler.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x1;
    }
    // The vector owns each clip through a unique_ptr, so pointers handed out earlier stay valid
    // when the vector grows.
    const ANM_CLIP* Clip()
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    TEST_ACTOR handler;
    TEST_ACTOR defender;
    CONTACT_RECORD handlerContact{};
    CONTACT_RECORD defenderContact{};
    TEAM_AI_RECORD teams[2]{};
    TEAM_GAME_STATE states[2]{};
    BALL_RECORD ball{};
    TEST_SET set{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(Bumps, AFittingDefenderAheadIsBumped)
{
    handler.actor.kind = defender.actor.kind = ACTOR_KIND_PLAYER;
    const ACTOR_FACES faces({&handler.actor, &defender.actor});
    EXPECT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 1);
    EXPECT_EQ(handler.moveState.current, &MoveDesc_BumpHandler);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_BumpDefender);
    EXPECT_NE(handler.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_NE(defenderContact.flags & CONTACT_FLAG_ANCHORED, 0u);
    // The handler's face takes the body contact, the defender's the effort of the push.
    EXPECT_EQ(Expr_GetStateNumber(&handler.actor), EXPR_BODY_CONTACT);
    EXPECT_EQ(Expr_GetStateNumber(&defender.actor), EXPR_CONTACT_A);
}

// With the handler's side attacking in direction 1, a bump is refused from z -30.48 (1 ft) to z
// 76.2 (2.5 ft), both ends included. So -31 and 77 bump, while -30.48 and 76.2 do not.
TEST_F(Bumps, NoBumpNearTheHalfCourtLine)
{
    struct CASE {
        float z;
        int32_t bumped;
    };
    const CASE cases[] = {{-31.0f, 1}, {-30.48f, 0}, {0.0f, 0}, {76.2f, 0}, {77.0f, 1}, {500.0f, 1}};
    for (const CASE& k : cases) {
        Standing();
        // The -31 case starts a bump, so the state is reset between cases. The row is bound again
        // afterwards, whatever the reset leaves in it.
        Mvs_ResetBumpState();
        HANDLER_BUMP_ROW* row = Mvs_GetBumpRow(0);
        row->sets[0] = row->sets[1] = set.Set();
        row->offsetZ = 100.0f;
        Place(k.z);
        EXPECT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), k.bumped) << k.z;
    }
}

// The limit is inclusive. The refused speed is tried first, because an accepted bump changes both
// actors' moves and locks the handler.
TEST_F(Bumps, AVelocityContactNeedsTwoMetresASecond)
{
    Run(199.0f);
    EXPECT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 0);
    Run(200.0f);
    EXPECT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 1);
}

TEST_F(Bumps, ABumpWaitsHalfASecondAfterTheLast)
{
    ASSERT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 1);
    SetNow(11.0f);
    Mvs_StartMove(&handler.actor, &MoveDesc_Stand);  // the handler's end stamps the time
    EXPECT_EQ(Mvs_GetLastBumpEnd(), 11.0f);
    Standing();
    // 0.49 s after the stamp of 11.0 is too soon, while 11.5 is exactly half a second later and
    // passes.
    SetNow(11.49f);
    EXPECT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 0);
    SetNow(11.5f);
    EXPECT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 1);
}

TEST_F(Bumps, RefusalsByTheHandlersAndDefendersState)
{
    struct CASE {
        const char* what;
        uint64_t flags;
        uint32_t defenderLock;
        int32_t recentMark;
        // Counted in 65536 units to a full turn, so 150 degrees is 27306.7: 27307 is just over the
        // limit and 27100, about 148.9 degrees, is under it.
        float stickHeading;
        int32_t bumped;
    };
    const CASE cases[] = {
        {"still dribbling", 0x1, 0, 0, 0, 0},
        {"a locked defender", MOVE_FLAG_DRIBBLE_USED | 0x1, MOVE_LOCK_LOCKED, 0, 0, 0},
        {"a marked defender", MOVE_FLAG_DRIBBLE_USED | 0x1, 0, 1, 0, 0},
        {"the stick 150 degrees off", MOVE_FLAG_DRIBBLE_USED | 0x1, 0, 0, 27307, 0},
        {"the stick 149 degrees off", MOVE_FLAG_DRIBBLE_USED | 0x1, 0, 0, 27100, 1},
    };
    for (const CASE& k : cases) {
        Standing();
        handler.moveState.moveFlags = k.flags;
        defender.moveState.lock = k.defenderLock;
        defender.moveState.recentMark = k.recentMark;
        handler.control.desiredHeading = static_cast<ANGLE16>(k.stickHeading);
        EXPECT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), k.bumped) << k.what;
    }
}

TEST_F(Bumps, TheRowChoiceMirrorsTheOffsetForTheSecondHand)
{
    HANDLER_BUMP_ROW* row = Mvs_GetBumpRow(0);
    row->offsetX = 60.0f;  // to the right of the path for ball hand 1
    // The row wants x +60 for hand 1, which hand 2 turns into -60, the defender's exact x. For
    // hand 1 he is 60 - (-60) = 120 cm from the wanted spot, and -1 means that no row fits.
    defender.motion.current.position.x = -60.0f;
    EXPECT_EQ(Mvs_ChooseBumpRow(&defender.actor, &handler.actor, 0, 2, 0), 0) << "hand 2: mirrored to the left";
    EXPECT_EQ(Mvs_ChooseBumpRow(&defender.actor, &handler.actor, 0, 1, 0), -1) << "hand 1: 120 cm off costs too much";
    // Give-ground rows (flag 4) only when the handler's control flags ask for them.
    row->flags = BUMP_FROM_VELOCITY | BUMP_GIVES_GROUND;
    // At x 60 the defender fits the row exactly for hand 1, so the refusal that follows comes from
    // the give-ground flag, and bit 0x10 is what lets row 0 through.
    defender.motion.current.position.x = 60.0f;
    EXPECT_EQ(Mvs_ChooseBumpRow(&defender.actor, &handler.actor, 0, 1, 0), -1);
    handler.control.stateBits = 0x10;
    EXPECT_EQ(Mvs_ChooseBumpRow(&defender.actor, &handler.actor, 0, 1, 0), 0);
}

TEST_F(Bumps, TheContactResponseTakesABumpBeforeTheStumble)
{
    // The defender is passed first, the reverse of Mvs_TryBump. A count of zero shows that the
    // stumble is not tried once a bump has been taken.
    Mvs_OnPlayerContact(&defender.actor, &handler.actor);
    EXPECT_EQ(handler.moveState.current, &MoveDesc_BumpHandler);
    EXPECT_EQ(StandIn_CountOf("Mvs_TryCollisionStumble"), 0u);
}

TEST_F(Bumps, TheContactTriesTheBumpOnlyForAnEndedUnlockedHolderOfTheOtherSide)
{
    struct CASE {
        const char* what;
        uint64_t flags;
        uint32_t lock;
        int32_t defenderTeam;
        bool bumped;
    };
    const CASE kCases[] = {
        {"still dribbling", 0x1, 0, 1, false},
        {"holder locked", MOVE_FLAG_DRIBBLE_USED | 0x1, MOVE_LOCK_LOCKED, 1, false},
        {"teammates", MOVE_FLAG_DRIBBLE_USED | 0x1, 0, 0, false},
        {"dribble ended", MOVE_FLAG_DRIBBLE_USED | 0x1, 0, 1, true},
    };
    for (const CASE& c : kCases) {
        Standing();
        handler.moveState.moveFlags = c.flags;
        handler.moveState.lock = c.lock;
        defender.actor.team = &teams[c.defenderTeam];
        Mvs_OnPlayerContact(&defender.actor, &handler.actor);
        EXPECT_EQ(handler.moveState.current == &MoveDesc_BumpHandler, c.bumped) << c.what;
    }
    defender.actor.team = &teams[1];
}

TEST_F(Bumps, TheOffensiveFoulGoesThroughTheRoll)
{
    ASSERT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 1);
    // The partner is filled in by hand so that the handler has a defender to foul; what stays
    // missing is a side on offence.
    handlerContact.partner = &defender.actor;
    GameSettings_GetRecord()->charging = 0.5f;
    WHISTLE_TRIAL whistle;
    Game_ResetRolls();
    // Not on offence (no side is): no call and no draw.
    Mvs_BumpOffensiveFoul(&handler.actor);
    EXPECT_EQ(WHISTLE_TRIAL::Called(), -1);
}

TEST_F(Bumps, BreakModesAndTheModeMove)
{
    struct CASE {
        int32_t mode, breaks;
    };
    // 49 sits between the breaking modes 48 and 50 yet does not break, so the modes cannot be
    // folded into one range.
    const CASE cases[] = {{0, 0}, {1, 1}, {17, 1}, {41, 1}, {48, 1}, {50, 1}, {49, 0}, {96, 0}};
    for (const CASE& k : cases) {
        handler.control.requestedMove = k.mode;
        EXPECT_EQ(Mvs_IsBumpBreakMode(&handler.actor), k.breaks) << k.mode;
    }
    handler.control.requestedMove = 0;
    EXPECT_EQ(Mvs_IsModeMoveNotStand(&handler.actor), 0);
    handler.control.requestedMove = 1;
    EXPECT_EQ(Mvs_IsModeMoveNotStand(&handler.actor), 1);
}

TEST_F(Bumps, APowerFollowUpNeedsARatingOf85)
{
    TEST_SET power{};
    power.count = 2;
    power.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 0.0f, 0};
    power.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 100.0f, 0};
    const SYNC_ANIM_SET* powerSets[2] = {power.Set(), power.Set()};
    Mvs_SetBumpFollowUpSets(nullptr, powerSets);
    PLAYER_RECORD roster{};
    PLAYER_GAME_RECORD game{};
    roster.gameRecord = &game;
    game.rosterPlayer = &roster;
    // owner carries the record's address as an integer here. It goes back to 0 at the end because
    // roster is a local that dies before TearDown runs.
    handler.actor.owner = reinterpret_cast<intptr_t>(&roster);
    for (int32_t rating : {84, 85}) {
        Standing();
        Place(500.0f);
        ASSERT_EQ(Mvs_TryBump(&handler.actor, &defender.actor, 0), 1);
        // Late in the clip, 42 ft and more from mid-court, the stick hard along the travel.
        handler.motion.current.position = VECTOR4{10.0f, 0.0f, -1300.0f, 1.0f};
        handler.instance.slotA->time = 0.9f;
        handlerContact.partner = &defender.actor;
        handler.control.desiredSpeed = 0.9f;
        handler.control.desiredHeading = 0;
        handler.control.stateBits = 0x4;
        game.ratingCache[6] = rating;
        const ANM_CLIP* before = handler.instance.slotA->clip;
        Mvs_BumpHandlerUpdate(&handler.actor);
        EXPECT_EQ(handler.instance.slotA->clip != before, rating >= 85) << "rating " << rating;
        // Ending the bump before the clock moves stamps 10 in the first pass. The clock then jumps
        // to 94, so the second pass is far beyond the wait.
        Mvs_StartMove(&handler.actor, &MoveDesc_Stand);
        SetNow(10.0f + static_cast<float>(rating));  // past the half second
    }
    handler.actor.owner = 0;
}

}  // namespace
