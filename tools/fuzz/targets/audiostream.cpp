// Audio streams: the first eight bytes configure a stream (format, channel count, block size in
// 256-byte units, rate (8 kHz at least), guard), the rest is its data, queued both as memory
// and as a file range running past the file's end. The stream runs on the voice pool without a device until its
// segments are done; it must get there in a bounded number of frames and read nothing outside
// its buffers.
#include <algorithm>
#include <cstring>

#include "audio/audiostream.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "host/os/os.h"
#include "host/sound/sound.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/sound/soundwriter.h"

namespace {

int64_t g_now = 0;
int64_t Clock() { return g_now; }

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    auto make = [](uint8_t format, uint8_t channels, uint8_t block, std::vector<uint8_t> body) {
        FUZZ_INPUT in = {format, channels, block, 0x44, 0xAC, 0, 0, 0};
        in.insert(in.end(), body.begin(), body.end());
        return in;
    };
    out->push_back(make(1, 1, 0, SoundWriter_Pcm16(SoundWriter_Tone(2000, 44100, 440.0f, 0.4f))));
    out->push_back(make(0, 2, 4, SoundWriter_Interleave({std::vector<uint8_t>(3000, 0x90), std::vector<uint8_t>(3000, 0x70)}, 1024)));
    out->push_back(make(9, 1, 0, SoundWriter_EncodeSpeex(0, SoundWriter_Tone(160 * 12, 8000, 300.0f, 0.3f))));
    out->push_back(make(13, 2, 1, std::vector<uint8_t>(70 * 8, 0x33)));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static const bool started = [] {
        HostSound_SetRefuseDevice(1);
        Snd_SetMemorySize(4u << 20);
        Snd_SetTickSource(Clock);
        AudioStream_Init();
        HostSound_SetRefuseDevice(0);
        return true;
    }();
    (void)started;
    if (size < 8) return;
    const uint8_t* body = data + 8;
    const uint32_t bodySize = size - 8;
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("stream.str"), body, bodySize), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("stream.str");

    static AUDIO_STREAM stream;
    AudioStream_Construct(&stream);
    AudioStream_SetDefaults(&stream);
    const int32_t format = data[0] % 17;
    const uint32_t outputBytes = 24000, ringBytes = 8192;
    uint8_t* output = static_cast<uint8_t*>(AudioStream_AllocSoundMemory(outputBytes));
    uint8_t* ring = static_cast<uint8_t*>(AudioStream_AllocMemory(ringBytes));
    uint32_t decoderBytes = 0, alignment = 0;
    AudioStream_DecoderMemorySize(format, 6, &decoderBytes, &alignment);
    uint8_t* decoders = decoderBytes ? static_cast<uint8_t*>(AudioStream_AllocMemory(decoderBytes)) : nullptr;
    AudioStream_SetFormat(&stream, format, decoders);
    AudioStream_SetOutputBuffer(&stream, output, outputBytes);
    AudioStream_SetReadBuffer(&stream, ring, ringBytes);
    AudioStream_SetChannelCount(&stream, data[1] % 8);
    AudioStream_SetBlockSize(&stream, static_cast<uint32_t>(data[2]) * 256u);
    // Rates below 8 kHz are left out: a long input would play past any frame bound.
    const uint32_t rate = std::max<uint32_t>(static_cast<uint32_t>(data[3]) << 8 | data[4], 8000);
    AudioStream_SetSampleRate(&stream, rate);
    AudioStream_SetGuard(&stream, data[5]);
    AudioStream_SetMaxRead(&stream, 2048);
    AudioStream_QueueData(&stream, body, bodySize, nullptr);
    AudioStream_QueueFile(&stream, path.c_str(), data[6], static_cast<uint64_t>(bodySize) + data[7] * 16u, nullptr);
    if (AudioStream_Start(&stream)) {
        Snd_SetVolume(AudioStream_GetSound(&stream), 1.0f);
        // Frames move the stream's clock; a file read in flight is waited for in real time (the
        // worker's pace is the machine's), so only frames that found no read in flight count.
        // Bound: both segments' play time at one byte a sample, twice over, plus start-up.
        const uint32_t budget = 3000 + static_cast<uint32_t>(40ull * AudioStream_CodedToPcm(format, bodySize) / rate);
        uint32_t frames = 0;
        for (int waits = 0; frames < budget && waits < 20000 && stream.activeList.next != &stream.activeList;) {
            if (stream.read.state.load() == READ_IN_FLIGHT) {
                Os_SleepMicroseconds(200);
                ++waits;
                Lib_Update();
                continue;
            }
            g_now += Time_SecondsToTicks(0.05f);
            Lib_Update();  // the worker completes its reads among the update objects
            ++frames;
        }
        FUZZ_CHECK(frames < budget, "the stream did not finish its segments");
    }
    AudioStream_Reset(&stream);
    AudioStream_FreeSoundMemory(output);
    AudioStream_FreeMemory(ring);
    AudioStream_FreeMemory(decoders);
}

const FUZZ_TARGET kTarget = {"audiostream", Seeds, Run, 1u << 15};

}  // namespace

FUZZ_REGISTER(kTarget)
