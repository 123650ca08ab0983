// Audio stream banks: one bank resource in a static archive, checked by the voice pool's hook on
// the stream bank handler. A loaded bank's every segment (and one past the count) is read as the
// voices read it: each within the bank's table, its end not before its start.
#include "audio/voicepool.h"
#include "common/code/audio/voice.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/sound/soundwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xA0D20000u;
constexpr NAME_HASH kName = 0x0A5C0002u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(SoundWriter_StreamBank(u"lines.bin", AUDIO_FORMAT{1, 22050, 4096, 1}, {{1000, 0.5f}}));
    out->push_back(SoundWriter_StreamBank(u"music.bin", AUDIO_FORMAT{2, 48000, 4864, 12},
                                          {{4000, 1.0f}, {0xFFFFFF00u, 2.0f}, {300, 0.25f}}, 64));
    out->push_back(SoundWriter_StreamBank(u"", AUDIO_FORMAT{6, 44100, 196, 8}, {}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static const bool started = [] {
        Snd_SetResourceHooks(&env.global);
        return true;
    }();
    (void)started;
    Fuzz_LoadOneResource(&env, kPackage, kName, RESOURCE_TYPE_AUSB, data, size, "streambank.iff", "a stream bank",
                         [size](void* main) {
                             const AUDIO_STREAM_BANK* bank = static_cast<const AUDIO_STREAM_BANK*>(main);
                             FUZZ_CHECK(AudioStreamBank_Size(static_cast<uint32_t>(bank->segmentCount)) <= size,
                                        "a bank of %d segments loaded from %u bytes", bank->segmentCount, size);
                             for (int32_t i = 0; i <= bank->segmentCount && i < 4096; ++i) {
                                 const BANK_SEGMENT s = AudioStreamBank_GetSegment(bank, i);
                                 FUZZ_CHECK(static_cast<uint32_t>(s.start) <= static_cast<uint32_t>(s.end),
                                            "segment %d ends before it starts", i);
                             }
                         });
}

const FUZZ_TARGET kTarget = {"streambank", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
