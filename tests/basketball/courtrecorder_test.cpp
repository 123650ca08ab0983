/*
 * Records a live headless game into a replay buffer, then checks the snapshots and events frame by
 * frame and what playback and the queries make of them. The fixture's Step opens a replay frame
 * and then runs the game, after which the records of that frame can be looked up. A snapshot holds
 * what the previous frame left, so frame k is compared with the live state after frame k - 1.
 * Playback writes into the live actors' joints and faces and adds to the ball draw list, so live
 * values are copied before anything is played, and tests that go on afterwards clear that list.
 */
#include "basketball/code/courtrecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/ai/limbplant.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ballmodels.h"
#include "common/code/content/faceanim.h"
#include "common/code/replay/replayrecorder.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/highlightclips.h"
#include "tests/support/headless_game.h"
#include "tests/support/replay_recording.h"

namespace {

// Copies the word out, so a payload address needs no particular alignment.
uint32_t Word(const void* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A live game (gameplay over the headless fixture) recorded into a small live buffer.
class CourtRecorderTest : public ::testing::Test {
protected:
    // The recording has to exist before the game starts, because the gameplay's start adds its
    // streams to the recorder. Then come the reset, the resume and the first frame, in that order.
    void SetUp() override
    {
        recording = std::make_unique<REPLAY_RECORDING>(2 * 1024 * 1024);
        ASSERT_TRUE(game.StartLive());
        // The gameplay's init added the recorder's streams: the buffer starts again requiring
        // them, as the game module's recorder start does.
        Replay_ResetRecorder();
        Replay_ResumeRecording(0);
        Replay_BeginFrame(0, 1.0f / 60.0f);
    }
    // The game is stopped while the recording still exists, and only then is the recording freed.
    void TearDown() override
    {
        game.Stop();
        recording.reset();
        StandIn_Reset();
    }
    // One frame of the gameplay inside a replay frame, as the game module brackets it.
    void Step()
    {
        // The replay frame has to be open before the game runs, so that what the gameplay records
        // falls into it. Tests that set state by hand call NextFrame alone and leave the game's
        // own step out.
        recording->NextFrame();
        game.Step();
    }
    uint32_t PlayersOf(int32_t kind) const
    {
        uint32_t n = 0;
        // Adds the comparison's result, 1 for a match and 0 otherwise.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) n += a->kind == kind;
        return n;
    }
    HEADLESS_GAME game;
    std::unique_ptr<REPLAY_RECORDING> recording;
};

TEST_F(CourtRecorderTest, APoseSnapshotIsTheGroupCountsAndAnEntryAnActor)
{
    uint32_t others = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        others += a->kind >= ACTOR_KIND_BENCH && a->kind <= ACTOR_KIND_ANNOUNCER;
    EXPECT_EQ(PlayersOf(ACTOR_KIND_PLAYER), 10u);
    // The 44 bytes are eleven group counts of 4 bytes each, written even for empty groups. A
    // player takes 524 bytes and any other recorded actor 480.
    EXPECT_EQ(Replay_GetPoseRecordSize(), 44u + 524u * 10u + 480u * others);
    // Set everyone else aside: ten players alone make 5,284 bytes.
    std::vector<std::pair<COURT_ACTOR*, int32_t>> aside;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->kind != ACTOR_KIND_PLAYER) aside.push_back({a, a->kind}), a->kind = 0;
    EXPECT_EQ(Replay_GetPoseRecordSize(), 5284u);
    for (auto& [a, kind] : aside) a->kind = kind;
    uint32_t balls = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) ++balls;
    // A count word and 48 bytes a ball, so a single ball makes 52.
    EXPECT_EQ(Replay_GetBallRecordSize(), 4u + 48u * balls) << "every ball of the list";
    Step();
    const std::vector<REPLAY_RECORD*> poses = recording->Records(REPLAY_STREAM_POSES);
    ASSERT_EQ(poses.size(), 1u) << "the first recorded frame takes a snapshot at once";
    EXPECT_EQ(ReplayRecord_GetPayloadSize(poses[0]), Replay_GetPoseRecordSize());
    EXPECT_EQ(Replay_CheckPoses(ReplayRecord_GetPayload(poses[0]), ReplayRecord_GetPayloadSize(poses[0])), 1);
    EXPECT_EQ(Word(ReplayRecord_GetPayload(poses[0])), 10u) << "group 0 holds the ten players";
    EXPECT_EQ(recording->Records(REPLAY_STREAM_BALLS).size(), 1u);
}

// Each group holds its kind's actors in the order of the actor list, however the kinds lie along
// it: here a cameraman and a head coach, and a referee and a bench player, trade kinds, so groups
// come out of order along the list.
TEST_F(CourtRecorderTest, EachGroupHoldsItsKindsActorsInListOrderWhereverTheyLie)
{
    // Finds the nth actor of a kind, counted from 0. The count goes down only on a match, because
    // the right side of && is not evaluated otherwise: with nth = 1 the first match is passed over
    // and the second returned.
    auto find = [](int32_t kind, int32_t nth) {
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->kind == kind && nth-- == 0) return a;
        return static_cast<COURT_ACTOR*>(nullptr);
    };
    const std::pair<COURT_ACTOR*, COURT_ACTOR*> trades[] = {
        {find(ACTOR_KIND_CAMERAMAN, 1), find(ACTOR_KIND_HEAD_COACH, 0)},
        {find(ACTOR_KIND_REFEREE, 0), find(ACTOR_KIND_BENCH, 2)},
    };
    for (const auto& [a, b] : trades) {
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Only the kinds change hands; the actors keep their places in the list, which is what
        // puts the groups out of order along it.
        std::swap(a->kind, b->kind);
    }
    // Every actor a place of its own to be told apart by.
    float x = 0.0f;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor, x += 1.0f)
        if (a->motion != nullptr) a->motion->current.position.x = x;
    // Records directly instead of through Step, since a game step could move the actors off the
    // places just given to them.
    Replay_RecordFrame();
    const std::vector<REPLAY_RECORD*> poses = recording->Records(REPLAY_STREAM_POSES);
    ASSERT_EQ(poses.size(), 1u);
    const uint32_t size = ReplayRecord_GetPayloadSize(poses[0]);
    EXPECT_EQ(size, Replay_GetPoseRecordSize());
    const uint8_t* p = static_cast<const uint8_t*>(ReplayRecord_GetPayload(poses[0]));
    const uint8_t* end = p + size;
    // This is the order of the groups in the snapshot, with the players first. It differs from the
    // order along the list, and the assertion below keeps its length equal to the number of
    // groups.
    const int32_t kinds[] = {ACTOR_KIND_PLAYER,  ACTOR_KIND_BENCH,     ACTOR_KIND_HEAD_COACH, ACTOR_KIND_ASSISTANT_COACH,
                             ACTOR_KIND_REFEREE, ACTOR_KIND_CHEERLEADER, ACTOR_KIND_MASCOT,   ACTOR_KIND_ANNOUNCER,
                             ACTOR_KIND_CAMERAMAN, ACTOR_KIND_MOP_BOY,  ACTOR_KIND_SPECTATOR};
    static_assert(sizeof(kinds) / sizeof(kinds[0]) == REPLAY_POSE_GROUPS);
    for (uint32_t g = 0; g < REPLAY_POSE_GROUPS; ++g) {
        ASSERT_LE(p + 4, end);
        const uint32_t count = Word(p);
        EXPECT_EQ(count, PlayersOf(kinds[g])) << "group " << g;
        p += 4;
        uint32_t i = 0;
        // Walks the list afresh for each group and steps over other kinds, so entry i is compared
        // with the i-th actor of that kind.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && i < count; a = a->nextActor) {
            if (a->kind != kinds[g]) continue;
            REPLAY_ACTOR_ENTRY e;
            std::memcpy(&e, p, sizeof e);
            // An actor without motion has no place to record, and its entry holds 0.
            EXPECT_EQ(e.position[0], a->motion != nullptr ? a->motion->current.position.x : 0.0f) << "group " << g << " entry " << i;
            // Group 0 has the longer entries. A wrong stride would put every later count out of
            // place, which the final comparison with the end would also show.
            p += g == 0 ? REPLAY_PLAYER_ENTRY_SIZE : REPLAY_ACTOR_ENTRY_SIZE;
            ++i;
        }
    }
    EXPECT_EQ(p, end) << "the groups fill the snapshot";
    // Trades the kinds back, so the game is stopped with the actors it set up.
    for (const auto& [a, b] : trades) std::swap(a->kind, b->kind);
}

TEST_F(CourtRecorderTest, PosesComeAtMostFifteenTimesASecond)
{
    // On the animation clock: a snapshot in the first frame whose steps since the last one add up
    // to 1/15 s, none before.
    float since = 0.0f;
    int32_t snapshots = 0;
    for (int32_t frame = 0; frame < 90; ++frame) {
        Step();
        const float step = TimerRoot_LastFrameTime();
        ASSERT_GT(step, 0.0f);
        // Sums the steps the animation clock really took instead of counting frames. At an even
        // 1/60 s four steps make up 1/15 s.
        since += step;
        const bool posed = !recording->Records(REPLAY_STREAM_POSES).empty();
        if (frame == 0) {
            EXPECT_TRUE(posed) << "the first recorded frame";
        } else if (posed) {
            // The tolerance is allowed on both sides because a sum of float steps may fall just
            // short of or just past the interval. Four steps of 1/60 s can count either way.
            EXPECT_GE(since, REPLAY_POSE_INTERVAL - 1e-5f) << "frame " << frame;
        } else {
            EXPECT_LT(since, REPLAY_POSE_INTERVAL + 1e-5f) << "frame " << frame;
        }
        // Starts again from 0 and does not carry the overshoot on, so the gap between snapshots is
        // at least the interval and not just so on average.
        if (posed) since = 0.0f, ++snapshots;
    }
    // Guards against a recorder that stops after its first snapshots. At an even 60 frames a
    // second, 90 frames would give over twenty.
    EXPECT_GE(snapshots, 10);
}

TEST_F(CourtRecorderTest, ACutMarkedForLaterIsWrittenThatManyFramesOn)
{
    for (int32_t f = 0; f < 8; ++f) Step();  // cuts of the start written and carried
    for (int32_t delay : {0, 1}) {
        Replay_MarkCut(delay);
        // Delay 0 puts the cut into the next frame. Delay 1 leaves that frame empty and puts it
        // into the second.
        for (int32_t f = 1; f <= delay + 1; ++f) {
            Step();
            const std::vector<REPLAY_RECORD*> cuts = recording->Records(REPLAY_STREAM_CUTS);
            EXPECT_EQ(cuts.size(), f == delay + 1 ? 1u : 0u) << "delay " << delay << ", frame " << f;
            if (!cuts.empty()) {
                EXPECT_EQ(ReplayRecord_GetSize(cuts[0]), 4u) << "an empty event";
            }
        }
        // The cut stays pending until a snapshot carries it in its player blocks.
        bool carried = false;
        // Looks at the current frame before stepping, since the frame that wrote the cut may
        // itself have a snapshot. Six frames are more than the four between snapshots at 60 a
        // second.
        for (int32_t f = 0; f < 6 && !carried; ++f) {
            for (REPLAY_RECORD* r : recording->Records(REPLAY_STREAM_POSES)) {
                const auto* p = static_cast<const uint8_t*>(ReplayRecord_GetPayload(r));
                // Skips the count of group 0 and the 480 bytes a player shares with other actors.
                // What follows is the first word of the first player's own 44-byte block, which
                // holds the flags.
                carried = (Word(p + 4 + REPLAY_ACTOR_ENTRY_SIZE) & REPLAY_PLAYER_CUT) != 0;
            }
            if (!carried) Step();
        }
        EXPECT_TRUE(carried) << "delay " << delay;
        for (int32_t f = 0; f < 6; ++f) Step();
        EXPECT_TRUE(recording->Records(REPLAY_STREAM_CUTS).empty()) << "no cut once it was carried";
    }
}

TEST_F(CourtRecorderTest, AfterAResumeTheFirstFrameSnapshotsAtOnce)
{
    Step();
    Replay_SuspendRecording(REPLAY_SUSPEND_WIPE);
    // Steps the game alone: no replay frames are opened while recording is suspended.
    for (int32_t f = 0; f < 10; ++f) game.Step();  // the timer runs on below 0
    Replay_ResumeRecording(REPLAY_SUSPEND_WIPE);
    Step();
    EXPECT_EQ(recording->Records(REPLAY_STREAM_POSES).size(), 1u);
    EXPECT_EQ(recording->Records(REPLAY_STREAM_CUTS).size(), 1u) << "the suspension asked for a cut";
}

TEST_F(CourtRecorderTest, AHeldBallHighIsRecordedOnlyWithPoses)
{
    Step();  // a pose snapshot; the next three frames have none
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    // The limit grows with the ball's scale: at scale 1 it is 11.811 + 15.24 = 27.051.
    const float limit = 11.811f * Ball_GetScale() + 15.24f;
    const struct {
        int32_t state;
        float height;
        size_t recorded;
    } cases[] = {{BALL_STATE_HELD, limit + 1.0f, 0}, {BALL_STATE_HELD, limit - 1.0f, 1}, {0, limit + 50.0f, 1}};
    for (const auto& c : cases) {
        // Opens a frame and records it without a game step, which could change the state and
        // height set here. The three cases use up the three frames that come before the next pose
        // snapshot.
        recording->NextFrame();
        ball->state = c.state;
        ball->physics->position.y = c.height;
        Replay_RecordFrame();
        EXPECT_EQ(recording->Records(REPLAY_STREAM_BALLS).size(), c.recorded) << c.state << " at " << c.height;
    }
}

TEST_F(CourtRecorderTest, PosesNamePlayersByCodeWhenStoredAndFindThemAgain)
{
    for (int32_t f = 0; f < 10; ++f) Step();
    // Records looks at the current frame only, and frame 9 need not have a snapshot, so the loop
    // below steps on until one turns up.
    REPLAY_RECORD* r = recording->Records(REPLAY_STREAM_POSES).empty() ? nullptr : recording->Records(REPLAY_STREAM_POSES)[0];
    for (int32_t f = 0; f < 6 && r == nullptr; ++f) {
        Step();
        if (!recording->Records(REPLAY_STREAM_POSES).empty()) r = recording->Records(REPLAY_STREAM_POSES)[0];
    }
    ASSERT_NE(r, nullptr);
    auto* p = static_cast<uint8_t*>(ReplayRecord_GetPayload(r));
    const uint32_t size = ReplayRecord_GetPayloadSize(r);
    // Packing rewrites the payload in place, so the live bytes are kept for the comparison after
    // unpacking.
    const std::vector<uint8_t> live(p, p + size);
    Replay_PackPoses(p, size);
    const uint32_t code = Word(p + 4);
    EXPECT_EQ(code & 0xFF000000u, 0x83000000u) << "a home player's code";
    // In a live snapshot the first word of a player's entry is his record's address. Packing
    // replaces it with a code, which has to lead back to the same record.
    EXPECT_EQ(HighlightClips_CodeToPlayer(code), reinterpret_cast<PLAYER_RECORD*>(static_cast<uintptr_t>(Word(live.data() + 4))));
    Replay_UnpackPoses(p, size);
    EXPECT_EQ(std::vector<uint8_t>(p, p + size), live);
    // A snapshot whose counts do not fill its payload is refused.
    std::vector<uint8_t> bad(live);
    // A count of 400 players would need 400 * 524 = 209,600 bytes for group 0 alone.
    const uint32_t many = 400;
    std::memcpy(bad.data(), &many, 4);
    EXPECT_EQ(Replay_CheckPoses(bad.data(), size), 0);
    EXPECT_EQ(Replay_CheckPoses(live.data(), size - 4), 0);
    const uint32_t balls[2] = {30, 0};
    // The size passed is right for 30 balls, so the limit on the count is what refuses them. It
    // has to do so before any entry is read, as the array holds two words only.
    EXPECT_EQ(Replay_CheckBalls(balls, 4 + 48 * 30), 0) << "more than 25 balls";
}

// What a frame's snapshot records: the players' world joints and the game ball as the frame
// before left them.
struct LIVE_SAMPLE {
    // Players and positions are filled in the same pass, so index i means the same player in both.
    std::vector<std::pair<COURT_ACTOR*, std::vector<MATRIX4>>> players;
    std::vector<VECTOR4> positions;
    VECTOR4 ball;
};

LIVE_SAMPLE Sample()
{
    LIVE_SAMPLE s;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->kind == ACTOR_KIND_PLAYER) {
            // Copies the matrices and not the pointer, because playback later writes into the very
            // same arrays.
            s.players.push_back({a, std::vector<MATRIX4>(a->jointMatrices + 0, a->jointMatrices + SKELETON_BONES)});
            s.positions.push_back(a->motion->current.position);
        }
    s.ball = Ball_GetGameBall()->physics->position;
    return s;
}

// Reads three floats and ignores a fourth, so it takes a VECTOR4 as well as the translation row of
// a matrix.
float Distance(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST_F(CourtRecorderTest, PlaybackPosesThePlayersAsTheyStoodAndLeavesTheLiveGameAlone)
{
    std::vector<LIVE_SAMPLE> live;  // live[i]: after frame i
    std::vector<bool> posed;
    for (int32_t f = 0; f < 40; ++f) {
        Step();
        // Asked right after the step, while the frame's records are still the current ones.
        posed.push_back(!recording->Records(REPLAY_STREAM_POSES).empty());
        live.push_back(Sample());
    }
    recording->NextFrame();
    REPLAY_BUFFER* buffer = recording->Buffer();
    int32_t checked = 0;
    // Keeps away from both ends of the recording. Only frames with a snapshot are compared, since
    // between snapshots playback blends.
    for (int32_t k = 5; k < 35; ++k) {
        if (!posed[static_cast<size_t>(k)]) continue;
        ASSERT_EQ(ReplayBuffer_SetTime(buffer, ReplayBuffer_GetTagTime(buffer, static_cast<uint32_t>(k))), 1);
        ReplayBuffer_Play(buffer);
        // Frame k is recorded from what frame k - 1 left, so a snapshot at frame 12 is compared
        // with live[11].
        const LIVE_SAMPLE& before = live[static_cast<size_t>(k - 1)];
        for (const auto& [actor, joints] : before.players) {
            for (int32_t j = 0; j < SKELETON_BONES; ++j)
                EXPECT_LT(Distance(actor->jointMatrices[j].m[3], joints[static_cast<size_t>(j)].m[3]), 0.5f)
                    << "frame " << k << ", joint " << j;
            MATRIX4 m;
            VECTOR4 root;
            ASSERT_EQ(Replay_GetPlayerJointMatrix(buffer, Actor_GetRosterPlayer(actor), 8, &m, &root), 1);
            EXPECT_LT(Distance(m.m[3], actor->jointMatrices[8].m[3]), 1e-3f) << "the query reads the pose played";
        }
        VECTOR4 ball, velocity;
        int32_t index = -1;
        ASSERT_EQ(Replay_GetFlaggedRecordPosition(buffer, &ball, &velocity, &index), 1);
        // The recorded height comes back as its absolute value: a ball at -2 is expected at 2.
        const VECTOR4 expected = {before.ball.x, std::fabs(before.ball.y), before.ball.z, 1.0f};
        EXPECT_LT(Distance(&ball.x, &expected.x), 1e-3f) << "frame " << k << ": the height as its size";
        EXPECT_GE(index, 0);
        ++checked;
    }
    EXPECT_GE(checked, 4);
    Ball_ClearDrawList();

    // Halfway between two snapshots a player stands halfway between his two recorded places.
    int32_t k0 = 10;
    while (!posed[static_cast<size_t>(k0)]) ++k0;
    int32_t k1 = k0 + 1;
    while (!posed[static_cast<size_t>(k1)]) ++k1;
    const float t0 = ReplayBuffer_GetTagTime(buffer, static_cast<uint32_t>(k0));
    const float t1 = ReplayBuffer_GetTagTime(buffer, static_cast<uint32_t>(k1));
    // With snapshots at frames 12 and 16 this is the time halfway between them, where both count
    // by half. The places they hold are those after frames 11 and 15, hence the k0 - 1 and k1 - 1
    // below.
    ReplayBuffer_SetTime(buffer, (t0 + t1) * 0.5f);
    for (size_t i = 0; i < live[0].players.size(); ++i) {
        VECTOR4 at;
        // Only the place is wanted, so no pose is asked for.
        ASSERT_EQ(Replay_GetPlayerPose(buffer, Actor_GetRosterPlayer(live[0].players[i].first), nullptr, &at), 1);
        const VECTOR4& p0 = live[static_cast<size_t>(k0 - 1)].positions[i];
        const VECTOR4& p1 = live[static_cast<size_t>(k1 - 1)].positions[i];
        EXPECT_NEAR(at.x, (p0.x + p1.x) * 0.5f, 1e-3f) << i;
        EXPECT_NEAR(at.z, (p0.z + p1.z) * 0.5f, 1e-3f) << i;
    }
    EXPECT_EQ(Replay_GetPlayerByIndex(buffer, 0), nullptr) << "the balls come first";
}

TEST_F(CourtRecorderTest, APlaybackLeavesTheLiveGameToGoOnAsWithout)
{
    uint64_t hashes[2] = {};
    // Run 0 goes on without a playback and run 1 plays the whole recording first. The fixture is
    // torn down and set up again in between, so both start from the same state.
    for (int32_t run = 0; run < 2; ++run) {
        if (run == 1) {
            TearDown();
            SetUp();
        }
        for (int32_t f = 0; f < 30; ++f) Step();
        // Called in both runs, so that the playback is the only difference between them.
        recording->NextFrame();
        if (run == 1) {
            REPLAY_BUFFER* buffer = recording->Buffer();
            for (float t = 0.0f; t < ReplayBuffer_GetDuration(buffer); t += 0.05f) {
                ReplayBuffer_SetTime(buffer, t);
                ReplayBuffer_Play(buffer);
            }
            Ball_ClearDrawList();
        }
        // The replay frame was already opened above, so the game is stepped by itself and not
        // through Step, which would open another.
        game.Step();
        hashes[run] = game.StateHash();
    }
    EXPECT_EQ(hashes[0], hashes[1]) << "the replay posed the models only; the next live frame poses them again";
}

}  // namespace

namespace {

// At a played snapshot every recorded actor's joint, player or not, is where the playback put the
// live actor; a picture of a player is his blended pose.
TEST_F(CourtRecorderTest, AnyRecordedActorsJointAndAPlayersPictureReadThePosePlayed)
{
    std::vector<bool> posed;
    for (int32_t f = 0; f < 20; ++f) {
        Step();
        posed.push_back(!recording->Records(REPLAY_STREAM_POSES).empty());
    }
    recording->NextFrame();
    REPLAY_BUFFER* buffer = recording->Buffer();
    int32_t k = 8;
    while (!posed[static_cast<size_t>(k)]) ++k;
    ASSERT_EQ(ReplayBuffer_SetTime(buffer, ReplayBuffer_GetTagTime(buffer, static_cast<uint32_t>(k))), 1);
    ReplayBuffer_Play(buffer);
    int32_t others = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_REFEREE && a->kind != ACTOR_KIND_HEAD_COACH) continue;
        // Without joint matrices there is nothing the query's answer could be compared with.
        if (a->jointMatrices == nullptr) continue;
        MATRIX4 m;
        VECTOR4 root;
        ASSERT_EQ(Replay_GetActorJointMatrix(buffer, a, 8, &m, &root), 1) << "kind " << a->kind;
        EXPECT_LT(Distance(m.m[3], a->jointMatrices[8].m[3]), 1e-3f) << "kind " << a->kind;
        others += a->kind != ACTOR_KIND_PLAYER;
        // Valid joints run from 0 to SKELETON_BONES - 1, so this is the first index past them.
        EXPECT_EQ(Replay_GetActorJointMatrix(buffer, a, SKELETON_BONES, &m, &root), 0) << "a joint past the skeleton";
    }
    EXPECT_GT(others, 0) << "officials or coaches were recorded";
    // Has a recorded kind but is not linked into the actor list, so the kind by itself must not be
    // enough to find an entry.
    COURT_ACTOR stranger{};
    stranger.kind = ACTOR_KIND_REFEREE;
    MATRIX4 m;
    EXPECT_EQ(Replay_GetActorJointMatrix(buffer, &stranger, 8, &m, nullptr), 0) << "an actor not in the list";

    COURT_ACTOR* first = nullptr;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && first == nullptr; a = a->nextActor)
        if (a->kind == ACTOR_KIND_PLAYER) first = a;
    ASSERT_NE(first, nullptr);
    static ANM_POSE pose;
    VECTOR4 at;
    ASSERT_EQ(Replay_GetPlayerPose(buffer, Actor_GetRosterPlayer(first), &pose, &at), 1);
    static REPLAY_PLAYER_PICTURE picture;
    // Filled with a pattern, so the values expected to be 0 below show that the copy wrote them.
    std::memset(static_cast<void*>(&picture), 0xA5, sizeof picture);
    ASSERT_EQ(Replay_CopyPlayerPose(buffer, Actor_GetRosterPlayer(first), &picture), 1);
    // Compared bit for bit: the picture and the pose query must give the same joints at the same
    // time, not merely close ones.
    for (int32_t j = 0; j < 23; ++j)
        EXPECT_EQ(std::memcmp(&picture.joints[j], &pose.entry[j], sizeof picture.joints[j]), 0) << "joint " << j;
    EXPECT_EQ(std::memcmp(&picture.position, &at, sizeof at), 0);
    EXPECT_EQ(picture.values[0] | picture.values[1], 0u) << "the recorder leaves the two values clear";
    EXPECT_EQ(Replay_CopyPlayerPose(buffer, nullptr, &picture), 0);
}

}  // namespace

namespace {

// The faces are recorded with the poses: a played snapshot writes each player's recorded face
// block back into his face (which his draw request hands on), and half-way between two snapshots
// the block is half-way between theirs.
TEST_F(CourtRecorderTest, PlaybackWritesTheRecordedFacesBackBlendedBetweenSnapshots)
{
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    ASSERT_NE(p, nullptr);
    FACE_STATE* face = Expr_GetRecord(p)->face;
    ASSERT_NE(face, nullptr);
    std::vector<bool> posed;
    for (int32_t f = 0; f < 30; ++f) {
        // A pose value no face clip drives here (the game has none loaded): the frame's number.
        face->out.pose[FACE_POSE_VALUES - 1] = static_cast<float>(f);
        Step();
        posed.push_back(!recording->Records(REPLAY_STREAM_POSES).empty());
    }
    recording->NextFrame();
    REPLAY_BUFFER* buffer = recording->Buffer();
    int32_t k0 = 8;
    while (!posed[static_cast<size_t>(k0)]) ++k0;
    int32_t k1 = k0 + 1;
    while (!posed[static_cast<size_t>(k1)]) ++k1;
    const float t0 = ReplayBuffer_GetTagTime(buffer, static_cast<uint32_t>(k0));
    const float t1 = ReplayBuffer_GetTagTime(buffer, static_cast<uint32_t>(k1));
    const auto PlayedAt = [&](float t) {
        // The live block is overwritten first, so whatever is read afterwards was written by the
        // playback. It is returned by value because the next call overwrites the block again.
        FACE_BLOCK* block = Expr_GetFaceBlock(p);
        std::memset(static_cast<void*>(block), 0xA5, sizeof *block);
        ReplayBuffer_SetTime(buffer, t);
        ReplayBuffer_Play(buffer);
        return *block;
    };
    const FACE_BLOCK a = PlayedAt(t0), b = PlayedAt(t1), mid = PlayedAt((t0 + t1) * 0.5f);
    const float first = a.pose[FACE_POSE_VALUES - 1], second = b.pose[FACE_POSE_VALUES - 1];
    // The fill bytes 0xA5 set the sign bit and read as a small negative float, so a block the
    // playback had not touched would fail here.
    EXPECT_GE(first, 0.0f) << "not the playback's own fill";
    // With snapshots at frames 8 and 12 the difference is 4. Only the difference is checked, so it
    // does not matter whether a snapshot holds its own frame's number or the one before.
    EXPECT_FLOAT_EQ(second - first, static_cast<float>(k1 - k0)) << "each snapshot holds its own frame's face";
    EXPECT_FLOAT_EQ(mid.pose[FACE_POSE_VALUES - 1], (first + second) * 0.5f);
    EXPECT_FLOAT_EQ(mid.look[3], 1.0f) << "the look position as recorded";
    EXPECT_FLOAT_EQ(mid.look[0], (a.look[0] + b.look[0]) * 0.5f);
    PLAYER_DRAW_REQUEST request;
    Gameplay_FillDrawRequest(p, 1, &request);
    // Compares addresses: the request points at the live block itself, so what playback wrote
    // there reaches the draw without a copy.
    EXPECT_EQ(request.faceRecord, reinterpret_cast<const float*>(Expr_GetFaceBlock(p))) << "his draw takes the played face";
    Ball_ClearDrawList();
}

}  // namespace
