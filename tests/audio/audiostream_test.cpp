/*
 * Drives an audio stream through the engine update and a rendered sound device, then checks the
 * mix, the reported events and the stream's own records. The fixture gives each test a new file
 * system, voice pool and stream; a test then calls Configure, queues segments, starts the stream
 * and advances time with StreamFrame. Events collect in one list from the first frame on, so
 * expectations name the whole sequence so far. Source samples pass at full volume and without
 * resampling, which lets the tests compare them exactly with what is heard.
 */
#include "audio/audiostream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/lib.h"
#include "file/file.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "voicepool_fixture.h"

namespace {

struct EVENTS {
    std::vector<int32_t> codes;
};

void RecordEvent(AUDIO_STREAM*, int32_t code, void* user) { static_cast<EVENTS*>(user)->codes.push_back(code); }

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A ramp that never crosses zero, so the start of the sound is easy to find in the mix.
std::vector<int16_t> Ramp(uint32_t n, int16_t base) {
    // The values run from base to base + 3999 and then repeat, so base must be above 0 and at most
    // 28768 to stay positive in 16 bits. Ramp(14400, 100) covers 100 to 4099.
    std::vector<int16_t> out(n);
    for (uint32_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(base + static_cast<int16_t>(i % 4000));
    return out;
}

class Streams : public ::testing::Test, public VoicePoolFixture {
protected:
    void SetUp() override {
        // The file system is destroyed and built again without a mount function, so a test does
        // not inherit file state from the one before. The voice pool starts before the stream
        // module and stops after it in TearDown.
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        StartPool(true, 16u << 20);
        AudioStream_Init();
        stream = new AUDIO_STREAM;
        AudioStream_Construct(stream);
        AudioStream_SetDefaults(stream);
    }
    void TearDown() override {
        // The stream is reset before its buffers are freed because it holds pointers to them.
        // decoderMemory is still null here for formats without a codec, so the free function is
        // also called with null.
        AudioStream_Reset(stream);
        AudioStream_FreeSoundMemory(output);
        AudioStream_FreeMemory(ring);
        AudioStream_FreeMemory(decoderMemory);
        delete stream;
        AudioStream_Shutdown();
        StopPool();
    }
    // One channel or more of 16-bit samples at the output rate, so the mix holds the samples
    // unresampled.
    void Configure(uint32_t channels, int32_t format = 1, uint32_t outputBytes = 96000, uint32_t ringBytes = 32768) {
        // Call it once per test: a second call would replace the pointers that TearDown frees. The
        // stream gets the buffers by address while the fixture keeps ownership.
        output = static_cast<uint8_t*>(AudioStream_AllocSoundMemory(outputBytes));
        ring = static_cast<uint8_t*>(AudioStream_AllocMemory(ringBytes));
        ASSERT_NE(output, nullptr);
        if (AudioStream_IsCodecFormat(format)) {
            uint32_t size = 0, alignment = 0;
            AudioStream_DecoderMemorySize(format, channels, &size, &alignment);
            decoderMemory = static_cast<uint8_t*>(AudioStream_AllocMemory(size));
        }
        AudioStream_SetFormat(stream, format, decoderMemory);
        AudioStream_SetOutputBuffer(stream, output, outputBytes);
        AudioStream_SetReadBuffer(stream, ring, ringBytes);
        AudioStream_SetChannelCount(stream, channels);
        AudioStream_SetSampleRate(stream, HOSTSOUND_OUTPUT_RATE);
        AudioStream_SetMaxRead(stream, ringBytes / 2);
        AudioStream_SetCallback(stream, RecordEvent, &events);
    }
    bool Start() {
        if (!AudioStream_Start(stream)) return false;
        // Full volume keeps the mixed samples equal to the source; the exact comparisons depend on
        // it.
        Snd_SetVolume(AudioStream_GetSound(stream), 1.0f);
        return true;
    }
    // One frame of the whole engine: the device plays, then the engine update (the async worker's
    // completions, then every frame callback).
    void StreamFrame(std::vector<float>* mix = nullptr, double seconds = 1.0 / 60.0) {
        // The clock moves before the device renders, so both cover the same span. At 48000 frames
        // a second, the default step gives 800 frames, or 1600 interleaved floats; adding 0.5
        // rounds the product to the nearest frame.
        TEST_SOUND_CLOCK::Now() += static_cast<int64_t>(seconds * static_cast<double>(Time_TicksPerSecond()));
        uint32_t frames = static_cast<uint32_t>(seconds * HOSTSOUND_OUTPUT_RATE + 0.5);
        std::vector<float> out(2 * frames);
        HostSound_Render(device, out.data(), frames);
        if (mix != nullptr) mix->insert(mix->end(), out.begin(), out.end());
        Lib_Update();
    }
    // The left side of the mix from its first sound on, in 16-bit units.
    static std::vector<int32_t> Heard(const std::vector<float>& mix) {
        std::vector<int32_t> out;
        // Steps by two to stay on the left channel. Zeros are skipped only before the first sound,
        // so a gap later on remains visible as zeros; a silent mix gives an empty result.
        size_t i = 0;
        while (i < mix.size() && mix[i] == 0.0f) i += 2;
        for (; i < mix.size(); i += 2) out.push_back(static_cast<int32_t>(std::nearbyint(mix[i] * 32768.0f)));
        return out;
    }

    AUDIO_STREAM* stream = nullptr;
    uint8_t* output = nullptr;
    uint8_t* ring = nullptr;
    uint8_t* decoderMemory = nullptr;
    EVENTS events;
    TEMP_FOLDER tmp;
};

// 1000 bytes hold 26 whole frames of 38 bytes, which is 988, and the last 12 bytes are dropped. At
// 160 samples of two bytes per frame, the decoded length is 26 * 160 * 2 = 8320.
TEST_F(Streams, CodedSegmentKeepsWholeFramesOnly) {
    Configure(1, 9);
    int64_t id = -1;
    ASSERT_TRUE(AudioStream_QueueData(stream, ring, 1000, &id));
    AUDIO_SEGMENT* s = stream->activeList.next;
    EXPECT_EQ(s->length, 988u) << "26 frames of 38 bytes";
    EXPECT_EQ(s->pcmLength, 8320u);
    EXPECT_EQ(AudioStream_GetSegmentState(stream, id), SEGMENT_PENDING);
}

// Pause markers use up segment records just as data does, so STREAM_SEGMENTS markers leave none
// for the data. The earlier calls wrote ids into the same variable, so -1 shows that the refusal
// overwrites it.
TEST_F(Streams, FortySecondSegmentIsRefused) {
    Configure(1);
    int64_t id = 0;
    for (uint32_t i = 0; i < STREAM_SEGMENTS; ++i) ASSERT_TRUE(AudioStream_QueuePause(stream, &id));
    EXPECT_FALSE(AudioStream_QueueData(stream, ring, 100, &id));
    EXPECT_EQ(id, -1);
}

TEST_F(Streams, StartIsRefusedUntilTheStreamIsConfigured) {
    const struct {
        const char* name;
        uint32_t channels, rate, block;
    } cases[] = {{"channel count unset", STREAM_UNSET, 48000, 4096},
                 {"seven channels", 7, 48000, 4096},
                 {"rate 0", 2, 0, 4096},
                 {"block size 0", 2, 48000, 0},
                 {"block larger than a channel's buffer", 2, 48000, 48000}};
    Configure(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioStream_SetChannelCount(stream, c.channels);
        AudioStream_SetSampleRate(stream, c.rate);
        AudioStream_SetBlockSize(stream, c.block);
        EXPECT_FALSE(AudioStream_Start(stream));
        EXPECT_EQ(stream->active, 0);
    }
}

// Each channel has 5000 bytes. One full block of 4096 goes to each, and the 1808 bytes left, too
// few for another pair of blocks, are split into 904 and 904. The read limit of 16384 exceeds the
// 10000 bytes, so the four pieces fit in one read and can be checked together.
TEST_F(Streams, TwoChannelFileSegmentSplitsIntoBlocksThenTheShortGroupEvenly) {
    Configure(2, 1, 96000, 32768);
    AudioStream_SetBlockSize(stream, 4096);
    AudioStream_SetMaxRead(stream, 16384);
    std::vector<uint8_t> left(5000), right(5000);
    for (uint32_t i = 0; i < 5000; ++i) {
        left[i] = static_cast<uint8_t>(i);
        right[i] = static_cast<uint8_t>(~i);
    }
    std::vector<uint8_t> file = SoundWriter_Interleave({left, right}, 4096);
    ASSERT_EQ(file.size(), 10000u);
    ASSERT_TRUE(Archive_SaveFile(tmp / "two.str", file));
    std::u16string path = Widen(tmp / "two.str");
    ASSERT_TRUE(AudioStream_QueueFile(stream, path.c_str(), 0, 10000, nullptr));
    ASSERT_TRUE(Start());
    StreamFrame();
    ASSERT_EQ(stream->read.inFlightCount, 4u);
    const uint32_t bytes[4] = {4096, 4096, 904, 904}, channel[4] = {0, 1, 0, 1};
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(stream->read.inFlight[k].bytes, bytes[k]) << "piece " << k;
        EXPECT_EQ(stream->read.inFlight[k].channel, channel[k]) << "piece " << k;
    }
    // File reads finish on a worker, so the loop sleeps in real time as well as advancing the test
    // clock; the round limit keeps a stuck read from hanging the test.
    for (int i = 0; i < 200 && stream->read.state.load() != READ_IDLE; ++i) {
        Os_SleepMicroseconds(1000);
        StreamFrame();
    }
    for (int i = 0; i < 4; ++i) StreamFrame();
    // A byte is either still queued in a channel or already counted as played, so the sum does not
    // depend on how far playback has got.
    EXPECT_EQ(stream->channels[0].queued + stream->channels[1].queued + stream->activeList.next->played, 10000u)
        << "every byte went to its channel";
}

// A memory segment shorter than one group of blocks: split evenly, or channel 1 never gets
// data and the stream never starts.
TEST_F(Streams, TwoChannelMemorySegmentShorterThanABlockGroupSplitsEvenly) {
    Configure(2, 1, 96000, 32768);
    AudioStream_SetBlockSize(stream, 4096);
    std::vector<uint8_t> left(1000, 0x11), right(1000, 0x22);
    std::vector<uint8_t> data = SoundWriter_Interleave({left, right}, 1000);
    ASSERT_TRUE(AudioStream_QueueData(stream, data.data(), static_cast<uint32_t>(data.size()), nullptr));
    ASSERT_TRUE(Start());
    StreamFrame();
    ASSERT_EQ(stream->read.inFlightCount, 2u);
    for (uint32_t k = 0; k < 2; ++k) {
        EXPECT_EQ(stream->read.inFlight[k].bytes, 1000u) << "piece " << k;
        EXPECT_EQ(stream->read.inFlight[k].channel, k) << "piece " << k;
    }
    // The list is circular with its head as sentinel: when next points back at the head, no
    // segment is left.
    for (int i = 0; i < 30 && stream->activeList.next != &stream->activeList; ++i) StreamFrame();
    EXPECT_EQ(stream->activeList.next, &stream->activeList) << "the segment played out";
}

// Reads slower than play: underruns keep coming while channel 0 is part-way through a block.
// Whenever the stream plays, both channels are at the same place in the segment.
TEST_F(Streams, TwoChannelsRestartInStepAfterUnderrunsInsideABlock) {
    // A frame plays 800 samples on two channels, 3200 bytes, while a read is held to 1024, well
    // inside a 4096-byte block.
    Configure(2, 1, 32000, 32768);
    AudioStream_SetBlockSize(stream, 4096);
    AudioStream_SetMaxRead(stream, 1024);
    std::vector<uint8_t> data(2 * 4096 * 12, 0x40);
    ASSERT_TRUE(AudioStream_QueueData(stream, data.data(), static_cast<uint32_t>(data.size()), nullptr));
    ASSERT_TRUE(Start());
    AUDIO_SEGMENT* s = stream->activeList.next;
    int playing = 0;
    for (int i = 0; i < 400 && stream->activeList.next == s; ++i) {
        StreamFrame();
        // Starved frames are left out because the channels may be filled unevenly then. What a
        // channel has taken less what it still has queued is what it has played, and that must
        // match on both sides.
        if (stream->starved || stream->activeList.next != s) continue;
        ++playing;
        const STREAM_CHANNEL* c = stream->channels;
        ASSERT_EQ(s->channelTaken[0] - c[0].queued, s->channelTaken[1] - c[1].queued) << "frame " << i;
    }
    // Without this check the comparison above could pass by never being reached.
    EXPECT_GT(playing, 0);
    EXPECT_GT(AudioStream_GetUnderruns(stream), 1u);
    for (int i = 0; i < 400 && stream->activeList.next != &stream->activeList; ++i) StreamFrame();
    EXPECT_EQ(stream->activeList.next, &stream->activeList) << "the segment played out";
}

// The part lasts 60 frames and the stop comes after 10, so the silence cannot come from running
// out of data. Five frames pass unrecorded while the stop takes effect, and the second start
// happens without another Configure.
TEST_F(Streams, StoppingAllSilencesAPlayingStreamThatMayStartAgain) {
    Configure(1);
    const std::vector<int16_t> part = Ramp(48000, 100);
    ASSERT_TRUE(AudioStream_QueueData(stream, part.data(), static_cast<uint32_t>(part.size() * 2), nullptr));
    ASSERT_TRUE(Start());
    for (int i = 0; i < 10; ++i) StreamFrame();
    ASSERT_TRUE(Snd_IsPlaying(AudioStream_GetSound(stream)));
    AudioStream_StopAll();
    for (int i = 0; i < 5; ++i) StreamFrame();
    std::vector<float> mix;
    for (int i = 0; i < 10; ++i) StreamFrame(&mix);
    EXPECT_FALSE(Snd_IsPlaying(AudioStream_GetSound(stream)));
    EXPECT_TRUE(Heard(mix).empty()) << "nothing is heard once the stop has reached the device";
    ASSERT_TRUE(AudioStream_QueueData(stream, part.data(), static_cast<uint32_t>(part.size() * 2), nullptr));
    EXPECT_TRUE(Start()) << "the stream keeps its set-up";
}

// The parts have separate value ranges, starting at 100, 5000 and 9000, so a wrong sample shows
// which part it came from. Together they hold 35400 samples, and 80 frames render 64000, enough to
// hear the end.
TEST_F(Streams, ThreeSegmentsPlayWithoutAGap) {
    Configure(1);
    std::vector<int16_t> parts[3] = {Ramp(14400, 100), Ramp(9000, 5000), Ramp(12000, 9000)};
    std::vector<int32_t> joined;
    for (const auto& p : parts) {
        ASSERT_TRUE(AudioStream_QueueData(stream, p.data(), static_cast<uint32_t>(p.size() * 2), nullptr));
        joined.insert(joined.end(), p.begin(), p.end());
    }
    ASSERT_TRUE(Start());
    std::vector<float> mix;
    for (int i = 0; i < 80; ++i) StreamFrame(&mix);
    std::vector<int32_t> heard = Heard(mix);
    ASSERT_GE(heard.size(), joined.size());
    for (size_t i = 0; i < joined.size(); ++i) ASSERT_EQ(heard[i], joined[i]) << "sample " << i;
    // Running dry at the end still sends the underrun event, but the underrun counter stays at 0.
    EXPECT_EQ(events.codes, (std::vector<int32_t>{STREAM_EVENT_STARTED, STREAM_EVENT_UNDERRUN}));
    EXPECT_EQ(AudioStream_GetUnderruns(stream), 0u) << "playing out is not an underrun";
    EXPECT_EQ(stream->activeList.next, &stream->activeList) << "every segment played out and went back";
}

TEST_F(Streams, StatusDisplayWalksEveryRingAndSegmentWhilePlaying) {
    // Outside a frame the drawing goes nowhere; what is checked is that every line's arguments
    // and every ring's shares are read within the stream's records while data is in flight.
    Configure(1);
    std::vector<int16_t> a = Ramp(4800, 100);
    ASSERT_TRUE(AudioStream_QueueData(stream, a.data(), 9600, nullptr));
    ASSERT_TRUE(AudioStream_QueuePause(stream, nullptr));
    AudioStream_SetStatusDisplay(1, 1);
    ASSERT_TRUE(Start());
    // Ten frames render 8000 samples against the 4800 queued, so the status is drawn both while
    // data plays and after it has reached the pause marker.
    for (int i = 0; i < 10; ++i) {
        StreamFrame();
        AudioStream_DrawStatus();
    }
    AudioStream_SetStatusDisplay(0, 0);
    AudioStream_DrawStatus();
    EXPECT_EQ(events.codes.front(), STREAM_EVENT_STARTED);
}

// 4800 samples last six frames, so 30 frames run the stream dry. After the second part is queued
// only five frames pass, fewer than it lasts, so the list ends with the resume and not with
// another underrun.
TEST_F(Streams, LateDataGivesUnderrunThenResume) {
    Configure(1);
    std::vector<int16_t> a = Ramp(4800, 100), b = Ramp(4800, 200);
    ASSERT_TRUE(AudioStream_QueueData(stream, a.data(), 9600, nullptr));
    ASSERT_TRUE(Start());
    for (int i = 0; i < 30; ++i) StreamFrame();
    EXPECT_EQ(events.codes, (std::vector<int32_t>{STREAM_EVENT_STARTED, STREAM_EVENT_UNDERRUN}));
    ASSERT_TRUE(AudioStream_QueueData(stream, b.data(), 9600, nullptr));
    for (int i = 0; i < 5; ++i) StreamFrame();
    EXPECT_EQ(events.codes, (std::vector<int32_t>{STREAM_EVENT_STARTED, STREAM_EVENT_UNDERRUN, STREAM_EVENT_RESUMED}));
}

TEST_F(Streams, FramesAsLongAsTheRingStillPlayTheSegmentsOut) {
    // A frame as long as the channel ring brings the play cursor back to where it was read last:
    // read alone, the cursor says nothing played and the stream would wait on it for ever.
    Configure(1, 1, 9600);
    std::vector<int16_t> a = Ramp(24000, 100);
    ASSERT_TRUE(AudioStream_QueueData(stream, a.data(), 48000, nullptr));
    ASSERT_TRUE(Start());
    for (int i = 0; i < 10 && events.codes.empty(); ++i) StreamFrame();
    ASSERT_EQ(events.codes, (std::vector<int32_t>{STREAM_EVENT_STARTED}));
    for (int i = 0; i < 100 && stream->activeList.next != &stream->activeList; ++i) StreamFrame(nullptr, 0.1);
    EXPECT_EQ(stream->activeList.next, &stream->activeList) << "the segment played out";
    EXPECT_GE(AudioStream_GetUnderruns(stream), 1u) << "a lapped ring is an underrun";
}

// The first part runs out at the marker, so the stream reports an underrun although more data is
// queued behind it. Recording begins only after the marker is removed, so the first sound heard
// has to be the first sample of the second part.
TEST_F(Streams, PauseMarkerHoldsFillingUntilRemoved) {
    Configure(1);
    std::vector<int16_t> a = Ramp(4800, 100), b = Ramp(4800, 7000);
    int64_t marker = -1, second = -1;
    ASSERT_TRUE(AudioStream_QueueData(stream, a.data(), 9600, nullptr));
    ASSERT_TRUE(AudioStream_QueuePause(stream, &marker));
    ASSERT_TRUE(AudioStream_QueueData(stream, b.data(), 9600, &second));
    ASSERT_TRUE(Start());
    for (int i = 0; i < 40; ++i) StreamFrame();
    EXPECT_EQ(events.codes, (std::vector<int32_t>{STREAM_EVENT_STARTED, STREAM_EVENT_UNDERRUN}));
    EXPECT_NE(AudioStream_GetSegmentState(stream, second), SEGMENT_BUFFERED);
    EXPECT_EQ(stream->channels[0].queued, 0u) << "nothing filled past the marker";
    ASSERT_TRUE(AudioStream_RemoveSegment(stream, marker));
    std::vector<float> mix;
    for (int i = 0; i < 20; ++i) StreamFrame(&mix);
    EXPECT_EQ(events.codes, (std::vector<int32_t>{STREAM_EVENT_STARTED, STREAM_EVENT_UNDERRUN, STREAM_EVENT_RESUMED,
                                                  STREAM_EVENT_UNDERRUN}))
        << "the second part resumes, then plays out";
    std::vector<int32_t> heard = Heard(mix);
    ASSERT_GE(heard.size(), b.size());
    for (size_t i = 0; i < b.size(); ++i) ASSERT_EQ(heard[i], b[i]) << "sample " << i;
}

// 6400 samples make 40 coded frames of 160 samples and 38 bytes. The tone is generated for 8000
// samples a second but played at the output rate, so decoded samples reach the mix one for one.
TEST_F(Streams, SpeexSegmentsPlayBackAsTheirDecoderOutput) {
    Configure(1, 9, 64000, 16 * 38 * 8);
    std::vector<int16_t> tone = SoundWriter_Tone(160 * 40, 8000, 300.0f, 0.3f);
    std::vector<uint8_t> coded = SoundWriter_EncodeSpeex(0, tone);
    ASSERT_EQ(coded.size(), 40u * 38u);
    // What a decoder of its own makes of the frames.
    std::vector<uint8_t> memory(64 * 1024);
    // A speech decoder carries state from frame to frame, so the reference starts fresh and takes
    // the frames in order, as the stream's decoder does. Its memory has to outlive it.
    SPEECH_DECODER reference;
    ASSERT_EQ(SpeechCodec_InitDecoder(&reference, 0, memory.data()), 1);
    std::vector<int32_t> expected;
    std::vector<float> frame(160);
    for (size_t at = 0; at < coded.size(); at += 38) {
        ASSERT_EQ(SpeechCodec_DecodeFrame(&reference, coded.data() + at, 38, frame.data()), 1);
        for (float f : frame) expected.push_back(SpeechCodec_ToSample(f));
    }
    SpeechCodec_DestroyDecoder(&reference);
    ASSERT_TRUE(AudioStream_QueueData(stream, coded.data(), static_cast<uint32_t>(coded.size()), nullptr));
    ASSERT_TRUE(Start());
    std::vector<float> mix;
    for (int i = 0; i < 40; ++i) StreamFrame(&mix);
    // The decoded speech begins quietly; line the mix up on its first sample.
    std::vector<int32_t> all;
    for (size_t i = 0; i < mix.size(); i += 2) all.push_back(static_cast<int32_t>(std::nearbyint(mix[i] * 32768.0f)));
    // Leading zeros of the expected output cannot be told from silence in the mix, so both sides
    // are lined up on the first non-zero value, and the comparison runs from there to the end.
    size_t first = 0;
    while (first < expected.size() && expected[first] == 0) ++first;
    ASSERT_LT(first, expected.size());
    size_t at = 0;
    while (at < all.size() && all[at] != expected[first]) ++at;
    ASSERT_LT(at, all.size()) << "the decoder output is heard";
    ASSERT_GE(all.size() - at, expected.size() - first);
    for (size_t i = first; i < expected.size(); ++i) ASSERT_EQ(all[at + i - first], expected[i]) << "sample " << i;
}

// The segment claims 20000 bytes from offset 2000, but the file ends after 2000 more. It must
// still reach the finished state and leave the reader idle.
TEST_F(Streams, SegmentPastItsFilesEndEndsInsteadOfRetryingForEver) {
    Configure(1);
    std::vector<uint8_t> file(4000, 0x10);
    ASSERT_TRUE(Archive_SaveFile(tmp / "short.str", file));
    std::u16string path = Widen(tmp / "short.str");
    int64_t id = -1;
    ASSERT_TRUE(AudioStream_QueueFile(stream, path.c_str(), 2000, 20000, &id));
    ASSERT_TRUE(Start());
    for (int i = 0; i < 300 && AudioStream_GetSegmentState(stream, id) != SEGMENT_FINISHED; ++i) {
        Os_SleepMicroseconds(500);
        StreamFrame();
    }
    EXPECT_EQ(AudioStream_GetSegmentState(stream, id), SEGMENT_FINISHED);
    EXPECT_EQ(stream->read.state.load(), READ_IDLE);
}

// Eight frames of 0xFF are queued. Only the segment's end is checked, not the sound: frames that
// fail to decode must not hold the stream up.
TEST_F(Streams, FramesThatDoNotDecodeAreSkipped) {
    Configure(1, 9, 64000, 16 * 38 * 8);
    std::vector<uint8_t> garbage(38 * 8, 0xFF);
    int64_t id = -1;
    ASSERT_TRUE(AudioStream_QueueData(stream, garbage.data(), static_cast<uint32_t>(garbage.size()), &id));
    ASSERT_TRUE(Start());
    for (int i = 0; i < 60 && AudioStream_GetSegmentState(stream, id) != SEGMENT_FINISHED; ++i) StreamFrame();
    EXPECT_EQ(AudioStream_GetSegmentState(stream, id), SEGMENT_FINISHED);
}

}  // namespace
