// The ball-in-hand track: keys from the hand tokens of a clip, the wrap copies of a looping clip,
// the gravity arc between a release and a catch, the floor touches of a dribble, mirroring, the
// move state's hand bits, bad clips, and a held ball following its holder's hand in the game.
#include "basketball/code/ai/balltrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/anminstance.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"

namespace {

constexpr float kHandX = 20.0f, kHandY = 100.0f, kHandZ = 30.0f;  // bone 20 in the clip's space
constexpr float kOtherX = -20.0f;                                 // bone 14 mirrors it in x

// A clip of `seconds` with both hands held still at waist height and the given tokens.
CLIP_WRITER_CLIP HandClip(float seconds, std::vector<CLIP_WRITER_TOKEN> tokens, bool looping = false, bool mirrored = false)
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = static_cast<uint32_t>(std::lround(seconds * 30.0f)) + 1;
    c.duration = static_cast<float>(c.frames - 1) / 30.0f;
    c.entries.resize(21);
    c.entries[20].translations.assign(c.frames, CLIP_WRITER_VEC3{kHandX, kHandY, kHandZ});
    c.entries[14].translations.assign(c.frames, CLIP_WRITER_VEC3{kOtherX, kHandY, kHandZ});
    c.root.assign(c.frames, CLIP_WRITER_ROOT{0, 0, 0, 0});
    c.flags = (looping ? ANM_CLIP_LOOPING : 0u) | (mirrored ? ANM_CLIP_MIRRORED : 0u);
    c.tokens = std::move(tokens);
    return c;
}

class BallTracks : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        BallTrack_InitAll(1);
        track = BallTrack_GetRecord(0);
        ASSERT_NE(track, nullptr);
        // He stands in the clips' pose: the hands the keys are taken from are his.
        Anm_WritePose(&holder.instance)->entry[20].translation = {kHandX, kHandY, kHandZ, 1.0f};
        Anm_WritePose(&holder.instance)->entry[14].translation = {kOtherX, kHandY, kHandZ, 1.0f};
    }
    void TearDown() override
    {
        BallTrack_FreeAll();
        StandIn_Reset();
    }
    const ANM_CLIP* Keep(const CLIP_WRITER_CLIP& c)
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    const ANM_CLIP* Build(const CLIP_WRITER_CLIP& c, float at = 0.0f)
    {
        const ANM_CLIP* clip = Keep(c);
        BallTrack_Build(&holder.actor, 0, clip, at, 0);
        return clip;
    }
    VECTOR4 At(float t)
    {
        VECTOR4 p{};
        QUATERNION q{};
        BallTrack_Evaluate(&p, 0, nullptr, &holder.actor, t, &q);
        return p;
    }
    TEST_ACTOR holder;
    BALL_TRACK* track = nullptr;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(BallTracks, AClipWithoutHandTokensIsOneKeyAtTheFirstHandAndALoopAddsTheWrapCopies)
{
    Build(HandClip(1.0f, {}));
    ASSERT_EQ(track->count, 1);
    EXPECT_TRUE(track->valid);
    EXPECT_EQ(track->keys[0].time, 0.0f);
    EXPECT_EQ(track->keys[0].hand, BALL_HAND_ONE);
    EXPECT_NEAR(track->keys[0].position.x, kHandX - 0.8f, 1e-3f) << "bone 20 plus its offset";
    EXPECT_NEAR(track->keys[0].position.y, kHandY - 15.8f, 1e-3f);
    EXPECT_NEAR(track->keys[0].position.z, kHandZ + 3.7f, 1e-3f);

    const ANM_CLIP* loop = Build(HandClip(0.8f, {}, true));
    ASSERT_EQ(track->count, 3);
    EXPECT_FLOAT_EQ(track->keys[0].time, -loop->duration);
    EXPECT_FLOAT_EQ(track->keys[1].time, 0.0f);
    EXPECT_FLOAT_EQ(track->keys[2].time, loop->duration);
    EXPECT_EQ(track->keys[0].hand, BALL_HAND_ONE);
    EXPECT_EQ(track->keys[2].hand, BALL_HAND_ONE);
}

TEST_F(BallTracks, BetweenAReleaseAndACatchAtOneHeightTheBallPeaksAQuarterOfHalfGTSquaredAbove)
{
    const float t0 = 0.2f, span = 0.6f;
    Build(HandClip(1.0f, {{21, 0.0f, {}}, {24, t0, {}}, {21, t0 + span, {}}}));
    ASSERT_EQ(track->count, 3);
    EXPECT_EQ(track->keys[1].hand, BALL_HAND_NONE) << "the release lets go";
    const float y0 = At(0.1f).y;
    EXPECT_NEAR(y0, holder.motion.current.position.y + kHandY - 15.8f, 1e-3f) << "in the hand before the release";
    float peak = -1e9f;
    for (int32_t i = 0; i <= 600; ++i) peak = std::fmax(peak, At(t0 + span * static_cast<float>(i) / 600.0f).y);
    EXPECT_NEAR(peak - y0, 487.68f * span * span / 4.0f, 0.01f);
    EXPECT_NEAR(At(t0 + span + 0.05f).y, y0, 1e-3f) << "caught";
}

TEST_F(BallTracks, ALoopingDribbleBouncesOffTheFloorAndWrapsPastBothEnds)
{
    const ANM_CLIP* clip = Build(HandClip(0.5f, {{21, 0.05f, {}}, {24, 0.1f, {}}, {49, 0.25f, {}}, {21, 0.4f, {}}}, true), 0.2f);
    EXPECT_TRUE(track->valid);
    ASSERT_EQ(track->count, 6);
    EXPECT_LT(track->keys[0].time, 0.0f);
    EXPECT_GT(track->keys[track->count - 1].time, clip->duration);
    const BALL_KEY& floor = track->keys[3];
    ASSERT_TRUE(floor.free);
    EXPECT_FLOAT_EQ(floor.time, 0.25f);
    EXPECT_NEAR(floor.position.y, 11.811f, 1e-3f) << "on the floor, the root at its height 0";
    EXPECT_NEAR(At(0.25f).y, 11.811f, 1e-3f);
    EXPECT_GT(At(0.18f).y, 11.811f);
    EXPECT_LT(At(0.18f).y, kHandY);
}

TEST_F(BallTracks, AMirroredClipSwapsTheHandsOfTokensTwentyAndTwentyOne)
{
    Build(HandClip(1.0f, {{20, 0.0f, {}}, {21, 0.5f, {}}}));
    EXPECT_EQ(track->keys[0].hand, BALL_HAND_TWO);
    EXPECT_EQ(track->keys[1].hand, BALL_HAND_ONE);
    EXPECT_NEAR(track->keys[0].position.x, kOtherX + 0.8f, 1e-3f) << "at bone 14";
    Build(HandClip(1.0f, {{20, 0.0f, {}}, {21, 0.5f, {}}}, false, true));
    EXPECT_EQ(track->keys[0].hand, BALL_HAND_ONE);
    EXPECT_EQ(track->keys[1].hand, BALL_HAND_TWO);
    Build(HandClip(1.0f, {{22, 0.0f, {}}}));
    EXPECT_EQ(track->keys[0].hand, BALL_HAND_BOTH);
    EXPECT_NEAR(track->keys[0].position.x, 0.0f, 1e-3f) << "between the hands";
}

TEST_F(BallTracks, BadClipsGiveDefinedTracks)
{
    // More hand tokens than a track holds: no key past its room.
    std::vector<CLIP_WRITER_TOKEN> many;
    for (int32_t i = 0; i < 300; ++i) many.push_back({i % 2 == 0 ? 21 : 24, static_cast<float>(i) / 300.0f, {}});
    Build(HandClip(1.0f, many, true));
    EXPECT_LE(track->count, BALL_TRACK_KEYS);
    EXPECT_GE(track->count, BALL_TRACK_SCAN_KEYS);
    // Tokens stored out of order are keyed in time order.
    Build(HandClip(1.0f, {{21, 0.6f, {}}, {24, 0.3f, {}}, {21, 0.0f, {}}}));
    ASSERT_EQ(track->count, 3);
    EXPECT_TRUE(track->keys[0].time < track->keys[1].time && track->keys[1].time < track->keys[2].time);
    EXPECT_EQ(track->keys[1].hand, BALL_HAND_NONE);
    // A release whose flight never gets caught: the track cannot be built and the placement falls
    // back to the first hand.
    const ANM_CLIP* clip = Build(HandClip(1.0f, {{21, 0.0f, {}}, {24, 0.2f, {}}, {49, 0.5f, {}}}));
    EXPECT_FALSE(track->valid);
    holder.instance.slotA->clip = clip;
    holder.instance.slotA->time = 0.6f;
    BALL_RECORD ball{};
    holder.actor.heldProps = &ball;
    VECTOR4 p{};
    QUATERNION q{};
    BallTrack_GetBallPlacement(&holder.actor, &p, &q);
    holder.actor.heldProps = nullptr;
    EXPECT_NEAR(p.x, kHandX - 0.8f, 1e-3f);
    EXPECT_NEAR(p.y, kHandY - 15.8f, 1e-3f);
    EXPECT_TRUE(std::isfinite(q.w));
}

TEST_F(BallTracks, HandBitsAndTokenSearches)
{
    struct CASE {
        int32_t hand;
        uint32_t kind;
        uint64_t bits;
    };
    const CASE kCases[] = {{BALL_HAND_TWO, 0x10, 1}, {BALL_HAND_ONE, 0x10, 2}, {BALL_HAND_BOTH, 0x10, 3},
                           {BALL_HAND_BOTH, 18, 2}, {BALL_HAND_BOTH, 21, 2}, {BALL_HAND_BOTH, 22, 3}};
    for (const CASE& k : kCases) {
        const MOVE_DESCRIPTOR move{k.kind << 24, nullptr, nullptr, nullptr, nullptr};
        holder.moveState.current = &move;
        holder.moveState.moveFlags = 0x40;
        BallTrack_ApplyHandBits(k.hand, &holder.actor);
        EXPECT_EQ(holder.moveState.moveFlags, 0x40u | k.bits) << k.hand << " " << k.kind;
        EXPECT_EQ(BallTrack_HandOf(&holder.actor), k.bits == 1 ? BALL_HAND_TWO : (k.bits == 2 ? BALL_HAND_ONE : BALL_HAND_BOTH));
    }
    holder.moveState.current = nullptr;
    BallTrack_ApplyHandBits(BALL_HAND_NONE, &holder.actor);
    EXPECT_EQ(holder.moveState.moveFlags & 3u, 3u) << "no hand leaves them";
    const ANM_CLIP* clip = Keep(HandClip(1.0f, {{3, 0.1f, {}}, {50, 0.4f, {}}}));
    EXPECT_TRUE(BallTrack_HasHandToken(clip, 0.3f, 0.5f));
    EXPECT_TRUE(BallTrack_HasHandToken(clip, 0.5f, 0.3f)) << "searched backward";
    EXPECT_FALSE(BallTrack_HasHandToken(clip, 0.0f, 0.2f)) << "token 3 is no hand token";
    EXPECT_FALSE(BallTrack_IsPartnerClip(clip));
}

TEST(BallTrackGame, AHeldBallMovesWithItsHoldersHandEveryFrame)
{
    HEADLESS_GAME game;
    // Live play: at the tip-off team play would take the ball from any holder but the referee.
    ASSERT_TRUE(game.StartLive());
    game.Run(60);
    COURT_ACTOR* holder = Actor_GetOnCourtPlayers();
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, holder);
    ASSERT_EQ(ball->holder, holder);
    // A frame for the holder to settle with the ball (his control mode and facing given).
    game.Run(2);
    VECTOR4 last = ball->physics->position;
    // Toward the middle of the court, away from whoever stands about the side line.
    const float sx = holder->motion->current.position.x > 0.0f ? -4.0f : 4.0f;
    const float sz = holder->motion->current.position.z > 0.0f ? -2.0f : 2.0f;
    for (int32_t f = 0; f < 30; ++f) {
        holder->motion->current.position.x += sx;
        holder->motion->current.position.z += sz;
        game.Step();
        ASSERT_EQ(ball->holder, holder);
        const VECTOR4& p = ball->physics->position;
        EXPECT_NEAR(p.x - last.x, sx, 0.05f) << "frame " << f;
        EXPECT_NEAR(p.z - last.z, sz, 0.05f) << "frame " << f;
        const VECTOR4& at = holder->motion->current.position;
        EXPECT_LT(std::hypot(p.x - at.x, p.z - at.z), 60.0f) << "at his hand";
        last = p;
    }
    game.Stop();
    StandIn_Reset();
}

}  // namespace
