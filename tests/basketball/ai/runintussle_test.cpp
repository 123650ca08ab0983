/*
 * Checks two contacts between an attacker and his defender: the run-in, with the foul it may
 * bring, and the tussle, in which weights and sticks decide the outcome and the follow-up. Each
 * test places the pair, writes their sticks and weights, calls one function of the move directly,
 * and then reads the current move, the playing clip or the whistle. The move tables are shared
 * with the game code, so the fixture binds a test animation set into them and takes it out again
 * at the end.
 */
#include "basketball/code/ai/runintussle.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/collision.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tests/basketball/ai/contact_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"

namespace {

class RunInTussle : public CONTACT_PAIR_FIXTURE {
protected:
    void SetUp() override
    {
        CONTACT_PAIR_FIXTURE::SetUp();
        // Each team's on-court list starts at the fixture's own actor, so a scan over the teams
        // meets these two players.
        offenceTeam.onCourt = &offence.actor;
        defenceTeam.onCourt = &defence.actor;
        Game_GetState()->phase = PHASE_LIVE;
        ball.state = BALL_STATE_HELD;
        PutBall(300.0f, 0.0f);
        // The owner field carries the address of the roster record as an integer. Weights written
        // to roster[0] and roster[1] later in a test reach the tussle code this way.
        offence.actor.owner = reinterpret_cast<intptr_t>(&roster[0]);
        defence.actor.owner = reinterpret_cast<intptr_t>(&roster[1]);
        offence.actor.kind = defence.actor.kind = ACTOR_KIND_PLAYER;
        BindSets(pair.Set());
        // The defender 80 cm up the court from the offensive player, facing him.
        Place(offence, 0.0f, BASKET_Z - 600.0f, 0.0f);
        Place(defence, 0.0f, BASKET_Z - 520.0f, 180.0f);
    }
    void TearDown() override
    {
        // The set belongs to the fixture, so the tables must drop it before the fixture goes.
        BindSets(nullptr);
        Game_GetState()->phase = PHASE_NONE;
        CONTACT_PAIR_FIXTURE::TearDown();
    }
    static void BindSets(const SYNC_ANIM_SET* set)
    {
        for (int32_t i = 0; i < RUN_IN_ENTRIES; ++i) Mvs_GetRunInEntry(i)->sets[0] = Mvs_GetRunInEntry(i)->sets[1] = set;
        for (int32_t f = 0; f < 2; ++f)
            for (int32_t g = 0; g < TUSSLE_GROUPS; ++g) {
                TUSSLE_GROUP* group = Mvs_GetTussleGroup(f, g);
                for (int32_t k = 0; k < group->count; ++k) group->entries[k].set = set;
            }
        // Mvs_TussleInit runs after the entries have changed, here and in the test that binds its
        // own groups, so that it works from the sets now in the table.
        Mvs_TussleInit();
    }
    // Writes the stick straight into the control record. The actions replace all of stateBits, so
    // a call without them also releases a button held by an earlier call.
    static void Stick(TEST_ACTOR& t, float magnitude, float degrees, uint32_t actions = 0)
    {
        t.control.desiredSpeed = magnitude;
        t.control.desiredHeading = Degrees(degrees);
        t.control.stateBits = actions;
    }
    PLAYER_RECORD roster[2]{};
};

TEST_F(RunInTussle, ARunInNeedsTheGuardModeAndTheOffensivePlayerCloseAndAhead)
{
    struct CASE {
        const char* what;
        int32_t mode;
        float distance;
        float bearing;  // of the offensive player from the defender's body heading, degrees
        bool starts;
    };
    // The cases close in on both limits: 121 cm starts a run-in and 125 cm does not, and a bearing
    // of 130 degrees starts one while 150 does not.
    const CASE cases[] = {
        {"ahead", OFFBALL_MODE_GUARD, 100.0f, 0.0f, true},        {"at the reach", OFFBALL_MODE_GUARD, 121.0f, 130.0f, true},
        {"another mode", 100, 100.0f, 0.0f, false},               {"too far", OFFBALL_MODE_GUARD, 125.0f, 0.0f, false},
        {"behind him", OFFBALL_MODE_GUARD, 100.0f, 150.0f, false},
    };
    for (const CASE& k : cases) {
        // A run-in started by the case before would still hold both players, so it is ended first.
        EndBoth();
        defence.control.requestedMove = k.mode;
        // The defender is turned rather than the attacker moved round him: the attacker stays on
        // heading 180 from the defender, so a body heading of 180 + 130 puts him 130 degrees off.
        Place(defence, 0.0f, BASKET_Z - 520.0f, 180.0f + k.bearing);
        const float a = Rad(180.0f);
        Place(offence, std::sin(a) * k.distance, BASKET_Z - 520.0f + std::cos(a) * k.distance, 0.0f);
        Mvs_RunInScan();
        EXPECT_EQ(defence.moveState.current == &MoveDesc_RunIn, k.starts) << k.what;
        EXPECT_EQ(offence.moveState.current == &MoveDesc_RunIn, k.starts) << k.what;
        EXPECT_EQ(Locked(offence) && Locked(defence), k.starts) << k.what;
    }
}

TEST_F(RunInTussle, TheRunInFoulChanceIsTheCurveOfTheSettingTimesTheWeightAtMostOne)
{
    // Neither side human: a setting of 0.15 is played as 0.5.
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    TEAM_CONTROL_RECORD* controls[2] = {home->control, away->control};
    home->control = away->control = nullptr;
    // No run-in is started here, so the partner, who is the player to be fouled, is set by hand.
    contacts[1].partner = &offence.actor;
    // A fixed seed gives the same draws on every run.
    Rand_GlobalSeed(7);
    const ANM_CLIP* defenderClip = Anm_ClipSetClip(pair.Set(), 1);
    struct CASE {
        float setting;
        int32_t entry;  // weight 0.75 (entry 1) or 0.45 (entry 0)
        float chance;
    };
    // The first case expects the bare weight of entry 1, so the curve must give about 1 at 0.5. At
    // 0.65 the product is held at 1, and a setting of 0 calls nothing.
    for (const CASE& k : {CASE{0.15f, 1, 0.75f}, CASE{0.65f, 1, 1.0f}, CASE{0.0f, 1, 0.0f}}) {
        GameSettings_GetRecord()->shootingFoul = k.setting;
        // The entry whose set carries the clip: only entry k.entry holds it.
        for (int32_t i = 0; i < RUN_IN_ENTRIES; ++i) Mvs_GetRunInEntry(i)->sets[0] = Mvs_GetRunInEntry(i)->sets[1] = nullptr;
        Mvs_GetRunInEntry(k.entry)->sets[0] = pair.Set();
        int32_t called = 0;
        const int32_t trials = 1000;
        WHISTLE_TRIAL whistle;
        for (int32_t i = 0; i < trials; ++i) {
            // Each trial starts afresh, or a foul called in one trial would be counted again in
            // the next.
            WHISTLE_TRIAL::Begin();
            Mvs_RunInFoulToken(&defence.actor, defenderClip);
            called += WHISTLE_TRIAL::Called() != -1 ? 1 : 0;
        }
        // For a chance of 0.75 over 1000 trials the standard deviation of the rate is about 0.014,
        // so 0.07 leaves room for about five of them.
        EXPECT_NEAR(static_cast<float>(called) / trials, k.chance, 0.07f) << k.setting;
    }
    // The defender is the offender, his partner the fouled player.
    GameSettings_GetRecord()->shootingFoul = 0.65f;
    WHISTLE_TRIAL whistle;
    // Entry 1 is still bound from the last case and the chance at 0.65 is 1, so a single call is
    // sure to whistle.
    Mvs_RunInFoulToken(&defence.actor, defenderClip);
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_SHOOTING_FOUL, &offence.actor));
    // A clip of no entry calls nothing.
    WHISTLE_TRIAL::Begin();
    Mvs_RunInFoulToken(&defence.actor, Anm_ClipSetClip(pair.Set(), 0));
    EXPECT_EQ(WHISTLE_TRIAL::Called(), -1);
    // The team records outlive the test, so their control pointers are put back.
    home->control = controls[0];
    away->control = controls[1];
}

TEST_F(RunInTussle, ATussleOutcomeFollowsTheWeights)
{
    struct CASE {
        float offenceWeight, defenceWeight, offenceStick;
        int32_t outcome;
    };
    // The last two rows have the same weights, so only the stick, 1.0 against 0.9, turns outcome 2
    // into 0.
    const CASE cases[] = {
        {180.0f, 300.0f, 1.0f, 0},  // 120 lb lighter
        {250.0f, 250.0f, 1.0f, 2},
        {260.0f, 200.0f, 1.0f, 2},
        {260.0f, 200.0f, 0.9f, 0},  // not pushing
    };
    for (const CASE& k : cases) {
        roster[0].weight = k.offenceWeight;
        roster[1].weight = k.defenceWeight;
        Stick(offence, k.offenceStick, 0.0f);
        Stick(defence, 0.0f, 0.0f);
        // Repeated, so that an outcome that varied from call to call would show.
        for (int32_t i = 0; i < 20; ++i)
            EXPECT_EQ(Mvs_TussleOutcome(&offence.actor, &defence.actor), k.outcome) << k.offenceWeight << "/" << k.defenceWeight;
    }
    // A defender pushing away from the line loses the offensive player 50 lb: 20 lb heavier
    // becomes 30 lighter, never the clean win.
    roster[0].weight = 220.0f;
    roster[1].weight = 200.0f;
    Stick(offence, 1.0f, 0.0f);
    Stick(defence, 1.0f, 0.0f);  // the defender faces down the court: his stick points along the offensive player's
    for (int32_t i = 0; i < 50; ++i) EXPECT_NE(Mvs_TussleOutcome(&offence.actor, &defence.actor), 0);
}

TEST_F(RunInTussle, ADefenderPushingBackWithTheButtonStartsThePairedCollision)
{
    for (int32_t i = 0; i < 4; ++i) Mvs_SetCollisionSet(i, pair.Set());
    roster[0].weight = roster[1].weight = 220.0f;
    Stick(offence, 1.0f, 0.0f);
    ASSERT_EQ(Mvs_TussleStart(&offence.actor, &defence.actor), 1);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_Tussle);
    EXPECT_TRUE(Locked(offence) && Locked(defence));
    // Pushing without the button does nothing; with it, within 60 degrees, the collision pair.
    Stick(defence, 1.0f, 170.0f);
    Mvs_TussleUpdate(&defence.actor);
    EXPECT_EQ(defence.moveState.current, &MoveDesc_Tussle);
    // 150 degrees is 30 away from 180, the way the defender was placed to face. The push at 170
    // was closer still, so only the missing button held it back.
    Stick(defence, 1.0f, 150.0f, 0x1);
    Mvs_TussleUpdate(&defence.actor);
    EXPECT_EQ(defence.moveState.current, &MoveDesc_CollisionPair);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_CollisionPair);
    for (int32_t i = 0; i < 4; ++i) Mvs_SetCollisionSet(i, nullptr);
}

TEST_F(RunInTussle, TheOffensivePlayersStickChoosesThePullAwayOrAnExchange)
{
    // Each follow-up group plays its own set, told apart by the offensive player's clip.
    TEST_SET groups[TUSSLE_GROUPS];
    for (int32_t g = 0; g < TUSSLE_GROUPS; ++g) {
        // The pair is copied whole and only its first clip replaced, so that clip alone tells
        // which group was chosen.
        groups[g] = pair;
        groups[g].entries[0].clip = Address(Clip());
        TUSSLE_GROUP* group = Mvs_GetTussleGroup(1, g);
        // The table now points into the local array, which is gone before TearDown runs.
        // BindSets(nullptr) overwrites these entries before it calls Mvs_TussleInit.
        for (int32_t k = 0; k < group->count; ++k) group->entries[k].set = groups[g].Set();
    }
    Mvs_TussleInit();
    struct CASE {
        float stick;
        uint32_t actions;
        int32_t group;  // -1 nothing new, -2 he leaves the tussle
    };
    // A stick 120 degrees to either side takes group 0 with or without the button. At 30 degrees
    // the button is needed, and the sign picks group 1 or 2. Straight ahead with the button ends
    // the tussle.
    const CASE cases[] = {
        {120.0f, 0, 0}, {-120.0f, 0x1, 0}, {30.0f, 0, -1}, {30.0f, 0x1, 1}, {-30.0f, 0x1, 2}, {0.0f, 0x1, -2},
    };
    roster[0].weight = roster[1].weight = 220.0f;
    for (const CASE& k : cases) {
        EndBoth();
        Stick(offence, 1.0f, 0.0f);
        ASSERT_EQ(Mvs_TussleStart(&offence.actor, &defence.actor), 1);
        // Kept to show, for a stick that asks for nothing, that the starting clip simply plays on.
        const ANM_CLIP* started = offence.instance.slotA->clip;
        Stick(offence, 1.0f, k.stick, k.actions);
        Mvs_TussleUpdate(&offence.actor);
        if (k.group == -2) {
            EXPECT_TRUE(Standing(offence)) << k.stick;
            continue;
        }
        EXPECT_EQ(offence.moveState.current, &MoveDesc_Tussle) << k.stick;
        const ANM_CLIP* playing = offence.instance.slotA->clip;
        if (k.group < 0) {
            EXPECT_EQ(playing, started) << k.stick;
        } else {
            EXPECT_EQ(playing, Anm_ClipSetClip(groups[k.group].Set(), 0)) << k.stick;
            // A follow-up taken: the stick asks for nothing more until the clip ends.
            Stick(offence, 1.0f, -k.stick, 0x1);
            // After the case at 30 degrees the stick is now at -30 with the button, which would
            // choose group 2 if a new choice were still open.
            Mvs_TussleUpdate(&offence.actor);
            EXPECT_EQ(offence.instance.slotA->clip, playing) << k.stick;
        }
    }
}

}  // namespace
