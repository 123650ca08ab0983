/*
 * Plays small generated movies through the player's public calls and checks states, callbacks,
 * texture, sound and the return of memory. Time moves only in EngineFrame, which steps a test
 * clock, renders sound and runs the library update, so a test counts frames instead of waiting.
 * The usual path is open, frames until the decoder reports its picture memory, start with a
 * caller-owned block, more frames, then close. Callbacks write into one shared event record, and a
 * counting heap plus a sound-memory baseline show whether a close gave everything back.
 */
#include "video/movie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audiostream.h"
#include "core/lib.h"
#include "file/file.h"
#include "movie_samples.h"
#include "tests/audio/voicepool_fixture.h"
#include "tests/support/file_system_fixture.h"
#include "tests/support/temp_folder.h"
#include "video/videodecoder.h"

namespace {

// Filled through the callbacks' user pointer. Events and stop codes are kept in separate lists so
// a test can compare the whole list of stops, which proves both the code and that it came once.
struct EVENTS {
    std::vector<int32_t> events;
    std::vector<int32_t> stops;
};

void OnEvent(MOVIE*, int32_t code, void* user)
{
    static_cast<EVENTS*>(user)->events.push_back(code);
}

void OnStop(MOVIE*, int32_t code, void* user)
{
    static_cast<EVENTS*>(user)->stops.push_back(code);
}

std::vector<uint8_t> MovieWithAudio(int32_t channels, int32_t bytesPerSample, int32_t kind, int32_t blockAlign, int32_t loop = 0)
{
    // Starts from the plain-coded sample and puts silent audio into each frame. The length is ten
    // whole blocks, so a block size of 72 gives 720 bytes a frame; without a block size it is
    // 1,440 bytes.
    MOVIE_SPEC spec = SampleMovie(0, 0);
    spec.audioChannels = channels;
    spec.audioSampleRate = channels ? 22050 : 0;
    spec.audioBytesPerSample = bytesPerSample;
    spec.audioKind = kind;
    spec.audioBlockAlign = blockAlign;
    for (MOVIE_FRAME_SPEC& f : spec.frames) {
        if (channels) f.audio.assign(blockAlign ? static_cast<size_t>(blockAlign) * 10 : 1440, 0);
    }
    (void)loop;
    return MovieWriter_Write(spec);
}

// Holds one movie together with the heap, sound device and clock it runs on. The data buffers are
// members rather than locals, so they still exist when TearDown closes a movie that a test left
// open.
class MoviePlayer : public ::testing::Test, public VoicePoolFixture {
protected:
    void SetUp() override
    {
        TestFiles_Restart();
        StartPool(true, 16u << 20);
        AudioStream_Init();
        AudioStream_SetHeap(&heap);
        Texture_InitModule();
        Movie_SetDefaultHeap(&heap);
        Movie_SetTickSource(TEST_SOUND_CLOCK::Read);
        ASSERT_EQ(Movie_StartModule(), 1);
        // The baseline is read after the movie module has started, so that whatever the start
        // itself takes from the sound heap does not count as a leak later.
        soundBytes = Snd_GetHeap()->GetAllocatedBytes();
        movie = new MOVIE();  // a cleared record, as a caller holds one before any open
    }
    void TearDown() override
    {
        // Closing comes before the delete and before the modules go down, since the close still
        // hands back texture, stream and heap blocks. Tests that closed the movie themselves reach
        // this as a second close.
        Movie_Close(movie);
        delete movie;
        Movie_StopModule();
        Movie_SetTickSource(nullptr);
        Movie_SetDefaultHeap(nullptr);
        Texture_ShutdownModule();
        AudioStream_Shutdown();
        AudioStream_SetHeap(nullptr);
        StopPool();
    }
    // One frame of the engine: the device plays, then every frame callback runs.
    void EngineFrame()
    {
        // Each call is a sixtieth of a second of clock time. The 800 frames rendered below are two
        // floats each, hence the buffer of 1,600.
        TEST_SOUND_CLOCK::Now() += Time_TicksPerSecond() / 60;
        if (device) {
            std::vector<float> out(2 * 800);
            HostSound_Render(device, out.data(), 800);
        }
        // Waits for an outstanding read before the update, so file-backed movies advance by frame
        // count and not by disk speed. The decoder pointer is tested first because it is null
        // before an open and after a failed one.
        if (movie->decoder && movie->decoder->reader.fileReady) CodecFile_WaitRead(&movie->decoder->reader.file);
        Lib_Update();
    }
    // Frames until the decoder has reported its sizes, then the start with a fresh block.
    void StartWhenSized()
    {
        // A zero size means the decoder has not yet read its header. The limit of ten frames turns
        // a movie that gets stuck into a failed assertion instead of an endless loop.
        for (int i = 0; i < 10 && movie->extraMemory == 0; i++) EngineFrame();
        ASSERT_NE(movie->extraMemory, 0u) << "the decoder asked for its picture memory";
        // The 0xCD fill makes any reliance on zeroed memory visible. The assign may move the
        // buffer, so it must not run while an earlier movie still uses it.
        memory.assign(Movie_MemoryNeeded(movie), 0xCD);
        ASSERT_EQ(Movie_Start(movie, memory.data(), OnStop, &events), 1);
    }
    // Everything the movie took is back.
    void ExpectAllReturned(const char* when)
    {
        EXPECT_EQ(heap.live, 0) << when << ": game heap blocks";
        EXPECT_EQ(Snd_GetHeap()->GetAllocatedBytes(), soundBytes) << when << ": sound memory";
        EXPECT_EQ(movie->texture.next, nullptr) << when << ": the texture is released";
        EXPECT_EQ(movie->decoder, nullptr) << when;
    }

    VIDEO_COUNTING_HEAP heap;
    uint32_t soundBytes = 0;
    MOVIE* movie = nullptr;
    EVENTS events;
    std::vector<uint8_t> bytes, memory;
    TEMP_FOLDER tmp;
};

TEST_F(MoviePlayer, AudioKindsChooseTheirStreamFormats)
{
    struct CASE {
        int32_t channels, bytesPerSample, kind, blockAlign;
        int32_t format;
        uint32_t streamChannels, blockSize;
    };
    // The stereo PCM rows expect one stream channel because formats 3 and 4 carry both sides
    // themselves, while the ADPCM row expects two channels and half of its 72-byte block for each.
    // A block size of 0 skips that check.
    const CASE cases[] = {
        {1, 1, 1, 1, 0, 1, 0},     // 8-bit mono PCM
        {2, 2, 1, 4, 4, 1, 0},     // 16-bit stereo PCM
        {1, 2, 1, 2, 1, 1, 0},     // 16-bit mono
        {2, 1, 1, 2, 3, 1, 0},     // 8-bit stereo
        {2, 2, 6, 72, 2, 2, 36},   // two channels of IMA ADPCM in 36-byte blocks
    };
    for (const CASE& c : cases) {
        bytes = MovieWithAudio(c.channels, c.bytesPerSample, c.kind, c.blockAlign);
        events = EVENTS{};
        Movie_OpenMemory(movie, bytes.data(), static_cast<uint32_t>(bytes.size()), OnEvent, &events, 0, nullptr);
        StartWhenSized();
        EXPECT_EQ(movie->stream.format, c.format) << "kind " << c.kind << " channels " << c.channels;
        EXPECT_EQ(AudioStream_GetChannelCount(&movie->stream), c.streamChannels);
        if (c.blockSize) {
            EXPECT_EQ(AudioStream_GetBlockSize(&movie->stream), c.blockSize);
        }
        // The ring must hold whole blocks, or one would be split at the wrap. For 72-byte blocks
        // this rules out the full 524,288 bytes, as 7,281 x 72 is 524,232.
        EXPECT_EQ(movie->audioRingSize % static_cast<uint32_t>(c.blockAlign), 0u);
        // The 48 x 32 picture takes 6,144 bytes, already a multiple of 128. With 128 more and the
        // 524,288 for audio that makes 530,560, plus what the decoder asked for.
        EXPECT_EQ(Movie_MemoryNeeded(movie), ((48u * 32 * 4 + 127) & ~127u) + 128 + 524288 + movie->extraMemory);
        for (int i = 0; i < 6; i++) EngineFrame();
        EXPECT_GT(Movie_GetAudioBytesQueued(), 0u);
        Movie_Close(movie);
        ExpectAllReturned("after each kind");
    }
}

TEST_F(MoviePlayer, VolumeSetBeforeStartAppliesAtTheFirstAudioAndReadyComesOnce)
{
    bytes = MovieWithAudio(1, 2, 1, 2);
    Movie_OpenMemory(movie, bytes.data(), static_cast<uint32_t>(bytes.size()), OnEvent, &events, 0, nullptr);
    EXPECT_EQ(Movie_GetState(movie), MOVIE_STATE_OPENED);
    // No audio has been queued yet, so the value has to be remembered and applied when the stream
    // starts to sound.
    Movie_SetVolume(movie, 0.25f);
    StartWhenSized();
    EXPECT_EQ(movie->stream.paused, 1) << "the stream waits for the first audio";
    for (int i = 0; i < 3 && Movie_GetAudioBytesQueued() == 0; i++) EngineFrame();
    ASSERT_GT(Movie_GetAudioBytesQueued(), 0u);
    EXPECT_EQ(movie->stream.paused, 0);
    EXPECT_FLOAT_EQ(AudioStream_GetSound(&movie->stream)->volume, 0.25f);
    // Thirty engine frames are half a second, well past the end of the four-picture sample.
    for (int i = 0; i < 30; i++) EngineFrame();
    EXPECT_EQ(std::count(events.events.begin(), events.events.end(), MOVIE_EVENT_READY), 1);
    EXPECT_EQ(events.stops, std::vector<int32_t>{MOVIE_STOP_FINISHED});
    EXPECT_EQ(Movie_GetState(movie), MOVIE_STATE_STOPPED);
}

TEST_F(MoviePlayer, TheTextureHoldsVYU255OfTheCurrentPicture)
{
    bytes = MovieWriter_Write(SampleMovie(1, 1));
    Movie_OpenMemory(movie, bytes.data(), static_cast<uint32_t>(bytes.size()), OnEvent, &events, 1, nullptr);
    StartWhenSized();
    for (int i = 0; i < 3; i++) EngineFrame();
    float u0 = -1, v0 = -1, u1 = -1, v1 = -1;
    TEXTURE_RECORD* t = Movie_GetTexture(movie, &u0, &v0, &u1, &v1);
    EXPECT_EQ(u0, 0.0f);
    EXPECT_EQ(v1, 1.0f);
    const uint8_t* px = Texture_GetPixelData(t);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(t->width, 48);
    EXPECT_EQ(t->height, 32);
    // The decoder's own planes serve as the reference, so the check holds whichever picture is
    // current.
    const VIDEO_FRAME& f = movie->decoder->pictures[movie->decoder->current];
    for (int32_t y = 0; y < 32; y += 3)
        for (int32_t x = 0; x < 48; x += 5) {
            // Texture rows run bottom-up: picture row 0 is texture row 31, at byte 31 x 48 x 4 =
            // 5,952. Steps of 3 and 5 reach odd and even positions, which tests the halved chroma
            // coordinates too.
            const uint8_t* p = px + ((31 - y) * 48 + x) * 4;
            ASSERT_EQ(p[0], f.v[(y / 2) * f.stride + x / 2]);
            ASSERT_EQ(p[1], f.y[y * f.stride + x]);
            ASSERT_EQ(p[2], f.u[(y / 2) * f.stride + x / 2]);
            ASSERT_EQ(p[3], 255);
        }
}

TEST_F(MoviePlayer, PauseAndResumeAnswerOncePerChange)
{
    EXPECT_FALSE(Movie_Pause(movie)) << "no decoder";
    EXPECT_EQ(Movie_GetState(movie), MOVIE_STATE_STOPPED);
    bytes = MovieWithAudio(2, 2, 1, 4);
    Movie_OpenMemory(movie, bytes.data(), static_cast<uint32_t>(bytes.size()), OnEvent, &events, 1, nullptr);
    StartWhenSized();
    EngineFrame();
    // Resuming a movie that is already playing changes nothing and so answers false, the
    // counterpart of pausing twice.
    EXPECT_FALSE(Movie_Resume(movie));
    EXPECT_TRUE(Movie_Pause(movie));
    EXPECT_FALSE(Movie_Pause(movie)) << "a paused movie";
    const int32_t frame = movie->decoder->nextFrame;
    for (int i = 0; i < 10; i++) EngineFrame();
    EXPECT_EQ(movie->decoder->nextFrame, frame) << "no frames while paused";
    EXPECT_EQ(movie->stream.paused, 1);
    EXPECT_TRUE(Movie_Resume(movie));
    for (int i = 0; i < 10; i++) EngineFrame();
    EXPECT_NE(movie->decoder->nextFrame, frame);
}

TEST_F(MoviePlayer, CloseInEveryStateGivesBackHeapSoundMemoryAndTexture)
{
    bytes = MovieWithAudio(2, 2, 6, 72);
    std::vector<uint8_t> bad = bytes;
    // This is the low byte of the little-endian word at offset 4 of the first chunk. The file
    // header stays intact, so the movie still reports its sizes and can be started before it
    // fails.
    bad[4096 + 4] = 0xFF;  // frame entries past the chunk
    tmp.WriteFile("movie.vid", std::string(bytes.begin(), bytes.end()));
    const std::u16string path = [&] {
        const std::string p = tmp / "movie.vid";
        return std::u16string(p.begin(), p.end());
    }();
    // The table also steers the checks after the close: 40 frames stands for a movie that must
    // have finished, and the address of the bad data for one that must have failed.
    struct CASE {
        const char* state;
        int32_t frames;  // after start; -1: never started
        bool pause;
        const std::vector<uint8_t>* data;
        bool file;
    };
    const CASE cases[] = {
        {"opened", -1, false, &bytes, false},
        {"playing", 2, false, &bytes, false},
        {"playing from a file", 2, false, &bytes, true},
        {"paused", 2, true, &bytes, false},
        {"finished", 40, false, &bytes, true},
        {"failed", 3, false, &bad, false},
    };
    for (const CASE& c : cases) {
        events = EVENTS{};
        if (c.file) {
            Movie_OpenFile(movie, path.c_str(), OnEvent, &events, 0, nullptr);
        } else {
            Movie_OpenMemory(movie, c.data->data(), static_cast<uint32_t>(c.data->size()), OnEvent, &events, 0, nullptr);
        }
        if (c.frames >= 0) {
            StartWhenSized();
            for (int i = 0; i < c.frames; i++) EngineFrame();
        }
        if (c.pause) {
            EXPECT_TRUE(Movie_Pause(movie));
        }
        // The failed movie has already closed itself by now, so this call also covers closing a
        // closed record.
        Movie_Close(movie);
        ExpectAllReturned(c.state);
        if (c.data == &bad) {
            EXPECT_EQ(events.events.back(), MOVIE_EVENT_FAILED) << "bad data closes the movie with event 3";
        }
        if (c.frames == 40) {
            EXPECT_EQ(events.stops, std::vector<int32_t>{MOVIE_STOP_FINISHED});
        }
    }
}

TEST_F(MoviePlayer, AMissingFileClosesTheMovieWithEventFour)
{
    const std::string p = tmp / "missing.vid";
    const std::u16string path(p.begin(), p.end());
    Movie_OpenFile(movie, path.c_str(), OnEvent, &events, 0, nullptr);
    EngineFrame();
    // Comparing the whole list shows that no ready event came before or after the failure.
    EXPECT_EQ(events.events, std::vector<int32_t>{MOVIE_EVENT_OPEN_FAILED});
    EXPECT_EQ(movie->decoder, nullptr);
    ExpectAllReturned("after a failed open");
}

TEST_F(MoviePlayer, SeparateAudioBlockPlaysFromItsHeader)
{
    bytes = MovieWriter_Write(SampleMovie(0, 0));
    tmp.WriteFile("movie.vid", std::string(bytes.begin(), bytes.end()));
    const std::string p = tmp / "movie.vid";
    const std::u16string path(p.begin(), p.end());
    // A 20-byte header followed by 4,000 bytes of silence. The rate is little-endian: 0x22 + 0x56
    // x 256 = 34 + 22,016 = 22,050.
    std::vector<uint8_t> audio(20 + 4000, 0);
    audio[4] = 0x22;  // 22,050 Hz
    audio[5] = 0x56;
    audio[12] = 1;    // stream format 1
    Movie_OpenFileWithAudio(movie, path.c_str(), audio.data(), static_cast<uint32_t>(audio.size()), OnEvent, &events, 0, nullptr);
    Movie_SetVolume(movie, 0.5f);
    StartWhenSized();
    EXPECT_EQ(Movie_MemoryNeeded(movie), ((48u * 32 * 4 + 127) & ~127u) + 128 + movie->extraMemory) << "no audio ring";
    EXPECT_EQ(movie->stream.format, 1);
    EXPECT_EQ(AudioStream_GetSampleRate(&movie->stream), 22050u);
    for (int i = 0; i < 3; i++) EngineFrame();
    EXPECT_EQ(movie->stream.paused, 0) << "the first frame resumes the stream";
    EXPECT_FLOAT_EQ(AudioStream_GetSound(&movie->stream)->volume, 0.5f);
    Movie_Close(movie);
    ExpectAllReturned("separate audio");
}

TEST_F(MoviePlayer, DecodedAudioWrapsAroundItsRingInWholePieces)
{
    MOVIE_SPEC spec = SampleMovie(0, 0);
    spec.audioChannels = 2;
    spec.audioSampleRate = 44100;
    spec.audioBytesPerSample = 2;
    spec.audioKind = 1;
    spec.audioBlockAlign = 4;
    // Each frame's audio is filled with its number counted from 1, so a byte in the ring tells
    // which frame wrote it.
    for (size_t i = 0; i < spec.frames.size(); i++) spec.frames[i].audio.assign(150000, static_cast<uint8_t>(i + 1));
    bytes = MovieWriter_Write(spec);
    Movie_OpenMemory(movie, bytes.data(), static_cast<uint32_t>(bytes.size()), OnEvent, &events, 1, nullptr);
    StartWhenSized();
    const uint8_t* ringEnd = movie->audioRing + movie->audioRingSize;
    EXPECT_LE(ringEnd, memory.data() + memory.size()) << "the ring lies inside the movie's block";
    for (int i = 0; i < 12 && Movie_GetAudioBytesQueued() < 600000; i++) EngineFrame();
    ASSERT_GE(Movie_GetAudioBytesQueued(), 600000u);
    // The queued count is a running total that does not wrap, and the write position is its
    // remainder. Frames one to three fill 450,000 bytes; with a ring of 524,288 the fourth crosses
    // the end and stops at 75,712.
    EXPECT_EQ(movie->audioWrite, Movie_GetAudioBytesQueued() % movie->audioRingSize);
    // The fourth frame's bytes ran past the ring's end and went on at its start.
    EXPECT_EQ(movie->audioRing[0], 4);
    EXPECT_EQ(ringEnd[-1], 4);
}

}  // namespace
