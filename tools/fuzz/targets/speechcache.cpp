// Prebuilt speech caches: one cache resource in a static archive, checked, relocated and linked by
// the cache handler. Every bucket of a loaded cache is handed out and pumped through its loader
// thread (the source file does not exist, so each read fails); the unload then waits for the
// thread and unlinks the cache.
#include "common/code/audio/speech/speechcache.h"
#include "host/os/os.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/sound/speechwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xA0D40000u;
constexpr NAME_HASH kName = 0x0A5C0004u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    std::vector<uint8_t> file;
    out->push_back(SpeechWriter_Cache(u"nothing.bin", {{5, 0, -1, {std::vector<uint8_t>(38, 1), std::vector<uint8_t>(76, 2)}},
                                                      {6, 1, -1, {std::vector<uint8_t>(114, 3)}}},
                                      &file));
    out->push_back(SpeechWriter_Cache(u"n.bin", {{3010, 0, -1, {SpeechWriter_Line(0.2f, 1), SpeechWriter_Line(0.3f, 2)}}}, &file, 64));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static SPEECHPREBUILTCACHE_RESOURCE_HANDLER handler;
    static const bool started = [] {
        SpeechCache_Init();
        Resource_RegisterHandler(&env.global, &handler);
        return true;
    }();
    (void)started;
    Fuzz_LoadOneResource(&env, kPackage, kName, SPEECH_CACHE_RESOURCE_TYPE, data, size, "speechcache.iff", "a speech cache",
                         [](void* main) {
                             SPEECH_PREBUILT_CACHE* cache = static_cast<SPEECH_PREBUILT_CACHE*>(main);
                             FUZZ_CHECK(SpeechCache_First() == cache, "a loaded cache is not linked");
                             const SPEECH_CACHE_BUCKET* b =
                                 reinterpret_cast<const SPEECH_CACHE_BUCKET*>(static_cast<uintptr_t>(cache->buckets));
                             for (uint32_t i = 0; i < cache->bucketCount && i < 64; ++i) {
                                 SPEECH_LOCATION where{};
                                 FUZZ_CHECK(cache->Find(b[i].id, b[i].category, 1, &where) == 1 || b[i].key3 != -1,
                                            "bucket %u is not found", i);
                             }
                             for (int32_t f = 0; f < 3; ++f) {
                                 SpeechCache_Pump();
                                 for (int32_t w = 0; w < 200 && cache->state.load() == SPEECH_CACHE_LOADING; ++w)
                                     Os_SleepMicroseconds(100);
                             }
                             SpeechCache_Pump();
                         });
    FUZZ_CHECK(SpeechCache_First() == nullptr, "the unload left a cache linked");
}

const FUZZ_TARGET kTarget = {"speechcache", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
