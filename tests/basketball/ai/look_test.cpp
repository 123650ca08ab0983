#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

class Look : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        holder = TeamAI_GetHomeRecord()->onCourt;
        defender = TeamAI_GetAwayRecord()->onCourt;
        ASSERT_NE(defender, nullptr);
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
    }
    HEADLESS_GAME game;
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* defender = nullptr;
};

TEST_F(Look, ADefenderWhoseManHoldsTheBallSwaysBetweenBallAndManTwoThirdsOfASecondEachWay)
{
    Defense_SetMatchup(defender, holder);
    ASSERT_EQ(Ball_GetGameBall()->holder, holder);
    LOOK_RECORD* r = Look_GetRecord(defender);
    ASSERT_NE(r, nullptr);
    const float dt = 1.0f / 60.0f;
    std::vector<float> turns;
    float t = 0.0f, direction = 0.0f;
    for (int32_t f = 0; f < 300; ++f) {
        // No glance or point look in the way: the sway alone.
        r->nextDecision = 1e9f;
        r->nextPointLook = 1e9f;
        Look_UpdateAll(dt);
        t += dt;
        ASSERT_EQ(r->state, &LOOK_DEFENSE) << f;
        EXPECT_GE(r->swayWeight, 0.25f);
        EXPECT_LE(r->swayWeight, 0.75f);
        if (direction != 0.0f && r->swayDirection != direction) turns.push_back(t);
        direction = r->swayDirection;
    }
    ASSERT_GE(turns.size(), 3u);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_NEAR(turns[i] - turns[i - 1], 0.667f, 0.02f) << i;
    EXPECT_EQ(r->mode, LOOK_MODE_LOOKING);
}

TEST_F(Look, EveryPlayerAndCourtsidePersonGetsARecordFromThePoolInListOrder)
{
    int32_t players = 0, records = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (Look_GetRecord(a) != nullptr) ++records;
        if (a->kind == ACTOR_KIND_PLAYER) {
            ++players;
            ASSERT_NE(Look_GetRecord(a), nullptr);
            EXPECT_EQ(Look_GetRecord(a)->state, &LOOK_FOLLOW_PLAY);
        }
        if (a->kind == ACTOR_KIND_CAMERAMAN || a->kind == ACTOR_KIND_MASCOT) {
            EXPECT_EQ(Look_GetRecord(a), nullptr);
        }
    }
    EXPECT_EQ(records, Look_GetRecordCount());
    EXPECT_LE(Look_GetRecordCount(), static_cast<int32_t>(LOOK_POOL_SIZE));
    EXPECT_GE(players, 10);
}

TEST_F(Look, AnActorWithoutARecordLooksNowhereAndItsSettersChangeNothing)
{
    COURT_ACTOR stranger{};
    stranger.kind = ACTOR_KIND_CAMERAMAN;
    VECTOR4 p{1.0f, 2.0f, 3.0f, 1.0f};
    Look_SetState(&stranger, &LOOK_GLANCE);
    Look_SetTarget(&stranger, &p);
    Look_PointAt(&stranger, &p, 1);
    Look_AtPartner(&stranger, holder);
    Look_ClearTarget(&stranger);
    EXPECT_EQ(Look_GetTarget(&stranger, &p), 0);
    EXPECT_EQ(Look_HasTarget(&stranger), 0);
    EXPECT_EQ(Look_IsGlancingSideways(&stranger), 0);
    EXPECT_EQ(Look_GetRecord(nullptr), nullptr);
    Look_SetState(holder, nullptr);
    EXPECT_NE(Look_GetRecord(holder)->state, nullptr) << "no state is no change";
}

TEST_F(Look, AShotClockLookEndsEarlyWhenItsPointIsMoreThanAQuarterTurnOff)
{
    COURT_ACTOR* p = Actor_NextSameSide(holder);
    LOOK_RECORD* r = Look_GetRecord(p);
    ASSERT_NE(r, nullptr);
    const int32_t dir = Actor_GetAttackDirection(p);
    p->motion->current.facing = dir > 0 ? 0 : 0x8000;  // toward the attacked basket
    Look_SetState(p, &LOOK_SHOT_CLOCK);
    Look_UpdateAll(1.0f / 60.0f);
    EXPECT_EQ(r->state, &LOOK_SHOT_CLOCK) << "facing it";
    p->motion->current.facing = dir > 0 ? 0x8000 : 0;  // his back to it
    Look_UpdateAll(1.0f / 60.0f);
    EXPECT_NE(r->state, &LOOK_SHOT_CLOCK);
}

TEST_F(Look, TheTargetGetterReportsTheBallAndTheHeadTurnsAtALimitedRate)
{
    COURT_ACTOR* p = Actor_NextSameSide(holder);
    LOOK_RECORD* r = Look_GetRecord(p);
    VECTOR4 head;
    Look_GetHeadPos(p, &head);
    // A point straight to his side: the yaw stops at the 60 degree limit, reached step by step.
    const float side = static_cast<float>(p->motion->current.facing) * MATH_ANGLE_TO_RADIANS + 1.5708f;
    const VECTOR4 target{head.x + 300.0f * std::sin(side), head.y, head.z + 300.0f * std::cos(side), 1.0f};
    Look_SetState(p, &LOOK_PARTNER);
    r->partner = nullptr;
    r->mode = LOOK_MODE_RETURNING;
    for (int32_t i = 0; i < 40; ++i) Look_UpdateHead(p, r, 0.05f);  // the head at rest, along the facing
    EXPECT_EQ(r->mode, LOOK_MODE_NONE) << "a returned head drops to no target";
    Look_SetTarget(p, &target);
    const VECTOR4 before = r->lookDirection;
    Look_UpdateHead(p, r, 0.05f);
    const float turned = std::acos(std::fmax(-1.0f, std::fmin(1.0f, before.x * r->lookDirection.x + before.z * r->lookDirection.z)));
    EXPECT_NEAR(turned, 0.05f * 6.2832f, 0.02f) << "a turn per second at most";
    for (int32_t i = 0; i < 40; ++i) Look_UpdateHead(p, r, 0.05f);
    const float yaw = std::atan2(r->lookDirection.x, r->lookDirection.z) - static_cast<float>(p->motion->current.facing) * MATH_ANGLE_TO_RADIANS;
    EXPECT_NEAR(std::fabs(std::remainder(yaw, 6.2832f)), 1.0472f, 0.01f) << "held at 60 degrees";
    Look_UpdateEyes(p, r);
    EXPECT_EQ(Look_GetTarget(p, nullptr), 1);
}

// A head kept in the pool reads its yaw and pitch back from what it worked out for the same bits
// last frame; a record kept elsewhere works everything out afresh. Through held, moving, returning
// and repeated targets, at two frame steps, both turn to the same bits.
TEST_F(Look, AHeadTurnsToTheSameBitsWhetherItsAnglesAreKeptOrWorkedOutAfresh)
{
    COURT_ACTOR* p = Actor_NextSameSide(holder);
    LOOK_RECORD* kept = Look_GetRecord(p);
    ASSERT_NE(kept, nullptr);
    Look_SetState(p, &LOOK_PARTNER);
    kept->partner = nullptr;
    LOOK_RECORD fresh = *kept;
    VECTOR4 head;
    Look_GetHeadPos(p, &head);
    struct STEP {
        int32_t frames;
        float dx, dy, dz;  // the target off the head; NaN: returning, no target
        float dt;
    };
    const float kReturn = std::nanf("");
    const STEP steps[] = {
        {30, 300.0f, 0.0f, 40.0f, 1.0f / 60.0f},  // to his side, then held at the limit
        {20, 300.0f, 90.0f, 40.0f, 1.0f / 60.0f},   // the same point raised: the yaw held, the pitch turns
        {20, -80.0f, 120.0f, 200.0f, 1.0f / 60.0f},  // up and across
        {25, kReturn, 0.0f, 0.0f, 0.05f},           // back along the facing, then at rest
        {10, 0.0f, -300.0f, 1.0f, 1.0f / 30.0f},    // straight down
        {40, 250.0f, 30.0f, -250.0f, 1.0f / 60.0f},  // behind him
        {15, kReturn, 0.0f, 0.0f, 1.0f / 60.0f},
    };
    int32_t frame = 0;
    for (const STEP& step : steps) {
        for (int32_t i = 0; i < step.frames; ++i, ++frame) {
            LOOK_RECORD* records[2] = {kept, &fresh};
            for (LOOK_RECORD* r : records) {
                if (std::isnan(step.dx)) {
                    if (r->mode == LOOK_MODE_LOOKING) r->mode = LOOK_MODE_RETURNING;
                } else {
                    // A target drifting a little each frame for the first half, held still after.
                    const float drift = i < step.frames / 2 ? static_cast<float>(i) : 0.0f;
                    r->target = VECTOR4{head.x + step.dx + drift, head.y + step.dy, head.z + step.dz, 1.0f};
                    r->mode = LOOK_MODE_LOOKING;
                }
                Look_UpdateHead(p, r, step.dt);
            }
            ASSERT_EQ(std::memcmp(&kept->lookDirection, &fresh.lookDirection, sizeof(VECTOR4)), 0) << "frame " << frame;
            ASSERT_EQ(kept->mode, fresh.mode) << "frame " << frame;
        }
    }
}

// A head held on its point (or by a step of 0) turns to the same bits again; once any one thing
// it turns from changes (the facing, the step, the state's turn limit, the mode, the point by a
// hair) it turns as a record without kept angles does, frame after frame.
TEST_F(Look, AHeldHeadTurnsAfreshWhenAnyOneOfItsInputsChanges)
{
    COURT_ACTOR* p = Actor_NextSameSide(holder);
    LOOK_RECORD* kept = Look_GetRecord(p);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(p->motion, nullptr);
    Look_SetState(p, &LOOK_PARTNER);
    kept->partner = nullptr;
    VECTOR4 head;
    Look_GetHeadPos(p, &head);
    struct CHANGE {
        const char* what;
        int32_t turnFacing;  // added to the facing
        float dtBefore, dt;  // the step before the change and after it
        bool pair;           // the pair state's wider yaw limit
        bool returning;
        float nudge;         // added to the target's x
    };
    const float kDt = 1.0f / 60.0f;
    const CHANGE changes[] = {
        {"nothing", 0, kDt, kDt, false, false, 0.0f},
        {"the facing", 1200, kDt, kDt, false, false, 0.0f},
        {"the step", 0, 0.0f, kDt, false, false, 0.0f},  // held by a step of 0 short of the point
        {"a longer step", 0, kDt, 1.0f / 30.0f, false, false, 0.0f},
        {"the turn limit", 0, kDt, kDt, true, false, 0.0f},
        {"the mode", 0, kDt, kDt, false, true, 0.0f},
        {"the point", 0, kDt, kDt, false, false, 0.001f},
    };
    const ANGLE16 facing = p->motion->current.facing;
    for (const CHANGE& c : changes) {
        p->motion->current.facing = facing;
        Look_SetState(p, &LOOK_PARTNER);
        kept->partner = nullptr;
        kept->lookDirection = VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
        kept->target = VECTOR4{head.x + 400.0f, head.y + 30.0f, head.z + 100.0f, 1.0f};
        kept->mode = LOOK_MODE_LOOKING;
        LOOK_RECORD fresh = *kept;
        for (int32_t frame = 0; frame < 90; ++frame) {
            if (frame == 60) {
                // Held at his limit by now; then the one change.
                p->motion->current.facing = facing + c.turnFacing;
                for (LOOK_RECORD* r : {kept, &fresh}) {
                    if (c.pair) r->state = &LOOK_PAIR;
                    if (c.returning) r->mode = LOOK_MODE_RETURNING;
                    r->target.x += c.nudge;
                }
            }
            const float dt = frame >= 60 ? c.dt : c.dtBefore;
            Look_UpdateHead(p, kept, dt);
            Look_UpdateHead(p, &fresh, dt);
            ASSERT_EQ(std::memcmp(&kept->lookDirection, &fresh.lookDirection, sizeof(VECTOR4)), 0) << c.what << " frame " << frame;
            ASSERT_EQ(kept->mode, fresh.mode) << c.what << " frame " << frame;
        }
    }
    p->motion->current.facing = facing;
}

}  // namespace
