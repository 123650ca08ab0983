// Speech frames: the first byte picks the mode (of eight), the rest are coded frames, decoded
// one by one and as a stream onto a voice until the stream ends. Samples stay finite and
// nothing is written outside the decoder's own memory block.
#include <cmath>
#include <cstring>

#include "audio/speech.h"
#include "tools/fuzz/fuzz.h"
#include "tools/sound/soundwriter.h"

namespace {

constexpr uint8_t kGuard = 0xCD;
uint32_t g_buffers;

void Queue(int32_t, uint32_t, const void* data, uint32_t byteCount)
{
    const int16_t* s = static_cast<const int16_t*>(data);
    volatile int32_t sum = 0;
    for (uint32_t i = 0; i < byteCount / 2; ++i) sum = sum + s[i];
    ++g_buffers;
}

std::vector<uint8_t> Encode(uint32_t mode, uint32_t frames)
{
    std::vector<uint8_t> out = SoundWriter_EncodeSpeechSignal(mode, frames);
    if (out.empty()) out.assign(SpeechCodec_CodedBytesPerFrame(mode) * frames, 0x5A);
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (uint32_t mode : {0u, 1u, 3u, 5u, 7u}) {
        FUZZ_INPUT in{static_cast<uint8_t>(mode)};
        const std::vector<uint8_t> frames = Encode(mode, 4);
        in.insert(in.end(), frames.begin(), frames.end());
        out->push_back(in);
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static const bool started = (SpeechCodec_StartModule(), SpeechCodec_SetVoiceQueue(Queue), true);
    (void)started;
    if (size < 1) return;
    const uint32_t mode = data[0] & 7u;
    uint32_t blockSize = 0, alignment = 0;
    FUZZ_CHECK(SpeechDecoder_GetMemorySize(mode, &blockSize, &alignment) == 1, "mode %u has no size", mode);
    std::vector<uint8_t> memory(blockSize + alignment + 64, kGuard);
    uint8_t* block = memory.data() + (alignment - reinterpret_cast<uintptr_t>(memory.data()) % alignment) % alignment;
    const uint32_t head = static_cast<uint32_t>(block - memory.data());
    SPEECH_DECODER decoder{};
    FUZZ_CHECK(SpeechDecoder_Init(&decoder, mode, block) == 1, "the decoder did not start");
    const uint32_t coded = SpeechCodec_CodedBytesPerFrame(mode);
    const uint8_t* frames = data + 1;
    const uint32_t length = size - 1;
    // One by one, the last frame possibly short.
    std::vector<float> samples(SpeechCodec_SamplesPerFrame(mode));
    for (uint32_t at = 0; at < length && at < 64 * coded; at += coded) {
        const uint32_t n = std::min(coded, length - at);
        if (SpeechCodec_DecodeFrame(&decoder, frames + at, n, samples.data()))
            for (float s : samples) FUZZ_CHECK(std::isfinite(s), "a decoded sample is not finite");
    }
    // As a stream of the whole frames.
    const uint32_t whole = std::min(length / coded, 64u) * coded;
    g_buffers = 0;
    if (SpeechStream_Start(&decoder, 0, 0, frames, whole, nullptr, nullptr) != nullptr) {
        for (int i = 0; i < 1000 && SpeechDecoder_IsBusy(&decoder); ++i) SpeechCodec_Pump();
        FUZZ_CHECK(!SpeechDecoder_IsBusy(&decoder), "the stream did not end");
    }
    SpeechDecoder_Destroy(&decoder);
    for (uint32_t i = 0; i < head; ++i) FUZZ_CHECK(memory[i] == kGuard, "written before the decoder's block");
    for (uint32_t i = head + blockSize; i < memory.size(); ++i)
        FUZZ_CHECK(memory[i] == kGuard, "written after the decoder's block");
}

const FUZZ_TARGET kTarget = {"speech", Seeds, Run, 8192};

}  // namespace

FUZZ_REGISTER(kTarget)
