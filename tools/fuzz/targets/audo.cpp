// AUDO resources: static archives of sound resources (channel descriptors in the main block over
// a sample block), bound through the voice pool's checks. Each bound sound is created, played
// and run on the voice pool without a device until it ends, then the archive is unloaded, which
// must give the descriptors back their stored form.
#include <cstring>

#include "audio/voicepool.h"
#include "host/sound/sound.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/sound/soundwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xA0D00000u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // Each channel is a format number, a rate and its coded bytes. The sets hold one, two and
    // three channels, with a different format for each channel within a set.
    const std::vector<std::vector<SOUND_CHANNEL_SPEC>> sets = {
        {{0, 22050, std::vector<uint8_t>(200, 0x80)}},
        {{1, 44100, SoundWriter_Pcm16(SoundWriter_Tone(300, 44100, 440.0f, 0.5f))},
         {2, 22050, SoundWriter_EncodeAdpcm(SoundWriter_Tone(128, 22050, 300.0f, 0.4f))}},
        {{4, 22050, std::vector<uint8_t>(64, 0)}, {9, 16000, std::vector<uint8_t>(40, 0)},
         {16, 8000, std::vector<uint8_t>(8, 1)}},
    };
    for (const auto& channels : sets) {
        ARCHIVE_WRITER w;
        uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        // The first resource carries the whole set and the second only its first channel, so the
        // second set gives one sound of two channels and one of a single channel in the same
        // archive.
        SoundWriter_AddResource(&w, dram, sram, 0x501, channels);
        SoundWriter_AddResource(&w, dram, sram, 0x502, {channels[0]});
        out->push_back(w.WriteStatic());
    }
}

// Plays one sound for at most eight updates, leaving early once it is no longer in use. It is
// released either way, because the archive that holds its descriptors is unloaded soon after.
void PlayBound(const SOUND_RESOURCE* r)
{
    SOUND sound = Snd_Create(r, 5, 0, 0);
    if (sound == nullptr) return;
    Snd_SetVolume(sound, 1.0f);
    Snd_SetPitch(sound, 2.0f);
    Snd_Play(sound);
    for (int i = 0; i < 8 && sound->inUse; ++i) Snd_UpdateVoices();
    Snd_Release(sound);
    // One more update lets the pool run once after the release, before the caller goes on to the
    // next sound or the unload.
    Snd_UpdateVoices();
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    // Runs once per process, on the first input. The device is refused only while the pool starts,
    // and the resource hooks must be set before the first archive loads.
    static const bool started = [] {
        HostSound_SetRefuseDevice(1);
        Snd_SetMemorySize(1u << 16);
        Snd_Init();
        HostSound_SetRefuseDevice(0);
        Snd_SetResourceHooks(&env.global);
        return true;
    }();
    (void)started;
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("audo.iff");
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("audo.iff"), data, size), "scratch file not written");
    // Taken after the one-time setup, so nothing the setup allocates is counted against this
    // input.
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            RESOURCE_DIRECTORY* dir = context.directory;
            for (uint32_t i = 0; i < dir->resourceCount && i < 64; ++i) {
                const RESOURCE_RECORD* rec = dir->resources[i];
                // The directory comes from the input and may list other types, so this test must
                // precede the cast to SOUND_RESOURCE.
                if (rec->type != RESOURCE_TYPE_AUDO) continue;
                const RESOURCE_KEY key = {RESOURCE_CLASS_DRAM, kPackage, rec->name, rec->type, nullptr, 0};
                const SOUND_RESOURCE* r = static_cast<const SOUND_RESOURCE*>(Resource_Query(&env.global, 0, key));
                // A sound the query does not deliver is skipped, not treated as a failure.
                if (r == nullptr) continue;
                FUZZ_CHECK(r->count >= 1 && r->count <= 64, "a bound sound has %d descriptors", r->count);
                PlayBound(r);
            }
            // By now PlayBound has released each sound it created, so none still plays from the
            // archive's blocks when they go.
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "a sound archive");
}

const FUZZ_TARGET kTarget = {"audo", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
