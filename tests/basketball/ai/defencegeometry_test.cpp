// The defenders' shared geometry on the headless game's live play: where a player faces from and
// heads to, whether he moves or pushes his stick toward a point, the on-ball spot turned off a
// teammate guarding the handler, and an attacker's move drawing a defender into a double team.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/mandefence.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

class DefenceGeometry : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        ClearCourt();
        skill = GameSettings_GetRecord()->difficulty;
    }
    void TearDown() override
    {
        GameSettings_GetRecord()->difficulty = skill;
        Defense_GetState()->doubler = nullptr;
        Defense_GetState()->doubleTarget = nullptr;
        for (COURT_ACTOR* d : defenders) Intent_ClearKind(d, INTENT_DOUBLE_TEAM_ALT);
        DefenceGame::TearDown();
    }
    static void SetVelocity(COURT_ACTOR* a, float vx, float vz) { a->motion->current.velocity = VECTOR4{vx, 0.0f, vz, 0.0f}; }
    int32_t skill = 0;
};

TEST_F(DefenceGeometry, MovingTowardAPointNeedsPaceAndADirectionWithinTheAngle)
{
    COURT_ACTOR* p = defenders[1];
    Place(p, 0.0f, 0.0f);
    const VECTOR4 ahead{0.0f, 0.0f, 500.0f, 1.0f};
    struct CASE {
        float vx, vz;
        int32_t angle, expected;
    };
    const CASE cases[] = {
        {0.0f, 61.0f, 8192, 1},     // straight at it, just over the pace
        {0.0f, 60.0f, 8192, 0},     // too slow
        {300.0f, 300.0f, 8192, 1},  // 45 degrees off, limit 45
        {300.0f, 300.0f, 8000, 0},
        {0.0f, -300.0f, 16384, 0},  // away from it
    };
    for (const CASE& c : cases) {
        SetVelocity(p, c.vx, c.vz);
        EXPECT_EQ(Defense_IsMovingToward(p, &ahead, c.angle), c.expected) << c.vx << "," << c.vz << " within " << c.angle;
    }
}

TEST_F(DefenceGeometry, TheStickCountsOnlyWhileTheMoveFlagsAllowIt)
{
    COURT_ACTOR* p = defenders[1];
    Place(p, 0.0f, 0.0f);
    ASSERT_NE(p->control, nullptr);
    ASSERT_NE(p->moveState, nullptr);
    const VECTOR4 right{500.0f, 0.0f, 0.0f, 1.0f};
    const uint64_t flags = p->moveState->moveFlags;
    const float speed = p->control->desiredSpeed;
    const ANGLE16 heading = p->control->desiredHeading;
    struct CASE {
        uint64_t moveFlags;
        float magnitude;
        int32_t heading, expected;
    };
    const CASE cases[] = {
        {0x100, 1.0f, 16384, 1},
        {0x200, 0.5f, 16384 + 5000, 1},
        {0x100, 1.0f, 16384 + 9000, 0},  // outside 45 degrees
        {0x400, 1.0f, 16384, 0},         // no stick move flag
        {0x100, 0.0f, 16384, 0},         // the stick at rest
    };
    for (const CASE& c : cases) {
        p->moveState->moveFlags = c.moveFlags;
        p->control->desiredSpeed = c.magnitude;
        p->control->desiredHeading = static_cast<ANGLE16>(c.heading);
        EXPECT_EQ(Defense_IsStickToward(p, &right, 8192), c.expected) << std::hex << c.moveFlags << std::dec << " at " << c.heading;
    }
    p->moveState->moveFlags = flags;
    p->control->desiredSpeed = speed;
    p->control->desiredHeading = heading;
}

TEST_F(DefenceGeometry, TheMovePointLeadsByTheVelocityAndTheFacingPointStandsOnTheFloor)
{
    COURT_ACTOR* p = attackers[2];
    Place(p, 100.0f, 200.0f);
    p->motion->current.position.y = 40.0f;
    SetVelocity(p, 150.0f, -50.0f);
    VECTOR4 out{};
    Defense_MovePoint(p, &out);
    EXPECT_FLOAT_EQ(out.x, 250.0f);
    EXPECT_FLOAT_EQ(out.z, 150.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    Defense_FacingPoint(p, &out);
    EXPECT_FLOAT_EQ(out.x, 100.0f);
    EXPECT_FLOAT_EQ(out.z, 200.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
}

// With a teammate guarding the handler closely, the turned spot swings off the side he stands on;
// without a turn the spot is the plain on-ball one.
TEST_F(DefenceGeometry, TheTurnedOnBallSpotKeepsAwayFromTheTeammateOnTheHandler)
{
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float dir = basket.z > 0.0f ? 1.0f : -1.0f;
    Place(holder, 0.0f, dir * 700.0f);
    Place(defenders[0], dir * 30.0f, dir * 900.0f);  // his own defender, just off his path
    Place(defenders[1], dir * 150.0f, dir * 650.0f);
    GUARD_TARGET plain{}, turned{}, zero{};
    OnBall_Spot(&plain, defenders[1], holder);
    OnBall_SpotWithTurn(&zero, defenders[1], holder, 0);
    OnBall_SpotWithTurn(&turned, defenders[1], holder, 8192);
    EXPECT_FLOAT_EQ(zero.position.x, plain.position.x);
    EXPECT_FLOAT_EQ(zero.position.z, plain.position.z);
    const VECTOR4 m = defenders[0]->motion->current.position;
    const auto dist = [&](const VECTOR4& p) { return std::hypot(p.x - m.x, p.z - m.z); };
    EXPECT_LT(turned.position.x * dir, plain.position.x * dir - 30.0f) << "plain " << plain.position.x << " turned " << turned.position.x;
    EXPECT_GT(dist(turned.position), dist(plain.position));
}

TEST_F(DefenceGeometry, AnAttackMoveDrawsADoubleTeamOrTellsTheDefenderTheSecondForm)
{
    COURT_ACTOR* d = defenders[2];
    // Skill 0: no chance, the second form is posted with the attacker and the value.
    GameSettings_GetRecord()->difficulty = 0;
    StandIn_ClearLog();
    DoubleTeam_OnAttackMove(holder, 7, d);
    INTENT_LINK* link = Intent_GetPending(Intent_GetTable(d), INTENT_DOUBLE_TEAM_ALT);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->intent->words[0], reinterpret_cast<intptr_t>(holder));
    EXPECT_EQ(link->intent->words[1], 7);
    EXPECT_FALSE(Bhv_IsDoubleTeaming(d));
    Intent_ClearKind(d, INTENT_DOUBLE_TEAM_ALT);

    // An attacker is no defender: nothing happens.
    DoubleTeam_OnAttackMove(holder, 7, attackers[1]);
    EXPECT_EQ(Intent_GetPending(Intent_GetTable(attackers[1]), INTENT_DOUBLE_TEAM_ALT), nullptr);

    // A user on the defence without a player lock takes the second form at any skill.
    GameSettings_GetRecord()->difficulty = 4;
    defenders[4]->control->controllerIndex = 0;
    for (int32_t i = 0; i < 40; ++i) DoubleTeam_OnAttackMove(holder, 1, d);
    EXPECT_FALSE(Bhv_IsDoubleTeaming(d));
    EXPECT_NE(Intent_GetPending(Intent_GetTable(d), INTENT_DOUBLE_TEAM_ALT), nullptr);
    Intent_ClearKind(d, INTENT_DOUBLE_TEAM_ALT);
    defenders[4]->control->controllerIndex = -1;

    // Without one, a quarter of the draws at the top skill send both defenders shadowing.
    for (int32_t i = 0; i < 100 && !Bhv_IsDoubleTeaming(d); ++i) DoubleTeam_OnAttackMove(holder, 1, d);
    EXPECT_TRUE(Bhv_IsDoubleTeaming(d));
    EXPECT_TRUE(Bhv_IsDoubleTeaming(defenders[0])) << "the holder's own defender traps with him";
    EXPECT_EQ(Defense_GetState()->doubler, d);
    EXPECT_EQ(Defense_GetState()->doubleTarget, holder);
}

// The team's trap update: a user who has run off the trap keeps it only while his stick takes him
// back; a trapper who no longer traps ends the trap's record; nobody else traps. Zones and trap
// sets run their own traps.
TEST_F(DefenceGeometry, TheTrapUpdateLetsAUserRunOffItEndsAnAbandonedTrapAndStopsStrayTrappers)
{
    COURT_ACTOR* helper = defenders[2];
    COURT_ACTOR* own = defenders[0];
    COURT_ACTOR* stray = defenders[3];
    DEFENSE_STATE* st = Defense_GetState();
    const VECTOR4 at = holder->motion->current.position;
    const float dir = at.z >= 0.0f ? 1.0f : -1.0f;
    auto trap = [&] {
        for (COURT_ACTOR* d : {helper, own, stray}) Bhv_ClearAll(d);
        Bhv_StartDoubleTeam(helper, holder, 0);
        Bhv_StartDoubleTeam(own, holder, 0);
        st->doubler = helper;
        st->doubleTarget = holder;
    };
    struct CASE {
        const char* name;
        float away;         // the user helper's distance from the holder
        int32_t stickBack;  // his stick points at the holder while he runs (move flags 0x380)
        int32_t keeps;
    };
    const CASE cases[] = {
        {"near", 300.0f, 0, 1},
        {"far, running away", 400.0f, 0, 0},
        {"far, stick back to him", 400.0f, 1, 1},
    };
    for (const CASE& c : cases) {
        trap();
        Place(helper, at.x, at.z - dir * c.away);
        helper->control->controllerIndex = 0;
        helper->control->flags = 0;
        helper->control->desiredSpeed = 1.0f;
        helper->control->desiredHeading = c.stickBack ? (dir > 0.0f ? 0 : 32768) : (dir > 0.0f ? 32768 : 0);
        helper->moveState->moveFlags = c.stickBack ? 0x380u : 0u;
        DoubleTeam_Update(away);
        EXPECT_EQ(Bhv_IsDoubleTeaming(helper), c.keeps) << c.name;
        EXPECT_EQ(st->doubler != nullptr, c.keeps != 0) << c.name << ": the record goes with the trapper";
        helper->control->controllerIndex = -1;
        helper->moveState->moveFlags = 0;
    }

    // A stray trapper stops; the two of the record go on.
    trap();
    Place(helper, at.x + 80.0f, at.z);
    Bhv_StartDoubleTeam(stray, holder, 0);
    DoubleTeam_Update(away);
    EXPECT_FALSE(Bhv_IsDoubleTeaming(stray));
    EXPECT_TRUE(Bhv_IsDoubleTeaming(helper));
    EXPECT_TRUE(Bhv_IsDoubleTeaming(own));
    EXPECT_EQ(st->doubler, helper);

    // In a zone the set runs them: nobody is stopped.
    trap();
    Bhv_StartDoubleTeam(stray, holder, 0);
    const uint32_t flags = st->setFlags;
    st->setFlags |= DEFSET_FLAG_ZONE;
    DoubleTeam_Update(away);
    st->setFlags = flags;
    EXPECT_TRUE(Bhv_IsDoubleTeaming(stray));
    for (COURT_ACTOR* d : {helper, own, stray}) Bhv_ClearAll(d);
}

}  // namespace
