// The game audio's tests run over the engine's voice pool and audio streams on the null sound
// device with a clock the test moves: a frame moves the clock, plays the device that long into a
// memory mix, runs the engine's update (streams and the pool) and then the voices.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/audiostream.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/voice.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "file/file.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "tests/audio/voicepool_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

#include <memory>

class AudioFixture : public ::testing::Test, public VoicePoolFixture {
public:
    void SetUp() override
    {
        StandIn_Reset();
        // The engine's registry, whose sound handler binds sounds as the program's does.
        Lib_RunInitFunctions(Lib_GetState());
        Snd_SetResourceHooks(Resource_GetGlobal());
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        StartPool(true, 24u << 20);
        AudioStream_Init();
        VoiceSystem_Init();
        // Banks name their streamed files as the game's do: a short name in the current folder.
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        ASSERT_TRUE(Os_SetCurrentFolder(tmp.Path().c_str()));
    }
    void TearDown() override
    {
        for (NAME_HASH package : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), package);
        loaded.clear();
        Voice_ClearFades();
        VoiceSystem_Shutdown();
        AudioStream_Shutdown();
        StopPool();
        Os_SetCurrentFolder(previousFolder);
        StandIn_Reset();
    }

    // One frame of `seconds`: the device plays, the engine updates, then the voices step.
    void Step(float seconds = 1.0f / 60.0f, std::vector<float>* mix = nullptr)
    {
        WaitReads();
        TEST_SOUND_CLOCK::Now() += static_cast<int64_t>(static_cast<double>(seconds) * Time_TicksPerSecond());
        if (device != nullptr) {
            const uint32_t frames = static_cast<uint32_t>(seconds * HOSTSOUND_OUTPUT_RATE + 0.5f);
            std::vector<float> out(2 * frames);
            HostSound_Render(device, out.data(), frames);
            if (mix != nullptr) mix->insert(mix->end(), out.begin(), out.end());
        }
        Lib_Update();
        GameSound_Update(seconds);
    }
    // The async worker finishes the voices' reads in flight (as a frame's time would let it).
    static void WaitReads()
    {
        for (int32_t i = 0; i < 400; ++i) {
            bool busy = false;
            for (SOUND_VOICE* v = VoiceSystem_FirstLive(); v != nullptr; v = VoiceSystem_NextLive(v))
                busy = busy || v->stream.read.state.load() == READ_IN_FLIGHT;
            if (!busy) return;
            Os_SleepMicroseconds(250);
        }
    }
    // The loudest sample of a mix.
    static float Peak(const std::vector<float>& mix)
    {
        float peak = 0.0f;
        for (float v : mix) peak = std::fmax(peak, std::fabs(v));
        return peak;
    }

    // A streamed file of `bytes` of 16-bit mono samples (a soft tone) and a bank of `segments`
    // equal pieces of it.
    const AUDIO_STREAM_BANK* MonoBank(uint32_t segments, uint32_t bytesEach = 4800)
    {
        std::vector<int16_t> tone = SoundWriter_Tone(segments * bytesEach / 2, HOSTSOUND_OUTPUT_RATE, 440.0f, 0.3f);
        std::vector<uint8_t> data = SoundWriter_Pcm16(tone);
        fileName = u"stream.bin";
        EXPECT_TRUE(Archive_SaveFile(tmp / "stream.bin", data));
        std::vector<STREAM_BANK_SEGMENT_SPEC> pieces(segments, STREAM_BANK_SEGMENT_SPEC{bytesEach, bytesEach / 2.0f / HOSTSOUND_OUTPUT_RATE});
        bankBytes = SoundWriter_StreamBank(fileName, AUDIO_FORMAT{1, static_cast<int32_t>(HOSTSOUND_OUTPUT_RATE), 4096, 1}, pieces);
        bankWords.assign((bankBytes.size() + 3) / 4, 0);
        std::memcpy(bankWords.data(), bankBytes.data(), bankBytes.size());
        return reinterpret_cast<const AUDIO_STREAM_BANK*>(bankWords.data());
    }

    // Loads an archive of the writer's into the engine's registry as a root context.
    void LoadArchive(const std::string& name, const std::vector<uint8_t>& bytes, NAME_HASH package)
    {
        ASSERT_TRUE(Archive_SaveFile(tmp / name, bytes));
        const std::u16string path = Resource_Widen(tmp / name);
        contexts.emplace_back(new ZQSTATICCONTEXT);
        ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), contexts.back().get(), package, path.c_str(), 0, nullptr,
                                       nullptr, nullptr, 0, u"audio test", __LINE__),
                  1);
        loaded.push_back(package);
    }

    TEMP_FOLDER tmp;
    std::vector<std::unique_ptr<ZQSTATICCONTEXT>> contexts;
    std::vector<NAME_HASH> loaded;
    char previousFolder[1024] = {};
    std::u16string fileName;
    std::vector<uint8_t> bankBytes;
    std::vector<uint32_t> bankWords;
};

constexpr AUDIO_FORMAT AUDIO_MONO = {1, 48000, 4096, 1};
constexpr AUDIO_FORMAT AUDIO_STEREO = {2, 48000, 4096, 1};
