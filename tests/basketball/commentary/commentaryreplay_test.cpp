// The commentary's replay streams: when recording is on, the note kept between a name's
// insertion and its commit, and when each stream's playback acts (never backwards, lines and
// notes not under a highlight reel, nothing with replay commentary off).
#include "basketball/code/commentary/commentaryreplay.h"

#include <gtest/gtest.h>

#include <optional>
#include "tests/support/current_reel.h"

#include <vector>

#include "basketball/code/gamestate.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/standins/standin.h"

namespace {

// Plays handmade records into the commentary's replay streams and looks at what reaches a sink,
// whose functions append to one shared log. The fixture installs the sink and turns replay
// commentary on before each test, then clears sink, owner, pending note, recording and phase,
// since these outlive a test. Recording and the commit of a note are checked by direct calls,
// apart from playback.
struct SEEN {
    std::vector<uint32_t> lines;
    std::vector<int32_t> notes;
    std::vector<uint32_t> begins;
    std::vector<uint32_t> ends;
};
SEEN g_seen;

// The entries are plain function pointers, so the lambdas capture nothing and write to g_seen. The
// second one answers whether a channel is owned and accepts 0x1234 alone, which is what keeps the
// stale channel out of the begins.
const COMMENTARY_REPLAY_SINK kSink = {
    +[](const COMMENTARY_LINE_RECORD* line) { g_seen.lines.push_back(line->words[2]); },
    +[](uint32_t channel) { return channel == 0x1234u ? 1 : 0; },
    +[](uint32_t channel) { g_seen.begins.push_back(channel); },
    +[](uint32_t channel) { g_seen.ends.push_back(channel); },
    +[](int32_t value) { g_seen.notes.push_back(value); },
};

class CommentaryReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_seen = SEEN{};
        CommentaryReplay_SetSink(&kSink);
        CommentaryReplay_SetEnabled(1);
    }
    void TearDown() override
    {
        CommentaryReplay_SetSink(nullptr);
        CommentaryReplay_SetEnabled(0);
        CommentaryReplay_SetOwner(nullptr);
        CommentaryReplay_ClearPendingNote();
        CommentaryReplay_UpdateRecording(0);
        Game_SetPhase(0);
        StandIn_Reset();
    }
    static void Play(uint16_t id, const void* payload, bool backwards)
    {
        REPLAY_STREAM* s = CommentaryReplay_GetStream(id);
        ASSERT_NE(s, nullptr);
        // The last argument carries the direction: 1.0 plays backwards, 0.0 forwards.
        s->play(nullptr, payload, nullptr, backwards ? 1.0f : 0.0f);
    }
};

TEST_F(CommentaryReplayTest, RecordingIsOnOnlyInThePlayingPhasesWithAnOwner)
{
    int owner = 0;
    for (int32_t phase = 0; phase <= 17; ++phase) {
        Game_SetPhase(phase);
        // Set again in each round, because the round's last check removes the owner.
        CommentaryReplay_SetOwner(&owner);
        CommentaryReplay_UpdateRecording(1);
        // Phase 10 lies between the two recording runs and must not record, so this is not one
        // range from 7 to 15.
        const bool on = (phase >= 7 && phase <= 9) || (phase >= 11 && phase <= 15);
        EXPECT_EQ(CommentaryReplay_IsRecording(), on ? 1 : 0) << "phase " << phase;
        CommentaryReplay_UpdateRecording(0);
        EXPECT_EQ(CommentaryReplay_IsRecording(), 0) << "request 0";
        CommentaryReplay_SetOwner(nullptr);
        CommentaryReplay_UpdateRecording(1);
        EXPECT_EQ(CommentaryReplay_IsRecording(), 0) << "no owner";
    }
}

TEST_F(CommentaryReplayTest, ANoteIsKeptUntilItsCommitAndACommitWithoutOneChangesNothing)
{
    uint32_t a = 0, b = 0, c = 0, d = 0;
    // The stored note is not reset between tests, so its present value is read and the commit
    // below uses a different one, 9 higher.
    const uint16_t kept = CommentaryReplay_GetNote()->value;
    CommentaryReplay_CommitNote(static_cast<uint16_t>(kept + 9));
    EXPECT_EQ(CommentaryReplay_GetNote()->value, kept) << "nothing pending: nothing stored";
    CommentaryReplay_SetPendingNote(9001, 1, 77, 55);
    EXPECT_EQ(CommentaryReplay_GetPendingNote(&a, &b, &c, &d), 1);
    EXPECT_EQ(a, 9001u);
    EXPECT_EQ(d, 55u);
    CommentaryReplay_CommitNote(4);
    EXPECT_EQ(CommentaryReplay_GetNote()->value, 4);
    EXPECT_EQ(CommentaryReplay_GetPendingNote(&a, &b, &c, &d), 0) << "the commit used it";
    CommentaryReplay_CommitNote(5);
    // The first commit consumed the pending note, so this second one finds nothing to store and
    // the 4 stays.
    EXPECT_EQ(CommentaryReplay_GetNote()->value, 4);
}

TEST_F(CommentaryReplayTest, PlaybackActsForwardOnlyAndLinesAndNotesStayQuietUnderAReel)
{
    const COMMENTARY_LINE_RECORD line{{0x1234u, 1, 15001, 2, 0}, 0};
    const COMMENTARY_NOTE note{9001, 1, 0, 5, 0, 0};
    const uint32_t channel = 0x1234u, stale = 0x9999u;
    struct CASE {
        bool backwards, reel, enabled;
        size_t lines, notes, channels;
    } cases[] = {
        {false, false, true, 1, 1, 1},
        {true, false, true, 0, 0, 0},    // backwards: never
        {false, true, true, 0, 0, 1},    // under a reel the channel commands still act
        {false, false, false, 0, 0, 0},  // replay commentary off
    };
    for (const CASE& c : cases) {
        g_seen = SEEN{};
        // The reel exists only while this object does. Being optional and local to the round, it
        // is made for the reel row alone and gone before the next row.
        std::optional<CURRENT_REEL> reel;
        if (c.reel) reel.emplace();
        CommentaryReplay_SetEnabled(c.enabled ? 1 : 0);
        Play(COMMENTARY_STREAM_LINE, &line, c.backwards);
        Play(COMMENTARY_STREAM_NOTE, &note, c.backwards);
        Play(COMMENTARY_STREAM_BEGIN, &channel, c.backwards);
        Play(COMMENTARY_STREAM_END, &channel, c.backwards);
        // The sink refuses this channel, so the begins still count one at most, although two begin
        // commands are played.
        Play(COMMENTARY_STREAM_BEGIN, &stale, c.backwards);
        EXPECT_EQ(g_seen.lines.size(), c.lines) << c.backwards << c.reel << c.enabled;
        EXPECT_EQ(g_seen.notes.size(), c.notes) << c.backwards << c.reel << c.enabled;
        EXPECT_EQ(g_seen.begins.size(), c.channels) << "a channel the program does not own is never touched";
        EXPECT_EQ(g_seen.ends.size(), c.channels);
    }
    EXPECT_EQ(CommentaryReplay_GetNote()->value, 5) << "a replayed note overwrites the kept one";
}

}  // namespace
