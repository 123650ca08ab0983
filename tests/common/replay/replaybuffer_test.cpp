/*
 * Tests a replay buffer that lives inside a caller's memory block: frames of records go into a
 * ring, are played back by time, packed for storage and copied into clips. The fixture registers
 * three streams for each test, and their play callbacks append to one shared list that tests clear
 * before a playback step and compare afterwards. Recording runs begin frame, write records, end
 * frame. Playback needs a position from ReplayBuffer_SetTime first, after which Play and Advance
 * alternate. Stored bytes are checked before they are unpacked.
 */
#include "common/code/replay/replaybuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint16_t kState = ReplayStreamId('t', 's');
constexpr uint16_t kEvent = ReplayStreamId('t', 'e');
constexpr uint16_t kSample = ReplayStreamId('t', 'm');

// What the play callbacks were handed, in order.
struct PLAYED {
    uint16_t id;
    uint32_t a, b;  // the first payload word of each record (b: 0 when none)
    // The meaning depends on the stream: for a state, how far playback is between a and b; for an
    // event, 0 forwards and 1 backwards; for a sample, the fraction of the frame.
    float value;
};
std::vector<PLAYED> g_played;

// A missing payload reads as 0. Recorded frame numbers start at 1, so in those tests 0 cannot be
// mistaken for a real word.
uint32_t FirstWord(const void* p)
{
    uint32_t v = 0;
    if (p != nullptr) std::memcpy(&v, p, 4);
    return v;
}

void PlayState(REPLAY_BUFFER*, const void* a, const void* b, float f) { g_played.push_back({kState, FirstWord(a), FirstWord(b), f}); }
void PlayEvent(REPLAY_BUFFER*, const void* a, const void*, float f) { g_played.push_back({kEvent, FirstWord(a), 0, f}); }
void PlaySample(REPLAY_BUFFER*, const void* a, const void*, float f) { g_played.push_back({kSample, FirstWord(a), 0, f}); }

// A test stream's pack adds a mark the unpack takes away, so a missed or doubled conversion shows.
void PackState(void* p, uint32_t) { static_cast<uint32_t*>(p)[1] ^= 0xA5A5A5A5u; }

// XOR with the same mask undoes itself, so PackState serves as both pack and unpack. It touches
// the second word, so state payloads that get packed must be at least 8 bytes, as those from
// Record are.
REPLAY_STREAM g_stateStream = {kState, nullptr, nullptr, PackState, PackState, PlayState, nullptr};
REPLAY_STREAM g_eventStream = {kEvent, nullptr, nullptr, nullptr, nullptr, PlayEvent, nullptr};
REPLAY_STREAM g_sampleStream = {kSample, nullptr, nullptr, nullptr, nullptr, PlaySample, nullptr};

class ReplayBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_played.clear();
        // With 0 as second argument an id that is already registered is refused, so a stream left
        // over from an earlier test would fail here.
        for (REPLAY_STREAM* s : {&g_stateStream, &g_eventStream, &g_sampleStream}) ASSERT_EQ(ReplayStream_Register(s, 0), 1);
    }
    void TearDown() override
    {
        for (REPLAY_STREAM* s : {&g_stateStream, &g_eventStream, &g_sampleStream}) ReplayStream_Unregister(s);
        g_played.clear();
    }
    REPLAY_BUFFER* Make(uint32_t bytes)
    {
        // Words give the block four-byte alignment. All buffers of a test share this storage, so a
        // second Make ends the use of the buffer returned by the first.
        memory.assign(bytes / 4 + 1, 0);
        return ReplayBuffer_Init(memory.data(), bytes);
    }
    // Frames 1..n of `step` seconds with the tag of their number; a state record (payload: the
    // frame number, then a word the pack marks) in the frames listed, an event in every frame.
    void Record(REPLAY_BUFFER* b, int32_t n, float step, const std::vector<int32_t>& stateFrames)
    {
        for (int32_t f = 1; f <= n; ++f) {
            ReplayBuffer_BeginFrame(b, static_cast<uint32_t>(f), step);
            // The first word identifies the frame in g_played, and the second is the one PackState
            // marks.
            const uint32_t word[2] = {static_cast<uint32_t>(f), 7};
            for (int32_t s : stateFrames) {
                if (s == f) {
                    // A failed ASSERT here leaves only Record; the calling test goes on.
                    ASSERT_NE(ReplayBuffer_WriteState(b, &g_stateStream, word, 8), nullptr);
                }
            }
            ASSERT_NE(ReplayBuffer_WriteEvent(b, &g_eventStream, word, 4), nullptr);
            ASSERT_NE(ReplayBuffer_WriteSample(b, &g_sampleStream, word, 4), nullptr);
            ReplayBuffer_EndFrame(b);
        }
    }
    std::vector<uint32_t> memory;
};

TEST_F(ReplayBufferTest, ARecordIsItsHeaderAndItsPayloadRoundedUpToFourBytes)
{
    // The size counts the 4-byte header and is stored in words: a payload of 5 rounds up to 8,
    // plus 4 gives 12 bytes, so the size field is 3. For 516 it is 520 bytes and 130.
    const struct {
        uint32_t payload, bytes, sizeField;
    } cases[] = {{5, 12, 3}, {0, 4, 1}, {1, 8, 2}, {8, 12, 3}, {516, 520, 130}};
    for (const auto& c : cases) {
        REPLAY_BUFFER* b = Make(4096);
        ReplayBuffer_BeginFrame(b, 0, 0.1f);
        auto* p = static_cast<uint8_t*>(ReplayBuffer_WriteEvent(b, &g_eventStream, nullptr, c.payload));
        ASSERT_NE(p, nullptr) << c.payload;
        // The write returns the payload, and the header is the word just before it.
        auto* r = reinterpret_cast<REPLAY_RECORD*>(p - 4);
        EXPECT_EQ(ReplayRecord_GetSize(r), c.bytes) << c.payload;
        EXPECT_EQ(r->header >> 19, c.sizeField) << c.payload;
        EXPECT_EQ(ReplayRecord_GetKind(r), static_cast<uint32_t>(REPLAY_KIND_EVENT));
        EXPECT_EQ(ReplayRecord_GetStreamId(r), kEvent);
        uint32_t end;
        std::memcpy(&end, p - 4 + c.bytes, 4);
        EXPECT_EQ(end, static_cast<uint32_t>(REPLAY_RECORD_END)) << "an end record follows the newest record";
    }
}

TEST_F(ReplayBufferTest, PhasesRefuseTheWrongKindsAndAZeroDurationFrameWritesNothing)
{
    EXPECT_EQ(ReplayBuffer_Init(nullptr, 4096), nullptr);
    EXPECT_EQ(ReplayBuffer_Init(memory.data(), 135), nullptr) << "less than 136 bytes";
    REPLAY_BUFFER* b = Make(1024);
    const uint32_t word = 1;
    // The static phase runs from Init until the first frame begins; static records and required
    // streams belong to it, ring records to the frames after it.
    EXPECT_EQ(ReplayBuffer_WriteState(b, &g_stateStream, &word, 4), nullptr) << "no ring records in the static phase";
    EXPECT_NE(ReplayBuffer_WriteStatic(b, &g_stateStream, &word, 4), nullptr);
    EXPECT_EQ(ReplayBuffer_AddRequiredStream(b, &g_stateStream), 1);
    EXPECT_EQ(ReplayBuffer_AddRequiredStream(b, &g_stateStream), 0) << "an id once";
    ReplayBuffer_BeginFrame(b, 0, 0.0f);
    EXPECT_EQ(b->openFrame, nullptr) << "a duration of 0 begins nothing";
    ReplayBuffer_BeginFrame(b, 0, 0.1f);
    ASSERT_NE(b->openFrame, nullptr);
    EXPECT_EQ(ReplayBuffer_WriteStatic(b, &g_stateStream, &word, 4), nullptr) << "no static records after the first frame";
    // The event stream was not added before, so this refusal comes from the phase and not from a
    // duplicate id.
    EXPECT_EQ(ReplayBuffer_AddRequiredStream(b, &g_eventStream), 0);
    EXPECT_NE(ReplayBuffer_WriteState(b, &g_stateStream, &word, 4), nullptr);
    ASSERT_NE(ReplayBuffer_FirstStatic(b), nullptr);
    EXPECT_EQ(ReplayRecord_NextStatic(ReplayBuffer_FirstStatic(b)), nullptr) << "the static area keeps its one record";
    ReplayBuffer_EndFrame(b);
    EXPECT_EQ(ReplayBuffer_WriteEvent(b, &g_eventStream, &word, 4), nullptr) << "no frame open";
    // A record that could never fit is refused even on an empty ring.
    REPLAY_BUFFER* small = Make(256);
    ReplayBuffer_BeginFrame(small, 0, 0.1f);
    // A payload of ring - 4 plus its header would take the whole ring, leaving nothing for the
    // open frame's own record. With ring - 40 there is room for both.
    const uint32_t ring = static_cast<uint32_t>(small->ringLimit - small->ringStart);
    EXPECT_EQ(ReplayBuffer_WriteEvent(small, &g_eventStream, nullptr, ring - 4), nullptr);
    EXPECT_NE(ReplayBuffer_WriteEvent(small, &g_eventStream, nullptr, ring - 40), nullptr);
}

TEST_F(ReplayBufferTest, FillingPastTheEndWrapsAndDropsTheOldestFrames)
{
    REPLAY_BUFFER* b = Make(1024);
    float longest = 0.0f;
    bool wrapped = false;
    // Each event takes 44 bytes, so 200 frames write 8800 bytes of events alone into a 1024-byte
    // buffer and the ring must turn several times.
    for (int32_t f = 1; f <= 200; ++f) {
        ReplayBuffer_BeginFrame(b, static_cast<uint32_t>(f), 0.1f);
        ASSERT_NE(ReplayBuffer_WriteEvent(b, &g_eventStream, nullptr, 40), nullptr);
        ReplayBuffer_EndFrame(b);
        const float d = ReplayBuffer_GetDuration(b);
        if (d > longest) longest = d;
        // Scanning after every frame catches the wrap mark even if later writes cover it, since
        // wrapped stays true once set.
        for (const uint32_t* w = reinterpret_cast<const uint32_t*>(b->ringStart);
             w < reinterpret_cast<const uint32_t*>(b->ringLimit); ++w)
            wrapped = wrapped || *w == REPLAY_RECORD_WRAP;
    }
    EXPECT_TRUE(wrapped) << "a wrap record 0x000E0000 marks the ring's turn";
    EXPECT_GT(b->firstFrame->tag, 150u) << "the oldest frames are gone";
    EXPECT_EQ(b->lastFrame->tag, 200u);
    // If no frame were dropped, the frames would span nearly 20 seconds.
    EXPECT_LT(ReplayBuffer_GetDuration(b), 20.0f) << "the duration is what the ring still holds";
    EXPECT_LE(ReplayBuffer_GetDuration(b), longest);
    uint32_t frames = 0;
    // The frame list is circular: the last frame's next leads back to the address of the buffer's
    // firstFrame field, which ends the walk.
    for (REPLAY_FRAME* f = b->firstFrame; f != reinterpret_cast<REPLAY_FRAME*>(&b->firstFrame); f = f->next) ++frames;
    // The duration runs to the start of the last frame, so that frame's own length does not count:
    // 10 frames of 0.1 s give 0.9 s.
    EXPECT_NEAR(ReplayBuffer_GetDuration(b), 0.1f * static_cast<float>(frames - 1), 1e-4f);
}

TEST_F(ReplayBufferTest, TheRequiredStreamsSetThePlayableRange)
{
    REPLAY_BUFFER* b = Make(8192);
    ASSERT_EQ(ReplayBuffer_AddRequiredStream(b, &g_stateStream), 1);
    // Playback needs a state on both sides, so the range opens at frame 3 and closes where frame 7
    // starts: four frames of 0.1 s.
    Record(b, 9, 0.1f, {3, 7});
    EXPECT_NEAR(ReplayBuffer_GetDuration(b), 0.4f, 1e-5f) << "frames 3 to 6";
    EXPECT_EQ(ReplayBuffer_GetTime(b), -1.0f) << "no position yet";
    EXPECT_EQ(ReplayBuffer_GetTagTime(b, 3), 0.0f);
    // Times count from the start of the range, and two frames lie between the starts of frames 3
    // and 5.
    EXPECT_NEAR(ReplayBuffer_GetTagTime(b, 5), 0.2f, 1e-5f);
    EXPECT_EQ(ReplayBuffer_GetTagTime(b, 1), -1.0f) << "before the range";
    EXPECT_EQ(ReplayBuffer_SetTime(b, 0.25f), 1);
    // Frame 3 covers 0 to 0.1 s, frame 4 up to 0.2 s and frame 5 up to 0.3 s, so 0.25 s falls in
    // frame 5.
    EXPECT_EQ(b->playFrame->tag, 5u);
    EXPECT_NEAR(ReplayBuffer_GetTime(b), 0.25f, 1e-5f);
    // The pair around 0.25 s: frame 3's state and frame 7's, a quarter of the way plus 0.025.
    g_played.clear();
    ReplayBuffer_Play(b);
    std::vector<PLAYED> pairs;
    for (const PLAYED& p : g_played)
        if (p.id == kState) pairs.push_back(p);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].a, 3u);
    EXPECT_EQ(pairs[0].b, 7u);
    // Frame 3's state lies at 0 s and frame 7's at 0.4 s, which gives 0.25 / 0.4 = 0.625.
    EXPECT_NEAR(pairs[0].value, 0.25f / 0.4f, 1e-5f);
    // A result of 0 does not mean that nothing moved: the position went to the end of the range.
    EXPECT_EQ(ReplayBuffer_SetTime(b, 9.0f), 0) << "clamped";
    EXPECT_EQ(b->playFrame->tag, 6u) << "the frame before the last playable one";
    // A required stream with a state on one side only: no range.
    REPLAY_BUFFER* one = Make(8192);
    ASSERT_EQ(ReplayBuffer_AddRequiredStream(one, &g_stateStream), 1);
    Record(one, 4, 0.1f, {2});
    EXPECT_EQ(ReplayBuffer_GetDuration(one), 0.0f);
    // Without a range there is nothing to clamp to, so the position stays unset.
    EXPECT_EQ(ReplayBuffer_SetTime(one, 0.0f), 0);
    EXPECT_EQ(one->playFrame, nullptr);
}

TEST_F(ReplayBufferTest, AdvanceClampsAtBothEndsOfTheRange)
{
    REPLAY_BUFFER* b = Make(8192);
    ASSERT_EQ(ReplayBuffer_AddRequiredStream(b, &g_stateStream), 1);
    // A state in every frame makes the range run from frame 1 to the start of frame 9, which is 8
    // * 0.5 = 4 seconds.
    Record(b, 9, 0.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_EQ(ReplayBuffer_SetTime(b, 0.2f), 1);
    // 0.2 - 1.0 falls before the range, so the position stops at 0 and the result reports the
    // clamp.
    EXPECT_EQ(ReplayBuffer_Advance(b, -1.0f), 0);
    EXPECT_EQ(ReplayBuffer_GetTime(b), 0.0f);
    EXPECT_EQ(ReplayBuffer_Advance(b, 0.75f), 1);
    EXPECT_NEAR(ReplayBuffer_GetTime(b), 0.75f, 1e-5f);
    EXPECT_EQ(ReplayBuffer_Advance(b, 100.0f), 0);
    // The end at 4.0 s is also where frame 9 starts, yet the position stays in frame 8, at its
    // very end.
    EXPECT_EQ(b->playFrame->tag, 8u) << "stops in the frame before the last";
    EXPECT_NEAR(ReplayBuffer_GetTime(b), ReplayBuffer_GetDuration(b), 1e-5f);
}

TEST_F(ReplayBufferTest, EventsComeForwardsInOrderAndBackwardsNewestFirst)
{
    REPLAY_BUFFER* b = Make(8192);
    ASSERT_EQ(ReplayBuffer_AddRequiredStream(b, &g_stateStream), 1);
    Record(b, 9, 0.1f, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_EQ(ReplayBuffer_SetTime(b, 0.05f), 1);  // in frame 1
    auto events = [] {
        std::vector<std::pair<uint32_t, float>> out;
        for (const PLAYED& p : g_played)
            if (p.id == kEvent) out.push_back({p.a, p.value});
        return out;
    };
    g_played.clear();
    ReplayBuffer_Play(b);
    EXPECT_TRUE(events().empty()) << "no move, no events";
    // 0.05 + 0.3 = 0.35 s lies in frame 4. Play then delivers the events of the frames entered
    // since the last Play, which leaves out frame 1.
    ASSERT_EQ(ReplayBuffer_Advance(b, 0.3f), 1);  // into frame 4
    g_played.clear();
    ReplayBuffer_Play(b);
    EXPECT_EQ(events(), (std::vector<std::pair<uint32_t, float>>{{2, 0.0f}, {3, 0.0f}, {4, 0.0f}}));
    // Going back delivers the events of the frames left behind, 4 to 2. Frame 1's event stays out
    // because the position is still inside that frame.
    ASSERT_EQ(ReplayBuffer_Advance(b, -0.3f), 1);  // back into frame 1
    g_played.clear();
    ReplayBuffer_Play(b);
    EXPECT_EQ(events(), (std::vector<std::pair<uint32_t, float>>{{4, 1.0f}, {3, 1.0f}, {2, 1.0f}}));
    // Samples of the playback frame come with the fraction of the frame.
    std::vector<PLAYED> samples;
    for (const PLAYED& p : g_played)
        if (p.id == kSample) samples.push_back(p);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].a, 1u);
    // The position is back at 0.05 s in a frame of 0.1 s, so the fraction is 0.5.
    EXPECT_NEAR(samples[0].value, 0.5f, 1e-4f);
}

TEST_F(ReplayBufferTest, DiscardingTheOpenFrameLeavesTheBufferAsBefore)
{
    REPLAY_BUFFER* b = Make(4096);
    Record(b, 3, 0.1f, {1, 2, 3});
    // The snapshot runs from the buffer's start up to head, so the header's own fields, such as
    // head and the frame links, must be restored along with the records.
    const uint32_t used = static_cast<uint32_t>(b->head - reinterpret_cast<uint8_t*>(b));
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(b), reinterpret_cast<uint8_t*>(b) + used);
    ReplayBuffer_BeginFrame(b, 99, 0.1f);
    const uint32_t word[2] = {99, 0};
    ReplayBuffer_WriteState(b, &g_stateStream, word, 8);
    ReplayBuffer_DiscardOpenFrame(b);
    EXPECT_EQ(std::memcmp(before.data(), b, used), 0) << "header and records as they were";
    EXPECT_EQ(b->openFrame, nullptr);
}

TEST_F(ReplayBufferTest, APackedBufferLoadedAtAnotherAddressPlaysTheSame)
{
    REPLAY_BUFFER* b = Make(2048);
    ASSERT_EQ(ReplayBuffer_AddRequiredStream(b, &g_stateStream), 1);
    Record(b, 40, 0.1f, {1, 4, 9, 13, 20, 27, 33, 40});  // wraps: the ring holds the newest frames
    ReplayBuffer_BeginFrame(b, 41, 0.1f);                 // an open frame is stored too
    // Advance returns 0 on reaching the end of the range, which ends the loop; that last clamped
    // position is not played.
    auto playAll = [](REPLAY_BUFFER* buffer) {
        g_played.clear();
        ReplayBuffer_SetTime(buffer, 0.0f);
        do ReplayBuffer_Play(buffer);
        while (ReplayBuffer_Advance(buffer, 0.07f));
        return g_played;
    };
    // Taken before Pack, so that the in-place round trip can be compared with the live pointers
    // and payloads.
    const std::vector<uint32_t> live(memory);
    ReplayBuffer_Pack(b);
    std::vector<uint32_t> moved(memory.size() + 16, 0);
    // The copy starts five words into a larger block, so it only works if nothing in the packed
    // form depends on the old address.
    std::memcpy(moved.data() + 5, memory.data(), 2048);
    const char* why = nullptr;
    auto* copy = reinterpret_cast<REPLAY_BUFFER*>(moved.data() + 5);
    // The check works on the packed form, so it has to come before Unpack.
    ASSERT_EQ(ReplayBuffer_CheckStored(copy, 2048, &why), 1) << why;
    ReplayBuffer_Unpack(copy);
    ReplayBuffer_Unpack(b);
    EXPECT_EQ(std::memcmp(live.data(), memory.data(), 2048), 0) << "pack and unpack in place give the bytes back";
    const std::vector<PLAYED> here = playAll(b);
    const std::vector<PLAYED> there = playAll(copy);
    ASSERT_FALSE(here.empty());
    ASSERT_EQ(here.size(), there.size());
    for (size_t i = 0; i < here.size(); ++i) {
        EXPECT_EQ(here[i].id, there[i].id) << i;
        EXPECT_EQ(here[i].a, there[i].a) << i;
        EXPECT_EQ(here[i].b, there[i].b) << i;
        // Exact equality is intended: both buffers hold the same values and go through the same
        // steps.
        EXPECT_EQ(here[i].value, there[i].value) << i;
    }
}

TEST_F(ReplayBufferTest, AStoredBufferWithABadOffsetSizeOrLinkIsRefusedUnchanged)
{
    REPLAY_BUFFER* b = Make(2048);
    ASSERT_EQ(ReplayBuffer_AddRequiredStream(b, &g_stateStream), 1);
    Record(b, 30, 0.1f, {1, 5, 10, 15, 20, 25, 30});
    ReplayBuffer_Pack(b);
    const std::vector<uint32_t> stored(memory);
    // A stored link is the distance from its own field plus one. Word 4 sits at byte 16, so a
    // stored 121 leads to byte 16 + 120 = 136, which is word 34.
    const uint32_t tailWord = (stored[4] - 1u + 16u) / 4u;  // the oldest record's header word
    // Word 7 sits at byte 28 and is decoded the same way. The payload it leads to begins with the
    // frame's link and has the duration three words on.
    const uint32_t firstFrameWord = (stored[7] - 1u + 28u) / 4u;  // payload of the first frame
    // Each row damages one word. Masking with 0x0007FFFF clears the size field above bit 19;
    // setting 0xFFF80000 makes it 8191 words, or 32764 bytes, far past a 2048-byte buffer.
    const struct {
        const char* what;
        uint32_t word;
        uint32_t value;
    } faults[] = {
        {"data start", 0, 77},
        {"data end past the buffer", 1, 0x7FFF0000u},
        {"ring limit", 3, stored[3] + 4},
        {"tail outside the ring", 4, 0xFFFFFF00u},
        {"a required-stream count over 32", 14, stored[14] | 0x3F000000u},
        {"a zero-size record", tailWord, stored[tailWord] & 0x0007FFFFu},
        {"a record past the ring", tailWord, stored[tailWord] | 0xFFF80000u},
        {"a frame link to nowhere", firstFrameWord, stored[firstFrameWord] + 8},
        {"a frame duration of 0", firstFrameWord + 3, 0},
    };
    for (const auto& f : faults) {
        // Starting again from the good image keeps each round to a single fault. b still points
        // into memory, so the copy has to keep its size.
        memory = stored;
        memory[f.word] = f.value;
        const std::vector<uint32_t> bad(memory);
        const char* why = nullptr;
        EXPECT_EQ(ReplayBuffer_CheckStored(b, 2048, &why), 0) << f.what;
        EXPECT_NE(why, nullptr) << f.what;
        EXPECT_EQ(memory, bad) << f.what << ": nothing changes";
    }
    memory = stored;
    const char* why = nullptr;
    // The undamaged image passes, so the refusals above come from the changed words alone.
    EXPECT_EQ(ReplayBuffer_CheckStored(b, 2048, &why), 1) << (why ? why : "(none)");
    EXPECT_EQ(ReplayBuffer_CheckStored(b, 2044, nullptr), 0) << "a buffer that claims more than it has";
}

TEST_F(ReplayBufferTest, AClipCopiesWholeFramesWidenedToTheRequiredStates)
{
    REPLAY_BUFFER* src = Make(8192);
    ASSERT_EQ(ReplayBuffer_AddRequiredStream(src, &g_stateStream), 1);
    Record(src, 20, 0.1f, {1, 5, 10, 15, 20});
    // The clip needs storage of its own, because Make would overwrite the memory that src lives
    // in.
    std::vector<uint32_t> target(2048, 0);
    REPLAY_BUFFER* t = ReplayBuffer_Init(target.data(), 8192);
    // The refused call leaves the target usable, as the copy below goes into the same t.
    EXPECT_EQ(ReplayBuffer_CopyClip(t, src, 0.65f, 0.45f, 0, nullptr), 0) << "from must be before to";
    const uint16_t excluded[] = {kSample};
    // The size query takes the excluded list before its count, while ReplayBuffer_CopyClip takes
    // the count first.
    const uint32_t size = ReplayBuffer_GetClipSize(src, 0.45f, 0.65f, excluded, 1);
    ASSERT_EQ(ReplayBuffer_CopyClip(t, src, 0.45f, 0.65f, 1, excluded), 1);
    // 0.45 s lies in frame 5, which has a state itself. 0.65 s lies in frame 7, so the end moves
    // on to the next state, in frame 10. Frames 5 to 9 then make up the 0.5 s.
    EXPECT_EQ(t->firstFrame->tag, 5u) << "widened back to the state before the window";
    EXPECT_EQ(t->lastFrame->tag, 10u) << "and on to the state after it";
    EXPECT_NEAR(ReplayBuffer_GetDuration(t), 0.5f, 1e-5f);
    // The target never had a required stream added, so the copy brought it over from the source.
    EXPECT_EQ(ReplayBuffer_GetRequiredCount(t), 1);
    bool sample = false;
    for (REPLAY_FRAME* f = t->firstFrame; f != reinterpret_cast<REPLAY_FRAME*>(&t->firstFrame); f = f->next)
        sample = sample || ReplayBuffer_FindInFrame(t, f, kSample) != nullptr;
    EXPECT_FALSE(sample) << "the excluded stream is left out";
    EXPECT_GE(size, ReplayBuffer_GetUsedSize(t)) << "the clip size holds the copy";
}

TEST_F(ReplayBufferTest, TheNewestDescriptorOfAnIdShadowsOlderOnesUntilUnregistered)
{
    // This descriptor lives on the stack while the registry links to it, so it must be
    // unregistered before the test returns.
    REPLAY_STREAM mute = {kState, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(ReplayStream_Register(&mute, 0), 0) << "the id is registered";
    EXPECT_EQ(ReplayStream_Register(&g_stateStream, 1), 0) << "a linked descriptor twice";
    // A second argument of 1 lets another descriptor take over a registered id, though never one
    // that is already linked.
    EXPECT_EQ(ReplayStream_Register(&mute, 1), 1);
    EXPECT_EQ(ReplayStream_Find(kState), &mute);
    // Looking up by the older descriptor still gives the newest one with its id.
    EXPECT_EQ(ReplayStream_FindSelf(&g_stateStream), &mute);
    EXPECT_EQ(ReplayStream_Unregister(&mute), 1);
    EXPECT_EQ(ReplayStream_Unregister(&mute), 0);
    EXPECT_EQ(ReplayStream_Find(kState), &g_stateStream);
    EXPECT_EQ(mute.next, nullptr);
}

}  // namespace
