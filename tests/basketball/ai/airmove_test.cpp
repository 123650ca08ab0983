/*
 * Checks how a row of air moves is measured from its clip, how a row is chosen for a point or a
 * moving ball, and how the choice is played with the hands steered to the contact.
 * AirMove_PrepareRow has to run first, since the select functions compare the contact time,
 * position and flags it fills in with the target. They write an AIR_MOVE_CHOICE, AirMove_Start
 * turns that into an AIR_MOVE_HANDS, and AirMove_UpdateHands works from the latter. Random
 * numbers, the frame timer and the slots for saved selections are shared state, so the fixture
 * sets them up anew for each case.
 */
#include "basketball/code/ai/airmove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/anmclip.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

// Shared by the cases and constant. A case that needs another turn limit edits maxTurn in a copy.
constexpr AIR_MOVE_LIMITS kLimits = {0x4000, 0.92f, 1.15f, 100.0f, -22.86f, 12.192f, 106.68f, 0};

class AirMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // A fixed seed makes the random pick between equal hits repeatable, so the share measured
        // over many trials comes out the same on each run.
        Rand_GlobalSeed(45);
        SetFrameTime(1.0f / 30.0f);
        Anm_InitChannels();
        // Saved selections are kept outside the fixture, so one left by an earlier case under the
        // same slot and key could otherwise be restored.
        AirMove_ResetSlots();
        self.moveState.current = &MoveDesc_Stand;
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        // The ball comes from the pool, but its body is a member of this fixture.
        ball->physics = &physics;
    }
    void TearDown() override
    {
        // Detached before the pool is released, so that the ball no longer refers to the fixture's
        // own body.
        ball->physics = nullptr;
        Ball_ReleasePool();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // A one-second clip whose root runs (x, y, z) and that carries the tokens given.
    const ANM_CLIP* Clip(float x, float y, float z, std::vector<CLIP_WRITER_TOKEN> tokens)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(x, y, z);
        c.tokens = std::move(tokens);
        // Every clip stays alive with the fixture: an actor may still be playing one.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // Builds a prepared row from a zeroed one. With the default token type there is no second
    // token to fall back on, so a clip without token 19 ends up without a usable contact.
    AIR_MOVE_ROW Row(const ANM_CLIP* normal, const ANM_CLIP* mirrored, int32_t tokenType = 19)
    {
        AIR_MOVE_ROW r{};
        r.normal = normal;
        r.mirrored = mirrored;
        AirMove_PrepareRow(&r, tokenType);
        return r;
    }
    // The court point where the row's contact lies for a facing of 0 from the origin.
    static VECTOR4 ContactPoint(const AIR_MOVE_ROW& r, int32_t mirrored)
    {
        return {mirrored ? -r.contact[0] : r.contact[0], r.contact[1], r.contact[2], 1.0f};
    }
    TEST_ACTOR self;
    BALL_BODY physics{};
    BALL_RECORD* ball = nullptr;
    // Held through unique_ptr, so that growth of the vector moves the pointers and not the clips.
    // Rows and actors keep plain pointers to clips handed out earlier.
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(AirMoveTest, PreparingARowMeasuresItsContactFromTheTokens)
{
    // Each token is a type and a time in seconds, and they are not listed in order of time. Token
    // 19 marks the contact, 36 and 37 fill window entries 0 and 2, and 20 names the hand.
    const ANM_CLIP* c19 = Clip(0, 120, 60, {{20, 0.0f, {}}, {19, 0.6f, {}}, {36, 0.2f, {}}, {37, 0.9f, {}}});
    AIR_MOVE_ROW r = Row(c19, nullptr);
    EXPECT_FLOAT_EQ(r.contactTime, 0.6f);
    EXPECT_EQ(r.fromToken19, 1);
    EXPECT_EQ(r.hasWindow, 1);
    EXPECT_NE(r.flags & AIR_ROW_WINDOW, 0u);
    EXPECT_EQ(r.flags & AIR_ROW_HANDS, AIR_ROW_HAND_ONE) << "token 20 names joint 14";
    EXPECT_FLOAT_EQ(r.window[0], 0.2f);
    EXPECT_FLOAT_EQ(r.window[1], AIR_NO_TIME) << "no token 40";
    EXPECT_FLOAT_EQ(r.window[2], 0.9f);
    // With a window the time runs from its start to the contact, 0.6 - 0.2 = 0.4 seconds, and not
    // from the start of the clip.
    EXPECT_NEAR(r.inverseTime, 1.0f / 0.4f, 1e-4f);
    EXPECT_NEAR(r.rootTravel, 24.0f, 0.5f) << "the root's 60 cm a second over 0.4 s";
    EXPECT_EQ(r.contactAngle, Math_Atan2ToAngle(r.contact[0], r.contact[2]));

    // The caller's token stands in for a missing token 19; 0x10 keeps the row windowless.
    const ANM_CLIP* c88 = Clip(0, 0, 0, {{21, 0.0f, {}}, {88, 0.5f, {}}, {36, 0.1f, {}}});
    AIR_MOVE_ROW plain{};
    plain.normal = c88;
    plain.flags = AIR_ROW_NO_WINDOW | 0x100;
    AirMove_PrepareRow(&plain, 88);
    EXPECT_FLOAT_EQ(plain.contactTime, 0.5f);
    EXPECT_EQ(plain.fromToken19, 0);
    EXPECT_EQ(plain.hasWindow, 0);
    EXPECT_EQ(plain.flags & AIR_ROW_WINDOW, 0u);
    EXPECT_EQ(plain.flags & AIR_ROW_HANDS, AIR_ROW_HAND_TWO);
    EXPECT_NE(plain.flags & 0x100u, 0u) << "the table's own bits stay";
    // Without a window the whole time up to the contact counts: 1 / 0.5 = 2. The clip does carry
    // token 36, but the row's own flag keeps it from being used.
    EXPECT_FLOAT_EQ(plain.inverseTime, 2.0f);
    EXPECT_FLOAT_EQ(plain.ramp, 1.0f);

    // Without a hand token both hands meet the ball.
    EXPECT_EQ(Row(Clip(0, 0, 0, {{19, 0.5f, {}}}), nullptr).flags & AIR_ROW_HANDS, AIR_ROW_HANDS);
}

TEST_F(AirMoveTest, ClipsWithTheContactAtZeroOrMissingAreNeverChosenAndGiveNoNaN)
{
    struct CASE {
        const char* what;
        std::vector<CLIP_WRITER_TOKEN> tokens;
    } cases[] = {
        {"contact token at time 0", {{19, 0.0f, {}}}},
        {"no contact token", {{36, 0.2f, {}}}},
        {"contact at 0 with a window at 0", {{19, 0.0f, {}}, {36, 0.0f, {}}}},
        {"window after the contact", {{19, 0.3f, {}}, {36, 0.3f, {}}, {37, 0.6f, {}}}},
    };
    for (const CASE& c : cases) {
        // The empty second row has to be stepped over, as a table may hold rows without a clip.
        AIR_MOVE_ROW rows[2] = {Row(Clip(0, 50, 40, c.tokens), nullptr), {}};  // the second row has no clip
        EXPECT_TRUE(std::isfinite(rows[0].inverseTime)) << c.what;
        EXPECT_TRUE(std::isfinite(rows[0].ramp)) << c.what;
        AIR_MOVE_CHOICE choice;
        const VECTOR4 point = {0, 150, 60, 1};
        // The return value is the end of the rows looked at, not the row chosen, and it is the
        // same when nothing was found. The result itself is in choice.row.
        const AIR_MOVE_ROW* end = AirMove_SelectForPoint(&choice, rows, 2, &self.actor, &point, 0.5f, &kLimits, 0, 0, 1, 1);
        EXPECT_EQ(end, rows + 2) << c.what;
        // Of the four cases only the last, with its contact at 0.3, gives a usable row.
        const bool usable = rows[0].contactTime > 0.0f && std::isfinite(rows[0].contactTime);
        if (!usable) {
            EXPECT_EQ(choice.row, nullptr) << c.what;
        } else {
            EXPECT_EQ(choice.row, &rows[0]) << c.what;
            // The window starts at 0.3, the same moment as the contact, so the time between them
            // is 0 and its inverse would be infinite. The window is dropped and the row stays
            // usable.
            EXPECT_EQ(rows[0].hasWindow, 0) << c.what << ": a window needs its take-off before the contact";
        }
        // These fields are read even when no row was chosen, so the select call has to set them in
        // that case too.
        for (float f : {choice.ratio, choice.timeToContact, choice.distance, choice.offset.x, choice.offset.y})
            EXPECT_FALSE(std::isnan(f)) << c.what;
        physics.position = {0, 200, 100, 1};
        physics.velocity = {0, 100, -300, 0};
        AirMove_SelectForBall(&choice, rows, 2, 0, &self.actor, ball, 0.0f, 1.0f, &kLimits, 0, 0, 0, 1);
        if (!usable) {
            EXPECT_EQ(choice.row, nullptr) << c.what;
        }
        EXPECT_FALSE(std::isnan(choice.ratio)) << c.what;
    }
}

TEST_F(AirMoveTest, OfTwoHitsEachIsKeptAboutHalfTheTime)
{
    const ANM_CLIP* clip = Clip(0, 100, 50, {{19, 0.5f, {}}});
    AIR_MOVE_ROW rows[2] = {Row(clip, nullptr), Row(clip, nullptr)};
    const VECTOR4 point = ContactPoint(rows[0], 0);  // exactly where both rows meet it
    int32_t first = 0;
    const int32_t trials = 2000;
    // No frame passes between the trials, yet both rows are candidates each time, so choosing for
    // a point does not put a row on cooldown here.
    for (int32_t i = 0; i < trials; ++i) {
        AIR_MOVE_CHOICE choice;
        AirMove_SelectForPoint(&choice, rows, 2, &self.actor, &point, 0.5f, &kLimits, 0, 0, 1, 0);
        ASSERT_EQ(choice.hitFound, 1);
        ASSERT_EQ(choice.candidates, 2);
        if (choice.row == &rows[0]) ++first;
    }
    // Over 2000 even picks the share strays by about 0.011 (one standard deviation), so 0.05
    // leaves more than four times that.
    EXPECT_NEAR(static_cast<float>(first) / trials, 0.5f, 0.05f);
}

TEST_F(AirMoveTest, WithoutAHitTheSmallestErrorIsKept)
{
    // Three rows meeting the ball ever higher; the point is out of reach above all of them.
    AIR_MOVE_ROW rows[3] = {Row(Clip(0, 60, 0, {{19, 0.5f, {}}}), nullptr), Row(Clip(0, 140, 0, {{19, 0.5f, {}}}), nullptr),
                            Row(Clip(0, 100, 0, {{19, 0.5f, {}}}), nullptr)};
    const VECTOR4 point = {0, 400, 20, 1};
    AIR_MOVE_CHOICE choice;
    AirMove_SelectForPoint(&choice, rows, 3, &self.actor, &point, 0.5f, &kLimits, 0, 0, 1, 0);
    // A miss still leaves a row in the choice, and candidates counts hits alone. Code that needs a
    // real contact has to look at hitFound and not at whether the row is null.
    EXPECT_EQ(choice.hitFound, 0);
    EXPECT_EQ(choice.candidates, 0);
    EXPECT_EQ(choice.row, &rows[1]) << "the highest contact misses the least";
    const float dy = point.y - (rows[1].contact[1]);
    EXPECT_NEAR(choice.offset.y, dy, 0.01f);
}

TEST_F(AirMoveTest, ARowUsedThisFrameIsSkippedWithinItsCooldown)
{
    AIR_MOVE_ROW rows[1] = {Row(Clip(0, 100, 30, {{19, 0.5f, {}}}), nullptr)};
    physics.position = {0, 250, 300, 1};
    physics.velocity = {0, 0, -400, 0};
    AIR_MOVE_CHOICE choice;
    AirMove_SelectForBall(&choice, rows, 1, 0, &self.actor, ball, 0.0f, 1.0f, &kLimits, 0, 0, 5, 0);
    ASSERT_EQ(choice.row, &rows[0]);
    // Choosing for a ball stamps the row itself with the current frame, and the cooldown is
    // measured from that stamp.
    EXPECT_EQ(rows[0].lastUse, TimerRoot_FrameCount());
    AirMove_SelectForBall(&choice, rows, 1, 0, &self.actor, ball, 0.0f, 1.0f, &kLimits, 0, 0, 5, 0);
    EXPECT_EQ(choice.row, nullptr) << "used this frame";
    // The limit is inclusive: with a cooldown of 5 a gap of five frames is still refused, and the
    // sixth frame frees the row.
    for (int32_t f = 0; f < 5; ++f) TimerRoot_Advance(1.0f / 30.0f);
    AirMove_SelectForBall(&choice, rows, 1, 0, &self.actor, ball, 0.0f, 1.0f, &kLimits, 0, 0, 5, 1);
    EXPECT_EQ(choice.row, nullptr) << "five frames on, still within the cooldown";
    TimerRoot_Advance(1.0f / 30.0f);
    AirMove_SelectForBall(&choice, rows, 1, 0, &self.actor, ball, 0.0f, 1.0f, &kLimits, 0, 0, 5, 1);
    EXPECT_EQ(choice.row, &rows[0]) << "past the cooldown";
    // The mask and required bits pick rows.
    rows[0].flags |= 0x200;
    // The mask looks at bit 0x200 and the required bits are 0, so a row that carries the bit is
    // turned away.
    AirMove_SelectForBall(&choice, rows, 1, 0, &self.actor, ball, 0.0f, 1.0f, &kLimits, 0x200, 0, 0, 1);
    EXPECT_EQ(choice.row, nullptr);
}

TEST_F(AirMoveTest, MirroringFlipsContactXAngleAndHandFlags)
{
    const ANM_CLIP* normal = Clip(60, 100, 40, {{20, 0.0f, {}}, {19, 0.5f, {}}});
    // The mirrored clip is a clip of its own, with the root going the other way in x and token 21
    // in place of 20.
    const ANM_CLIP* mirror = Clip(-60, 100, 40, {{21, 0.0f, {}}, {19, 0.5f, {}}});
    AIR_MOVE_ROW row = Row(normal, mirror);
    ASSERT_GT(std::fabs(row.contact[0]), 1.0f);
    const VECTOR4 target = {0, row.contact[1], 200, 1};
    const int32_t toTarget = 0;  // straight ahead along +z
    AIR_MOVE_LIMITS wide = kLimits;
    wide.maxTurn = 0x8000;
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
        AIR_MOVE_CHOICE choice;
        // The choice is cleared by hand here because a single version is tried directly. The
        // select functions are given an unset choice in the other cases.
        AirMove_ClearChoice(&choice);
        AirMove_TryVersion(0, toTarget, &choice, &row, &wide, &self.actor, &target, 0.5f, mirrored);
        ASSERT_EQ(choice.row, &row);
        const int32_t angle = mirrored ? -row.contactAngle : row.contactAngle;
        // The actor faces away from the target by the contact's own angle, so that the contact
        // ends up on the line to the target. The cast wraps the result to 16 bits, as a facing is
        // stored.
        EXPECT_EQ(choice.facing, static_cast<int16_t>(toTarget - angle)) << mirrored;
        // Turned so that the contact lies on the line to the target: no sideways offset.
        EXPECT_NEAR(choice.offset.x, 0.0f, 0.05f) << mirrored;
    }
    // Without a turn the contact x shows on the other side.
    AIR_MOVE_LIMITS none = kLimits;
    none.maxTurn = 0;
    float x[2];
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
        AIR_MOVE_CHOICE choice;
        AirMove_ClearChoice(&choice);
        AirMove_TryVersion(0, toTarget, &choice, &row, &none, &self.actor, &target, 0.5f, mirrored);
        x[mirrored] = choice.offset.x;
    }
    // The target has x = 0 and the offset is target minus contact, so the unmirrored contact shows
    // with its sign reversed, and the mirrored one, already negated, comes out positive.
    EXPECT_NEAR(x[0], -row.contact[0], 0.01f);
    EXPECT_NEAR(x[1], row.contact[0], 0.01f);
    EXPECT_EQ(AirMove_VersionHands(&row, 0), AIR_ROW_HAND_ONE);
    EXPECT_EQ(AirMove_VersionHands(&row, 1), AIR_ROW_HAND_TWO);
    // 0x4000 is bit 14 and 0x100000 is bit 20, the joints of the two hands. The B masks add the
    // joint before each, bits 13 and 19.
    EXPECT_EQ(AirMove_HandMaskA(&row, 0), 0x4000u);
    EXPECT_EQ(AirMove_HandMaskA(&row, 1), 0x100000u);
    EXPECT_EQ(AirMove_HandMaskB(&row, 0), 0x6000u);
    EXPECT_EQ(AirMove_HandMaskB(&row, 1), 0x180000u);
    // Picks between the two values given, one for each hand: the mirrored version uses the second
    // hand, so the 2 comes back.
    EXPECT_EQ(AirMove_HandBits(&row, 1, 1, 2), 2u);
    row.flags |= AIR_ROW_HANDS;
    // With both hands flagged mirroring makes no difference: 0x4000 and 0x100000 together are
    // 0x104000.
    EXPECT_EQ(AirMove_HandMaskA(&row, 1), 0x104000u);
}

TEST_F(AirMoveTest, HandWeightIsHalfAQuarterSecondFromTheContact)
{
    // The weight is 1 at the contact and has fallen to one half 0.15 seconds before or after it.
    // At 0.4 and 0.5 seconds away it is 0.
    EXPECT_NEAR(AirMove_HandWeight(0.6f, 0.45f), 0.5f, 1e-5f);
    EXPECT_NEAR(AirMove_HandWeight(0.6f, 0.75f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(AirMove_HandWeight(0.6f, 0.6f), 1.0f);
    EXPECT_FLOAT_EQ(AirMove_HandWeight(0.6f, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(AirMove_HandWeight(0.6f, 1.0f), 0.0f);
    // A contact time of minus infinity must give no weight, and no NaN, so that a row without a
    // contact cannot pull the hand.
    EXPECT_FLOAT_EQ(AirMove_HandWeight(-INFINITY, 0.5f), 0.0f);
}

TEST_F(AirMoveTest, StartPlaysTheChoiceLocksAndDrivesTheNamedHand)
{
    const ANM_CLIP* clip = Clip(0, 100, 50, {{20, 0.0f, {}}, {19, 0.5f, {}}});
    AIR_MOVE_ROW rows[1] = {Row(clip, nullptr)};
    const VECTOR4 point = {0, rows[0].contact[1], 400, 1};  // far: the root offset is shortened
    AIR_MOVE_CHOICE choice;
    AirMove_SelectForPoint(&choice, rows, 1, &self.actor, &point, 0.5f, &kLimits, 0, 0, 1, 0);
    ASSERT_EQ(choice.row, &rows[0]);
    AIR_MOVE_HANDS hands;
    ASSERT_EQ(AirMove_Start(&hands, &self.actor, &choice, &kLimits), 1);
    EXPECT_NE(self.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(hands.row, &rows[0]);
    const float len = std::hypot(hands.rootOffset[0], hands.rootOffset[1]);
    EXPECT_NEAR(len, kLimits.reachSpeed * 0.5f, 0.01f) << "no farther than the reach over the contact time";
    ASSERT_NE(self.instance.slotA, nullptr);
    // The clip is not played here; its time is set to 0.05 seconds before the contact at 0.5,
    // where the hand has weight.
    self.instance.slotA->time = 0.45f;
    // The target is far off, so the selection need not have been a hit, and the flag is switched
    // on by hand before the update.
    hands.hitFound = 1;
    AirMove_UpdateHands(&self.actor, &hands, 0);
    // Request 0 belongs to joint 14 and request 1 to joint 20. The clip's token 20 names the first
    // alone, so the other hand must be left to the animation.
    EXPECT_NE(self.moveState.limbRequests[0].phase, 0) << "joint 14 reaches";
    EXPECT_EQ(self.moveState.limbRequests[1].phase, 0) << "joint 20 does not";
    EXPECT_NEAR(self.moveState.limbRequests[0].target.x, hands.left[0], 1e-3f);

    AIR_MOVE_CHOICE empty;
    AirMove_ClearChoice(&empty);
    // A cleared choice has no row to play, and the start reports that with 0.
    EXPECT_EQ(AirMove_Start(&hands, &self.actor, &empty, &kLimits), 0);
}

TEST_F(AirMoveTest, SelectionsKeptAcrossAMoveChangeByKey)
{
    ACTOR_PLAYER_TAIL* tail = &self.player;
    // Selections are kept by the slot number in the player's tail, so the same actor with another
    // slot number looks elsewhere.
    tail->slot = 3;
    AIR_MOVE_CHOICE choice;
    AirMove_ClearChoice(&choice);
    choice.ratio = 1.05f;
    AirMove_SaveSelection(&self.actor, &choice, 7);
    AIR_MOVE_CHOICE out;
    AirMove_ClearChoice(&out);
    // A wrong key is refused without using up what was saved: the restore with key 7 right after
    // it still succeeds.
    EXPECT_EQ(AirMove_RestoreSelection(&out, &self.actor, 8), 0) << "another key";
    EXPECT_EQ(AirMove_RestoreSelection(&out, &self.actor, 7), 1);
    EXPECT_FLOAT_EQ(out.ratio, 1.05f);
    EXPECT_EQ(AirMove_RestoreSelection(&out, &self.actor, 7), 0) << "the key is cleared by the restore";
    tail->slot = 12;
    AirMove_SaveSelection(&self.actor, &choice, 7);  // outside the ten slots: nothing written
    // The restore has to check the slot just as the save does, or it would read past the ten
    // entries.
    EXPECT_EQ(AirMove_RestoreSelection(&out, &self.actor, 7), 0);
}

TEST_F(AirMoveTest, ATargetAboveTheRimTooNearTheBasketIsMovedOutToTheClearDistance)
{
    const float basketZ = 1272.54f;  // the stand-in's offence basket
    const float clear = 11.811f + 24.13f + AIR_RIM_MARGIN;
    // The point is moved onto the line from the basket towards this spot, not straight out from
    // where it lies. That is why its x goes from 5 to 0 and its z to basketZ minus the clear
    // distance.
    ball->reboundSpot = {0.0f, 0.0f, basketZ - 300.0f, 1.0f};  // the ball comes down out front
    // Far in the future, so that the rebound spot counts as valid when the rule looks at it.
    ball->reboundSpotValidUntil = 1e9f;
    VECTOR4 p = {5.0f, 320.0f, basketZ - 10.0f, 1.0f};
    AirMove_ApplyRimRule(ball, &p);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, basketZ - clear, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 320.0f) << "the height is kept";
    VECTOR4 low = {5.0f, 300.0f, basketZ - 10.0f, 1.0f};
    AirMove_ApplyRimRule(ball, &low);
    EXPECT_FLOAT_EQ(low.z, basketZ - 10.0f) << "below the rim the point stays";
    // One unit beyond the clear distance, and above the rim like the first point, so it is the
    // distance alone that leaves it in place.
    VECTOR4 far = {0.0f, 320.0f, basketZ - clear - 1.0f, 1.0f};
    AirMove_ApplyRimRule(ball, &far);
    EXPECT_FLOAT_EQ(far.z, basketZ - clear - 1.0f);
}

TEST_F(AirMoveTest, SideClassesAndIndices)
{
    // Facing +z: a vector straight back is class 0; back and to -x turns positive (1, 3).
    struct CASE {
        float x, z;
        int32_t code;
    } cases[] = {{0, -100, 0}, {-30, -100, 1}, {30, -100, 2}, {-100, 10, 3}, {100, 10, 4}};
    for (const CASE& c : cases) {
        const VECTOR4 v = {c.x, 0, c.z, 0};
        // The limits 1000 and 8000 are angles away from straight back. The vector (-30, -100) is
        // about 3040 off and falls between them, which gives 1 or 2 by side. The vector (-100, 10)
        // is about 17420 off, past both, which gives 3 or 4.
        EXPECT_EQ(AirMove_ClassifySide(&self.actor, &v, 1000, 8000, 0), c.code) << c.x << "," << c.z;
    }
    // Folds the two sides together: 1 and 2 share index 1, and 3 and 4 share index 2, so a table
    // needs three entries instead of five.
    EXPECT_EQ(AirMove_SideIndex(0), 0);
    EXPECT_EQ(AirMove_SideIndex(1), 1);
    EXPECT_EQ(AirMove_SideIndex(2), 1);
    EXPECT_EQ(AirMove_SideIndex(3), 2);
    EXPECT_EQ(AirMove_SideIndex(4), 2);
}

}  // namespace
