/*
 * Runs Speex speech through the decoder, its stream and the pump, and compares what reaches the
 * voice with a separate decoding. Encode makes coded frames, SpeechStream_Start hands them to a
 * decoder, and the pump, called directly or as a frame callback, passes samples to RecordBuffer
 * and the final status to RecordEnd. Both write through g_recorder, which must be set before any
 * stream runs. The module must be started before a stream can be, and a decoder needs its memory
 * block first. The remaining tests cover refusals, bad data, the scratch arena and decoders
 * destroyed while the pump is running.
 */
#include "audio/speech.h"
#include "core/lib.h"
#include "tools/sound/soundwriter.h"

#include <gtest/gtest.h>
#include <speex/speex.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One call of the voice queue. The samples are copied, so they can still be compared once the
// decoder and its memory are gone.
struct QueuedBuffer {
    int32_t voice;
    uint32_t outputPosition;
    std::vector<int16_t> samples;
};

struct Ended {
    int32_t status;
    void* user;
};

// What the voice seam and the end callback saw in one test.
struct Recorder {
    std::vector<QueuedBuffer> buffers;
    std::vector<Ended> ends;
};
// The voice queue callback has no user argument, so the recorder is reached through a global.
// Neither callback checks it for null.
Recorder* g_recorder = nullptr;

void RecordBuffer(int32_t voice, uint32_t outputPosition, const void* data, uint32_t byteCount)
{
    const auto* samples = static_cast<const int16_t*>(data);
    // byteCount is in bytes and the samples are 16 bits wide, hence the half.
    g_recorder->buffers.push_back({voice, outputPosition, std::vector<int16_t>(samples, samples + byteCount / 2)});
}

void RecordEnd(int32_t status, void* user)
{
    g_recorder->ends.push_back({status, user});
}

// Frames of the writer's test signal at the quality whose frames have the mode's coded size.
std::vector<uint8_t> Encode(uint32_t mode, uint32_t frames)
{
    // An empty result records a failure but does not stop the test, so callers still get an empty
    // vector back.
    std::vector<uint8_t> out = SoundWriter_EncodeSpeechSignal(mode, frames);
    if (out.empty()) ADD_FAILURE() << "no Speex quality codes " << SpeechCodec_CodedBytesPerFrame(mode)
                                   << "-byte frames for mode " << mode;
    return out;
}

// The same frames through a decoder of our own, converted as stored samples are.
std::vector<std::vector<int16_t>> ReferenceDecode(uint32_t mode, const std::vector<uint8_t>& coded)
{
    // Modes 0 to 3 are narrowband with 160 samples a frame, and 4 to 7 wideband with 320.
    void* decoder = speex_decoder_init(speex_lib_get_mode(mode < 4 ? SPEEX_MODEID_NB : SPEEX_MODEID_WB));
    int enhance = 0;
    // Speex's perceptual enhancement changes the output. It is switched off here because the tests
    // compare samples for exact equality.
    speex_decoder_ctl(decoder, SPEEX_SET_ENH, &enhance);
    SpeexBits bits;
    speex_bits_init(&bits);
    const uint32_t size = SpeechCodec_CodedBytesPerFrame(mode);
    const uint32_t samples = SpeechCodec_SamplesPerFrame(mode);
    std::vector<std::vector<int16_t>> frames;
    std::vector<float> out(samples);
    // One decoder serves all frames in order, since Speex carries state from each frame to the
    // next. The input must be a whole number of frames, or the last read would run past its end.
    for (size_t at = 0; at < coded.size(); at += size) {
        speex_bits_read_from(&bits, reinterpret_cast<const char*>(&coded[at]), static_cast<int>(size));
        speex_decode(decoder, &bits, out.data());
        std::vector<int16_t> frame(samples);
        for (uint32_t i = 0; i < samples; i++) {
            const float s = out[i];
            // The value is limited to 32000 either way, then cut toward zero, the same rule that
            // the SpeechCodec_ToSample test pins down.
            frame[i] = static_cast<int16_t>(s > 32000.0f ? 32000 : (s < -32000.0f ? -32000 : static_cast<int32_t>(s)));
        }
        frames.push_back(frame);
    }
    speex_bits_destroy(&bits);
    speex_decoder_destroy(decoder);
    return frames;
}

class Speech : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_recorder = &recorder;
        SpeechCodec_StartModule();
        SpeechCodec_SetVoiceQueue(RecordBuffer);
    }
    void TearDown() override
    {
        // The recorder stays set until the module has stopped, because the callbacks dereference
        // it.
        SpeechCodec_StopModule();
        g_recorder = nullptr;
    }
    // A decoder in a memory block of the size and alignment it asks for.
    bool InitDecoder(uint32_t mode)
    {
        uint32_t size = 0, alignment = 0;
        if (!SpeechDecoder_GetMemorySize(mode, &size, &alignment)) {
            return false;
        }
        // The extra alignment bytes leave room to move the start up. The 0xCD fill means
        // initialisation cannot rely on zeroed memory. Assigning may move the storage, so a
        // decoder from an earlier call must be destroyed before this runs again.
        memory.assign(size + alignment, 0xCD);
        // Rounds the start up to the alignment. With 32 and a remainder of 20 it moves 12 bytes
        // on; with a remainder of 0 the outer modulo turns 32 into 0, so nothing is skipped.
        block = memory.data() + (alignment - reinterpret_cast<uintptr_t>(memory.data()) % alignment) % alignment;
        blockSize = size;
        return SpeechDecoder_Init(&decoder, mode, block) == 1;
    }
    Recorder recorder;
    SPEECH_DECODER decoder{};
    std::vector<uint8_t> memory;
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
};

}  // namespace

TEST(SpeechCodec, FrameTablesAndTimes)
{
    const uint32_t coded[8] = {38, 10, 28, 62, 70, 20, 42, 106};
    for (uint32_t mode = 0; mode < 8; mode++) {
        EXPECT_EQ(SpeechCodec_CodedBytesPerFrame(mode), coded[mode]);
        EXPECT_EQ(SpeechCodec_SamplesPerFrame(mode), mode < 4 ? 160u : 320u);
    }
    EXPECT_EQ(SpeechCodec_CodedBytesPerFrame(8), 0u);
    // Times are sample counts in 16.16 fixed point: two wideband frames are 640 samples, shifted
    // up by 16 bits.
    EXPECT_EQ(SpeechCodec_FrameTime(5, 2), 640u * 65536u);
    EXPECT_EQ(SpeechCodec_FrameTime(0, 3), 480u << 16);
}

TEST(SpeechCodec, SamplesAreLimitedAndTruncated)
{
    // Covers both limits, the exact limit value, and truncation toward zero on both sides: -12.9
    // becomes -12, where rounding down would give -13.
    const struct { float in; int16_t out; } cases[] = {
        {40000.0f, 32000}, {-33000.0f, -32000}, {12.9f, 12}, {-12.9f, -12}, {32000.0f, 32000}, {0.4f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpeechCodec_ToSample(c.in), c.out) << c.in;
    }
}

TEST(SpeechCodec, MemorySizeCoversArenaFrameStreamAndRing)
{
    uint32_t size = 0, alignment = 0;
    ASSERT_EQ(SpeechDecoder_GetMemorySize(0, &size, &alignment), 1);
    // The second term is the ring: 64 slots of one frame each, 160 samples of 2 bytes being 320.
    // Wideband doubles the slot to 640, and the fixed part grows by 640 bytes, as much as 160 more
    // 4-byte samples take.
    EXPECT_EQ(size, 44672u + 64u * 320u);
    EXPECT_EQ(alignment, 32u);
    ASSERT_EQ(SpeechDecoder_GetMemorySize(7, &size, &alignment), 1);
    EXPECT_EQ(size, 45312u + 64u * 640u);
    EXPECT_EQ(SpeechDecoder_GetMemorySize(8, &size, &alignment), 0);
    // This is the size of the arena alone, which DecoderLaysOutItsBlock finds again in arenaSize.
    // Its alignment of 16 is looser than the 32 asked for the whole block.
    SpeechCodec_GetDecoderSize(3, &size, &alignment);
    EXPECT_EQ(size, 42668u);
    EXPECT_EQ(alignment, 16u);
}

TEST_F(Speech, DecoderLaysOutItsBlock)
{
    ASSERT_TRUE(InitDecoder(0));
    EXPECT_EQ(decoder.arenaBase, block);
    EXPECT_EQ(decoder.arenaSize, 42668u);
    // The two allocations are packed without rounding, so 74 bytes are in use.
    EXPECT_EQ(decoder.arenaUsed, 36u + 38u) << "the bit reader and its frame buffer";
    EXPECT_EQ(decoder.bits, static_cast<void*>(block));
    EXPECT_EQ(decoder.samplesPerFrame, 160u);
    EXPECT_EQ(decoder.codedBytesPerFrame, 38u);
    EXPECT_EQ(SpeechDecoder_IsBusy(&decoder), 0);
    // Each ring buffer must be 32-byte aligned, hold one narrowband frame and end within the block
    // that was asked for.
    for (const SPEECH_SLOT& slot : decoder.stream->slots) {
        const auto* buffer = reinterpret_cast<const uint8_t*>(slot.buffer);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % 32, 0u);
        EXPECT_EQ(slot.byteSize, 320u);
        ASSERT_LE(buffer + slot.byteSize, block + blockSize);
    }
    // The stream must begin at or after the end of the 160-sample frame, so that decoding a frame
    // cannot overwrite it.
    EXPECT_GE(reinterpret_cast<uint8_t*>(decoder.stream), reinterpret_cast<uint8_t*>(decoder.frame + 160));
    SpeechDecoder_Destroy(&decoder);
    EXPECT_EQ(decoder.state, nullptr);
    EXPECT_EQ(SpeechDecoder_Init(&decoder, 8, block), 0) << "no mode 8";
}

// Ten frames coded at test time go through the pump to the voice, in order, and the stream
// ends with status 1.
TEST_F(Speech, TenFramesDecodeThroughThePumpAndTheStreamEnds)
{
    for (uint32_t mode = 0; mode < 8; mode++) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        // Clears what the previous mode recorded. The object stays where it is, so g_recorder
        // remains valid.
        recorder = Recorder{};
        const std::vector<uint8_t> coded = Encode(mode, 10);
        ASSERT_EQ(coded.size(), 10u * SpeechCodec_CodedBytesPerFrame(mode));
        ASSERT_TRUE(InitDecoder(mode));
        int user = 0;
        SPEECH_STREAM* s = SpeechStream_Start(&decoder, 7, 4000, coded.data(), static_cast<uint32_t>(coded.size()),
                                              RecordEnd, &user);
        ASSERT_NE(s, nullptr) << SpeechCodec_LastError();
        EXPECT_EQ(s->inUse, SPEECH_STREAM_RUNNING);
        EXPECT_EQ(SpeechDecoder_IsBusy(&decoder), 1);

        // A single update has to deliver all ten frames and the end report.
        Lib_RunFrameCallbacks();  // one engine update
        const std::vector<std::vector<int16_t>> reference = ReferenceDecode(mode, coded);
        const uint32_t bytes = 2 * SpeechCodec_SamplesPerFrame(mode);
        ASSERT_EQ(recorder.buffers.size(), 10u);
        int64_t energy = 0;
        for (uint32_t k = 0; k < 10; k++) {
            EXPECT_EQ(recorder.buffers[k].voice, 7);
            // Positions count bytes from the start value: in mode 0, frame 2 lands at 4000 + 2 *
            // 320 = 4640.
            EXPECT_EQ(recorder.buffers[k].outputPosition, 4000 + k * bytes);
            EXPECT_EQ(recorder.buffers[k].samples, reference[k]) << "frame " << k;
            for (int16_t v : recorder.buffers[k].samples) {
                energy += std::abs(v);
            }
        }
        // The mean absolute sample, with 10 * bytes / 2 as the number of samples. Without this,
        // two decoders that both gave silence would still match.
        EXPECT_GT(energy / (10 * bytes / 2), 500) << "speech, not silence";
        ASSERT_EQ(recorder.ends.size(), 1u);
        EXPECT_EQ(recorder.ends[0].status, SPEECH_END_FINISHED);
        EXPECT_EQ(recorder.ends[0].user, &user);
        // The stream can still be read here because its decoder has not been destroyed yet.
        EXPECT_EQ(s->inUse, 0u);
        EXPECT_EQ(SpeechDecoder_IsBusy(&decoder), 0);

        SpeechCodec_Pump();
        EXPECT_EQ(recorder.ends.size(), 1u) << "an ended stream is off the list";
        SpeechDecoder_Destroy(&decoder);
    }
}

TEST_F(Speech, StoppingDropsTheInputAndReportsStatusZero)
{
    const std::vector<uint8_t> coded = Encode(0, 10);
    ASSERT_TRUE(InitDecoder(0));
    ASSERT_NE(SpeechStream_Start(&decoder, 1, 0, coded.data(), static_cast<uint32_t>(coded.size()), RecordEnd, nullptr),
              nullptr);
    // Stopped before any pump has run, so none of the ten frames may reach the voice. The end is
    // still reported once, with the stopped status instead of the finished one.
    SpeechStream_Stop(&decoder);
    SpeechCodec_Pump();
    EXPECT_TRUE(recorder.buffers.empty());
    ASSERT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(recorder.ends[0].status, SPEECH_END_STOPPED);
    SpeechDecoder_Destroy(&decoder);
}

TEST_F(Speech, DestroyPumpsTheStreamToItsEnd)
{
    const std::vector<uint8_t> coded = Encode(4, 3);
    ASSERT_TRUE(InitDecoder(4));
    ASSERT_NE(SpeechStream_Start(&decoder, 1, 0, coded.data(), static_cast<uint32_t>(coded.size()), RecordEnd, nullptr),
              nullptr);
    // The test never pumps, so Destroy itself has to play the three frames and report the end
    // before it returns.
    SpeechDecoder_Destroy(&decoder);
    EXPECT_EQ(recorder.buffers.size(), 3u);
    ASSERT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(recorder.ends[0].status, SPEECH_END_FINISHED);
}

TEST_F(Speech, InputOfTheWrongFrameSizeIsRefused)
{
    ASSERT_TRUE(InitDecoder(0));
    // Wideband frames (70 bytes) offered to a narrowband decoder (38 bytes), and a frame cut short.
    const std::vector<uint8_t> wide = Encode(4, 3);
    const std::vector<uint8_t> narrow = Encode(0, 3);
    // The lengths are 210, 113 and 37 bytes. With 38-byte frames they leave remainders of 20, 37
    // and 37, and the last is less than a single frame.
    for (uint32_t length : {static_cast<uint32_t>(wide.size()), static_cast<uint32_t>(narrow.size() - 1), 37u}) {
        // Only the length matters here, so all three inputs are cut from the wideband bytes. Each
        // copy ends exactly at the length offered.
        std::vector<uint8_t> exact(wide.begin(), wide.begin() + length);
        EXPECT_EQ(SpeechStream_Start(&decoder, 1, 0, exact.data(), length, RecordEnd, nullptr), nullptr) << length;
        EXPECT_STREQ(SpeechCodec_LastError(), "speech input is not a whole number of coded frames");
        EXPECT_EQ(SpeechDecoder_IsBusy(&decoder), 0);
    }
    // A refused start must leave nothing on the pump's list, so no end is ever reported for it.
    SpeechCodec_Pump();
    EXPECT_TRUE(recorder.ends.empty());
    EXPECT_NE(SpeechStream_Start(&decoder, 1, 0, narrow.data(), static_cast<uint32_t>(narrow.size()), RecordEnd, nullptr),
              nullptr)
        << "the decoder is still usable";
    // A decoder runs one stream at a time. The stream already running is untouched by this
    // refusal, and its three frames come out when the decoder is destroyed.
    EXPECT_EQ(SpeechStream_Start(&decoder, 1, 0, narrow.data(), static_cast<uint32_t>(narrow.size()), RecordEnd, nullptr),
              nullptr);
    EXPECT_STREQ(SpeechCodec_LastError(), "speech decoder already runs a stream");
    SpeechDecoder_Destroy(&decoder);
    EXPECT_EQ(recorder.buffers.size(), 3u);
}

TEST_F(Speech, FramesThatDoNotDecodeEndTheStreamWithBadData)
{
    ASSERT_TRUE(InitDecoder(0));
    std::vector<uint8_t> coded = Encode(0, 2);
    // Three frames' worth of 0xFF bytes. The length is still a multiple of 38, so the start
    // accepts it and the fault shows only on decoding.
    coded.insert(coded.end(), 3 * 38, 0xFF);
    ASSERT_NE(SpeechStream_Start(&decoder, 1, 0, coded.data(), static_cast<uint32_t>(coded.size()), RecordEnd, nullptr),
              nullptr);
    SpeechCodec_Pump();
    EXPECT_EQ(recorder.buffers.size(), 2u) << "the good frames before the bad one still play";
    // The stream ends at the first bad frame, so there is one report and not one for each of the
    // three.
    ASSERT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(recorder.ends[0].status, SPEECH_END_BAD_DATA);
    EXPECT_STREQ(SpeechCodec_LastError(), "speech frame does not decode");
    SpeechDecoder_Destroy(&decoder);
}

TEST_F(Speech, ScratchArenaHandsOutClearedBlocksUntilFull)
{
    EXPECT_EQ(Scratch_Alloc(4), nullptr) << "no current arena";
    std::vector<uint8_t> memory(SPEECH_ARENA_SIZE, 0xAB);
    // Only the base and size are filled in, and the zeroed rest means that no bytes are used yet.
    // The allocator needs no initialised decoder.
    SPEECH_DECODER arena{};
    arena.arenaBase = memory.data();
    arena.arenaSize = SPEECH_ARENA_SIZE;
    Scratch_SetArena(&arena);
    auto* a = static_cast<uint8_t*>(Scratch_Alloc(10));
    auto* b = static_cast<uint8_t*>(Scratch_Alloc(3));
    EXPECT_EQ(a, memory.data());
    EXPECT_EQ(b, memory.data() + 10) << "no rounding";
    EXPECT_EQ(a[9], 0);
    // 10 + 3 = 13 bytes are taken, so one byte more than the rest must fail. The failed request
    // takes nothing, as the exact remainder is still granted on the next line.
    EXPECT_EQ(Scratch_Alloc(SPEECH_ARENA_SIZE - 13 + 1), nullptr);
    EXPECT_NE(Scratch_Alloc(SPEECH_ARENA_SIZE - 13), nullptr);
    EXPECT_EQ(arena.arenaUsed, SPEECH_ARENA_SIZE);
    EXPECT_EQ(Scratch_Realloc(a, 20), nullptr);
    Scratch_Free(a);
    // The arena is a local object, so it must not remain the current one after the test.
    Scratch_SetArena(nullptr);
}

// Does not use the fixture, whose own start would upset the count being tested.
TEST(SpeechModule, StartsAreCountedAndThePumpIsAFrameCallback)
{
    Recorder recorder;
    g_recorder = &recorder;
    SpeechCodec_StartModule();
    SpeechCodec_StartModule();
    SpeechCodec_SetVoiceQueue(RecordBuffer);
    uint32_t size = 0, alignment = 0;
    ASSERT_EQ(SpeechDecoder_GetMemorySize(0, &size, &alignment), 1);
    std::vector<uint8_t> memory(size);
    SPEECH_DECODER decoder{};
    ASSERT_EQ(SpeechDecoder_Init(&decoder, 0, memory.data()), 1);
    const std::vector<uint8_t> coded = Encode(0, 4);
    ASSERT_NE(SpeechStream_Start(&decoder, 2, 0, coded.data(), static_cast<uint32_t>(coded.size()), RecordEnd, nullptr),
              nullptr);

    // The count falls from two to one, so the stream started above still plays on the next update.
    SpeechCodec_StopModule();
    Lib_RunFrameCallbacks();
    EXPECT_EQ(recorder.buffers.size(), 4u) << "one stop of two: the pump still runs";
    ASSERT_EQ(recorder.ends.size(), 1u);

    SpeechCodec_StopModule();
    // With the count at zero, a start is refused even though the decoder itself is still set up.
    EXPECT_EQ(SpeechStream_Start(&decoder, 2, 0, coded.data(), static_cast<uint32_t>(coded.size()), RecordEnd, nullptr),
              nullptr);
    EXPECT_STREQ(SpeechCodec_LastError(), "speech module is not started");
    Lib_RunFrameCallbacks();
    EXPECT_EQ(recorder.buffers.size(), 4u);
    SpeechDecoder_Destroy(&decoder);
    g_recorder = nullptr;
}

// An end callback that tears down another decoder whose stream is still running: the
// decoder drains its stream at once and nothing is reported twice.
TEST_F(Speech, DestroyFromAnEndCallbackDrainsWithoutTheBusyPump)
{
    // The end callback is a plain function pointer, so the lambda cannot capture and reaches these
    // through statics.
    static SPEECH_DECODER* other;
    static Recorder* seen;
    ASSERT_TRUE(InitDecoder(0));
    std::vector<uint8_t> otherMemory(blockSize);
    SPEECH_DECODER second{};
    ASSERT_EQ(SpeechDecoder_Init(&second, 0, otherMemory.data()), 1);
    other = &second;
    seen = &recorder;
    const std::vector<uint8_t> shortInput = Encode(0, 1);
    const std::vector<uint8_t> longInput = Encode(0, 5);
    auto destroyOther = [](int32_t status, void* user) {
        RecordEnd(status, user);
        SpeechDecoder_Destroy(other);
    };
    ASSERT_NE(SpeechStream_Start(&decoder, 1, 0, shortInput.data(), 38, destroyOther, nullptr), nullptr);
    ASSERT_NE(SpeechStream_Start(&second, 2, 0, longInput.data(), 5 * 38, RecordEnd, &second), nullptr);
    // The first stream ends after one frame, and its callback destroys the second decoder from
    // inside the pump. Destroy cannot wait for the outer pump to get there, so it must drain the
    // five frames itself.
    Lib_RunFrameCallbacks();
    EXPECT_EQ(seen->buffers.size(), 6u);
    // Two ends, the first stream's and then the drained one's. A third would mean that the outer
    // pump had visited the drained stream again.
    ASSERT_EQ(seen->ends.size(), 2u);
    EXPECT_EQ(seen->ends[1].user, &second);
    EXPECT_EQ(SpeechDecoder_IsBusy(&second), 0);
    SpeechDecoder_Destroy(&decoder);
}

// An end callback that ends the stream the pump would visit next, whose memory its owner may
// free at once: the pump steps over it to the streams behind, which still play this round.
TEST_F(Speech, PumpGoesOnPastAStreamAnEndCallbackEnded)
{
    static SPEECH_DECODER* doomed;
    ASSERT_TRUE(InitDecoder(0));
    std::vector<uint8_t> secondMemory(blockSize), thirdMemory(blockSize);
    SPEECH_DECODER second{}, third{};
    ASSERT_EQ(SpeechDecoder_Init(&second, 0, secondMemory.data()), 1);
    ASSERT_EQ(SpeechDecoder_Init(&third, 0, thirdMemory.data()), 1);
    doomed = &second;
    const std::vector<uint8_t> input = Encode(0, 5);
    auto destroySecond = [](int32_t status, void* user) {
        RecordEnd(status, user);
        SpeechDecoder_Destroy(doomed);
    };
    // The streams are started in the order the pump is to visit them. The first ends after one
    // frame, and its callback destroys the second, which is the next in line, with the third
    // waiting behind it.
    ASSERT_NE(SpeechStream_Start(&decoder, 1, 0, input.data(), 38, destroySecond, &decoder), nullptr);
    ASSERT_NE(SpeechStream_Start(&second, 2, 0, input.data(), 5 * 38, RecordEnd, &second), nullptr);
    ASSERT_NE(SpeechStream_Start(&third, 3, 0, input.data(), 3 * 38, RecordEnd, &third), nullptr);
    Lib_RunFrameCallbacks();
    // 1 + 5 + 3 frames: the first stream, the second drained by its destruction, and the third
    // played by the same pump round.
    EXPECT_EQ(recorder.buffers.size(), 9u);
    ASSERT_EQ(recorder.ends.size(), 3u);
    EXPECT_EQ(recorder.ends[2].user, &third) << "the stream behind the ended one played this round";
    EXPECT_EQ(SpeechDecoder_IsBusy(&third), 0);
    // Only the third and the first are destroyed here, since the callback has already destroyed
    // the second.
    SpeechDecoder_Destroy(&third);
    SpeechDecoder_Destroy(&decoder);
}
