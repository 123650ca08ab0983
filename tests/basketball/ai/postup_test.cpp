// The post-up chain: its order on the stack, the post play's face-up and back-down choices, the
// entry's limits and the seal's push against the defender.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/postup.h"
#include "core/maths.h"
#include "tests/basketball/ai/offence_actions_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

constexpr float kBasketZ = 1272.54f;

class PostUp : public OffenceActions {
protected:
    // The holder in the post-up move with the defender as his partner, `out` cm in front of the basket.
    void EnterPostUp(float out)
    {
        Place(holder, 0.0f, kBasketZ - out);
        Place(defender, 0.0f, kBasketZ - out + 60.0f);
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        Mvs_InitPostPairs();
        ASSERT_EQ(Mvs_TryStartPostUp(holder, defender, 1), 1);
        ASSERT_EQ(holder->moveState->current->kind >> 24, 0x1Eu);
    }
    void TearDown() override
    {
        Mvs_InitPostPairs();
        OffenceActions::TearDown();
    }
    // Equal post strengths, or the defender weaker by `gap` points of his strength rating.
    void SetStrengths(int32_t gap)
    {
        for (COURT_ACTOR* a : {holder, defender}) {
            Roster(a)->weight = 240.0f;
            SetRating(a, 36, 70);
            SetRating(a, 13, 70);
            SetRating(a, 14, 70);
        }
        SetRating(defender, 36, 70 - gap);
    }
};

// Late in the clock a strong holder near the basket keeps the ball and posts up, but only from a
// catch: a holder already dribbling never backs into the post-up move from the entry, which held
// him on the spot for its whole time, again and again.
TEST_F(PostUp, TheLateClockPostUpIsForAHolderWhoHasNotDribbled)
{
    SetStrengths(40);
    SetRating(holder, 28, 99);
    for (const bool dribbling : {false, true}) {
        SCOPED_TRACE(dribbling ? "dribbling" : "from the catch");
        Bhv_ClearAll(holder);
        Place(holder, 0.0f, kBasketZ - 250.0f);
        Place(defender, 0.0f, kBasketZ - 190.0f);
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        Mvs_InitPostPairs();
        if (dribbling) holder->moveState->moveFlags |= MOVE_FLAG_DRIBBLE_USED;
        else holder->moveState->moveFlags &= ~uint64_t{MOVE_FLAG_DRIBBLE_USED | MOVE_FLAG_MAY_DRIBBLE};
        ASSERT_GT(Off_PostTargetValue(holder), 0.0f) << "he would win the post";
        Off_TryLateClockPass(holder);
        const bool postsUp = Bhv_Find(Bhv_GetStack(holder), &Bhv_PostEntryState) != nullptr;
        EXPECT_EQ(postsUp, !dribbling);
    }
}

// A holder drives while he dribbles at a run toward the basket he attacks.
TEST_F(PostUp, AHolderDrivesWhileHeDribblesAtARunTowardHisBasket)
{
    Place(holder, 200.0f, 300.0f);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    const struct {
        float vx, vz;  // cm/s, z along the attack
        uint64_t flags;
        bool drives;
        const char* why;
    } cases[] = {
        {0.0f, 300.0f, MOVE_FLAG_DRIBBLE_USED, true, "at a run toward the basket"},
        {-120.0f, 300.0f, MOVE_FLAG_DRIBBLE_USED, true, "a little across"},
        {300.0f, 0.0f, MOVE_FLAG_DRIBBLE_USED, false, "across the court"},
        {0.0f, -300.0f, MOVE_FLAG_DRIBBLE_USED, false, "away from it"},
        {0.0f, 120.0f, MOVE_FLAG_DRIBBLE_USED, false, "at a walk"},
        {0.0f, 300.0f, 0, false, "not dribbling"},
        {0.0f, 300.0f, MOVE_FLAG_DRIBBLE_USED | MOVE_FLAG_MAY_DRIBBLE, false, "the dribble picked up"},
    };
    for (const auto& c : cases) {
        holder->moveState->moveFlags = (holder->moveState->moveFlags & ~uint64_t{MOVE_FLAG_DRIBBLE_USED | MOVE_FLAG_MAY_DRIBBLE}) | c.flags;
        holder->motion->current.velocity = VECTOR4{c.vx, 0.0f, c.vz * dir, 0.0f};
        EXPECT_EQ(Mvs_IsDriving(holder), c.drives ? 1 : 0) << c.why;
    }
    holder->moveState->moveFlags |= MOVE_FLAG_DRIBBLE_USED;
    holder->motion->current.velocity = VECTOR4{0.0f, 0.0f, 300.0f * dir, 0.0f};
    EXPECT_EQ(Mvs_IsDriving(mate), 0) << "without the ball nobody drives";
}

TEST_F(PostUp, TheChainIsPushedBottomFirstWithTheMoveToTheSpotOnTop)
{
    Place(mate, 300.0f, 200.0f);
    const VECTOR4 spot = At(250.0f, kBasketZ - 300.0f);
    ASSERT_EQ(Bhv_StartPostUp(mate, &spot), 1);
    ASSERT_EQ(Depth(mate), 5);
    EXPECT_EQ(StateAt(mate, 0), &Bhv_PostPlayState);
    EXPECT_EQ(StateAt(mate, 1), &Bhv_PostEntryState);
    EXPECT_EQ(StateAt(mate, 3), &Bhv_PostSealState);
    EXPECT_EQ(StateAt(mate, 4), &Bhv_MoveToSpotState);
    // The seal point lies 91.44 cm beyond the spot, away from the basket.
    const BHV_FRAME& seal = Bhv_GetStack(mate)->frames[3];
    const VECTOR4* p = reinterpret_cast<const VECTOR4*>(seal.data + POST_SEAL_POINT);
    const float basketZ = kBasketZ * dir;
    EXPECT_NEAR(std::hypot(p->x, p->z - basketZ) - std::hypot(spot.x, spot.z - basketZ), 91.44f, 0.01f);

    Bhv_ClearAll(mate);
    ASSERT_EQ(Bhv_StartPostUpAt(mate, &spot), 1);
    ASSERT_EQ(Depth(mate), 4);
    EXPECT_EQ(StateAt(mate, 0), &Bhv_PostPlayState);
    EXPECT_EQ(StateAt(mate, 1), &Bhv_PostEntryNoBallState);
    EXPECT_EQ(StateAt(mate, 3), &Bhv_MoveToSpotState);

    // Only the team on offence seals.
    EXPECT_EQ(Bhv_StartPostSeal(defender, &spot), 0);
    EXPECT_EQ(Depth(defender), 0);
}

TEST_F(PostUp, ATallPlayerWithEqualStrengthsNeverFacesUpWhileASmallerOneFarOutDoes)
{
    struct CASE {
        float height;
        int32_t driveTendency;
        bool facesUp;
    };
    for (const CASE c : {CASE{210.0f, 99, false}, CASE{200.0f, 99, true}, CASE{200.0f, 0, false}}) {
        for (int32_t trial = 0; trial < 20; ++trial) {
            EnterPostUp(400.0f);
            SetStrengths(0);
            Roster(holder)->height = c.height;
            Roster(holder)->ratings[38] = static_cast<uint8_t>(c.driveTendency);
            Roster(holder)->ratings[40] = 0;
            Bhv_ClearAll(holder);
            Bhv_StartPostPlay(holder);
            const int32_t r = RunTop(holder);
            if (c.facesUp) {
                ASSERT_EQ(r, BHV_RESULT_RERUN) << c.height << " cm";
                ASSERT_EQ(TopState(holder), &Bhv_FaceUpState);
            } else {
                ASSERT_EQ(r, 0) << c.height << " cm, tendency " << c.driveTendency;
                ASSERT_EQ(TopState(holder), &Bhv_PostPlayState);
                EXPECT_NE(TopFrame(holder)->data[POST_PLAY_PHASE], 0);
            }
        }
    }
}

TEST_F(PostUp, APartnerWeakerByMoreThanTwentyMakesHimBackDownAtOnce)
{
    struct CASE {
        int32_t gap;  // strength rating points: 0.55 post strength each
        bool backsDown;
    };
    for (const CASE c : {CASE{50, true}, CASE{20, false}}) {
        EnterPostUp(400.0f);
        SetStrengths(c.gap);
        Roster(holder)->height = 210.0f;
        const float diff = Mvs_GetPostStrength(holder, 1) - Mvs_GetPostStrength(defender, 0);
        ASSERT_EQ(diff > 20.0f, c.backsDown) << diff;
        for (int32_t trial = 0; trial < 10; ++trial) {
            Bhv_ClearAll(holder);
            Bhv_StartPostPlay(holder);
            ASSERT_EQ(RunTop(holder), 0);
            BHV_FRAME* f = TopFrame(holder);
            if (c.backsDown) {
                EXPECT_EQ(f->data[POST_PLAY_PHASE], 2);
                EXPECT_GE(*Word(f, POST_PLAY_NEXT) - Now(), 0.75f);
                EXPECT_LE(*Word(f, POST_PLAY_NEXT) - Now(), 1.5f);
            }
        }
        if (c.backsDown) {
            // Backing down pushes the stick at the basket.
            ASSERT_EQ(RunTop(holder), 0);
            EXPECT_FLOAT_EQ(holder->control->desiredSpeed, 1.0f);
        }
    }
}

TEST_F(PostUp, ThePostPlayEndsWithoutTheBallOrOutsideThePostUpMove)
{
    Place(holder, 0.0f, 800.0f);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    Bhv_StartPostPlay(holder);
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP) << "not in the post-up move";
    Bhv_ClearAll(mate);
    Bhv_StartPostPlay(mate);
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP) << "without the ball";
}

TEST_F(PostUp, TheEntryBacksInForThreeSecondsAndStopsNearTheBasket)
{
    // A holder backing in with nobody near: no drive, no shot, no pass.
    Game_GetState()->shotClock.time = 20.0f;
    struct CASE {
        float out;
        float since;
        int32_t result;
    };
    for (const CASE c : {CASE{600.0f, 1.0f, 0}, CASE{600.0f, 2.9f, 0}, CASE{600.0f, 3.1f, BHV_RESULT_POP}, CASE{120.0f, 1.0f, BHV_RESULT_POP}}) {
        Place(holder, c.out > 200.0f ? 400.0f : 0.0f, kBasketZ - c.out);
        // The defender stands in his way to the basket, as a drill asks.
        Place(defender, c.out > 200.0f ? 400.0f : 0.0f, kBasketZ - c.out + 60.0f);
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        DrillProbe_Start(0x100000u);  // the decisions stay out of it
        Bhv_ClearAll(holder);
        Bhv_StartPostEntry(holder);
        BHV_FRAME* f = TopFrame(holder);
        *Word(f, 0) = Now() - c.since;
        holder->moveState->moveFlags |= 0x10u;  // past the settling time
        EXPECT_EQ(RunTop(holder), c.result) << c.out << " cm out, " << c.since << " s";
        if (c.result == 0) {
            EXPECT_NE(holder->control->stateBits & 0x8u, 0u) << "the post button held";
        }
    }
}

TEST_F(PostUp, TheSealPushesAtHalfTowardTheEightyDegreeSideOrIntoTheDefender)
{
    const VECTOR4 spot = At(0.0f, kBasketZ - 400.0f);
    struct CASE {
        float aside;
        float magnitude;
    };
    for (const CASE c : {CASE{60.0f, 0.5f}, CASE{-60.0f, 0.5f}, CASE{40.0f, 1.0f}}) {
        Bhv_ClearAll(mate);
        ASSERT_EQ(Bhv_StartPostSeal(mate, &spot), 1);
        const VECTOR4* seal = reinterpret_cast<const VECTOR4*>(TopFrame(mate)->data + POST_SEAL_POINT);
        Motion_PlaceActor(mate, 0, seal->x, seal->z);
        Place(defender, c.aside, seal->z * dir + 150.0f);
        Defense_SetMatchup(defender, mate);
        ASSERT_EQ(RunTop(mate), 0);
        ASSERT_EQ(TopFrame(mate)->data[POST_SEAL_ARRIVED], 1);
        EXPECT_FLOAT_EQ(mate->control->desiredSpeed, c.magnitude) << c.aside;
        const VECTOR4 m = mate->motion->current.position;
        const VECTOR4 d = defender->motion->current.position;
        const VECTOR4 basket{0.0f, 0.0f, kBasketZ * dir, 1.0f};
        const int32_t toBasket = Math_Atan2ToAngle(0.0f - m.x, kBasketZ * dir - m.z);
        if (c.magnitude < 1.0f) {
            // x < 0 (the defender left of the line) turns the push to +80 degrees.
            const int32_t side = AI_SignedDistToLine(&d, &m, &basket) < 0.0f ? 1 : -1;
            EXPECT_EQ(Gap(mate->control->desiredHeading, toBasket + side * 14564), 0) << c.aside;
        } else {
            EXPECT_EQ(Gap(mate->control->desiredHeading, Math_Atan2ToAngle(d.x - m.x, d.z - m.z)), 0);
        }
    }
}

TEST_F(PostUp, ASealWithoutADefenderWaitsAndEndsWithThePossession)
{
    const VECTOR4 spot = At(0.0f, kBasketZ - 400.0f);
    ASSERT_EQ(Bhv_StartPostSeal(mate, &spot), 1);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(RunTop(mate), 0);
    Game_GetState()->offence = away;
    Game_GetState()->defence = home;
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP) << "the other side has the ball now";
}

}  // namespace

namespace {

// In the post the special move comes up on half the post-move tendency (roster rating 41 through
// its curve), and a player whose jumper beats his post game (slot 28 over slot 27), or who is near
// the basket, turns for the short jumper: 0.6 at an edge of 20, nothing far out without a jumper.
TEST_F(PostUp, ThePostSpecialComesOnHalfTheTendencyAndTheShortJumperByTheShootersEdge)
{
    struct CASE {
        uint8_t tendency;  // roster rating 41
        int32_t jumper;    // rating slot 28; slot 27 is 50
        float out;         // from the basket
        float shortChance;  // of the short jumper once the special did not come up
    };
    const DRIBBLE_SEQ_TABLE* special = Dribble_GetTable(DRIBBLE_TABLE_POST_SPECIAL);
    const DRIBBLE_SEQ_TABLE* shortTable = Dribble_GetTable(DRIBBLE_TABLE_POST_SHORT);
    auto in = [](const DRIBBLE_SEQ_TABLE* t, const DRIBBLE_SEQUENCE* s) {
        for (int32_t i = 0; i < t->count; ++i)
            if (t->entries[i].sequence == s) return true;
        return false;
    };
    for (const CASE c : {CASE{0, 70, 200.0f, 0.6f}, CASE{99, 70, 200.0f, 0.6f}, CASE{99, 50, 200.0f, 0.25f}, CASE{0, 10, 400.0f, 0.0f}}) {
        EnterPostUp(c.out);
        Roster(holder)->ratings[41] = c.tendency;
        SetRating(holder, 28, c.jumper);
        SetRating(holder, 27, 50);
        const float specialChance = 0.5f * AI_TuneRating41Curve(holder);
        if (c.tendency == 0) {
            EXPECT_EQ(specialChance, 0.0f);
        }
        constexpr int32_t kDraws = 600;
        int32_t specials = 0, shorts = 0;
        for (int32_t i = 0; i < kDraws; ++i) {
            int32_t mirror = 0;
            const DRIBBLE_SEQUENCE* s = Dribble_ChooseSequence(holder, DRIBBLE_MODE_POST, 100, &mirror);
            ASSERT_NE(s, nullptr) << "the post tables always have a fitting sequence";
            specials += in(special, s) ? 1 : 0;
            shorts += in(shortTable, s) ? 1 : 0;
        }
        const float sp = static_cast<float>(specials) / kDraws, sh = static_cast<float>(shorts) / kDraws;
        EXPECT_NEAR(sp, specialChance, 0.07f) << "tendency " << int(c.tendency);
        EXPECT_NEAR(sh, (1.0f - specialChance) * c.shortChance, 0.07f) << "jumper " << c.jumper << " at " << c.out;
        Mvs_InitPostPairs();
    }
}

// The post sequence holds the posting-up holder still at its start, waiting for his back-down to
// meet the defender; the wait once had no end, and a holder whose post never met him stood with
// the ball until the shot clock ran out. After 3 s it goes on to its moves.
TEST_F(PostUp, ThePostSequenceWaitsAtItsStartAtMostThreeSeconds)
{
    ASSERT_NO_FATAL_FAILURE(EnterPostUp(340.0f));
    int32_t mode = 1;  // no shot and no drive of his own: only the sequence acts
    TeamPlay_GetBlock(home)->offenceRow = &mode;
    ASSERT_EQ(Bhv_StartDribbleSequencePost(holder, 0), 1);
    const float pushed = Now();
    BHV_FRAME* f = TopFrame(holder);
    for (const float after : {0.5f, 2.9f}) {
        GameplayClock_Set(pushed + after);
        EXPECT_EQ(RunTop(holder), 0) << after << " s";
        EXPECT_EQ(f->data[DRIBBLE_WORD_RECORD], 0) << after << " s: still waiting";
        EXPECT_EQ(holder->control->desiredSpeed, 0.0f) << "holding still";
    }
    GameplayClock_Set(pushed + 3.1f);
    const int32_t result = RunTop(holder);
    EXPECT_TRUE(result != 0 || f->data[DRIBBLE_WORD_RECORD] != 0) << "past 3 s a sequence is chosen or the attack handed back";
    TeamPlay_GetBlock(home)->offenceRow = nullptr;
}

}  // namespace

TEST_F(PostUp, TheHeavierPlayerIsStrongerByHisWeightScore)
{
    struct CASE {
        float holderPounds;
        float defenderPounds;
        float diff;  // 0.15 of the weight scores' difference
    };
    for (const CASE c : {CASE{240.0f, 240.0f, 0.0f}, CASE{300.0f, 150.0f, 0.15f * (99 - 50)},
                         CASE{400.0f, 300.0f, 0.0f}, CASE{150.0f, 220.0f, 0.15f * (50 - 73)}}) {
        EnterPostUp(400.0f);
        SetStrengths(0);
        Roster(holder)->weight = c.holderPounds;
        Roster(defender)->weight = c.defenderPounds;
        EXPECT_NEAR(Mvs_GetPostStrength(holder, 1) - Mvs_GetPostStrength(defender, 0), c.diff, 1e-3f)
            << c.holderPounds << " against " << c.defenderPounds << " lb";
    }
}
